#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/Script.h"

namespace Platform {

class Sprite;

// Something drawn for its rectangle; the topmost raycast target under the pointer receives input.
class Graphic : public Script {
  public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }

  protected:
    void GraphicFields(FieldVisitor& v);
    Color m_color{1, 1, 1, 1};
    bool m_raycastTarget = true;
};

class Image : public Graphic {
  public:
    void Fields(FieldVisitor& v) override;

    Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* s) { m_sprite = s; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; }
    // The sprite's pixel size (zero without a sprite).
    Vec2 NativeSize() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

  private:
    Sprite* m_sprite = nullptr;
    bool m_preserveAspect = false;
};

enum class TextAlign {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { m_raycastTarget = false; }
    void Fields(FieldVisitor& v) override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string t) { m_text = std::move(t); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int s) { m_fontSize = s; }
    TextAlign Alignment() const { return m_alignment; }
    void SetAlignment(TextAlign a) { m_alignment = a; }
    bool Bold() const { return m_bold; }

  private:
    std::string m_text;
    int m_fontSize = 32;
    TextAlign m_alignment = TextAlign::MiddleCenter;
    bool m_bold = false;
};

// Alpha, interactable and blocks-raycasts for a whole branch; alphas multiply down the tree.
class FadeGroup : public Script {
  public:
    void Fields(FieldVisitor& v) override;

    float Alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }

    // Product of the alphas of all fade groups from obj up to the top (or an ignoring group).
    static float EffectiveAlpha(const SceneObject* obj);
    // Whether every fade group from obj upwards lets raycasts through.
    static bool AllowsRaycasts(const SceneObject* obj);

  private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

// Clips the drawing (and the input) of its children to its rectangle.
class Mask : public Script {
  public:
    void Fields(FieldVisitor& v) override;
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }

  private:
    bool m_showMaskGraphic = true;
};

} // namespace Platform
