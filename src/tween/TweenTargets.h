#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <type_traits>

#include "tween/TweenTargetData.h"

namespace Platform {
class SceneObject;
class Image;
class UiRect;
class FadeGroup;
class Text;
} // namespace Platform

namespace Talvero {

// The image element of an object: position, rotation and scale of its rectangle, alpha and colour.
class TargetImage : public ITweenTarget<TweenMoveData>,
                    public ITweenTarget<TweenRotationData>,
                    public ITweenTarget<TweenScaleData>,
                    public ITweenTarget<TweenFadeData>,
                    public ITweenTarget<TweenColorData> {
  public:
    explicit TargetImage(Platform::SceneObject* go);

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(const TweenMoveData& data) override;
    void* ValueStore(const TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(const TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(const TweenScaleData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(const TweenColorData& data) override;

  private:
    Platform::Image* m_image = nullptr;
};

// The object's UI rectangle: position, rotation and scale.
class TargetUiRect : public ITweenTarget<TweenMoveData>,
                     public ITweenTarget<TweenRotationData>,
                     public ITweenTarget<TweenScaleData> {
  public:
    explicit TargetUiRect(Platform::SceneObject* go);

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(const TweenMoveData& data) override;
    void* ValueStore(const TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(const TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(const TweenScaleData& data) override;

  private:
    Platform::UiRect* m_rectTransform = nullptr;
};

// The object's fade group (added when missing); it takes input only while fully opaque.
class TargetFadeGroup : public ITweenTarget<TweenFadeData> {
  public:
    explicit TargetFadeGroup(Platform::SceneObject* go);

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;

  private:
    Platform::FadeGroup* m_canvasGroup = nullptr;
};

// The text element: alpha, colour, and a number shown as a whole number.
class TargetText : public ITweenTarget<TweenFadeData>,
                   public ITweenTarget<TweenColorData>,
                   public ITweenTarget<TweenNumberData> {
  public:
    explicit TargetText(Platform::SceneObject* go);

    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(const TweenColorData& data) override;
    // The text is not parsed: data keeps what it holds.
    TweenNumberData& GetTargetData(TweenNumberData& data) override;
    void SetTargetData(const TweenNumberData& data) override;

  private:
    Platform::Text* m_text = nullptr;
};

namespace TweenTargetDetail {
// Logs a target type that cannot serve a value kind, or a type number outside the enumeration.
void ReportUnsupported(TargetType type, std::string_view kind, const Platform::SceneObject* go);
template <class T> constexpr std::string_view KindName() {
    if constexpr (std::is_same_v<T, TweenMoveData>)
        return "move";
    else if constexpr (std::is_same_v<T, TweenScaleData>)
        return "scale";
    else if constexpr (std::is_same_v<T, TweenRotationData>)
        return "rotation";
    else if constexpr (std::is_same_v<T, TweenFadeData>)
        return "fade";
    else if constexpr (std::is_same_v<T, TweenColorData>)
        return "colour";
    else if constexpr (std::is_same_v<T, TweenNumberData>)
        return "number";
    else
        return "sprite frame";
}
} // namespace TweenTargetDetail

// Creates the target of a given type for value kind T; none when that target does not serve T.
template <class T> class TweenTargetFactory {
  public:
    using Creator = std::unique_ptr<ITweenTarget<T>> (*)(Platform::SceneObject* go);

    TweenTargetFactory()
        : m_targets{&Make<TargetImage, TargetType::Image>, &Make<TargetFadeGroup, TargetType::FadeGroup>,
                    &Make<TargetUiRect, TargetType::UiRect>, &Make<TargetText, TargetType::Text>} {}

    std::unique_ptr<ITweenTarget<T>> Create(TargetType targetType, Platform::SceneObject* go) const {
        auto i = static_cast<std::size_t>(static_cast<int>(targetType));
        if (static_cast<int>(targetType) < 0 || i >= m_targets.size()) {
            TweenTargetDetail::ReportUnsupported(targetType, TweenTargetDetail::KindName<T>(), go);
            return nullptr;
        }
        return m_targets[i](go);
    }

  private:
    template <class Target, TargetType Type>
    static std::unique_ptr<ITweenTarget<T>> Make(Platform::SceneObject* go) {
        if constexpr (std::is_base_of_v<ITweenTarget<T>, Target>) {
            return std::make_unique<Target>(go);
        } else {
            TweenTargetDetail::ReportUnsupported(Type, TweenTargetDetail::KindName<T>(), go);
            return nullptr;
        }
    }

    // Indexed by TargetType.
    std::array<Creator, 4> m_targets;
};

} // namespace Talvero
