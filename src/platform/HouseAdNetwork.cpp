/*
 * Answers four ad SDK interfaces with locally drawn cards, a banner strip and a consent form. Each
 * face class translates its SDK's calls into calls on the one network object, which queues answers
 * as timed jobs, rolls for failures and holds the single panel slot that ads and the consent form
 * share. Control comes back through Update: it runs the jobs that are due, then advances the open
 * full-screen ad, so no load is answered unless Update keeps being called. Button presses close
 * the panel and pass the result to the callbacks the face supplied.
 */
#include "platform/HouseAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/EventTrigger.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace Platform {

namespace {

constexpr const char* PanelSprite = "sprites/ui/panel_popup";
constexpr const char* CloseSprite = "sprites/ui/cross";
constexpr const char* AgreeSprite = "sprites/ui/button_ok";

// Accepts only text that is a finite number from end to end and not negative: "0.5" passes, while
// "0.5s", "-1", "inf" and empty text fail. On failure out is left alone, so the setting keeps its
// earlier value.
bool ParseFloat(std::string_view text, float& out) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

// Equal anchors pin the object to one point of its parent, with size as its extent. Anchors {0, 0}
// and {1, 1} with a zero size make it cover the parent.
SceneObject* MakeObject(const char* name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                        Vec2 size) {
    SceneObject* obj = SceneObject::Create(name, parent);
    obj->Rect().SetAnchors(anchorMin, anchorMax);
    obj->Rect().SetAnchoredPosition(position);
    obj->Rect().SetSizeDelta(size);
    return obj;
}

SceneObject* MakeCentred(const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
    return MakeObject(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// A null spritePath leaves the image without a sprite, as for the dimmed backdrops and progress
// bars. Aspect is preserved by default; callers that stretch a panel switch it off on the returned
// reference.
Image& AddImage(SceneObject* obj, const char* spritePath, Color color, bool raycast) {
    Image& image = obj->AddComponent<Image>();
    if (spritePath) image.SetSprite(Runtime::Current().GetResources().LoadSprite(spritePath));
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    image.SetPreserveAspect(true);
    return image;
}

Text& AddText(SceneObject* obj, std::string text, int size, Color color) {
    Text& t = obj->AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetColor(color);
    return t;
}

// Drops the event data and calls fn. The callers here capture the network in fn, so the buttons
// must not outlive it, which is why the destructor also destroys the overlay.
void OnClick(SceneObject* obj, const void* target, std::function<void()> fn) {
    EventTrigger& trigger = obj->AddComponent<EventTrigger>();
    EventTrigger::Entry entry;
    entry.eventID = EventTriggerType::PointerClick;
    entry.callback.Add(
        PointerEventCallback(target, 0, [fn = std::move(fn)](const PointerEventData&) { fn(); }));
    trigger.Triggers().push_back(std::move(entry));
}

const Color Ink{0.24f, 0.16f, 0.10f, 1};
const Color Dim{0.08f, 0.08f, 0.16f, 0.82f};

} // namespace

void HouseAdSettings::Fields(FieldVisitor& v) {
    v.Field("m_fill", m_fill);
    v.Field("m_loadSeconds", m_loadSeconds);
    v.Field("m_loadFailure", m_loadFailure);
    v.Field("m_showFailure", m_showFailure);
    v.Field("m_closeCountdown", m_closeCountdown);
    v.Field("m_rewardSeconds", m_rewardSeconds);
    v.Field("m_consentRequired", m_consentRequired);
    v.Field("m_consentAnswers", m_consentAnswers);
    v.Field("m_consentError", m_consentError);
    v.Field("m_sortingOrder", m_sortingOrder);
    v.Field("m_cards", m_cards);
}

// Applies comma-separated key=value pairs on top of the present settings: "fill=0.5,consent=none"
// sets m_fill to 0.5 and clears m_consentRequired. A bad entry is logged and skipped while the
// others still count. The result is false only when the whole text is "off"; inside a list, "off"
// is just an unknown key.
bool HouseAdSettings::Override(std::string_view text) {
    if (text == "off") {
        Log::Info("house ads: switched off for this run");
        return false;
    }
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (entry.empty()) continue;
        size_t eq = entry.find('=');
        // Without an equals sign eq is npos, so the whole entry becomes the key and the value
        // stays empty, which all known keys reject.
        std::string_view key = entry.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : entry.substr(eq + 1);
        bool ok = true;
        if (key == "fill")
            ok = ParseFloat(value, m_fill);
        else if (key == "load")
            ok = ParseFloat(value, m_loadSeconds);
        else if (key == "loadfail")
            ok = ParseFloat(value, m_loadFailure);
        else if (key == "showfail")
            ok = ParseFloat(value, m_showFailure);
        else if (key == "countdown")
            ok = ParseFloat(value, m_closeCountdown);
        else if (key == "watch")
            ok = ParseFloat(value, m_rewardSeconds);
        else if (key == "consent") {
            // Each accepted word sets all three flags, so a later consent entry fully replaces an
            // earlier one. Both "error" and "silent" leave consent required: the first answers the
            // info update with an error, the second never answers it.
            if (value == "required" || value == "none" || value == "error" || value == "silent") {
                m_consentRequired = value != "none";
                m_consentError = value == "error";
                m_consentAnswers = value != "silent";
            } else {
                ok = false;
            }
        } else {
            ok = false;
        }
        if (!ok) Log::Warning("house ads: ignoring the setting '" + std::string(entry) + "'");
    }
    return true;
}

// The canvas above every scene that holds the panels and the banner strip.
struct HouseAdNetwork::Overlay {
    // The other pointers refer to objects below root and go stale with it, so GetOverlay checks
    // root before it hands the struct out.
    SceneObject* root = nullptr;
    SceneObject* fullScreen = nullptr;
    Image* picture = nullptr;
    Text* line = nullptr;
    Text* countdown = nullptr;
    SceneObject* close = nullptr;
    SceneObject* progress = nullptr;
    SceneObject* progressFill = nullptr;
    SceneObject* consent = nullptr;
    SceneObject* banner = nullptr;
    Image* bannerPicture = nullptr;
    Text* bannerLine = nullptr;
};

// Banners and full-screen ads draw their ids from the same counter, so one number never names
// both. Ids start at 1 because 0 means a failed load in LoadResult and no banner in RefreshBanner.
class HouseAdNetwork::AdmobFace final : public IAdmobSdk {
  public:
    explicit AdmobFace(HouseAdNetwork& n) : m_n(n) {}

