// The movie as the saver shows it: the stored state played by our player in the
// 545 x 369 box over black. Sample points check what the movie is meant to show;
// whole frames are compared with the reference player's pictures in expected/
// (made by make_expected.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tools/render_frames/movie_frames.h"
#include "tools/render_frames/png_image.h"

namespace tovra::movie::testing {
namespace {

constexpr int kBoxWidth = 545, kBoxHeight = 369;
constexpr raster::Rgba kWindowBlack{0, 0, 0, 255};
// The fading address's sprite shows frames 1..104 and then starts over.
constexpr int kFaderCycle = 104;
constexpr int kExpectedFrames[] = {0, 30, 94, 103};

// Every image from the first up to `last`, over the window's black.
const std::map<int, tools::RgbaImage>& Images() {
  static const std::map<int, tools::RgbaImage> images = [] {
    std::map<int, tools::RgbaImage> all;
    player::Player player = tools::LoadPlayer(tools::ReadFileBytes(TOVRA_MOVIE_DIR "/swflash.state"));
    tools::DrawFrames(player, 0, kFaderCycle + 100, kBoxWidth, kBoxHeight,
                      [&](int n, const raster::PixelBuffer& frame) {
                        all[n] = tools::ToRgba(frame, kWindowBlack);
                      });
    return all;
  }();
  return images;
}

struct Rgb {
  int r, g, b;
};
Rgb At(int frame, int x, int y) {
  const tools::RgbaImage& image = Images().at(frame);
  const std::uint8_t* p = &image.bytes[(std::size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// Box pixel of a stage point: the stage is scaled by 369/400 and centred.
constexpr double kScale = 369.0 / 400.0;
constexpr double kLeft = (kBoxWidth - 550 * kScale) / 2;
int BoxX(double stage_x) { return static_cast<int>(kLeft + stage_x * kScale); }
int BoxY(double stage_y) { return static_cast<int>(stage_y * kScale); }

TEST(MoviePictures, BlackBandsBesideTheStageAndTheGradientOnIt) {
  for (int frame : {0, 40, 94}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    for (int x : {2, 15, 530, 542}) {
      const Rgb c = At(frame, x, 320);
      EXPECT_EQ(c.r + c.g + c.b, 0) << "x " << x;
    }
    // Left to right from (0, 0, 153) to (0, 0, 102), where nothing else is drawn.
    for (double stage_x : {110.0, 230.0, 500.0}) {
      const Rgb c = At(frame, BoxX(stage_x), BoxY(380));
      EXPECT_EQ(c.r, 0);
      EXPECT_EQ(c.g, 0);
      EXPECT_NEAR(c.b, 153 - 51 * stage_x / 550, 3) << "stage x " << stage_x;
    }
  }
}

// Pixels of the fading address where it stands (light grey, partly faded).
int AddressPixels(int frame) {
  int count = 0;
  for (int y = BoxY(190); y <= BoxY(206); ++y) {
    for (int x = BoxX(105); x <= BoxX(205); ++x) {
      const Rgb c = At(frame, x, y);
      count += c.r > 40 && c.g > 40;  // nothing else there has red or green
    }
  }
  return count;
}

TEST(MoviePictures, AddressShowsOnlyInTheFadersFrames86To105) {
  // Image n shows the fader's frame n + 1 until it starts over.
  for (int frame : {0, 50, 84, 85, kFaderCycle, kFaderCycle + 50}) {
    EXPECT_EQ(AddressPixels(frame), 0) << "frame " << frame;
  }
  for (int frame : {90, 94, 98, kFaderCycle + 94}) {
    EXPECT_GT(AddressPixels(frame), 40) << "frame " << frame;
  }
  // Fully shown in its frame 95, fainter either side.
  EXPECT_GT(AddressPixels(94), AddressPixels(88));
  EXPECT_GT(AddressPixels(94), AddressPixels(101));
}

// Anti-aliased edges and picture sampling differ a little between any two players:
// a frame passes when 98.5 % of its pixels are within 24 in every channel and the
// mean difference is at most 2. The movie has many one-pixel outlines (the blocks)
// and fine photograph detail, where the two players part on about 0.8 % of the
// pixels; a missing or misplaced element, or a wrong colour transform, costs more.
TEST(MoviePictures, FramesMatchTheReferencePlayer) {
  constexpr int kPixelTolerance = 24;
  constexpr double kMinCloseShare = 0.985, kMeanTolerance = 2.0;
  for (int frame : kExpectedFrames) {
    char name[32];
    std::snprintf(name, sizeof name, "f%04d.png", frame);
    SCOPED_TRACE(name);
    tools::RgbaImage expected;
    ASSERT_TRUE(tools::ReadPng(std::string(TOVRA_MOVIE_EXPECTED_DIR "/") + name, expected));
    const tools::RgbaImage& actual = Images().at(frame);
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    std::size_t close = 0;
    double total = 0;
    const std::size_t pixels = std::size_t(actual.width) * actual.height;
    for (std::size_t i = 0; i < pixels; ++i) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(actual.bytes[i * 4 + c] - expected.bytes[i * 4 + c]);
        worst = std::max(worst, d);
        total += d;
      }
      close += worst <= kPixelTolerance;
    }
    const double share = double(close) / pixels, mean = total / (pixels * 3);
    if (share < kMinCloseShare || mean > kMeanTolerance) {
      const std::string out = std::string(TOVRA_MOVIE_PICTURES_OUT_DIR "/") + name;
      std::filesystem::create_directories(TOVRA_MOVIE_PICTURES_OUT_DIR);
      tools::WritePng(out, actual);
      ADD_FAILURE() << share * 100 << " % close, mean " << mean << "; actual picture: " << out;
    }
  }
}

}  // namespace
}  // namespace tovra::movie::testing
