// Renders one 3D scene into the game folder: its background "damier<N>.bmp",
// for every scene but 2 its image set (five pictures per cell) in
// "Images<set>", and its intro button picture "intro<N>.bmp".
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "camera.h"
#include "image_io.h"
#include "scenes.h"
#include "thumbnail.h"

namespace {

constexpr int kSamples = 3;
const char* const kKinds[5] = {"pv", "pb", "db", "pn", "dn"};

struct Background {
  std::vector<V3> linear;  // row by row
  QImage image;
};

Background render_background(const Renderer& r, const Style& st) {
  Background bg;
  bg.linear.resize(static_cast<size_t>(kSceneWidth) * kSceneHeight);
  bg.image = QImage(kSceneWidth, kSceneHeight, QImage::Format_RGB888);
  for (int y = 0; y < kSceneHeight; ++y) {
    uchar* line = bg.image.scanLine(y);
    for (int x = 0; x < kSceneWidth; ++x) {
      const V3 c = r.pixel(x, y, nullptr);
      bg.linear[static_cast<size_t>(y) * kSceneWidth + x] = c;
      encode_pixel(c, x, y, st.exposure, line + 3 * x);
    }
  }
  return bg;
}

// Distance in pixels from the centre of pixel (x, y) to the nearest pixel
// that another cell also covers.
float distance_to_neighbours(int s, int x, int y) {
  float best = 1e9f;
  for (int t = 1; t <= 32; ++t) {
    if (t == s) continue;
    const float dx = std::max({kCellX[t] - (x + 0.5f), (x + 0.5f) - (kCellX[t] + kCellSize), 0.0f});
    const float dy = std::max({kCellY[t] - (y + 0.5f), (y + 0.5f) - (kCellY[t] + kCellSize), 0.0f});
    best = std::min(best, std::hypot(dx, dy));
  }
  return best;
}

// Image rectangle that a piece and its shadow can reach, clipped to the cell.
std::array<int, 4> piece_reach(const Turned& piece, int s) {
  const float m = piece.radius + 0.2f;
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (int i = 0; i < 8; ++i) {
    const auto p = Camera::project(piece.cu + (i & 1 ? m : -m), piece.cv + (i & 2 ? m : -m),
                                   piece.z0 + (i & 4 ? piece.height : 0));
    x0 = std::min(x0, p[0]);
    y0 = std::min(y0, p[1]);
    x1 = std::max(x1, p[0]);
    y1 = std::max(y1, p[1]);
  }
  return {std::max(kCellX[s], static_cast<int>(std::floor(x0)) - 1),
          std::max(kCellY[s], static_cast<int>(std::floor(y0)) - 1),
          std::min(kCellX[s] + kCellSize, static_cast<int>(std::ceil(x1)) + 1),
          std::min(kCellY[s] + kCellSize, static_cast<int>(std::ceil(y1)) + 1)};
}

// The background's crop of cell s with the piece of the given code. A
// piece's soft shadow fades out before the strips that neighbouring cells
// also cover, so the cells can be drawn in any order.
QImage render_cell(const Renderer& r, const Style& st, const Background& bg, int s, int code) {
  QImage cell = bg.image.copy(kCellX[s], kCellY[s], kCellSize, kCellSize);
  if (code == 0) return cell;
  const auto c = square_centre(s);
  const Turned piece = make_piece(st, code, static_cast<float>(c[0]), static_cast<float>(c[1]));
  const auto reach = piece_reach(piece, s);
  for (int y = reach[1]; y < reach[3]; ++y) {
    for (int x = reach[0]; x < reach[2]; ++x) {
      Touch touch;
      V3 col = r.pixel(x, y, &piece, &touch);
      if (touch.piece_samples == 0 && !touch.shade) continue;
      if (touch.piece_samples == 0) {
        const float w = smoothstep(1.0f, 5.0f, distance_to_neighbours(s, x, y));
        if (w <= 0) continue;
        col = lerp(bg.linear[static_cast<size_t>(y) * kSceneWidth + x], col, w);
      }
      encode_pixel(col, x, y, st.exposure, cell.scanLine(y - kCellY[s]) + 3 * (x - kCellX[s]));
    }
  }
  return cell;
}

bool save(const QImage& img, const std::string& path) {
  if (save_bmp24(img, path)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <scene 1-8> <game folder>\n", argv[0]);
    return 2;
  }
  const int scene = std::atoi(argv[1]);
  if (scene < 1 || scene > 8) {
    std::fprintf(stderr, "scene must be 1 to 8, not %s\n", argv[1]);
    return 2;
  }
  const std::string dir = argv[2];
  const Style st = make_style(scene);
  const Renderer r(st, kSamples);
  Background bg = render_background(r, st);
  QImage& background = bg.image;
  const int set = image_set(scene);
  const std::string set_dir = dir + "/Images" + std::to_string(set);
  std::array<std::array<QImage, 5>, 33> cells;
  if (scene == 2) {
    // Night differs from the classic scene only outside the cells: take the
    // cells from the classic background, and its image set.
    const QImage day(QString::fromStdString(dir + "/damier1.bmp"));
    if (day.size() != background.size()) {
      std::fprintf(stderr, "cannot read %s/damier1.bmp\n", dir.c_str());
      return 1;
    }
    const QImage d = day.convertToFormat(QImage::Format_RGB888);
    for (int s = 1; s <= 32; ++s)
      for (int y = 0; y < kCellSize; ++y)
        std::copy_n(d.constScanLine(kCellY[s] + y) + 3 * kCellX[s], 3 * kCellSize,
                    background.scanLine(kCellY[s] + y) + 3 * kCellX[s]);
    for (int s = 1; s <= 32; ++s) {
      for (int k = 0; k < 5; ++k) {
        const std::string name = set_dir + "/" + kKinds[k] + "1_" + std::to_string(s) + ".bmp";
        cells[s][k] = QImage(QString::fromStdString(name)).convertToFormat(QImage::Format_RGB888);
        if (cells[s][k].size() != QSize(kCellSize, kCellSize)) {
          std::fprintf(stderr, "cannot read %s\n", name.c_str());
          return 1;
        }
      }
    }
  } else {
    for (int s = 1; s <= 32; ++s) {
      for (int k = 0; k < 5; ++k) {
        cells[s][k] = render_cell(r, st, bg, s, k);
        const std::string name =
            set_dir + "/" + kKinds[k] + std::to_string(set) + "_" + std::to_string(s) + ".bmp";
        if (!save(cells[s][k], name)) return 1;
      }
    }
  }
  if (!save(background, dir + "/damier" + std::to_string(scene) + ".bmp")) return 1;
  const QImage start = compose_start_position(background, cells);
  if (!save(make_thumbnail(start), dir + "/intro" + std::to_string(scene) + ".bmp")) return 1;
  return 0;
}
