#pragma once

namespace Larkmoor {

struct Constants {
    // The menu music, started by the game system and spared by stop-all-sounds.
    static constexpr const char* SfxBackground = "bg_kids_menu";
};

} // namespace Larkmoor
