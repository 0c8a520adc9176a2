/*
 * Replaces the leading components of a colour taken by value, so the caller's own stays unchanged.
 */
#include "util/ColorExt.h"

#include <string>

#include "platform/Log.h"

namespace Talvero {

Platform::Color ColorExt::Overwrite(Platform::Color c, std::span<const float> rgba) {
    float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < rgba.size(); ++i) {
        if (i >= 4) {
            Platform::Log::Error(std::string(kBadIndexHead) + std::to_string(i) + std::string(kBadIndexTail));
            // Stopping here logs once, however many values follow.
            break;
        }
        *parts[i] = rgba[i];
    }
    return c;
}

} // namespace Talvero
