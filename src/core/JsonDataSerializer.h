#pragma once
#include "core/IDataSerializer.h"

namespace Talvero {

// Records as compact JSON files (members in declaration order). A file that exists but cannot be
// read or parsed, has a member of the wrong type or out of range, or values the record finds
// implausible counts as missing; it is first moved aside ("<file>.corrupt") so that nothing the
// player had is lost, with a warning naming it and the problem.
class JsonDataSerializer : public IDataSerializer {
  public:
    bool Exists(const std::string& path) const override;
    void Delete(const std::string& path) override;

    // Where an unusable file at path is moved: "<path>.corrupt", or "<path>.corrupt2", ... when
    // earlier ones are already there.
    static std::string CorruptPath(const std::string& path);

  protected:
    bool SaveRecord(RecordRef record, const std::string& path) override;
    bool LoadRecord(RecordRef record, const std::string& path) override;

  private:
    static void KeepCorrupt(const std::string& path, const std::string* content, const std::string& problem);
};

} // namespace Talvero
