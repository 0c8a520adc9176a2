#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdSdks.h"
#include "platform/FieldVisitor.h"
#include "platform/Random.h"

namespace Platform {

class SceneObject;
class Image;
class Text;

// One ad of the house network: a picture from the game's assets and its line.
struct HouseAdCard {
    Sprite* m_sprite = nullptr;
    std::string m_text;

    void Fields(FieldVisitor& v) {
        v.Field("m_sprite", m_sprite);
        v.Field("m_text", m_text);
    }
};

// How the house network behaves: fill, load time and failures, the close countdown, the watch
// time of a rewarded ad and the consent service's answers.
struct HouseAdSettings {
    static constexpr const char* EnvironmentVariable = "LARKMOOR_HOUSE_ADS";
    // Ad units of the house network begin with this; any other unit id is unknown to it.
    static constexpr std::string_view UnitPrefix = "house/";

    // Share of loads that bring an ad; the others answer "no fill".
    float m_fill = 1;
    float m_loadSeconds = 1;
    // Share of loads that fail with a network error.
    float m_loadFailure = 0;
    // Share of ready ads that turn out not to be showable when asked.
    float m_showFailure = 0;
    // Seconds before the close button appears.
    float m_closeCountdown = 3;
    // Seconds a rewarded ad must be watched to earn its reward.
    float m_rewardSeconds = 5;
    bool m_consentRequired = true;
    // False: the consent service never answers.
    bool m_consentAnswers = true;
    // True: the consent service answers every update with an error.
    bool m_consentError = false;
    int m_sortingOrder = 100;
    std::vector<HouseAdCard> m_cards;

    void Fields(FieldVisitor& v);
    // Applies a run's overrides: "off", or entries "key=value" separated by commas (fill, load,
    // loadfail, showfail, countdown, watch, consent=required|none|error|silent). Unusable
    // entries are logged and skipped. False when the house ads are off for the run.
    bool Override(std::string_view text);
};

// The studio's own ad network behind the interfaces of every ad SDK: ads are cards drawn from the
// assets on a canvas above every scene. An interstitial is a full-screen panel whose large close
// button appears after a countdown; a rewarded ad earns its reward only when watched to the end;
// the banner is a strip at the bottom; the consent form is a panel with its two choices.
// A show is reported to the SDK's caller only once its panel has been on screen for a frame.
class HouseAdNetwork {
  public:
    explicit HouseAdNetwork(HouseAdSettings settings);
    ~HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // Makes this network every SDK of AdSdks::Current(); undone by the destructor.
    void Install();
    // Runs due loads and answers, and the panel's countdown and watch time.
    void Update(float dt);

    IAdmobSdk& Admob();
    IAppLovinSdk& AppLovin();
    IKidozSdk& Kidoz();
    IOrbisAdsSdk& Orbis();
    const HouseAdSettings& Settings() const { return m_settings; }

    enum class PanelKind { None, Interstitial, Rewarded, Consent };
    PanelKind OpenPanel() const;
    // True once the open panel has been on screen (and so reported as shown).
    bool PanelDrawn() const;
    bool CloseButtonShown() const;
    bool BannerVisible() const;
    // Taps on the panel's buttons, as the player's finger gives them.
    void PressClose();
    void PressConsent(bool agree);

    const AdRequest& LastAdRequest() const { return m_lastAdRequest; }
    const ConsentRequest& LastConsentRequest() const { return m_lastConsentRequest; }
    struct MetaData {
        std::string group, key, value;
    };
    const std::vector<MetaData>& OrbisMetaData() const { return m_orbisMetaData; }

    // The file in the data folder that keeps the consent answer between runs.
    static constexpr const char* ConsentFile = "houseadsconsent.txt";

  private:
    class AdmobFace;
    class AppLovinFace;
    class KidozFace;
    class OrbisFace;
    struct Overlay;
    struct Panel {
        PanelKind kind = PanelKind::None;
        int card = 0;
        bool drawn = false;
        bool earned = false;
        float elapsed = 0;
        std::function<void()> onDrawn;
        std::function<void()> onEarned;
        std::function<void(bool completed)> onClosed;
    };

    // Runs fn at the first update after seconds have passed.
    void After(float seconds, std::function<void()> fn);
    // A load: after the load time, answers with an empty error and a card, or with an error.
    void Fetch(std::function<void(const std::string& error, int card)> answer);
    bool Roll(float share) const;
    bool UnitKnown(const std::string& unitId) const;
    // False when another panel is open or the card has no picture to draw.
    bool OpenFullScreen(bool rewarded, int card, std::function<void()> onDrawn,
                        std::function<void()> onEarned, std::function<void(bool completed)> onClosed);
    void ShowConsentPanel(std::function<void()> onAnswered);
    void ClosePanel(bool completed);
    const HouseAdCard* Card(int index) const;
    Overlay& GetOverlay();
    void RefreshBanner();

    // The consent answer: empty while none was given.
    std::string StoredConsent() const;
    void StoreConsent(bool agree);
    bool ConsentRequired() const;

    HouseAdSettings m_settings;
    mutable Random m_random;
    struct Job {
        float remaining;
        std::function<void()> run;
    };
    std::vector<Job> m_jobs;
    std::vector<Job> m_dueJobs;
    int m_nextCard = 0;
    Panel m_panel;
    std::function<void()> m_onConsentAnswered;

    struct Banner {
        IAdmobSdk::BannerEvents events;
        bool loaded = false;
        bool visible = false;
        int card = 0;
    };
    std::map<int, Banner> m_banners;
    int m_shownBanner = 0;

    AdRequest m_lastAdRequest;
    ConsentRequest m_lastConsentRequest;
    std::vector<MetaData> m_orbisMetaData;
    std::string m_consentAnswer;
    bool m_installed = false;

    std::unique_ptr<AdmobFace> m_admob;
    std::unique_ptr<AppLovinFace> m_appLovin;
    std::unique_ptr<KidozFace> m_kidoz;
    std::unique_ptr<OrbisFace> m_orbis;
    std::unique_ptr<Overlay> m_overlay;
};

} // namespace Platform
