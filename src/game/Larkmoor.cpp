// The game library's anchor source; the game's classes live in the files beside it.
namespace Larkmoor {
const char* GameName() {
    return "Larkmoor Supermarket";
}
} // namespace Larkmoor
