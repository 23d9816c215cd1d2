// Fills of one shape layer drawn in one pass. Where two fills meet, each edge pixel is
// partly covered by both; drawn one after the other, the second would only cover what
// the first left of the background, and a faint seam of background would show along
// every shared edge. Here the partly covered pixels collect every fill's share first,
// and are composited once: share_i * colour_i summed, over what was there.
#include <algorithm>
#include <cmath>

#include "swf/raster/paint_row.h"
#include "swf/raster/raster.h"

namespace tovra::raster {

void Rasterizer::FillShared(PixelBuffer& target, std::span<const SharedFill> fills,
                            const RasterOptions& options) {
  if (!target.Usable()) return;
  if (shared_paths_.size() < fills.size()) shared_paths_.resize(fills.size());
  if (shared_grids_.size() < fills.size()) shared_grids_.resize(fills.size());
  const DeviceBox visible{0, 0, static_cast<double>(target.width),
                          static_cast<double>(target.height)};
  shared_active_.assign(fills.size(), false);
  shared_opaque_.assign(fills.size(), false);
  RowRange all{target.height, 0};
  for (std::size_t i = 0; i < fills.size(); ++i) {
    const SharedFill& f = fills[i];
    if (!f.path || !PaintsAnything(f.paint)) continue;
    const FlatPath& flat = shared_paths_[i];
    if (!Flatten(*f.path, visible, shared_paths_[i]) || flat.subpaths.empty()) continue;
    const RowRange rows = RowsOf(flat.bounds, target.height);
    if (rows.end <= rows.first) continue;
    shared_active_[i] = true;
    shared_opaque_[i] = IsOpaque(f.paint);
    all = {std::min(all.first, rows.first), std::max(all.end, rows.end)};
  }
  if (shared_row_.size() < static_cast<std::size_t>(target.width)) shared_row_.resize(target.width);

  for (int band = all.first; band < all.end; band += kBandRows) {
    shared_in_band_.assign(fills.size(), false);
    for (std::size_t i = 0; i < fills.size(); ++i) {
      if (!shared_active_[i]) continue;
      CoverageGrid& grid = shared_grids_[i];
      if (!grid.Reset(BandOf(shared_paths_[i].bounds, band), target.width, target.height)) continue;
      grid.AddPath(shared_paths_[i]);
      shared_in_band_[i] = true;
    }
    const int band_end = std::min(all.end, band + kBandRows);
    for (int y = band; y < band_end; ++y) {
      for (std::size_t i = 0; i < fills.size(); ++i) {
        CoverageGrid& grid = shared_grids_[i];
        if (!shared_in_band_[i] || y < grid.Top() || y >= grid.Bottom()) continue;
        grid.TakeRow(y, fills[i].rule, options.anti_alias, spans_);
        // Whole pixels are painted at once; edge pixels wait for their neighbours' shares.
        full_spans_.clear();
        for (const CoverageSpan& s : spans_) {
          if (s.level == kFullCoverage) {
            full_spans_.push_back(s);
          } else {
            ShareSpan(s.x, y, s, fills[i].paint);
          }
        }
        if (!full_spans_.empty()) PaintRow(target.Row(y), y, full_spans_, fills[i].paint, shared_opaque_[i],
                   shade_);
      }
      ResolveShared(target.Row(y));
    }
  }
}

void Rasterizer::ShareSpan(int x, int y, const CoverageSpan& span, const Paint& paint) {
  if (shade_.size() < static_cast<std::size_t>(span.length)) shade_.resize(span.length);
  ShadeSpan(paint, x, y, span.length, shade_.data());
  const float share = span.level / static_cast<float>(kFullCoverage);
  for (int k = 0; k < span.length; ++k) {
    SharedPixel& p = shared_row_[x + k];
    if (p.coverage == 0) shared_columns_.push_back(x + k);
    Pixel c = shade_[k];
    p.r += share * RedOf(c);
    p.g += share * GreenOf(c);
    p.b += share * BlueOf(c);
    p.a += share * AlphaOf(c);
    p.coverage += share;
  }
}

void Rasterizer::ResolveShared(Pixel* row) {
  for (int x : shared_columns_) {
    SharedPixel& p = shared_row_[x];
    // Shares beyond a whole pixel (fills that overlap) are scaled back to one.
    const float scale = p.coverage > 1 ? 1 / p.coverage : 1;
    const float keep = 1 - p.a * scale / kFullCoverage;  // what shows of the pixel below
    const Pixel dst = row[x];
    auto channel = [&](float sum, std::uint8_t below) {
      float v = sum * scale + below * keep + 0.5f;
      return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
    };
    std::uint8_t a = channel(p.a, AlphaOf(dst));
    row[x] = PackPixel(a, std::min(a, channel(p.r, RedOf(dst))),
                       std::min(a, channel(p.g, GreenOf(dst))),
                       std::min(a, channel(p.b, BlueOf(dst))));
    p = SharedPixel{};
  }
  shared_columns_.clear();
}

}  // namespace tovra::raster
