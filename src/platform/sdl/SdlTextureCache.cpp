#include "platform/sdl/SdlTextureCache.h"
#include "platform/Threads.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Pixels.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/UiRect.h"

namespace Platform::Sdl {

namespace {
// Entries not used in this many drawn frames are let go.
constexpr unsigned KeepDraws = 120;
// A decoded picture file is let go this many frames after pictures were last made of it, or after
// the next frame when it is bigger than this (a backdrop: tens of megabytes, rarely made anew).
constexpr unsigned KeepDecodedFrames = 30;
constexpr size_t KeepDecodedBytes = size_t(1) << 20;
// The textures held by default: this many screens' worth of pixels. A scene draws up to five
// (backdrops are wider than the screen).
constexpr size_t DefaultBudgetScreens = 8;
// A new scene's files are decoded together on this many threads, up to this many bytes of pixels.
constexpr unsigned MaxDecodeThreads = 4;
constexpr size_t DecodeTogetherBytes = size_t(40) << 20;
// Of those, the files only what is not shown yet needs take at most this many.
constexpr size_t DecodeSpareBytes = size_t(16) << 20;
// Longer sides are refused before their pixels are allocated.
constexpr int MaxPictureSide = 16384;
// A size holds this many frames after it last changed before a picture is made at it: a tween
// passing slowly through a peak is still drawn from the pictures at hand.
constexpr unsigned SettleFrames = 3;
// A picture a little smaller than the size asked for does for a moving one (scaled up by at most
// a third), where a new level would have to be made.
constexpr float NearestBelow = 0.75f;

// Runs work(i) for every i below count, on up to MaxDecodeThreads threads (this one included).
template <class Work>
void RunTogether(size_t count, Work&& work) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next++) < count;)
            work(i);
    };
    unsigned threads = std::min<unsigned>(
        {MaxDecodeThreads, std::max(1u, std::thread::hardware_concurrency()), static_cast<unsigned>(count)});
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back(run);
    run();
    for (auto& t : helpers)
        t.join();
}

// Pixels made in code are RGBA bytes; decoded files are ARGB8888 words.
PixelOrder Order(const TextureCache::Source& source) {
    return source.texture ? PixelOrder::Rgba : PixelOrder::Argb;
}

// Made ahead for what has not been shown yet (turned pictures never are).
template <class Entry>
bool Spare(const Entry& entry) {
    if constexpr (requires { entry.spare; })
        return entry.spare != TextureCache::Spare::None;
    else
        return false;
}

// Noted for two things: kept for the one that needs it sooner.
TextureCache::Spare Sooner(TextureCache::Spare a, TextureCache::Spare b) {
    return std::min(a, b);
}

// Drops the entries of one of the caches whose last use old(lastUsed) picks, but those made ahead,
// taking their textures' bytes off the count.
template <class Cache, class Old>
void DropOld(Cache& cache, size_t& textureBytes, const Old& old) {
    std::erase_if(cache, [&](const auto& entry) {
        if (!old(entry.second.lastUsed) || Spare(entry.second)) return false;
        if constexpr (requires { entry.second.bytes; }) textureBytes -= entry.second.bytes;
        return true;
    });
}

// Gives a buffer's memory back (assigning {} would only empty it).
template <class Buffer>
void Release(Buffer& buffer) {
    Buffer().swap(buffer);
}

// SDL's own blocks of megabytes (the pixels of every texture) on large pages too, like the
// cache's buffers.
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
constexpr size_t LargeBlock = size_t(2) << 20;

void* LargeMalloc(size_t size) {
    void* p = g_malloc(size);
    if (p && size >= LargeBlock) AdviseLargePages(p, size);
    return p;
}
void* LargeCalloc(size_t count, size_t size) {
    void* p = g_calloc(count, size);
    if (p && size && count >= LargeBlock / size) AdviseLargePages(p, count * size);
    return p;
}
void* LargeRealloc(void* old, size_t size) {
    void* p = g_realloc(old, size);
    if (p && size >= LargeBlock) AdviseLargePages(p, size);
    return p;
}

void UseLargePagesForSdl() {
    static const bool done = [] {
        SDL_free_func free = nullptr;
        SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &free);
        // The same allocator underneath: blocks from before are freed as before.
        return SDL_SetMemoryFunctions(LargeMalloc, LargeCalloc, LargeRealloc, free) == 0;
    }();
    (void)done;
}
} // namespace

void TextureDeleter::operator()(SDL_Texture* texture) const {
    if (texture) SDL_DestroyTexture(texture);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string fontsDir)
    : m_renderer(renderer), m_lockable(IsSoftware(renderer)), m_fontsDir(std::move(fontsDir)) {
    UseLargePagesForSdl();
    m_ttf = TTF_Init() == 0;
    if (!m_ttf) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

TextureCache::~TextureCache() {
    StopAside();
    DropAll();
    for (auto* fonts : {m_fonts, m_asideFonts})
        for (int i = 0; i < 2; ++i)
            if (fonts[i]) {
                TTF_CloseFont(fonts[i]);
                fonts[i] = nullptr;
            }
    if (m_ttf) TTF_Quit();
}

void TextureCache::DropAll() {
    DropCollected();
    // What the worker reads goes here: what it has not begun is dropped, what it is making is
    // finished first, and nothing it made is taken in.
    {
        std::lock_guard lock(m_asideMutex);
        std::erase_if(m_aside, [](const std::unique_ptr<Aside>& j) { return !j->started; });
    }
    m_ahead.clear();
    WaitAside();
    {
        std::lock_guard lock(m_asideMutex);
        m_aside.clear();
    }
    m_drawn.clear();
    m_pictures.clear();
    m_texts.clear();
    m_turned.clear();
    m_largeDecoded.clear();
    m_sources.clear();
    Release(m_pixels);
    Release(m_turnedPixels);
    m_textureBytes = 0;
}

void TextureCache::Account(size_t& entryBytes, size_t bytes) {
    m_textureBytes = m_textureBytes - entryBytes + bytes;
    entryBytes = bytes;
}

size_t TextureCache::Budget() const {
    if (m_budget) return m_budget;
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return DefaultBudgetScreens * static_cast<size_t>(std::max(w, 640)) * static_cast<size_t>(std::max(h, 360)) * 4;
}

void TextureCache::MakeRoom(size_t bytes) {
    size_t budget = Budget();
    while (m_textureBytes + bytes > budget) {
        // The entry used longest ago, of any kind; what this frame draws stays.
        unsigned oldest = m_draw;
        int kind = -1;
        auto find = [&](auto& cache, int k) {
            for (auto& [key, e] : cache)
                if (e.texture && e.lastUsed < oldest) {
                    oldest = e.lastUsed;
                    kind = k;
                }
        };
        find(m_pictures, 0);
        find(m_turned, 1);
        find(m_texts, 2);
        if (kind < 0) return;
        auto drop = [&](auto& cache) {
            for (auto it = cache.begin(); it != cache.end(); ++it)
                if (it->second.texture && it->second.lastUsed == oldest) {
                    m_textureBytes -= it->second.bytes;
                    cache.erase(it);
                    return;
                }
        };
        if (kind == 0) drop(m_pictures);
        if (kind == 1) drop(m_turned);
        if (kind == 2) drop(m_texts);
    }
}

void TextureCache::SetFrame(unsigned frame) {
    if (frame == m_frame) return;
    m_continuous = frame == m_frame + 1;
    m_frame = frame;
    ++m_draw;
    ReleaseLarge();
}

void TextureCache::ReleaseLarge() {
    // Kept through the frame after the one that decoded them: a scene decoded as it loads makes
    // its pictures in its first frame.
    std::erase_if(m_largeDecoded, [this](const Sprite* sprite) {
        auto it = m_sources.find(sprite);
        if (it == m_sources.end()) return true;
        if (it->second.lastBuilt + 1 >= m_frame) return false;
        LetGo(it->second.decoded);
        return true;
    });
    if (m_pixels.capacity() * 4 > KeepDecodedBytes) Release(m_pixels);
    if (m_turnedPixels.capacity() * 4 > KeepDecodedBytes) Release(m_turnedPixels);
}

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
    DropAll();
    m_renderer = renderer;
    m_lockable = IsSoftware(renderer);
}

