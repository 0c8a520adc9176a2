/*
 * Plays a list of sprites by giving each clip a segment that serves purely as a clock. Setup must
 * come first: it looks up the image and creates the tween with this component as its target. Play
 * then turns the clips into segments, and SetTargetData uses the segment index, not the
 * interpolated value, to choose what is shown.
 */
#include "tween/TweenSpriteAnim.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/ImageExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(TweenSpriteAnim);

// The image pointer and the tween are left out; Setup creates both anew.
void TweenSpriteAnim::Fields(Platform::FieldVisitor& v) {
    v.Field("m_tweenData", m_tweenData);
    v.Field("m_clips", m_clips);
    v.Field("m_clipPositions", m_clipPositions);
    v.Field("m_loopData", m_loopData);
}

void TweenSpriteAnim::Setup() {
    Platform::SceneObject* go = m_tweenData.GetTweenObject(Owner());
    // The image may stay null. The tween is still created, so its timing runs while SetTargetData
    // shows nothing.
    m_image = go ? go->GetComponent<Platform::Image>() : nullptr;
    if (!m_image)
        Platform::Log::Warning("Tween '" + m_tweenData.m_id + "': no image element on " +
                               (go ? go->Path() : std::string("(no object)")) + "; its frames show nothing");
    m_tween = std::make_unique<CTween<TweenAnimData>>(this, m_tweenData.m_id);
    m_tween->ReserveSegments(m_clips.size());
}

void TweenSpriteAnim::Play() {
    if (!m_tween) {
        Platform::Log::Warning("Tween '" + m_tweenData.m_id + "' was played before Setup; ignored");
        return;
    }
    std::vector<TweenLerpData>& segments = m_tween->Segments();
    segments.reserve(m_clips.size());
    // Segment i must stand for clip i, because CurIdx is later used as the clip index. Durations
    // of 0.1 and 0.3 give two segments of those lengths, without delays between them.
    for (const SpriteAnimData& clip : m_clips)
        segments.emplace_back(0.0f, 1.0f,
                              TweenData(TweenType::To, Easing::Linear, TimeData(clip.m_duration, 0.0f)));
    m_tween->Play(std::move(segments), m_loopData);
}

void TweenSpriteAnim::Stop() {
    if (m_tween) m_tween->Stop();
}

void TweenSpriteAnim::FastForward() {
    if (m_tween) m_tween->FastForward();
}

bool TweenSpriteAnim::UpdateTween(float dt) {
    return m_tween && m_tween->UpdateTween(dt);
}

// Before Setup this only logs the warning from Play.
void TweenSpriteAnim::Replay() {
    Stop();
    Play();
}

TweenAnimData& TweenSpriteAnim::GetTargetData(TweenAnimData& data) {
    // One value, matching the length of the segments and their start at 0.
    data.TargetData.assign(1, 0.0f);
    return data;
}

void TweenSpriteAnim::SetTargetData(const TweenAnimData& data) {
    int i = data.CurIdx;
    // CurIdx is checked against the clips as they are now, since the list is public and can change
    // after Play.
    if (!m_image || i < 0 || i >= static_cast<int>(m_clips.size())) return;
    const SpriteAnimData& clip = m_clips[static_cast<std::size_t>(i)];
    m_image->SetSprite(clip.m_sprite);
    // At 0 or below, the size set earlier stays.
    if (clip.m_maxSize > 0) ImageExtensions::SetMaxSize(*m_image, clip.m_maxSize);
    // A clip without a position leaves the image where it is: with three clips and one position,
    // clips 1 and 2 stay at the position of clip 0.
    if (i < static_cast<int>(m_clipPositions.size()))
        m_image->Rect().SetAnchoredPosition(m_clipPositions[static_cast<std::size_t>(i)]);
}

} // namespace Talvero
