#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Math.h"
#include "platform/Pixels.h"
#include "platform/Resources.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace Platform {
class Sprite;
} // namespace Platform

namespace Platform::Sdl {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// The textures the drawer blits, made on first use and kept while they are drawn: a sprite's
// pixels as read once, each picture at the pixel size it is drawn at, each turned picture in a
// texture of its bounding box, each text as its rendered string. Entries not used for a while
// are let go by Sweep, except those made ahead for what has not been shown yet (spare).
class TextureCache {
  public:
    // What a texture made ahead is kept for: the scene's own objects (let go when the scene
    // changes), or the objects kept from scene to scene (made ahead once, kept while the budget
    // holds them).
    enum class Spare : std::uint8_t { None, Scene, Kept };

    // fontsDir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    TextureCache(SDL_Renderer* renderer, std::string fontsDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // What the cache knows of a sprite's pixels (straight alpha, rows from the top): a texture
    // made in code is read in place (RGBA bytes); a picture file is decoded (as ARGB8888 words)
    // when pictures of it are made and the decoded copy let go soon after.
    struct Source {
        std::string file;
        const void* pixels = nullptr;
        int version = 0;
        std::uint64_t generation = 0;
        int width = 0, height = 0;
        bool opaque = false;
        bool hasPixels = false;
        std::shared_ptr<const Texture> texture;
        PixelBytes decoded;
        unsigned lastUsed = 0;
        unsigned lastBuilt = 0;
        // Pictures of it were made ahead: kept as long as they are.
        Spare spare = Spare::None;
        // Its file did not decode aside: its pictures are made in the frame (a clear log line there).
        bool notAside = false;
    };
    struct Picture {
        TexturePtr texture;
        bool opaque = false;
        unsigned lastUsed = 0;
        size_t bytes = 0;
        // Made ahead for something not shown yet.
        Spare spare = Spare::None;
    };
    // A rotated or mirrored picture, drawn into a texture covering its bounding box; one per image.
    struct Turned {
        const Sprite* sprite = nullptr;
        std::uint64_t generation = 0;
        float a = 0, b = 0, c = 0, d = 0;
        Platform::Rect rect;
        int left = 0, top = 0; // offset of the texture from the pivot, in whole pixels (y up)
        int width = 0, height = 0;
        bool opaque = false;
        TexturePtr texture;
        unsigned lastUsed = 0;
        size_t bytes = 0;
    };
    struct TextEntry {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrap = 0;
        TextAlign align = TextAlign::MiddleCenter;
        TexturePtr texture;
        int width = 0, height = 0;
        // The text's scale on the screen when it was rendered: drawn at another size, the texture
        // covers the same block of the text's own units.
        Vec2 scale{1, 1};
        unsigned lastUsed = 0;
        size_t bytes = 0;
        Spare spare = Spare::None;
        // The size it was last asked for, in which frame, and the last frame that size changed.
        int drawnPixelSize = 0, drawnWrap = 0;
        unsigned drawnFrame = 0, changed = 0;
    };
    // Textures made since the last ResetBuilds.
    struct Builds {
        int pictures = 0;
        int texts = 0;
        int turned = 0;
    };

    // A new renderer (the frame was resized): every texture is dropped.
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return m_renderer; }
    // The game's frame count, once a drawn frame: decoded copies age with the game's frames (so
    // that headless runs, which draw only their screenshots, let them go too); big ones are let
    // go once the frame after their decoding is over. Textures age with the frames drawn, so a
    // headless run keeps the pictures of a scene it comes back to, within the budget.
    void SetFrame(unsigned frame);

    Source* SourceFor(const Sprite& sprite);
    // The picture at exactly this size, made when missing.
    Picture* PictureFor(const Sprite& sprite, Source& source, int width, int height);

