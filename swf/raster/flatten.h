// Paths flattened to polylines, in device pixels: what coverage and strokes work from.
#pragma once

#include <vector>

#include "swf/raster/geometry.h"

namespace tovra::raster {

// Curves are cut into lines until no line strays further than this from its curve.
inline constexpr double kFlatnessPx = 0.1;

// Coordinates are pulled into this range first: far beyond any screen, yet small enough
// that differences and products of two coordinates stay finite.
inline constexpr double kCoordinateLimit = 1e9;

struct DeviceBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct FlatPath {
  struct Subpath {
    int begin = 0;  // index into points
    int end = 0;    // one past the last point
    bool closed = false;
    bool has_segments = false;  // at least one line or curve (a lone MoveTo has none)
  };
  std::vector<Point> points;
  std::vector<Subpath> subpaths;
  DeviceBox bounds;  // of all points; meaningless when points is empty

  void Clear() {
    points.clear();
    subpaths.clear();
  }
};

// Returns false (and leaves `out` empty) when the path holds a non-finite coordinate:
// such a path is not drawn at all. Curves, and parts of curves, lying wholly outside
// `visible` are replaced by their chords: that changes nothing inside it, and keeps the
// number of lines to what can show.
bool Flatten(const Path& path, const DeviceBox& visible, FlatPath& out);

}  // namespace tovra::raster
