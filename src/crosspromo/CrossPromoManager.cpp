/*
 * Takes the promotion feed from download to display. StartSystem chooses the feed address, finds
 * the persister and prepares the views; it and each later scene change ask for a download. GetJson
 * puts the feed into the persister's downloaded copy, and DownloadImages compares that with the
 * stored copy and fetches missing icons. Only a changed feed with all its icons replaces the
 * stored copy and refreshes the views. The routines report to each other through shared flags, and
 * m_isDownloading keeps a second chain from starting.
 */
#include "crosspromo/CrossPromoManager.h"

#include <algorithm>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoPopup.h"
#include "platform/FieldVisitor.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/ScriptRegistry.h"
#include "platform/Web.h"
#include "pretend/PtdSystem.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(CrossPromoManager);

void CrossPromoManager::Fields(Platform::FieldVisitor& v) {
    v.Field("m_isActive", m_isActive);
    v.Field("m_jsonUrlIOS", m_jsonUrlIOS);
    v.Field("m_jsonUrlAndroid", m_jsonUrlAndroid);
    v.Field("m_jsonUrlAmazon", m_jsonUrlAmazon);
    v.Field("m_loadJsonInterval", m_loadJsonInterval);
    v.Field("m_requestTimeout", m_requestTimeout);
    v.Field("m_banner", m_banner);
    v.Field("m_popup", m_popup);
    v.Field("m_indexSceneBanner", m_indexSceneBanner);
    v.Field("m_indexScenePopup", m_indexScenePopup);
}

