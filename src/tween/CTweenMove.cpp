/*
 * Builds a position tween from several argument shapes and plays it. The shorter constructors wrap
 * their arguments in a list of MoveData, fill in a default LoopData and, where the caller gives no
 * id, take one from NameOf(go). They delegate step by step to the last constructor, which alone
 * initialises the base and m_data. Play then passes that list to the base's PlayPath.
 */
#include "tween/CTweenMove.h"

#include "tween/TweenSegments.h"

namespace Talvero {

using TweenSegments::NameOf;

CTweenMove::CTweenMove(std::string id, Platform::SceneObject* go, Platform::Vec2 pos, float duration,
                       Easing ease, TargetType type)
    : CTweenMove(std::move(id), type, go, {MoveData(pos, duration, TweenType::To, ease)}) {}

CTweenMove::CTweenMove(Platform::SceneObject* go, Platform::Vec2 pos, const RangeData& range, Easing ease,
                       TargetType type)
    : CTweenMove(NameOf(go), type, go, {MoveData(pos, range, TweenType::To, ease)}) {}

CTweenMove::CTweenMove(Platform::SceneObject* go, Platform::Vec2 pos, float duration, Easing ease,
                       TargetType type)
    : CTweenMove(NameOf(go), type, go, {MoveData(pos, duration, TweenType::To, ease)}) {}

CTweenMove::CTweenMove(Platform::SceneObject* go, std::vector<MoveData> moves, TargetType type)
    : CTweenMove(NameOf(go), type, go, std::move(moves)) {}

CTweenMove::CTweenMove(TargetType type, Platform::SceneObject* go, const MoveData& moveData)
    : CTweenMove(NameOf(go), type, go, std::vector<MoveData>{moveData}) {}

CTweenMove::CTweenMove(std::string id, TargetType type, Platform::SceneObject* go,
                       std::vector<MoveData> moveData)
    : CTweenMove(std::move(id), type, go, std::move(moveData), LoopData()) {}

CTweenMove::CTweenMove(std::string id, TargetType type, Platform::SceneObject* go,
                       std::vector<MoveData> moveData, LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(moveData)) {}

void CTweenMove::Play() {
    // The lambda picks the value to animate out of a record. The path is passed without being
    // moved from, so m_data is still there for the next Play.
    PlayPath(m_data, [](const MoveData& d) { return d.m_pos; });
}

} // namespace Talvero
