/*
 * Picks a sprite by the current key and value and puts it on the target image. Events change the
 * key or the value, save it in the owner's object data and call Render, which also notes the key's
 * picture list for Animate. An animation runs through a tween that calls back into SetTargetData
 * with the index of the picture to show. OnLoaded restores the saved choice, so it has to run
 * after InitComponent has set the defaults and built the tables.
 */
#include "pretend/components/PtdArrayable.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "util/ImageExtensions.h"
#include "util/MathExtensions.h"
#include "util/StringExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdArrayable);

PtdArrayable::PtdArrayable() = default;

PtdArrayable::~PtdArrayable() = default;

void PtdArrayable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_keyEvs", m_keyEvs);
    v.Field("m_valueEvs", m_valueEvs);
    v.Field("m_selectKeyEvs", m_selectKeyEvs);
    v.Field("m_animEvs", m_animEvs);
    v.Field("m_target", m_target);
    v.Field("m_keyData", m_keyData);
    v.Field("m_maxSize", m_maxSize);
    v.Field("m_defaultKeyId", m_defaultKeyId);
    v.Field("m_defaultValueId", m_defaultValueId);
    v.Field("m_onAppearAlpha", m_onAppearAlpha);
}

void PtdArrayable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_key = m_defaultKeyId;
    m_value = m_defaultValueId;
    BuildCollections();
    if (!m_target)
        Platform::Log::Warning("ptd arrayable on " + Name() + " has no target image, it shows nothing");
    // Taken before the first Render, since later renders change the alpha; Reinit puts both values
    // back.
    if (m_target) {
        m_originAlpha = ImageExtensions::Alpha(*m_target);
        m_originScale = UiRectExtensions::Scale(m_target->Rect());
    }
    m_animTween = std::make_unique<CTween<TweenAnimData>>(this, SceneObj() ? Name() : std::string());
    Render(true);
}

// Flattens m_keyData into lookup tables in which a key, and a value under its key, occurs once,
// ignoring case. The sprites are copied in here, so a later change to m_keyData shows in Render
// only after another build.
void PtdArrayable::BuildCollections() {
    m_collections.clear();
    for (const ArrayImageData& data : m_keyData) {
        KeyPictures* entry = nullptr;
        for (KeyPictures& k : m_collections)
            if (StringExt::IsEqual(k.key, data.m_id)) entry = &k;
        if (entry) {
            Platform::Log::Warning("ptd arrayable on " + Name() + " has the key " + data.m_id +
                                   " twice, the first one is used");
            continue;
        }
        // The pointer into m_collections stays good through the inner loop because nothing is
        // added to that vector until the next key.
        entry = &m_collections.emplace_back(KeyPictures{data.m_id, {}});
        for (const SpriteData& value : data.m_valueData) {
            bool repeated = false;
            for (const auto& [id, sprite] : entry->values)
                repeated = repeated || StringExt::IsEqual(id, value.m_id);
            if (repeated) {
                Platform::Log::Warning("ptd arrayable on " + Name() + " has the value " + value.m_id +
                                       " twice under the key " + data.m_id + ", the first one is used");
                continue;
            }
            entry->values.emplace_back(value.m_id, value.m_sprite);
        }
    }
}

// Shows the picture for m_key and m_value. An unknown key changes nothing at all. An unknown value
// leaves the old sprite but still switches m_curValueData, so a following animation plays the new
// key's pictures.
void PtdArrayable::Render(bool isStart) {
    const KeyPictures* pictures = nullptr;
    for (const KeyPictures& k : m_collections)
        if (StringExt::IsEqual(k.key, m_key)) pictures = &k;
    if (!pictures) return;
    for (const auto& [id, sprite] : pictures->values) {
        if (!StringExt::IsEqual(id, m_value)) continue;
        if (m_target) {
            m_target->SetSprite(sprite);
            // The first render sets only the sprite, so the image keeps the size and alpha it has
            // in the scene until an event or a load renders again.
            if (!isStart) {
                if (m_maxSize > 0) ImageExtensions::SetMaxSize(*m_target, m_maxSize);
                ImageExtensions::SetAlpha(*m_target, m_onAppearAlpha);
            }
        }
        break;
    }
    for (const ArrayImageData& data : m_keyData)
        if (StringExt::IsEqual(data.m_id, m_key)) {
            // Points into m_keyData itself, so that vector must not be resized or reassigned while
            // the component is in use. The first entry with the key is taken, the same one
            // BuildCollections keeps.
            m_curValueData = &data.m_valueData;
            break;
        }
}

void PtdArrayable::Save(std::string_view key, const std::string& value) {
    // The component id in the key keeps the entries of components with different ids on one object
    // apart.
    if (Owner()) Owner()->ObjectData().InsertPair(KVData(std::string(key) + ComponentId(), value));
}

