/*
 * Keeps started coroutines in a list and moves them forward frame by frame. Start takes over a
 * routine's frame, records it and runs it to its first suspension; Step later asks the innermost
 * routine of an entry whether its wait is over and, if so, has Resume continue it. Ended entries
 * are only marked inactive at first. Compact erases them once no pass and no routine is running,
 * because Step and Resume hold indexes into the list.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

// Follows the child links down from the root. The wait that matters is that of the deepest
// routine, since those above it are only waiting for it to end.
Routine::Handle Innermost(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    return leaf;
}

bool IsDue(const Routine::promise_type& p) {
    // With resumeAt at 2.0, a clock at 1.9999995 already counts as due instead of costing another
    // frame.
    constexpr double kTolerance = 1e-6;  // absorbs the rounding of summed float frame deltas
    switch (p.wait) {
        case Routine::Wait::NextFrame:
            return true;
        case Routine::Wait::Seconds:
            return Time::TimeSinceStart() + kTolerance >= p.resumeAt;
        case Routine::Wait::SecondsRealtime:
            return Time::UnscaledTimeSinceStart() + kTolerance >= p.resumeAt;
        case Routine::Wait::Until:
            // An empty condition never becomes due here, while in the While case below it is due
            // at the first check.
            return p.condition && p.condition();
        case Routine::Wait::While:
            return !p.condition || !p.condition();
    }
    return true;
}

}  // namespace

RoutineRunner::~RoutineRunner() {
    for (auto& entry : _entries) {
        if (entry.root) {
            entry.root.destroy();
        }
    }
    // A runner that has already been replaced as current must not clear its successor.
    if (s_current == this) {
        s_current = nullptr;
    }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    if (!owner.gameObject().ActiveInHierarchy()) {
        Log::Warning("Routine not started: \"{0}\" is inactive", owner.gameObject().Name());
        return {};
    }
    // Ids start at 1, which leaves 0 free to mean no routine, both in a RoutineHandle and in
    // _running.
    const uint64_t id = ++_lastId;
    // The entry has to be in the list before the first resume, so that a Stop or StopAll made by
    // the routine itself can find it.
    _entries.push_back(Entry{id, owner.Id(), routine.Release(), Time::FrameCount(), true});
    // The routine runs at once up to its first suspension.
    if (!Resume(_entries.size() - 1)) {
        Compact();
        return {};
    }
    return RoutineHandle{id};
}

bool RoutineRunner::Resume(std::size_t index) {
    Entry& entry = _entries[index];
    const uint64_t id = entry.id;
    Routine::Handle root = entry.root;
    Routine::Handle leaf = Innermost(root);
    // Resume can be re-entered when a running routine starts another one. The outer id and stop
    // flag are saved here and put back afterwards.
    const uint64_t outer = std::exchange(_running, id);
    const bool outerStop = std::exchange(_stopRunning, false);
    RunGuarded([&] {
        leaf.resume();
        // A nested routine that finished hands on to the routine awaiting it, which continues
        // in the same frame, as far as its next suspension.
        while (leaf.done() && leaf != root) {
            Routine::Handle parent = leaf.promise().parent;
            // Unlink the finished child before its parent continues; otherwise Innermost would
            // lead back to the finished one. If the parent then awaits a new routine, Innermost
            // picks that one up below.
            parent.promise().child = {};
            leaf = parent;
            leaf.resume();
            leaf = Innermost(leaf);
        }
        if (root.done() && root.promise().exception) {
            // The promise stored the exception, so resume() itself did not throw. Rethrow it
            // inside the guard, before Kill destroys the promise.
            std::rethrow_exception(root.promise().exception);
        }
    });
    const bool stop = _stopRunning;
    _running = outer;
    _stopRunning = outerStop;
    // Entries are only appended while a routine runs (Compact waits), so the index still names
    // this entry even if the vector grew and moved; a reference taken before the resume might not.
    Entry& after = _entries[index];
    // A routine that stopped itself has run on to its next suspension, and only here is its frame
    // destroyed.
    if (root.done() || stop) {
        Kill(after);
        return false;
    }
    after.suspendedFrame = Time::FrameCount();
    return true;
}

void RoutineRunner::Kill(Entry& entry) {
    entry.active = false;
    if (entry.root) {
        entry.root.destroy();
        entry.root = {};
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& entry : _entries) {
        if (entry.id == handle.id && entry.active) {
            // A coroutine frame must not be destroyed while its own code is executing, so the
            // current entry is only flagged and Resume ends it.
            if (entry.id == _running) {
                _stopRunning = true;
            } else {
                Kill(entry);
            }
        }
    }
    Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& entry : _entries) {
        if (entry.owner == owner.Id() && entry.active) {
            if (entry.id == _running) {
                _stopRunning = true;
            } else {
                Kill(entry);
            }
        }
    }
    Compact();
}

void RoutineRunner::Step() {
    _stepping = true;
    const int64_t frame = Time::FrameCount();
    // Routines started during this pass land beyond count and are left for a later frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        // A routine suspended in frame 10 is skipped for the rest of frame 10 and considered from
        // frame 11.
        if (!entry.active || entry.suspendedFrame >= frame) {
            continue;
        }
        if (!Object::IsLive(entry.owner)) {
            Kill(entry);
            continue;
        }
        // Stays false if the condition throws, so the routine is not resumed on a failed check.
        bool due = false;
        const Routine::Handle leaf = Innermost(entry.root);
        RunGuarded([&] { due = IsDue(leaf.promise()); });
        if (due) {
            Resume(i);
        }
    }
    _stepping = false;
    Compact();
}

void RoutineRunner::Compact() {
    if (_stepping || _running != 0) {
        return;
    }
    std::erase_if(_entries, [](const Entry& e) { return !e.active; });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.active; }));
}

}  // namespace platform
