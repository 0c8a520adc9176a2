#include "audio/AudioClips.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace Talvero {

void LoadAudioClips(std::string_view path, std::map<std::string, Platform::AudioClip*, std::less<>>& clips) {
    auto* rt = Platform::Runtime::CurrentOrNull();
    if (!rt) return;
    for (Platform::AudioClip* clip : rt->GetResources().LoadAllAudio(path)) {
        // Two clips of one name would make requests ambiguous; the first one wins.
        if (!clips.emplace(clip->Name(), clip).second)
            Platform::Log::Error("audio clip " + clip->Name() + " is found twice in " + std::string(path));
    }
}

} // namespace Talvero
