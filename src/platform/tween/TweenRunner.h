#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/Tweener.h"

namespace platform {

class Engine;
class Object;

// The engine's tweening subsystem: owns every tween and advances them all in the tween phase of
// the frame (after animators, before LateUpdate), by scaled delta time unless a tween asks for
// unscaled time. A tween created before the tween phase of a frame advances by that frame's
// delta; one created during the phase (in a completion callback) starts with the next frame.
//
// Every tween belongs to an owner object (a scene object or a component). A tween whose owner
// has been destroyed (or is being destroyed this frame) is dropped at its next advance without
// writing a value or running a callback. Game code normally goes through the Tween facade.
//
// Records are kept in slots that are reused, so a running tween allocates nothing per frame.
class TweenRunner final : public EngineModule {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // A tween of `owner` that drives `driver` over `duration` seconds. A null owner or driver
    // is refused with a warning and gives an inactive handle.
    Tweener Start(Object* owner, std::unique_ptr<TweenDriver> driver, float duration);
    // An empty sequence of `owner`; it plays from this frame on, so fill it straight away.
    TweenSequence StartSequence(Object* owner);
    // Kills every tween and sequence that `owner` owns (see TweenHandle::Kill).
    void Kill(const Object* owner, bool complete = false);

    // Tweens and sequences that exist, counting tweens queued inside sequences.
    std::size_t ActiveCount() const { return _activeCount; }

private:
    friend class TweenHandle;
    friend class Tweener;
    friend class TweenSequence;

    struct Record;
    struct SequenceStep;
    enum class AdvanceResult : uint8_t { Running, Finished, Dropped };

    // Keeps released records' drivers and callbacks alive while tween code is on the stack (a
    // setter or callback may kill its own tween); the outermost scope frees them.
    class BusyScope {
    public:
        explicit BusyScope(TweenRunner& runner);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenRunner& _runner;
    };

    Record* Find(const TweenHandle& handle);
    const Record* Find(const TweenHandle& handle) const;
    uint32_t Allocate(Object* owner);
    void Release(uint32_t slot);
    void Step();
    AdvanceResult Advance(uint32_t slot, double elapsed);  // to `elapsed` since its start
    AdvanceResult AdvanceSequence(uint32_t slot);
    void Finish(uint32_t slot);
    void KillHandle(uint32_t slot, bool complete);
    void KillSlot(uint32_t slot, bool complete);
    void MarkStepDone(uint32_t sequence, uint32_t child, uint32_t childGeneration);
    void CompleteNow(uint32_t slot);
    bool OwnerGone(const Record& record) const;
    void AddStep(const TweenSequence& sequence, float at, uint32_t tweenSlot,
                 std::function<void()> callback);

    // Handle operations
    void SetEase(const TweenHandle& handle, Ease ease);
    void SetDelay(const TweenHandle& handle, float seconds);
    void SetOnComplete(const TweenHandle& handle, std::function<void()> callback);
    void SetUnscaledTime(const TweenHandle& handle, bool unscaled);
    void Append(const TweenSequence& sequence, const Tweener& tween);
    void AppendInterval(const TweenSequence& sequence, float seconds);
    void AppendCallback(const TweenSequence& sequence, std::function<void()> callback);
    void Insert(const TweenSequence& sequence, float at, const Tweener& tween);
    void InsertCallback(const TweenSequence& sequence, float at, std::function<void()> callback);
    float Duration(const TweenSequence& sequence) const;

    std::vector<Record> _records;
    std::vector<uint32_t> _freeSlots;
    // Slots released while busy keep their driver and callbacks until the outermost busy scope
    // ends (one of them may be running further up the stack); only then can they be reused.
    std::vector<uint32_t> _releasedWhileBusy;
    int _busyDepth = 0;
    bool _stepping = false;
    uint64_t _stepCount = 0;
    std::size_t _activeCount = 0;
};

}  // namespace platform