bool CrossPromoManager::Contains(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

void CrossPromoManager::InitSystem() {
    if (!m_isActive) return;
    // Makes OnChangeScene skip its first call, because StartSystem already shows the banner and
    // asks for the feed.
    m_isGameStart = true;
    m_isSystemAdsOn = true;
}

void CrossPromoManager::StartSystem(TalEngine& gameEngine) {
    if (!m_isActive) return;
    m_system = gameEngine.GetSystem<PtdSystem>();
    // Without a PtdSystem the Android address is used and the ad label keeps its text.
    bool amazon = m_system && m_system->IsAmazon;
    m_jsonURL = amazon ? m_jsonUrlAmazon : m_jsonUrlAndroid;
    m_hideAdText = amazon;
    if (auto* audio = gameEngine.GetSystem<AudioSystem>()) m_sfxManager = audio->GetManager<SfxManager>();
    m_persisters = gameEngine.GetSystem<GamePersisters>();
    m_persister = m_persisters ? m_persisters->GetPersister<CrossPromoPersister>() : nullptr;
    if (!m_persister) {
        Platform::Log::Error("cross promo : no cross promo persister; nothing is promoted");
        // Switches the whole system off: the update, scene, show and download methods return early
        // from here on.
        m_isActive = false;
        return;
    }
    std::string folder = Platform::Files::Combine(Platform::DataFolder::Path(), CrossPromoUtils::kIconFolder);
    if (!Platform::Files::FolderExists(folder)) Platform::Files::CreateFolder(folder);
    // An empty scene list means scene 0, not "no scene".
    if (m_indexSceneBanner.empty()) m_indexSceneBanner.push_back(0);
    if (m_indexScenePopup.empty()) m_indexScenePopup.push_back(0);
    if (m_banner) {
        // InitView has to come before ShowBanner, since it sets the positions and the timer state
        // that Show relies on.
        m_banner->InitView(*m_persister, m_hideAdText);
        ShowBanner(2);
    }
    if (m_popup) m_popup->InitView(*m_persister, m_hideAdText);
    // The stored feed is already on its way to the screen, so a slow or failed request does not
    // hold up the banner.
    DownloadJson();
}

void CrossPromoManager::UpdateSystem(float dt) {
    if (!m_isActive) return;
    if (m_banner) m_banner->UpdateView(dt);
    if (m_popup) m_popup->UpdateView(dt);
}

void CrossPromoManager::OnChangeScene(int index) {
    if (!m_isActive) return;
    if (m_isGameStart) {
        m_isGameStart = false;
        return;
    }
    // Set before the two Show calls, which look this index up in their scene lists.
    m_currentSceneIndex = index;
    DownloadJson();
    ShowBanner(2);
    ShowPopup(2, false);
}

// Also hides: a scene outside the list, or an empty stored feed, takes the banner away and cancels
// its pending wait.
void CrossPromoManager::ShowBanner(float delay) {
    if (!m_isActive || !m_banner || !m_persister) return;
    if (Contains(m_indexSceneBanner, m_currentSceneIndex) && !m_persister->StoredData().banners.empty())
        m_banner->Show(delay);
    else
        m_banner->Hide();
}

// isAnyScene skips only the scene list; the ads switch and a non-empty stored feed are still
// required. Unlike ShowBanner, a refused call leaves the pop-up as it is.
void CrossPromoManager::ShowPopup(float delay, bool isAnyScene) {
    if (!m_isActive || !m_popup || !m_persister) return;
    if ((Contains(m_indexScenePopup, m_currentSceneIndex) || isAnyScene) &&
        !m_persister->StoredData().popups.empty() && m_isSystemAdsOn)
        m_popup->Show(delay);
}

void CrossPromoManager::DownloadJson() {
    if (!m_isActive || !m_persister) return;
    if (m_isDownloading) {
        Platform::Log::Info("cross promo : try to load json, but still downloading last request");
        return;
    }
    if (m_jsonURL.empty()) {
        Platform::Log::Info("cross promo : empty json url");
        return;
    }
    // Has to be the last check, because passing it records this second as the last start. Placed
    // earlier, a call refused for another reason would use up the interval.
    if (!m_persister->IsIntervalValid(m_loadJsonInterval)) {
        Platform::Log::Info("cross promo : try to load json, but interval too short");
        return;
    }
    StartRoutine(GetJson());
}

// Sets m_isDownloading, and each way out has to clear it, or no later download could start. After
// a good parse, DownloadImages does that.
Platform::Routine CrossPromoManager::GetJson() {
    m_isDownloading = true;
    Platform::WebLimits limits;
    limits.maxBytes = CrossPromoUtils::kMaxFeedBytes;
    // Seconds to milliseconds: 10 becomes 10000.
    limits.timeoutMs = static_cast<long>(m_requestTimeout * 1000);
    Platform::Log::Info("cross promo : try to load json ");
    Platform::Web::Request request = Platform::Web::Get(m_jsonURL, limits);
    co_await Platform::Web::Wait(request);
    const Platform::WebResult& result = request.Result();
    if (!result.ok) {
        Platform::Log::Warning("cross promo : Json Load Failed" + result.error);
        m_isImagesDownloadFailed = true;
        m_isDownloading = false;
        // Forgets the start time, so that the failed attempt does not make the next one wait out
        // the interval.
        m_persister->OnLoadFailed();
        co_return;
    }
    Platform::Log::Info("cross promo : load json  success");
    // A feed that does not parse keeps its start time, unlike a failed request, so the same
    // address is not asked again before the interval is over.
    if (!m_persister->SetDownloadedData(result.body)) {
        m_isDownloading = false;
        co_return;
    }
    co_await DownloadImages();
}

Platform::Routine CrossPromoManager::DownloadImages() {
    // Both flags are reset once for the two lists: a difference found among the banners still
    // counts after the pop-ups are loaded.
    m_isImagesDownloadFailed = false;
    m_isDifferentVersion = false;
    // This reference is used across the waits below. It stays valid because m_isDownloading keeps
    // another feed from being read in and the copy is emptied only at the end.
    const CrossPromoPersisterData& downloaded = m_persister->DownloadedData();
    Platform::Log::Info("cross promo : Start downloading, Image banner total : " +
                        std::to_string(downloaded.banners.size()));
    co_await LoadIconImages(downloaded.banners, m_persister->StoredData().banners, true);
    if (!m_isImagesDownloadFailed) {
        Platform::Log::Info("cross promo : Start downloading, Image popup total : " +
                            std::to_string(downloaded.popups.size()));
        co_await LoadIconImages(downloaded.popups, m_persister->StoredData().popups, true);
        // An unchanged feed is not saved again, though icons missing from the cache have been
        // fetched by now.
        if (!m_isImagesDownloadFailed && m_isDifferentVersion) {
            Platform::Log::Info("cross promo : refresh stored json");
            // The stored copy has to be replaced before the refreshes, because the views read
            // their icons from it.
            m_persister->OnLoadSuccess();
            if (m_banner) m_banner->RefreshIcons();
            if (m_popup) m_popup->RefreshIcon();
            // Brings up a banner that stayed hidden while the stored feed was empty, or hides it
            // if the new feed has no banners.
            ShowBanner(0);
        }
    }
    // Reached after success and failure alike, so the next request can start.
    m_isDownloading = false;
    m_persister->CleanDownloadedData();
}

// Checks one list against its stored counterpart and caches the icons one after another. The first
// failure sets m_isImagesDownloadFailed and ends the routine; icons written before it stay in the
// cache for the next attempt.
Platform::Routine CrossPromoManager::LoadIconImages(const std::vector<IconData>& iconData,
                                                    const std::vector<IconData>& storedIconData,
                                                    bool isUsingOrder) {
    // Three downloaded icons against two stored ones is already a change, so the comparisons in
    // the loop are skipped.
    if (!m_isDifferentVersion && iconData.size() != storedIconData.size()) m_isDifferentVersion = true;
    Platform::WebLimits limits;
    limits.maxBytes = CrossPromoUtils::kMaxIconBytes;
    limits.timeoutMs = static_cast<long>(m_requestTimeout * 1000);
    for (size_t i = 0; i < iconData.size(); ++i) {
        const IconData& icon = iconData[i];
        std::string fileName = CrossPromoUtils::GetFileName(icon.img);
        // With isUsingOrder an icon is compared with the stored one at its own index, so two icons
        // that swapped places count as a change. An index of -1 accepts a match at any place.
        if (!m_isDifferentVersion && !CrossPromoPersister::IsInStoredData(
                                         storedIconData, icon, isUsingOrder ? static_cast<int>(i) : -1))
            m_isDifferentVersion = true;
        // The name comes from the feed and becomes part of a file path, so it is checked before
        // any file is looked up or written.
        if (!CrossPromoUtils::IsPlainFileName(fileName)) {
            Platform::Log::Warning("cross promo : Load Failed, the icon name is not a plain file name: " +
                                   fileName);
            m_isImagesDownloadFailed = true;
            m_persister->OnLoadFailed();
            co_return;
        }
        std::string path = CrossPromoUtils::IconPath(fileName);
        // The cache goes by file name: an icon that is there and loads needs no request.
        if (Platform::Files::Exists(path)) {
            if (CrossPromoUtils::LoadTexture(fileName)) continue;
            Platform::Log::Warning("cross promo : Load Failed, the cached icon is not a PNG picture: " +
                                   fileName);
            m_isImagesDownloadFailed = true;
            m_persister->OnLoadFailed();
            co_return;
        }
        Platform::Log::Info("cross promo : Load Icon List<IconData> " + std::to_string(i) +
                            " - fileName : " + fileName);
        Platform::Web::Request request = Platform::Web::GetTexture(icon.img, limits);
        co_await Platform::Web::Wait(request);
        const Platform::WebResult& result = request.Result();
        if (!result.ok) {
            Platform::Log::Warning("cross promo : Load Failed" + result.error);
            m_isImagesDownloadFailed = true;
            m_persister->OnLoadFailed();
            co_return;
        }
        // The picture is written as PNG, the format expected when the cached file is loaded. A
        // failed write counts as a failed download, so the stored feed does not change without its
        // icon.
        if (!Platform::Files::WriteAllBytes(path, Platform::Png::Encode(*result.texture))) {
            m_isImagesDownloadFailed = true;
            m_persister->OnLoadFailed();
            co_return;
        }
    }
}

} // namespace Talvero
