// When the hosted movie plays its next ticks. The clock is the truth: ticks are due at
// whole multiples of the frame time since the movie started, so timer lateness never
// accumulates into drift, and a stall is followed by a short catch-up, not a race.
#pragma once

#include <cstdint>

namespace tovra::forms {

// After a stall the movie plays at most this many ticks at once and forgets the rest.
inline constexpr int kMaxCatchUpTicks = 3;

struct TickPlan {
  int ticks = 0;                        // advance the movie this many times now
  std::int64_t ticks_counted = 0;       // ticks accounted for since the start, skipped included
  std::uint32_t wait_milliseconds = 0;  // until the next tick is due; at least 1
};

// `elapsed_seconds` since the movie started, `ticks_counted` as the previous plan left it
// (0 at the start). A clock that reads earlier than before plays nothing.
TickPlan PlanTicks(double elapsed_seconds, double frames_per_second, std::int64_t ticks_counted);

}  // namespace tovra::forms
