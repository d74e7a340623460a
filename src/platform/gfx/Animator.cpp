/*
 * Plays clips on objects in answer to parameter changes. Setting a parameter looks up the clips
 * bound to it and plays them; playing removes running clips that share a target, then poses the
 * new one at once. After that each Update works out every clip's time from the frame count and
 * applies its tracks. Applying can run code that reenters the animator, so running clips are
 * followed by id, not by position or pointer.
 */
#include "platform/gfx/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// Float durations (0.3f) must still end on the frame they name.
constexpr double kTimeSlack = 1e-6;

// This form gives exactly a at s = 0 and exactly b at s = 1; s is not clamped.
float Lerp(float a, float b, float s) { return a * (1 - s) + b * s; }
Vec3 Lerp(Vec3 a, Vec3 b, float s) { return {Lerp(a.x, b.x, s), Lerp(a.y, b.y, s), Lerp(a.z, b.z, s)}; }
Color Lerp(Color a, Color b, float s) { return {Lerp(a.r, b.r, s), Lerp(a.g, b.g, s), Lerp(a.b, b.b, s), Lerp(a.a, b.a, s)}; }

bool IsDiscrete(AnimTrack::Kind kind) { return kind == AnimTrack::Kind::SpriteSwap || kind == AnimTrack::Kind::Show; }

}  // namespace

// ---- parameters ------------------------------------------------------------------------------------

void Animator::SetBool(const std::string& name, bool value) {
  // A bool never set reads as false, so a first SetBool(name, false) starts nothing.
  const bool old = GetBool(name);
  bools_[name] = value;
  if (old != value) StartMatching(When::Bool, name, value ? 1 : 0);
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
  const int old = GetInteger(name);
  integers_[name] = value;
  if (old != value) StartMatching(When::Integer, name, value);
}

int Animator::GetInteger(const std::string& name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

// Unlike the other parameters, a trigger starts its clips on every call. It stays set only when no
// clip is bound to it, since StartMatching clears it otherwise.
void Animator::SetTrigger(const std::string& name) {
  ++triggerCounts_[name];
  triggersSet_[name] = true;
  StartMatching(When::Trigger, name, 0);
}

void Animator::ResetTrigger(const std::string& name) { triggersSet_[name] = false; }

bool Animator::IsTriggerSet(const std::string& name) const {
  auto it = triggersSet_.find(name);
  return it != triggersSet_.end() && it->second;
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = triggerCounts_.find(name);
  return it == triggerCounts_.end() ? 0 : it->second;
}

// ---- clips -----------------------------------------------------------------------------------------

void Animator::OnBool(const std::string& name, bool value, AnimClip clip) {
  bindings_.push_back({When::Bool, name, value ? 1 : 0, std::move(clip)});
}

void Animator::OnTrigger(const std::string& name, AnimClip clip) {
  bindings_.push_back({When::Trigger, name, 0, std::move(clip)});
}

void Animator::OnInteger(const std::string& name, int value, AnimClip clip) {
  bindings_.push_back({When::Integer, name, value, std::move(clip)});
}

void Animator::StartMatching(When when, const std::string& name, int value) {
  // Copied first: a clip's first pose may hide objects whose handlers set parameters again.
  std::vector<AnimClip> clips;
  for (const Binding& b : bindings_) {
    if (b.when == when && b.name == name && (when == When::Trigger || b.value == value)) clips.push_back(b.clip);
  }
  // Cleared before playing, so code run by a first pose already sees the trigger as used.
  if (when == When::Trigger && !clips.empty()) triggersSet_[name] = false;
  // Clips play in binding order, so a later one replaces an earlier one that shares a target.
  for (const AnimClip& clip : clips) Play(clip);
}

Object* Animator::Resolve(const AnimTrack& track) const { return track.ownObject ? &object() : track.target.get(); }

void Animator::Play(const AnimClip& clip) {
  AnimClip copy = clip;
  // Step divides by the length of a looping clip, so it must be above 0.
  if (copy.loop && copy.duration() <= 0) {
    Log::Warning("Animator on " + object().Path() + " cannot loop a clip of no length; playing it once");
    copy.loop = false;
  }
  std::set<Object*> targets;
  for (const AnimTrack& t : copy.tracks) {
    if (Object* o = Resolve(t)) targets.insert(o);
  }
  // One shared target drops the whole running clip, including its tracks on other objects and
  // whatever property they change. Destroyed targets resolve to null and never match.
  std::erase_if(playing_, [&](const Playing& p) {
    return std::any_of(p.clip.tracks.begin(), p.clip.tracks.end(),
                       [&](const AnimTrack& t) { return targets.contains(Resolve(t)); });
  });
  const uint64_t id = ++nextPlayId_;
  playing_.push_back({std::move(copy), world().frameCount(), {}, id});
  Playing& p = playing_.back();
  // -1 lies below the first loop index, 0, so a swap or show can fire in the first pass.
  p.discreteDone.assign(p.clip.tracks.size(), -1);
  Step(id);
}

// Objects keep the pose they have reached. A Step already under way still applies the rest of its
// copied tracks.
void Animator::StopAll() { playing_.clear(); }

void Animator::Update() {
  // Steps may add or remove clips, so the ids are taken first. Clips started meanwhile were
  // already posed by Play, and Step ignores ids that are gone.
  std::vector<uint64_t> ids;
  ids.reserve(playing_.size());
  for (const Playing& p : playing_) ids.push_back(p.id);
  for (uint64_t id : ids) Step(id);
}

void Animator::Step(uint64_t id) {
  auto find = [&] { return std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.id == id; }); };
  auto it = find();
  if (it == playing_.end()) return;
  // Counted from the start frame, not summed, so frames in which Update did not run still pass for
  // the clip.
  const double seconds = static_cast<double>(world().frameCount() - it->startFrame) * World::kStepSeconds;
  const double length = it->clip.duration();
  double t = seconds;
  int loopIndex = 0;
  if (it->clip.loop) {
    // With length 0.5 at 1.25 seconds, the loop index is 2 and t is 0.25. The slack can begin a
    // pass slightly early, which would make t negative: 0.3f is a little over 0.3, so at frame 18
    // t is held at 0.
    loopIndex = static_cast<int>(std::floor((seconds + kTimeSlack) / length));
    t = std::max(0.0, seconds - loopIndex * length);
  }
  // Everything is read before any track is applied: applying may run code that starts or replaces
  // clips, which moves this entry.
  const std::vector<AnimTrack> tracks = it->clip.tracks;
  std::vector<bool> fire(tracks.size(), false);
  for (size_t i = 0; i < tracks.size(); ++i) {
    // Fires at most once per pass. It is marked done before being applied, so a nested Step cannot
    // fire it again.
    if (IsDiscrete(tracks[i].kind) && t + kTimeSlack >= tracks[i].delay && it->discreteDone[i] < loopIndex) {
      it->discreteDone[i] = loopIndex;
      fire[i] = true;
    }
  }
  const bool finished = !it->clip.loop && seconds + kTimeSlack >= length;

  for (size_t i = 0; i < tracks.size(); ++i) {
    const AnimTrack& track = tracks[i];
    if (IsDiscrete(track.kind)) {
      if (fire[i]) ApplyTrack(track, 1);
      continue;
    }
    // With delay 0.2 and duration 0.4, t = 0.4 gives s = 0.5. From the track's end on, s is
    // exactly 1, so the end value is reached even when frames do not land on it. A track of no
    // length jumps from start to end value at its delay.
    float s = 0;
    if (t + kTimeSlack >= track.end()) {
      s = 1;
    } else if (t > track.delay && track.duration > 0) {
      s = static_cast<float>((t - track.delay) / track.duration);
    }
    ApplyTrack(track, ApplyEase(track.ease, s));
  }
  if (finished) {
    // Searched again because the old iterator may be stale and the clip may have been replaced or
    // stopped. Removal comes last, after the final pose is applied.
    it = find();
    if (it != playing_.end()) playing_.erase(it);
  }
}

