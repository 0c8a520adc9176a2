#pragma once
#include <cstdint>
#include "tween/TweenValues.h"

namespace Talvero {

// The values a tween and its target share: one float for alpha, rotation, numbers and sprite
// frames, two for position and scale, four for colour.
struct ITweenTargetData {
    TweenValues TargetData;
    // The segment being played.
    int CurIdx = 0;
};

// The kinds only name what the values stand for.
struct TweenMoveData : ITweenTargetData {
    static constexpr int ValueCount = 2;
};
struct TweenScaleData : ITweenTargetData {
    static constexpr int ValueCount = 2;
};
struct TweenRotationData : ITweenTargetData {
    static constexpr int ValueCount = 1;
};
struct TweenFadeData : ITweenTargetData {
    static constexpr int ValueCount = 1;
};
struct TweenColorData : ITweenTargetData {
    static constexpr int ValueCount = 4;
};
struct TweenNumberData : ITweenTargetData {
    static constexpr int ValueCount = 1;
};
struct TweenAnimData : ITweenTargetData {
    static constexpr int ValueCount = 1;
};

// Reads and writes the property a value kind stands for. The holder is passed by reference so
// the per-frame write copies nothing.
template <class T> class ITweenTarget {
  public:
    virtual ~ITweenTarget() = default;
    // Puts the property's current value into data.TargetData and returns data.
    virtual T& GetTargetData(T& data) = 0;
    // Applies data.TargetData to the property at once.
    virtual void SetTargetData(const T& data) = 0;
    // The property's own T::ValueCount floats in a row, when all SetTargetData(data) does is store
    // the first of data's values there (leaving the rest as they are): a tween's frames may then
    // write there straight. Null otherwise, and while there is no property.
    virtual void* ValueStore(const T& /*data*/) { return nullptr; }
};

// Stored by number in component settings.
enum class TargetType : std::int32_t { Image = 0, FadeGroup = 1, UiRect = 2, Text = 3 };

} // namespace Talvero
