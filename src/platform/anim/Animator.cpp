/*
 * Runs an animator's state machines and writes the result to the scene. Each Advance steps every
 * layer, samples the clips of the current states into pending values, applies those, and last
 * publishes the states entered. Layers are sampled in ascending order into shared targets, so
 * where two drive the same channel the higher one wins. Play only leaves a request and SetBool
 * only a parameter value, both picked up when the layer is next stepped. Bindings point into clips
 * that the controller keeps alive, so a change of controller has to discard them.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimatedPropertySource.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/rx/Subject.h"

namespace platform {

namespace {

struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation = Quat::Identity;
    Vector3 scale{1.0f};
};

// Separate bits, because several curves can drive one transform and only the channels that were
// sampled may be applied.
enum Channel : uint8_t { PositionChannel = 1, RotationChannel = 2, ScaleChannel = 4 };

// A transform that some clip animates, with the local pose it had when the animator first took
// hold of it: the axes a clip leaves out hold those values.
struct TransformTarget {
    Ref<Transform> transform;
    Vector3 restPosition{0.0f};
    Vector3 restEuler{0.0f};
    Vector3 restScale{1.0f};
    // Only the channels flagged in `written` hold values of the current update.
    Pose pending;
    uint8_t written = 0;  // Channel bits sampled in this update
};

// A float property of one object, offered to the object's property sources in component order.
struct FloatTarget {
    ObjectId object;
    std::string property;
    // The raw pointer is the same component seen through its interface. It may be used only after
    // the Ref beside it has tested as present.
    std::vector<std::pair<Ref<Component>, AnimatedPropertySource*>> sources;
    float pending = 0.0f;
    float last = 0.0f;     // the value last written
    bool written = false;  // sampled in this update
    // Until this is true `last` is a mere default, and a fade must not start from it.
    bool everWritten = false;
};

struct TransformBinding {
    // An index rather than a pointer, because the target list may move its elements when it grows.
    std::size_t target;
    const AnimationClip::TransformCurve* curve;
};

struct FloatBinding {
    std::size_t target;
    const AnimationCurve* curve;
};

// A state's clip resolved against the object tree, once, when the state is first entered.
struct StateBindings {
    // Set even when the state has no clip or a path is not found, so the lookup and its warnings
    // happen once per controller setup.
    bool bound = false;
    std::vector<TransformBinding> transforms;
    std::vector<FloatBinding> floats;
};

struct LayerRuntime {
    int state = -1;  // -1 until the first update
    // Kept as a double because a looping state adds small frame times for as long as it runs, and
    // a float would gradually lose them.
    double seconds = 0.0;
    int requestedState = -1;  // from Play, entered at the next update
    float requestedNormalizedTime = 0.0f;
    float fadeSeconds = 0.0f;  // above 0 while cross-fading into the current state
    float fadeElapsed = 0.0f;
    // What the targets showed when the fade began, by target index.
    std::vector<Pose> fadeFromPoses;
    std::vector<float> fadeFromFloats;
    std::vector<uint8_t> fadeFromFloatKnown;
};

// Holds indexes into the controller that was current when the entry was made; the name is looked
// up when it is published.
struct Entry {
    int layer;
    int state;
};

// Where in its clip a state stands after `seconds`.
float ClipTime(double seconds, float length, bool loop) {
    // A length of 0 would make fmod return NaN.
    if (length <= 0.0f) {
        return 0.0f;
    }
    // At 2.5 seconds in a clip of 1 second, a looping state stands at 0.5 and any other holds the
    // end at 1.
    const double time = loop ? std::fmod(seconds, static_cast<double>(length))
                             : std::min(seconds, static_cast<double>(length));
    return static_cast<float>(time);
}

Vector3 Sample(const AnimationClip::TransformCurve& curve, float time, const Vector3& rest) {
    return {curve.x.Empty() ? rest.x : curve.x.Evaluate(time),
            curve.y.Empty() ? rest.y : curve.y.Evaluate(time),
            curve.z.Empty() ? rest.z : curve.z.Evaluate(time)};
}

}  // namespace

// The lists refer to each other by position: bindings and fade snapshots index the target lists.
// Targets are therefore only appended, not removed or reordered.
struct Animator::Runtime {
    // Each subscriber runs guarded (as every Subject does): one that throws keeps the entry
    // from no one else and cannot break the animator's update.
    Subject<AnimatorStateEvent> onStateEnter;
    std::vector<uint8_t> parameters;
    std::vector<LayerRuntime> layers;
    std::vector<StateBindings> bindings;  // by ResolvedState::index
    // Targets outlive a change of controller, so their rest poses stay the original ones.
    std::vector<TransformTarget> transformTargets;
    std::vector<FloatTarget> floatTargets;
    std::vector<Entry> entries;     // made in this update, in order
    std::vector<Entry> publishing;  // being published (a subscriber may cause new entries)

    // Puts parameters back to their defaults and drops pending Play requests, bindings and
    // unpublished entries, all of which belong to the old controller. `publishing` is left alone,
    // because a subscriber can bring control here while PublishEntries is going through it.
    void Reset(const AnimatorController* controller) {
        parameters.clear();
        layers.clear();
        bindings.clear();
        entries.clear();
        if (controller == nullptr) {
            return;
        }
        for (const AnimatorController::Parameter& parameter : controller->Parameters()) {
            parameters.push_back(parameter.defaultValue ? 1 : 0);
        }
        // New layers have state -1, so the next update enters each one's default state unless Play
        // asks for another.
        layers.resize(controller->LayerCount());
        bindings.resize(controller->TotalStateCount());
    }

    // The rest pose is read only when the transform is first listed. That comes before this
    // animator's first write to it, since only listed targets are written.
    std::size_t TransformTargetFor(Transform& transform) {
        for (std::size_t i = 0; i < transformTargets.size(); ++i) {
            if (transformTargets[i].transform.Id() == transform.Id()) {
                return i;
            }
        }
        TransformTarget target;
        target.transform = &transform;
        target.restPosition = transform.LocalPosition();
        target.restEuler = transform.LocalEulerAngles();
        target.restScale = transform.LocalScale();
        transformTargets.push_back(target);
        return transformTargets.size() - 1;
    }

    // One target per object and property, so layers driving the same property share its pending
    // and last values. The sources are collected when the target is made and not looked up again.
    std::size_t FloatTargetFor(GameObject& object, const std::string& property) {
        for (std::size_t i = 0; i < floatTargets.size(); ++i) {
            if (floatTargets[i].object == object.Id() && floatTargets[i].property == property) {
                return i;
            }
        }
        FloatTarget target;
        target.object = object.Id();
        target.property = property;
        std::vector<Component*> components;
        object.GetComponents(components);
        for (Component* component : components) {
            // The interface is unrelated to Component by type, so only a run-time cast can find
            // it.
            if (auto* source = dynamic_cast<AnimatedPropertySource*>(component)) {
                target.sources.emplace_back(component, source);
            }
        }
        floatTargets.push_back(std::move(target));
        return floatTargets.size() - 1;
    }
};

Animator::Animator() : _runtime(std::make_unique<Runtime>()) {}

// Delegating first creates the runtime, which SetController needs.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
    SetController(std::move(controller));
}

Animator::~Animator() = default;

void Animator::Awake() {
    // Kept so that OnDestroy can unregister without going through the engine; it stays null if
    // Awake has not run.
    _system = &Engine::Current()->GetModule<AnimatorSystem>();
    _system->Register(*this);
}

void Animator::OnDestroy() {
    if (_system != nullptr) {
        _system->Unregister(*this);
        _system = nullptr;
    }
}

// Setting a controller restarts the animator, even if it is the same one. With null the animator
// idles: Advance returns at once, and Play and the parameter calls only warn.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _runtime->Reset(_controller.get());
}

Observable<AnimatorStateEvent>& Animator::OnStateEnterObserver() {
    return _runtime->onStateEnter;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int found = -1;
    int foundLayer = layer;
    if (_controller && layer < 0) {
        // A negative layer searches all layers from 0 up and takes the first that has the state.
        for (int l = 0; l < _controller->LayerCount() && found < 0; ++l) {
            found = _controller->FindState(l, stateName);
            foundLayer = l;
        }
    } else if (_controller) {
        found = _controller->FindState(layer, stateName);
    }
    if (found < 0) {
        Log::Warning("[Animator]{0}: no state \"{1}\" to play on layer {2}", gameObject().Name(),
                     stateName, layer);
        return;
    }
    LayerRuntime& runtime = _runtime->layers[foundLayer];
    // Only noted here: GetCurrentStateInfo reports the old state until the next update, and a
    // second Play on the layer before then replaces this request.
    runtime.requestedState = found;
    // A start time that is NaN, infinite or negative becomes 0.
    runtime.requestedNormalizedTime =
        std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int parameter = _controller ? _controller->FindParameter(name) : -1;
    if (parameter < 0) {
        Log::Warning("[Animator]{0}: no parameter \"{1}\"", gameObject().Name(), name);
        return;
    }
    // The value stays until it is set again; a transition that tests it does not reset it.
    _runtime->parameters[parameter] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int parameter = _controller ? _controller->FindParameter(name) : -1;
    if (parameter < 0) {
        Log::Warning("[Animator]{0}: no parameter \"{1}\"", gameObject().Name(), name);
        return false;
    }
    return _runtime->parameters[parameter] != 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    info.layer = layer;
    // Without a controller, with a layer out of range or before the first update, only the layer
    // number of the answer is filled in.
    if (!_controller || layer < 0 || layer >= _controller->LayerCount()) {
        return info;
    }
    const int state = _runtime->layers[layer].state;
    if (state < 0) {
        return info;
    }
    info.name = _controller->GetState(layer, state).name;
    info.normalizedTime = NormalizedTime(layer);
    info.length = _controller->GetResolvedState(layer, state).length;
    info.loop = _controller->GetState(layer, state).loop;
    return info;
}

// Expects a controller and a valid layer, which its callers have checked.
float Animator::NormalizedTime(int layer) const {
    const LayerRuntime& runtime = _runtime->layers[layer];
    if (runtime.state < 0) {
        return 0.0f;
    }
    const float length = _controller->GetResolvedState(layer, runtime.state).length;
    // Not wrapped for loops: 2.5 seconds in a state of 1 second give 2.5. A state without length
    // counts as finished, so an exit time of up to 1 passes at once.
    return length > 0.0f ? static_cast<float>(runtime.seconds / length) : 1.0f;
}

// Every condition must match and the exit time, if there is one, must be reached. A transition
// with neither holds immediately. Exit times compare with the unwrapped time, so on a looping
// state 2.5 means halfway through the third round.
bool Animator::Holds(const AnimatorController::ResolvedTransition& transition, int layer) const {
    for (const auto& condition : transition.conditions) {
        if ((_runtime->parameters[condition.parameter] != 0) != condition.value) {
            return false;
        }
    }
    return !transition.exitTime || NormalizedTime(layer) >= *transition.exitTime;
}

void Animator::Advance(float deltaSeconds) {
    if (!_controller) {
        return;
    }
    // All layers step before anything is sampled, and subscribers are told last. They therefore
    // find the new pose in place and may call Play or SetController without disturbing this
    // update.
    for (int layer = 0; layer < _controller->LayerCount(); ++layer) {
        StepLayer(layer, deltaSeconds);
    }
    SampleAndApply();
    PublishEntries();
}

void Animator::StepLayer(int layer, float deltaSeconds) {
    const AnimatorController& controller = *_controller;
    LayerRuntime& runtime = _runtime->layers[layer];
    if (runtime.requestedState >= 0) {
        // Taking the request also clears it; otherwise the state would restart at every update.
        const int state = std::exchange(runtime.requestedState, -1);
        const double length = controller.GetResolvedState(layer, state).length;
        // Half of a 2-second state starts at 1 second. The frame's time is not added on entry, so
        // the first sample shows exactly the requested moment.
        Enter(layer, state, runtime.requestedNormalizedTime * length, 0.0f);
    } else if (runtime.state < 0) {
        const int state = controller.DefaultState(layer);
        if (state < 0) {
            return;  // a layer without states has nothing to run
        }
        Enter(layer, state, 0.0, 0.0f);
    } else {
        runtime.seconds += deltaSeconds;
        if (runtime.fadeSeconds > 0.0f) {
            runtime.fadeElapsed += deltaSeconds;
            if (runtime.fadeElapsed >= runtime.fadeSeconds) {
                // Zero marks the fade as over, and sampling then uses the new state alone.
                runtime.fadeSeconds = 0.0f;
            }
        }
    }
    // Also tested right after an entry, so a state can be left in the update that entered it; both
    // entries are then published but only the last state is sampled.
    const auto& transitions = controller.GetResolvedState(layer, runtime.state).transitions;
    for (const auto& transition : transitions) {
        if (Holds(transition, layer)) {
            Enter(layer, transition.destination, 0.0, transition.duration);
            // The first transition that holds wins, so their order is their priority. Stopping
            // here limits a layer to one transition per update.
            break;
        }
    }
}

void Animator::Enter(int layer, int state, double seconds, float fadeSeconds) {
    Runtime& runtime = *_runtime;
    LayerRuntime& current = runtime.layers[layer];
    current.state = state;
    current.seconds = seconds;
    // Must come before the snapshot below: binding may add targets, and the snapshot has to cover
    // those of the new state too.
    Bind(layer, state);
    current.fadeSeconds = fadeSeconds;
    current.fadeElapsed = 0.0f;
    if (fadeSeconds > 0.0f) {
        current.fadeFromPoses.resize(runtime.transformTargets.size());
        for (std::size_t i = 0; i < runtime.transformTargets.size(); ++i) {
            if (const Transform* transform = runtime.transformTargets[i].transform.Get()) {
                // Read from the live transform, so a fade that interrupts another starts from the
                // blended pose on show and does not jump.
                current.fadeFromPoses[i] = {transform->LocalPosition(), transform->LocalRotation(),
                                            transform->LocalScale()};
            }
        }
        current.fadeFromFloats.resize(runtime.floatTargets.size());
        current.fadeFromFloatKnown.resize(runtime.floatTargets.size());
        for (std::size_t i = 0; i < runtime.floatTargets.size(); ++i) {
            // The property interface can only be written, so the last value sent stands in for
            // reading it back.
            current.fadeFromFloats[i] = runtime.floatTargets[i].last;
            current.fadeFromFloatKnown[i] = runtime.floatTargets[i].everWritten ? 1 : 0;
        }
    }
    runtime.entries.push_back({layer, state});
}

void Animator::Bind(int layer, int state) {
    StateBindings& bindings = _runtime->bindings[_controller->GetResolvedState(layer, state).index];
    if (bindings.bound) {
        return;
    }
    bindings.bound = true;
    const std::shared_ptr<const AnimationClip>& clip = _controller->GetState(layer, state).clip;
    if (!clip) {
        return;
    }
    const auto find = [&](const std::string& path) {
        Transform* target = transform().Find(path);
        // A missing object costs only its own curves; the rest of the clip still plays.
        if (target == nullptr) {
            Log::Warning("[Animator]{0}: clip \"{1}\" animates \"{2}\", which is not there",
                         gameObject().Name(), clip->Name(), path);
        }
        return target;
    };
    // Iterates by reference because the bindings keep the address of each curve: a pointer to a
    // copy would dangle.
    for (const AnimationClip::TransformCurve& curve : clip->TransformCurves()) {
        if (Transform* target = find(curve.path)) {
            bindings.transforms.push_back({_runtime->TransformTargetFor(*target), &curve});
        }
    }
    for (const AnimationClip::FloatCurve& curve : clip->FloatCurves()) {
        if (Transform* target = find(curve.path)) {
            bindings.floats.push_back(
                {_runtime->FloatTargetFor(target->gameObject(), curve.property), &curve.curve});
        }
    }
}

void Animator::SampleAndApply() {
    Runtime& runtime = *_runtime;
    // Cleared first, so targets that no current state drives are skipped below and keep the value
    // they last had.
    for (TransformTarget& target : runtime.transformTargets) {
        target.written = 0;
    }
    for (FloatTarget& target : runtime.floatTargets) {
        target.written = false;
    }

    for (int layer = 0; layer < _controller->LayerCount(); ++layer) {
        const LayerRuntime& current = runtime.layers[layer];
        if (current.state < 0) {
            continue;
        }
        const auto& resolved = _controller->GetResolvedState(layer, current.state);
        const StateBindings& bindings = runtime.bindings[resolved.index];
        const float time = ClipTime(current.seconds, resolved.length,
                                    _controller->GetState(layer, current.state).loop);
        // At 0.1 seconds into a fade of 0.4 the new state weighs 0.25. In the update that starts a
        // fade the weight is 0, so the picture does not change yet.
        const float weight = current.fadeSeconds > 0.0f
                                 ? std::clamp(current.fadeElapsed / current.fadeSeconds, 0.0f, 1.0f)
                                 : 1.0f;
        for (const TransformBinding& binding : bindings.transforms) {
            TransformTarget& target = runtime.transformTargets[binding.target];
            // The pose the target showed when a running fade began, if it was known then.
            const Pose* from = weight < 1.0f && binding.target < current.fadeFromPoses.size()
                                   ? &current.fadeFromPoses[binding.target]
                                   : nullptr;
            switch (binding.curve->property) {
                case AnimationClip::TransformProperty::LocalPosition: {
                    const Vector3 value = Sample(*binding.curve, time, target.restPosition);
                    target.pending.position =
                        from ? glm::mix(from->position, value, weight) : value;
                    target.written |= PositionChannel;
                    break;
                }
                case AnimationClip::TransformProperty::LocalEulerAngles: {
                    // The axes are sampled as angles, but the fade blends the finished rotations,
                    // because mixing angles axis by axis could swing through unrelated
                    // orientations.
                    const Quaternion value =
                        Quat::Euler(Sample(*binding.curve, time, target.restEuler));
                    target.pending.rotation =
                        from ? Quat::Slerp(from->rotation, value, weight) : value;
                    target.written |= RotationChannel;
                    break;
                }
                case AnimationClip::TransformProperty::LocalScale: {
                    const Vector3 value = Sample(*binding.curve, time, target.restScale);
                    target.pending.scale = from ? glm::mix(from->scale, value, weight) : value;
                    target.written |= ScaleChannel;
                    break;
                }
            }
        }
        for (const FloatBinding& binding : bindings.floats) {
            FloatTarget& target = runtime.floatTargets[binding.target];
            float value = binding.curve->Evaluate(time);
            if (weight < 1.0f && binding.target < current.fadeFromFloats.size() &&
                current.fadeFromFloatKnown[binding.target] != 0) {
                const float from = current.fadeFromFloats[binding.target];
                // Fading from 2 to a sampled 4 at weight 0.25 gives 2.5. A property not written
                // before has no start value and takes the sampled one at once.
                value = from + (value - from) * weight;
            }
            target.pending = value;
            target.written = true;
        }
    }

    // Applied after all layers are sampled, so a channel driven by several layers is set once per
    // update, with the final value.
    for (TransformTarget& target : runtime.transformTargets) {
        Transform* transform = target.written != 0 ? target.transform.Get() : nullptr;
        // Covers both a transform that nothing sampled and one that no longer exists.
        if (transform == nullptr) {
            continue;
        }
        if ((target.written & PositionChannel) != 0) {
            transform->SetLocalPosition(target.pending.position);
        }
        if ((target.written & RotationChannel) != 0) {
            transform->SetLocalRotation(target.pending.rotation);
        }
        if ((target.written & ScaleChannel) != 0) {
            transform->SetLocalScale(target.pending.scale);
        }
    }
    for (FloatTarget& target : runtime.floatTargets) {
        if (!target.written) {
            continue;
        }
        for (auto& entry : target.sources) {
            bool accepted = false;
            if (entry.first) {
                AnimatedPropertySource* source = entry.second;
                // A source that throws leaves `accepted` false, so the next one is offered the
                // value.
                RunGuarded(
                    [&] { accepted = source->SetAnimatedFloat(target.property, target.pending); });
            }
            if (accepted) {
                break;
            }
        }
        // Remembered as the start of a later fade, whether or not a source accepted it.
        target.last = target.pending;
        target.everWritten = true;
    }
}

void Animator::PublishEntries() {
    Runtime& runtime = *_runtime;
    if (runtime.entries.empty()) {
        return;
    }
    // `publishing` was emptied at the end of the previous round, so the swap leaves `entries`
    // empty and ready for new ones while the loop walks a list that subscribers do not change.
    std::swap(runtime.entries, runtime.publishing);
    // Names come from this copy: a subscriber may replace the controller while others wait.
    const std::shared_ptr<const AnimatorController> controller = _controller;
    for (const Entry& entry : runtime.publishing) {
        runtime.onStateEnter.OnNext(
            {controller->GetState(entry.layer, entry.state).name, entry.layer});
    }
    runtime.publishing.clear();
}

}  // namespace platform