    // How an image's drawn size and turn go: held for a few frames (Still), changed in one of the
    // last few frames (Moving: a scale tween, a wiggle), or not drawn in the frame before.
    enum class Motion { Still, Appearing, Moving };
    Motion MotionOf(const Image& image, int width, int height, const Affine& world);
    // For a picture that is not still: the picture at this size when there is one, else the
    // nearest one already made (a level, or the size the picture rests at), to be drawn scaled.
    // Else a moving picture is drawn from the nearest of a few fixed levels at or above this size
    // (steps of a fifth down from the sprite's own size), and an appearing one is made at its size.
    // An image appearing at another size than its pictures' settles like a moving one.
    Picture* LevelFor(const Image& image, const Sprite& sprite, Source& source, int width, int height,
                      Motion motion);
    // For a picture whose size has held but that is not made at it: the nearest picture made, drawn
    // scaled while the worker makes the picture at its size (taken in at the end of the first later
    // frame by which it is ready, when that frame drew it at that size; else dropped). null when there is none to draw
    // meanwhile: it is then made at once, as it is while collecting and in a frame that does not
    // follow the last one drawn.
    Picture* SettledFor(const Image& image, const Sprite& sprite, Source& source, int width, int height);
    // For a turned picture whose turn has held but that is not made at it: true while the worker
    // makes it, the upright picture (LevelFor) being drawn turned meanwhile; false when it is to be
    // made at once (TurnedFor), there being no upright picture near its size to draw.
    bool TurningAside(const Image& image, const Sprite& sprite, Source& source, const Affine& world,
                      const Platform::Rect& r, Vec2 screenSize);
    // At the end of a frame: takes in what the worker has made for it, as long as the frame drew it
    // at that size (and turn), for the frames after; how many textures.
    int TakeAside();
    // Waits until the worker has made everything asked of it.
    void WaitAside();
    // null when the picture cannot be turned (degenerate or too large).
    Turned* TurnedFor(const Image& image, const Sprite& sprite, Source& source, const Affine& world,
                      const Platform::Rect& r, Vec2 screenSize);
    // The text rendered at this pixel size and wrap width (scale: its scale on the screen). While
    // its size changes, or as it appears at another size, the texture it has keeps being drawn
    // (scaled) until the size holds, and then until the worker has rendered it at its new size;
    // exact renders it at once.
    TextEntry* TextFor(const Text& text, int pixelSize, int wrap, Vec2 scale, bool exact);

    // The first frame of a scene: between these two, nothing is made; the picture files the frame
    // would decode and the pictures it would make are noted instead. EndCollect makes room for
    // the noted pictures (letting go of the last scenes' pictures used longest ago), then decodes
    // the noted files and makes the noted pictures together on a few threads. newScene: what was
    // made ahead for the last scene is kept no longer than the rest of its pictures. Without
    // makeAhead, what is noted as spare is not made: what there is of it is only kept.
    void BeginCollect(bool newScene, bool makeAhead);
    void EndCollect();
    // EndCollect in steps, spread over frames (see ScenePreparer): Plan ends the collecting and
    // makes room; Read reads the noted files until the time is up (true once all are read);
    // Decode decodes them, on any thread, while nothing else touches the cache, skipping what
    // is left once stop is set; Keep takes the decoded pixels as the sources' (a file skipped
    // is decoded when its pictures are made).
    using Clock = std::chrono::steady_clock;
    void PlanCollected();
    bool ReadCollected(Clock::time_point until);
    // Before decoding at once: the pictures noted of the files read get their textures now, to be
    // filled by the decoding threads as soon as each file is decoded.
    void MakeWithDecoding();
    void DecodeCollected(const std::atomic<bool>& stop);
    void KeepCollected();
    // MakeRequested in steps: Lock makes the textures of noted pictures whose pixels are at hand
    // until the time is up or the next would take them over maxBytes (one at least; SDL clears
    // every new texture's pixels), and opens their pixels (false when none is left to make; a renderer
    // without texture pixels of its own makes them as they are drawn); Fill scales the pixels into
    // them, on any thread, while nothing else touches the cache; Unlock keeps them.
    // Makes the pictures noted while collecting whose pixels are at hand, at once.
    void MakeRequested();
    bool LockRequested(Clock::time_point until, size_t maxBytes);
    void FillLocked();
    void UnlockFilled();
    // Lets go of what is noted and not made yet (a renderer that goes, a preparation given up).
    void DropCollected();
    // While collecting: what is noted now is for something not shown yet (hidden, waiting for a
    // tween, off the screen). It is made after what the frame shows, within the budget, and kept
    // for what spare says.
    void SetSpare(Spare spare) { m_spare = spare; }

    // Lets go of entries not used for a while.
    void Sweep();
    // Lets go of everything, decoded copies and scratch buffers included (a new scene, a new renderer).
    void DropAll();

    const Builds& BuildsSoFar() const { return m_builds; }
    void ResetBuilds() { m_builds = {}; }
    size_t Pictures() const { return m_pictures.size(); }
    size_t Texts() const { return m_texts.size(); }
    size_t TurnedCount() const { return m_turned.size(); }
    // The pixels of every texture held, in bytes.
    size_t TextureBytes() const { return m_textureBytes; }
    // At most this many bytes of textures are held: when a new one would go over, the textures
    // used longest ago (not in this frame) are let go first. By default 8 screens' worth.
    void SetBudget(size_t bytes) { m_budget = bytes; }