int TextureCache::Access() const {
    return m_lockable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

bool TextureCache::IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

template <class Fill>
TexturePtr TextureCache::MakeTexture(int width, int height, Fill&& fill) {
    TexturePtr t(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, Access(), width, height));
    if (!t) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return t;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (m_lockable && SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) == 0) {
        fill(static_cast<std::uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(t.get());
        return t;
    }
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    fill(m_pixels.data(), width);
    SDL_UpdateTexture(t.get(), nullptr, m_pixels.data(), width * 4);
    return t;
}

TextureCache::Source* TextureCache::SourceFor(const Sprite& sprite) {
    auto it = m_sources.find(&sprite);
    const void* pixels = sprite.GetTexture().get();
    int version = sprite.GetTexture() ? sprite.GetTexture()->version : 0;
    if (it != m_sources.end()) {
        Source& s = it->second;
        if (s.pixels == pixels && s.version == version && s.file == sprite.File()) {
            s.lastUsed = m_draw;
            return &s;
        }
    }
    Source& s = m_sources[&sprite];
    LetGo(s.decoded);
    s = {};
    s.file = sprite.File();
    s.pixels = pixels;
    s.version = version;
    s.generation = m_nextGeneration++;
    s.lastUsed = m_draw;
    if (const auto& tex = sprite.GetTexture()) {
        if (tex->width > 0 && tex->height > 0 &&
            tex->rgba.size() >= static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4) {
            s.width = tex->width;
            s.height = tex->height;
            s.texture = tex;
            s.hasPixels = true;
            s.opaque = AllOpaqueRgba(tex->rgba.data(), static_cast<size_t>(s.width) * s.height);
        }
    } else if (!sprite.File().empty() && m_collecting) {
        // Decoded with the rest of the frame's pictures; until then its size is the file's.
        s.width = sprite.Width();
        s.height = sprite.Height();
        s.hasPixels = s.width > 0 && s.height > 0;
    } else if (!sprite.File().empty() && Decode(sprite, s)) {
        s.hasPixels = true;
        s.lastBuilt = m_frame;
    }
    return &s;
}

void TextureCache::BeginCollect(bool newScene, bool makeAhead) {
    m_collecting = true;
    m_makeAhead = makeAhead;
    // Everything a scene's first frame draws is new: nothing in it is taken as appearing.
    m_continuous = false;
    m_spare = Spare::None;
    m_spareBytes = 0;
    m_collected.clear();
    m_requested.clear();
    // What was made ahead for the last scene ages from now on like the rest of its pictures.
    if (newScene) {
        ++m_scenes;
        const auto unkeep = [](Spare& spare) {
            if (spare == Spare::Scene) spare = Spare::None;
        };
        for (auto& [key, pic] : m_pictures)
            unkeep(pic.spare);
        for (auto& [text, e] : m_texts)
            unkeep(e.spare);
        for (auto& [sprite, source] : m_sources)
            unkeep(source.spare);
    }
}

void TextureCache::EndCollect() {
    PlanCollected();
    ReadCollected(Clock::time_point::max());
    MakeWithDecoding();
    DecodeCollected(std::atomic<bool>(false));
    KeepCollected();
    MakeRequested();
}

void TextureCache::PlanCollected() {
    m_collecting = false;
    m_spare = Spare::None;
    m_collectedRead = 0;
    m_requestedDone = 0;
    // The files of what the frame shows first, the biggest first, as many as the decoding budget
    // holds; then those of what is not shown yet, the smallest first (many small pictures rather
    // than one backdrop); the rest decode one by one when their pictures are made.
    const auto bytesOf = [](const Collected& c) {
        return static_cast<size_t>(c.source->width) * static_cast<size_t>(c.source->height) * 4;
    };
    std::sort(m_collected.begin(), m_collected.end(), [&bytesOf](const Collected& a, const Collected& b) {
        bool aSpare = a.spare != Spare::None, bSpare = b.spare != Spare::None;
        if (aSpare != bSpare) return bSpare;
        return aSpare ? bytesOf(a) < bytesOf(b) : bytesOf(a) > bytesOf(b);
    });
    size_t bytes = 0, spareBytes = 0, count = 0;
    while (count < m_collected.size()) {
        const Collected& c = m_collected[count];
        size_t more = bytesOf(c);
        if (count > 0 && (bytes + more > DecodeTogetherBytes || (c.spare != Spare::None && spareBytes + more > DecodeSpareBytes)))
            break;
        bytes += more;
        if (c.spare != Spare::None) spareBytes += more;
        ++count;
    }
    m_collected.resize(count);
    // The last scenes' pictures stay for a scene that comes back, as far as the budget holds them
    // beside the frame's own pictures and, while they are made, the decoded files.
    for (const Requested& r : m_requested)
        bytes += static_cast<size_t>(r.key.width) * static_cast<size_t>(r.key.height) * 4;
    MakeRoom(bytes);
}

