/*
 * Ray tracer for the board scene. pixel sends a jittered grid of rays through the camera. trace
 * keeps the nearest of the table plane, the board slab with its height-field frame, every Style
 * prop and an optional extra piece, then asks the Style for a Surface according to what was hit.
 * shade lights that surface with the key light, a soft shadow, occlusion, a highlight and a
 * Fresnel-weighted reflection of the environment. When a Touch is passed, it records whether the
 * extra piece darkened a point and how many samples hit it. make_piece builds men and kings as
 * Turned objects, and encode_pixel turns linear colour into dithered sRGB bytes.
 */
#include "world.h"

#include <cmath>

#include "camera.h"
#include "noise.h"

namespace {

constexpr float kInf = 1e30f;

// Signed distance to a 2D box with half-extents bx and by and corners rounded by r; negative
// inside.
float sd_round_box(float px, float py, float bx, float by, float r) {
  const float qx = std::fabs(px) - bx + r, qy = std::fabs(py) - by + r;
  const float ox = std::fmax(qx, 0.0f), oy = std::fmax(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
}

// One turned man standing on h = 0: a disc with a rounded, bevelled rim, a
// groove round its side and a shallow recess in its top.
float man_profile(float rho, float h) {
  // A rounded box in (rho, h) centred at half height, which is a disc of radius kPieceRadius with
  // a rim radius of 0.032.
  const float r = kPieceRadius, ht = kManHeight;
  float d = sd_round_box(rho, h - ht * 0.5f, r, ht * 0.5f, 0.032f);
  const float groove = std::hypot(rho - r, h - ht * 0.5f) - 0.011f;
  // fmax with the negated distance subtracts a ring of radius 0.011 running round the side at
  // mid-height.
  d = std::fmax(d, -groove);
  const float recess = sd_round_box(rho, h - ht, r * 0.6f, 0.01f, 0.004f);
  // Subtracts a thin rounded slab of radius 0.6r at the top, leaving a shallow recess.
  return std::fmax(d, -recess);
}

// Inside test of a five-pointed crown in the top face, in units of its size;
// y points away from the viewer. Returns coverage 0 or 1.
bool in_crown(float x, float y) {
  const float ax = std::fabs(x);
  // Outside half-width 0.62 or below the band's bottom edge at -0.42.
  if (ax > 0.62f || y < -0.42f) return false;
  if (y < -0.22f) return true;  // band
  // Five points at x = 0, +-0.3, +-0.6 with valleys between.
  const float k = ax / 0.3f;
  const float frac = std::fabs(k - std::round(k));  // 0 at a point, 0.5 at a valley
  // Point heights fall linearly into the valleys. At ax = 0.3, frac is 0 and the top is 0.42; at
  // ax = 0.45, frac is 0.5 and the top is -0.04.
  const float top = 0.42f - frac * 2.0f * 0.46f;
  if (y <= top && ax <= 0.6f) return true;
  const float px = std::round(k) * 0.3f;
  // A ball of radius 0.075 sits at y = 0.47 above the nearest point.
  return std::hypot(ax - px, y - 0.47f) < 0.075f;  // balls on the points
}

float crown_coverage(float x, float y) {
  // Four taps against the crown's hard edge: the ray samples do the rest.
  const float e = 0.02f;
  // Four taps give coverage in steps of 0.25.
  int n = 0;
  n += in_crown(x - e, y - e);
  n += in_crown(x + e, y - e);
  n += in_crown(x - e, y + e);
  n += in_crown(x + e, y + e);
  return n / 4.0f;
}

V3 piece_albedo(const PieceLook& look, V3 l, uint32_t seed) {
  switch (look.pattern) {
    case 1: {  // wood cut across the grain of a plank
      // The ring phase follows x, bent by noise. The pores are stretched so they stay fine across
      // y and z.
      const float w = l.x * 9.0f + 2.2f * fbm3(l.x * 3, l.y * 14, l.z * 14, 3, seed);
      const float ring = 0.5f + 0.5f * std::sin(w * 6.2832f);
      const float pores = noise3(l.x * 60, l.y * 220, l.z * 220, seed + 7);
      return lerp(look.base, look.grain, 0.55f * ring * ring + 0.12f * pores);
    }
    case 2: {  // marble veins
      const float t = fbm3(l.x * 6, l.y * 6, l.z * 6, 4, seed);
      // Raising |sin| to the 10th power narrows the bright part to thin veins.
      const float vein = std::pow(std::fabs(std::sin((l.x + l.y) * 12.0f + t * 9.0f)), 10.0f);
      return lerp(look.base, look.grain, vein);
    }
    case 3: {  // speckled stone
      const float s = fbm3(l.x * 30, l.y * 30, l.z * 30, 3, seed);
      // Flecks appear only where fine noise exceeds about 0.7.
      const float fleck = smoothstep(0.68f, 0.74f, noise3(l.x * 90, l.y * 90, l.z * 90, seed + 3));
      return lerp(look.base, look.grain, 0.6f * s + 0.4f * fleck);
    }
    case 4: {  // glass: faint inner swirl
      const float s = fbm3(l.x * 8, l.y * 8, l.z * 8, 3, seed);
      return lerp(look.base, look.grain, s * 0.6f);
    }
    default:
      // A plain base with about ±5% variation.
      return look.base * (0.95f + 0.1f * noise3(l.x * 40, l.y * 40, l.z * 40, seed));
  }
}

}  // namespace

Turned make_piece(const Style& style, int code, float cu, float cv, float z0) {
  // Codes 2 and 4 are kings. Codes 1 and 2 use the white look; 3 and 4 use the black.
  const bool king = code == 2 || code == 4;
  const PieceLook& look = code <= 2 ? style.white : style.black;
  Turned t;
  t.cu = cu;
  t.cv = cv;
  t.z0 = z0;
  // The 0.002 margin keeps the bounding cylinder from clipping the profile's surface.
  t.radius = kPieceRadius + 0.002f;
  t.height = (king ? 2 : 1) * kManHeight + 0.002f;
  if (king) {
    // A king is the union of two men, the second raised by one man's height.
    t.profile = [](float rho, float h) {
      return std::fmin(man_profile(rho, h), man_profile(rho, h - kManHeight));
    };
  } else {
    t.profile = man_profile;
  }
  // The seed depends on position and set. For example, white at (9.45, 2.2) gives 1000 +
  // int(571.85) = 1571.
  const uint32_t seed = 1000u + static_cast<uint32_t>(cu * 37 + cv * 101) + (code <= 2 ? 0 : 500);
  // look is captured by value, so the surface callback keeps its own copy.
  t.surface = [look, king, seed](V3 l, V3 n) {
    Surface s;
    s.normal = n;
    s.albedo = piece_albedo(look, l, seed);
    s.specular = look.specular;
    s.gloss = look.gloss;
    s.reflect = look.reflect;
    const float rho = std::hypot(l.x, l.y);
    const float top = (king ? 2 : 1) * kManHeight;
    // The top face is where the normal points mostly up and the point lies within 0.02 of the top.
    const bool on_top = n.z > 0.8f && l.z > top - 0.02f;
    if (on_top) {
      // Turned rings on the top face.
      const float ring = std::fabs(rho - kPieceRadius * 0.8f);
      if (ring < 0.006f) s.albedo = s.albedo * 0.55f;
      if (look.ring && std::fabs(rho - kPieceRadius * 0.72f) < 0.012f) {
        s.albedo = look.trim;
        s.metal = 1.0f;
        s.specular = 1.0f;
        s.reflect = 0.6f;
        s.gloss = 60;
      }
      if (king) {
        const float size = kPieceRadius * 0.56f;
        // Flipping y makes the crown's y point away from the viewer, as in_crown expects; the
        // crown spans 0.56 of the radius per unit.
        const float c = crown_coverage(l.x / size, -l.y / size);
        if (c > 0) {
          s.albedo = lerp(s.albedo, look.trim, c);
          s.metal = c;
          s.specular = lerp(s.specular, 1.2f, c);
          s.reflect = lerp(s.reflect, 0.7f, c);
          s.gloss = lerp(s.gloss, 50.0f, c);
        }
      }
    }
    // The joint between the two men of a king.
    if (king && std::fabs(l.z - kManHeight) < 0.006f) s.albedo = s.albedo * 0.4f;
    return s;
  };
  return t;
}

// Nearest hit found so far. t starts at kInf so any hit replaces it, and each intersection routine
// keeps only hits nearer than t.
struct Renderer::Hit {
  float t = kInf;
  int kind = 0;  // 0 nothing, 1 table, 2 board top, 3 board front, 4 turned object
  const Turned* obj = nullptr;
  V3 normal;
};

Renderer::Renderer(const Style& style, int samples_per_axis) : style_(style), n_(samples_per_axis) {
  eye_ = V3(Camera::kEye[0], Camera::kEye[1], Camera::kEye[2]);
  // Directions at pixels (0,0), (1,0) and (0,1). pixel forms any sample's direction as d0_ +
  // dx_*sx + dy_*sy.
  const auto a = Camera::direction(0, 0), b = Camera::direction(1, 0), c = Camera::direction(0, 1);
  d0_ = V3(a[0], a[1], a[2]);
  dx_ = V3(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
  dy_ = V3(c[0] - a[0], c[1] - a[1], c[2] - a[2]);
  light_ = normalize(style.key_dir);
}

// e is the largest per-axis distance outside the 8 by 8 playing area; inside, the height is 0.
float Renderer::board_height(float u, float v) const {
  const float e = std::fmax(std::fmax(-u, u - 8), std::fmax(-v, v - 8));
  if (e <= 0) return 0;
  const float w = style_.frame_width, hf = style_.frame_height;
  const float bevel = 0.09f, round = 0.06f;
  // The frame climbs to frame_height over the first 0.09. At e = 0.045, smoothstep gives 0.5, so h
  // = hf/2.
  float h = hf * smoothstep(0.0f, bevel, e);
  if (e > w - round) {
    const float q = std::fmin(e - (w - round), round);
    // Rounds the outer 0.06 of the frame with a quarter circle: q = 0 gives hf, and q = round
    // gives hf - round.
    h = hf - round + std::sqrt(std::fmax(0.0f, round * round - q * q));
  }
  return h;
}

bool Renderer::hit_board(V3 o, V3 d, Hit& hit) const {
  const float w = style_.frame_width;
  // Bounding slab: the playing area widened by the frame, from the table at -thickness up to the
  // frame's top.
  const float lo[3] = {-w, -w, -style_.thickness};
  const float hi[3] = {8 + w, 8 + w, style_.frame_height};
  const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  float t0 = 0, t1 = kInf;
  int entry_axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab axis misses unless its origin lies between that axis's planes.
    if (std::fabs(dd[i]) < 1e-12f) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - oo[i]) / dd[i], b = (hi[i] - oo[i]) / dd[i];
    if (a > b) std::swap(a, b);
    // Records the axis whose plane was entered last, which is the face the ray comes in through.
    if (a > t0) {
      t0 = a;
      entry_axis = i;
    }
    t1 = std::fmin(t1, b);
  }
  // Empty interval, or something nearer has already been hit.
  if (t0 >= t1 || t0 >= hit.t) return false;
  V3 p = o + d * t0;
  // Entering through a side plane while below the surface height means the ray hits the front
  // face, kind 3, with a normal facing back toward the ray.
  if (entry_axis != 2) {
    // Entered through a side; only the near face (v = 8 + w) faces the camera.
    if (p.z <= board_height(p.x, p.y)) {
      hit.t = t0;
      hit.kind = 3;
      hit.normal =
          entry_axis == 0 ? V3(d.x > 0 ? -1.f : 1.f, 0, 0) : V3(0, d.y > 0 ? -1.f : 1.f, 0);
      return true;
    }
  }
  // March the height field down from the entry, then bisect.
  const float dxy = std::hypot(d.x, d.y);
  // Steps 0.004 units horizontally. Dividing by the horizontal component lengthens the steps for
  // steep rays, and the 1e-3 floor bounds them.
  const float step = 0.004f / std::fmax(dxy, 1e-3f);
  float ta = t0, tb = t0;
  bool found = false;
  for (float t = t0; t <= t1; t += step) {
    p = o + d * t;
    if (p.z <= board_height(p.x, p.y)) {
      tb = t;
      found = true;
      break;
    }
    ta = t;
    if (p.z < 0 && p.x > 0 && p.x < 8 && p.y > 0 && p.y < 8) {
      tb = t;
      found = true;
      break;
    }
  }
  if (!found) {
    // The exit point may lie just under the surface.
    p = o + d * t1;
    if (p.z > board_height(p.x, p.y) + 1e-4f) return false;
    tb = t1;
  }
  // Ten halvings of the bracket between the last point above and the first point below shrink it
  // 1024 times.
  for (int i = 0; i < 10; ++i) {
    const float tm = 0.5f * (ta + tb);
    p = o + d * tm;
    (p.z <= board_height(p.x, p.y) ? tb : ta) = tm;
  }
  if (tb >= hit.t) return false;
  p = o + d * tb;
  const float eps = 0.002f;
  // Central differences of the height field give the slope, and so the normal.
  const float gx = (board_height(p.x + eps, p.y) - board_height(p.x - eps, p.y)) / (2 * eps);
  const float gy = (board_height(p.x, p.y + eps) - board_height(p.x, p.y - eps)) / (2 * eps);
  hit.t = tb;
  hit.kind = 2;
  hit.normal = normalize(V3(-gx, -gy, 1));
  return true;
}

