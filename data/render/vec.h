// Small 3-vector arithmetic for the renderer.
#pragma once

#include <algorithm>
#include <cmath>

struct V3 {
  float x = 0, y = 0, z = 0;
  constexpr V3() = default;
  constexpr V3(float a, float b, float c) : x(a), y(b), z(c) {}
  constexpr V3 operator+(V3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr V3 operator-(V3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr V3 operator-() const { return {-x, -y, -z}; }
  constexpr V3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr V3 operator*(V3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr V3 operator/(float s) const { return {x / s, y / s, z / s}; }
  V3& operator+=(V3 o) { return *this = *this + o; }
  V3& operator*=(float s) { return *this = *this * s; }
  V3& operator*=(V3 o) { return *this = *this * o; }
};

constexpr V3 operator*(float s, V3 v) {
  return v * s;
}
constexpr float dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(V3 v) {
  return std::sqrt(dot(v, v));
}
inline V3 normalize(V3 v) {
  return v / length(v);
}
constexpr V3 lerp(V3 a, V3 b, float t) {
  return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr float clamp01(float x) {
  return x < 0 ? 0 : (x > 1 ? 1 : x);
}
constexpr float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline V3 reflect(V3 d, V3 n) {
  return d - n * (2 * dot(d, n));
}

// An sRGB colour given in 0..255 as linear light.
inline V3 srgb(int r, int g, int b) {
  auto lin = [](int c) {
    const float s = c / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  return {lin(r), lin(g), lin(b)};
}
