#include "game/LarkmoorSystem.h"

#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "game/Constants.h"
#include "game/ILarkmoorAds.h"
#include "game/LarkmoorAisle.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdPersister.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorSystem);

LarkmoorSystem::LarkmoorSystem() = default;
LarkmoorSystem::~LarkmoorSystem() = default;

void LarkmoorSystem::Fields(Platform::FieldVisitor& v) {
    PtdSystem::Fields(v);
    v.Field("m_moreGamesAndroid", m_moreGamesAndroid);
    v.Field("m_moreGamesIOS", m_moreGamesIOS);
}

void LarkmoorSystem::StartSystem(Talvero::TalEngine& gameEngine) {
    PtdSystem::StartSystem(gameEngine);

    m_persisters = gameEngine.GetSystem<Talvero::GamePersisters>();
    m_ptdPersister = gameEngine.FindPersister<Talvero::PtdPersister>();
    auto* audio = gameEngine.GetSystem<Talvero::AudioSystem>();
    m_sfxManager = audio ? audio->GetManager<Talvero::SfxManager>() : nullptr;
    // The music of the play scenes follows the sound switch too.
    m_bgmManager = audio ? audio->GetManager<Talvero::BgmManager>() : nullptr;
    if (m_sfxManager && m_ptdPersister) m_sfxManager->SetVolume(m_ptdPersister->SoundVolume());
    if (m_bgmManager && m_ptdPersister) m_bgmManager->SetVolume(m_ptdPersister->SoundVolume());

    if (m_sfxManager && !m_sfxManager->IsSoundPlaying(Constants::SfxBackground)) {
        m_sfxManager->PlaySound(Constants::SfxBackground, -1, 0, false);
        m_currentBGM = Constants::SfxBackground;
    }

    if (m_ads) m_ads->StartAds(*this, gameEngine);
}

void LarkmoorSystem::OnChangeScene(int index) {
    PtdSystem::OnChangeScene(index);
    m_currentScene = index;
    if (m_ads) m_ads->OnChangeScene(*this, index);
}

bool LarkmoorSystem::IsSoundOn() const {
    return m_sfxManager && m_sfxManager->Volume() > 0;
}

void LarkmoorSystem::SetIsSoundOn(bool on) {
    if (m_sfxManager) m_sfxManager->SetVolume(on ? 1.0f : 0.0f);
    if (m_bgmManager) m_bgmManager->SetVolume(on ? 1.0f : 0.0f);
}

void LarkmoorSystem::ShowBanner(bool flag) {
    Platform::Log::Info(flag ? kShowBannerText : kHideBannerText);
    if (m_ads) m_ads->ShowBanner(flag);
}

LarkmoorAisle* LarkmoorSystem::GetAisleData(std::string_view id) {
    if (auto it = m_aisles.find(id); it != m_aisles.end()) return it->second;

    std::string path = "aisles/" + std::string(id);
    LarkmoorAisle* aisle = nullptr;
    if (Platform::ObjectTemplate* tmpl = Platform::Runtime::Current().GetResources().LoadTemplate(path)) {
        if (!m_aisleHolder) m_aisleHolder = std::make_unique<Platform::SceneObject>("Aisles");
        Platform::SceneObject* obj = Platform::Instantiate(*tmpl, m_aisleHolder.get());
        aisle = obj ? obj->GetComponent<LarkmoorAisle>() : nullptr;
    }
    if (!aisle) {
        Platform::Log::Error("no aisle description at " + path);
        return nullptr;
    }
    m_aisles.emplace(std::string(id), aisle);
    return aisle;
}

void LarkmoorSystem::InitAisleData(std::string_view id) {
    m_aisleData = GetAisleData(id);
}

} // namespace Larkmoor
