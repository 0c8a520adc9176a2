/*
 * Takes elapsed time back off a timer: at Cur 5 of Max 10, AddTime(3) leaves 2.
 */
#include "core/Timer.h"

#include <algorithm>

namespace Talvero {

void Timer::AddTime(float time) {
    // std::clamp needs ordered bounds, so a negative Max counts as 0.
    m_data.Cur = std::clamp(m_data.Cur - time, 0.0f, std::max(0.0f, m_data.Max));
}

} // namespace Talvero
