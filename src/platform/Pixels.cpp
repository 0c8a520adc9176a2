#include "platform/Pixels.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
struct Tap {
    int first;
    int count;
    size_t offset;
};

void Weights(int src, int dst, std::vector<Tap>& taps, std::vector<float>& w) {
    taps.resize(static_cast<size_t>(dst));
    w.clear();
    double scale = static_cast<double>(src) / dst;
    for (int x = 0; x < dst; ++x) {
        Tap& t = taps[static_cast<size_t>(x)];
        t.offset = w.size();
        if (scale > 1.0) {
            double a = x * scale, b = (x + 1) * scale;
            int i0 = static_cast<int>(std::floor(a));
            int i1 = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
            t.first = i0;
            t.count = i1 - i0 + 1;
            for (int i = i0; i <= i1; ++i)
                w.push_back(
                    static_cast<float>((std::min(b, i + 1.0) - std::max(a, static_cast<double>(i))) / scale));
        } else {
            double c = (x + 0.5) * scale - 0.5;
            int i0 = static_cast<int>(std::floor(c));
            float f = static_cast<float>(c - i0);
            int a = std::clamp(i0, 0, src - 1), b = std::clamp(i0 + 1, 0, src - 1);
            if (a == b) {
                t.first = a;
                t.count = 1;
                w.push_back(1.0f);
            } else {
                t.first = a;
                t.count = 2;
                w.push_back(1.0f - f);
                w.push_back(f);
            }
        }
    }
}

std::uint32_t Pack(float r, float g, float b, float a) {
    auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
} // namespace

void ResamplePixels(const std::uint8_t* rgba, int width, int height, int outWidth, int outHeight,
                    std::vector<std::uint32_t>& out, std::vector<float>& scratch) {
    out.resize(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
    if (width == outWidth && height == outHeight) {
        for (size_t i = 0; i < out.size(); ++i) {
            const std::uint8_t* p = rgba + i * 4;
            out[i] =
                (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
        return;
    }
    std::vector<Tap> tx, ty;
    std::vector<float> wx, wy;
    Weights(width, outWidth, tx, wx);
    Weights(height, outHeight, ty, wy);
    // Horizontal pass into premultiplied floats: outWidth x height.
    scratch.assign(static_cast<size_t>(outWidth) * static_cast<size_t>(height) * 4, 0.0f);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        float* dst = scratch.data() + static_cast<size_t>(y) * static_cast<size_t>(outWidth) * 4;
        for (int x = 0; x < outWidth; ++x) {
            const Tap& t = tx[static_cast<size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < t.count; ++k) {
                const std::uint8_t* p = row + static_cast<size_t>(t.first + k) * 4;
                float w = wx[t.offset + static_cast<size_t>(k)];
                float pa = p[3] * w;
                r += p[0] * pa;
                g += p[1] * pa;
                b += p[2] * pa;
                a += pa;
            }
            dst[x * 4 + 0] = r / 255.0f;
            dst[x * 4 + 1] = g / 255.0f;
            dst[x * 4 + 2] = b / 255.0f;
            dst[x * 4 + 3] = a;
        }
    }
    for (int y = 0; y < outHeight; ++y) {
        const Tap& t = ty[static_cast<size_t>(y)];
        for (int x = 0; x < outWidth; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < t.count; ++k) {
                const float* p = scratch.data() +
                                 (static_cast<size_t>(t.first + k) * static_cast<size_t>(outWidth) + x) * 4;
                float w = wy[t.offset + static_cast<size_t>(k)];
                r += p[0] * w;
                g += p[1] * w;
                b += p[2] * w;
                a += p[3] * w;
            }
            std::uint32_t v = 0;
            if (a > 0.5f) {
                float u = 255.0f / a;
                v = Pack(r * u, g * u, b * u, a);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(outWidth) + x] = v;
        }
    }
}

void TransformPixels(const std::uint32_t* argb, int width, int height, const Affine& toPicture, int outWidth,
                     int outHeight, std::vector<std::uint32_t>& out) {
    out.assign(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight), 0);
    auto texel = [&](int x, int y, float* acc, float w) {
        if (x < 0 || y < 0 || x >= width || y >= height || w == 0) return;
        std::uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
        float a = static_cast<float>(p >> 24) * w;
        acc[0] += static_cast<float>((p >> 16) & 255) * a;
        acc[1] += static_cast<float>((p >> 8) & 255) * a;
        acc[2] += static_cast<float>(p & 255) * a;
        acc[3] += a;
    };
    for (int j = 0; j < outHeight; ++j) {
        for (int i = 0; i < outWidth; ++i) {
            Vec2 q = toPicture.Apply({i + 0.5f, j + 0.5f});
            float u = q.x - 0.5f, v = q.y - 0.5f;
            if (u < -1 || v < -1 || u > width || v > height) continue;
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            float fx = u - x0, fy = v - y0;
            float acc[4] = {0, 0, 0, 0};
            texel(x0, y0, acc, (1 - fx) * (1 - fy));
            texel(x0 + 1, y0, acc, fx * (1 - fy));
            texel(x0, y0 + 1, acc, (1 - fx) * fy);
            texel(x0 + 1, y0 + 1, acc, fx * fy);
            if (acc[3] > 0.5f)
                out[static_cast<size_t>(j) * static_cast<size_t>(outWidth) + i] =
                    Pack(acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]);
        }
    }
}

bool AllOpaque(const std::uint32_t* argb, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if ((argb[i] >> 24) != 255) return false;
    return true;
}

bool AllOpaqueRgba(const std::uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

} // namespace Platform