bool TextureCache::ReadCollected(Clock::time_point until) {
    // Files are read here, where a failure is logged; only the decoding runs on the threads.
    for (; m_collectedRead < m_collected.size(); ++m_collectedRead) {
        if (m_collectedRead > 0 && Clock::now() >= until) return false;
        Collected& c = m_collected[m_collectedRead];
        if (auto file = Files::ReadAllBytes(c.source->file)) c.bytes = std::move(*file);
    }
    return true;
}

void TextureCache::MakeWithDecoding() {
    // The pictures asked for of these files are made on the same threads as soon as each file is
    // decoded, so that small pictures are made while a backdrop is still being decoded.
    if (m_lockable)
        std::erase_if(m_requested, [this](const Requested& r) {
            auto c = std::find_if(m_collected.begin(), m_collected.end(),
                                  [&r](const Collected& c) { return c.source == r.source; });
            if (c == m_collected.end() || c->bytes.empty() || m_pictures.contains(r.key)) return false;
            Making making;
            if (!StartMaking(r, making)) return false;
            c->pictures.push_back(std::move(making));
            return true;
        });
}

void TextureCache::DecodeCollected(const std::atomic<bool>& stop) {
    RunTogether(m_collected.size(), [this, &stop](size_t i) {
        if (stop) return;
        Collected& c = m_collected[i];
        c.tried = true;
        c.decoded = !c.bytes.empty() &&
                    Png::DecodePixels(c.bytes, MaxPictureSide, c.rgba, c.width, c.height, c.opaque,
                                      Png::Origin::Shipped);
        if (!c.decoded || c.pictures.empty()) return;
        c.opaque = c.opaque || AllOpaqueRgba(c.rgba.data(), c.rgba.size() / 4);
        for (Making& m : c.pictures)
            ResamplePixels(c.rgba.data(), PixelOrder::Argb, c.width, c.height, m.request.key.width,
                           m.request.key.height, m.target, m.stride, c.opaque);
    });
}

void TextureCache::KeepCollected() {
    for (Collected& c : m_collected) {
        Source& s = *c.source;
        // Skipped: its size stays the file's, and it is decoded when a picture of it is made.
        if (c.tried) {
            if (c.decoded)
                s.hasPixels = Keep(*c.sprite, s, std::move(c.rgba), c.width, c.height, c.opaque, {});
            else
                s.hasPixels = Decode(*c.sprite, s);
        }
        for (Making& m : c.pictures) {
            SDL_UnlockTexture(m.texture.get());
            // Pictures of a file that failed here are made, if they can be, from what Decode found.
            if (c.decoded && s.hasPixels)
                KeepPicture(m.request.key, std::move(m.texture), s.opaque)->spare = m.request.spare;
            else
                m_requested.push_back(m.request);
        }
    }
    m_collected.clear();
}

bool TextureCache::StartMaking(const Requested& r, Making& making) {
    TexturePtr t(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   r.key.width, r.key.height));
    void* target = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &target, &pitch) != 0) return false;
    making = Making{r, std::move(t), static_cast<std::uint32_t*>(target), pitch / 4};
    return true;
}

void TextureCache::MakeRequested() {
    while (LockRequested(Clock::time_point::max(), SIZE_MAX)) {
        FillLocked();
        UnlockFilled();
    }
    m_requested.clear();
    m_requestedDone = 0;
}

bool TextureCache::LockRequested(Clock::time_point until, size_t maxBytes) {
    // Textures of the software renderer are filled in place, so the pictures of pixels at hand
    // are scaled together; the others are made one by one as they are drawn.
    size_t locked = 0;
    for (; m_requestedDone < m_requested.size(); ++m_requestedDone) {
        Requested& r = m_requested[m_requestedDone];
        size_t bytes = static_cast<size_t>(r.key.width) * static_cast<size_t>(r.key.height) * 4;
        if (!m_jobs.empty() && (locked + bytes > maxBytes || Clock::now() >= until)) break;
        Source& s = *r.source;
        if (m_pictures.contains(r.key) || !s.hasPixels) continue;
        // What is not shown yet, of files that found no room among those decoded together, is
        // made by the worker while the scene plays.
        if (r.spare != Spare::None && !s.texture && s.decoded.empty()) {
            MakeAhead(r);
            continue;
        }
        if (!m_lockable || (!s.texture && s.decoded.empty())) continue;
        const std::uint8_t* pixels = Pixels(*r.sprite, s);
        if (!pixels) continue;
        locked += bytes;
        MakeRoom(bytes);
        Job job{{}, pixels};
        if (StartMaking(r, job.making)) m_jobs.push_back(std::move(job));
    }
    if (m_requestedDone == m_requested.size()) {
        m_requested.clear();
        m_requestedDone = 0;
    }
    return !m_jobs.empty();
}

void TextureCache::FillLocked() {
    RunTogether(m_jobs.size(), [this](size_t i) {
        const Making& m = m_jobs[i].making;
        const Source& s = *m.request.source;
        ResamplePixels(m_jobs[i].pixels, Order(s), s.width, s.height, m.request.key.width, m.request.key.height,
                       m.target, m.stride, s.opaque);
    });
}

void TextureCache::UnlockFilled() {
    for (Job& j : m_jobs) {
        Making& m = j.making;
        SDL_UnlockTexture(m.texture.get());
        KeepPicture(m.request.key, std::move(m.texture), m.request.source->opaque)->spare = m.request.spare;
    }
    m_jobs.clear();
}

void TextureCache::DropCollected() {
    for (Job& j : m_jobs)
        SDL_UnlockTexture(j.making.texture.get());
    for (Collected& c : m_collected)
        for (Making& m : c.pictures)
            SDL_UnlockTexture(m.texture.get());
    m_jobs.clear();
    m_collected.clear();
    m_requested.clear();
    m_collectedRead = 0;
    m_requestedDone = 0;
}

TextureCache::Picture* TextureCache::KeepPicture(const PictureKey& key, TexturePtr texture, bool opaque, bool made) {
    // Linear filtering for the frames a picture is drawn at another size than its own.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (made) ++m_builds.pictures;
    Picture& pic = m_pictures[key];
    pic = Picture{std::move(texture), opaque, m_draw, 0};
    Account(pic.bytes, static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4);
    return &pic;
}

