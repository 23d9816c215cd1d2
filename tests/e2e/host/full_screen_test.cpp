// The full-screen saver on the virtual display: what it covers and what ends it, with
// real pointer moves and key presses sent from outside Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "display.h"
#include "driver.h"
#include "saver_fixture.h"

namespace tovra::e2e {
namespace {

constexpr Milliseconds kRunTimeout{40000};
constexpr Milliseconds kShowTimeout{20000};
// After showing, the saver lets pending events run and arms its watch; Wine may also
// deliver a move for the resting pointer a little later.
constexpr Milliseconds kSettle{1500};
// Long enough for a saver that would wrongly react to have ended.
constexpr Milliseconds kStillRunning{2000};

// A point of the screen outside the centred movie box, and the corners.
struct Point {
  int x, y;
};

using FullScreenSaver = SaverUnderWine;

TEST_F(FullScreenSaver, CoversOtherWindowsInBlackUntilClicked) {
  MovePointer(900, 700);
  HeldWindow other("Another program");  // white, at (100,100)-(420,340)
  const Point inside_other{150, 150};
  ASSERT_EQ(PixelAt(inside_other.x, inside_other.y), kWhite);

  WatchedRun saver(scr_, "/S", kRunTimeout);
  ASSERT_TRUE(saver.WaitUntilShown("Tovra", kShowTimeout)) << saver.Finish().transcript;
  std::this_thread::sleep_for(kSettle);
  for (const Point point : {inside_other, Point{0, 0}, Point{1023, 0}, Point{0, 767},
                            Point{1023, 767}}) {
    EXPECT_EQ(PixelAt(point.x, point.y), kBlack) << "at " << point.x << "," << point.y;
  }

  Click();
  const Watched watched = saver.Finish();
  EXPECT_TRUE(watched.ended) << "a click did not end the saver\n" << watched.transcript;
  EXPECT_TRUE(other.Alive());
}

// Keys go to the focused window; the system starts a screen saver in the foreground,
// so no other program's window is shown here.
TEST_F(FullScreenSaver, EndsOnAKeyPress) {
  MovePointer(900, 700);
  WatchedRun saver(scr_, "/S", kRunTimeout);
  ASSERT_TRUE(saver.WaitUntilShown("Tovra", kShowTimeout)) << saver.Finish().transcript;
  std::this_thread::sleep_for(kSettle);

  PressKey("space");
  const Watched watched = saver.Finish();
  EXPECT_TRUE(watched.ended) << "a key press did not end the saver\n" << watched.transcript;
}

TEST_F(FullScreenSaver, EndsWhenThePointerMovesFarOnBothAxes) {
  MovePointer(500, 400);
  WatchedRun saver(scr_, "/S", kRunTimeout);
  ASSERT_TRUE(saver.WaitUntilShown("Tovra", kShowTimeout)) << saver.Finish().transcript;
  std::this_thread::sleep_for(kSettle);

  MovePointer(500, 700);  // far, but along one axis only
  std::this_thread::sleep_for(kStillRunning);
  ASSERT_TRUE(saver.Running()) << "a move along one axis ended the saver\n"
                               << saver.Finish().transcript;

  MovePointer(700, 100);
  const Watched watched = saver.Finish();
  EXPECT_TRUE(watched.ended) << "a far move did not end the saver\n" << watched.transcript;
}

}  // namespace
}  // namespace tovra::e2e
