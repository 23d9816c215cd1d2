// Draws the fixture movies with our player and compares each picture with the reference
// player's picture of the same frame (tests/pictures/cases.txt lists them).
//
// Tolerance: anti-aliased edges, gradient dithering and colour rounding differ a little
// between any two renderers, so a picture passes when
//   - at least 99 % of its pixels differ by at most kPixelTolerance in every channel, and
//   - the mean difference over all channels of all pixels is at most kMeanTolerance.
// A missing stroke, a wrong colour transform or a shifted shape breaks both at once.
// On failure the actual picture is written into the build folder, beside a copy of the
// expected one, and the test names both paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/render_frames/movie_frames.h"
#include "tools/render_frames/png_image.h"

namespace tovra::tools {
namespace {

constexpr int kPixelTolerance = 24;
constexpr double kMinCloseShare = 0.99;
constexpr double kMeanTolerance = 2.0;

const std::filesystem::path kPictures = TOVRA_PICTURES_DIR;
const std::filesystem::path kOutput = TOVRA_PICTURES_OUT_DIR;

struct PictureCase {
  std::string movie;
  int width = 0, height = 0;
  int frame = 0;
  std::string background;  // "#rrggbb" or "transparent"

  std::string Name() const {
    char frame_name[16];
    std::snprintf(frame_name, sizeof frame_name, "_f%04d", frame);
    return movie + frame_name;
  }
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.Name(); }

std::vector<PictureCase> ReadCases() {
  std::vector<PictureCase> cases;
  std::ifstream in(kPictures / "cases.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    PictureCase base;
    std::string size, frames;
    fields >> base.movie >> size >> frames >> base.background;
    std::sscanf(size.c_str(), "%dx%d", &base.width, &base.height);
    std::istringstream frame_list(frames);
    for (std::string frame; std::getline(frame_list, frame, ',');) {
      PictureCase one = base;
      one.frame = std::atoi(frame.c_str());
      cases.push_back(one);
    }
  }
  return cases;
}

struct Difference {
  double close_share = 0;  // pixels within kPixelTolerance in every channel
  double mean = 0;         // per channel
  int worst = 0;
};

Difference Compare(const RgbaImage& actual, const RgbaImage& expected) {
  Difference d;
  const std::size_t pixels = actual.bytes.size() / 4;
  std::size_t close = 0;
  double sum = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    int pixel_worst = 0;
    for (int c = 0; c < 4; ++c) {
      const int diff = std::abs(int(actual.bytes[i * 4 + c]) - int(expected.bytes[i * 4 + c]));
      sum += diff;
      pixel_worst = std::max(pixel_worst, diff);
    }
    if (pixel_worst <= kPixelTolerance) ++close;
    d.worst = std::max(d.worst, pixel_worst);
  }
  d.close_share = pixels ? double(close) / pixels : 1;
  d.mean = pixels ? sum / (pixels * 4) : 0;
  return d;
}

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, MatchesReferencePlayer) {
  const PictureCase& c = GetParam();
  RgbaImage expected;
  const auto expected_path = kPictures / "expected" / (c.Name() + ".png");
  ASSERT_TRUE(ReadPng(expected_path.string(), expected)) << "cannot read " << expected_path;
  ASSERT_EQ(expected.width, c.width);
  ASSERT_EQ(expected.height, c.height);

  auto player = LoadPlayer(ReadFileBytes((kPictures / "fixtures" / (c.movie + ".swf")).string()));
  RgbaImage actual;
  DrawFrames(player, c.frame, c.frame, c.width, c.height, [&](int, const raster::PixelBuffer& frame) {
    actual = ToRgba(frame, ParseColor(c.background));
  });

  const Difference d = Compare(actual, expected);
  const bool pass = d.close_share >= kMinCloseShare && d.mean <= kMeanTolerance;
  if (!pass) {
    std::filesystem::create_directories(kOutput);
    const auto actual_path = kOutput / (c.Name() + ".actual.png");
    const auto expected_copy = kOutput / (c.Name() + ".expected.png");
    WritePng(actual_path.string(), actual);
    WritePng(expected_copy.string(), expected);
    ADD_FAILURE() << c.Name() << ": " << d.close_share * 100 << " % of pixels close (need "
                  << kMinCloseShare * 100 << " %), mean difference " << d.mean << " (at most "
                  << kMeanTolerance << "), worst " << d.worst << "\n  actual:   " << actual_path
                  << "\n  expected: " << expected_copy;
  }
  RecordProperty("close_share", std::to_string(d.close_share));
  RecordProperty("mean_difference", std::to_string(d.mean));
}

// A missing or unreadable case list would otherwise pass by comparing nothing.
TEST(PictureCases, ListReadable) { EXPECT_FALSE(ReadCases().empty()) << kPictures / "cases.txt"; }

INSTANTIATE_TEST_SUITE_P(Fixtures, PictureTest, testing::ValuesIn(ReadCases()),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.Name(); });

}  // namespace
}  // namespace tovra::tools
