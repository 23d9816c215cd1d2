// What each SWF style paints with, once placed on the screen: the rasteriser's paints
// and colours from fill and line styles, the object's colour transform and its world
// transform (character units -> device pixels).
#pragma once

#include <optional>

#include "swf/format/types.h"
#include "swf/player/dictionary.h"
#include "swf/player/settings.h"
#include "swf/raster/paint.h"

namespace tovra::player {

raster::Transform ToTransform(const swf::Matrix& m);
raster::ColorTransform ToColorTransform(const swf::ColorTransform& ct);

// A style colour through the colour transform, premultiplied.
raster::Pixel PaintColor(swf::Rgba color, const raster::ColorTransform& ct);

// Whether bitmap fills are sampled bilinearly under these settings.
bool SmoothBitmaps(const Settings& settings);

// Empty when the fill paints nothing: a missing bitmap, or a gradient or bitmap whose
// matrix collapses the plane.
std::optional<raster::Paint> FillPaint(const swf::FillStyle& fill, const raster::Transform& world,
                                       const raster::ColorTransform& ct,
                                       const Dictionary& dictionary, bool smooth_bitmaps);

}  // namespace tovra::player
