/*
 * Prepares the stored shopping list when the scene initialises and hands it to the list view. The
 * aisle comes from the game system, while the list itself is read back from the persister after
 * the generator has run.
 */
#include "game/LarkmoorListController.h"

#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorList.h"
#include "game/LarkmoorListRandom.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorListController);

void LarkmoorListController::Fields(Platform::FieldVisitor& v) {
    v.Field("m_listView", m_listView);
    v.Field("m_aisleId", m_aisleId);
    v.Field("m_keepPrevListData", m_keepPrevListData);
    v.Field("m_isTappable", m_isTappable);
}

void LarkmoorListController::InitSceneController(Talvero::ISceneStarter& starter) {
    m_system = starter.FindSystem<LarkmoorSystem>();
    m_persister = starter.FindPersister<LarkmoorPersister>();
    if (!m_system || !m_persister) {
        Platform::Log::Error("no game system or game persister");
        return;
    }
    m_system->InitAisleData(m_aisleId);
    m_aisle = m_system->GetAisleData();
    if (!m_aisle) {
        // A null list makes the view hide its template row.
        if (m_listView) m_listView->InitList(nullptr, 0, false);
        return;
    }

    // The constructor does all the work. It must run before the view is built, since it sets the
    // pieces per item and may clear and refill the list read below.
    LarkmoorListRandom random(m_aisle, m_persister, !m_keepPrevListData);
    if (m_listView)
        m_listView->InitList(m_persister->GetLastItemList(m_aisle->m_aisleName),
                             m_persister->GetTotalPerItem(), m_isTappable);
}

} // namespace Larkmoor
