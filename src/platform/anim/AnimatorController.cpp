/*
 * Turns an animation controller's named data into indexes once, at construction, so that a running
 * animator need not compare strings for each transition it tests. The constructor walks the layers
 * in order, picks each default state, then resolves every state's length and transitions through
 * FindState and FindParameter. Bad references are logged and dropped or replaced, never thrown.
 * The lookups are linear, return the first match and answer -1 when nothing matches.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

AnimatorController::AnimatorController(std::string name, std::vector<Parameter> parameters,
                                       std::vector<Layer> layers)
    : _name(std::move(name)), _parameters(std::move(parameters)), _layers(std::move(layers)) {
    _resolved.resize(_layers.size());
    // A layer without states keeps this -1, which DefaultState then returns.
    _defaultStates.resize(_layers.size(), -1);
    for (int l = 0; l < LayerCount(); ++l) {
        const Layer& layer = _layers[l];
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            // FindState returns the first match, so a later duplicate gets a smaller index than
            // its own. It is only reported: removing it would shift the indexes of the states
            // after it.
            if (FindState(l, layer.states[s].name) != static_cast<int>(s)) {
                Log::Warning("[AnimatorController]{0}: state \"{1}\" appears twice on layer {2}",
                             _name, layer.states[s].name, l);
            }
        }
        if (!layer.states.empty()) {
            _defaultStates[l] = layer.defaultState.empty() ? 0 : FindState(l, layer.defaultState);
            if (_defaultStates[l] < 0) {
                Log::Warning(
                    "[AnimatorController]{0}: default state \"{1}\" not found on layer {2}; "
                    "the first state is used",
                    _name, layer.defaultState, l);
                _defaultStates[l] = 0;
            }
        }
        for (const State& state : layer.states) {
            ResolvedState resolved;
            // An explicit length wins over the clip's; with neither, the state has length 0.
            const float length = state.length.value_or(state.clip ? state.clip->Length() : 0.0f);
            resolved.length = std::max(0.0f, length);  // also turns NaN into 0
            // Numbering runs on across layers: with layers of 2 and 3 states, the second layer's
            // states get 2, 3 and 4, and the total ends at 5.
            resolved.index = _totalStateCount++;
            for (const Transition& transition : state.transitions) {
                ResolvedTransition out;
                out.destination = FindState(l, transition.to);
                if (out.destination < 0) {
                    Log::Warning(
                        "[AnimatorController]{0}: transition from \"{1}\" to unknown state "
                        "\"{2}\" dropped",
                        _name, state.name, transition.to);
                    continue;
                }
                bool known = true;
                for (const Condition& condition : transition.conditions) {
                    const int parameter = FindParameter(condition.parameter);
                    if (parameter < 0) {
                        Log::Warning(
                            "[AnimatorController]{0}: transition from \"{1}\" to \"{2}\" tests "
                            "unknown parameter \"{3}\"; dropped",
                            _name, state.name, transition.to, condition.parameter);
                        // One unknown parameter drops the whole transition. Leaving out just that
                        // condition would let the transition fire more easily than its data says.
                        known = false;
                        break;
                    }
                    out.conditions.push_back({parameter, condition.value});
                }
                if (!known) {
                    continue;
                }
                out.exitTime = transition.exitTime;
                out.duration = std::max(0.0f, transition.duration);
                resolved.transitions.push_back(std::move(out));
            }
            // Pushed even when every transition was dropped, so that a state has the same index
            // here as in the layer's own list.
            _resolved[l].push_back(std::move(resolved));
        }
    }
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= LayerCount()) {
        return -1;
    }
    const std::vector<State>& states = _layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::DefaultState(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _defaultStates[layer] : -1;
}

}  // namespace platform
