// The SDL window, drawing and sound backend grows here.
namespace Platform::Sdl {
const char* BackendName() {
    return "SDL2";
}
} // namespace Platform::Sdl