// s is the eased progress; swaps and shows ignore it.
void Animator::ApplyTrack(const AnimTrack& track, float s) {
  Object* target = Resolve(track);
  if (!target) return;  // the target has been destroyed since the clip was made
  switch (track.kind) {
    case AnimTrack::Kind::Move:
      if (auto* rt = target->GetComponent<RectTransform>()) {
        rt->anchoredPosition = Lerp(track.from, track.to, s).xy();
      } else {
        target->localPosition = Lerp(track.from, track.to, s);
      }
      break;
    case AnimTrack::Kind::Scale:
      target->localScale = Lerp(track.from, track.to, s);
      break;
    case AnimTrack::Kind::Rotate:
      target->localRotation = Lerp(track.from.x, track.to.x, s);
      break;
    case AnimTrack::Kind::Fade: {
      const float alpha = Lerp(track.from.x, track.to.x, s);
      if (auto* group = target->GetComponent<CanvasGroup>()) {
        // With a group present, the renderers' own alpha stays untouched.
        group->alpha = alpha;
        break;
      }
      for (auto* r : target->GetComponents<SpriteRenderer>()) r->color.a = alpha;
      for (auto* i : target->GetComponents<Image>()) i->color.a = alpha;
      for (auto* x : target->GetComponents<Text>()) x->color.a = alpha;
      break;
    }
    case AnimTrack::Kind::Tint: {
      const Color c = Lerp(track.fromColor, track.toColor, s);
      for (auto* r : target->GetComponents<SpriteRenderer>()) r->color = c;
      for (auto* i : target->GetComponents<Image>()) i->color = c;
      for (auto* x : target->GetComponents<Text>()) x->color = c;
      break;
    }
    case AnimTrack::Kind::SpriteSwap:
      for (auto* r : target->GetComponents<SpriteRenderer>()) r->sprite = track.sprite;
      for (auto* i : target->GetComponents<Image>()) i->sprite = track.sprite;
      break;
    case AnimTrack::Kind::Show:
      // Showing or hiding takes effect inside this call, so hooks may call Play or StopAll here.
      // This is why Step works from copies.
      target->SetActive(track.show);
      break;
  }
}

}  // namespace eng
