#pragma once
#include <memory>
#include <string>

#include "platform/FieldVisitor.h"

namespace Talvero {

// Reads and writes plain records (structs with Fields(FieldVisitor&)) as files.
class IDataSerializer {
  public:
    virtual ~IDataSerializer() = default;

    // Writes the whole record to path, creating the file or replacing its content. False when the
    // write failed (already logged).
    template <Platform::FieldRecord T> bool Save(const T& data, const std::string& path) {
        return SaveRecord(RecordRef::Of(const_cast<T&>(data)), path);
    }
    // A new record read from path; null when there is no usable file there.
    template <Platform::FieldRecord T> std::unique_ptr<T> Load(const std::string& path) {
        auto record = std::make_unique<T>();
        if (!LoadRecord(RecordRef::Of(*record), path)) return nullptr;
        return record;
    }
    virtual bool Exists(const std::string& path) const = 0;
    // Deletes the file when there is one.
    virtual void Delete(const std::string& path) = 0;

  protected:
    // A record of any type, seen through its field list and, when it has one, its check of the
    // values read (bool IsPlausible(std::string& problem) const: false for values that no run of
    // the game writes, with problem telling which).
    struct RecordRef {
        void* record;
        void (*fields)(void*, Platform::FieldVisitor&);
        bool (*plausible)(const void*, std::string&);
        void Fields(Platform::FieldVisitor& v) { fields(record, v); }
        bool IsPlausible(std::string& problem) const { return plausible(record, problem); }
        template <class T> static RecordRef Of(T& r) {
            return {&r, [](void* p, Platform::FieldVisitor& v) { static_cast<T*>(p)->Fields(v); },
                    [](const void* p, std::string& problem) {
                        if constexpr (requires(const T& t, std::string& s) { t.IsPlausible(s); })
                            return static_cast<const T*>(p)->IsPlausible(problem);
                        else {
                            (void)p, (void)problem;
                            return true;
                        }
                    }};
        }
    };
    virtual bool SaveRecord(RecordRef record, const std::string& path) = 0;
    // Fills record from the file; false (record untouched or partly filled) when there is none or
    // it is unusable.
    virtual bool LoadRecord(RecordRef record, const std::string& path) = 0;
};

} // namespace Talvero
