#include "swf/player/playback.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace tovra::player {
namespace {

void ApplyAttributes(DisplayObject& object, const swf::PlaceObject& place) {
  if (place.matrix) object.matrix = *place.matrix;
  if (place.color_transform) object.color_transform = *place.color_transform;
  if (place.ratio) object.ratio = *place.ratio;
  if (place.name) object.name = *place.name;
  if (place.clip_depth) object.clip_depth = *place.clip_depth;
}

bool SameLook(const DisplayObject& a, const DisplayObject& b) {
  return a.character_id == b.character_id && a.matrix == b.matrix &&
         a.color_transform == b.color_transform && a.ratio == b.ratio &&
         a.clip_depth == b.clip_depth;
}

void CopyAttributes(DisplayObject& to, const DisplayObject& from) {
  to.matrix = from.matrix;
  to.color_transform = from.color_transform;
  to.ratio = from.ratio;
  to.name = from.name;
  to.clip_depth = from.clip_depth;
  to.placed_frame = from.placed_frame;
}

std::size_t CountInstances(const Timeline& timeline) {
  std::size_t count = 1;
  for (const auto& [depth, object] : timeline.display_list) {
    if (object.timeline) count += CountInstances(*object.timeline);
  }
  return count;
}

void CollectTimelines(const Timeline& timeline, std::unordered_set<const Timeline*>& out) {
  out.insert(&timeline);
  for (const auto& [depth, object] : timeline.display_list) {
    if (object.timeline) CollectTimelines(*object.timeline, out);
  }
}

// An action's string argument: up to its terminating zero.
std::string_view StringArgument(const swf::Action& action) {
  std::string_view data(reinterpret_cast<const char*>(action.data.data()), action.data.size());
  return data.substr(0, data.find('\0'));
}

bool SameLabel(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

constexpr std::uint8_t kSetTarget = 0x8B;
constexpr std::uint8_t kGoToLabel = 0x8C;

}  // namespace

Playback::Playback(const Dictionary& dictionary, bool play, bool loop)
    : dictionary_(dictionary), loop_(loop) {
  root_.definition = &dictionary.main_timeline();
  root_.playing = play;
  root_.current_frame = 0;  // nothing executed yet
}

void Playback::Start() {
  changed_ = true;
  work_left_ = kMaxWorkPerTick;
  ExecuteFrame(root_, 1);
  RunActions();
}

void Playback::Tick() {
  changed_ = false;
  work_left_ = kMaxWorkPerTick;
  AdvanceTree(root_);
  RunActions();
}

// Children first: a parent's frame may remove a child or create a new one, and a
// child created this tick has executed its frame 1 already and must not advance.
void Playback::AdvanceTree(Timeline& timeline) {
  for (auto& [depth, object] : timeline.display_list) {
    if (object.timeline) AdvanceTree(*object.timeline);
  }
  if (!timeline.playing) return;
  const int frame_count = timeline.definition->frame_count();
  if (timeline.current_frame < frame_count) {
    ExecuteFrame(timeline, timeline.current_frame + 1);
  } else if (frame_count > 1 && (loop_ || &timeline != &root_)) {
    GoTo(timeline, 1);
  }
}

void Playback::ExecuteFrame(Timeline& timeline, int frame) {
  for (const swf::Tag* tag : timeline.definition->frames[frame - 1].display_tags) {
    ApplyDisplayTag(timeline, timeline.display_list, *tag, frame, true);
  }
  timeline.current_frame = frame;
  QueueActions(timeline, frame);
}

void Playback::QueueActions(Timeline& timeline, int frame) {
  for (const swf::DoAction* actions : timeline.definition->frames[frame - 1].actions) {
    queue_.push_back({&timeline, actions});
  }
}

// `live` is false while a go-to replays earlier frames onto a scratch list: then
// no instance is created and nothing counts as a visible change.
void Playback::ApplyDisplayTag(const Timeline& owner, DisplayList& list, const swf::Tag& tag,
                               int frame, bool live) {
  if (!Spend()) return;
  if (const auto* remove = std::get_if<swf::RemoveObject>(&tag.body)) {
    auto it = list.find(remove->depth);
    if (it != list.end()) Remove(list, it, live);
    return;
  }
  const auto* place = std::get_if<swf::PlaceObject>(&tag.body);
  if (place == nullptr) return;
  auto it = list.find(place->depth);
  DisplayObject* existing = it == list.end() ? nullptr : &it->second;

  if (!place->character_id) {  // modify what is there
    if (!place->move || existing == nullptr) return;
    DisplayObject before_look;
    CopyAttributes(before_look, *existing);
    before_look.character_id = existing->character_id;
    ApplyAttributes(*existing, *place);
    if (live && !SameLook(before_look, *existing)) changed_ = true;
    return;
  }

  const std::uint16_t id = *place->character_id;
  if (dictionary_.Find(id) == nullptr) return;  // nothing to show: the depth stays as it is
  if (place->move && existing != nullptr && existing->character_id == id) {
    // Replacing a character by itself keeps the instance (a sprite does not restart).
    DisplayObject before_look;
    CopyAttributes(before_look, *existing);
    before_look.character_id = id;
    ApplyAttributes(*existing, *place);
    if (live && !SameLook(before_look, *existing)) changed_ = true;
    return;
  }
  DisplayObject object;
  // A replacement keeps the attributes the tag does not give.
  if (place->move && existing != nullptr) CopyAttributes(object, *existing);
  object.character_id = id;
  object.placed_frame = frame;
  ApplyAttributes(object, *place);
  Put(owner, list, place->depth, std::move(object), live);
}

void Playback::Put(const Timeline& owner, DisplayList& list, std::uint16_t depth,
                   DisplayObject object, bool live) {
  auto it = list.find(depth);
  if (it != list.end()) Remove(list, it, live);
  DisplayObject& placed = list.emplace(depth, std::move(object)).first->second;
  if (!live) return;
  changed_ = true;
  Instantiate(owner, placed);
}

void Playback::Remove(DisplayList& list, DisplayList::iterator it, bool live) {
  if (it->second.timeline) Forget(*it->second.timeline);
  list.erase(it);
  if (live) changed_ = true;
}

void Playback::Instantiate(const Timeline& owner, DisplayObject& object) {
  const TimelineDefinition* sprite = dictionary_.FindSprite(object.character_id);
  if (sprite == nullptr) return;
  if (owner.nesting + 1 > kMaxNesting || live_instances_ >= kMaxSpriteInstances) return;
  if (!Spend()) return;
  object.timeline = std::make_unique<Timeline>();
  object.timeline->definition = sprite;
  object.timeline->nesting = owner.nesting + 1;
  ++live_instances_;
  ExecuteFrame(*object.timeline, 1);
}

// A timeline about to be destroyed: its queued actions, and its children's, must
// not run against freed memory.
void Playback::Forget(const Timeline& timeline) {
  live_instances_ -= std::min(live_instances_, CountInstances(timeline));
  if (queue_.empty()) return;
  std::unordered_set<const Timeline*> gone;
  CollectTimelines(timeline, gone);
  for (QueuedActions& entry : queue_) {
    if (gone.contains(entry.timeline)) entry.timeline = nullptr;
  }
}

void Playback::GoTo(Timeline& timeline, int target) {
  target = std::clamp(target, 1, timeline.definition->frame_count());
  if (target == timeline.current_frame) return;
  if (target > timeline.current_frame) {
    for (int frame = timeline.current_frame + 1; frame <= target; ++frame) {
      for (const swf::Tag* tag : timeline.definition->frames[frame - 1].display_tags) {
        ApplyDisplayTag(timeline, timeline.display_list, *tag, frame, true);
      }
    }
  } else {
    Rebuild(timeline, target);
  }
  timeline.current_frame = target;
  QueueActions(timeline, target);
}

// Going back: the list frames 1..target would have built, keeping the instances
// that would still be there (same character, placed no later than the target),
// so that a looping parent does not restart its running sprites.
void Playback::Rebuild(Timeline& timeline, int target) {
  DisplayList rebuilt;
  for (int frame = 1; frame <= target; ++frame) {
    for (const swf::Tag* tag : timeline.definition->frames[frame - 1].display_tags) {
      ApplyDisplayTag(timeline, rebuilt, *tag, frame, false);
    }
  }
  DisplayList old = std::move(timeline.display_list);
  timeline.display_list.clear();
  for (auto& [depth, fresh] : rebuilt) {
    auto kept = old.find(depth);
    if (kept != old.end() && kept->second.character_id == fresh.character_id &&
        kept->second.placed_frame <= target) {
      if (!SameLook(kept->second, fresh)) changed_ = true;
      CopyAttributes(kept->second, fresh);
      timeline.display_list.emplace(depth, std::move(kept->second));
      old.erase(kept);
    } else {
      Put(timeline, timeline.display_list, depth, std::move(fresh), true);
    }
  }
  for (auto it = old.begin(); it != old.end();) {
    auto next = std::next(it);
    Remove(old, it, true);
    it = next;
  }
}

bool Playback::Spend() {
  if (work_left_ == 0) return false;
  --work_left_;
  return true;
}

void Playback::RunActions() {
  // Go-tos append their target frame's actions: they run in this same pass.
  for (std::size_t i = 0; i < queue_.size() && work_left_ > 0; ++i) {
    QueuedActions entry = queue_[i];
    if (entry.timeline != nullptr) RunActionList(*entry.timeline, *entry.actions);
  }
  queue_.clear();
}

void Playback::RunActionList(Timeline& timeline, const swf::DoAction& list) {
  // Actions aimed at another timeline (SetTarget) are not supported: rather than
  // apply them to the wrong one, they are passed over until the target is reset.
  bool elsewhere = false;
  for (const swf::Action& action : list.actions) {
    if (!Spend()) return;
    if (action.code == kSetTarget) {
      elsewhere = !StringArgument(action).empty();
      continue;
    }
    if (elsewhere) continue;
    const int frame_count = timeline.definition->frame_count();
    switch (action.code) {
      case swf::action::kGotoFrame:
        if (action.data.size() < 2) break;
        GoTo(timeline, (action.data[0] | action.data[1] << 8) + 1);
        timeline.playing = false;
        break;
      case kGoToLabel:
        for (int frame = 1; frame <= frame_count; ++frame) {
          if (SameLabel(timeline.definition->frames[frame - 1].label, StringArgument(action))) {
            GoTo(timeline, frame);
            timeline.playing = false;
            break;
          }
        }
        break;
      case swf::action::kNextFrame:
        GoTo(timeline, timeline.current_frame + 1);
        timeline.playing = false;
        break;
      case swf::action::kPreviousFrame:
        GoTo(timeline, timeline.current_frame - 1);
        timeline.playing = false;
        break;
      case swf::action::kPlay:
        timeline.playing = true;
        break;
      case swf::action::kStop:
        timeline.playing = false;
        break;
      default:
        break;  // everything else is beyond what these movies use
    }
  }
}

}  // namespace tovra::player
