// Base64 in the browser build through the browser's own encoder and decoder (btoa and atob);
// the same strict form as on the desktop: only the standard alphabet with its padding decodes.
#include <emscripten.h>

#include <cstdlib>

#include "platform/Base64.h"

namespace Platform::Base64 {

namespace {
bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Writes the Base64 text of n bytes at data into out (4 * ceil(n / 3) characters).
EM_JS(void, BrowserEncode, (const std::uint8_t* data, int n, char* out), {
    let binary = "";
    for (let i = 0; i < n; i += 0x8000)
        binary += String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(n, i + 0x8000)));
    const text = btoa(binary);
    for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
});

// Decodes n characters at text into out; the number of bytes, or -1 for text the browser refuses.
EM_JS(int, BrowserDecode, (const char* text, int n, std::uint8_t* out), {
    let binary;
    try {
        binary = atob(UTF8ToString(text, n));
    } catch (e) {
        return -1;
    }
    for (let i = 0; i < binary.length; ++i) HEAPU8[out + i] = binary.charCodeAt(i);
    return binary.length;
});
} // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    BrowserEncode(bytes.data(), static_cast<int>(bytes.size()), out.data());
    return out;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    int n = BrowserDecode(text.data(), static_cast<int>(text.size()), out.data());
    if (n < 0) return std::nullopt;
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace Platform::Base64
