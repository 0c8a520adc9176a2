#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "tween/TweenData.h"
#include "tween/TweenLerpData.h"
#include "tween/TweenValues.h"

namespace Talvero::TweenSegments {

inline TweenValues ToFloats(Platform::Vec2 v) {
    return {v.x, v.y};
}
inline TweenValues ToFloats(float f) {
    return {f};
}
inline TweenValues ToFloats(Platform::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Values read from a missing target come back short; pad them so every segment has its length.
inline TweenValues Fit(TweenValues v, std::size_t count) {
    v.resize(count, 0.0f);
    return v;
}

// One segment per record in order into out (emptied first, its room kept): the first from start,
// each later one from where the previous ends; a By record adds its value to the segment's start.
template <class Record, class ValueOf>
void Build(TweenValues start, const std::vector<Record>& records, ValueOf valueOf,
           std::vector<TweenLerpData>& out) {
    out.clear();
    out.reserve(records.size());
    for (const Record& r : records) {
        TweenValues end = Fit(ToFloats(valueOf(r)), start.size());
        if (r.m_tween.m_tweenType == TweenType::By)
            for (std::size_t i = 0; i < end.size(); ++i)
                end[i] += start[i];
        out.emplace_back(start, end, r.m_tween);
        start = end;
    }
}

// A tween without an id is named after its object.
inline std::string NameOf(const Platform::SceneObject* go) {
    return go ? go->Name() : std::string();
}

} // namespace Talvero::TweenSegments
