// Linked into every test program: the defaults each test runs with, set before main unless the
// caller's environment already says otherwise. Drawing in software, silent sound and no house ads,
// so no consent form or interstitial stands in the way of scripted play; the ad tests switch the
// ads on for their own runs.
#include <cstdlib>

namespace {

const bool kDefaultsSet = [] {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LARKMOOR_HOUSE_ADS", "off", 0);
    return true;
}();

}  // namespace
