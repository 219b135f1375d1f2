// The intro screen's button picture of a scene: the start position, cropped
// round the board and scaled down.
#pragma once

#include <QImage>
#include <algorithm>
#include <array>

#include "camera.h"

inline constexpr int kThumbWidth = 131;
inline constexpr int kThumbHeight = 91;

// cells[s][code] for squares 1 to 32 and codes 0 to 4.
inline QImage compose_start_position(const QImage& background,
                                     const std::array<std::array<QImage, 5>, 33>& cells) {
  QImage img = background.convertToFormat(QImage::Format_RGB888);
  for (int s = 1; s <= 32; ++s) {
    const int code = s <= 12 ? 3 : (s >= 21 ? 1 : 0);
    const QImage& c = cells[s][code];
    for (int y = 0; y < c.height(); ++y)
      std::copy_n(c.constScanLine(y), 3 * c.width(), img.scanLine(kCellY[s] + y) + 3 * kCellX[s]);
  }
  return img;
}

inline QImage make_thumbnail(const QImage& scene) {
  return scene.copy(40, 18, 660, 458)
      .scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB888);
}
