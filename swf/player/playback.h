// The movie's timelines as they play: executing frames, go-tos and loops, the
// action queue. One tick = advance every playing timeline, then run the queue.
#pragma once

#include <cstddef>
#include <vector>

#include "swf/player/dictionary.h"
#include "swf/player/display_list.h"

namespace tovra::player {

// A damaged movie (a sprite that places itself, sprites that replace each other
// as they are created, frames that jump to each other) must not exhaust the
// stack, the memory or the tick; these bound it far above what any real movie
// does. The work of a tick counts display tags applied, instances created and
// actions run; once it is spent, the rest of that tick's work is dropped.
constexpr int kMaxNesting = 32;
constexpr std::size_t kMaxSpriteInstances = 10000;
constexpr std::size_t kMaxWorkPerTick = 50000;

class Playback {
 public:
  // `play`: the main timeline plays from the start; `loop`: it starts over
  // after its last frame (sprites always do).
  Playback(const Dictionary& dictionary, bool play, bool loop);
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // Executes frame 1 of the main timeline and runs its actions: the first image.
  void Start();
  void Tick();

  // Whether the last Start or Tick changed anything that would be drawn.
  bool changed() const { return changed_; }
  const Timeline& root() const { return root_; }

 private:
  using DisplayList = std::map<std::uint16_t, DisplayObject>;
  struct QueuedActions {
    Timeline* timeline;  // null once the instance is gone
    const swf::DoAction* actions;
  };

  void AdvanceTree(Timeline& timeline);
  void ExecuteFrame(Timeline& timeline, int frame);
  void QueueActions(Timeline& timeline, int frame);
  void ApplyDisplayTag(const Timeline& owner, DisplayList& list, const swf::Tag& tag,
                       int frame, bool live);
  void Put(const Timeline& owner, DisplayList& list, std::uint16_t depth, DisplayObject object,
           bool live);
  void Remove(DisplayList& list, DisplayList::iterator it, bool live);
  void Instantiate(const Timeline& owner, DisplayObject& object);
  void Forget(const Timeline& timeline);
  void GoTo(Timeline& timeline, int target);
  void Rebuild(Timeline& timeline, int target);
  void RunActions();
  void RunActionList(Timeline& timeline, const swf::DoAction& list);
  bool Spend();

  const Dictionary& dictionary_;
  const bool loop_;
  Timeline root_;
  std::vector<QueuedActions> queue_;
  std::size_t live_instances_ = 0;
  std::size_t work_left_ = 0;
  bool changed_ = false;
};

}  // namespace tovra::player
