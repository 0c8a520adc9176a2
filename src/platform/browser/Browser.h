#pragma once

namespace Platform::Browser {

// Copies the data folder into the browser's storage. Written files call it at the moment the
// desktop syncs its folder, so what was saved is still there after a reload. Requests that come
// while a copy runs are joined into one more copy after it.
void PersistData();

// Counts a drawn frame for the page (Module.larkmoorFrames) and keeps the time of the first one
// (Module.larkmoorFirstFrameMs, milliseconds since the page began to load).
void FrameDrawn();

// Tells the page that the run ended (a script finished or failed) with the game's exit code.
void Finished(int exitCode);

} // namespace Platform::Browser