bool Renderer::hit_turned(const Turned& obj, V3 o, V3 d, float tmax, Hit& hit) const {
  // Bounding cylinder.
  const float ox = o.x - obj.cu, oy = o.y - obj.cv;
  // Quadratic for the ray against the infinite vertical cylinder. a is the squared horizontal
  // speed, so vertical rays are rejected.
  const float a = d.x * d.x + d.y * d.y;
  const float b = 2 * (ox * d.x + oy * d.y);
  const float c = ox * ox + oy * oy - obj.radius * obj.radius;
  const float disc = b * b - 4 * a * c;
  if (disc <= 0 || a < 1e-12f) return false;
  const float sq = std::sqrt(disc);
  float t0 = (-b - sq) / (2 * a), t1 = (-b + sq) / (2 * a);
  // Clips the cylinder interval to the object's base and top planes.
  const float za = (obj.z0 - o.z) / d.z, zb = (obj.z0 + obj.height - o.z) / d.z;
  t0 = std::fmax(t0, std::fmin(za, zb));
  t1 = std::fmin(t1, std::fmax(za, zb));
  // tmax is the nearest hit so far, so farther objects stop early.
  t1 = std::fmin(t1, tmax);
  if (t0 >= t1) return false;
  float t = std::fmax(t0, 0.0f);
  // Sphere tracing for at most 80 steps. Each step is 0.9 of the profile distance, which leaves a
  // margin because the profiles only estimate distance.
  for (int i = 0; i < 80 && t < t1; ++i) {
    const V3 p = o + d * t;
    const float rho = std::hypot(p.x - obj.cu, p.y - obj.cv);
    const float dist = obj.profile(rho, p.z - obj.z0);
    if (dist < 2e-4f) {
      const float e = 5e-4f;
      const float h = p.z - obj.z0;
      const float gr = obj.profile(rho + e, h) - obj.profile(rho - e, h);
      const float gh = obj.profile(rho, h + e) - obj.profile(rho, h - e);
      // Unit radial direction. On the axis, the radial part of the gradient is dropped.
      const float rx = rho > 1e-6f ? (p.x - obj.cu) / rho : 0.0f;
      const float ry = rho > 1e-6f ? (p.y - obj.cv) / rho : 0.0f;
      hit.t = t;
      hit.kind = 4;
      hit.obj = &obj;
      // The normal is the profile gradient, with its radial part mapped back onto x and y.
      hit.normal = normalize(V3(rx * gr, ry * gr, gh));
      return true;
    }
    t += dist * 0.9f;
  }
  return false;
}

