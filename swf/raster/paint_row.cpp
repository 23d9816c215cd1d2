/*
 * Composites one row of coverage spans. Solid paints take a per-span fill-or-blend loop. Other
 * paints go through ShadeSpan: straight into the target when the paint is opaque and the span
 * fully covered, otherwise into the `shade` scratch buffer. There BlendShaded scales the colour by
 * coverage and composites it over the row.
 */
#include "swf/raster/paint_row.h"

#include <algorithm>

#include "swf/raster/composite.h"
#include "swf/raster/shade.h"

namespace tovra::raster {
namespace {

void PaintSolid(Pixel* row, std::span<const CoverageSpan> spans, Pixel color) {
  // Only an opaque colour on a fully covered span can overwrite pixels instead of blending.
  const bool opaque = AlphaOf(color) == kFullCoverage;
  for (const CoverageSpan& s : spans) {
    Pixel* p = row + s.x;
    if (s.level == kFullCoverage && opaque) {
      std::fill(p, p + s.length, color);
      continue;
    }
    // For partial coverage, the premultiplied colour is scaled once per span rather than once per
    // pixel.
    Pixel src = s.level == kFullCoverage ? color : ScalePixel(color, FactorOf(s.level));
    for (int k = 0; k < s.length; ++k) p[k] = BlendOver(p[k], src);
  }
}

void BlendShaded(Pixel* row, const Pixel* src, int count, Coverage level) {
  if (level == kFullCoverage) {
    for (int k = 0; k < count; ++k) {
      // Photographs and opaque gradients are mostly opaque: nothing to blend.
      row[k] = AlphaOf(src[k]) == kFullCoverage ? src[k] : BlendOver(row[k], src[k]);
    }
    return;
  }
  unsigned factor = FactorOf(level);
  for (int k = 0; k < count; ++k) row[k] = BlendOver(row[k], ScalePixel(src[k], factor));
}

}  // namespace

bool PaintsAnything(const Paint& paint) {
  if (const auto* solid = std::get_if<SolidPaint>(&paint)) return AlphaOf(solid->color) != 0;
  if (const auto* bitmap = std::get_if<BitmapPaint>(&paint)) {
    // A bitmap paints only when its image is present and holds the pixels it claims; gradients
    // fall through to true.
    return bitmap->image && bitmap->image->Usable();
  }
  return true;
}

bool IsOpaque(const Paint& paint) {
  if (const auto* solid = std::get_if<SolidPaint>(&paint)) return AlphaOf(solid->color) == 255;
  if (const auto* gradient = std::get_if<GradientPaint>(&paint)) {
    // One translucent table entry is enough to make the whole gradient take the blending path.
    return std::all_of(gradient->table.begin(), gradient->table.end(),
                       [](Pixel p) { return AlphaOf(p) == 255; });
  }
  // Bitmaps always report false, so their spans are always shaded into scratch and blended.
  return false;
}

void ShadeSpan(const Paint& paint, int x, int y, int count, Pixel* out) {
  if (const auto* solid = std::get_if<SolidPaint>(&paint)) {
    std::fill(out, out + count, solid->color);
  } else if (const auto* gradient = std::get_if<GradientPaint>(&paint)) {
    ShadeGradient(*gradient, x, y, count, out);
  } else {
    ShadeBitmap(std::get<BitmapPaint>(paint), x, y, count, out);
  }
}

void PaintRow(Pixel* row, int y, std::span<const CoverageSpan> spans, const Paint& paint,
              bool opaque, std::vector<Pixel>& shade) {
  if (const auto* solid = std::get_if<SolidPaint>(&paint)) {
    PaintSolid(row, spans, solid->color);
    return;
  }
  std::size_t i = 0;
  while (i < spans.size()) {
    if (opaque && spans[i].level == kFullCoverage) {
      // Nothing below shows through: the paint goes straight into the target.
      ShadeSpan(paint, spans[i].x, y, spans[i].length, row + spans[i].x);
      ++i;
      continue;
    }
    // Shade each run of touching spans in one go, then blend span by span.
    std::size_t end = i + 1;
    while (end < spans.size() && spans[end].x == spans[end - 1].x + spans[end - 1].length) ++end;
    // For example, spans at x 10 (length 3) and x 13 (length 5) touch, giving x 10 and count 8. A
    // single ShadeSpan then fills shade[0..7], and each span reads it from offset spans[i].x - x.
    const int x = spans[i].x;
    const int count = spans[end - 1].x + spans[end - 1].length - x;
    // The scratch buffer only grows, so later rows and shapes reuse it without allocating.
    if (shade.size() < static_cast<std::size_t>(count)) shade.resize(count);
    ShadeSpan(paint, x, y, count, shade.data());
    for (; i < end; ++i) {
      BlendShaded(row + spans[i].x, shade.data() + (spans[i].x - x), spans[i].length,
                  spans[i].level);
    }
  }
}

}  // namespace tovra::raster
