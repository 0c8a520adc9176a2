#pragma once
#include <string>
#include <vector>

#include "core/ISystem.h"
#include "crosspromo/CrossPromoPersisterData.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace Talvero {

class CrossPromoBanner;
class CrossPromoPersister;
class CrossPromoPopup;
class GamePersisters;
class PtdSystem;
class SfxManager;

// Downloads the feed of the studio's other apps, compares it with the stored copy and, when it
// changed, caches every icon and replaces the stored copy; the banner and the pop-up always show
// the stored copy, so they work offline with what came in before. An empty feed address fetches
// nothing and shows nothing.
class CrossPromoManager : public Platform::Script, public ISystem {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSystem() override;
    void StartSystem(TalEngine& gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    void DownloadJson();
    void ShowBanner(float delay);
    void ShowPopup(float delay) { ShowPopup(delay, false); }
    void ShowPopup(float delay, bool isAnyScene);
    void SetAdsStatus(bool adStatus) { m_isSystemAdsOn = adStatus; }

    bool IsDownloading() const { return m_isDownloading; }
    const std::string& JsonUrl() const { return m_jsonURL; }

    bool m_isActive = true;
    std::string m_jsonUrlIOS;
    std::string m_jsonUrlAndroid;
    std::string m_jsonUrlAmazon;
    int m_loadJsonInterval = 3600;
    // Seconds a feed or icon request may take.
    float m_requestTimeout = 10;
    CrossPromoBanner* m_banner = nullptr;
    CrossPromoPopup* m_popup = nullptr;
    std::vector<int> m_indexSceneBanner;
    std::vector<int> m_indexScenePopup;

  private:
    Platform::Routine GetJson();
    Platform::Routine DownloadImages();
    // False when an icon failed; the chain stops there.
    Platform::Routine LoadIconImages(const std::vector<IconData>& iconData,
                                     const std::vector<IconData>& storedIconData, bool isUsingOrder);
    static bool Contains(const std::vector<int>& list, int index);

    PtdSystem* m_system = nullptr;
    GamePersisters* m_persisters = nullptr;
    CrossPromoPersister* m_persister = nullptr;
    SfxManager* m_sfxManager = nullptr;
    int m_currentSceneIndex = 0;
    std::string m_jsonURL;
    bool m_isImagesDownloadFailed = false;
    bool m_isDifferentVersion = false;
    bool m_isGameStart = false;
    bool m_isDownloading = false;
    bool m_isSystemAdsOn = false;
    bool m_hideAdText = false;
};

} // namespace Talvero