float Renderer::shadow(V3 p, const Turned* extra, bool on_table, Touch* touch) const {
  float lit = 1.0f;
  const V3 L = light_;
  auto object_shadow = [&](const Turned& obj) {
    if (!obj.casts_shadow) return 1.0f;
    // The light ray's path across the object's height, in the ground plane.
    const float top = obj.z0 + obj.height;
    // The key directions used all point upward, so a point above the object's top cannot be
    // shadowed by it.
    if (p.z >= top) return 1.0f;
    // Ray parameter at which the light ray reaches the top's height.
    const float t_top = (top - p.z) / L.z;
    const float ax = p.x - obj.cu, ay = p.y - obj.cv;
    const float bx = ax + L.x * t_top, by = ay + L.y * t_top;
    const float sx = bx - ax, sy = by - ay;
    const float s2 = sx * sx + sy * sy;
    // Closest approach, in the ground plane, of that ray segment to the object's axis. If it stays
    // more than radius + 0.12 away, the march is skipped.
    const float k = s2 > 0 ? std::fmax(0.0f, std::fmin(1.0f, -(ax * sx + ay * sy) / s2)) : 0.0f;
    const float dist = std::hypot(ax + sx * k, ay + sy * k);
    if (dist > obj.radius + 0.12f) return 1.0f;
    float res = 1.0f, t = 0.004f;
    for (int i = 0; i < 48 && t < t_top + 0.01f; ++i) {
      const V3 q = p + L * t;
      const float rho = std::hypot(q.x - obj.cu, q.y - obj.cv);
      const float dd = obj.profile(rho, q.z - obj.z0);
      if (dd < 1e-4f) return 0.0f;
      // The smallest ratio of distance to travelled length, scaled by key_softness, sets the width
      // of the penumbra.
      res = std::fmin(res, style_.key_softness * dd / t);
      // Steps are clamped to 0.004..0.04 so thin parts are not jumped over.
      t += std::fmax(0.004f, std::fmin(dd, 0.04f));
    }
    return smoothstep(0.0f, 1.0f, res);
  };
  for (const Turned& obj : style_.props) lit *= object_shadow(obj);
  if (extra) {
    const float s = object_shadow(*extra);
    if (s < 1.0f && touch) touch->shade = true;
    lit *= s;
  }
  if (on_table) {
    // The board slab's own shadow on the table.
    const float w = style_.frame_width;
    float best = kInf;
    // Five samples up the light ray, from the point to the slab's full height. Each measures the
    // signed distance to the board's footprint, which is negative inside.
    for (int i = 0; i <= 4; ++i) {
      const float t = (style_.thickness + style_.frame_height) * i / 4.0f / L.z;
      const float qx = p.x + L.x * t, qy = p.y + L.y * t;
      const float ex = std::fmax(-w - qx, qx - 8 - w), ey = std::fmax(-w - qy, qy - 8 - w);
      const float outside =
          std::hypot(std::fmax(ex, 0.0f), std::fmax(ey, 0.0f)) + std::fmin(std::fmax(ex, ey), 0.0f);
      best = std::fmin(best, outside);
    }
    // Fully shadowed 0.05 inside the footprint and fully lit 0.12 outside.
    lit *= smoothstep(-0.05f, 0.12f, best);
  }
  return lit;
}

