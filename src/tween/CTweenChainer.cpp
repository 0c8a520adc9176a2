#include "tween/CTweenChainer.h"

#include "platform/SceneObject.h"
#include "tween/TweenFrame.h"
#include "util/StringExt.h"

namespace Talvero {

// --- chunk

TweenChunk::TweenChunk(std::vector<std::unique_ptr<ITween>> owned, OnCompleteCallback callback)
    : m_callback(std::move(callback)), m_owned(std::move(owned)) {
    for (const auto& t : m_owned)
        m_tweens.Insert(t.get());
}

// The set is emptied before the owned tweens are destroyed, so it never points at dead ones.
// Dropping the callback also releases what it captured.
void TweenChunk::Reset() {
    m_tweens.Clear();
    m_callback = nullptr;
    m_owned.clear();
}

void TweenChunk::Start() {
    for (std::size_t i = 0; i < m_tweens.Size(); ++i)
        m_tweens[i]->Play();
}

namespace {
// Each tween lives on its own on the heap, so a frame over thousands of them would wait on
// memory for each in turn: the first two lines of the tween that many places ahead are asked for
// early, which is where a tween keeps what its frame reads, and half as far ahead, the memory its
// frame writes besides the tween (by then the tween's own lines have come in).
constexpr std::size_t kPrefetchAhead = 8;

void PrefetchLines(const void* memory) {
    const char* at = static_cast<const char*>(memory);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
}
} // namespace

bool TweenChunk::UpdateChunk(float dt) {
    bool running = false;
    // By index: a tween's own callback may take tweens out of this chunk.
    for (std::size_t i = 0; i < m_tweens.Size(); ++i) {
        if (i + kPrefetchAhead < m_tweens.Size()) PrefetchLines(m_tweens[i + kPrefetchAhead]);
        if (i + kPrefetchAhead / 2 < m_tweens.Size()) {
            const TweenFrame* ahead = m_tweens[i + kPrefetchAhead / 2]->Frame();
            if (ahead && ahead->Output()) __builtin_prefetch(ahead->Output(), 1);
        }
        // While it interpolates, a tween's frame is played here without calling into it.
        ITween* tween = m_tweens[i];
        TweenFrame* frame = tween->Frame();
        if (frame && frame->Advance(dt)) {
            running = true;
            continue;
        }
        running = tween->UpdateTween(dt) || running;
    }
    if (!running && m_callback) m_callback();
    return running;
}

void TweenChunk::FastForward() {
    for (std::size_t i = 0; i < m_tweens.Size(); ++i)
        m_tweens[i]->FastForward();
}

void TweenChunk::Stop() {
    for (std::size_t i = 0; i < m_tweens.Size(); ++i)
        m_tweens[i]->Stop();
}

void TweenChunk::Stop(std::string_view tweenId) {
    // Matches are collected first, because erasing changes the set that the loop walks.
    std::vector<ITween*> named;
    for (ITween* t : m_tweens)
        if (StringExt::IsEqual(t->TweenId(), tweenId)) named.push_back(t);
    for (ITween* t : named) {
        t->Stop();
        m_tweens.Erase(t);
    }
}

// --- player

void TweenPlayer::Add(std::shared_ptr<TweenChunk> chunk) {
    if (!chunk) return;
    // Started at once in both modes, so every chunk reads its start values now.
    chunk->Start();
    m_chunks.push_back(std::move(chunk));
}

std::shared_ptr<TweenChunk> TweenPlayer::TakeChunk() {
    if (m_spare.empty()) {
        // Room for every chunk made here, so that putting one back never allocates.
        m_spare.reserve(++m_made);
        return std::make_shared<TweenChunk>();
    }
    std::shared_ptr<TweenChunk> chunk = std::move(m_spare.back());
    m_spare.pop_back();
    return chunk;
}

void TweenPlayer::Recycle(std::shared_ptr<TweenChunk> chunk) {
    // Only a chunk nobody else holds; a callback running further up the stack may hold its own.
    if (!chunk || chunk.use_count() != 1) return;
    chunk->Reset();
    m_spare.push_back(std::move(chunk));
}

std::size_t TweenPlayer::IndexOf(const TweenChunk* chunk) const {
    for (std::size_t i = 0; i < m_chunks.size(); ++i)
        if (m_chunks[i].get() == chunk) return i;
    return m_chunks.size();
}

bool TweenPlayer::UpdateContainer(float dt) {
    std::size_t i = 0;
    while (i < m_chunks.size()) {
        // Held here: the chunk's callback may add chunks, or stop or clear this player.
        std::shared_ptr<TweenChunk> chunk = m_chunks[i];
        bool running = chunk->UpdateChunk(dt);
        // The callback may have changed the queue. If it stops the player and replays from [A],
        // the queue becomes [D]: IndexOf returns the size, 1, so A counts as absent, i stays 0 and
        // D is advanced next in this same call.
        std::size_t at = (i < m_chunks.size() && m_chunks[i] == chunk) ? i : IndexOf(chunk.get());
        bool present = at < m_chunks.size();
        if (running) {
            // The first running chunk holds back all chunks behind it.
            if (m_type == TweenerType::StepByStep) break;
            if (present) i = at + 1;
        } else if (present) {
            // The chunk that moves into this place gets the same frame time.
            m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(at));
            i = at;
        }
        // Done, or taken out by its own callback (a player that stops and replays from there).
        if (!running || !present) Recycle(std::move(chunk));
    }
    return !m_chunks.empty();
}

