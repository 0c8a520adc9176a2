/*
 * Moves its object under another pretend parent and area when an attach event matches, and records
 * the event id in the object data. At load ProvideData uses that id to find the same receiver
 * again and returns its area. The event id is thus the link between the two: if it is changed in
 * the settings, older saves no longer find their area.
 */
#include "pretend/components/PtdAttachable.h"

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "util/StringExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdAttachable);

void PtdAttachable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_attachEvs", m_attachEvs);
}

bool PtdAttachable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !Owner()) return false;
    for (const AttachEv& receiver : m_attachEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (!receiver.m_parentArea) {
            Platform::Log::Warning("ptd attachable on " + Name() +
                                   " has an attach event without parent area");
            // Ends here with nothing moved or saved, yet the event counts as handled.
            return true;
        }
        Owner()->SetParent(receiver.m_parent);
        if (Platform::UiRect* root = Owner()->RootTransform())
            root->Owner()->SetParent(receiver.m_parentArea->Owner(), true);
        // The object now belongs to the attach area, so its collider area entry is dropped as the
        // attach entry is written.
        Owner()->ObjectData().RemovePair(SaveKeys::ColliderArea);
        Owner()->ObjectData().InsertPair(KVData(std::string(SaveKeys::StickToOther), receiver.m_eventId));
        // Goes out last, so listeners find the object already moved and its data up to date.
        BroadcastEvent(receiver.m_onAttachedEv);
        return true;
    }
    return false;
}

std::optional<ParentAreaData> PtdAttachable::ProvideData(const SaveObjectData& data) {
    // The id check makes the provider answer nothing for the data of other objects.
    if (!Owner() || !StringExt::IsEqual(data.id, Owner()->ObjectId())) return std::nullopt;
    std::string saved;
    if (!data.TryGetString(SaveKeys::StickToOther, saved)) return std::nullopt;
    for (const AttachEv& receiver : m_attachEvs)
        if (StringExt::IsEqual(receiver.m_eventId, saved)) return ParentAreaData{receiver.m_parentArea};
    return std::nullopt;
}

} // namespace Talvero
