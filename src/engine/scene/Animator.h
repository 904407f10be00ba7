#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

class TextLabel;

// What a layer of an Animator is playing.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // past 1 after the first loop of a looping state; at most 1 otherwise
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Named states with lengths, one of which plays at a time; there are no transitions, so a state
// that does not loop holds its end until another is played. Parameters are stored for whoever
// reads them. Content:
//   {"type": "Animator", "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1,
//                                    "curves": [...]}],
//    "defaultState": "Idle", "speed": 1}
// Without "defaultState" the first state is the default. Enabling the component (again) starts
// the default state from its beginning.
// A state's curves move its own object while it plays: each names a property and keys of
// (seconds into the state, value), interpolated linearly and held before the first and after the
// last key:
//   {"property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 4, 0]]]}
//   {"property": "localScale", "keys": [[0, [1, 1, 1]], [0.2, [1.3, 1.3, 1.3]]]}
//   {"property": "labelAlpha", "keys": [[0, 1], [1, 0]]}   (the alpha of the object's TextLabel)
class Animator : public Behaviour {
  public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    // A copy has the same states and parameters and starts in the default state.
    Animator(const Animator& other);

    // Switches to `stateName` at `normalizedTime`; kKeepTime keeps the time of a state that is
    // already playing and starts any other from 0. The layer is accepted for familiarity; there is
    // one layer. Unknown names warn and change nothing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(const std::string& stateName) const;
    int layerCount() const { return 1; }

    float speed() const { return speed_; }
    void set_speed(float s) {
        speed_ = s;
        SetFrameIdle(false);
    }

    void SetTrigger(const std::string& name) { bools_[name] = true; }
    void ResetTrigger(const std::string& name) { bools_[name] = false; }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;

    // Adds (or replaces) a state; content normally declares them.
    void AddState(const std::string& name, float length, bool loop, float speed = 1.0f);

    void OnEnable() override;
    void Update() override;
    unsigned framePasses() const override { return kUpdatePass; }
    void LoadFields(const nlohmann::json& fields) override;

    // What a curve drives.
    enum class CurveProperty { LocalPosition, LocalScale, LabelAlpha };
    struct CurveKey {
        float time = 0.0f;
        Vector3 value{};  // a single value is kept in x
    };
    struct Curve {
        CurveProperty property = CurveProperty::LocalPosition;
        std::vector<CurveKey> keys;  // by time
    };
    // Adds a curve to a state that exists; the keys are sorted by time.
    void AddCurve(const std::string& stateName, CurveProperty property, std::vector<CurveKey> keys);

  private:
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        float speed = 1.0f;
        std::vector<Curve> curves;
    };
    // Puts the current state's curves at the current time onto the object.
    void ApplyCurves();
    static Vector3 Sample(const Curve& curve, float time);
    // Whether the current state has come to rest: nothing plays, or a state that does not loop
    // holds its end (its last pose is on the object), so later frames would change nothing.
    bool AtRest() const;
    void LoadCurve(const std::string& stateName, const nlohmann::json& curve);
    const State* Find(const std::string& name) const;
    int FindIndex(const std::string& name) const;

    std::vector<State> states_;
    int defaultState_ = 0;
    int current_ = -1;
    float time_ = 0.0f;  // seconds into the current state
    float speed_ = 1.0f;
    // The object's label for alpha curves and the component counter it was found at.
    TextLabel* label_ = nullptr;
    uint64_t labelEpoch_ = 0;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
