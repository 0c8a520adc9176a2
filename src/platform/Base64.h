#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks), through OpenSSL.
namespace Base64 {
std::string Encode(std::span<const std::uint8_t> bytes);
// The bytes, or nothing when the text is not whole, padded Base64 (other characters, a length
// that is not a multiple of four, padding in the middle).
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
} // namespace Base64

} // namespace Platform
