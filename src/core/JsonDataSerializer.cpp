/*
 * Stores each record as one JSON text per file and reads it back through the same field list. A
 * load that fails on an existing file goes through KeepCorrupt before it returns false, because
 * the caller may then write a default record to the same path.
 */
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
    // Temporaries of earlier runs that ended between writing and renaming hold nothing the file
    // does not; this run has written nothing yet.
    Platform::Files::RemoveStaleTemporaries(path);
    if (!Exists(path)) return false;
    auto text = Platform::Files::ReadAllText(path);
    // This text stays in place when the read yields nothing; otherwise the parser or the record's
    // own check can replace it with its finding.
    std::string problem = "it cannot be read";
    // The order matters: only text that was read is parsed, and only a fully parsed record is
    // checked for plausible values.
    if (text && Platform::JsonSerializer::FromJson(*text, record, &problem) && record.IsPlausible(problem))
        return true;
    KeepCorrupt(path, text ? &*text : nullptr, problem);
    return false;
}

std::string JsonDataSerializer::CorruptPath(const std::string& path) {
    std::string target = path + ".corrupt";
    // With "a.corrupt" and "a.corrupt2" already present, n reaches 3 and the result is
    // "a.corrupt3". The bound keeps the search finite.
    for (int n = 2; Platform::Files::Exists(target) && n < 10000; ++n)
        target = path + ".corrupt" + std::to_string(n);
    return target;
}

void JsonDataSerializer::KeepCorrupt(const std::string& path, const std::string* content,
                                     const std::string& problem) {
    std::string target = CorruptPath(path);
    bool kept = Platform::Files::Rename(path, target);
    // Without a rename, a copy of what could be read still keeps it.
    if (!kept && content) kept = Platform::Files::WriteAllText(target, *content);
    if (kept)
        Platform::Log::Warning("save file " + path + " could not be read (" + problem + "); it was kept as " +
                               target + " and is replaced by a new one");
    else
        Platform::Log::Error("save file " + path + " could not be read (" + problem +
                             "), and could not be kept aside");
}

} // namespace Talvero
