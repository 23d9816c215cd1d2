/*
 * Tests BuildOutline, which turns a swf::Shape's style-change and edge records into an Outline of
 * layers, each holding fill and stroke paths tagged with a style index. Select and AddSquare build
 * the records. Subpaths and SignedArea read the resulting raster::Path back as point lists and a
 * winding measure. Each test then checks the layer count, the number of fills and strokes, the
 * style indices, whether contours close, and their orientation. Fill contours are expected to come
 * out closed with their region on the right, that is with positive area in y-down coordinates,
 * whichever side of the edges named the fill.
 */
#include <gtest/gtest.h>

#include "swf/player/draw_outline.h"

namespace tovra::player {
namespace {

using raster::PathVerb;
using swf::CurvedEdge;
using swf::StraightEdge;
using swf::StyleChange;

// Every record built here carries move_to, so it starts a new run of edges at an absolute point. A
// zero style index selects nothing, which the last test relies on.
StyleChange Select(std::uint32_t fill0, std::uint32_t fill1, std::uint32_t line, swf::Twips x, swf::Twips y) {
  StyleChange change;
  change.move_to = std::array<swf::Twips, 2>{x, y};
  change.fill0 = fill0;
  change.fill1 = fill1;
  change.line = line;
  return change;
}

// A 100-twip square from (0, 0): clockwise on screen, or anticlockwise.
void AddSquare(swf::Shape& shape, std::uint32_t fill0, std::uint32_t fill1, bool clockwise, swf::Twips x = 0) {
  shape.records.push_back(Select(fill0, fill1, 0, x, 0));
  if (clockwise) {
    shape.records.insert(shape.records.end(), {StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, 0}, StraightEdge{0, -100}});
  } else {
    shape.records.insert(shape.records.end(), {StraightEdge{0, 100}, StraightEdge{100, 0}, StraightEdge{0, -100}, StraightEdge{-100, 0}});
  }
}

// Holds the points a subpath visits, in order, and whether a kClose ended it.
struct Subpath {
  std::vector<raster::Point> points;
  bool closed = false;
};

std::vector<Subpath> Subpaths(const raster::Path& path) {
  std::vector<Subpath> out;
  std::size_t p = 0;
  for (PathVerb verb : path.verbs) {
    switch (verb) {
      // Line and quad verbs append to the subpath opened by the preceding kMove.
      case PathVerb::kMove: out.push_back({{path.points[p++]}, false}); break;
      case PathVerb::kLine: out.back().points.push_back(path.points[p++]); break;
      // A quad consumes two points, the control and then the end, but only the end is kept. Areas
      // are therefore taken over the chord polygon.
      case PathVerb::kQuad: out.back().points.push_back(path.points[p + 1]); p += 2; break;
      case PathVerb::kClose: out.back().closed = true; break;
    }
  }
  return out;
}

// Positive for a contour clockwise on screen (y down): region on its right.
double SignedArea(const Subpath& s) {
  // Shoelace sum. For the clockwise square (0,0),(100,0),(100,100),(0,100),(0,0) the terms are 0,
  // 10000, 10000, 0, 0, so the result is 20000/2 = 10000. The repeated closing point only adds
  // zero terms.
  double area = 0;
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    const auto& a = s.points[i];
    // The index wraps, so an unclosed point list is still measured as if closed.
    const auto& b = s.points[(i + 1) % s.points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// Both cases must give the same style 1 and the same positive area. An anticlockwise square with
// its fill named on the left must therefore be reversed.
TEST(BuildOutline, ContoursHaveTheirRegionOnTheRightWhicheverSideNamesTheFill) {
  struct Case {
    const char* what;
    std::uint32_t fill0, fill1;
    bool clockwise;
  } cases[] = {
      {"clockwise, fill on the right", 0, 1, true},
      {"anticlockwise, fill on the left", 1, 0, false},
  };
  for (const auto& c : cases) {
    swf::Shape shape;
    // One fill style makes index 1 valid.
    shape.styles.fills.resize(1);
    AddSquare(shape, c.fill0, c.fill1, c.clockwise);
    const Outline outline = BuildOutline(shape);
    ASSERT_EQ(outline.layers.size(), 1u) << c.what;
    ASSERT_EQ(outline.layers[0].fills.size(), 1u) << c.what;
    EXPECT_EQ(outline.layers[0].fills[0].style, 1u);
    const auto subpaths = Subpaths(outline.layers[0].fills[0].path);
    ASSERT_EQ(subpaths.size(), 1u) << c.what;
    EXPECT_TRUE(subpaths[0].closed);
    // The move point plus four line ends, the last equal to the first.
    EXPECT_EQ(subpaths[0].points.size(), 5u) << c.what;  // back at the start
    EXPECT_DOUBLE_EQ(SignedArea(subpaths[0]), 10000) << c.what;
  }
}

// Fill 1 has edges on the top, left and bottom, plus the middle edge it shares with fill 2. Fill 2
// has the top, right and bottom of the right square, plus that same middle edge in reverse. One
// subpath of area 10000 per fill means the shared edge serves both fills. It also means the x=50
// cut is dropped rather than splitting the left square.
TEST(BuildOutline, SharedEdgesBoundBothFillsAndEdgesInsideOneFillBoundNone) {
  swf::Shape shape;
  shape.styles.fills.resize(2);
  // Left square fill 1, right square fill 2; the middle edge has 1 on its right... and
  // an edge with fill 1 on both sides cuts through the left square.
  shape.records.push_back(Select(0, 1, 0, 0, 0));
  shape.records.push_back(StraightEdge{100, 0});
  // Heading down on a y-down screen, the right-hand side is west, so fill1 (1) is the left square
  // and fill0 (2) the right one.
  shape.records.push_back(Select(2, 1, 0, 100, 0));  // going down: fill 2 on the left (east)
  shape.records.push_back(StraightEdge{0, 100});
  shape.records.push_back(Select(0, 1, 0, 100, 100));
  shape.records.push_back(StraightEdge{-100, 0});
  shape.records.push_back(StraightEdge{0, -100});
  // Fill 1 on both sides: this edge lies inside one region and bounds nothing.
  shape.records.push_back(Select(1, 1, 0, 50, 0));
  shape.records.push_back(StraightEdge{0, 100});
  shape.records.push_back(Select(0, 2, 0, 100, 0));
  shape.records.push_back(StraightEdge{100, 0});
  shape.records.push_back(StraightEdge{0, 100});
  shape.records.push_back(StraightEdge{-100, 0});
  const Outline outline = BuildOutline(shape);
  ASSERT_EQ(outline.layers[0].fills.size(), 2u);
  for (const auto& fill : outline.layers[0].fills) {
    const auto subpaths = Subpaths(fill.path);
    ASSERT_EQ(subpaths.size(), 1u) << "fill " << fill.style;
    EXPECT_DOUBLE_EQ(SignedArea(subpaths[0]), 10000) << "fill " << fill.style;
  }
}

// The right edge names fill 1 on its left, which is east and outside the square. The contour must
// still join into one closed loop of five points. Only the area's magnitude is checked, so its
// orientation is left open.
TEST(BuildOutline, EdgesNamingTheirFillOnTheWrongSideStillCloseUp) {
  swf::Shape shape;
  shape.styles.fills.resize(1);
  shape.records.push_back(Select(0, 1, 0, 0, 0));
  shape.records.push_back(StraightEdge{100, 0});
  shape.records.push_back(Select(1, 0, 0, 100, 0));  // wrong side
  shape.records.push_back(StraightEdge{0, 100});
  shape.records.push_back(Select(0, 1, 0, 100, 100));
  shape.records.push_back(StraightEdge{-100, 0});
  shape.records.push_back(StraightEdge{0, -100});
  const auto subpaths = Subpaths(BuildOutline(shape).layers[0].fills[0].path);
  ASSERT_EQ(subpaths.size(), 1u);
  EXPECT_EQ(subpaths[0].points.size(), 5u);
  EXPECT_DOUBLE_EQ(std::abs(SignedArea(subpaths[0])), 10000);
}

// Index 2 exists only in the new fill array, so the fill in layer 1 proves the change record
// resolves its own selections against its new styles. The record that carries new_styles is
// records[5]: the square's select and four edges come first.
TEST(BuildOutline, NewStylesStartALayerAndTheirOwnRecordUsesThem) {
  swf::Shape shape;
  shape.styles.fills.resize(1);
  AddSquare(shape, 0, 1, true);
  StyleChange change = Select(0, 2, 1, 200, 0);
  change.new_styles = swf::StyleArrays{{swf::FillStyle{}, swf::FillStyle{}}, {swf::LineStyle{}}};
  shape.records.push_back(change);
  shape.records.insert(shape.records.end(), {StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, 0}, StraightEdge{0, -100}});
  const Outline outline = BuildOutline(shape);
  ASSERT_EQ(outline.layers.size(), 2u);
  // Layers point into the shape's style arrays rather than holding copies, so the shape must
  // outlive the Outline.
  EXPECT_EQ(outline.layers[0].styles, &shape.styles);
  EXPECT_EQ(outline.layers[1].styles, &*std::get<StyleChange>(shape.records[5]).new_styles);
  ASSERT_EQ(outline.layers[1].fills.size(), 1u);
  EXPECT_EQ(outline.layers[1].fills[0].style, 2u);
  ASSERT_EQ(outline.layers[1].strokes.size(), 1u);
  EXPECT_TRUE(outline.layers[0].strokes.empty());
}

// Style 1 has a line plus a curve from (0,0), then a separate edge from (500,500). Both land in
// one stroke as two subpaths, giving verbs Move Line Quad Move Line. Style 2 is a triangle
// (0,0)→(100,100)→(0,100)→(0,0) that returns to its start, so it ends in kClose. That makes one
// stroke per line style, two in all.
TEST(BuildOutline, StrokesJoinConnectedEdgesAndCloseLoops) {
  swf::Shape shape;
  shape.styles.lines.resize(2);
  // An open run of a line and a curve, a separate piece, and a closed triangle.
  shape.records.push_back(Select(0, 0, 1, 0, 0));
  shape.records.push_back(StraightEdge{100, 0});
  shape.records.push_back(CurvedEdge{50, 0, 0, 50});
  shape.records.push_back(Select(0, 0, 1, 500, 500));
  shape.records.push_back(StraightEdge{10, 0});
  shape.records.push_back(Select(0, 0, 2, 0, 0));
  shape.records.insert(shape.records.end(), {StraightEdge{100, 100}, StraightEdge{-100, 0}, StraightEdge{0, -100}});
  const Outline outline = BuildOutline(shape);
  ASSERT_EQ(outline.layers[0].strokes.size(), 2u);
  EXPECT_TRUE(outline.layers[0].fills.empty());

  const auto& first = outline.layers[0].strokes[0];
  EXPECT_EQ(first.style, 1u);
  EXPECT_EQ(first.path.verbs, (std::vector<PathVerb>{PathVerb::kMove, PathVerb::kLine, PathVerb::kQuad,
                                                     PathVerb::kMove, PathVerb::kLine}));
  const auto& loop = outline.layers[0].strokes[1];
  EXPECT_EQ(loop.path.verbs.back(), PathVerb::kClose);
}

// An edge before any style is selected, and a selection of all zeros, both yield no layer. So does
// an empty shape.
TEST(BuildOutline, RecordsWithoutStylesOrEdgesGiveNothing) {
  swf::Shape shape;
  shape.records.push_back(StraightEdge{100, 0});  // no style selected yet
  shape.records.push_back(Select(0, 0, 0, 10, 10));
  EXPECT_TRUE(BuildOutline(shape).layers.empty());
  EXPECT_TRUE(BuildOutline(swf::Shape{}).layers.empty());
}

}  // namespace
}  // namespace tovra::player
