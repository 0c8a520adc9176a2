/*
 * Keeps the page informed through the Module object: copies of the saves, drawn frames and the
 * exit code. The flags and counters live on Module, so they last from one call to the next.
 */
#include "platform/browser/Browser.h"

#include <emscripten.h>

namespace Platform::Browser {

void PersistData() {
    EM_ASM({
        const state = Module.larkmoorPersist || (Module.larkmoorPersist = {running: false, again: false});
        if (state.running) {
            // Three requests during one copy set the same flag and cause one more copy.
            // Module.onPersisted waits until no further copy is due, and is called after a failed
            // copy too.
            state.again = true;
            return;
        }
        const run = () => {
            state.running = true;
            state.again = false;
            FS.syncfs(false, (error) => {
                if (error) console.error("larkmoor: the saves could not be stored in the browser: " + error);
                state.running = false;
                if (state.again) run();
                else if (Module.onPersisted) Module.onPersisted();
            });
        };
        run();
    });
}

void FrameDrawn() {
    EM_ASM({
        if (!Module.larkmoorFrames) {
            Module.larkmoorFrames = 0;
            Module.larkmoorFirstFrameMs = performance.now();
            if (Module.onFirstFrame) Module.onFirstFrame();
        }
        Module.larkmoorFrames++;
    });
}

void Finished(int exitCode) {
    EM_ASM({
        Module.larkmoorExitCode = $0;
        if (Module.onGameFinished) Module.onGameFinished($0);
    }, exitCode);
}

} // namespace Platform::Browser
