/*
 * Connects tween value holders to the properties of images, UI rectangles, fade groups and texts.
 * Each target looks up its element once, in its constructor, and warns there if it has none; from
 * then on its getters hand the holder back untouched and its setters do nothing. The getters fill
 * the holder with a property's current value and the setters apply the holder to it, both through
 * shared helpers for position, scale and rotation. Position alone also exposes its storage, so
 * that frames can write it without a setter call.
 */
#include "tween/TweenTargets.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "util/ImageExtensions.h"
#include "util/TextExt.h"

namespace Talvero {

using Platform::Color;
using Platform::Vec2;

namespace {

std::string PathOf(const Platform::SceneObject* go) {
    return go ? go->Path() : std::string("(no object)");
}

const char* TypeName(TargetType type) {
    switch (type) {
    case TargetType::Image:
        return "Image";
    case TargetType::FadeGroup:
        return "FadeGroup";
    case TargetType::UiRect:
        return "UiRect";
    case TargetType::Text:
        return "Text";
    }
    // Reached when the number stored in a component's settings matches no enumerator; the caller
    // has to handle the null.
    return nullptr;
}

// The Set overloads size the holder before writing, so it ends up with exactly the value count of
// its kind whatever it held before.
void Set(TweenValues& out, float a) {
    out.resize(1);
    out[0] = a;
}

void Set(TweenValues& out, float a, float b) {
    out.resize(2);
    out[0] = a;
    out[1] = b;
}

void Set(TweenValues& out, Color c) {
    out.resize(4);
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Lets a holder that is too short change only the components it has: a position at (3, 4) given
// just {10} becomes (10, 4).
float At(const TweenValues& v, size_t i, float fallback) {
    return i < v.size() ? v[i] : fallback;
}

// World rotation about the screen axis in whole degrees within [0, 360), halves to even.
float ReadWorldRotation(const Platform::UiRect& rt) {
    // fmod keeps the sign of its argument, so -30 stays -30 here and needs the added turn to
    // become 330.
    float r = std::fmod(rt.WorldRotationZ(), 360.0f);
    if (r < 0) r += 360.0f;
    r = std::nearbyint(r);
    // Needed after the rounding as well as the wrap: 359.7 is below 360 but rounds up to it, and
    // has to read as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Tweened angles are world angles, matching ReadWorldRotation, so the parent's share is taken off
// first: 90 under a parent at 30 sets 60. An object without a parent gets the angle as it is. The
// parent is read on each write, so a turning parent is compensated for.
void WriteWorldRotation(Platform::UiRect& rt, float degrees) {
    Platform::SceneObject* parent = rt.Owner() ? rt.Owner()->Parent() : nullptr;
    float parentWorld = parent ? parent->Rect().WorldRotationZ() : 0.0f;
    rt.SetRotationZ(degrees - parentWorld);
}

TweenMoveData& ReadPos(const Platform::UiRect& rt, TweenMoveData& data) {
    Vec2 p = rt.AnchoredPosition();
    Set(data.TargetData, p.x, p.y);
    return data;
}

// The current position is read first to supply whichever coordinate the holder lacks.
void WritePos(Platform::UiRect& rt, const TweenMoveData& data) {
    Vec2 p = rt.AnchoredPosition();
    rt.SetAnchoredPosition({At(data.TargetData, 0, p.x), At(data.TargetData, 1, p.y)});
}

// WritePos only stores x and y (those there are) in the position.
void* PosStore(Platform::UiRect& rt) {
    // A frame copies two floats straight over this position, so the type must be exactly two
    // floats in size, with no padding or further member.
    static_assert(sizeof(Vec2) == TweenMoveData::ValueCount * sizeof(float));
    // The address is kept by the frame record and written on later frames, so it must point at the
    // rectangle's own position and not at a copy.
    return &rt.EditAnchoredPosition();
}

TweenScaleData& ReadScale(const Platform::UiRect& rt, TweenScaleData& data) {
    Platform::Vec3 s = rt.LocalScale();
    Set(data.TargetData, s.x, s.y);
    return data;
}

void WriteScale(Platform::UiRect& rt, const TweenScaleData& data) {
    Platform::Vec3 s = rt.LocalScale();
    rt.SetLocalScale({At(data.TargetData, 0, s.x), At(data.TargetData, 1, s.y), 0.0f});
}

void ReportMissing(const char* element, const Platform::SceneObject* go) {
    Platform::Log::Warning(std::string("Tween target: no ") + element + " on " + PathOf(go) +
                           "; its tweens change nothing");
}

} // namespace

// Names the target type when it is known and falls back to its number otherwise, so a stored value
// of 7 is reported as "target type 7".
void TweenTargetDetail::ReportUnsupported(TargetType type, std::string_view kind,
                                          const Platform::SceneObject* go) {
    const char* name = TypeName(type);
    std::string what =
        name ? std::string("a ") + name + " target" : "target type " + std::to_string(static_cast<int>(type));
    Platform::Log::Warning("Tween target: " + what + " cannot play a " + std::string(kind) + " tween on " +
                           PathOf(go) + "; the tween has no target");
}

// --- image

TargetImage::TargetImage(Platform::SceneObject* go)
    : m_image(go ? go->GetComponent<Platform::Image>() : nullptr) {
    if (!m_image) ReportMissing("image element", go);
}

// Without an image the holder may stay empty; TweenSegments::Fit exists to pad such short values
// to the length a segment needs.
TweenMoveData& TargetImage::GetTargetData(TweenMoveData& data) {
    return m_image ? ReadPos(m_image->Rect(), data) : data;
}
void TargetImage::SetTargetData(const TweenMoveData& data) {
    if (m_image) WritePos(m_image->Rect(), data);
}
// Lets move tweens bypass SetTargetData on interpolated frames. Null tells the tween that there is
// no storage to write to directly.
void* TargetImage::ValueStore(const TweenMoveData&) {
    return m_image ? PosStore(m_image->Rect()) : nullptr;
}

TweenRotationData& TargetImage::GetTargetData(TweenRotationData& data) {
    if (m_image) Set(data.TargetData, ReadWorldRotation(m_image->Rect()));
    return data;
}
void TargetImage::SetTargetData(const TweenRotationData& data) {
    // The value is indexed directly here, without the fallback of At, hence the test for an empty
    // holder.
    if (m_image && !data.TargetData.empty()) WriteWorldRotation(m_image->Rect(), data.TargetData[0]);
}

TweenScaleData& TargetImage::GetTargetData(TweenScaleData& data) {
    return m_image ? ReadScale(m_image->Rect(), data) : data;
}
void TargetImage::SetTargetData(const TweenScaleData& data) {
    if (m_image) WriteScale(m_image->Rect(), data);
}

TweenFadeData& TargetImage::GetTargetData(TweenFadeData& data) {
    if (m_image) Set(data.TargetData, m_image->GetColor().a);
    return data;
}
void TargetImage::SetTargetData(const TweenFadeData& data) {
    if (m_image && !data.TargetData.empty()) ImageExtensions::SetAlpha(*m_image, data.TargetData[0]);
}

TweenColorData& TargetImage::GetTargetData(TweenColorData& data) {
    if (m_image) Set(data.TargetData, m_image->GetColor());
    return data;
}
void TargetImage::SetTargetData(const TweenColorData& data) {
    if (m_image) ImageExtensions::SetColor(*m_image, data.TargetData);
}

// --- UI rectangle

TargetUiRect::TargetUiRect(Platform::SceneObject* go) : m_rectTransform(go ? &go->Rect() : nullptr) {
    if (!m_rectTransform) ReportMissing("UI rectangle", go);
}

TweenMoveData& TargetUiRect::GetTargetData(TweenMoveData& data) {
    return m_rectTransform ? ReadPos(*m_rectTransform, data) : data;
}
void TargetUiRect::SetTargetData(const TweenMoveData& data) {
    if (m_rectTransform) WritePos(*m_rectTransform, data);
}
void* TargetUiRect::ValueStore(const TweenMoveData&) {
    return m_rectTransform ? PosStore(*m_rectTransform) : nullptr;
}

TweenRotationData& TargetUiRect::GetTargetData(TweenRotationData& data) {
    if (m_rectTransform) Set(data.TargetData, ReadWorldRotation(*m_rectTransform));
    return data;
}
void TargetUiRect::SetTargetData(const TweenRotationData& data) {
    if (m_rectTransform && !data.TargetData.empty()) WriteWorldRotation(*m_rectTransform, data.TargetData[0]);
}

TweenScaleData& TargetUiRect::GetTargetData(TweenScaleData& data) {
    return m_rectTransform ? ReadScale(*m_rectTransform, data) : data;
}
void TargetUiRect::SetTargetData(const TweenScaleData& data) {
    if (m_rectTransform) WriteScale(*m_rectTransform, data);
}

// --- fade group

TargetFadeGroup::TargetFadeGroup(Platform::SceneObject* go) {
    if (!go) {
        ReportMissing("fade group", go);
        return;
    }
    m_canvasGroup = go->GetComponent<Platform::FadeGroup>();
    if (!m_canvasGroup) m_canvasGroup = &go->AddComponent<Platform::FadeGroup>();
}

TweenFadeData& TargetFadeGroup::GetTargetData(TweenFadeData& data) {
    if (m_canvasGroup) Set(data.TargetData, m_canvasGroup->Alpha());
    return data;
}

void TargetFadeGroup::SetTargetData(const TweenFadeData& data) {
    if (!m_canvasGroup || data.TargetData.empty()) return;
    // At 0.99 the group still ignores input, and at 1 it accepts it, so a fade in enables input on
    // its last step and a fade out disables it on its first step below 1.
    float a = data.TargetData[0];
    // Only a fully opaque group takes input.
    m_canvasGroup->SetInteractable(a >= 1.0f);
    m_canvasGroup->SetBlocksRaycasts(a >= 1.0f);
    m_canvasGroup->SetAlpha(a);
}

// --- text

TargetText::TargetText(Platform::SceneObject* go)
    : m_text(go ? go->GetComponent<Platform::Text>() : nullptr) {
    if (!m_text) ReportMissing("text element", go);
}

TweenFadeData& TargetText::GetTargetData(TweenFadeData& data) {
    if (m_text) Set(data.TargetData, m_text->GetColor().a);
    return data;
}
void TargetText::SetTargetData(const TweenFadeData& data) {
    if (m_text && !data.TargetData.empty()) TextExt::SetAlpha(*m_text, data.TargetData[0]);
}

TweenColorData& TargetText::GetTargetData(TweenColorData& data) {
    if (m_text) Set(data.TargetData, m_text->GetColor());
    return data;
}
void TargetText::SetTargetData(const TweenColorData& data) {
    if (m_text) TextExt::SetColor(*m_text, data.TargetData);
}

// The displayed text is not parsed back into a number: the holder returns with whatever values it
// already had.
TweenNumberData& TargetText::GetTargetData(TweenNumberData& data) {
    return data;
}

void TargetText::SetTargetData(const TweenNumberData& data) {
    if (!m_text || data.TargetData.empty()) return;
    // Infinities and NaN are shown as 0, since they have no whole number to print.
    float v = data.TargetData[0];
    // A whole number, halves away from zero; never "-0".
    double r = std::isfinite(v) ? std::round(static_cast<double>(v)) : 0.0;
    // Negative zero compares equal to zero, so this replaces it with the positive one: -0.3 rounds
    // to -0 and would otherwise print with its sign.
    if (r == 0.0) r = 0.0;
    // Room for any finite float: the largest has 39 digits before the point, plus a sign and the
    // terminator.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    // Many frames round to the same number, as 12.1 and 12.4 both give "12"; the text is set only
    // when its characters change.
    if (m_text->GetText() != buf) m_text->SetText(buf);
}

} // namespace Talvero