float Renderer::occlusion(V3 p, const Turned* extra, bool on_table, Touch* touch) const {
  float ao = 1.0f;
  auto contact = [&](const Turned& obj) {
    // Darkening at an object's foot applies only to points within 0.02 of its base height.
    if (std::fabs(p.z - obj.z0) > 0.02f) return 1.0f;
    const float rho = std::hypot(p.x - obj.cu, p.y - obj.cv);
    if (rho > obj.radius + 0.1f) return 1.0f;
    // At rho of radius - 0.03 or less the factor is 0.45, rising to 1 at radius + 0.1.
    return 1.0f - 0.55f * (1.0f - smoothstep(obj.radius - 0.03f, obj.radius + 0.1f, rho));
  };
  for (const Turned& obj : style_.props) ao *= contact(obj);
  if (extra) {
    const float a = contact(*extra);
    if (a < 1.0f && touch) touch->shade = true;
    ao *= a;
  }
  if (on_table) {
    const float w = style_.frame_width;
    const float ex = std::fmax(-w - p.x, p.x - 8 - w), ey = std::fmax(-w - p.y, p.y - 8 - w);
    const float outside = std::hypot(std::fmax(ex, 0.0f), std::fmax(ey, 0.0f));
    // The table is darkened to 0.55 at the board's edge, recovering with a decay length of 0.12.
    ao *= 1.0f - 0.45f * std::exp(-outside / 0.12f);
  } else if (p.z < 0.001f) {
    // Inner corner where the squares meet the frame.
    const float e = std::fmax(std::fmax(-p.x, p.x - 8), std::fmax(-p.y, p.y - 8));
    // Squares near the frame: the factor is 0.7 at the edge and fades about 0.05 inward.
    if (e < 0) ao *= 1.0f - 0.3f * std::exp(e / 0.05f);
  }
  return ao;
}

