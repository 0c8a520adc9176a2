/*
 * Keeps a list of scene objects and tracks with IsReleased which of them are handed out. A
 * matching event makes Release activate the first resting one; UpdateComponent looks for released
 * objects that report destroyed, and Retain puts them back with the values recorded in
 * InitComponent. The owner's ObjectData mirrors the flags as object ids under m_releaseKey, and
 * OnLoaded turns those ids back into flags. InitComponent has to run before OnLoaded, because it
 * sets the key and records the resting places.
 */
#include "pretend/components/PtdPoolable.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "util/StringExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdPoolable);

void PtdPoolable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_poolEvs", m_poolEvs);
    v.Field("m_items", m_items);
    v.Field("m_hasRetainEv", m_hasRetainEv);
    v.Field("m_retainEv", m_retainEv);
    v.Field("m_hasRunOutEv", m_hasRunOutEv);
    v.Field("m_runOutEv", m_runOutEv);
    v.Field("m_showOnStart", m_showOnStart);
}

// The component id in the key keeps the saved lists of different pools on one owner apart.
std::string PtdPoolable::ReleaseKey() const {
    return std::string(SaveKeys::PoolableRelease) + ComponentId();
}

void PtdPoolable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_releaseKey = ReleaseKey();
    const size_t before = m_items.size();
    // Release, Retain and OnLoaded dereference the item and its root unchecked, which relies on
    // this removal.
    std::erase_if(m_items,
                  [](const PoolItemData& item) { return !item.m_item || !item.m_item->RootTransform(); });
    if (m_items.size() != before)
        Platform::Log::Warning("ptd poolable on " + Name() +
                               " has pool entries without an object, they are left out");
    if (m_items.empty()) Platform::Log::Warning("ptd poolable on " + Name() + " has an empty pool");
    for (PoolItemData& item : m_items) {
        const Platform::UiRect& root = *item.m_item->RootTransform();
        item.m_originPos = root.AnchoredPosition();
        item.m_originRotation = root.RotationZ();
        // The scene object's parent and the PtdObject's own parent are recorded separately, and
        // Retain restores both.
        item.m_originSceneParent = root.Owner()->Parent();
        item.m_originParent = item.m_item->Parent();
        item.IsReleased = false;
        root.Owner()->SetActive(m_showOnStart);
    }
}

bool PtdPoolable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const PoolableEv& receiver : m_poolEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // One event hands out at most one object, even if several receivers match, and counts as
        // handled even when no object was left to release.
        Release();
        return true;
    }
    return false;
}

void PtdPoolable::Release() {
    if (m_items.empty()) {
        if (m_hasRunOutEv) BroadcastEvent(m_runOutEv);
        return;
    }
    // List order decides: with the first of three objects out, the second goes next, but once the
    // first is back it is chosen again. With all of them out, the loop ends without raising an
    // event.
    for (PoolItemData& item : m_items) {
        if (item.IsReleased) continue;
        item.m_item->RootTransform()->Owner()->SetActive(true);
        item.IsReleased = true;
        // Stored before the event is raised: a reaction may leave the scene, which saves at once.
        if (Owner()) Owner()->ObjectData().AddPairWithValue(m_releaseKey, item.m_item->ObjectId());
        BroadcastEvent(item.m_onReleaseEv);
        return;
    }
}

void PtdPoolable::Retain(PoolItemData& item) {
    PtdObject& obj = *item.m_item;
    // If the destroyed flag stayed set, the next release would be undone by Retain at the
    // following update.
    obj.SetIsDestroyed(false);
    Platform::UiRect& root = *obj.RootTransform();
    // The scene parent comes back before position and rotation, because those were recorded under
    // it.
    if (item.m_originSceneParent) root.Owner()->SetParent(item.m_originSceneParent, true);
    root.SetAnchoredPosition(item.m_originPos);
    root.SetRotationZ(item.m_originRotation);
    UiRectExtensions::SetScale(root, {1, 1});
    obj.SetParent(item.m_originParent);
    root.Owner()->SetActive(m_showOnStart);
    item.IsReleased = false;
    if (Owner()) Owner()->ObjectData().RemovePairWithValue(m_releaseKey, obj.ObjectId());
    // Raised last, when the flag and the saved id are already cleared, so a reaction that triggers
    // this pool finds the object available again.
    if (m_hasRetainEv) BroadcastEvent(m_retainEv);
}

// Runs without asking IsActive, so an inactive pool still takes its objects back.
void PtdPoolable::UpdateComponent(float) {
    for (PoolItemData& item : m_items)
        if (item.IsReleased && item.m_item->IsDestroyed()) Retain(item);
}

void PtdPoolable::OnLoaded() {
    PtdComponentActive::OnLoaded();
    if (!Owner()) return;
    SaveObjectData& data = Owner()->ObjectData();
    for (const std::string& id : data.GetStrings(m_releaseKey)) {
        // Skipping items already released lets two saved entries with the same id claim two
        // different objects.
        auto found = std::find_if(m_items.begin(), m_items.end(), [&](const PoolItemData& item) {
            return !item.IsReleased && StringExt::IsEqual(item.m_item->ObjectId(), id);
        });
        if (found == m_items.end()) {
            Platform::Log::Info("ptd poolable on " + Name() + " drops the saved object " + id +
                                ", not in its pool");
            data.RemovePairWithValue(m_releaseKey, id);
            continue;
        }
        // A restored object becomes active without its release event, which belongs to the actual
        // handing out.
        found->m_item->RootTransform()->Owner()->SetActive(true);
        found->IsReleased = true;
    }
}

int PtdPoolable::ReleasedCount() const {
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [](const PoolItemData& i) { return i.IsReleased; }));
}

} // namespace Talvero
