// Anti-aliased filling and stroking of paths into a premultiplied pixel buffer.
// Coverage is exact area per pixel (paths are flattened to lines first); every pixel is
// composited "source over" once per call. Everything is clipped to the buffer, and any
// input (empty, degenerate, huge or non-finite coordinates) is drawn soundly or not at all.
#pragma once

#include <span>
#include <vector>

#include "swf/raster/coverage.h"
#include "swf/raster/flatten.h"
#include "swf/raster/geometry.h"
#include "swf/raster/paint.h"
#include "swf/raster/pixel.h"

namespace tovra::raster {

struct RasterOptions {
  bool anti_alias = true;  // off: a pixel is painted fully when at least half covered
};

// One fill of a shape layer that is drawn together with its neighbours (see FillShared).
struct SharedFill {
  const Path* path = nullptr;
  FillRule rule = FillRule::kEvenOdd;
  Paint paint;
};

// Keeps scratch memory between calls: drawing many shapes and glyphs through one
// Rasterizer allocates nothing once it has warmed up. Not for use by two threads at once.
class Rasterizer {
 public:
  void Fill(PixelBuffer& target, const Path& path, FillRule rule, const Paint& paint,
            const RasterOptions& options = {});

  // Several fills in one pass: where fills share an edge, each takes its share of the
  // pixel's coverage, so no background shows through a seam between two fills. The
  // fills are expected not to overlap (as in a shape layer); where their shares of a
  // pixel add up to more than the whole pixel, they are scaled back to it.
  void FillShared(PixelBuffer& target, std::span<const SharedFill> fills,
                  const RasterOptions& options = {});

  // Round caps and round joins; `width` in device pixels (the caller applies any
  // minimum). A subpath that ends with Close, or comes back to its starting point, is
  // stroked as a closed loop.
  void Stroke(PixelBuffer& target, const Path& path, double width, const Paint& paint,
              const RasterOptions& options = {});

 private:
  // Per-pixel sums of the shares that fills drawn together put into one pixel.
  struct SharedPixel {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied colour, weighted by coverage
    float coverage = 0;
  };

  void FillFlat(PixelBuffer& target, const FlatPath& path, FillRule rule, const Paint& paint,
                const RasterOptions& options);
  void ShareSpan(int x, int y, const CoverageSpan& span, const Paint& paint);
  void ResolveShared(Pixel* row);

  FlatPath flat_;
  FlatPath outline_;
  CoverageGrid grid_;
  std::vector<CoverageSpan> spans_;
  std::vector<CoverageSpan> full_spans_;
  std::vector<Pixel> shade_;
  std::vector<FlatPath> shared_paths_;
  std::vector<CoverageGrid> shared_grids_;
  std::vector<char> shared_active_;   // fills that draw anything at all
  std::vector<char> shared_in_band_;  // fills that reach into the current band
  std::vector<char> shared_opaque_;   // fills whose paint hides what lies below
  std::vector<SharedPixel> shared_row_;  // indexed by target column
  std::vector<int> shared_columns_;      // the columns shared_row_ holds sums for
};

// One-off conveniences over a temporary Rasterizer.
void Fill(PixelBuffer& target, const Path& path, FillRule rule, const Paint& paint,
          const RasterOptions& options = {});
void Stroke(PixelBuffer& target, const Path& path, double width, const Paint& paint,
            const RasterOptions& options = {});

}  // namespace tovra::raster