V3 Renderer::shade(const Surface& s, V3 p, V3 view, float shadow, float ao) const {
  (void)p;
  const V3 n = s.normal;
  const float ndl = std::fmax(0.0f, dot(n, light_));
  // Hemisphere ambient: sky colour for up-facing normals, ground colour for down-facing ones.
  const V3 ambient = lerp(style_.ground, style_.sky, 0.5f + 0.5f * n.z) * ao;
  // Diffuse light is scaled by 1 - metal, so fully metal surfaces have none.
  V3 c = s.albedo * (style_.key_colour * (ndl * shadow) + ambient) * (1.0f - s.metal);
  // view points from the eye to the surface, so light minus view gives the half vector.
  const V3 h = normalize(light_ - view);
  // Blinn-Phong highlight, scaled up with gloss, and zero where the surface faces away from the
  // light.
  const float highlight = std::pow(std::fmax(0.0f, dot(n, h)), s.gloss) * s.specular * shadow *
                          (s.gloss + 8.0f) / 25.0f * (ndl > 0 ? 1.0f : 0.0f);
  const V3 tint = lerp(V3(1, 1, 1), s.albedo, s.metal);
  c += style_.key_colour * tint * highlight;
  if (s.reflect > 0 && style_.environment) {
    const V3 r = reflect(view, n);
    const float cosv = std::fmax(0.0f, -dot(view, n));
    const float f0 = lerp(0.04f, 1.0f, s.metal);
    // Schlick's Fresnel term, with f0 rising from 0.04 for non-metals to 1 for metals.
    const float fres = f0 + (1.0f - f0) * std::pow(1.0f - cosv, 5.0f);
    c += style_.environment(r) * tint * (s.reflect * fres * (0.5f + 0.5f * ao));
  }
  // Metals also pick up ambient tinted by their albedo, since their diffuse term was removed.
  if (s.metal > 0) c += s.albedo * ambient * (0.35f * s.metal);
  return c + s.emission;
}

