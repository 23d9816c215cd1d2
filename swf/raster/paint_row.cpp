#include "swf/raster/paint_row.h"

#include <algorithm>

#include "swf/raster/composite.h"
#include "swf/raster/shade.h"

namespace tovra::raster {
namespace {

void PaintSolid(Pixel* row, const Coverage* coverage, int count, Pixel color) {
  int i = 0;
  while (i < count) {
    Coverage level = coverage[i];
    int end = i + 1;
    while (end < count && coverage[end] == level) ++end;
    if (level == kFullCoverage && AlphaOf(color) == kFullCoverage) {
      std::fill(row + i, row + end, color);
    } else if (level != 0) {
      Pixel src = level == kFullCoverage ? color : ScalePixel(color, FactorOf(level));
      for (int k = i; k < end; ++k) row[k] = BlendOver(row[k], src);
    }
    i = end;
  }
}

void BlendShaded(Pixel* row, const Coverage* coverage, const Pixel* src, int count) {
  for (int k = 0; k < count; ++k) {
    Coverage level = coverage[k];
    Pixel s = level == kFullCoverage ? src[k] : ScalePixel(src[k], FactorOf(level));
    row[k] = BlendOver(row[k], s);
  }
}

}  // namespace

bool PaintsAnything(const Paint& paint) {
  if (const auto* solid = std::get_if<SolidPaint>(&paint)) return AlphaOf(solid->color) != 0;
  if (const auto* bitmap = std::get_if<BitmapPaint>(&paint)) {
    return bitmap->image && bitmap->image->width > 0 && bitmap->image->height > 0 &&
           bitmap->image->pixels.size() >=
               static_cast<std::size_t>(bitmap->image->width) * bitmap->image->height;
  }
  return true;
}

void PaintRow(Pixel* row, int x, int y, const Coverage* coverage, int count,
              const Paint& paint, std::vector<Pixel>& shade) {
  if (const auto* solid = std::get_if<SolidPaint>(&paint)) {
    PaintSolid(row, coverage, count, solid->color);
    return;
  }
  if (shade.size() < static_cast<std::size_t>(count)) shade.resize(count);
  // Shade only the covered stretches: glyph counters and shape holes cost nothing.
  int i = 0;
  while (i < count) {
    if (coverage[i] == 0) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < count && coverage[end] != 0) ++end;
    if (const auto* gradient = std::get_if<GradientPaint>(&paint)) {
      ShadeGradient(*gradient, x + i, y, end - i, shade.data());
    } else {
      ShadeBitmap(std::get<BitmapPaint>(paint), x + i, y, end - i, shade.data());
    }
    BlendShaded(row + i, coverage + i, shade.data(), end - i);
    i = end;
  }
}

}  // namespace tovra::raster
