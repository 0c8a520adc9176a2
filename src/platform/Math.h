/*
 * Provides float value types for positions, colours and rectangles, and the affine transform that
 * carries points from one space to another. Everything is inline and without shared state.
 * Interpolation does not clamp its factor, and equality compares components exactly, with no
 * tolerance. Angles are degrees at the interface and radians inside.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace Platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero s gives infinities or NaN, not an error.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // A t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

// Colour components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: halfway from White to Clear is 0.5 in r, g, b and
    // a, so the colour darkens as it fades.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle given by its lower-left corner and its extent.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 Size() const { return {width, height}; }
    // Both edges count as inside, so a point on the border shared by two rectangles is in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: (x', y') = (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Scales first, then rotates counter-clockwise (y up), then moves. Trs({5, 0}, 90, {2, 1})
    // takes (1, 0) to (2, 0), then to (0, 2), then to (5, 2), up to rounding.
    static Affine Trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right-hand transform acts first: (parent * child).Apply(p) is
    // parent.Apply(child.Apply(p)), so the operands cannot be swapped.
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves the translation out, as directions and offsets need.
    constexpr Vec2 ApplyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    bool Invertible() const { return a * d - b * c != 0; }
    // The identity when the transform is not invertible (scaled to zero).
    Affine Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        // Inverts the 2x2 part, then sends the translation back through it: a scale of 2 with tx =
        // 4 becomes 0.5 with tx = -2, so x = 6 returns to 1.
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Vec2 Translation() const { return {tx, ty}; }
    // The angle of the transformed x axis, so a negative x scale reads as a half turn.
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    // x is never negative; y takes the sign of the determinant. A scale of (-1, 1) reads as (1,
    // -1), which together with the half turn from RotationDegrees describes the same transform.
    // When sx is 0 the determinant is 0 too, and dividing by 1 gives 0.
    Vec2 LossyScale() const {
        float sx = std::sqrt(a * a + b * b);
        float sy = (a * d - b * c) / (sx == 0 ? 1 : sx);
        return {sx, sy};
    }
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace Platform