    void RequestConsentInfoUpdate(const ConsentRequest& request, Done onUpdated) override {
        m_n.m_lastConsentRequest = request;
        // In the silent case no job is queued and onUpdated is dropped. Otherwise m_consentError
        // is read when the job runs, not when the request is made.
        if (!m_n.m_settings.m_consentAnswers) return;
        m_n.After(0, [this, onUpdated = std::move(onUpdated)] {
            onUpdated(m_n.m_settings.m_consentError ? "house ads: the consent service cannot be reached"
                                                    : "");
        });
    }
    void LoadAndShowConsentFormIfRequired(Done onDismissed) override {
        // When no form is needed the caller is still answered, from the next Update, with an empty
        // string for no error. When the form opens, the answer waits until PressConsent.
        if (!m_n.ConsentRequired()) {
            m_n.After(0, [onDismissed = std::move(onDismissed)] { onDismissed(""); });
            return;
        }
        m_n.ShowConsentPanel([onDismissed = std::move(onDismissed)] { onDismissed(""); });
    }
    // A stored refusal blocks requests even when the settings do not require consent. If consent
    // is required, a missing answer blocks them too.
    bool CanRequestAds() const override {
        return !m_n.ConsentRequired() && m_n.StoredConsent() != "declined";
    }
    void Initialize(std::function<void()> onComplete) override { m_n.After(0, std::move(onComplete)); }

    // One id keys two maps: the unit id stays here, while events and display state live in the
    // network, where RefreshBanner reads them. DestroyBanner has to erase both.
    int CreateBanner(const std::string& unitId, BannerEvents events) override {
        int id = m_nextId++;
        m_bannerUnits[id] = unitId;
        m_n.m_banners[id].events = std::move(events);
        return id;
    }
    void LoadBanner(int banner, const AdRequest& request) override {
        m_n.m_lastAdRequest = request;
        if (!m_n.m_banners.count(banner)) return;
        if (!m_n.UnitKnown(m_bannerUnits[banner])) {
            m_n.After(0, [this, banner] { Failed(banner, "house ads: unknown ad unit"); });
            return;
        }
        m_n.Fetch([this, banner](const std::string& error, int card) {
            // The banner may have been destroyed while the load was under way, so it is looked up
            // again by id instead of being captured. State and strip are updated before onLoaded,
            // so the callback finds the banner already in place.
            auto it = m_n.m_banners.find(banner);
            if (it == m_n.m_banners.end()) return;
            if (!error.empty()) return Failed(banner, error);
            it->second.loaded = true;
            it->second.visible = true;
            it->second.card = card;
            m_n.RefreshBanner();
            if (it->second.events.onLoaded) it->second.events.onLoaded();
        });
    }
    void ShowBanner(int banner) override { SetVisible(banner, true); }
    void HideBanner(int banner) override { SetVisible(banner, false); }
    void DestroyBanner(int banner) override {
        m_n.m_banners.erase(banner);
        m_bannerUnits.erase(banner);
        m_n.RefreshBanner();
    }

