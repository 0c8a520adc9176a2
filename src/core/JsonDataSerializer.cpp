#include "core/JsonDataSerializer.h"

#include "platform/Files.h"
#include "platform/JsonSerializer.h"
#include "platform/Log.h"

namespace Talvero {

bool JsonDataSerializer::Exists(const std::string& path) const {
    return Platform::Files::Exists(path);
}

void JsonDataSerializer::Delete(const std::string& path) {
    if (Platform::Files::Exists(path)) Platform::Files::Delete(path);
}

bool JsonDataSerializer::SaveRecord(RecordRef record, const std::string& path) {
    return Platform::Files::WriteAllText(path, Platform::JsonSerializer::ToJson(record));
}

bool JsonDataSerializer::LoadRecord(RecordRef record, const std::string& path) {
    if (!Exists(path)) return false;
    auto text = Platform::Files::ReadAllText(path);
    if (text && Platform::JsonSerializer::FromJson(*text, record)) return true;
    KeepCorrupt(path, text ? &*text : nullptr);
    return false;
}

std::string JsonDataSerializer::CorruptPath(const std::string& path) {
    std::string target = path + ".corrupt";
    for (int n = 2; Platform::Files::Exists(target) && n < 10000; ++n)
        target = path + ".corrupt" + std::to_string(n);
    return target;
}

void JsonDataSerializer::KeepCorrupt(const std::string& path, const std::string* content) {
    std::string target = CorruptPath(path);
    bool kept = Platform::Files::Rename(path, target);
    // Without a rename, a copy of what could be read still keeps it.
    if (!kept && content) kept = Platform::Files::WriteAllText(target, *content);
    if (kept)
        Platform::Log::Warning("save file " + path + " could not be read; it was kept as " + target +
                               " and is replaced by a new one");
    else
        Platform::Log::Error("save file " + path + " could not be read, and could not be kept aside");
}

} // namespace Talvero
