/*
 * Builds the movie's shapes as DefineShape records in twips, converting pixel sizes with Px. Most
 * shapes follow one path: a Box in twips, a fill style, and AddBox, which emits a move and four
 * edges with fill style 1 inside and an optional line style 1. OutlinedBox adds the one-pixel
 * black line and grows the bounds by half its width. BlockRowShape repeats AddBox once per block,
 * while PhotoStripShape shares each edge between neighbouring cells. Gradient and bitmap fills get
 * matrices that map their own space onto the box.
 */
#include "tools/movie_builder/shapes.h"

#include "tools/movie_builder/units.h"

namespace tovra::movie {
namespace {

constexpr std::uint16_t kOnePixelLine = swf::kTwipsPerPixel;
// Gradients are defined on a square of this size, centred on its origin.
constexpr double kGradientSquare = 32768.0;
// The two gradient stops span the whole ratio range, so the colour runs from one edge of the box
// to the other.
constexpr std::uint8_t kFirstRatio = 0, kLastRatio = 255;

struct Box {
  swf::Twips x0, y0, x1, y1;
};

Box CentredBox(double w_px, double h_px) {
  const swf::Twips w = Px(w_px), h = Px(h_px);
  // The far edge is x0 + w rather than w / 2, so an odd width keeps its full size: w = 9141 gives
  // -4570 to 4571.
  return {-w / 2, -h / 2, -w / 2 + w, -h / 2 + h};
}

// Clockwise on screen, so the inside is on the right of every edge: fill 1.
void AddBox(std::vector<swf::ShapeRecord>& records, const Box& box, std::uint32_t fill,
            std::uint32_t line) {
  // fill0 is 0, so the outside stays empty. The four edges sum to zero, which closes the path back
  // at move_to.
  swf::StyleChange start;
  start.move_to = {box.x0, box.y0};
  start.fill0 = 0;
  start.fill1 = fill;
  start.line = line;
  records.push_back(start);
  records.push_back(swf::StraightEdge{box.x1 - box.x0, 0});
  records.push_back(swf::StraightEdge{0, box.y1 - box.y0});
  records.push_back(swf::StraightEdge{box.x0 - box.x1, 0});
  records.push_back(swf::StraightEdge{0, box.y0 - box.y1});
}

swf::Rect Grown(const Box& box, swf::Twips by) {
  // The Rect order is x min, x max, y min, y max, grown equally on every side.
  return {box.x0 - by, box.x1 + by, box.y0 - by, box.y1 + by};
}

swf::FillStyle HorizontalGradient(const Box& box) {
  swf::FillStyle fill;
  fill.kind = swf::FillKind::kLinearGradient;
  // The gradient square is scaled to the box in each axis and moved to the box's centre, so the
  // gradient runs along x across exactly the box width.
  fill.matrix = {(box.x1 - box.x0) / kGradientSquare, 0, 0, (box.y1 - box.y0) / kGradientSquare,
                 (box.x0 + box.x1) / 2.0, (box.y0 + box.y1) / 2.0};
  fill.gradient = {{kFirstRatio, kBlue}, {kLastRatio, kDarkBlue}};
  return fill;
}

swf::FillStyle BitmapFill(std::uint16_t bitmap_id, int bitmap_w, int bitmap_h, const Box& box) {
  swf::FillStyle fill;
  fill.kind = swf::FillKind::kClippedBitmap;
  fill.bitmap_id = bitmap_id;
  // The scale is box twips per bitmap pixel in each axis, with the translation at the box's
  // top-left. The whole bitmap covers the box, stretched if the proportions differ.
  fill.matrix = {double(box.x1 - box.x0) / bitmap_w, 0, 0, double(box.y1 - box.y0) / bitmap_h,
                 double(box.x0), double(box.y0)};
  return fill;
}

swf::DefineShape OutlinedBox(std::uint16_t id, const Box& box, swf::FillStyle fill) {
  swf::DefineShape shape;
  shape.id = id;
  // Half the line width is added because the stroke straddles the box's edges.
  shape.bounds = Grown(box, kOnePixelLine / 2);
  shape.shape.styles.fills = {std::move(fill)};
  shape.shape.styles.lines = {{kOnePixelLine, kBlack}};
  // Style indices are 1-based, so 1 refers to the single fill and the single line.
  AddBox(shape.shape.records, box, 1, 1);
  return shape;
}

}  // namespace

swf::DefineShape StageGradientShape(std::uint16_t id) {
  const Box box{0, 0, Px(kStageWidth), Px(kStageHeight)};
  return OutlinedBox(id, box, HorizontalGradient(box));
}

swf::DefineShape GradientPanelShape(std::uint16_t id, double w_px, double h_px) {
  const Box box = CentredBox(w_px, h_px);
  return OutlinedBox(id, box, HorizontalGradient(box));
}

swf::DefineShape OutlinedBoxShape(std::uint16_t id, double w_px, double h_px, swf::Rgba fill) {
  swf::FillStyle solid;
  solid.color = fill;
  return OutlinedBox(id, CentredBox(w_px, h_px), solid);
}

swf::DefineShape BlockRowShape(std::uint16_t id, int count, double pitch_px, double w_px,
                               double h_px) {
  swf::DefineShape shape;
  shape.id = id;
  swf::FillStyle solid;
  solid.color = kLightGrey;
  shape.shape.styles.fills = {solid};
  shape.shape.styles.lines = {{kOnePixelLine, kBlack}};
  const swf::Twips h = Px(h_px);
  // all starts with zero width. The first block sets its left end, and each block extends its
  // right end.
  Box all{0, -h / 2, 0, -h / 2 + h};
  for (int i = 0; i < count; ++i) {
    // Each block is centred in its pitch slot. With pitch 40.4 and width 24, block i starts at i *
    // 40.4 + 8.2 pixels.
    const swf::Twips x0 = Px(i * pitch_px + (pitch_px - w_px) / 2);
    const Box block{x0, -h / 2, x0 + Px(w_px), -h / 2 + h};
    if (i == 0) all.x0 = block.x0;
    all.x1 = block.x1;
    AddBox(shape.shape.records, block, 1, 1);
  }
  // With a count of 0, the bounds collapse to the line width around x = 0.
  shape.bounds = Grown(all, kOnePixelLine / 2);
  return shape;
}

swf::DefineShape PictureShape(std::uint16_t id, std::uint16_t bitmap_id, int bitmap_w,
                              int bitmap_h, double w_px, double h_px) {
  const Box box = CentredBox(w_px, h_px);
  swf::DefineShape shape;
  shape.id = id;
  // There is no outline, so the bounds equal the box.
  shape.bounds = Grown(box, 0);
  shape.shape.styles.fills = {BitmapFill(bitmap_id, bitmap_w, bitmap_h, box)};
  // Line style 0 means the edges are not stroked.
  AddBox(shape.shape.records, box, 1, 0);
  return shape;
}

swf::DefineShape PhotoStripShape(std::uint16_t id, const std::vector<Photo>& photos,
                                 std::uint16_t first_bitmap_id, double w_px, double h_px,
                                 double photo_h_px) {
  const std::size_t n = photos.size();
  const swf::Twips width = Px(w_px), half_h = Px(h_px) / 2, half_photo = Px(photo_h_px) / 2;
  std::vector<swf::Twips> edges(n + 1);  // cell boundaries, left to right
  // Integer division keeps the last edge at exactly width and lets cell widths differ by at most
  // one twip.
  for (std::size_t i = 0; i <= n; ++i) edges[i] = static_cast<swf::Twips>(width * i / n);

  swf::DefineShape shape;
  shape.id = id;
  // The bounds use the full strip height, while the photographs fill only photo_h of it.
  shape.bounds = {0, width, -half_h, half_h};
  for (std::size_t i = 0; i < n; ++i) {
    shape.shape.styles.fills.push_back(
        BitmapFill(static_cast<std::uint16_t>(first_bitmap_id + i), photos[i].size.width,
                   photos[i].size.height, {edges[i], -half_photo, edges[i + 1], half_photo}));
  }
  // Every boundary is drawn once, with the cell on each side as its two fills,
  // so neighbouring photographs meet without a seam.
  auto& records = shape.shape.records;
  // fill0 is the fill on the left of the edges that follow and fill1 the fill on their right, in
  // their direction of travel.
  auto change = [&](swf::Twips x, swf::Twips y, std::uint32_t left, std::uint32_t right) {
    swf::StyleChange c;
    c.move_to = {x, y};
    c.fill0 = left;
    c.fill1 = right;
    records.push_back(c);
  };
  const std::uint32_t cells = static_cast<std::uint32_t>(n);
  // Top edges run right (the cell lies on their right), bottom edges run left.
  for (std::uint32_t i = 0; i < cells; ++i) {
    // Running right in y-down space puts the inside below the edge, on its right, so cell i's fill
    // i + 1 is fill1.
    change(edges[i], -half_photo, 0, i + 1);
    records.push_back(swf::StraightEdge{edges[i + 1] - edges[i], 0});
    // The bottom edge runs left from the next boundary, so the cell above it again lies on its
    // right.
    change(edges[i + 1], half_photo, 0, i + 1);
    records.push_back(swf::StraightEdge{edges[i] - edges[i + 1], 0});
  }
  // Boundaries run down: the cell to the left of x lies on their right.
  for (std::uint32_t i = 0; i <= cells; ++i) {
    // At boundary i, fill0 is cell i (fill i + 1) and fill1 is cell i - 1 (fill i). At i = 0 fill1
    // is 0, and at i = n fill0 is 0, which closes the strip's two ends.
    change(edges[i], -half_photo, i < cells ? i + 1 : 0, i);
    // Each boundary spans the photograph height, from -half_photo to half_photo.
    records.push_back(swf::StraightEdge{0, 2 * half_photo});
  }
  return shape;
}

}  // namespace tovra::movie