bool TextureCache::Decode(const Sprite& sprite, Source& s) {
    // PNG files straight into the pixels kept; other formats through the image loader. A sprite's
    // file is one of the game's own, in its resources folder.
    PixelBytes rgba;
    int width = 0, height = 0;
    bool opaque = false;
    std::string error = "cannot read the file";
    if (auto bytes = Files::ReadAllBytes(sprite.File())) {
        if (!Png::DecodePixels(*bytes, MaxPictureSide, rgba, width, height, opaque, Png::Origin::Shipped)) {
            rgba.clear();
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
            SDL_Surface* conv = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (conv && conv->w > 0 && conv->h > 0) {
                width = conv->w;
                height = conv->h;
                rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
                SDL_LockSurface(conv);
                for (int y = 0; y < height; ++y)
                    std::copy_n(static_cast<const std::uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                                static_cast<size_t>(width) * 4, rgba.data() + static_cast<size_t>(y) * width * 4);
                SDL_UnlockSurface(conv);
            } else {
                error = IMG_GetError();
            }
            if (conv) SDL_FreeSurface(conv);
            if (loaded) SDL_FreeSurface(loaded);
        }
    }
    return Keep(sprite, s, std::move(rgba), width, height, opaque, error);
}

bool TextureCache::Keep(const Sprite& sprite, Source& s, PixelBytes rgba, int width, int height, bool opaque,
                        std::string error) {
    // A file that changed size since it was first read is not mixed with the pictures made of it.
    if (!rgba.empty() && s.hasPixels && (width != s.width || height != s.height)) {
        rgba.clear();
        error = "the picture changed size";
    }
    if (rgba.empty()) {
        Log::Warning("cannot read the picture of sprite " + sprite.Path() + ": " + error);
        return false;
    }
    s.width = width;
    s.height = height;
    LetGo(s.decoded);
    s.decoded = std::move(rgba);
    s.opaque = opaque || AllOpaqueRgba(s.decoded.data(), s.decoded.size() / 4);
    s.lastBuilt = m_frame;
    if (s.decoded.size() > KeepDecodedBytes) m_largeDecoded.push_back(&sprite);
    return true;
}

const std::uint8_t* TextureCache::Pixels(const Sprite& sprite, Source& s) {
    if (!s.hasPixels) return nullptr;
    if (m_collecting) {
        // Nothing is made while the frame's pictures are collected: the files are noted.
        if (s.texture || !s.decoded.empty()) return nullptr;
        auto it = std::find_if(m_collected.begin(), m_collected.end(), [&](const Collected& c) { return c.source == &s; });
        if (it == m_collected.end())
            m_collected.push_back(Collected{&sprite, &s, {}, {}, 0, 0, false, false, false, m_spare, {}});
        else
            it->spare = Sooner(it->spare, m_spare);
        return nullptr;
    }
    s.lastBuilt = m_frame;
    if (s.texture)
        return s.texture->rgba.size() >= static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4
                   ? s.texture->rgba.data()
                   : nullptr;
    if (s.decoded.empty() && !Decode(sprite, s)) {
        s.hasPixels = false;
        return nullptr;
    }
    return s.decoded.data();
}

TextureCache::Picture* TextureCache::PictureFor(const Sprite& sprite, Source& source, int width, int height) {
    PictureKey key{&sprite, source.generation, width, height};
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) {
        it->second.lastUsed = m_draw;
        if (m_collecting && m_spare != Spare::None) {
            // Shown as the scene loaded, hidden now: kept for when it shows again.
            Picture& pic = it->second;
            pic.spare = pic.spare == Spare::None ? m_spare : Sooner(pic.spare, m_spare);
            source.spare = std::max(source.spare, m_spare);
        }
        return &it->second;
    }
    if (m_collecting && m_spare != Spare::None && !m_makeAhead) return nullptr;
    if (m_collecting) {
        auto it = std::find_if(m_requested.begin(), m_requested.end(),
                               [&](const Requested& r) { return !(r.key < key) && !(key < r.key); });
        if (it != m_requested.end()) {
            it->spare = Sooner(it->spare, m_spare);
        } else {
            // What is made ahead takes at most half the budget.
            size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
            if (m_spare != Spare::None && m_spareBytes + bytes > Budget() / 2) return nullptr;
            if (m_spare != Spare::None) m_spareBytes += bytes;
            m_requested.push_back({&sprite, &source, key, m_spare});
        }
        // The pixels are kept as long as the longest kept of their pictures.
        source.spare = std::max(source.spare, m_spare);
        Pixels(sprite, source); // notes the file
        return nullptr;
    }
    const std::uint8_t* rgba = Pixels(sprite, source);
    if (!rgba) return nullptr;
    MakeRoom(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    TexturePtr t = MakeTexture(width, height, [&](std::uint32_t* pixels, int stride) {
        ResamplePixels(rgba, Order(source), source.width, source.height, width, height, pixels, stride,
                       source.opaque);
    });
    if (!t) return nullptr;
    // An opaque picture stays opaque at any size.
    return KeepPicture(key, std::move(t), source.opaque);
}

TextureCache::Picture* TextureCache::NearestMade(const Sprite& sprite, const Source& source, int width, int height) {
    // The pictures of one sprite lie together in the map, by size.
    Picture* above = nullptr;
    Picture* below = nullptr;
    long long aboveArea = 0;
    long long belowArea = 0;
    for (auto it = m_pictures.lower_bound(PictureKey{&sprite, source.generation, 0, 0});
         it != m_pictures.end() && it->first.sprite == &sprite && it->first.generation == source.generation; ++it) {
        const PictureKey& k = it->first;
        long long area = static_cast<long long>(k.width) * k.height;
        if (k.width >= width && k.height >= height) {
            if (!above || area < aboveArea) {
                above = &it->second;
                aboveArea = area;
            }
        } else if (k.width >= width * NearestBelow && k.height >= height * NearestBelow && area > belowArea) {
            below = &it->second;
            belowArea = area;
        }
    }
    Picture* nearest = above ? above : below;
    if (nearest) nearest->lastUsed = m_draw;
    return nearest;
}

