/*
 * Keeps play times for named clips; no pose is computed here. Playing states are chained from
 * firstPlaying_ through the states themselves, and Update advances that chain and unlinks those
 * that reach their end. Once the remaining ones are all endless, their times move into one array
 * shared by all components, which AdvanceClock steps while the component idles. While clocked_ is
 * set, a state's own time_ is out of date, so code that reads a time or changes the states must go
 * through LeaveClock first; the state accessors do this themselves.
 */
#include "engine/scene/Animation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The states are rebuilt rather than copied because each points back to its owner and carries list
// and clock links that belong to the other component. Sharing the clip pointers lets Play() still
// match defaultClip_ by identity.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      defaultClip_(other.defaultClip_),
      playAutomatically_(other.playAutomatically_),
      wrapMode_(other.wrapMode_) {
    for (const auto& s : other.states_)
        Adopt(std::make_unique<AnimationState>(s->name(), s->sharedClip(), s->wrapMode()));
}

namespace {
// An endless state advanced by the clock, with what advancing it needs at hand.
struct ClockEntry {
    // Speed, length and wrap are copies, so a step needs no access to the state. They can't go
    // stale, because the state's setters take the component off the clock before changing a value.
    float time;
    float speed;
    float length;
    WrapMode wrap;
    int advancedFrame;  // the last frame whose time it has
    // Needed when an entry moves to another slot: the state's clockSlot_ has to follow it.
    AnimationState* state;
};

// Allocated once and never freed, so a component destroyed during program exit can still remove
// its entries.
std::vector<ClockEntry>& Clock() {
    static auto* entries = new std::vector<ClockEntry>();
    return *entries;
}
}  // namespace

// The entries hold raw pointers into states_, so they must go while the states still exist. Times
// are not settled, since nobody will read them again.
Animation::~Animation() {
    if (clocked_) DropClockEntries(false);
}

void Animation::InstallClock(Engine& engine) {
    engine.AddFrameHook(FramePhase::Update, [] { AdvanceClock(); });
}

void Animation::AdvanceClock() {
    const int frame = Time::frameCount();
    const float dt = Time::deltaTime();
    for (ClockEntry& e : Clock()) {
        // An entry made during this frame's Update already contains this frame's time. The stamp
        // also makes a second call in the same frame add nothing.
        if (e.advancedFrame == frame) continue;
        e.time = AnimationState::Advanced(e.time, dt, e.speed, e.length, e.wrap);
        e.advancedFrame = frame;
    }
}

// Expects that every listed state is endless and none has an entry yet; Update ensures both by
// calling LeaveClock first and checking endless() last.
void Animation::EnterClock() {
    auto& clock = Clock();
    const int frame = Time::frameCount();  // called from Update: this frame's time is in
    for (AnimationState* s = firstPlaying_; s; s = s->nextPlaying_) {
        s->clockSlot_ = static_cast<int>(clock.size());
        clock.push_back({s->time_, s->speed_, s->length_, s->wrapMode_, frame, s});
    }
    clocked_ = true;
    SetFrameIdle(true);
}

// Does nothing when not clocked, so callers can use it freely without waking an idle component.
// Otherwise it also returns the component to the frames, since Update has to do the advancing
// again.
void Animation::LeaveClock() {
    if (!clocked_) return;
    DropClockEntries(true);
    SetFrameIdle(false);
}

// With `settle`, a state gets the step it is owed when the Update pass has gone by but the clock
// hasn't run yet: at time 2.0, speed 1 and a delta of 0.02 it comes back as 2.02. If the clock has
// already stamped this frame, nothing is added twice.
void Animation::DropClockEntries(bool settle) {
    clocked_ = false;
    auto& clock = Clock();
    const int frame = Time::frameCount();
    // What this frame's Update would have added by now.
    const bool reached = settle && Engine::Get().UpdatePassReached(this);
    for (AnimationState* s = firstPlaying_; s; s = s->nextPlaying_) {
        if (s->clockSlot_ < 0) continue;
        const size_t slot = static_cast<size_t>(s->clockSlot_);
        ClockEntry& e = clock[slot];
        if (reached && e.advancedFrame != frame)
            e.time = AnimationState::Advanced(e.time, Time::deltaTime(), e.speed, e.length, e.wrap);
        s->time_ = e.time;
        s->clockSlot_ = -1;
        // The last entry fills the gap, so removal costs the same at any size. With five entries
        // and slot 1 leaving, entry 4 moves to slot 1 and its state is told so. That state may be
        // one of this component's own, still to be visited by this loop. The time must be read out
        // before the slot is overwritten.
        if (slot + 1 != clock.size()) {
            clock[slot] = clock.back();
            clock[slot].state->clockSlot_ = static_cast<int>(slot);
        }
        clock.pop_back();
    }
}

