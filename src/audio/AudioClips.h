#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Platform {
class AudioClip;
}

namespace Talvero {

// Loads every clip of a resources folder into a map by clip name (the audio managers' loading).
void LoadAudioClips(std::string_view path, std::map<std::string, Platform::AudioClip*, std::less<>>& clips);

} // namespace Talvero
