/*
 * Plays one named state at a time by counting seconds in time_ and writing the state's curves onto
 * the object. Update steps and clamps the time, applies the curves, then idles the component once
 * AtRest says further frames would change nothing. Whatever can end that rest, such as Play, a new
 * speed or an added state or curve, must call SetFrameIdle(false). States are referred to by
 * index, with -1 in current_ for none; indices hold because states are appended or replaced in
 * place, never removed.
 */
#include "engine/scene/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/Transform.h"

namespace engine {

// The current state, its time and the cached label are left at their defaults: the label belongs
// to the other object, and OnEnable picks the default state.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      states_(other.states_),
      defaultState_(other.defaultState_),
      speed_(other.speed_),
      bools_(other.bools_),
      ints_(other.ints_),
      floats_(other.floats_) {}

int Animator::FindIndex(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const Animator::State* Animator::Find(const std::string& name) const {
    int i = FindIndex(name);
    return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

bool Animator::HasState(const std::string& stateName) const {
    return FindIndex(stateName) >= 0;
}

// Replacing keeps the index, so current_ and defaultState_ still refer to the same name, but the
// old state's curves are dropped. Waking is needed because a longer or looping replacement may
// have more to play.
void Animator::AddState(const std::string& name, float length, bool loop, float speed) {
    SetFrameIdle(false);
    State s{name, length < 0.0f ? 0.0f : length, loop, speed};
    if (int i = FindIndex(name); i >= 0) {
        states_[static_cast<size_t>(i)] = s;
        return;
    }
    states_.push_back(s);
}

void Animator::Play(const std::string& stateName, int /*layer*/, float normalizedTime) {
    int i = FindIndex(stateName);
    if (i < 0) {
        Debug::LogWarning(fmt::format("Animator.Play: state '{}' could not be found (object '{}')", stateName,
                                      gameObject() ? gameObject()->name() : std::string("?")));
        return;
    }
    const State& s = states_[static_cast<size_t>(i)];
    // Negative infinity is kKeepTime. The comparison needs the old current_, which is why the new
    // index is stored only afterwards.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (i != current_) time_ = 0.0f;
    } else {
        // NaN and positive infinity count as 0. A looping state of length 2 played at 2.5 starts
        // at 5 seconds, in its third round; without looping, 1.5 is cut to 1 and gives the end
        // pose.
        float n = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
        if (!s.loop) n = n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
        time_ = n * s.length;
        if (time_ < 0.0f) time_ = 0.0f;
    }
    current_ = i;
    SetFrameIdle(false);
    // Shows the new pose at once instead of waiting for the next Update.
    ApplyCurves();
}

void Animator::AddCurve(const std::string& stateName, CurveProperty property, std::vector<CurveKey> keys) {
    int i = FindIndex(stateName);
    // Sample reads the first and last key unconditionally, so a curve without keys must never be
    // stored.
    if (i < 0 || keys.empty()) return;
    SetFrameIdle(false);
    // Stable, so keys with equal times keep the order they were given in, which decides the
    // direction of a jump in Sample.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    // Curves add up: with two on the same property, both are applied and the later one wins.
    states_[static_cast<size_t>(i)].curves.push_back({property, std::move(keys)});
}

// Needs at least one key, in time order. With values 0 at 0 s and 4 at 1 s, time 0.25 gives a
// fraction of 0.25 and the value 1.
Vector3 Animator::Sample(const Curve& curve, float time) {
    const std::vector<CurveKey>& k = curve.keys;
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // The two returns above leave a time strictly between the first and last key, so the search
    // stops inside the list. Two inner keys at the same time make a jump: the first applies at
    // exactly that time, the second from just after it.
    size_t hi = 1;
    while (hi < k.size() && k[hi].time < time)
        ++hi;
    const CurveKey& a = k[hi - 1];
    const CurveKey& b = k[hi];
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

void Animator::ApplyCurves() {
    if (current_ < 0 || static_cast<size_t>(current_) >= states_.size()) return;
    const State& s = states_[static_cast<size_t>(current_)];
    if (s.curves.empty()) return;
    GameObject* go = gameObject();
    if (go == nullptr) return;
    float t = time_;
    // Only the local copy is wrapped, so time_ keeps counting rounds for normalizedTime. With
    // length 1, 2.5 samples at 0.5 and exactly 1 samples the start again.
    if (s.loop && s.length > 0.0f) t = std::fmod(t, s.length);
    for (const Curve& c : s.curves) {
        const Vector3 v = Sample(c, t);
        switch (c.property) {
            case CurveProperty::LocalPosition:
                go->transform()->set_localPosition(v);
                break;
            case CurveProperty::LocalScale:
                go->transform()->set_localScale(v);
                break;
            case CurveProperty::LabelAlpha:
                // The component is searched for again only when the counter has changed. A null
                // result is kept too, so an object without a label isn't searched on every frame.
                if (labelEpoch_ != GameObject::componentEpoch()) {
                    label_ = go->GetComponent<TextLabel>();
                    labelEpoch_ = GameObject::componentEpoch();
                }
                if (label_) label_->color.a = std::clamp(v.x, 0.0f, 1.0f);
                break;
        }
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    // With nothing playing, the caller gets the default info with an empty name.
    if (current_ < 0 || static_cast<size_t>(current_) >= states_.size()) return info;
    const State& s = states_[static_cast<size_t>(current_)];
    info.name = s.name;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    if (s.length > 0.0f)
        info.normalizedTime = s.loop ? time_ / s.length : std::fmin(time_ / s.length, 1.0f);
    else
        info.normalizedTime = s.loop ? 0.0f : 1.0f;  // an empty state is over as soon as it starts
    return info;
}

// Triggers live in the same map as bools, so a set trigger reads true here until it is reset. A
// name never set reads as false and isn't inserted.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

// Restarts even if the same state was playing, and puts its first pose on the object right away.
void Animator::OnEnable() {
    current_ = states_.empty() ? -1 : defaultState_;
    time_ = 0.0f;
    SetFrameIdle(false);
    ApplyCurves();
}

bool Animator::AtRest() const {
    if (current_ < 0) return true;
    const State& s = states_[static_cast<size_t>(current_)];
    // A negative combined speed would move away from the end, so that isn't rest. A looping state
    // never rests, even at speed 0.
    return !s.loop && time_ >= s.length && speed_ * s.speed >= 0.0f;
}

void Animator::Update() {
    if (current_ >= 0) {
        const State& s = states_[static_cast<size_t>(current_)];
        time_ += Time::deltaTime() * speed_ * s.speed;
        // Playing backwards stops at the start, for looping states too; they don't wrap round to
        // their end.
        if (time_ < 0.0f) time_ = 0.0f;
        // Clamping before the curves are applied makes the last pose exactly the one at the end,
        // which then stays while the component idles.
        if (!s.loop && time_ > s.length) time_ = s.length;
        ApplyCurves();
    }
    // At rest, the pose just put on the object stays; the frames are skipped until it plays again.
    if (AtRest()) SetFrameIdle(true);
}

// Reads one curve of a state already added. Bad keys are dropped one by one, so the rest of the
// curve still works.
void Animator::LoadCurve(const std::string& stateName, const nlohmann::json& cj) {
    static const std::pair<const char*, CurveProperty> kProperties[] = {
        {"localPosition", CurveProperty::LocalPosition},
        {"localScale", CurveProperty::LocalScale},
        {"labelAlpha", CurveProperty::LabelAlpha},
    };
    const std::string property = fields::Read<std::string>(cj, "property", "");
    const auto* known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                     [&](const auto& p) { return property == p.first; });
    if (known == std::end(kProperties)) {
        Debug::LogWarning(
            fmt::format("Animator: state '{}' has a curve of unknown property '{}'", stateName, property));
        return;
    }
    // Alpha takes a plain number per key, as in [0.5, 1], stored in x; position and scale take
    // three numbers, as in [0.5, [0, 4, 0]]. A key of the other shape is skipped.
    const bool single = known->second == CurveProperty::LabelAlpha;
    std::vector<CurveKey> keys;
    if (const nlohmann::json* kj = fields::Get(cj, "keys"); kj && kj->is_array()) {
        for (const auto& key : *kj) {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number()) continue;
            const nlohmann::json& v = key[1];
            CurveKey k{key[0].get<float>(), {}};
            if (single && v.is_number()) {
                k.value.x = v.get<float>();
            } else if (!single && v.is_array() && v.size() == 3 &&
                       std::all_of(v.begin(), v.end(),
                                   [](const nlohmann::json& e) { return e.is_number(); })) {
                k.value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            } else {
                continue;
            }
            keys.push_back(k);
        }
    }
    // Reported here because AddCurve ignores an empty list silently.
    if (keys.empty()) {
        Debug::LogWarning(
            fmt::format("Animator: the '{}' curve of state '{}' has no usable keys", property, stateName));
        return;
    }
    AddCurve(stateName, known->second, std::move(keys));
}

void Animator::LoadFields(const nlohmann::json& f) {
    if (const nlohmann::json* states = fields::Get(f, "states"); states && states->is_array()) {
        for (const auto& sj : *states) {
            std::string name = fields::Read<std::string>(sj, "name", "");
            if (name.empty()) continue;
            // The state must exist before its curves, as AddCurve finds it by name. A name listed
            // twice keeps only the later entry, curves included.
            AddState(name, fields::Read<float>(sj, "length", 0.0f), fields::Read<bool>(sj, "loop", false),
                     fields::Read<float>(sj, "speed", 1.0f));
            if (const nlohmann::json* curves = fields::Get(sj, "curves"); curves && curves->is_array())
                for (const auto& cj : *curves)
                    LoadCurve(name, cj);
        }
    }
    // Looked up after all states are in. An unknown name leaves the earlier default index, which
    // is 0 unless it was set before.
    if (const nlohmann::json* d = fields::Get(f, "defaultState"); d && d->is_string()) {
        int i = FindIndex(d->get<std::string>());
        if (i >= 0)
            defaultState_ = i;
        else
            Debug::LogWarning(
                fmt::format("Animator: default state '{}' is not among its states", d->get<std::string>()));
    }
    speed_ = fields::Read<float>(f, "speed", speed_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
