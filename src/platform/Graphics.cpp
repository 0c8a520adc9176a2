/*
 * Implements the field listing and the small amount of logic behind the UI drawing scripts. Each
 * Fields method hands its members by name to a visitor, with Image and Text sharing GraphicFields
 * for their common part. The static FadeGroup queries walk from an object up through its parents
 * and combine the groups they meet, so nothing is cached between calls.
 */
#include "platform/Graphics.h"

#include "platform/FieldVisitor.h"
#include "platform/Resources.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace Platform {

PLATFORM_REGISTER_SCRIPT(Image);
PLATFORM_REGISTER_SCRIPT(Text);
PLATFORM_REGISTER_SCRIPT(FadeGroup);
PLATFORM_REGISTER_SCRIPT(Mask);

void Graphic::GraphicFields(FieldVisitor& v) {
    v.Field("m_color", m_color);
    v.Field("m_raycastTarget", m_raycastTarget);
}

void Image::Fields(FieldVisitor& v) {
    v.Field("m_sprite", m_sprite);
    GraphicFields(v);
    v.Field("m_preserveAspect", m_preserveAspect);
}

Vec2 Image::NativeSize() const {
    if (!m_sprite) return {0, 0};
    return {static_cast<float>(m_sprite->Width()), static_cast<float>(m_sprite->Height())};
}

// Collapses the anchors to one point before setting the size, so the rectangle stops stretching
// with its parent. Without a sprite it stays as it was.
void Image::SetNativeSize() {
    if (!m_sprite) return;
    UiRect& r = Rect();
    Vec2 n = NativeSize();
    r.SetAnchorMax(r.AnchorMin());
    r.SetSizeDelta(n);
}

void Text::Fields(FieldVisitor& v) {
    v.Field("m_text", m_text);
    v.Field("m_fontSize", m_fontSize);
    v.Field("m_alignment", m_alignment);
    v.Field("m_bold", m_bold);
    GraphicFields(v);
}

void FadeGroup::Fields(FieldVisitor& v) {
    v.Field("m_alpha", m_alpha);
    v.Field("m_interactable", m_interactable);
    v.Field("m_blocksRaycasts", m_blocksRaycasts);
    v.Field("m_ignoreParentGroups", m_ignoreParentGroups);
}

// Disabled groups are skipped. An ignoring group still counts its own alpha before the walk stops:
// 0.5 under a parent of 0.2 gives 0.1, or 0.5 if the child ignores parents.
float FadeGroup::EffectiveAlpha(const SceneObject* obj) {
    float a = 1;
    for (const SceneObject* o = obj; o; o = o->Parent()) {
        for (size_t i = 0; i < o->ScriptCount(); ++i) {
            auto* g = dynamic_cast<FadeGroup*>(o->ScriptAt(i));
            if (!g || !g->Enabled()) continue;
            a *= g->m_alpha;
            if (g->m_ignoreParentGroups) return a;
        }
    }
    return a;
}

// The nearest deciding group wins: an ignoring group that blocks raycasts returns true before any
// parent is asked.
bool FadeGroup::AllowsRaycasts(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->Parent()) {
        for (size_t i = 0; i < o->ScriptCount(); ++i) {
            auto* g = dynamic_cast<FadeGroup*>(o->ScriptAt(i));
            if (!g || !g->Enabled()) continue;
            if (!g->m_blocksRaycasts) return false;
            if (g->m_ignoreParentGroups) return true;
        }
    }
    return true;
}

void Mask::Fields(FieldVisitor& v) {
    v.Field("m_showMaskGraphic", m_showMaskGraphic);
}

} // namespace Platform
