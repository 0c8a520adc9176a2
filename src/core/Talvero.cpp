// The framework library's anchor source; the framework's classes live in the folders beside it.
namespace Talvero {
const char* FrameworkName() {
    return "Talvero";
}
} // namespace Talvero