V3 Renderer::trace(V3 o, V3 d, const Turned* extra, Touch* touch) const {
  Hit hit;
  // Table plane.
  if (d.z < 0) {
    // The table is the plane z = -thickness, hit only by rays heading down.
    const float t = (-style_.thickness - o.z) / d.z;
    if (t > 0) {
      hit.t = t;
      hit.kind = 1;
      hit.normal = V3(0, 0, 1);
    }
  }
  // Each test replaces the hit only when nearer, so the order does not change which surface is
  // nearest.
  hit_board(o, d, hit);
  for (const Turned& obj : style_.props) hit_turned(obj, o, d, hit.t, hit);
  // The extra piece is tested last, so a true result means it is the nearest surface and the
  // sample is counted.
  if (extra && hit_turned(*extra, o, d, hit.t, hit) && touch) ++touch->piece_samples;
  // A ray that hits nothing shows the environment, or black when there is none.
  if (hit.kind == 0) return style_.environment ? style_.environment(d) : V3(0, 0, 0);
  const V3 p = o + d * hit.t;
  Surface s;
  V3 light_scale(1, 1, 1);
  bool on_table = false;
  switch (hit.kind) {
    case 1:
      s = style_.table(p.x, p.y);
      on_table = true;
      if (style_.surround_light) light_scale = style_.surround_light(p);
      break;
    case 2: {
      const float e = std::fmax(std::fmax(-p.x, p.x - 8), std::fmax(-p.y, p.y - 8));
      if (e <= 0) {
        // The clamp keeps p.x = 8 in column 7. A square is dark when column + row is odd.
        const int col = std::min(7, std::max(0, static_cast<int>(p.x)));
        const int row = std::min(7, std::max(0, static_cast<int>(p.y)));
        s = style_.square(p.x, p.y, (col + row) % 2 == 1);
      } else {
        int side = 0;
        // The side is the direction of greatest excess: 0 beyond v = 0, 1 beyond u = 8, 2 beyond v
        // = 8, and 3 beyond u = 0.
        const float dist[4] = {-p.y, p.x - 8, p.y - 8, -p.x};
        for (int i = 1; i < 4; ++i)
          if (dist[i] > dist[side]) side = i;
        s = style_.frame(p.x, p.y, e, side);
      }
      // Combine the surface's own relief with the height field's normal.
      const V3 base = hit.normal;
      const V3 rel = s.normal;
      // Adds the surface's tilt to the height-field normal in x and y, and multiplies their z
      // parts.
      s.normal = normalize(V3(base.x + rel.x, base.y + rel.y, base.z * rel.z));
      break;
    }
    case 3:
      s = style_.board_front(p.x, p.z);
      s.normal = hit.normal;
      break;
    case 4: {
      const Turned& obj = *hit.obj;
      s = obj.surface(V3(p.x - obj.cu, p.y - obj.cv, p.z - obj.z0), hit.normal);
      // The surround light is not applied to the extra piece.
      if (&obj != extra && style_.surround_light) light_scale = style_.surround_light(p);
      break;
    }
  }
  // Starting the shadow test 0.002 out along the normal keeps a surface from shadowing itself.
  const V3 q = p + s.normal * 0.002f;
  float sh = shadow(q, extra, on_table, touch);
  float ao = hit.kind == 4 ? 1.0f : occlusion(p, extra, on_table, touch);
  if (hit.kind == 4) {
    const float h = p.z - hit.obj->z0;
    // For turned objects, occlusion depends on height above the base: 0.55 at the base, 1 from
    // 0.07 up.
    ao = 0.55f + 0.45f * smoothstep(0.0f, 0.07f, h);
    if (hit.obj != extra) {
      // Props and pieces shade one another little; keep only their own shadowing.
    }
  }
  // Board fronts get 10% less key light.
  if (hit.kind == 3) sh *= 0.9f;
  if (style_.spot) light_scale *= style_.spot(p);
  return shade(s, p, d, sh, ao) * light_scale;
}

