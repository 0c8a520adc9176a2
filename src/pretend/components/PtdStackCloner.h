#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/components/CAlligner.h"
#include "pretend/components/CImageCopies.h"

namespace Platform {
class Image;
class UiRect;
} // namespace Platform

namespace Talvero {

class CGestureHandler;

// A tower of pictures: each clone event naming a known picture stacks one more layer on top, a
// tap on the component takes the bottom one away and the others slide down. The layers are made
// at start.
class PtdStackCloner : public PtdComponentActive, public IUpdateableComponent {
  public:
    // Layers are fitted into this size (never enlarged) and glide this long.
    static constexpr float LayerSize = 200;
    static constexpr float GlideTime = 0.2f;

    PtdStackCloner();
    ~PtdStackCloner() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    // The shown layers, bottom first.
    const std::vector<Platform::Image*>& Stacking() const { return m_stacking; }

    Platform::Image* m_creamRef = nullptr;
    int m_maxItem = 10;
    std::string m_spriteFolder;
    std::vector<BaseReceiverEv> m_cloneEvs;
    Platform::UiRect* m_creamContainer = nullptr;
    float m_spacing = -10;

  private:
    void Stack(Platform::Sprite* sprite);
    void OnTap();
    void Restack();

    CSpriteCollection m_spriteCollections;
    std::vector<Platform::Image*> m_pools;
    std::vector<Platform::Image*> m_stacking;
    std::vector<Platform::UiRect*> m_rects;
    std::unique_ptr<CGestureHandler> m_gestureHandler;
    std::optional<CStacker> m_stacker;
};

} // namespace Talvero
