#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"
#include "tween/CTween.h"
#include "tween/TweenTargetData.h"
#include "util/SpriteData.h"

namespace Platform {
class Image;
class Sprite;
} // namespace Platform

namespace Talvero {

// One key of an arrayable's table: its pictures by value id.
struct ArrayImageData {
    std::string m_id;
    std::vector<SpriteData> m_valueData;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_id", m_id);
        v.Field("m_valueData", m_valueData);
    }
};

// Steps through a list of keys; each matching receiver moves the position by its delta.
struct SelectArrayEv {
    std::vector<SelectableEv> m_selectEvs;
    std::vector<std::string> m_ids;
    int m_idx = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_selectEvs", m_selectEvs);
        v.Field("m_ids", m_ids);
        v.Field("m_idx", m_idx);
    }
};

// An image that shows the picture of a two-level table by key and value. Key and value come from
// events (the sender's event id) and are saved with the owner; a key's pictures can also play as
// an animation.
class PtdArrayable : public PtdComponentActive,
                     public IUpdateableComponent,
                     public ITweenTarget<TweenAnimData> {
  public:
    PtdArrayable();
    ~PtdArrayable() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void Reinit() override;
    void OnLoaded() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    TweenAnimData& GetTargetData(TweenAnimData& data) override;
    void SetTargetData(const TweenAnimData& data) override;

    const std::string& Key() const { return m_key; }
    const std::string& Value() const { return m_value; }
    bool IsAnimating() const { return m_animTween && m_animTween->IsPlaying(); }

    std::vector<ArrayableEv> m_keyEvs;
    std::vector<ArrayableEv> m_valueEvs;
    std::vector<SelectArrayEv> m_selectKeyEvs;
    std::vector<ArrayableAnimEv> m_animEvs;
    Platform::Image* m_target = nullptr;
    std::vector<ArrayImageData> m_keyData;
    float m_maxSize = 0;
    std::string m_defaultKeyId;
    std::string m_defaultValueId;
    float m_onAppearAlpha = 1;

  private:
    struct KeyPictures {
        std::string key;
        std::vector<std::pair<std::string, Platform::Sprite*>> values;
    };

    void BuildCollections();
    void Render(bool isStart);
    void Save(std::string_view key, const std::string& value);
    void Animate(const ArrayableAnimEv& receiver);

    std::string m_key;
    std::string m_value;
    std::vector<KeyPictures> m_collections;
    Platform::Vec2 m_originScale{1, 1};
    float m_originAlpha = 1;
    const std::vector<SpriteData>* m_curValueData = nullptr;
    std::unique_ptr<CTween<TweenAnimData>> m_animTween;
};

} // namespace Talvero
