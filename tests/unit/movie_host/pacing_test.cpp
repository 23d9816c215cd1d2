/*
 * Checks PlanTicks, which takes elapsed clock time, a frame rate and the ticks counted so far, and
 * returns how many ticks to play now, the new count and a wait in milliseconds. A table of cases
 * covers the first tick, late timers, a capped catch-up after a stall, a clock that goes backward
 * or below zero, and the one-millisecond floor. A simulated minute of late timers checks that the
 * count neither drifts nor bunches, and unusable rates or a NaN clock must play nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "forms/movie_host_pacing.h"

namespace tovra::forms {
namespace {

constexpr double kTwelve = 12.0;  // the movie's frame rate

struct PacingCase {
  const char* what;
  double elapsed_seconds;
  double frames_per_second;
  std::int64_t ticks_counted;
  int ticks;
  std::int64_t ticks_counted_after;
  std::uint32_t wait_milliseconds;
};

TEST(PlanTicks, PlaysTheTicksThatTheClockSaysAreDue) {
  // At 12 fps a tick lasts 83.3 ms, so the first wait rounds up to 84. At 0.084 s, 0.084 * 12 =
  // 1.008, so tick 1 is due, and tick 2 at 0.1667 s is 83 ms away after rounding up.
  const PacingCase cases[] = {
      {"at the start nothing is due yet", 0.0, kTwelve, 0, 0, 0, 84},
      {"just before the first tick", 0.083, kTwelve, 0, 0, 0, 1},
      {"the first tick, a little late", 0.084, kTwelve, 0, 1, 1, 83},
      {"a timer that comes late does not move later ticks", 0.150, kTwelve, 1, 0, 1, 17},
      {"a timer a whole tick late catches up by one", 0.1705, kTwelve, 0, 2, 2, 80},
      {"after an hour the ticks stay on the clock", 3600.0 + 0.001, kTwelve, 43199, 1, 43200, 83},
      {"a stall plays a few ticks and forgets the rest", 10.0, kTwelve, 0, kMaxCatchUpTicks, 120,
       84},
      {"a clock read earlier than before plays nothing", 0.5, kTwelve, 10, 0, 10, 417},
      {"a negative clock counts as the start", -5.0, kTwelve, 0, 0, 0, 84},
      {"a fast movie waits at least a millisecond", 0.0078, 256.0, 1, 0, 1, 1},
  };
  for (const auto& c : cases) {
    const TickPlan plan = PlanTicks(c.elapsed_seconds, c.frames_per_second, c.ticks_counted);
    EXPECT_EQ(plan.ticks, c.ticks) << c.what;
    EXPECT_EQ(plan.ticks_counted, c.ticks_counted_after) << c.what;
    EXPECT_EQ(plan.wait_milliseconds, c.wait_milliseconds) << c.what;
  }
}

// Timers that fire at their wait, a few milliseconds late each time, as a system timer
// does: over a minute the movie plays exactly the ticks of a minute, one at a time.
TEST(PlanTicks, LateTimersNeitherDriftNorBunch) {
  // The clock starts at zero and the count is carried from each plan into the next call.
  double now = 0.0;
  std::int64_t counted = 0;
  std::int64_t played = 0;
  int most_at_once = 0;
  TickPlan plan = PlanTicks(now, kTwelve, counted);
  while (now < 60.0) {
    // Each timer fires 7 ms after the wait it was given, so it always lands just past the tick
    // that is due.
    now += plan.wait_milliseconds / 1000.0 + 0.007;  // each timer 7 ms late
    plan = PlanTicks(now, kTwelve, counted);
    counted = plan.ticks_counted;
    played += plan.ticks;
    most_at_once = std::max(most_at_once, plan.ticks);
  }
  // Played must equal floor(now * 12): every tick due was played, and none was played twice.
  EXPECT_EQ(played, static_cast<std::int64_t>(std::floor(now * kTwelve)));
  // Lateness never adds up to a whole tick, so no call ever plays more than one.
  EXPECT_EQ(most_at_once, 1);
}

TEST(PlanTicks, UnusableInputsPlayNothingAndWaitLong) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  for (const double rate : {0.0, -12.0, nan, infinity}) {
    const TickPlan plan = PlanTicks(1.0, rate, 0);
    EXPECT_EQ(plan.ticks, 0) << rate;
    EXPECT_GE(plan.wait_milliseconds, 1000u) << rate;
  }
  const TickPlan plan = PlanTicks(nan, kTwelve, 0);
  EXPECT_EQ(plan.ticks, 0);
  // A NaN clock is treated like the start: no tick, and the first tick's 84 ms wait.
  EXPECT_EQ(plan.wait_milliseconds, 84u);
}

}  // namespace
}  // namespace tovra::forms
