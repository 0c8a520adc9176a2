// Save files: the input is read as each of the game's save files. A file that is taken must be
// written again and read back to the same record; one that is refused is kept aside.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/JsonDataSerializer.h"
#include "crosspromo/CrossPromoPersister.h"
#include "fuzz_support.h"
#include "game/LarkmoorPersister.h"
#include "platform/JsonSerializer.h"
#include "platform/Log.h"
#include "pretend/PtdPersister.h"
#include "privacy/PrivacyPolicyPersister.h"
#include "rating/RatePersister.h"

namespace fs = std::filesystem;

namespace {

// Puts one input through load, save and load again under the given file name. Records are compared
// by their JSON text, so T needs no equality operator. The baseline is the JSON of the first
// record, not the input, so a file that is merely formatted differently still passes.
template <class T> void ReadAs(const char* name, std::string_view input) {
    Talvero::JsonDataSerializer serializer;
    const fs::path dir = FuzzSupport::Scratch() / "data";
    const std::string path = (dir / name).string();
    FuzzSupport::WriteFile(path, input);
    std::unique_ptr<T> first = serializer.template Load<T>(path);
    if (first) {
        const std::string written = Platform::JsonSerializer::ToJson(*first);
        // Save goes to the path the input came from, so the second Load reads what Save wrote.
        if (!serializer.Save(*first, path)) std::abort();
        std::unique_ptr<T> again = serializer.template Load<T>(path);
        if (!again || Platform::JsonSerializer::ToJson(*again) != written) {
            std::fprintf(stderr, "%s: the record read does not read back the same: %s\n", name, written.c_str());
            std::abort();
        }
    } else if (!fs::exists(path + ".corrupt")) {
        std::fprintf(stderr, "%s: a refused file was not kept aside\n", name);
        std::abort();
    }
    // Clears the .corrupt copies too: one left from an earlier input would satisfy the check above
    // for a later one.
    for (const auto& e : fs::directory_iterator(dir))
        fs::remove(e.path());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs the call for its effect and yields true, so echoing is switched
    // off once, at the first input.
    static bool quiet = (Platform::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string_view input = FuzzSupport::Text(data, size);
    ReadAs<Larkmoor::LarkmoorPersisterData>("larkmoorsupermarket.txt", input);
    ReadAs<Talvero::PtdPersisterData>("ptddata.txt", input);
    ReadAs<Talvero::PrivacyPolicyPersisterData>("privacypolicy.txt", input);
    ReadAs<Talvero::RatePersisterData>("ratedata.txt", input);
    ReadAs<Talvero::CrossPromoPersisterData>("crosspromo.txt", input);
    return 0;
}