// The returned pointer stays valid as states_ grows, because the vector holds owning pointers and
// not the states themselves.
AnimationState* Animation::Adopt(std::unique_ptr<AnimationState> state) {
    state->owner_ = this;
    states_.push_back(std::move(state));
    return states_.back().get();
}

// The clip's own mode wins, then the component's, then Once, so the result is never Default. A
// Default clip on a Loop component loops.
WrapMode Animation::EffectiveWrap(const AnimationClip& clip) const {
    if (clip.wrapMode() != WrapMode::Default) return clip.wrapMode();
    return wrapMode_ == WrapMode::Default ? WrapMode::Once : wrapMode_;
}

// Holds a share of the clip, so the default outlives RemoveClip; Play() then finds no state for it
// and returns false.
void Animation::set_clip(const std::string& name) {
    const AnimationState* s = GetState(name);
    defaultClip_ = s ? s->sharedClip() : nullptr;
}

// Overwrites modes set directly on single states. Going through the state's setter takes the
// component off the clock, as a state may now have an end to watch for.
void Animation::set_wrapMode(WrapMode w) {
    wrapMode_ = w;
    for (auto& s : states_)
        if (s->clip()) s->set_wrapMode(EffectiveWrap(*s->clip()));
}

// Called by set_enabled after the flag has changed and the clock has been left.
void Animation::StateSwitched(AnimationState* state, bool playing) {
    if (!playing) {
        Forget(state);
        return;
    }
    // `at` ends on the empty link, be it firstPlaying_ or the last state's, so an empty list needs
    // no special case. Linking a state twice would close the list into a loop, hence listed_.
    if (!state->listed_) {
        AnimationState** at = &firstPlaying_;
        while (*at)
            at = &(*at)->nextPlaying_;
        *at = state;
        state->nextPlaying_ = nullptr;
        state->listed_ = true;
    }
    SetFrameIdle(false);
}

void Animation::Forget(AnimationState* state) {
    if (!state->listed_) return;
    for (AnimationState** at = &firstPlaying_; *at; at = &(*at)->nextPlaying_)
        if (*at == state) {
            *at = state->nextPlaying_;
            break;
        }
    state->nextPlaying_ = nullptr;
    state->listed_ = false;
}

// Reads only the flags, which stay current on the clock, so asking doesn't pull the component back
// into the frames.
bool Animation::isPlaying() const {
    for (const AnimationState* s = firstPlaying_; s; s = s->nextPlaying_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled();
}

// Searches by clip and not by name, as AddClip may file a clip under another name than its own. If
// one clip is filed twice, the state that comes first plays.
bool Animation::Play() {
    if (!defaultClip_) return false;
    for (auto& s : states_)
        if (s->clip() == defaultClip_.get()) return Play(s->name());
    return false;
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Debug::LogWarning(
            fmt::format("The animation state {} could not be played because it couldn't be found "
                        "(object '{}')",
                        name, gameObject() ? gameObject()->name() : std::string("?")));
        return false;
    }
    for (auto& s : states_) {
        // A state already stopped at its start stays as it is (the clock keeps playing ones only).
        if (s.get() == target || (!s->enabled_ && s->time_ == 0.0f && !std::signbit(s->time_))) continue;
        s->set_enabled(false);
        s->set_time(0.0f);
    }
    // Returns at once if the target already plays, keeping its time and its place on the clock. A
    // stopped target isn't rewound either: after set_time(0.5) it starts from 0.5.
    target->set_enabled(true);
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->set_enabled(false);
        s->set_time(0.0f);
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->set_enabled(false);
        s->set_time(0.0f);
    }
}

