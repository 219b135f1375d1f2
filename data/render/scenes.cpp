#include "scenes.h"

#include <cmath>

#include "materials.h"

namespace {

uint32_t square_seed(float u, float v, uint32_t base) {
  return base + static_cast<uint32_t>(std::floor(u)) * 13u +
         static_cast<uint32_t>(std::floor(v)) * 131u;
}

// A soft studio: a bright box light where the key light is, a pale ceiling.
std::function<V3(V3)> studio(V3 key_dir, V3 top, V3 bottom, V3 box) {
  const V3 l = normalize(key_dir);
  return [=](V3 d) {
    V3 c = lerp(bottom, top, smoothstep(-0.3f, 0.9f, d.z));
    c += box * smoothstep(0.86f, 0.97f, dot(d, l));
    return c;
  };
}

// A stack of count men of one colour standing on the table.
void add_stack(Style& st, int code, float u, float v, int count) {
  for (int i = 0; i < count; ++i) {
    const float du = 0.015f * std::sin(i * 2.1f), dv = 0.015f * std::cos(i * 1.7f);
    st.props.push_back(make_piece(st, code, u + du, v + dv, -st.thickness + i * kManHeight));
  }
}

Style classic(int scene) {
  Style st;
  st.scene = scene;
  st.key_dir = V3(-0.12f, 0.6f, 1.0f);
  st.key_colour = V3(2.3f, 2.15f, 1.9f);
  st.sky = V3(0.42f, 0.42f, 0.45f);
  st.ground = V3(0.16f, 0.13f, 0.1f);
  st.environment =
      studio(st.key_dir, V3(0.7f, 0.68f, 0.66f), V3(0.12f, 0.1f, 0.08f), V3(3, 2.9f, 2.7f));
  st.square = [](float u, float v, bool dark) {
    Surface s;
    const uint32_t seed = square_seed(u, v, dark ? 300 : 100);
    const bool along = (static_cast<int>(u) + static_cast<int>(v) / 2) % 2 == 0;
    s.albedo =
        dark ? wood(u + seed * 0.37f, v, along, srgb(120, 72, 40), srgb(70, 38, 20), seed)
             : wood(u + seed * 0.37f, v, along, srgb(232, 204, 150), srgb(196, 160, 104), seed);
    s.specular = 0.25f;
    s.gloss = 45;
    s.reflect = 0.14f;
    return s;
  };
  st.frame = [](float u, float v, float e, int side) {
    Surface s;
    const bool along = side == 0 || side == 2;
    s.albedo = wood(u, v, along, srgb(128, 52, 28), srgb(78, 28, 14), 900 + side);
    if (e > 0.12f && e < 0.145f) s.albedo = srgb(226, 200, 150);  // boxwood stringing
    s.specular = 0.35f;
    s.gloss = 50;
    s.reflect = 0.18f;
    return s;
  };
  st.board_front = [](float u, float z) {
    Surface s;
    s.albedo = wood(u, z * 3, true, srgb(110, 44, 24), srgb(66, 24, 12), 950);
    s.specular = 0.3f;
    s.gloss = 40;
    s.reflect = 0.1f;
    return s;
  };
  st.table = [](float u, float v) {
    Surface s;
    s.albedo = cloth(u, v, srgb(36, 92, 52), 77);
    s.specular = 0.04f;
    s.gloss = 6;
    return s;
  };
  st.white = {
      srgb(240, 226, 196), srgb(214, 190, 150), 1, 0.45f, 45, 0.18f, srgb(230, 180, 70), false};
  st.black = {srgb(44, 30, 24), srgb(18, 12, 10), 1, 0.55f, 55, 0.22f, srgb(235, 185, 70), false};
  add_stack(st, 1, 9.45f, 2.2f, 3);
  add_stack(st, 3, 9.45f, 5.8f, 3);
  return st;
}

Style night() {
  Style st = classic(2);
  // The board under a lamp; the room round it in moonlight.
  st.table = [](float u, float v) {
    Surface s;
    s.albedo = cloth(u, v, srgb(30, 70, 60), 77);
    s.specular = 0.06f;
    s.gloss = 8;
    return s;
  };
  st.surround_light = [](V3 p) {
    const float ex = std::fmax(-0.52f - p.x, p.x - 8.52f),
                ey = std::fmax(-0.52f - p.y, p.y - 8.52f);
    const float out = std::hypot(std::fmax(ex, 0.0f), std::fmax(ey, 0.0f));
    const float lamp = std::exp(-out * out / 1.2f);
    const V3 moon(0.09f, 0.12f, 0.22f);
    return lerp(moon, V3(1, 1, 1), lamp);
  };
  // A candle on the table at the right.
  Turned candle;
  candle.cu = 10.3f;
  candle.cv = 3.6f;
  candle.z0 = -st.thickness;
  candle.radius = 0.42f;
  candle.height = 1.25f;
  candle.profile = [](float rho, float h) {
    const float dish = std::fmax(rho - 0.4f, std::fabs(h - 0.03f) - 0.03f);
    const float stick = std::fmax(rho - 0.1f, std::fabs(h - 0.55f) - 0.5f);
    return std::fmin(dish, stick);
  };
  candle.surface = [](V3 l, V3 n) {
    Surface s;
    s.normal = n;
    if (l.z < 0.07f) {
      s.albedo = srgb(200, 160, 80);
      s.metal = 1;
      s.specular = 1;
      s.reflect = 0.6f;
    } else {
      s.albedo = srgb(240, 232, 210);
      s.specular = 0.2f;
      const float glow = smoothstep(0.75f, 1.05f, l.z);
      s.emission = V3(1.4f, 0.8f, 0.3f) * glow;
    }
    return s;
  };
  st.props.push_back(candle);
  Turned flame;
  flame.cu = candle.cu;
  flame.cv = candle.cv;
  flame.z0 = candle.z0 + 1.06f;
  flame.radius = 0.06f;
  flame.height = 0.2f;
  flame.casts_shadow = false;
  flame.profile = [](float rho, float h) {
    const float w = 0.045f * std::sin(3.1416f * std::fmin(1.0f, h / 0.18f)) + 0.004f;
    return std::fmax(rho - w, std::fabs(h - 0.09f) - 0.09f);
  };
  flame.surface = [](V3 l, V3 n) {
    Surface s;
    s.normal = n;
    s.albedo = V3(0, 0, 0);
    s.specular = 0;
    const float core = 1.0f - smoothstep(0.0f, 0.18f, l.z);
    s.emission = lerp(V3(6, 3.2f, 0.9f), V3(8, 7, 5), core * 0.6f);
    return s;
  };
  st.props.push_back(flame);
  const V3 base_light = st.surround_light(V3(0, 0, 0));
  (void)base_light;
  auto moonlit = st.surround_light;
  st.surround_light = [moonlit, candle](V3 p) {
    const float d = std::hypot(p.x - candle.cu, p.y - candle.cv);
    const float glow = 0.9f * std::exp(-d * d / 0.6f);
    return moonlit(p) + V3(1.0f, 0.6f, 0.25f) * glow;
  };
  return st;
}

}  // namespace

Style make_style(int scene) {
  switch (scene) {
    case 2:
      return night();
    default:
      return classic(scene);
  }
}