void TweenPlayer::FastForward() {
    // Chunks finish front to back, so if two change the same property, the one queued last decides
    // its final value.
    while (!m_chunks.empty()) {
        std::shared_ptr<TweenChunk> chunk = std::move(m_chunks.front());
        m_chunks.erase(m_chunks.begin());
        chunk->FastForward();
        Recycle(std::move(chunk));
    }
}

void TweenPlayer::Stop() {
    while (!m_chunks.empty()) {
        std::shared_ptr<TweenChunk> chunk = std::move(m_chunks.front());
        m_chunks.erase(m_chunks.begin());
        chunk->Stop();
        Recycle(std::move(chunk));
    }
}

// A chunk emptied here stays queued, so its callback still fires when UpdateContainer next reaches
// it.
void TweenPlayer::Remove(std::string_view tweenId) {
    for (std::size_t i = 0; i < m_chunks.size(); ++i) {
        std::shared_ptr<TweenChunk> chunk = m_chunks[i];
        chunk->Stop(tweenId);
    }
}

// --- chainer

CTweenChainer& CTweenChainer::Add(ITween* node) {
    if (!node) return *this;
    node->Setup();
    m_tweens.Insert(node);
    return *this;
}

CTweenChainer& CTweenChainer::Add(std::unique_ptr<ITween> node) {
    if (!node) return *this;
    // Read before the move, which leaves node null.
    ITween* raw = node.get();
    m_owned.push_back(std::move(node));
    return Add(raw);
}

CTweenChainer& CTweenChainer::Add(const std::vector<ITween*>& nodes) {
    for (ITween* n : nodes)
        Add(n);
    return *this;
}

CTweenChainer& CTweenChainer::Add(const std::vector<Platform::SceneObject*>& sceneObjects) {
    for (Platform::SceneObject* o : sceneObjects)
        Add(o, false);
    return *this;
}

CTweenChainer& CTweenChainer::Add(Platform::SceneObject* sceneObject, bool includeChildren) {
    if (!sceneObject) return *this;
    std::vector<ITween*> found;
    if (includeChildren)
        sceneObject->GetComponentsInChildren<ITween>(found, true);
    else
        sceneObject->GetComponents<ITween>(found);
    return Add(found);
}

// Skipping playing tweens keeps one tween out of two chunks, which would each advance it by the
// full frame time.
void CTweenChainer::CollectIdle(std::string_view id, TweenSet& into) const {
    for (ITween* t : m_tweens)
        if (StringExt::IsEqual(t->TweenId(), id) && !t->IsPlaying()) into.Insert(t);
}

// With nothing collected, the chunk returns to the spares and the callback is dropped uncalled.
bool CTweenChainer::PlayCollected(std::shared_ptr<TweenChunk> chunk, OnCompleteCallback callback) {
    if (chunk->Tweens().Empty()) {
        m_tweener.Recycle(std::move(chunk));
        return false;
    }
    chunk->SetCallback(std::move(callback));
    m_tweener.Add(std::move(chunk));
    return true;
}

// Unlike PlayExistingTween, this queues a chunk even when no tween is registered, so the callback
// then fires on the next update.
void CTweenChainer::PlayExistingAll(OnCompleteCallback callback) {
    m_tweener.Add(std::make_shared<TweenChunk>(m_tweens, std::move(callback)));
}

void CTweenChainer::PlayOnly(std::vector<std::unique_ptr<ITween>> tweens, OnCompleteCallback callback) {
    m_tweener.Add(std::make_shared<TweenChunk>(std::move(tweens), std::move(callback)));
}

bool CTweenChainer::IsTweenPlaying(std::string_view id) const {
    for (ITween* t : m_tweens)
        if (StringExt::IsEqual(t->TweenId(), id) && t->IsPlaying()) return true;
    return false;
}

ITween* CTweenChainer::GetExistingTween(std::string_view id) const {
    for (ITween* t : m_tweens)
        if (StringExt::IsEqual(t->TweenId(), id)) return t;
    return nullptr;
}

TweenSet CTweenChainer::GetExistingTweens(std::string_view id) const {
    TweenSet set;
    for (ITween* t : m_tweens)
        if (StringExt::IsEqual(t->TweenId(), id)) set.Insert(t);
    return set;
}

} // namespace Talvero