TextureCache::Picture* TextureCache::LevelFor(const Image& image, const Sprite& sprite, Source& source, int width,
                                              int height, Motion motion) {
    auto exact = m_pictures.find(PictureKey{&sprite, source.generation, width, height});
    if (exact != m_pictures.end()) {
        exact->second.lastUsed = m_draw;
        return &exact->second;
    }
    if (Picture* nearest = NearestMade(sprite, source, width, height)) {
        // Drawn from another size, it is made at its own once the size has held.
        if (motion == Motion::Appearing) m_drawn[&image].changed = m_frame;
        return nearest;
    }
    if (motion == Motion::Appearing) return nullptr;
    // Level k is the sprite's size times 0.8^k; the smallest level at or above the size asked for.
    auto level = [](int own, int want) {
        double v = own;
        while (v * 0.8 >= want && v * 0.8 >= 1.0)
            v *= 0.8;
        return std::max(1, static_cast<int>(std::lround(v)));
    };
    int lw = width >= source.width ? source.width : level(source.width, width);
    int lh = height >= source.height ? source.height : level(source.height, height);
    return PictureFor(sprite, source, lw, lh);
}

TextureCache::Motion TextureCache::MotionOf(const Image& image, int width, int height, const Affine& world) {
    // The collecting walk makes what the frame shows at its size, and leaves the record of the last
    // frame to the walk that draws.
    if (m_collecting) return Motion::Still;
    auto [it, first] = m_drawn.try_emplace(&image);
    DrawnAs& d = it->second;
    if (first || d.frame != m_frame) {
        bool appearing = first || d.frame + 1 != m_frame;
        bool changed = d.width != width || d.height != height || d.a != world.a || d.b != world.b ||
                       d.c != world.c || d.d != world.d;
        unsigned last = appearing ? 0 : changed ? m_frame : d.changed;
        d = {width, height, world.a, world.b, world.c, world.d, m_frame, last};
        // After a gap in the frames drawn (a screenshot now and then) nothing is taken as appearing.
        if (appearing) return m_continuous ? Motion::Appearing : Motion::Still;
    }
    return d.changed && m_frame - d.changed < SettleFrames ? Motion::Moving : Motion::Still;
}

namespace {
// Where a turned picture lies: t's turn, rectangle and box from the pivot (left, top, width,
// height), the size of the upright picture it is made from, and the turn from the box's pixels to
// that picture's; false when it cannot be turned (degenerate or too large).
bool TurnOf(const Affine& world, const Platform::Rect& r, Vec2 screenSize, TextureCache::Turned& t, int& pw, int& ph,
            Affine& toPicture) {
    Affine linear{world.a, world.b, world.c, world.d, 0, 0};
    float det = linear.a * linear.d - linear.b * linear.c;
    if (std::abs(det) < 1e-9f || r.width <= 0 || r.height <= 0) return false;
    Vec2 q[4] = {linear.Apply({r.x, r.y}), linear.Apply({r.x, r.y + r.height}),
                 linear.Apply({r.x + r.width, r.y + r.height}), linear.Apply({r.x + r.width, r.y})};
    float minx = q[0].x, maxx = minx, miny = q[0].y, maxy = miny;
    for (auto& p : q) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    int left = static_cast<int>(std::floor(minx)), right = static_cast<int>(std::ceil(maxx));
    int bottom = static_cast<int>(std::floor(miny)), top = static_cast<int>(std::ceil(maxy));
    int tw = right - left, th = top - bottom;
    long long area = static_cast<long long>(screenSize.x) * static_cast<long long>(screenSize.y);
    if (tw <= 0 || th <= 0 || tw > TextureCache::MaxTextureSide || th > TextureCache::MaxTextureSide ||
        static_cast<long long>(tw) * th > 4 * std::max(area, 1LL))
        return false;

    // The picture at the size it covers, then turned: texture pixel (i, j) is the point
    // (left + i + 0.5, top - j - 0.5) from the pivot; back to local units, then to picture pixels.
    float sx = std::sqrt(world.a * world.a + world.b * world.b) * r.width;
    float sy = std::sqrt(world.c * world.c + world.d * world.d) * r.height;
    pw = std::clamp(static_cast<int>(std::lround(sx)), 1, TextureCache::MaxTextureSide);
    ph = std::clamp(static_cast<int>(std::lround(sy)), 1, TextureCache::MaxTextureSide);
    Affine texToPivot{1, 0, 0, -1, static_cast<float>(left), static_cast<float>(top)};
    Affine localToPicture{
        pw / r.width, 0, 0, -ph / r.height, -r.x * pw / r.width, (r.y + r.height) * ph / r.height};
    toPicture = localToPicture * linear.Inverse() * texToPivot;
    t.a = world.a;
    t.b = world.b;
    t.c = world.c;
    t.d = world.d;
    t.rect = r;
    t.left = left;
    t.top = top;
    t.width = tw;
    t.height = th;
    t.opaque = false;
    return true;
}

bool SameTurn(const TextureCache::Turned& t, const Sprite& sprite, std::uint64_t generation, const Affine& world,
              const Platform::Rect& r) {
    return t.sprite == &sprite && t.generation == generation && t.a == world.a && t.b == world.b && t.c == world.c &&
           t.d == world.d && t.rect == r;
}
} // namespace

TextureCache::Turned* TextureCache::TurnedFor(const Image& image, const Sprite& sprite, Source& source,
                                              const Affine& world, const Platform::Rect& r, Vec2 screenSize) {
    auto it = m_turned.find(&image);
    if (it != m_turned.end() && SameTurn(it->second, sprite, source.generation, world, r)) {
        it->second.lastUsed = m_draw;
        return it->second.texture ? &it->second : nullptr;
    }
    Turned turn;
    int pw = 0, ph = 0;
    Affine toPicture;
    if (!TurnOf(world, r, screenSize, turn, pw, ph, toPicture)) return nullptr;
    // While collecting, a stand-in without a texture, so the image is not taken for an upright one;
    // turned pictures are not made ahead.
    if (m_collecting && m_spare != Spare::None) return &m_noted;
    const std::uint8_t* rgba = Pixels(sprite, source);
    if (!rgba) return m_collecting ? &m_noted : nullptr;
    m_pixels.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph));
    ResamplePixels(rgba, Order(source), source.width, source.height, pw, ph, m_pixels.data(), pw, source.opaque);
    const int tw = turn.width, th = turn.height;
    TransformPixels(m_pixels.data(), pw, ph, toPicture, tw, th, m_turnedPixels);

    Turned& t = m_turned[&image];
    if (t.texture && (t.width != tw || t.height != th)) {
        t.texture.reset();
        Account(t.bytes, 0);
    }
    if (!t.texture) MakeRoom(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
    if (!t.texture)
        t.texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, Access(), tw, th));
    turn.texture = std::move(t.texture);
    turn.bytes = t.bytes;
    t = std::move(turn);
    t.sprite = &sprite;
    t.generation = source.generation;
    t.lastUsed = m_draw;
    if (!t.texture) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    Account(t.bytes, static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
    SDL_UpdateTexture(t.texture.get(), nullptr, m_turnedPixels.data(), tw * 4);
    ++m_builds.turned;
    return &t;
}