    // An id is created only when a card was found; failures answer with id 0 and a message. An
    // unknown unit skips the load delay but is still answered from Update, never inside this call.
    void LoadFullScreen(FullScreenKind kind, const std::string& unitId, const AdRequest& request,
                        std::function<void(const LoadResult&)> onAnswer) override {
        m_n.m_lastAdRequest = request;
        if (!m_n.UnitKnown(unitId)) {
            m_n.After(0, [onAnswer = std::move(onAnswer)] {
                onAnswer({0, "house ads: unknown ad unit", ""});
            });
            return;
        }
        m_n.Fetch([this, kind, onAnswer = std::move(onAnswer)](const std::string& error, int card) {
            if (!error.empty()) return onAnswer({0, error, ""});
            int id = m_nextId++;
            m_ads[id] = {kind, card, {}};
            onAnswer({id, "", "house ads card " + std::to_string(card)});
        });
    }
    // Rolls afresh on each call, so with a failure share between 0 and 1 the same ad can be
    // refused now and accepted later. An open panel refuses it without a roll.
    bool CanShow(int ad) const override {
        auto it = m_ads.find(ad);
        if (it == m_ads.end() || m_n.m_panel.kind != PanelKind::None) return false;
        return !m_n.Roll(m_n.m_settings.m_showFailure);
    }
    void Show(int ad, std::function<void()> onEarned) override {
        auto it = m_ads.find(ad);
        if (it == m_ads.end()) return;
        // Copied before the erase, which invalidates the iterator. The id is spent from here on,
        // even if OpenFullScreen refuses, and the onClosed used is the one set by now, so
        // SetOnClosed has to come before Show.
        FullAd shown = it->second;
        m_ads.erase(it);
        // The completed flag is ignored on closing because this interface reports a reward
        // separately, through onEarned.
        m_n.OpenFullScreen(shown.kind == FullScreenKind::Rewarded, shown.card, {}, std::move(onEarned),
                           [onClosed = shown.onClosed](bool) {
                               if (onClosed) onClosed();
                           });
    }
    void SetOnClosed(int ad, std::function<void()> onClosed) override {
        if (auto it = m_ads.find(ad); it != m_ads.end()) it->second.onClosed = std::move(onClosed);
    }
    void DestroyAd(int ad) override { m_ads.erase(ad); }

  private:
    struct FullAd {
        FullScreenKind kind;
        int card;
        std::function<void()> onClosed;
    };
    void Failed(int banner, const std::string& message) {
        auto it = m_n.m_banners.find(banner);
        if (it != m_n.m_banners.end() && it->second.events.onFailed) it->second.events.onFailed(message);
    }
    void SetVisible(int banner, bool visible) {
        auto it = m_n.m_banners.find(banner);
        if (it == m_n.m_banners.end()) return;
        it->second.visible = visible;
        m_n.RefreshBanner();
    }

    HouseAdNetwork& m_n;
    int m_nextId = 1;
    std::map<int, std::string> m_bannerUnits;
    std::map<int, FullAd> m_ads;
};

// Holds at most one interstitial and reports by message name to a listener object instead of
// through callbacks. SetSdkKey must come before InitializeSdk, which checks the key; until that
// succeeds, each preload is answered with LOADINTERFAILED.
class HouseAdNetwork::AppLovinFace final : public IAppLovinSdk {
  public:
    explicit AppLovinFace(HouseAdNetwork& n) : m_n(n) {}

    void SetSdkKey(const std::string& key) override { m_key = key; }
    void InitializeSdk() override {
        m_initialized = m_n.UnitKnown(m_key);
        if (!m_initialized)
            Log::Warning("house ads: interstitial plug-in has no usable sdk key '" + m_key + "'");
    }
    void SetUnityAdListener(const std::string& objectName) override { m_listener = objectName; }
    void PreloadInterstitial() override {
        if (!m_initialized) {
            m_n.After(0, [this] { Send("LOADINTERFAILED"); });
            return;
        }
        m_n.Fetch([this](const std::string& error, int card) {
            if (!error.empty()) return Send("LOADINTERFAILED");
            m_preloaded = true;
            m_card = card;
            Send("LOADEDINTER");
        });
    }
    // While a panel is open the answer is false but the ad is kept. A failed roll throws the ad
    // away, which is why m_preloaded is mutable, and later calls stay false until another preload
    // succeeds.
    bool HasPreloadedInterstitial() const override {
        if (!m_preloaded || m_n.m_panel.kind != PanelKind::None) return false;
        if (m_n.Roll(m_n.m_settings.m_showFailure)) m_preloaded = false;
        return m_preloaded;
    }
    void ShowInterstitial() override {
        if (!m_preloaded) return;
        // Cleared before opening, so one preload is good for one attempt. DISPLAYEDINTER follows
        // once the panel counts as drawn, and HIDDENINTER is sent only for a panel that got that
        // far.
        m_preloaded = false;
        m_n.OpenFullScreen(
            false, m_card, [this] { Send("DISPLAYEDINTER"); }, {}, [this](bool) { Send("HIDDENINTER"); });
    }

  private:
    // The plug-in's messages go to the listener object by name; without one they are lost.
    void Send(const char* ev) {
        Runtime* rt = Runtime::CurrentOrNull();
        if (!rt || m_listener.empty()) return;
        // Looked up by name for each message, so the listener may be created after
        // SetUnityAdListener or replaced between two messages.
        SceneObject* obj = rt->FindObjectNamed(m_listener);
        auto* receiver = obj ? obj->GetComponent<IAppLovinEventReceiver>() : nullptr;
        if (receiver) receiver->onAppLovinEventReceived(ev);
    }

    HouseAdNetwork& m_n;
    std::string m_key;
    std::string m_listener;
    bool m_initialized = false;
    mutable bool m_preloaded = false;
    int m_card = 0;
};

// Runs an interstitial and a rewarded slot through the same Load, Ready and ShowSlot code. Create
// must come before Init, and both slots report not ready until the Init job has run.
class HouseAdNetwork::KidozFace final : public IKidozSdk {
  public:
    explicit KidozFace(HouseAdNetwork& n) : m_n(n) {}

