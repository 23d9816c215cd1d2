// The movie on the full-screen saver, seen on the virtual display: where it is drawn,
// that it is the movie's picture, and that it plays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "child_process.h"
#include "display.h"
#include "driver.h"
#include "saver_fixture.h"
#include "screen_picture.h"

namespace tovra::e2e {
namespace {

constexpr Milliseconds kRunTimeout{60000};
constexpr Milliseconds kShowTimeout{20000};
// Loading the movie and drawing its first picture may take a while on a loaded machine.
constexpr Milliseconds kPictureTimeout{15000};
constexpr Milliseconds kPollPeriod{250};
constexpr Milliseconds kApart{1000};
// Past loading and the first picture, had there been one.
constexpr Milliseconds kSettle{3000};

// The control's box at 96 dots per inch, 545 x 369 pixels centred on the screen; the
// 550 x 400 stage shown whole inside it, 369/400 of its size, leaves about 19 pixels
// of the box's black at its left and right.
constexpr int kBoxWidth = 545, kBoxHeight = 369;
constexpr int kBand = 19;
constexpr int kEdgeSlack = 2;  // anti-aliased stage edges, rounding of the centred place
// The sliding photograph strip and its blocks reach past the stage's sides and cross the
// bands; these rows of the box (counted from its top) are left out of the bands' check.
constexpr int kStripTop = 70, kStripBottom = 190;

struct Box {
  int left, top, right, bottom;  // right and bottom excluded
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Box MovieBox(const ScreenPicture& screen) {
  const int left = (screen.width - kBoxWidth + 1) / 2;  // the control's place rounds halves up
  const int top = (screen.height - kBoxHeight + 1) / 2;
  return {left, top, left + kBoxWidth, top + kBoxHeight};
}

// The movie's backdrop runs from blue (0, 0, 153) to dark blue (0, 0, 102).
bool MovieBlue(const Rgb& colour) {
  return colour.red < 48 && colour.green < 48 && colour.blue >= 80 && colour.blue <= 180;
}

double BlueShare(const ScreenPicture& screen, const Box& stage) {
  long blue = 0, all = 0;
  for (int y = stage.top; y < stage.bottom; ++y) {
    for (int x = stage.left; x < stage.right; ++x) {
      ++all;
      if (MovieBlue(screen.At(x, y))) ++blue;
    }
  }
  return all ? static_cast<double>(blue) / static_cast<double>(all) : 0.0;
}

// Where, outside `area`, the screen is not black: the first such point, or empty.
std::string NotBlackOutside(const ScreenPicture& screen, const Box& area) {
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (area.Contains(x, y) || screen.At(x, y) == kBlack) continue;
      std::ostringstream where;
      where << x << "," << y;
      return where.str();
    }
  }
  return "";
}

long PixelsChanged(const ScreenPicture& before, const ScreenPicture& after, const Box& area) {
  long changed = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!(before.At(x, y) == after.At(x, y))) ++changed;
    }
  }
  return changed;
}

// Spoils the movie inside a copy of the saver: the stored state's stream starts with
// "fUfU" and the movie's byte count; the SWF signature that follows is overwritten.
void DamageEmbeddedMovie(const std::filesystem::path& scr) {
  std::string bytes = ReadFile(scr);
  auto stream = bytes.find("fUfU");  // the same four bytes may stand in the code too
  while (stream != std::string::npos && bytes.compare(stream + 8, 3, "FWS") != 0) {
    stream = bytes.find("fUfU", stream + 1);
  }
  ASSERT_NE(stream, std::string::npos) << "no movie inside " << scr;
  bytes[stream + 8] = 'X';
  std::ofstream(scr, std::ios::binary | std::ios::trunc) << bytes;
}

using MovieOnTheSaver = SaverUnderWine;

TEST_F(MovieOnTheSaver, PlaysCentredInBlackUntilAKeyIsPressed) {
  MovePointer(10, 10);
  WatchedRun saver(scr_, "/S", kRunTimeout);
  ASSERT_TRUE(saver.WaitUntilShown("Tovra", kShowTimeout)) << saver.Finish().transcript;

  // The first picture: wait until the stage shows the movie's blues.
  ScreenPicture first = TakeScreenPicture();
  const Box box = MovieBox(first);
  const Box stage{box.left + kBand + kEdgeSlack, box.top + kEdgeSlack,
                  box.right - kBand - kEdgeSlack, box.bottom - kEdgeSlack};
  const auto give_up = std::chrono::steady_clock::now() + kPictureTimeout;
  while (BlueShare(first, stage) < 0.2 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(kPollPeriod);
    first = TakeScreenPicture();
  }
  first.Save(folder_ / "first.ppm");
  EXPECT_GE(BlueShare(first, stage), 0.2) << "no movie on the stage; see " << folder_;

  EXPECT_EQ(NotBlackOutside(first, box), "") << "the screen outside the movie's box";
  const Box left_band{box.left, box.top, box.left + kBand - kEdgeSlack, box.bottom};
  const Box right_band{box.right - kBand + kEdgeSlack, box.top, box.right, box.bottom};
  for (const Box& band : {left_band, right_band}) {
    for (int y = band.top; y < band.bottom; ++y) {
      if (y >= box.top + kStripTop && y < box.top + kStripBottom) continue;
      for (int x = band.left; x < band.right; ++x) {
        ASSERT_EQ(first.At(x, y), kBlack) << "in the band beside the stage at " << x << "," << y;
      }
    }
  }

  std::this_thread::sleep_for(kApart);
  const ScreenPicture second = TakeScreenPicture();
  second.Save(folder_ / "second.ppm");
  EXPECT_GT(PixelsChanged(first, second, stage), 1000) << "the movie does not play";
  EXPECT_EQ(NotBlackOutside(second, box), "") << "the screen outside the movie's box";

  PressKey("space");
  const Watched watched = saver.Finish();
  EXPECT_TRUE(watched.ended) << "a key press did not end the saver\n" << watched.transcript;
}

TEST_F(MovieOnTheSaver, ADamagedMovieLeavesABlackScreenAndTheSaverWorks) {
  DamageEmbeddedMovie(scr_);
  if (HasFatalFailure()) return;
  MovePointer(10, 10);
  WatchedRun saver(scr_, "/S", kRunTimeout);
  ASSERT_TRUE(saver.WaitUntilShown("Tovra", kShowTimeout)) << saver.Finish().transcript;
  std::this_thread::sleep_for(kSettle);

  const ScreenPicture screen = TakeScreenPicture();
  screen.Save(folder_ / "screen.ppm");
  EXPECT_EQ(NotBlackOutside(screen, Box{}), "") << "not all black";
  EXPECT_TRUE(saver.Running()) << saver.Finish().transcript;

  PressKey("space");
  const Watched watched = saver.Finish();
  EXPECT_TRUE(watched.ended) << "a key press did not end the saver\n" << watched.transcript;
  EXPECT_EQ(watched.VisibleWindows().size(), 1u) << "another window (an error box?)\n"
                                                 << watched.transcript;
}

}  // namespace
}  // namespace tovra::e2e
