/*
 * Loads the consent record at Init and remembers the serializer, so Save() can write later without
 * being given one.
 */
#include "privacy/PrivacyPolicyPersister.h"

#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PrivacyPolicyPersister);

void PrivacyPolicyPersister::Init(IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    auto loaded = serializer.Load<PrivacyPolicyPersisterData>(GetPath());
    if (loaded) {
        m_data = *loaded;
        return;
    }
    // Nothing was loaded, so the defaults apply: first start is true.
    m_data = PrivacyPolicyPersisterData{};
    Save();
}

void PrivacyPolicyPersister::Save() {
    if (m_dataSerializer) m_dataSerializer->Save(m_data, GetPath());
}

} // namespace Talvero