    void Create() override { m_created = true; }
    void Init(const std::string& publisherId, const std::string& securityToken) override {
        // The id and token are only checked for being non-empty and are not kept. Subscribers are
        // read when the job runs, so one added after Init but before the delay ends is still
        // called.
        if (!m_created || publisherId.empty() || securityToken.empty()) {
            Log::Warning("house ads: kidoz plug-in not created or without publisher id and token");
            return;
        }
        m_n.After(m_n.m_settings.m_loadSeconds, [this] {
            m_initialized = true;
            Fire(m_initSuccess);
        });
    }
    void OnInitSuccess(Event ev) override { m_initSuccess.push_back(std::move(ev)); }

    void LoadInterstitial(bool autoShow) override { Load(m_interstitial, autoShow, false); }
    bool IsInterstitialLoaded() const override { return Ready(m_interstitial); }
    void ShowInterstitial() override { ShowSlot(m_interstitial, false); }
    void OnInterstitialClosed(Event ev) override { m_interstitial.closed.push_back(std::move(ev)); }
    void OnInterstitialLoadFailed(MessageEvent ev) override { m_interstitialFailed.push_back(std::move(ev)); }

    void LoadRewarded(bool autoShow) override { Load(m_rewarded, autoShow, true); }
    bool IsRewardedLoaded() const override { return Ready(m_rewarded); }
    void ShowRewarded() override { ShowSlot(m_rewarded, true); }
    void OnRewardedDone(Event ev) override { m_rewardedDone.push_back(std::move(ev)); }
    void OnRewardedClosed(Event ev) override { m_rewarded.closed.push_back(std::move(ev)); }

  private:
    struct Slot {
        // Mutable because the const Ready drops the ad when its failure roll hits.
        mutable bool loaded = false;
        bool loading = false;
        int card = 0;
        std::vector<Event> closed;
    };
    // By index: a subscriber may subscribe more.
    static void Fire(const std::vector<Event>& evs) {
        for (size_t i = 0; i < evs.size(); ++i)
            if (evs[i]) evs[i]();
    }
    void Load(Slot& slot, bool autoShow, bool rewarded) {
        // A slot holds one ad and one load at a time; a further call is ignored and gets no answer
        // of its own.
        if (slot.loaded || slot.loading) return;
        slot.loading = true;
        m_n.Fetch([this, &slot, autoShow, rewarded](const std::string& error, int card) {
            // Cleared before anyone is told, so that a subscriber to the failure can call
            // LoadInterstitial again at once. Only interstitial failures have subscribers; a
            // failed rewarded load shows only in the slot staying empty.
            slot.loading = false;
            if (!error.empty()) {
                if (!rewarded)
                    for (size_t i = 0; i < m_interstitialFailed.size(); ++i)
                        m_interstitialFailed[i](error);
                return;
            }
            slot.loaded = true;
            slot.card = card;
            if (autoShow) ShowSlot(slot, rewarded);
        });
    }
    // Not being initialized or having a panel open gives false without touching the ad. Only the
    // failure roll empties the slot, and then a new load is needed.
    bool Ready(const Slot& slot) const {
        if (!m_initialized || !slot.loaded || m_n.m_panel.kind != PanelKind::None) return false;
        if (m_n.Roll(m_n.m_settings.m_showFailure)) slot.loaded = false;
        return slot.loaded;
    }
    void ShowSlot(Slot& slot, bool rewarded) {
        if (!slot.loaded) return;
        // Emptied before opening, so a subscriber to the closing can load the next ad right away.
        // For rewarded ads the done event comes from Update while the panel is still open, and so
        // before the closed event.
        slot.loaded = false;
        m_n.OpenFullScreen(rewarded, slot.card, {},
                           rewarded ? Event([this] { Fire(m_rewardedDone); }) : Event(),
                           [this, &slot](bool) { Fire(slot.closed); });
    }

    HouseAdNetwork& m_n;
    bool m_created = false;
    bool m_initialized = false;
    std::vector<Event> m_initSuccess;
    std::vector<MessageEvent> m_interstitialFailed;
    std::vector<Event> m_rewardedDone;
    Slot m_interstitial;
    Slot m_rewarded;
};

// Keeps loaded cards by placement name. Listeners are held as raw pointers inside queued jobs and
// panel callbacks, so they must stay alive until they are answered; a null listener is allowed and
// simply hears nothing.
class HouseAdNetwork::OrbisFace final : public IOrbisAdsSdk {
  public:
    explicit OrbisFace(HouseAdNetwork& n) : m_n(n) {}

