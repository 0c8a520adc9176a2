#pragma once
#include <string>

#include "core/IPersister.h"
#include "platform/FieldVisitor.h"

namespace Talvero {

// The content of "privacypolicy.txt".
struct PrivacyPolicyPersisterData {
    // No consent given yet.
    bool m_firstStart = true;

    void Fields(Platform::FieldVisitor& v) { v.Field("m_firstStart", m_firstStart); }
};

// Keeps whether the consent screen was accepted. Its file is written when it is created and at
// the moment of consent (Save()), never with the other persisters.
class PrivacyPolicyPersister : public Platform::Script, public IPersister<PrivacyPolicyPersisterData> {
  public:
    static std::string GetPath() { return PersisterPath("privacypolicy.txt"); }

    void Init(IDataSerializer& serializer) override;
    void Save(IDataSerializer&) override {}
    void Reset(IDataSerializer&) override {}
    void StartPersister(GamePersisters&) override {}

    bool FirstStart() const { return m_data.m_firstStart; }
    void SetFirstStart(bool firstStart) { m_data.m_firstStart = firstStart; }
    // Writes the record now, with the serializer Init was given.
    void Save();

  private:
    PrivacyPolicyPersisterData m_data;
    IDataSerializer* m_dataSerializer = nullptr;
};

} // namespace Talvero