bool TextureCache::TurningAside(const Image& image, const Sprite& sprite, Source& source, const Affine& world,
                                const Platform::Rect& r, Vec2 screenSize) {
    if (m_collecting || !m_continuous) return false;
    auto it = m_turned.find(&image);
    if (it != m_turned.end() && SameTurn(it->second, sprite, source.generation, world, r)) return false;
    for (const auto& j : m_aside)
        if (j->kind == Aside::Kind::Turned && j->owner == &image && SameTurn(j->turned, sprite, source.generation, world, r))
            return true;
    auto job = std::make_unique<Aside>();
    job->kind = Aside::Kind::Turned;
    job->owner = &image;
    job->sprite = &sprite;
    job->key = {&sprite, source.generation, 0, 0};
    if (!TurnOf(world, r, screenSize, job->turned, job->pictureWidth, job->pictureHeight, job->toPicture))
        return false;
    job->turned.sprite = &sprite;
    job->turned.generation = source.generation;
    if (!NearestMade(sprite, source, job->pictureWidth, job->pictureHeight) || !TakeSource(*job, sprite, source))
        return false;
    Post(std::move(job));
    return true;
}

namespace {
// A file's bytes, none when it cannot be read; nothing is logged. Only regular files are read.
std::vector<std::uint8_t> ReadQuietly(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > Files::DefaultReadLimit)
        return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text rendered white with the font at its size; null when nothing is drawable (only spaces, or
// a bad string).
SDL_Surface* Render(TTF_Font* font, const std::string& text, TextAlign align, int wrap) {
    int col = static_cast<int>(align) % 3;
    TTF_SetFontWrappedAlign(font, col == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : col == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : TTF_WRAPPED_ALIGN_RIGHT);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(wrap));
}
} // namespace

// There is one font object per weight, switched between sizes, so the returned pointer has the
// requested size until the next call for that weight. A font that cannot be loaded is marked
// missing and not tried again.
TTF_Font* TextureCache::Font(bool bold, int pixelSize) {
    int i = bold ? 1 : 0;
    if (!m_ttf || m_fontMissing[i]) return nullptr;
    if (!m_fonts[i]) {
        std::string file = m_fontsDir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        auto bytes = Files::ReadAllBytes(file);
        if (!bytes || bytes->empty()) {
            Log::Error("font not found: " + file);
            m_fontMissing[i] = true;
            return nullptr;
        }
        // The bytes are kept in a member because SDL_ttf goes on reading from them while the font
        // is open.
        m_fontData[i] = std::move(*bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(m_fontData[i].data(), static_cast<int>(m_fontData[i].size()));
        m_fonts[i] = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!m_fonts[i]) {
            Log::Error("cannot read the font " + file + ": " + TTF_GetError());
            m_fontMissing[i] = true;
            return nullptr;
        }
        m_fontSizes[i] = pixelSize;
    }
    // Skipped when the size is unchanged, since setting it makes SDL_ttf discard its rendered
    // glyphs.
    if (m_fontSizes[i] != pixelSize) {
        TTF_SetFontSize(m_fonts[i], pixelSize);
        m_fontSizes[i] = pixelSize;
    }
    return m_fonts[i];
}

TextureCache::TextEntry* TextureCache::TextFor(const Text& text, int pixelSize, int wrap, Vec2 scale, bool exact) {
    auto it = m_texts.find(&text);
    if (it != m_texts.end()) {
        TextEntry& e = it->second;
        bool same = e.bold == text.Bold() && e.align == text.Alignment() && e.text == text.GetText();
        bool moving = false;
        if (!m_collecting && e.drawnFrame != m_frame) {
            // As pictures: a size that changed in the last few frames, or a text appearing at
            // another size than it was rendered at, is drawn from the texture it has.
            bool appearing = e.drawnFrame + 1 != m_frame;
            bool changed = e.drawnPixelSize != pixelSize || e.drawnWrap != wrap;
            if (appearing) e.changed = m_continuous && (e.pixelSize != pixelSize || e.wrap != wrap) ? m_frame : 0;
            else if (changed) e.changed = m_frame;
            e.drawnPixelSize = pixelSize;
            e.drawnWrap = wrap;
            e.drawnFrame = m_frame;
        }
        if (!m_collecting && !exact) moving = e.changed && m_frame - e.changed < SettleFrames;
        if (same && ((e.pixelSize == pixelSize && e.wrap == wrap) || (moving && e.texture))) {
            e.lastUsed = m_draw;
            if (m_collecting && m_spare != Spare::None)
                e.spare = e.spare == Spare::None ? m_spare : Sooner(e.spare, m_spare);
            return e.texture ? &e : nullptr;
        }
        // Its size has held at one it is not rendered at: the worker renders it there, and the
        // texture it has is drawn meanwhile.
        if (same && e.texture && !exact && !m_collecting && m_continuous && RenderAside(text, e, pixelSize, wrap, scale)) {
            e.lastUsed = m_draw;
            return &e;
        }
    }
    if (m_collecting && m_spare != Spare::None && !m_makeAhead) return nullptr;
    TextEntry& e = m_texts[&text];
    Account(e.bytes, 0);
    e = {};
    e.scale = scale;
    e.spare = m_collecting ? m_spare : Spare::None;
    e.drawnPixelSize = pixelSize;
    e.drawnWrap = wrap;
    e.drawnFrame = m_collecting ? 0 : m_frame;
    e.text = text.GetText();
    e.pixelSize = pixelSize;
    e.wrap = wrap;
    e.bold = text.Bold();
    e.align = text.Alignment();
    e.lastUsed = m_draw;
    TTF_Font* font = Font(e.bold, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surf = Render(font, e.text, e.align, wrap);
    if (!surf) return nullptr; // nothing drawable (only spaces, or a bad string)
    MakeRoom(static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h) * 4);
    e.texture = TextureOf(surf);
    e.width = surf->w;
    e.height = surf->h;
    SDL_FreeSurface(surf);
    if (!e.texture) return nullptr;
    Account(e.bytes, static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4);
    ++m_builds.texts;
    return &e;
}

