/*
 * Advances tweens and sequences once per tween phase. Records sit in a vector, and a handle names
 * one by slot and generation; Release raises the generation, so old handles stop matching. Step
 * advances the top-level records, Advance runs one tween's driver, and AdvanceSequence plays a
 * timeline and advances the tweens queued in it. Callbacks may start, kill or complete tweens in
 * the middle of this, so records are looked up again after calling out, and BusyScope puts off the
 * freeing of drivers and slots until the outermost call ends.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Stands for "no record": as a parent it marks a top-level record, as a step's tween slot it marks
// a callback step.
constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();
}

// One entry of a sequence's timeline: a queued tween (by slot and generation) or a callback.
struct TweenRunner::SequenceStep {
    // Seconds on the timeline, counted after the sequence's own delay.
    float at = 0.0f;
    uint32_t tweenSlot = kNoSlot;
    uint32_t tweenGeneration = 0;
    std::function<void()> callback;
    // Played steps are marked and not erased, so the loops that walk the list by index keep their
    // place.
    bool done = false;
};

// One tween or sequence, found by its index in _records. Records are stored by value, so a new one
// can move them all: a reference must not be used after code that may have started a tween.
struct TweenRunner::Record {
    uint32_t generation = 1;  // moves on at release, so stale handles stop matching
    bool inUse = false;
    bool isSequence = false;
    bool began = false;  // the driver has read its start
    bool unscaled = false;
    Ease ease = DefaultEase;
    uint32_t parent = kNoSlot;  // the sequence this tween is queued in
    uint64_t bornInStep = 0;    // the step that created it, 0 when made outside a step
    float delay = 0.0f;
    float duration = 0.0f;  // sequences: the end of the timeline so far
    // Time since the start, delay included. Summed in double: float sums of frame deltas drift
    // below exact multiples, and a 1 s tween at 60 frames a second would end a frame late.
    double elapsed = 0.0;
    bool completing = false;  // CompleteNow is running for it
    Ref<Object> owner;
    std::unique_ptr<TweenDriver> driver;
    std::function<void()> onComplete;
    std::vector<SequenceStep> steps;  // sequences only, ordered by `at`, ties in insertion order
};

TweenRunner::TweenRunner(Engine& engine) {
    engine.AddPhaseStep(PhaseStep::Tweens, [this] { Step(); });
}

TweenRunner::~TweenRunner() = default;

// The result points into _records and holds just until the vector grows.
TweenRunner::Record* TweenRunner::Find(const TweenHandle& handle) {
    if (handle._runner != this || handle._slot >= _records.size()) {
        return nullptr;
    }
    Record& record = _records[handle._slot];
    return record.inUse && record.generation == handle._generation ? &record : nullptr;
}

const TweenRunner::Record* TweenRunner::Find(const TweenHandle& handle) const {
    return const_cast<TweenRunner*>(this)->Find(handle);
}

uint32_t TweenRunner::Allocate(Object* owner) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& record = _records[slot];
    // The generation outlives the reset. Starting again at 1 would let handles to the slot's
    // earlier tweens match the new one.
    const uint32_t generation = record.generation;
    std::vector<SequenceStep> steps = std::move(record.steps);  // keeps its capacity for reuse
    record = Record{};
    record.generation = generation;
    record.steps = std::move(steps);
    record.inUse = true;
    record.owner = Ref<Object>(owner);
    // Step skips a record that carries its own number, even one placed in a reused slot that the
    // loop has yet to reach. The count is raised before the loop, so the first step is number 1
    // and 0 means no step.
    record.bornInStep = _stepping ? _stepCount : 0;
    ++_activeCount;
    return slot;
}

// Ends the record for all handles at once. While a BusyScope is open, its driver, callback and
// steps stay in place and its slot is not offered for reuse.
void TweenRunner::Release(uint32_t slot) {
    Record& record = _records[slot];
    record.inUse = false;
    // Zero is skipped on wrap-around because it is the generation of a default handle.
    if (++record.generation == 0) {
        record.generation = 1;
    }
    --_activeCount;
    if (_busyDepth > 0) {
        // A driver or callback of this record may be running right now further up the stack.
        _releasedWhileBusy.push_back(slot);
        return;
    }
    record.driver.reset();
    record.onComplete = nullptr;
    record.steps.clear();
    _freeSlots.push_back(slot);
}

TweenRunner::BusyScope::BusyScope(TweenRunner& runner) : _runner(runner) {
    ++_runner._busyDepth;
}

// Scopes nest: a Kill from a callback inside Step takes the depth from 2 back to 1 and frees
// nothing; the end of Step brings it to 0 and frees what was released meanwhile.
TweenRunner::BusyScope::~BusyScope() {
    if (--_runner._busyDepth > 0) {
        return;
    }
    for (const uint32_t slot : _runner._releasedWhileBusy) {
        Record& record = _runner._records[slot];
        record.driver.reset();
        record.onComplete = nullptr;
        record.steps.clear();
        _runner._freeSlots.push_back(slot);
    }
    _runner._releasedWhileBusy.clear();
}

// Takes over the driver but does not call it; reading the start and the first write wait for a
// later step or for a completing kill.
Tweener TweenRunner::Start(Object* owner, std::unique_ptr<TweenDriver> driver, float duration) {
    if (owner == nullptr || driver == nullptr) {
        Log::Warning("A tween needs an owner object and something to animate; none was started");
        return {};
    }
    const uint32_t slot = Allocate(owner);
    Record& record = _records[slot];
    record.driver = std::move(driver);
    // A negative duration counts as 0. Such a tween begins and writes its end in the same advance,
    // as soon as its delay is over.
    record.duration = std::max(duration, 0.0f);
    return Tweener(this, slot, record.generation);
}

// The timeline starts with length 0, so a sequence still empty at its first advance completes
// there; its steps have to be added before that.
TweenSequence TweenRunner::StartSequence(Object* owner) {
    if (owner == nullptr) {
        Log::Warning("A tween sequence needs an owner object; none was started");
        return {};
    }
    const uint32_t slot = Allocate(owner);
    Record& record = _records[slot];
    record.isSequence = true;
    return TweenSequence(this, slot, record.generation);
}

void TweenRunner::Kill(const Object* owner, bool complete) {
    if (owner == nullptr) {
        return;
    }
    BusyScope busy(*this);
    const ObjectId id = owner->Id();
    // Completion callbacks may start tweens; those are not the owner's old ones and stay.
    const std::size_t count = _records.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        const Record& record = _records[slot];
        // Owners are compared by id, so the Ref need not be resolved. Tweens queued in a sequence
        // killed earlier in this loop are no longer in use and are passed over.
        if (record.inUse && record.owner.Id() == id) {
            KillSlot(static_cast<uint32_t>(slot), complete);
        }
    }
}

// The caller must have matched the handle already, as no generation is checked here. The scope
// keeps the driver and callbacks in place even when the kill starts outside a step.
void TweenRunner::KillHandle(uint32_t slot, bool complete) {
    BusyScope busy(*this);
    KillSlot(slot, complete);
}

bool TweenRunner::OwnerGone(const Record& record) const {
    const Object* owner = record.owner.Get();
    // An owner whose destruction was requested counts as gone although the Ref still finds it, so
    // writes stop before it is really destroyed.
    return owner == nullptr || owner->IsDestroyRequested();
}

void TweenRunner::Step() {
    BusyScope busy(*this);
    _stepping = true;
    ++_stepCount;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Records added by callbacks during the step may grow the vector; they are not advanced
    // before the next step, so the count taken here covers the step.
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto slot = static_cast<uint32_t>(i);
        const Record& record = _records[slot];
        // A queued tween is advanced by its sequence and not here, so it follows the sequence's
        // clock and its own unscaled setting is not consulted.
        if (!record.inUse || record.parent != kNoSlot || record.bornInStep == _stepCount) {
            continue;
        }
        const double delta = record.unscaled ? unscaled : scaled;
        // Copied before Advance, whose callbacks may grow _records and leave the reference above
        // dangling.
        const uint32_t generation = record.generation;
        const AdvanceResult result = Advance(slot, record.elapsed + delta);
        if (!_records[slot].inUse || _records[slot].generation != generation) {
            continue;  // killed by one of its own callbacks
        }
        if (result == AdvanceResult::Finished) {
            Finish(slot);
        } else if (result == AdvanceResult::Dropped) {
            KillSlot(slot, false);
        }
    }
    _stepping = false;
}

// Sets the record to an absolute time, so Step can pass its own running sum and a sequence a
// position on its timeline. Finished means that the end was written; release and onComplete are
// left to the caller, since a sequence must mark its step first. Running is also the answer when a
// callback ended the record.
TweenRunner::AdvanceResult TweenRunner::Advance(uint32_t slot, double elapsed) {
    if (OwnerGone(_records[slot])) {
        return AdvanceResult::Dropped;
    }
    _records[slot].elapsed = elapsed;
    if (_records[slot].isSequence) {
        return AdvanceSequence(slot);
    }
    const uint32_t generation = _records[slot].generation;
    auto alive = [&] {
        const Record& r = _records[slot];
        return r.inUse && r.generation == generation;
    };
    // With delay 0.5 and duration 2, an elapsed time of 0.4 stops here. At 1.5 the progress is 1.0
    // / 2 = 0.5, and OutQuad makes that a share of 0.75.
    if (elapsed < _records[slot].delay) {
        return AdvanceResult::Running;
    }
    // The driver lives on the heap, so this pointer stays good when _records moves, and an open
    // BusyScope keeps it from being deleted.
    TweenDriver* driver = _records[slot].driver.get();
    if (!_records[slot].began) {
        // Set before the call: a getter that completes its own tween through the handle leads to
        // CompleteNow, which must not begin it again.
        _records[slot].began = true;
        RunGuarded([driver] { driver->Begin(); });
        if (!alive()) {
            return AdvanceResult::Running;
        }
    }
    const Record& record = _records[slot];
    const double time = elapsed - record.delay;
    // A duration of 0 always ends here, so the division below never has a zero divisor.
    if (time >= record.duration) {
        RunGuarded([driver] { driver->Apply(1.0f); });
        return AdvanceResult::Finished;
    }
    const float share = EvaluateEase(record.ease, static_cast<float>(time / record.duration));
    RunGuarded([driver, share] { driver->Apply(share); });
    return AdvanceResult::Running;
}

TweenRunner::AdvanceResult TweenRunner::AdvanceSequence(uint32_t slot) {
    const uint32_t generation = _records[slot].generation;
    auto alive = [&] {
        const Record& r = _records[slot];
        return r.inUse && r.generation == generation;
    };
    const double position = _records[slot].elapsed - _records[slot].delay;
    if (position < 0.0) {
        return AdvanceResult::Running;
    }
    // A long frame may jump over several steps. With a callback at 0.8 and a length of 1.0, going
    // from 0.7 to 1.1 lets CompleteNow run the callback and then onComplete, in that order.
    if (position >= _records[slot].duration) {
        CompleteNow(slot);
        return AdvanceResult::Running;  // already finished and released
    }
    // Index loop, re-reading the record: callbacks may append steps or start tweens, which can
    // move the storage.
    for (std::size_t i = 0; i < _records[slot].steps.size(); ++i) {
        SequenceStep& step = _records[slot].steps[i];
        if (step.done) {
            continue;
        }
        // Steps are sorted by time, so the first one not yet due ends the pass.
        if (position < step.at) {
            break;
        }
        if (step.tweenSlot == kNoSlot) {
            // Marked and moved into a local first, because a callback that adds steps can move the
            // storage this step lives in.
            step.done = true;
            std::function<void()> callback = std::move(step.callback);
            RunGuarded(callback);
        } else {
            // Copied because the step reference may dangle once Advance has run game code.
            const uint32_t child = step.tweenSlot;
            const uint32_t childGeneration = step.tweenGeneration;
            const Record& childRecord = _records[child];
            if (!childRecord.inUse || childRecord.generation != childGeneration) {
                step.done = true;  // killed on its own
                continue;
            }
            // The child gets time since its own place: position 2.5 with a step at 2.0 gives 0.5,
            // and the child's delay is counted from there.
            const AdvanceResult result = Advance(child, position - step.at);
            const Record& after = _records[child];
            // The driver call may have killed the child, in which case its result no longer
            // applies and there is nothing to release.
            if (after.inUse && after.generation == childGeneration &&
                result != AdvanceResult::Running) {
                // Marked before Finish, whose onComplete may kill or complete this sequence; that
                // call then passes over the step.
                MarkStepDone(slot, child, childGeneration);
                if (result == AdvanceResult::Finished) {
                    Finish(child);
                } else {
                    KillSlot(child, false);
                }
            }
        }
        if (!alive()) {
            return AdvanceResult::Running;
        }
    }
    return AdvanceResult::Running;
}

void TweenRunner::MarkStepDone(uint32_t sequence, uint32_t child, uint32_t childGeneration) {
    // Looked up again rather than by index: a callback may have inserted steps in front.
    for (SequenceStep& step : _records[sequence].steps) {
        if (step.tweenSlot == child && step.tweenGeneration == childGeneration) {
            step.done = true;
            return;
        }
    }
}

// The slot is released before onComplete runs, so inside the callback the tween's handle is
// already inactive and killing it does nothing.
void TweenRunner::Finish(uint32_t slot) {
    std::function<void()> onComplete = std::move(_records[slot].onComplete);
    Release(slot);
    if (onComplete) {
        RunGuarded(onComplete);
    }
}

// Without `complete` the record is released with no write and no onComplete, and a sequence takes
// its unplayed tweens along. Both forms end in Release, by way of CompleteNow and Finish for the
// completing one.
void TweenRunner::KillSlot(uint32_t slot, bool complete) {
    if (complete) {
        CompleteNow(slot);
        return;
    }
    Record& record = _records[slot];
    if (record.isSequence) {
        for (const SequenceStep& step : record.steps) {
            if (step.done || step.tweenSlot == kNoSlot) {
                continue;
            }
            const Record& child = _records[step.tweenSlot];
            // A queued tween may have ended on its own and its slot may serve another tween by
            // now; the generation keeps that one from being released.
            if (child.inUse && child.generation == step.tweenGeneration) {
                Release(step.tweenSlot);
            }
        }
    }
    Release(slot);
}

// Jumps to the end: a tween writes its end value, a sequence plays its unplayed steps, and then
// onComplete runs. With the owner gone it becomes a plain kill. Each call into game code is
// followed by a check whether the record survived.
void TweenRunner::CompleteNow(uint32_t slot) {
    if (_records[slot].completing) {
        return;  // asked again from one of its own callbacks while it completes
    }
    if (OwnerGone(_records[slot])) {
        KillSlot(slot, false);
        return;
    }
    _records[slot].completing = true;
    const uint32_t generation = _records[slot].generation;
    auto alive = [&] {
        const Record& r = _records[slot];
        return r.inUse && r.generation == generation;
    };
    if (!_records[slot].isSequence) {
        TweenDriver* driver = _records[slot].driver.get();
        // A tween killed during its delay has not begun; Begin still comes first, so a driver
        // never sees Apply without it.
        if (!_records[slot].began) {
            _records[slot].began = true;
            RunGuarded([driver] { driver->Begin(); });
        }
        if (alive()) {
            RunGuarded([driver] { driver->Apply(1.0f); });
        }
        if (alive()) {
            Finish(slot);
        }
        return;
    }
    // The rest of the timeline in order, as if it had played to its end in one go.
    for (std::size_t i = 0; i < _records[slot].steps.size(); ++i) {
        SequenceStep& step = _records[slot].steps[i];
        if (step.done) {
            continue;
        }
        // Marked before it runs, so a callback that reaches this sequence again does not play the
        // step twice. The size is read each round, so steps appended by a callback are played too.
        step.done = true;
        if (step.tweenSlot == kNoSlot) {
            std::function<void()> callback = std::move(step.callback);
            RunGuarded(callback);
        } else {
            const Record& child = _records[step.tweenSlot];
            if (child.inUse && child.generation == step.tweenGeneration) {
                // The child writes its end and runs its own onComplete before the next step plays.
                // If its owner is gone it is dropped and the sequence goes on.
                CompleteNow(step.tweenSlot);
            }
        }
        if (!alive()) {
            return;
        }
    }
    Finish(slot);
}

// Expects an active sequence, which Insert and InsertCallback have checked; the record is used
// without a null test.
void TweenRunner::AddStep(const TweenSequence& sequence, float at, uint32_t tweenSlot,
                          std::function<void()> callback) {
    Record* record = Find(sequence);
    SequenceStep step;
    step.at = std::max(at, 0.0f);
    step.tweenSlot = tweenSlot;
    float end = step.at;
    if (tweenSlot != kNoSlot) {
        const Record& tween = _records[tweenSlot];
        step.tweenGeneration = tween.generation;
        // A tween with delay 0.5 and duration 1 placed at 2 ends at 3.5, so a timeline of length 3
        // grows to 3.5. The values are read now; a delay changed after joining does not lengthen
        // the timeline.
        end += tween.delay + tween.duration;
    }
    step.callback = std::move(callback);
    // upper_bound gives the place after steps with the same time, which keeps ties in the order
    // they were added.
    auto place = std::upper_bound(
        record->steps.begin(), record->steps.end(), step.at,
        [](float value, const SequenceStep& existing) { return value < existing.at; });
    record->steps.insert(place, std::move(step));
    record->duration = std::max(record->duration, end);
}

void TweenRunner::SetEase(const TweenHandle& handle, Ease ease) {
    if (Record* record = Find(handle)) {
        record->ease = ease;
    }
}

void TweenRunner::SetDelay(const TweenHandle& handle, float seconds) {
    if (Record* record = Find(handle)) {
        // Elapsed time includes the delay, so changing it on a waiting tween moves the start
        // relative to the time already counted. Negative values count as 0.
        record->delay = std::max(seconds, 0.0f);
    }
}

void TweenRunner::SetOnComplete(const TweenHandle& handle, std::function<void()> callback) {
    if (Record* record = Find(handle)) {
        record->onComplete = std::move(callback);
    }
}

void TweenRunner::SetUnscaledTime(const TweenHandle& handle, bool unscaled) {
    if (Record* record = Find(handle)) {
        record->unscaled = unscaled;
    }
}

void TweenRunner::Append(const TweenSequence& sequence, const Tweener& tween) {
    const Record* record = Find(sequence);
    // Placing at the current length makes tweens follow one another: durations 1 and 2 start at 0
    // and 1 and end at 3. For an inactive sequence the 0 has no effect, as Insert returns early.
    Insert(sequence, record != nullptr ? record->duration : 0.0f, tween);
}

void TweenRunner::AppendInterval(const TweenSequence& sequence, float seconds) {
    if (Record* record = Find(sequence)) {
        // Only the length grows; no step is stored. The next append starts after the gap, and a
        // gap at the end delays onComplete.
        record->duration += std::max(seconds, 0.0f);
    }
}

void TweenRunner::AppendCallback(const TweenSequence& sequence, std::function<void()> callback) {
    if (const Record* record = Find(sequence)) {
        InsertCallback(sequence, record->duration, std::move(callback));
    }
}

void TweenRunner::Insert(const TweenSequence& sequence, float at, const Tweener& tween) {
    const Record* record = Find(sequence);
    Record* child = Find(tween);
    if (record == nullptr || child == nullptr) {
        return;  // an inactive handle on either side: nothing to place
    }
    // Once begun, a tween has read its start and may have written values, so it can no longer wait
    // for a place on the timeline.
    if (child->parent != kNoSlot || child->began) {
        Log::Warning("A tween joins a sequence only before it begins, and only one sequence");
        return;
    }
    // From now on Step leaves the tween to the sequence. Time it had already counted in its own
    // delay is discarded below.
    child->parent = sequence._slot;
    child->elapsed = 0.0;
    AddStep(sequence, at, tween._slot, nullptr);
}

void TweenRunner::InsertCallback(const TweenSequence& sequence, float at,
                                 std::function<void()> callback) {
    // An empty callback is refused, so a step without a tween has something to call when its time
    // comes.
    if (Find(sequence) != nullptr && callback) {
        AddStep(sequence, at, kNoSlot, std::move(callback));
    }
}

float TweenRunner::Duration(const TweenSequence& sequence) const {
    const Record* record = Find(sequence);
    return record != nullptr ? record->duration : 0.0f;
}

}  // namespace platform
