/*
 * Collects the persisters below the owner and runs each group operation over them in list order,
 * with one shared serializer.
 */
#include "core/GamePersisters.h"

#include "core/JsonDataSerializer.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(GamePersisters);

GamePersisters::GamePersisters() : m_serializer(std::make_unique<JsonDataSerializer>()) {}

GamePersisters::~GamePersisters() = default;

void GamePersisters::InitSystem() {
    m_persisters.clear();
    Owner()->GetComponentsInChildren(m_persisters, true);
    for (IPersister<>* p : m_persisters)
        p->Init(*m_serializer);
    // A second pass, so that a persister can look up another one here and find its record already
    // loaded or created.
    for (IPersister<>* p : m_persisters)
        p->StartPersister(*this);
}

void GamePersisters::SaveAll() {
    for (IPersister<>* p : m_persisters)
        p->Save(*m_serializer);
}

void GamePersisters::ResetPersisters() {
    for (IPersister<>* p : m_persisters)
        p->Reset(*m_serializer);
}

} // namespace Talvero