void TextureCache::Sweep() {
    ReleaseLarge();
    auto old = [this](unsigned lastUsed) { return lastUsed + KeepDraws < m_draw; };
    // Decoded pictures are kept only while pictures of them are being made.
    for (auto& [sprite, source] : m_sources)
        if (!source.decoded.empty() && (source.lastBuilt + KeepDecodedFrames < m_frame || old(source.lastUsed)))
            LetGo(source.decoded);
    DropOld(m_pictures, m_textureBytes, old);
    DropOld(m_texts, m_textureBytes, old);
    DropOld(m_turned, m_textureBytes, old);
    DropOld(m_sources, m_textureBytes, old);
    // The scratch of the last picture made is not kept between sweeps.
    Release(m_pixels);
    Release(m_turnedPixels);
    for (auto it = m_drawn.begin(); it != m_drawn.end();)
        it = it->second.frame + KeepDraws < m_frame ? m_drawn.erase(it) : std::next(it);
}

TexturePtr TextureCache::TextureOf(const std::uint32_t* pixels, int width, int height) {
    TexturePtr t(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, Access(), width, height));
    if (!t) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return t;
    }
    SDL_UpdateTexture(t.get(), nullptr, pixels, width * 4);
    return t;
}

TexturePtr TextureCache::TextureOf(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return TexturePtr(SDL_CreateTextureFromSurface(m_renderer, surface));
    TexturePtr t(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, Access(), surface->w, surface->h));
    if (t) SDL_UpdateTexture(t.get(), nullptr, surface->pixels, surface->pitch);
    return t;
}

TextureCache::Aside::~Aside() {
    if (surface) SDL_FreeSurface(surface);
}

TextureCache::Picture* TextureCache::SettledFor(const Image& image, const Sprite& sprite, Source& source, int width,
                                                int height) {
    // A first frame, or one after a gap, draws everything at its own size as before.
    if (m_collecting || !m_continuous) return nullptr;
    PictureKey key{&sprite, source.generation, width, height};
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) {
        it->second.lastUsed = m_draw;
        return &it->second;
    }
    Picture* nearest = NearestMade(sprite, source, width, height);
    if (!nearest) return nullptr;
    const auto same = [&key](const std::unique_ptr<Aside>& j) {
        return j->kind == Aside::Kind::Picture && !(j->key < key) && !(key < j->key);
    };
    if (std::any_of(m_aside.begin(), m_aside.end(), same)) return nearest;
    auto job = std::make_unique<Aside>();
    job->kind = Aside::Kind::Picture;
    job->owner = &image;
    job->sprite = &sprite;
    job->key = key;
    if (!TakeSource(*job, sprite, source)) return nullptr;
    Post(std::move(job));
    return nearest;
}

bool TextureCache::RenderAside(const Text& text, const TextEntry& entry, int pixelSize, int wrap, Vec2 scale) {
    for (const auto& j : m_aside)
        if (j->kind == Aside::Kind::Text && j->owner == &text && j->pixelSize == pixelSize && j->wrap == wrap &&
            j->text == entry.text)
            return true;
    int i = entry.bold ? 1 : 0;
    if (m_fontData[i].empty()) return false;
    if (!m_asideFonts[i]) {
        SDL_RWops* rw = SDL_RWFromConstMem(m_fontData[i].data(), static_cast<int>(m_fontData[i].size()));
        m_asideFonts[i] = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!m_asideFonts[i]) return false;
    }
    auto job = std::make_unique<Aside>();
    job->kind = Aside::Kind::Text;
    job->owner = &text;
    job->text = entry.text;
    job->font = m_asideFonts[i];
    job->pixelSize = pixelSize;
    job->wrap = wrap;
    job->bold = entry.bold;
    job->align = entry.align;
    job->scale = scale;
    Post(std::move(job));
    return true;
}

bool TextureCache::TakeSource(Aside& job, const Sprite& sprite, Source& source) {
    // Pixels made in code may be written while the worker would read them: made in the frame.
    if (!source.hasPixels || source.notAside || source.texture) return false;
    job.order = Order(source);
    job.width = source.width;
    job.height = source.height;
    job.opaque = source.opaque;
    source.lastBuilt = m_frame;
    if (!source.decoded.empty()) {
        job.pixels = source.decoded.data();
        return true;
    }
    job.file = sprite.File();
    return true;
}

void TextureCache::MakeAhead(const Requested& r) {
    auto job = std::make_unique<Aside>();
    job->sprite = r.sprite;
    job->key = r.key;
    job->spare = r.spare;
    job->scene = m_scenes;
    // Handed to the worker once the scene's first frame is drawn, after what prepares it.
    if (TakeSource(*job, *r.sprite, *r.source)) m_ahead.push_back(std::move(job));
}

void TextureCache::Post(std::unique_ptr<Aside> job) {
    job->asked = m_draw;
    {
        std::lock_guard lock(m_asideMutex);
        // What was asked for the same image or text and not begun is for a size it has left.
        if (job->owner)
            std::erase_if(m_aside,
                          [&job](const std::unique_ptr<Aside>& j) { return j->owner == job->owner && !j->started; });
        m_aside.push_back(std::move(job));
    }
    if (!CanStartThreads()) {
        // Made now, and taken in at the frame's end as the worker's would be.
        Aside& now = *m_aside.back();
        now.started = true;
        Make(now);
        now.done = true;
        return;
    }
    if (!m_worker.joinable()) m_worker = std::thread([this] { WorkAside(); });
    m_asideWake.notify_one();
}

void TextureCache::WorkAside() {
    std::unique_lock lock(m_asideMutex);
    for (;;) {
        Aside* job = nullptr;
        m_asideWake.wait(lock, [this, &job] {
            // Pictures made ahead one at a time, so that their pixels made are never many at once.
            bool waiting = std::any_of(m_aside.begin(), m_aside.end(),
                                       [](const std::unique_ptr<Aside>& j) { return j->done.load(); });
            for (const auto& j : m_aside)
                if (!j->started && (j->owner || !waiting)) {
                    job = j.get();
                    break;
                }
            return m_asideStop || job;
        });
        if (m_asideStop) return;
        job->started = true;
        lock.unlock();
        Make(*job);
        lock.lock();
        job->done = true;
        m_asideDone.notify_all();
    }
}

