/*
 * Each Fill or Stroke flattens its path against the visible box into the reused flat_ buffer. A
 * stroke is then turned into an outline filled non-zero. FillFlat rasterises the result in bands
 * of kBandRows rows, resetting grid_ for each band before adding the path and painting each row's
 * spans.
 */
#include "swf/raster/raster.h"

#include <algorithm>

#include "swf/raster/paint_row.h"
#include "swf/raster/stroke_outline.h"

namespace tovra::raster {
namespace {

// Curves are worth flattening finely only where they can show.
DeviceBox VisibleBox(const PixelBuffer& target) {
  return {0, 0, static_cast<double>(target.width), static_cast<double>(target.height)};
}

}  // namespace

void Rasterizer::Fill(PixelBuffer& target, const Path& path, FillRule rule,
                      const Paint& paint, const RasterOptions& options) {
  if (!target.Usable() || !PaintsAnything(paint)) return;
  if (!Flatten(path, VisibleBox(target), flat_)) return;
  FillFlat(target, flat_, rule, paint, options);
}

void Rasterizer::Stroke(PixelBuffer& target, const Path& path, double width,
                        const Paint& paint, const RasterOptions& options) {
  // Written as !(width > 0) so that NaN widths are rejected as well.
  if (!target.Usable() || !PaintsAnything(paint) || !(width > 0)) return;
  // A curve just outside the target can still reach into it with the pen's width.
  const double reach = std::min(width / 2, kCoordinateLimit) + 1;
  DeviceBox visible = VisibleBox(target);
  visible = {visible.x0 - reach, visible.y0 - reach, visible.x1 + reach, visible.y1 + reach};
  if (!Flatten(path, visible, flat_)) return;
  BuildStrokeOutline(flat_, width, outline_);
  FillFlat(target, outline_, FillRule::kNonZero, paint, options);
}

void Rasterizer::FillFlat(PixelBuffer& target, const FlatPath& path, FillRule rule,
                          const Paint& paint, const RasterOptions& options) {
  if (path.subpaths.empty()) return;
  // Bands start at the first row the bounds touch and advance by kBandRows. A band that clips to
  // nothing makes Reset return false and is skipped.
  const RowRange rows = RowsOf(path.bounds, target.height);
  const bool opaque = IsOpaque(paint);
  for (int band = rows.first; band < rows.end; band += kBandRows) {
    if (!grid_.Reset(BandOf(path.bounds, band), target.width, target.height)) continue;
    grid_.AddPath(path);
    for (int y = grid_.Top(); y < grid_.Bottom(); ++y) {
      // TakeRow clears each row as it reads it, leaving the grid empty for the next band.
      grid_.TakeRow(y, rule, options.anti_alias, spans_);
      if (!spans_.empty()) PaintRow(target.Row(y), y, spans_, paint, opaque, shade_);
    }
  }
}

void Fill(PixelBuffer& target, const Path& path, FillRule rule, const Paint& paint,
          const RasterOptions& options) {
  // A temporary Rasterizer allocates fresh scratch memory on every call.
  Rasterizer().Fill(target, path, rule, paint, options);
}

void Stroke(PixelBuffer& target, const Path& path, double width, const Paint& paint,
            const RasterOptions& options) {
  Rasterizer().Stroke(target, path, width, paint, options);
}

}  // namespace tovra::raster
