/*
 * Gathers the goods made during a visit and hands them to the persister under the aisle's name. A
 * good passes through three stages: AddImage collects its pictures in m_newItem, CreateItem moves
 * it to m_cartItems, and SaveItems passes that list on. InitComponent settles the aisle first and
 * drops what an earlier visit left behind.
 */
#include "game/LarkmoorCartItemSave.h"

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorCartItem.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScriptRegistry.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorCartItemSave);

void LarkmoorCartItemSave::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_isInjectAisle", m_isInjectAisle);
    v.Field("m_injectedAisleName", m_injectedAisleName);
    v.Field("m_cartItem", m_cartItem);
    v.Field("m_onAddImageEvs", m_onAddImageEvs);
    v.Field("m_onCreateCartItemEvs", m_onCreateCartItemEvs);
    v.Field("m_onSaveCartItemEvs", m_onSaveCartItemEvs);
}

void LarkmoorCartItemSave::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                         Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_system = sceneStarter.FindSystem<LarkmoorSystem>();
    m_persisters = sceneStarter.FindSystem<Talvero::GamePersisters>();
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    m_cartItems.clear();

    LarkmoorAisle* aisle = nullptr;
    if (m_isInjectAisle) {
        // The injected name is kept even if no such aisle is found, so goods are still saved under
        // it; in the other branch the name is then empty.
        m_aisleName = m_injectedAisleName;
        aisle = m_system ? m_system->GetAisleData(m_injectedAisleName) : nullptr;
    } else {
        aisle = m_system ? m_system->GetAisleData() : nullptr;
        m_aisleName = aisle ? aisle->m_aisleName : std::string();
    }
    if (!aisle) Platform::Log::Error("no aisle to save the goods into");
    m_newItem.reset();
    m_listOnly = aisle && aisle->m_isLobbyItem;
}

bool LarkmoorCartItemSave::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    // Asked after the base class has had the event, so a change of state it makes counts for this
    // same event.
    if (!IsActive()) return false;
    // The lists are tried in the order add, create, save, and the first match ends the call. An
    // event that is in two lists therefore does just the earlier step; m_createItemAfterAdd is the
    // way to add and create with one event.
    for (const AddImageEv& entry : m_onAddImageEvs) {
        if (!entry.Matches(ev, scope)) continue;
        AddImage(entry);
        return true;
    }
    for (const Talvero::BaseReceiverEv& entry : m_onCreateCartItemEvs) {
        if (!entry.Matches(ev, scope)) continue;
        CreateItem();
        return true;
    }
    for (const Talvero::BaseReceiverEv& entry : m_onSaveCartItemEvs) {
        if (!entry.Matches(ev, scope)) continue;
        SaveItems();
        return true;
    }
    return false;
}

void LarkmoorCartItemSave::AddImage(const AddImageEv& entry) {
    // The kind is set when a good is begun; later pictures join the same good until CreateItem
    // takes it.
    if (!m_newItem) {
        m_newItem.emplace();
        if (m_cartItem)
            m_newItem->m_type = m_cartItem->m_type;
        else
            Platform::Log::Warning("no cart item kind set on " + SceneObj()->Name());
    }
    // An entry without a picture still begins a good, which can end up saved with no pictures.
    if (entry.m_imageToSave)
        m_newItem->AddImage(entry.m_imageToSave->Name());
    else
        Platform::Log::Warning("an add-image event without a picture on " + SceneObj()->Name());
    if (entry.m_createItemAfterAdd) CreateItem();
}

void LarkmoorCartItemSave::CreateItem() {
    // A create event with nothing begun adds no empty good.
    if (!m_newItem) return;
    m_cartItems.push_back(std::move(*m_newItem));
    // An optional that was moved from still holds a value; without the reset the next AddImage
    // would go on with the old good and not set its kind.
    m_newItem.reset();
}

void LarkmoorCartItemSave::SaveItems() {
    // The goods stay in m_cartItems here, as the clear below is not reached.
    if (!m_persister) {
        Platform::Log::Error("no game persister, the goods are not saved");
        return;
    }
    // A good still in m_newItem is not part of this: after two created goods and one just begun,
    // two are saved and the third waits for its create event and the next save.
    m_persister->AddCartItem(m_aisleName, m_cartItems, m_listOnly);
    // What was saved is written; later goods of this visit start a new record.
    m_cartItems.clear();
}

} // namespace Larkmoor