    bool IsInitialized() const override { return m_initialized; }
    void Initialize(const std::string& gameId, bool, IOrbisAdsInitializationListener* listener) override {
        if (m_initialized) return;
        if (!m_n.UnitKnown(gameId)) {
            m_n.After(0, [listener, gameId] {
                if (listener)
                    listener->OnInitializationFailed("INVALID_ARGUMENT", "unknown game id '" + gameId + "'");
            });
            return;
        }
        // A second call while the first is under way is answered with it.
        m_initListeners.push_back(listener);
        // Only the first caller queues the job. Null listeners are in the list as well, because
        // its size is what marks an initialization as under way.
        if (m_initListeners.size() > 1) return;
        m_n.After(m_n.m_settings.m_loadSeconds, [this] {
            // Set before the listeners are called, so that they can call Load from
            // OnInitializationComplete without getting NOT_INITIALIZED.
            m_initialized = true;
            std::vector<IOrbisAdsInitializationListener*> listeners;
            listeners.swap(m_initListeners);
            for (IOrbisAdsInitializationListener* l : listeners)
                if (l) l->OnInitializationComplete();
        });
    }
    void Load(const std::string& placementId, IOrbisAdsLoadListener* listener) override {
        if (!m_initialized) {
            m_n.After(0, [listener, placementId] {
                if (listener)
                    listener->OnAdsFailedToLoad(placementId, "NOT_INITIALIZED", "the network is not ready");
            });
            return;
        }
        m_n.Fetch([this, listener, placementId](const std::string& error, int card) {
            if (!error.empty()) {
                if (listener) listener->OnAdsFailedToLoad(placementId, "NO_FILL", error);
                return;
            }
            m_loaded[placementId] = card;
            if (listener) listener->OnAdsAdLoaded(placementId);
        });
    }
    void Show(const std::string& placementId, IOrbisAdsShowListener* listener) override {
        auto it = m_loaded.find(placementId);
        const char* error = nullptr;
        // The first reason that applies is reported, and the failure roll is made only when an ad
        // is loaded and no panel is open.
        if (it == m_loaded.end())
            error = "NOT_READY";
        else if (m_n.m_panel.kind != PanelKind::None)
            error = "ALREADY_SHOWING";
        else if (m_n.Roll(m_n.m_settings.m_showFailure))
            error = "INTERNAL_ERROR";
        int card = it == m_loaded.end() ? 0 : it->second;
        // The ad is used up whether or not it can be shown, so each new Show needs a new Load. The
        // card number has to be read before this erase.
        if (it != m_loaded.end()) m_loaded.erase(it);
        // The placement name alone decides the kind; any other name is shown as an interstitial,
        // which always completes.
        bool rewarded = placementId == "rewardedVideo";
        // A refusal reaches the listener inside this call, while start and completion come later.
        // A rewarded ad closed before it was earned is reported as Skipped.
        if (!error && !m_n.OpenFullScreen(
                          rewarded, card,
                          [listener, placementId] {
                              if (listener) listener->OnShowStart(placementId);
                          },
                          {},
                          [listener, placementId](bool completed) {
                              if (listener)
                                  listener->OnShowComplete(placementId,
                                                           completed ? OrbisAdsShowCompletionState::Completed
                                                                     : OrbisAdsShowCompletionState::Skipped);
                          }))
            error = "INTERNAL_ERROR";
        if (error && listener)
            listener->OnShowFailure(placementId, error, "house ads: the ad cannot be shown");
    }
    void SetMetaData(const std::string& group, const std::string& key, const std::string& value) override {
        // Appended, not replaced: setting the same key twice leaves two entries in call order.
        m_n.m_orbisMetaData.push_back({group, key, value});
    }

  private:
    HouseAdNetwork& m_n;
    bool m_initialized = false;
    std::vector<IOrbisAdsInitializationListener*> m_initListeners;
    std::map<std::string, int> m_loaded;
};

// The faces keep a reference to this object, so it must stay at its address while they exist. The
// consent cache is still empty in the body, which makes StoredConsent read the file.
HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings)
    : m_settings(std::move(settings)), m_random(Random::Fresh()), m_admob(std::make_unique<AdmobFace>(*this)),
      m_appLovin(std::make_unique<AppLovinFace>(*this)), m_kidoz(std::make_unique<KidozFace>(*this)),
      m_orbis(std::make_unique<OrbisFace>(*this)) {
    m_consentAnswer = StoredConsent();
}

HouseAdNetwork::~HouseAdNetwork() {
    // The installed table holds raw pointers to the faces, so it has to be reset before they go.
    // This is skipped when Install was never called, which leaves another owner's table alone.
    if (m_installed) AdSdks::Reset();
    if (m_overlay && m_overlay->root && !m_overlay->root->IsDestroyed())
        if (Runtime* rt = Runtime::CurrentOrNull()) rt->Destroy(m_overlay->root);
}

void HouseAdNetwork::Install() {
    AdSdks::Install({m_admob.get(), m_appLovin.get(), m_kidoz.get(), m_orbis.get()});
    m_installed = true;
}

IAdmobSdk& HouseAdNetwork::Admob() {
    return *m_admob;
}
IAppLovinSdk& HouseAdNetwork::AppLovin() {
    return *m_appLovin;
}
IKidozSdk& HouseAdNetwork::Kidoz() {
    return *m_kidoz;
}
IOrbisAdsSdk& HouseAdNetwork::Orbis() {
    return *m_orbis;
}

// Queues fn for a later Update; even 0 seconds never runs it inside the caller. With 0.5 seconds
// and steps of 0.2 it runs in the third Update. Jobs may capture a face by raw pointer because the
// network owns both.
void HouseAdNetwork::After(float seconds, std::function<void()> fn) {
    m_jobs.push_back({seconds, std::move(fn)});
}