// Tries the lists in a fixed order: key, value, key selection, animation. The first match ends the
// search, so an event that fits both a key and a value receiver changes only the key.
bool PtdArrayable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const ArrayableEv& receiver : m_keyEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        m_key = ev.m_eventId;
        Save(SaveKeys::ArrayableKey, m_key);
        Render(false);
        return true;
    }
    for (const ArrayableEv& receiver : m_valueEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        m_value = ev.m_eventId;
        Save(SaveKeys::ArrayableValue, m_value);
        Render(false);
        return true;
    }
    for (size_t i = 0; i < m_selectKeyEvs.size(); ++i) {
        SelectArrayEv& select = m_selectKeyEvs[i];
        for (const SelectableEv& step : select.m_selectEvs) {
            if (!step.Matches(ev, scope)) continue;
            if (select.m_ids.empty()) {
                Platform::Log::Warning("ptd arrayable on " + Name() + " has a key selection without keys");
                return true;
            }
            const int last = static_cast<int>(select.m_ids.size()) - 1;
            // The position stops at the ends and does not wrap: with three ids, index 2 and delta
            // 1 stay at 2, and index 0 with delta -1 stays at 0.
            select.m_idx = MathExtensions::Clamp(select.m_idx + step.m_delta, 0, last);
            m_key = select.m_ids[static_cast<size_t>(select.m_idx)];
            Save(SaveKeys::ArrayableKey, m_key);
            // Saves which selection list was used, not the position in it; OnLoaded finds the
            // position again from the key.
            Save(SaveKeys::ArrayableSelectKey, std::to_string(i));
            Render(false);
            return true;
        }
    }
    for (const ArrayableAnimEv& receiver : m_animEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        Animate(receiver);
        return true;
    }
    return false;
}

void PtdArrayable::Animate(const ArrayableAnimEv& receiver) {
    if (!m_curValueData || m_curValueData->empty() || !m_animTween) return;
    std::vector<TweenLerpData> steps;
    steps.reserve(m_curValueData->size());
    // One step per picture, each lasting the receiver's duration. The 0 to 1 range is only filler,
    // as SetTargetData looks at the step index alone.
    for (size_t i = 0; i < m_curValueData->size(); ++i)
        steps.emplace_back(0.0f, 1.0f,
                           TweenData(TweenType::To, Easing::Linear, TimeData(receiver.m_duration, 0.0f)));
    m_animTween->Play(std::move(steps), LoopData());
}

void PtdArrayable::UpdateComponent(float dt) {
    if (m_animTween && m_animTween->IsPlaying()) m_animTween->UpdateTween(dt);
}

TweenAnimData& PtdArrayable::GetTargetData(TweenAnimData& data) {
    // The tween gets a single 0 as its current value, because a sprite has no number to start
    // from.
    data.TargetData.assign(1, 0.0f);
    return data;
}

void PtdArrayable::SetTargetData(const TweenAnimData& data) {
    if (!m_target || !m_curValueData) return;
    const int i = data.CurIdx;
    // The key can change during play and bring a shorter list: steps made for five pictures then
    // meet a list of three, and indexes 3 and 4 are ignored.
    if (i < 0 || i >= static_cast<int>(m_curValueData->size())) return;
    m_target->SetSprite((*m_curValueData)[static_cast<size_t>(i)].m_sprite);
}

void PtdArrayable::OnLoaded() {
    PtdComponentActive::OnLoaded();
    if (!Owner()) return;
    const SaveObjectData& data = Owner()->ObjectData();
    std::string saved;
    if (data.TryGetString(std::string(SaveKeys::ArrayableKey) + ComponentId(), saved)) {
        m_key = saved;
        Render(false);
    }
    if (data.TryGetString(std::string(SaveKeys::ArrayableValue) + ComponentId(), saved)) {
        m_value = saved;
        Render(false);
    }
    int select = 0;
    // The saved number is checked against the lists as they are now, which may be fewer than when
    // it was saved.
    if (data.TryGetInt(std::string(SaveKeys::ArrayableSelectKey) + ComponentId(), select) && select >= 0 &&
        select < static_cast<int>(m_selectKeyEvs.size())) {
        SelectArrayEv& record = m_selectKeyEvs[static_cast<size_t>(select)];
        // Moves the list's position to the restored key, so the next selection event steps on from
        // there. A key that is not in the list leaves the position as it was.
        for (size_t i = 0; i < record.m_ids.size(); ++i)
            if (StringExt::IsEqual(record.m_ids[i], m_key)) record.m_idx = static_cast<int>(i);
    }
}

// Restores the look of the target only; key, value and sprite stay as they are.
void PtdArrayable::Reinit() {
    PtdComponentActive::Reinit();
    if (!m_target) return;
    ImageExtensions::SetAlpha(*m_target, m_originAlpha);
    UiRectExtensions::SetScale(m_target->Rect(), m_originScale);
}

} // namespace Talvero
