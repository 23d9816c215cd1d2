// How the screen saver answers its command line, seen from outside under Wine.
#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "saver_fixture.h"

namespace tovra::e2e {
namespace {

// A run here takes about a second. "At once" leaves room for a machine under heavy load;
// a saver that waited for input would run into the watch timeout instead.
constexpr Milliseconds kAtOnce{10000};
// The limit the driver itself puts on each watched run; a saver still running at that point counts
// as not ended.
constexpr Milliseconds kWatchTimeout{30000};

// Renders the titles as ` "A" "B"` for failure messages.
std::string Titles(const std::vector<WindowSeen>& windows) {
  std::string titles;
  for (const WindowSeen& window : windows) titles += " \"" + window.title + "\"";
  return titles;
}

// The ASSERT on started returns from this helper only, which skips the other checks for that run;
// the calling test goes on with its next case.
void ExpectEndedAtOnceWithNoWindow(const Watched& watched) {
  ASSERT_TRUE(watched.started) << watched.transcript;
  EXPECT_TRUE(watched.ended) << "still running at the timeout\n" << watched.transcript;
  EXPECT_LT(watched.milliseconds, kAtOnce.count()) << watched.transcript;
  EXPECT_TRUE(watched.VisibleWindows().empty())
      << "it showed" << Titles(watched.VisibleWindows()) << "\n" << watched.transcript;
}

using Dispatch = SaverUnderWine;

TEST_F(Dispatch, UnknownRequestEndsAtOnceWithNoWindow) {
  // A dash in place of the slash, a letter with no slash, a bare slash and an unrecognised letter
  // must all count as unknown requests.
  for (const char* arguments : {"/X", "-s", "s", "S", "/", "/D 1234"}) {
    SCOPED_TRACE(arguments);
    ExpectEndedAtOnceWithNoWindow(RunWatched(scr_, arguments, kWatchTimeout));
  }
}

TEST_F(Dispatch, PasswordRequestCallsChangeServiceWithGivenParent) {
  // Each run below passes "mpr=n,b", which asks Wine to load mpr native first and builtin second,
  // and each case first clears the record so the expectation sees exactly the one call of that
  // run.
  AddMprRecorder();
  struct Case {
    const char* arguments;
    const char* parent;
  };
  for (const Case& test : {Case{"/A 1234", "1234"}, Case{"/a 1234", "1234"},
                           Case{"/A", "0"}, Case{"/A:1234", "0"}}) {
    SCOPED_TRACE(test.arguments);
    ForgetMprCalls();
    ExpectEndedAtOnceWithNoWindow(RunWatched(scr_, test.arguments, kWatchTimeout, "mpr=n,b"));
    EXPECT_EQ(RecordedMprCalls(), std::string("PwdChangePasswordA provider=SCRSAVE parent=") +
                                      test.parent + " arg3=0 arg4=0\n");
  }
}

TEST_F(Dispatch, SaverRequestWithNoSaverRunningShowsFullScreenWindow) {
  // Only the first two characters choose the request, in either case.
  for (const char* arguments : {"/S", "/s", "/Sxyz 1234"}) {
    SCOPED_TRACE(arguments);
    const Watched watched = RunUntilShown(scr_, arguments, kWatchTimeout);
    ASSERT_TRUE(watched.shown) << watched.transcript;
    const std::vector<WindowSeen> shown = watched.VisibleWindows();
    ASSERT_EQ(shown.size(), 1u) << watched.transcript;
    EXPECT_EQ(shown[0].title, "Tovra");
    // The one window covers the whole screen, from the origin to the size the driver reported.
    EXPECT_EQ(shown[0].rect, (Rect{0, 0, watched.screen_width, watched.screen_height}))
        << watched.transcript;
  }
}

TEST_F(Dispatch, SaverRequestLeavesRunningSaverAlone) {
  // A window with the saver's title, held open by another process; a second /S must find it and
  // leave it alone.
  HeldWindow running_saver("Tovra");
  const WindowSeen before = running_saver.window();
  ASSERT_TRUE(before.visible);

  ExpectEndedAtOnceWithNoWindow(RunWatched(scr_, "/S", kWatchTimeout));

  EXPECT_TRUE(running_saver.Alive());
  const std::optional<WindowSeen> after = FindWindowTitled("Tovra");
  ASSERT_TRUE(after.has_value()) << "the running saver's window is gone";
  EXPECT_EQ(after->hwnd, before.hwnd);
  EXPECT_EQ(after->rect, before.rect);
  EXPECT_TRUE(after->visible);
  EXPECT_EQ(after->style, before.style);
  // Touches lists the messages that reached that window from outside, so any message the second
  // run sent would show up here.
  EXPECT_TRUE(running_saver.Touches().empty())
      << "the running saver's window got: " << ::testing::PrintToString(running_saver.Touches());
}

TEST_F(Dispatch, PreviewRequestEndsAtOnceWhileAnotherInstanceRuns) {
  // A real saver run, kept alive in the background while the preview request is made.
  WatchedRun running_saver(scr_, "/S", kWatchTimeout);
  ASSERT_TRUE(running_saver.WaitUntilShown("Tovra", kWatchTimeout))
      << running_saver.Finish().transcript;

  ExpectEndedAtOnceWithNoWindow(RunWatched(scr_, "/P 1234", kWatchTimeout));
  EXPECT_TRUE(running_saver.Running());
}

}  // namespace
}  // namespace tovra::e2e