// Both rolls happen when the delay is over, network failure first and fill second. A failure share
// of 0.1 with a fill of 0.5 gives about 10% errors, 45% no fill and 45% cards.
void HouseAdNetwork::Fetch(std::function<void(const std::string& error, int card)> answer) {
    After(m_settings.m_loadSeconds, [this, answer = std::move(answer)] {
        if (Roll(m_settings.m_loadFailure)) return answer("house ads: network error", 0);
        if (m_settings.m_cards.empty() || !Roll(m_settings.m_fill)) return answer("house ads: no fill", 0);
        int card = m_nextCard;
        // Cards are dealt in turn, wrapping at the end of the list: with three cards, 0 follows 2.
        // Only a successful fetch moves the turn on, and the empty list was ruled out above, so
        // the modulo never divides by zero.
        m_nextCard = (m_nextCard + 1) % static_cast<int>(m_settings.m_cards.size());
        answer("", card);
    });
}

// Shares at or beyond either end are decided without drawing a random number. Values above 1 can
// arrive through Override and act as certain.
bool HouseAdNetwork::Roll(float share) const {
    if (share <= 0) return false;
    if (share >= 1) return true;
    return m_random.NextDouble() < share;
}

// The bare prefix is not enough; at least one character must follow it. The same test serves ad
// units, the SDK key and the game id.
bool HouseAdNetwork::UnitKnown(const std::string& unitId) const {
    return unitId.size() > HouseAdSettings::UnitPrefix.size() &&
           unitId.starts_with(HouseAdSettings::UnitPrefix);
}

// Returns null for an index outside the list, so callers must check. The pointer refers into
// m_cards and holds only while that list is unchanged.
const HouseAdCard* HouseAdNetwork::Card(int index) const {
    if (index < 0 || index >= static_cast<int>(m_settings.m_cards.size())) return nullptr;
    return &m_settings.m_cards[static_cast<size_t>(index)];
}

