/*
 * Plays a single segment between two stored numbers. Both ends come from m_data, so a replay
 * counts from m_from again wherever the last run stopped, and the type is To because m_to is
 * already an end value.
 */
#include "tween/CTweenNumber.h"

namespace Talvero {

CTweenNumber::CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data)
    : CTweenNumber(std::move(id), type, go, data, LoopData()) {}

CTweenNumber::CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data,
                           LoopData loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(data) {}

void CTweenNumber::Play() {
    m_tween.Play(TweenLerpData(m_data.m_from, m_data.m_to,
                               TweenData(TweenType::To, m_data.m_easeType, m_data.m_timeData)),
                 m_loop);
}

} // namespace Talvero
