/*
 * Asks registered interstitial adapters, lowest order first, until one shows an ad. Show works on
 * a copy of the list and drops each adapter that refuses, so the registered list stays whole for
 * the next call.
 */
#include "ads/AdInterstitialManager.h"

#include <algorithm>

#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(AdInterstitialManager);

void AdInterstitialManager::Init(int maxInterval) {
    m_hasInitialized = true;
    m_interval = CapacityData(maxInterval, 0);
}

void AdInterstitialManager::Add(IInterstitial* interstitial) {
    if (!interstitial) return;
    if (std::find(m_interstitials.begin(), m_interstitials.end(), interstitial) != m_interstitials.end())
        return;
    m_interstitials.push_back(interstitial);
}

void AdInterstitialManager::Show(const std::function<void()>& onShow) {
    if (!m_hasInitialized || m_interstitials.empty()) return;
    m_candidates = m_interstitials;
    while (!m_candidates.empty()) {
        // min_element keeps the first of equal orders, the one added first.
        auto next =
            std::min_element(m_candidates.begin(), m_candidates.end(),
                             [](IInterstitial* a, IInterstitial* b) { return a->Order() < b->Order(); });
        if ((*next)->ShowInterstitial()) break;
        m_candidates.erase(next);
    }
    m_candidates.clear();
    // Runs even when every adapter refused, but not after the early return above.
    if (onShow) onShow();
}

// With Max 2 and Cur 0, two calls raise Cur to 1 and 2, and the third resets it and calls Show.
// With Max 0 each call shows.
void AdInterstitialManager::AddInterval(const std::function<void()>& onShow) {
    if (m_interval.Cur < m_interval.Max) {
        ++m_interval.Cur;
        return;
    }
    m_interval.Cur = 0;
    Show(onShow);
}

} // namespace Talvero