void HouseAdNetwork::Update(float dt) {
    // Answers may start new loads: due jobs are taken out before they run.
    m_dueJobs.clear();
    // Erasing moves the next job into slot i, so i advances only when the job stays. Due jobs keep
    // the order in which they were queued.
    for (size_t i = 0; i < m_jobs.size();) {
        m_jobs[i].remaining -= dt;
        if (m_jobs[i].remaining <= 0) {
            m_dueJobs.push_back(std::move(m_jobs[i]));
            m_jobs.erase(m_jobs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // New jobs go into m_jobs, so this loop's vector does not change under it and they wait for
    // the next Update. A job must not call Update itself, as that would clear the list being
    // walked.
    for (Job& job : m_dueJobs)
        job.run();
    m_dueJobs.clear();

    if (m_panel.kind != PanelKind::Interstitial && m_panel.kind != PanelKind::Rewarded) return;
    Overlay& o = GetOverlay();
    if (!m_panel.drawn) {
        // The panel has been through a frame's drawing since it opened.
        m_panel.drawn = true;
        const HouseAdCard* card = Card(m_panel.card);
        Log::Info(std::string(m_panel.kind == PanelKind::Rewarded ? "house ads: rewarded ad drawn: "
                                                                  : "house ads: interstitial drawn: ") +
                  (card ? card->m_text : ""));
        // Called through a copy, because the callback may close the panel and so reset m_panel
        // while it is running. The viewing time starts counting with the following Update.
        if (auto onDrawn = m_panel.onDrawn) onDrawn();
        return;
    }
    m_panel.elapsed += dt;
    // Rounding up keeps the display from reaching 0 while the button is still hidden: a countdown
    // of 5 after 3.2 seconds leaves 1.8 and shows 2.
    float left = m_settings.m_closeCountdown - m_panel.elapsed;
    bool closable = left <= 0;
    if (o.close->ActiveSelf() != closable) o.close->SetActive(closable);
    o.countdown->Owner()->SetActive(!closable);
    if (!closable) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%d", static_cast<int>(std::ceil(left)));
        if (o.countdown->GetText() != digits) o.countdown->SetText(digits);
    }
    if (m_panel.kind == PanelKind::Rewarded) {
        // A reward time of zero counts as watched at once and avoids the division. The countdown
        // runs separately: with a countdown of 5 and a reward time of 10, closing after 7 seconds
        // is possible but earns nothing.
        float share =
            m_settings.m_rewardSeconds > 0 ? std::min(1.0f, m_panel.elapsed / m_settings.m_rewardSeconds) : 1;
        o.progressFill->Rect().SetAnchorMax({share, 1});
        if (share >= 1 && !m_panel.earned) {
            // Set before the callback so the reward is given once per panel, although the share
            // stays at 1 in later frames.
            m_panel.earned = true;
            Log::Info("house ads: rewarded ad watched to the end");
            if (auto onEarned = m_panel.onEarned) onEarned();
        }
    }
}

// Builds the object tree on first use and again if its root was destroyed. Building needs a
// running Runtime, so the methods that open something check CurrentOrNull first. The three parts
// start inactive and are switched on by their own methods.
HouseAdNetwork::Overlay& HouseAdNetwork::GetOverlay() {
    if (m_overlay && m_overlay->root && !m_overlay->root->IsDestroyed()) return *m_overlay;
    m_overlay = std::make_unique<Overlay>();
    Overlay& o = *m_overlay;
    Runtime& rt = Runtime::Current();
    o.root = SceneObject::Create("HouseAds", &rt.KeptRoot());
    o.root->AddComponent<Canvas>().SetSortingOrder(m_settings.m_sortingOrder);
    auto& scaler = o.root->AddComponent<CanvasScaler>();
    scaler.SetMatchMode(ScreenMatchMode::Expand);

    // Full-screen ads: a dimmed screen that takes every tap, the card, its countdown and close button.
    o.fullScreen = MakeObject("Panel", o.root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(o.fullScreen, nullptr, Dim, true);
    SceneObject* card = MakeCentred("Card", o.fullScreen, {0, 0}, {1300, 860});
    AddImage(card, PanelSprite, {1, 1, 1, 1}, true).SetPreserveAspect(false);
    AddText(MakeCentred("Badge", card, {-540, 360}, {160, 70}), "Ad", 40, Ink);
    o.picture = &AddImage(MakeCentred("Picture", card, {0, 70}, {480, 480}), nullptr, {1, 1, 1, 1}, false);
    o.line = &AddText(MakeCentred("Line", card, {0, -260}, {1200, 110}), "", 72, Ink);
    o.countdown = &AddText(MakeCentred("Countdown", card, {540, 320}, {180, 180}), "", 96, Ink);
    // Shares the countdown's position because the two take turns: the button appears where the
    // digits were.
    o.close = MakeCentred("Close", card, {540, 320}, {200, 200});
    AddImage(o.close, CloseSprite, {1, 1, 1, 1}, true);
    OnClick(o.close, this, [this] { PressClose(); });
    o.progress = MakeCentred("Progress", card, {0, -360}, {1000, 36});
    AddImage(o.progress, nullptr, {0.85f, 0.80f, 0.70f, 1}, false);
    // Starts with no width, as both anchors sit on the left edge. Update moves the right anchor to
    // the watched share, so 0.25 fills 250 of the 1000 units.
    o.progressFill = MakeObject("Fill", o.progress, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    AddImage(o.progressFill, nullptr, {0.30f, 0.70f, 0.30f, 1}, false);
    o.fullScreen->SetActive(false);

    // The consent form: a question for grown-ups and its two choices.
    o.consent = MakeObject("Consent", o.root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(o.consent, nullptr, Dim, true);
    SceneObject* form = MakeCentred("Card", o.consent, {0, 0}, {1300, 860});
    AddImage(form, PanelSprite, {1, 1, 1, 1}, true).SetPreserveAspect(false);
    AddText(MakeCentred("Title", form, {0, 290}, {1200, 100}), "Hello, grown-ups!", 72, Ink);
    AddText(MakeCentred("Question", form, {0, 100}, {1200, 200}),
            "May this game show ads made for children?\nNo personal data is used.", 46, Ink);
    SceneObject* agree = MakeCentred("Agree", form, {-260, -180}, {220, 220});
    AddImage(agree, AgreeSprite, {1, 1, 1, 1}, true);
    OnClick(agree, this, [this] { PressConsent(true); });
    AddText(MakeCentred("Label", agree, {0, -150}, {300, 70}), "Yes", 52, Ink);
    SceneObject* decline = MakeCentred("Decline", form, {260, -180}, {220, 220});
    AddImage(decline, CloseSprite, {1, 1, 1, 1}, true);
    OnClick(decline, this, [this] { PressConsent(false); });
    AddText(MakeCentred("Label", decline, {0, -150}, {300, 70}), "No", 52, Ink);
    o.consent->SetActive(false);

    // The banner: a strip along the bottom edge.
    o.banner = MakeObject("Banner", o.root, {0, 0}, {1, 0}, {0, 70}, {0, 140});
    AddImage(o.banner, nullptr, {1.0f, 0.95f, 0.82f, 1}, true);
    o.bannerPicture = &AddImage(MakeObject("Picture", o.banner, {0, 0.5f}, {0, 0.5f}, {110, 0}, {120, 120}),
                                nullptr, {1, 1, 1, 1}, false);
    // Spans the strip but is 400 units narrower, which leaves room for the picture on the left and
    // the badge on the right.
    o.bannerLine = &AddText(MakeObject("Line", o.banner, {0, 0}, {1, 1}, {0, 0}, {-400, 0}), "", 56, Ink);
    AddText(MakeObject("Badge", o.banner, {1, 0.5f}, {1, 0.5f}, {-90, 0}, {120, 70}), "Ad", 40, Ink);
    o.banner->SetActive(false);
    return o;
}

// Returns false before changing anything or keeping a callback if a panel is open, the card or its
// sprite is missing, or there is no Runtime. On success the callbacks follow later from Update and
// ClosePanel.
bool HouseAdNetwork::OpenFullScreen(bool rewarded, int card, std::function<void()> onDrawn,
                                    std::function<void()> onEarned, std::function<void(bool)> onClosed) {
    const HouseAdCard* c = Card(card);
    if (m_panel.kind != PanelKind::None || !c || !c->m_sprite || !Runtime::CurrentOrNull()) {
        Log::Warning("house ads: nothing to draw, the ad is not shown");
        return false;
    }
    Overlay& o = GetOverlay();
    m_panel = Panel{rewarded ? PanelKind::Rewarded : PanelKind::Interstitial,
                    card,
                    false,
                    false,
                    0,
                    std::move(onDrawn),
                    std::move(onEarned),
                    std::move(onClosed)};
    // The same objects serve one ad after another, so text, picture, button, countdown and
    // progress must all be set again here or the previous ad's state would show. With a countdown
    // of 0 the close button is there from the start.
    o.picture->SetSprite(c->m_sprite);
    o.line->SetText(c->m_text);
    o.close->SetActive(m_settings.m_closeCountdown <= 0);
    o.countdown->Owner()->SetActive(m_settings.m_closeCountdown > 0);
    o.countdown->SetText(std::to_string(static_cast<int>(std::ceil(m_settings.m_closeCountdown))));
    o.progress->SetActive(rewarded);
    o.progressFill->Rect().SetAnchorMax({0, 1});
    o.fullScreen->SetActive(true);
    o.fullScreen->SetAsLastSibling();
    return true;
}

void HouseAdNetwork::PressClose() {
    if (m_panel.kind != PanelKind::Interstitial && m_panel.kind != PanelKind::Rewarded) return;
    // The button's own state is the test, so a press before the countdown ends does nothing. An
    // interstitial always counts as completed, a rewarded ad only once it was earned.
    if (!m_overlay || !m_overlay->close->ActiveSelf()) return;
    ClosePanel(m_panel.kind == PanelKind::Interstitial || m_panel.earned);
}

void HouseAdNetwork::ClosePanel(bool completed) {
    Log::Info(m_panel.kind == PanelKind::Rewarded && !completed
                  ? "house ads: rewarded ad closed before its end"
                  : "house ads: ad closed");
    // The callback and the drawn flag are taken out before the panel is reset, and the callback
    // runs last. By then the slot is free, so it can open the next ad straight away.
    auto onClosed = std::move(m_panel.onClosed);
    bool drawn = m_panel.drawn;
    m_panel = Panel{};
    GetOverlay().fullScreen->SetActive(false);
    // A panel closed before it was drawn never reports a show, nor its end.
    if (drawn && onClosed) onClosed(completed);
}

// The form takes the same panel slot as the ads, so no ad can open until it is answered. Update
// leaves this kind of panel alone; only PressConsent ends it.
void HouseAdNetwork::ShowConsentPanel(std::function<void()> onAnswered) {
    if (!Runtime::CurrentOrNull() || m_panel.kind != PanelKind::None) return;
    m_onConsentAnswered = std::move(onAnswered);
    m_panel = Panel{};
    m_panel.kind = PanelKind::Consent;
    Overlay& o = GetOverlay();
    o.consent->SetActive(true);
    o.consent->SetAsLastSibling();
    Log::Info("house ads: consent form shown");
}

void HouseAdNetwork::PressConsent(bool agree) {
    if (m_panel.kind != PanelKind::Consent) return;
    m_panel = Panel{};
    GetOverlay().consent->SetActive(false);
    // Stored before the callback runs, so a CanRequestAds call made from there already sees the
    // new answer.
    StoreConsent(agree);
    Log::Info(agree ? "house ads: consent given" : "house ads: consent declined");
    if (auto answered = std::move(m_onConsentAnswered)) answered();
}

// Prefers the answer in memory and reads the file only while there is none. The content must match
// exactly; anything else, such as a trailing line break, counts as unanswered.
std::string HouseAdNetwork::StoredConsent() const {
    if (!m_consentAnswer.empty()) return m_consentAnswer;
    auto text = Files::ReadAllText(Files::Combine(DataFolder::Path(), ConsentFile));
    if (text && (*text == "agreed" || *text == "declined")) return *text;
    return "";
}

void HouseAdNetwork::StoreConsent(bool agree) {
    // Memory is updated first, so the answer holds for this run even if the file cannot be
    // written.
    m_consentAnswer = agree ? "agreed" : "declined";
    if (!Files::WriteAllText(Files::Combine(DataFolder::Path(), ConsentFile), m_consentAnswer))
        Log::Warning("house ads: the consent answer could not be saved");
}

// Any stored answer ends the requirement, a refusal included; CanRequestAds tells the two apart.
bool HouseAdNetwork::ConsentRequired() const {
    return m_settings.m_consentRequired && StoredConsent().empty();
}

HouseAdNetwork::PanelKind HouseAdNetwork::OpenPanel() const {
    return m_panel.kind;
}

bool HouseAdNetwork::PanelDrawn() const {
    return m_panel.drawn;
}

bool HouseAdNetwork::CloseButtonShown() const {
    // The panel check is needed because the button keeps its own active flag after the ad around
    // it was hidden.
    return m_overlay && m_panel.kind != PanelKind::None && m_overlay->close->ActiveSelf();
}

bool HouseAdNetwork::BannerVisible() const {
    return m_overlay && m_overlay->banner->ActiveSelf();
}

// There is one strip for all banners: if several are loaded and visible, the last one the loop
// meets is shown. Call this after each change to a banner's loaded or visible state.
void HouseAdNetwork::RefreshBanner() {
    m_shownBanner = 0;
    for (const auto& [id, banner] : m_banners)
        if (banner.loaded && banner.visible) m_shownBanner = id;
    if (!m_shownBanner) {
        // If no overlay was ever built there is nothing to hide, so none is created just for that.
        if (m_overlay) GetOverlay().banner->SetActive(false);
        return;
    }
    if (!Runtime::CurrentOrNull()) return;
    Overlay& o = GetOverlay();
    const HouseAdCard* card = Card(m_banners[m_shownBanner].card);
    o.bannerPicture->SetSprite(card ? card->m_sprite : nullptr);
    o.bannerLine->SetText(card ? card->m_text : "");
    o.banner->SetActive(true);
}

} // namespace Platform