    static constexpr int MaxTextureSide = 4096;
    // A software renderer: it hands out a texture's own pixels to fill (others get them copied
    // in), and its frames keep their pixels from one to the next.
    static bool IsSoftware(SDL_Renderer* renderer);

  private:
    struct PictureKey {
        const Sprite* sprite;
        std::uint64_t generation;
        int width, height;
        bool operator<(const PictureKey& o) const {
            if (sprite != o.sprite) return sprite < o.sprite;
            if (generation != o.generation) return generation < o.generation;
            if (width != o.width) return width < o.width;
            return height < o.height;
        }
    };
    struct DrawnAs {
        int width = 0, height = 0;
        float a = 0, b = 0, c = 0, d = 0;
        unsigned frame = 0;
        // The last frame its size or turn changed.
        unsigned changed = 0;
    };
    // How textures are made: on a software renderer every one hands out its own pixels (the
    // drawer blends from them in place).
    int Access() const;
    // A texture whose pixels fill(pixels, strideInWords) writes.
    template <class Fill>
    TexturePtr MakeTexture(int width, int height, Fill&& fill);
    // Keeps the count of texture bytes as an entry's texture changes.
    void Account(size_t& entryBytes, size_t bytes);
    // Lets go of the textures used longest ago until bytes more fit in the budget.
    void MakeRoom(size_t bytes);
    size_t Budget() const;
    // The source's pixels, decoding the file again when the copy was let go; null when none.
    const std::uint8_t* Pixels(const Sprite& sprite, Source& source);
    bool Decode(const Sprite& sprite, Source& source);
    // made: made now, counted as built (else taken in from the worker).
    Picture* KeepPicture(const PictureKey& key, TexturePtr texture, bool opaque, bool made = true);
    // Keeps decoded pixels as the source's (false, logged with error, when there are none);
    // opaque: known to be so, without looking at every pixel.
    bool Keep(const Sprite& sprite, Source& source, PixelBytes rgba, int width, int height, bool opaque,
              std::string error);
    // Lets go of the decoded copies and scratch buffers too big to keep past a frame.
    void ReleaseLarge();
    TTF_Font* Font(bool bold, int pixelSize);
    // A texture of these pixels (ARGB words, rows of width); null, logged, when none can be made.
    TexturePtr TextureOf(const std::uint32_t* pixels, int width, int height);
    // A texture of a rendered text (its format as the font renderer made it).
    TexturePtr TextureOf(SDL_Surface* surface);

    // A texture made beside the frames on the worker: a picture, a text or a turned picture at a
    // size that has held. The frame thread fills in what it is made from and takes in the pixels;
    // the worker touches nothing else.
    struct Aside {
        enum class Kind : std::uint8_t { Picture, Text, Turned } kind = Kind::Picture;
        // The image or text it is for, and the sprite and key of its picture.
        const void* owner = nullptr;
        const Sprite* sprite = nullptr;
        PictureKey key{};
        // Made from: a source's pixels, or its file, read and decoded by the worker into decoded.
        const std::uint8_t* pixels = nullptr;
        std::shared_ptr<const PixelBytes> held; // the source's pixels, when it let go of them meanwhile
        std::string file;
        PixelBytes decoded;
        PixelOrder order = PixelOrder::Argb;
        int width = 0, height = 0;
        bool opaque = false;
        // A turned picture: the upright picture's size and the turn into the texture.
        Turned turned;
        int pictureWidth = 0, pictureHeight = 0;
        Affine toPicture{};
        // A text: what to render, with the worker's own font.
        std::string text;
        TTF_Font* font = nullptr;
        int pixelSize = 0, wrap = 0;
        bool bold = false;
        TextAlign align = TextAlign::MiddleCenter;
        Vec2 scale{1, 1};
        // Made: pixels (out, or surface for a text), or failed.
        PixelWords out;
        SDL_Surface* surface = nullptr;
        bool failed = false;
        bool started = false;
        // A picture made ahead (no owner): what it is kept for, in the scene it was asked in.
        Spare spare = Spare::None;
        unsigned scene = 0;
        // The frame (m_draw) it was asked in: taken in by a later one, so that what a frame draws
        // does not depend on how soon the worker is done.
        unsigned asked = 0;
        std::atomic<bool> done{false};
        ~Aside();
    };
    // Has the worker render the text at this size (true), unless it is already; false when it cannot.
    bool RenderAside(const Text& text, const TextEntry& entry, int pixelSize, int wrap, Vec2 scale);
    // Hands a job to the worker (started when there is none), dropping the owner's job not begun.
    void Post(std::unique_ptr<Aside> job);
    // Fills in the pixels the job is made from (the source's, or its file's bytes); false when it is
    // to be made in the frame.
    bool TakeSource(Aside& job, const Sprite& sprite, Source& source);
    static void Make(Aside& job);
    void WorkAside();
    // true when taken in.
    bool TakeIn(Aside& job);
    // A source is letting go of its pixels: jobs reading them keep them until they are done.
    void LetGo(PixelBytes& decoded);
    // Stops the worker, dropping what it was asked to make.
    void StopAside();

