/*
 * Works out from the elapsed time how many ticks are due now, capped at the catch-up limit, and
 * how long to wait for the next one. The caller passes back the ticks_counted of each plan.
 */
#include "forms/movie_host_pacing.h"

#include <algorithm>
#include <cmath>

namespace tovra::forms {
namespace {

constexpr double kMillisecondsPerSecond = 1000.0;
// A wait longer than this is cut short; the plan is simply made again then.
constexpr double kLongestWaitMilliseconds = 60000.0;

}  // namespace

TickPlan PlanTicks(double elapsed_seconds, double frames_per_second, std::int64_t ticks_counted) {
  TickPlan plan;
  plan.ticks_counted = ticks_counted;
  // A rate that is zero, negative, NaN or infinite plays nothing and asks again after the longest
  // wait.
  if (!(frames_per_second > 0.0) || !std::isfinite(frames_per_second)) {
    plan.wait_milliseconds = static_cast<std::uint32_t>(kLongestWaitMilliseconds);
    return plan;
  }
  if (!(elapsed_seconds > 0.0)) elapsed_seconds = 0.0;  // also NaN

  // At 30 frames per second and 1.0 s, 30 ticks are due. With 25 already counted, 3 play, the
  // count jumps to 30, and the other 2 are dropped.
  const double due_ticks = std::floor(elapsed_seconds * frames_per_second);
  if (due_ticks > static_cast<double>(ticks_counted)) {
    const double behind = due_ticks - static_cast<double>(ticks_counted);
    plan.ticks = static_cast<int>(std::min(behind, static_cast<double>(kMaxCatchUpTicks)));
    plan.ticks_counted = static_cast<std::int64_t>(due_ticks);
  }

  const double next_due_seconds = static_cast<double>(plan.ticks_counted + 1) / frames_per_second;
  const double wait = std::ceil((next_due_seconds - elapsed_seconds) * kMillisecondsPerSecond);
  plan.wait_milliseconds =
      static_cast<std::uint32_t>(std::clamp(wait, 1.0, kLongestWaitMilliseconds));
  return plan;
}

}  // namespace tovra::forms