V3 Renderer::pixel(int x, int y, const Turned* extra, Touch* touch) const {
  V3 sum;
  for (int j = 0; j < n_; ++j) {
    for (int i = 0; i < n_; ++i) {
      // The jitter is fixed per sample index, so repeated renders match.
      const float jx = hash01(x * n_ + i, y * n_ + j, 1, 77);
      const float jy = hash01(x * n_ + i, y * n_ + j, 2, 77);
      // Each sample stays in the middle half of its sub-cell. With n_ = 2 and i = 0, sx lies
      // between x + 0.125 and x + 0.375.
      const float sx = x + (i + 0.25f + 0.5f * jx) / n_;
      const float sy = y + (j + 0.25f + 0.5f * jy) / n_;
      const V3 d = normalize(d0_ + dx_ * sx + dy_ * sy);
      sum += trace(eye_, d, extra, touch);
    }
  }
  return sum / static_cast<float>(n_ * n_);
}

void encode_pixel(V3 c, int x, int y, float exposure, uint8_t out[3]) {
  const float ch[3] = {c.x, c.y, c.z};
  for (int i = 0; i < 3; ++i) {
    float v = std::fmax(0.0f, ch[i] * exposure);
    // v(1 + v/9)/(1 + v) maps 1 to 0.556 and 3 to exactly 1; anything brighter is then clamped.
    v = v * (1.0f + v / 9.0f) / (1.0f + v);  // soft shoulder, white at 3
    v = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
    // Triangular dither of one step.
    const float dither = hash01(x, y, i, 4242) + hash01(x, y, i + 3, 4243) - 1.0f;
    const float q = std::round(v * 255.0f + dither);
    // Clamps to 0..255 after rounding, since the dither can push values past either end.
    out[i] = static_cast<uint8_t>(std::fmax(0.0f, std::fmin(255.0f, q)));
  }
}