void Animation::Rewind() {
    for (auto& s : states_)
        s->set_time(0.0f);
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name)) s->set_time(0.0f);
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    const AnimationState* s = GetState(name);
    return s ? s->clip() : nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    // The clock refers to states by raw pointer, so it must be left before one can be replaced.
    LeaveClock();
    // Has to be read before the clip is moved into the new state.
    WrapMode wrap = EffectiveWrap(*clip);
    auto state = std::make_unique<AnimationState>(name, std::move(clip), wrap);
    state->owner_ = this;
    for (auto& s : states_)
        if (s->name() == name) {
            // Unlinks the old state before the assignment destroys it; otherwise the playing list
            // would point to freed memory. The new state starts stopped even if the old one was
            // playing, and pointers obtained from GetState for the old one end here.
            Forget(s.get());
            s = std::move(state);
            return;
        }
    Adopt(std::move(state));
}

void Animation::RemoveClip(const std::string& name) {
    LeaveClock();
    std::erase_if(states_, [&](const auto& s) {
        if (s->name() != name) return false;
        Forget(s.get());
        return true;
    });
}

// The component keeps ownership; the pointer is good until the clip is replaced or removed.
AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::GetState(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Animation::OnEnable() {
    if (playAutomatically_ && defaultClip_) {
        // Rewinds everything first, since Play alone would continue the default clip from where
        // disabling left it.
        Stop();
        Play();
    }
}

void Animation::OnDisable() {
    // The clock doesn't check whether a component is enabled, so entries left there would keep
    // counting.
    LeaveClock();
}

void Animation::Update() {
    LeaveClock();
    // Only playing states are advanced; with none left (a clip played once came to its end, or
    // all were stopped) the component sits out the frames until a state plays again.
    if (firstPlaying_) {
        const float dt = Time::deltaTime();
        AnimationState** at = &firstPlaying_;
        // `at` is the link leading to the current state, so a finished one is cut out without
        // knowing its predecessor. Advance clears enabled_ directly, without StateSwitched, which
        // leaves the unlinking to this loop.
        while (AnimationState* s = *at) {
            s->Advance(dt);
            if (s->enabled_) {
                at = &s->nextPlaying_;
                continue;
            }
            *at = s->nextPlaying_;
            s->nextPlaying_ = nullptr;
            s->listed_ = false;
        }
    }
    if (!firstPlaying_) {
        SetFrameIdle(true);
        return;
    }
    // A single state with an end keeps the whole component in Update, because the clock never
    // checks for ends.
    for (const AnimationState* s = firstPlaying_; s; s = s->nextPlaying_)
        if (!s->endless()) return;
    EnterClock();
}

// The order matters: the wrap mode comes before the clips because AddClip resolves it for each
// one, and the clips before the default because set_clip looks it up among them. Enabling comes
// last, once all of that is in place. Unnamed clips are skipped, and a repeated name replaces the
// earlier clip.
void Animation::LoadFields(const nlohmann::json& f) {
    wrapMode_ = ReadWrapMode(f, "wrapMode", wrapMode_);
    if (const nlohmann::json* clips = fields::Get(f, "clips"); clips && clips->is_array()) {
        for (const auto& cj : *clips) {
            std::string name = fields::Read<std::string>(cj, "name", "");
            if (name.empty()) continue;
            auto clip = std::make_shared<AnimationClip>(name, fields::Read<float>(cj, "length", 0.0f),
                                                        ReadWrapMode(cj, "wrap", WrapMode::Default));
            AddClip(std::move(clip), name);
        }
    }
    if (const nlohmann::json* c = fields::Get(f, "clip"); c && c->is_string()) {
        set_clip(c->get<std::string>());
        if (!defaultClip_)
            Debug::LogWarning(
                fmt::format("Animation: default clip '{}' is not among its clips", c->get<std::string>()));
    }
    playAutomatically_ = fields::Read<bool>(f, "playAutomatically", playAutomatically_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