void TextureCache::Make(Aside& job) {
    if (job.kind == Aside::Kind::Text) {
        TTF_SetFontSize(job.font, job.pixelSize);
        job.surface = Render(job.font, job.text, job.align, job.wrap);
        job.failed = !job.surface;
        return;
    }
    // job.pixels is read by the frame thread while this runs: the decoded file's are a copy apart.
    const std::uint8_t* pixels = job.pixels;
    if (!pixels) {
        int width = 0, height = 0;
        bool opaque = false;
        // Read without a word to the log, which is the frame thread's: a file that fails here is
        // made in the frame, where it is logged. A file that changed size since it was first read
        // is not mixed with the pictures made of it.
        std::vector<std::uint8_t> bytes = ReadQuietly(job.file);
        if (bytes.empty() ||
            !Png::DecodePixels(bytes, MaxPictureSide, job.decoded, width, height, opaque, Png::Origin::Shipped) ||
            width != job.width || height != job.height) {
            job.failed = true;
            return;
        }
        job.opaque = opaque || AllOpaqueRgba(job.decoded.data(), job.decoded.size() / 4);
        pixels = job.decoded.data();
    }
    if (job.kind == Aside::Kind::Picture) {
        job.out.resize(static_cast<size_t>(job.key.width) * static_cast<size_t>(job.key.height));
        ResamplePixels(pixels, job.order, job.width, job.height, job.key.width, job.key.height, job.out.data(),
                       job.key.width, job.opaque);
        // The decoded file of a picture made ahead is not kept (what the scene shows keeps its own).
        if (!job.owner) Release(job.decoded);
        return;
    }
    PixelWords picture(static_cast<size_t>(job.pictureWidth) * static_cast<size_t>(job.pictureHeight));
    ResamplePixels(pixels, job.order, job.width, job.height, job.pictureWidth, job.pictureHeight, picture.data(),
                   job.pictureWidth, job.opaque);
    TransformPixels(picture.data(), job.pictureWidth, job.pictureHeight, job.toPicture, job.turned.width,
                    job.turned.height, job.out);
}

int TextureCache::TakeAside() {
    for (auto& job : m_ahead)
        Post(std::move(job));
    m_ahead.clear();
    if (m_aside.empty()) return 0;
    int taken = 0;
    {
        std::lock_guard lock(m_asideMutex);
        const auto ready = [this](const std::unique_ptr<Aside>& j) { return j->done && j->asked != m_draw; };
        for (auto& j : m_aside)
            if (ready(j) && TakeIn(*j)) ++taken;
        std::erase_if(m_aside, ready);
    }
    // A picture made ahead waits for the last one to be taken in.
    m_asideWake.notify_one();
    return taken;
}

bool TextureCache::TakeIn(Aside& job) {
    if (job.kind == Aside::Kind::Text) {
        if (job.failed) return false;
        MakeRoom(static_cast<size_t>(job.surface->w) * static_cast<size_t>(job.surface->h) * 4);
        auto it = m_texts.find(static_cast<const Text*>(job.owner));
        if (it == m_texts.end()) return false;
        TextEntry& e = it->second;
        // Still drawn at that size, and not rendered at it meanwhile (a screenshot renders at once).
        if (e.text != job.text || e.bold != job.bold || e.align != job.align || e.drawnPixelSize != job.pixelSize || e.drawnWrap != job.wrap ||
            (e.pixelSize == job.pixelSize && e.wrap == job.wrap))
            return false;
        TexturePtr t = TextureOf(job.surface);
        if (!t) return false;
        e.texture = std::move(t);
        e.pixelSize = job.pixelSize;
        e.wrap = job.wrap;
        e.scale = job.scale;
        e.width = job.surface->w;
        e.height = job.surface->h;
        Account(e.bytes, static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4);
        return true;
    }
    auto source = m_sources.find(job.sprite);
    if (source == m_sources.end() || source->second.generation != job.key.generation) return false;
    Source& s = source->second;
    if (job.failed) {
        // Made in the frame from now on, where what went wrong is logged and the fallback drawn.
        s.notAside = true;
        return false;
    }
    bool turned = job.kind == Aside::Kind::Turned;
    int width = turned ? job.turned.width : job.key.width, height = turned ? job.turned.height : job.key.height;
    if (!job.owner) {
        // Made ahead: kept for what it was noted for, while that scene lasts.
        if (m_pictures.contains(job.key)) return false;
        MakeRoom(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        TexturePtr t = TextureOf(job.out.data(), width, height);
        if (!t) return false;
        Spare spare = job.scene == m_scenes || job.spare == Spare::Kept ? job.spare : Spare::None;
        KeepPicture(job.key, std::move(t), job.opaque, false)->spare = spare;
        return true;
    }
    // The file decoded is the source's copy again, for the next pictures made of it.
    if (!job.decoded.empty() && s.decoded.empty())
        Keep(*job.sprite, s, std::move(job.decoded), job.width, job.height, job.opaque, {});
    MakeRoom(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Drawn at that size (and turn) in this frame.
    auto drawn = m_drawn.find(static_cast<const Image*>(job.owner));
    if (drawn == m_drawn.end()) return false;
    const DrawnAs& d = drawn->second;
    if (!turned) {
        if (d.width != width || d.height != height || m_pictures.contains(job.key)) return false;
        TexturePtr t = TextureOf(job.out.data(), width, height);
        if (!t) return false;
        KeepPicture(job.key, std::move(t), job.opaque, false);
        return true;
    }
    const Turned& want = job.turned;
    if (d.width != job.pictureWidth || d.height != job.pictureHeight || d.a != want.a || d.b != want.b ||
        d.c != want.c || d.d != want.d)
        return false;
    TexturePtr t = TextureOf(job.out.data(), width, height);
    if (!t) return false;
    Turned& e = m_turned[static_cast<const Image*>(job.owner)];
    Account(e.bytes, 0);
    e = std::move(job.turned);
    e.texture = std::move(t);
    e.lastUsed = m_draw;
    e.bytes = 0;
    Account(e.bytes, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

void TextureCache::LetGo(PixelBytes& decoded) {
    std::shared_ptr<const PixelBytes> held;
    for (auto& j : m_aside)
        if (!j->done && j->pixels && j->pixels == decoded.data()) {
            if (!held) held = std::make_shared<const PixelBytes>(std::move(decoded));
            j->held = held;
        }
    Release(decoded);
}

void TextureCache::WaitAside() {
    std::unique_lock lock(m_asideMutex);
    m_asideDone.wait(lock, [this] {
        return std::all_of(m_aside.begin(), m_aside.end(), [](const std::unique_ptr<Aside>& j) { return j->done.load(); });
    });
}

void TextureCache::StopAside() {
    m_ahead.clear();
    {
        std::lock_guard lock(m_asideMutex);
        m_asideStop = true;
    }
    m_asideWake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    m_aside.clear();
}

} // namespace Platform::Sdl
