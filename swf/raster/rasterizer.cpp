#include "swf/raster/raster.h"

namespace tovra::raster {

void Rasterizer::Fill(PixelBuffer&, const Path&, FillRule, const Paint&,
                      const RasterOptions&) {}

void Rasterizer::FillShared(PixelBuffer& target, std::span<const SharedFill> fills,
                            const RasterOptions& options) {
  for (const SharedFill& f : fills) {
    if (f.path) Fill(target, *f.path, f.rule, f.paint, options);
  }
}

void Rasterizer::Stroke(PixelBuffer&, const Path&, double, const Paint&,
                        const RasterOptions&) {}

void Fill(PixelBuffer& target, const Path& path, FillRule rule, const Paint& paint,
          const RasterOptions& options) {
  Rasterizer().Fill(target, path, rule, paint, options);
}

void Stroke(PixelBuffer& target, const Path& path, double width, const Paint& paint,
            const RasterOptions& options) {
  Rasterizer().Stroke(target, path, width, paint, options);
}

}  // namespace tovra::raster
