/*
 * Holds the plain records that describe tweens, both in scene data and in code. TweenData says how
 * one segment runs, and a record such as MoveData pairs it with a target value; a list of records
 * makes a path, while LoopData applies to the tween as a whole. Each record has a default
 * constructor and a Fields method, so it can be created empty and then filled by a visitor, and
 * other constructors for building it in one expression. NumberData stands apart, with both ends
 * stored.
 */
#pragma once
#include <cstdint>

#include "platform/FieldVisitor.h"
#include "platform/Math.h"
#include "tween/Easing.h"
#include "util/RangeData.h"
#include "util/TimeData.h"

namespace Talvero {

// Stored by number in scene data.
enum class TweenType : std::int32_t {
    // The record's value is the end value.
    To = 0,
    // The record's value is added to the segment's start.
    By = 1,
};

// Numbered explicitly, as its value passes through the visitor in LoopData::Fields.
enum class Loop : std::int32_t { Restart = 0, Yoyo = 1 };

struct LoopData {
    // 0 plays once, n > 0 repeats n more times, a negative count repeats forever.
    int m_loopCount = 0;
    Loop m_loopType = Loop::Restart;

    LoopData() = default;
    // The count is of repeats, not plays: LoopData(2) plays three times. Being explicit keeps a
    // bare number from turning into a loop, which matters where an overload takes a delay in the
    // same position.
    explicit LoopData(int count) : m_loopCount(count) {}
    LoopData(int count, Loop type) : m_loopCount(count), m_loopType(type) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_loopCount", m_loopCount);
        v.Field("m_loopType", m_loopType);
    }
};

// How one segment runs: relative or absolute, its curve, its duration and delay.
struct TweenData {
    TweenType m_tweenType = TweenType::To;
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    TweenData() = default;
    explicit TweenData(const TimeData& timeData) : m_timeData(timeData) {}
    // Leaves the type at To; a relative segment needs the constructor below, which names the type.
    TweenData(Easing easeType, const TimeData& timeData) : m_easeType(easeType), m_timeData(timeData) {}
    TweenData(TweenType tweenType, Easing easeType, const TimeData& timeData)
        : m_tweenType(tweenType), m_easeType(easeType), m_timeData(timeData) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_tweenType", m_tweenType);
        v.Field("m_easeType", m_easeType);
        v.Field("m_timeData", m_timeData);
    }
};

// Segment records: a target value and how to get there.

struct MoveData {
    // Anchored position.
    Platform::Vec2 m_pos;
    TweenData m_tween;

    MoveData() = default;
    MoveData(Platform::Vec2 pos, const TweenData& tween) : m_pos(pos), m_tween(tween) {}
    // The type comes before the ease here, unlike in the scale, rotation and fade records, whose
    // matching constructors have no type parameter.
    MoveData(Platform::Vec2 pos, float duration, TweenType tweenType = TweenType::To,
             Easing ease = Easing::Linear, float delay = 0)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(duration, delay)) {}
    // The duration drawn from a range, no delay.
    MoveData(Platform::Vec2 pos, const RangeData& range, TweenType tweenType = TweenType::To,
             Easing ease = Easing::Linear)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(range)) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_pos", m_pos);
        v.Field("m_tween", m_tween);
    }
};

struct ScaleData {
    Platform::Vec2 m_scale;
    TweenData m_tween;

    ScaleData() = default;
    ScaleData(Platform::Vec2 scale, const TweenData& tween) : m_scale(scale), m_tween(tween) {}
    // Always an absolute scale, because the TweenData built here keeps its default type. A By
    // record has to come through the constructor that takes a TweenData.
    ScaleData(Platform::Vec2 scale, float duration, Easing ease = Easing::Linear, float delay = 0)
        : m_scale(scale), m_tween(ease, TimeData(duration, delay)) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_scale", m_scale);
        v.Field("m_tween", m_tween);
    }
};

struct RotationData {
    // Degrees about the screen axis.
    float m_rotation = 0;
    // With By, CTweenRotation::Play adds m_rotation to the segment's start: 90 after a segment
    // that ended at 30 ends at 120. With To it would end at 90.
    TweenData m_tween;

    RotationData() = default;
    RotationData(float rotation, const TweenData& tween) : m_rotation(rotation), m_tween(tween) {}
    // The angle is kept as given and not reduced to one turn: played from 10, a rotation of 370
    // makes a full turn forward.
    RotationData(float rotation, float duration, Easing ease = Easing::Linear, float delay = 0)
        : m_rotation(rotation), m_tween(ease, TimeData(duration, delay)) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_rotation", m_rotation);
        v.Field("m_tween", m_tween);
    }
};

struct FadeData {
    // The default of 0 means that a record left untouched fades out completely.
    float m_alpha = 0;
    TweenData m_tween;

    FadeData() = default;
    FadeData(float alpha, const TweenData& tween) : m_alpha(alpha), m_tween(tween) {}
    FadeData(float alpha, float duration, Easing ease = Easing::Linear, float delay = 0)
        : m_alpha(alpha), m_tween(ease, TimeData(duration, delay)) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_alpha", m_alpha);
        v.Field("m_tween", m_tween);
    }
};

struct ColorData {
    Platform::Color m_color;
    TweenData m_tween;

    ColorData() = default;
    // There is no shortcut with a duration here; the curve and timing arrive together in the
    // TweenData.
    ColorData(Platform::Color color, const TweenData& tween) : m_color(color), m_tween(tween) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_color", m_color);
        v.Field("m_tween", m_tween);
    }
};

// A number counted from one value to another; always absolute.
struct NumberData {
    float m_from = 0;
    float m_to = 0;
    // The ease and time are held directly and not in a TweenData, which would also carry a type.
    // CTweenNumber::Play puts them into one with the type To, so counting from 20 to 50 ends at
    // 50, not at 70.
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    NumberData() = default;
    NumberData(float from, float to, Easing easeType, const TimeData& time)
        : m_from(from), m_to(to), m_easeType(easeType), m_timeData(time) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_from", m_from);
        v.Field("m_to", m_to);
        v.Field("m_easeType", m_easeType);
        v.Field("m_timeData", m_timeData);
    }
};

} // namespace Talvero
