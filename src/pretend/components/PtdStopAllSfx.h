#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

class SfxManager;

// Implemented by the game's global system: the name of the background music it started on the
// sound manager, which stopping all sounds must leave playing. Empty when it started none.
class IBackgroundMusicSource {
  public:
    virtual ~IBackgroundMusicSource() = default;
    virtual const std::string& GetCurrentBGM() const = 0;
};

// Silences every channel of the sound manager on its receiver, except the background music and,
// when filtered, the listed clips.
class PtdStopAllSfx : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    BaseReceiverEv m_onStopAllSfx;
    bool m_isFiltered = false;
    std::vector<std::string> m_filteredSounds;

  private:
    bool IsKept(std::string_view clipName) const;

    SfxManager* m_sfxManager = nullptr;
    const IBackgroundMusicSource* m_musicSource = nullptr;
};

} // namespace Talvero
