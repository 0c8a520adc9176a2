#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"
#include "pretend/SenderEvents.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {

// One object of a pool, placed in the scene beforehand.
struct PoolItemData {
    PtdObject* m_item = nullptr;
    // Raised when this object is handed out.
    PoolableSenderEv m_onReleaseEv;

    Platform::Vec2 m_originPos;
    float m_originRotation = 0;
    PtdObject* m_originParent = nullptr;
    Platform::SceneObject* m_originSceneParent = nullptr;
    bool IsReleased = false;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_item", m_item);
        v.Field("m_onReleaseEv", m_onReleaseEv);
    }
};

// Hands out its pre-placed objects one by one on events, and takes each back to its first place
// once it was destroyed. The handed-out ones are saved with the pool's owner.
class PtdPoolable : public PtdComponentActive, public IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnLoaded() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    int ReleasedCount() const;

    std::vector<PoolableEv> m_poolEvs;
    std::vector<PoolItemData> m_items;
    bool m_hasRetainEv = false;
    PoolableSenderEv m_retainEv;
    // Raised by a pool event when the pool has no objects at all.
    bool m_hasRunOutEv = false;
    PoolableSenderEv m_runOutEv;
    // Pool objects are visible while in the pool.
    bool m_showOnStart = false;

  private:
    std::string ReleaseKey() const;
    void Release();
    void Retain(PoolItemData& item);

    std::string m_releaseKey;
};

} // namespace Talvero
