/*
 * Fills all 256 table entries by walking the ratios with one forward cursor over the stops. The
 * cursor only advances, so stops are read in ratio order.
 */
#include "swf/raster/paint.h"

namespace tovra::raster {

GradientTable BuildGradientTable(std::span<const GradientStop> stops) {
  GradientTable table{};
  if (stops.empty()) return table;
  std::size_t next = 0;  // first stop whose ratio is >= r
  for (int r = 0; r < kGradientTableSize; ++r) {
    while (next < stops.size() && stops[next].ratio < r) ++next;
    Rgba c;
    if (next == 0) {
      c = stops.front().color;
    } else if (next == stops.size()) {
      c = stops.back().color;
    } else {
      const GradientStop& lo = stops[next - 1];
      const GradientStop& hi = stops[next];
      int span = hi.ratio - lo.ratio;
      int t = r - lo.ratio;
      auto mix = [&](std::uint8_t x, std::uint8_t y) {
        // Adding span/2 rounds the blend. For example, lo red 255, hi red 0, lo ratio 0, hi ratio
        // 255, r 128: (255*127 + 127) / 255 = 127.
        return static_cast<std::uint8_t>((x * (span - t) + y * t + span / 2) / span);
      };
      c = span <= 0 ? hi.color
                    : Rgba{mix(lo.color.r, hi.color.r), mix(lo.color.g, hi.color.g),
                           mix(lo.color.b, hi.color.b), mix(lo.color.a, hi.color.a)};
    }
    table[r] = Premultiply(c);
  }
  return table;
}

}  // namespace tovra::raster
