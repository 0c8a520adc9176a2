#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Pixels.h"
#include "platform/Resources.h"

// PNG files in memory, through libpng. One reader and one writer serve the screenshots and the
// cached icons alike.
namespace Platform::Png {

// The picture in PNG bytes as RGBA pixels; null (nothing logged) when the bytes are not a whole
// PNG or a side is longer than maxSide (refused before the pixels are allocated).
std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, int maxSide = 4096);
// Where PNG bytes come from. The game's own files are not checked against their checksums (the
// Adler-32 of the pixel data and the CRC of every chunk), which is a good part of decoding a big
// picture; files from outside are. Either way a file that is cut short or does not inflate fails.
enum class Origin { Outside, Shipped };

// The same into a picture buffer, as ARGB8888 words with straight alpha (what pixman scales
// fastest): false (nothing logged) where Decode gives null. opaque: the file has no alpha channel
// and no transparent colour.
bool DecodePixels(std::span<const std::uint8_t> bytes, int maxSide, PixelBytes& argb, int& width, int& height,
                  bool& opaque, Origin origin = Origin::Outside);
// Whether the bytes are a whole PNG that decodes; its size in pixels when it is.
bool Check(std::span<const std::uint8_t> bytes, int& width, int& height);

// PNG bytes of the texture's RGBA pixels; empty when it holds no picture.
std::vector<std::uint8_t> Encode(const Texture& texture);
// How hard the writer compresses: Small for files that are kept, Fast for screenshots (the
// quickest level, rows unfiltered: a small part of the time).
enum class Compression { Small, Fast };

// PNG bytes of 24-bit RGB rows from the top; empty when there are fewer pixels than the size.
std::vector<std::uint8_t> EncodeRgb(std::span<const std::uint8_t> rgb, int width, int height,
                                    Compression compression = Compression::Small);

} // namespace Platform::Png