    SDL_Renderer* m_renderer;
    bool m_lockable;
    std::string m_fontsDir;
    unsigned m_frame = 0;
    // Frames drawn: the clock of the entries' lastUsed.
    unsigned m_draw = 0;
    // The frame before was drawn too: what was not drawn in it is appearing.
    bool m_continuous = false;
    std::uint64_t m_nextGeneration = 1;
    Builds m_builds;
    size_t m_textureBytes = 0;
    size_t m_budget = 0;

    std::unordered_map<const Sprite*, Source> m_sources;
    // Sources holding a decoded copy too big to keep for long.
    std::vector<const Sprite*> m_largeDecoded;
    struct Requested {
        const Sprite* sprite;
        Source* source;
        PictureKey key;
        Spare spare = Spare::None;
    };
    // A picture asked for, being filled in a locked texture of the software renderer.
    struct Making {
        Requested request;
        TexturePtr texture;
        std::uint32_t* target = nullptr;
        int stride = 0;
    };
    struct Collected {
        const Sprite* sprite;
        Source* source;
        std::vector<std::uint8_t> bytes;
        PixelBytes rgba;
        int width = 0, height = 0;
        bool opaque = false;
        bool decoded = false;
        // Decoding was tried (not skipped by a stop).
        bool tried = false;
        Spare spare = Spare::None;
        // Its pictures asked for, made as soon as it is decoded.
        std::vector<Making> pictures;
    };
    // Has the worker make a picture noted as the scene loaded, not shown yet, whose file found no
    // room among those decoded together.
    void MakeAhead(const Requested& request);
    // A locked texture for the picture asked for (its room made already); false when none.
    bool StartMaking(const Requested& request, Making& making);
    // The picture of this sprite nearest to the size among those made, at or a little under it.
    Picture* NearestMade(const Sprite& sprite, const Source& source, int width, int height);
    // A picture being made from pixels at hand.
    struct Job {
        Making making;
        const std::uint8_t* pixels;
    };
    bool m_collecting = false;
    Spare m_spare = Spare::None;
    size_t m_spareBytes = 0;
    bool m_makeAhead = false;
    std::vector<Collected> m_collected;
    std::vector<Requested> m_requested;
    // Of m_requested, those looked at by LockRequested so far.
    size_t m_requestedDone = 0;
    // Of m_collected, those read by ReadCollected so far.
    size_t m_collectedRead = 0;
    std::vector<Job> m_jobs;
    Turned m_noted;
    std::map<PictureKey, Picture> m_pictures;
    std::unordered_map<const Text*, TextEntry> m_texts;
    std::unordered_map<const Image*, Turned> m_turned;
    std::unordered_map<const Image*, DrawnAs> m_drawn;
    PixelWords m_pixels;
    PixelWords m_turnedPixels;

    std::vector<std::uint8_t> m_fontData[2];
    TTF_Font* m_fonts[2] = {nullptr, nullptr};
    int m_fontSizes[2] = {0, 0};
    bool m_fontMissing[2] = {false, false};
    bool m_ttf = false;

    // The worker's jobs, in the order asked; the frame thread adds and removes them (those begun
    // only once done), under m_asideMutex.
    std::vector<std::unique_ptr<Aside>> m_aside;
    std::mutex m_asideMutex;
    std::condition_variable m_asideWake;
    std::condition_variable m_asideDone;
    bool m_asideStop = false;
    // Pictures to make ahead, noted as the scene loaded: handed to the worker after its first frame.
    std::vector<std::unique_ptr<Aside>> m_ahead;
    std::thread m_worker;
    // Scenes begun: what was made ahead for an earlier one is not kept for it.
    unsigned m_scenes = 0;
    // The worker's fonts, its own (a font is used by one thread at a time).
    TTF_Font* m_asideFonts[2] = {nullptr, nullptr};
};

} // namespace Platform::Sdl
