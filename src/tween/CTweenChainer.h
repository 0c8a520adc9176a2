#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "tween/ITween.h"
#include "tween/TweenSet.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {

// Stored by number in component settings.
enum class TweenerType : std::int32_t { Simultaneous = 0, StepByStep = 1 };

// Tweens started together, with one callback for when none of them runs any more.
class TweenChunk {
  public:
    TweenChunk() = default;
    template <class Range>
    TweenChunk(const Range& tweens, OnCompleteCallback callback) : m_callback(std::move(callback)) {
        Insert(tweens);
    }
    // The chunk owns these tweens for its life (tweens built in code for one play).
    TweenChunk(std::vector<std::unique_ptr<ITween>> owned, OnCompleteCallback callback);

    void Start();
    // Advances every tween, none skipped; fires the callback once none runs any more.
    bool UpdateChunk(float dt);
    void FastForward();
    void Stop();
    // Stops the tweens of that name and takes them out of the chunk.
    void Stop(std::string_view tweenId);

    const TweenSet& Tweens() const { return m_tweens; }
    template <class Range> void Insert(const Range& tweens) {
        for (ITween* t : tweens)
            m_tweens.Insert(t);
    }
    TweenSet& EditTweens() { return m_tweens; }
    void SetCallback(OnCompleteCallback callback) { m_callback = std::move(callback); }
    // Empty again, keeping the room of its lists, for another play.
    void Reset();

  private:
    TweenSet m_tweens;
    OnCompleteCallback m_callback;
    std::vector<std::unique_ptr<ITween>> m_owned;
};

// Advances its chunks all at once, or one after the other.
class TweenPlayer {
  public:
    explicit TweenPlayer(TweenerType type) : m_type(type) {}

    std::size_t Count() const { return m_chunks.size(); }
    TweenerType Type() const { return m_type; }
    // Starts the chunk's tweens, then queues it.
    void Add(std::shared_ptr<TweenChunk> chunk);
    // An empty chunk to fill and Add: one that finished here before when there is one, so a
    // player that replays its tweens allocates nothing once it has played them once.
    std::shared_ptr<TweenChunk> TakeChunk();
    // A chunk that did not get played goes back to the spares.
    void Recycle(std::shared_ptr<TweenChunk> chunk);
    // True while chunks remain.
    bool UpdateContainer(float dt);
    void FastForward();
    void Stop();
    void Remove(std::string_view tweenId);
    // Drops the chunks without touching their tweens.
    void Clear() { m_chunks.clear(); }

  private:
    std::size_t IndexOf(const TweenChunk* chunk) const;

    // Shared so a chunk outlives its own callback when that callback clears the player.
    std::vector<std::shared_ptr<TweenChunk>> m_chunks;
    std::vector<std::shared_ptr<TweenChunk>> m_spare;
    std::size_t m_made = 0;
    TweenerType m_type;
};

// The registry and player of the named tweens of one owner, who calls Update once per frame.
class CTweenChainer {
  public:
    CTweenChainer() : CTweenChainer(TweenerType::Simultaneous) {}
    explicit CTweenChainer(TweenerType type) : m_tweener(type) {}
    CTweenChainer(const CTweenChainer&) = delete;
    CTweenChainer& operator=(const CTweenChainer&) = delete;

    // Sets the tween up (every time) and registers it once. The chainer does not own it.
    CTweenChainer& Add(ITween* node);
    // Registers a tween the chainer keeps for its own life.
    CTweenChainer& Add(std::unique_ptr<ITween> node);
    CTweenChainer& Add(const std::vector<ITween*>& nodes);
    // The tweens on each of the objects themselves.
    CTweenChainer& Add(const std::vector<Platform::SceneObject*>& sceneObjects);
    // The tweens on the object, and with includeChildren on all its descendants, inactive ones too.
    CTweenChainer& Add(Platform::SceneObject* sceneObject, bool includeChildren);

    // Plays, as one chunk, the registered idle tweens with one of these names. False (and no
    // callback, ever) when there is none.
    template <class Range> bool PlayExistingTween(const Range& tweenIds, OnCompleteCallback callback = {}) {
        std::shared_ptr<TweenChunk> chunk = m_tweener.TakeChunk();
        for (const auto& id : tweenIds)
            CollectIdle(std::string_view(id), chunk->EditTweens());
        return PlayCollected(std::move(chunk), std::move(callback));
    }
    bool PlayExistingTween(std::initializer_list<std::string_view> tweenIds,
                           OnCompleteCallback callback = {}) {
        std::shared_ptr<TweenChunk> chunk = m_tweener.TakeChunk();
        for (std::string_view id : tweenIds)
            CollectIdle(id, chunk->EditTweens());
        return PlayCollected(std::move(chunk), std::move(callback));
    }
    // Plays every registered tween as one chunk, playing or not.
    void PlayExistingAll(OnCompleteCallback callback = {});
    // Plays the given tweens, registered or not, as one chunk.
    template <class Range> void PlayOnly(const Range& tweens, OnCompleteCallback callback = {}) {
        std::shared_ptr<TweenChunk> chunk = m_tweener.TakeChunk();
        chunk->Insert(tweens);
        chunk->SetCallback(std::move(callback));
        m_tweener.Add(std::move(chunk));
    }
    void PlayOnly(std::initializer_list<ITween*> tweens, OnCompleteCallback callback = {}) {
        PlayOnly<std::initializer_list<ITween*>>(tweens, std::move(callback));
    }
    // Plays tweens built for this one play; the chunk keeps them until it is done.
    void PlayOnly(std::vector<std::unique_ptr<ITween>> tweens, OnCompleteCallback callback = {});

    // True while chunks remain.
    bool Update(float dt) { return m_tweener.UpdateContainer(dt); }
    bool IsPlaying() const { return m_tweener.Count() > 0; }
    // Every chunk jumps to its end and is dropped; no callbacks.
    void FastForward() { m_tweener.FastForward(); }
    // Every chunk stops where it is and is dropped; no callbacks.
    void Stop() { m_tweener.Stop(); }
    // Drops the chunks; their tweens keep their playing state but are no longer advanced here.
    void Clear() { m_tweener.Clear(); }
    // Stops the tweens of that name and takes them out of their chunks.
    void StopTween(std::string_view id) { m_tweener.Remove(id); }

    bool IsTweenPlaying(std::string_view id) const;
    template <class Range> bool IsTweensPlaying(const Range& ids) const {
        for (const auto& id : ids)
            if (IsTweenPlaying(std::string_view(id))) return true;
        return false;
    }
    bool IsTweensPlaying(std::initializer_list<std::string_view> ids) const {
        for (std::string_view id : ids)
            if (IsTweenPlaying(id)) return true;
        return false;
    }
    // The first registered tween of that name, or null.
    ITween* GetExistingTween(std::string_view id) const;
    TweenSet GetExistingTweens(std::string_view id) const;

    const TweenSet& Tweens() const { return m_tweens; }
    const TweenPlayer& Player() const { return m_tweener; }

  private:
    void CollectIdle(std::string_view id, TweenSet& into) const;
    bool PlayCollected(std::shared_ptr<TweenChunk> chunk, OnCompleteCallback callback);

    TweenPlayer m_tweener;
    TweenSet m_tweens;
    std::vector<std::unique_ptr<ITween>> m_owned;
};

} // namespace Talvero
