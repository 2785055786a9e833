#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

// The data an Animator runs: bool parameters with their start values, and layers, each a state
// machine of named states with transitions between them. Built once (designer data, or a content
// builder) and shared read-only by every animator that uses it.
//
// Every layer has one current state. A transition leaves it when all of its conditions hold and,
// if it has an exit time, once the state's normalised time has reached that time; the first
// transition in declaration order that qualifies is taken, at most one per layer and update.
//
// Construction checks the data: a transition to an unknown state or on an unknown parameter is
// dropped with a warning, an unknown default state falls back to the layer's first state, and a
// name used twice in one layer reaches only the first state of that name.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        bool defaultValue = false;
    };

    // Holds while the bool parameter equals `value`.
    struct Condition {
        std::string parameter;
        bool value = true;
    };

    struct Transition {
        std::string to{};                     // destination state, on the same layer
        std::vector<Condition> conditions{};  // all must hold
        std::optional<float> exitTime{};      // normalised; the loop count counts (1.5 on a loop)
        float duration = 0.0f;                // seconds of cross-fade from the old pose; 0: a cut
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip{};  // may be empty: a state that animates nothing
        std::optional<float> length{};                // seconds; unset: the clip's length
        bool loop = false;  // looping states wrap their clip; others hold its last pose
        std::vector<Transition> transitions{};
    };

    struct Layer {
        std::string name;
        std::vector<State> states{};
        std::string defaultState{};  // entered at start; empty: the first state
    };

    // A transition with its names resolved to indexes.
    struct ResolvedTransition {
        struct BoolTest {
            int parameter;
            bool value;
        };
        int destination = -1;
        std::vector<BoolTest> conditions;
        std::optional<float> exitTime;
        float duration = 0.0f;
    };

    struct ResolvedState {
        float length = 0.0f;  // seconds, never negative; 0: over as soon as it is entered
        int index = 0;        // position among the states of all layers, for per-state caches
        std::vector<ResolvedTransition> transitions;
    };

    AnimatorController(std::string name, std::vector<Parameter> parameters,
                       std::vector<Layer> layers);

    const std::string& Name() const { return _name; }
    const std::vector<Parameter>& Parameters() const { return _parameters; }
    int FindParameter(std::string_view name) const;  // -1 when there is none

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    const Layer& GetLayer(int layer) const { return _layers.at(layer); }
    int FindState(int layer, std::string_view name) const;  // -1 when there is none
    int DefaultState(int layer) const;                      // -1 for a layer without states
    const State& GetState(int layer, int state) const { return _layers.at(layer).states.at(state); }
    const ResolvedState& GetResolvedState(int layer, int state) const {
        return _resolved.at(layer).at(state);
    }
    int TotalStateCount() const { return _totalStateCount; }

private:
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
    std::vector<std::vector<ResolvedState>> _resolved;  // [layer][state]
    std::vector<int> _defaultStates;                    // per layer
    int _totalStateCount = 0;
};

}  // namespace platform
