/*
 * Steps an engine by a chosen number of frames and checks what tweens wrote, which callbacks ran
 * and whether their handles are still active. Tweens are tied to an owner object, read their start
 * through a getter and write through a setter. They advance as frames run, so the expected numbers
 * follow from frame count times frame length, 1/60 s unless a test passes another. Tests that need
 * exact times use frames of 0.25 s, which floats hold exactly. The later groups cover sequences,
 * callbacks, destroyed owners and killing with or without completion.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"

namespace platform {
namespace {

// An engine with one owner object and a float, an int and a vector for tweens to drive.
class TweenTest : public ::testing::Test {
protected:
    // Console logging is a static switch that outlives the fixture, so the destructor turns it on
    // again for the tests that follow.
    TweenTest() { Log::SetConsoleEnabled(false); }
    ~TweenTest() override { Log::SetConsoleEnabled(true); }

    // Builds a tween on the fixture's float, owned by _owner unless another object is given. The
    // setter also counts its calls in _writes, so a test can tell "not written" from "written with
    // the same value".
    Tweener FloatTo(float end, float duration, Object* owner = nullptr) {
        return Tween::To(
            owner != nullptr ? owner : _owner, [this] { return _value; },
            [this](float v) {
                _value = v;
                ++_writes;
            },
            end, duration);
    }

    Engine _engine;
    // Declared after _engine, so the engine already exists when the object is created.
    GameObject* _owner = GameObject::Create("Owner");
    float _value = 0.0f;
    int _writes = 0;
};

using TweenValues = TweenTest;

TEST_F(TweenValues, LinearAndDefaultEaseAtKnownTimes) {
    struct Case {
        Ease ease;
        int frames;  // of 1/60 s, on a 1 s tween from 0 to 10
        float expected;
    };
    // The expected values come from the ease formulas at t = frames / 60. At t = 0.25, OutQuad
    // gives 1 - 0.75 * 0.75 = 0.4375, hence 4.375, and InOutQuad gives 2 * 0.25 * 0.25 = 0.125,
    // hence 1.25.
    const Case cases[] = {
        {Ease::Linear, 15, 2.5f},     {Ease::Linear, 30, 5.0f},     {Ease::Linear, 45, 7.5f},
        {Ease::Linear, 60, 10.0f},    {DefaultEase, 15, 4.375f},    {DefaultEase, 30, 7.5f},
        {DefaultEase, 45, 9.375f},    {DefaultEase, 60, 10.0f},     {Ease::InQuad, 30, 2.5f},
        {Ease::InOutQuad, 15, 1.25f}, {Ease::InOutQuad, 45, 8.75f}, {Ease::OutCubic, 30, 8.75f},
        {Ease::InOutSine, 30, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ease " << static_cast<int>(c.ease) << ", frame " << c.frames);
        _value = 0.0f;
        FloatTo(10.0f, 1.0f).SetEase(c.ease);
        _engine.RunFrames(c.frames);
        EXPECT_NEAR(_value, c.expected, 1e-3f);
        // Cases of fewer than 60 frames leave their tween unfinished, and it would go on writing
        // _value during the next case.
        Tween::Kill(_owner);
    }
}

TEST_F(TweenValues, EndsExactlyOnTheTargetAndThenStops) {
    _value = 3.0f;
    Tweener tween = FloatTo(-1.7f, 0.5f);
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
    _engine.RunFrames(30);
    // Compared exactly on purpose: the last write must be the target itself, not an interpolated
    // value close to it.
    EXPECT_EQ(_value, -1.7f);
    EXPECT_FALSE(tween.IsActive());
    const int writes = _writes;
    _engine.RunFrames(5);
    EXPECT_EQ(_writes, writes);
    EXPECT_EQ(_engine.GetModule<TweenRunner>().ActiveCount(), 0u);
}

TEST_F(TweenValues, StartsFromTheValueWhenItBeginsNotWhenCreated) {
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    _value = 6.0f;  // changed after creation, before the delay runs out
    // 29 frames are about 0.48 s, still inside the 0.5 s delay, so nothing may be written yet. The
    // next 31 bring the total to 1 s, which is 0.5 s into the tween.
    _engine.RunFrames(29);
    EXPECT_EQ(_writes, 0);
    _engine.RunFrames(31);
    EXPECT_NEAR(_value, 8.0f, 1e-3f);  // halfway from 6 to 10
}

TEST_F(TweenValues, ScaledTimeByDefaultUnscaledOnRequest) {
    float unscaledValue = 0.0f;
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To(
        _owner, [&] { return unscaledValue; }, [&](float v) { unscaledValue = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
    // Thirty frames are 0.5 s of unscaled time but 0.25 s at half speed, so the two linear tweens
    // from 0 to 1 end up at 0.5 and 0.25.
    Time::SetTimeScale(0.5f);
    _engine.RunFrames(30);
    EXPECT_NEAR(_value, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaledValue, 0.5f, 1e-4f);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenValues, IntegersRoundHalvesAwayFromZero) {
    struct Case {
        int start, end;
        std::vector<int> expected;  // after each quarter second of a 1 s linear tween
    };
    // From 0 to 10 the quarters are 2.5, 5, 7.5 and 10, and the halves go up to 3 and 8; with
    // negative values they go down to -3 and -8. In the last case the distance, 4294967294, does
    // not fit a 32-bit int, and its first quarter, -1073741823.5, rounds to -1073741824.
    const Case cases[] = {
        {0, 10, {3, 5, 8, 10}},
        {0, -10, {-3, -5, -8, -10}},
        {5, 6, {5, 6, 6, 6}},
        {-2147483647, 2147483647, {-1073741824, 0, 1073741824, 2147483647}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        int value = c.start;
        Tween::ToInt(
            _owner, [&] { return value; }, [&](int v) { value = v; }, c.end, 1.0f)
            .SetEase(Ease::Linear);
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            _engine.RunFrames(1, 0.25f);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(TweenValues, CountUpShowsEveryStepRoundedAndEndsOnTheTarget) {
    int label = 0;
    std::vector<int> seen;
    Tween::ToInt(
        _owner, [&] { return label; },
        [&](int v) {
            label = v;
            seen.push_back(v);
        },
        1000, 1.0f);
    // The tween needs 60 frames. The ten extra ones show that the setter is not called again after
    // the end, while the size of 60 shows one call per frame until then.
    _engine.RunFrames(70);
    ASSERT_EQ(seen.size(), 60u);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        // Entry i was written by frame i + 1. For i = 29, t is 0.5 and the default ease gives
        // 0.75, so about 750 is expected. The tolerance is the half unit lost to rounding plus a
        // little float error.
        const float t = static_cast<float>(i + 1) / 60.0f;
        EXPECT_NEAR(seen[i], 1000.0f * EvaluateEase(DefaultEase, t), 0.51f) << "frame " << i + 1;
        EXPECT_LE(seen[i], seen[i + 1]);
    }
    EXPECT_EQ(seen.back(), 1000);
}

TEST_F(TweenValues, VectorsThroughGetterAndSetter) {
    Vector3 offset{2.0f, 4.0f, -8.0f};
    // The target is computed here, once, as (1, 2, -4); later changes to offset do not move it.
    Tween::ToVector3(
        _owner, [&] { return offset; }, [&](Vector3 v) { offset = v; }, offset * 0.5f, 0.5f);
    Vector2 point{0.0f, 0.0f};
    Tween::ToVector2(
        _owner, [&] { return point; }, [&](Vector2 v) { point = v; }, Vector2{4.0f, -2.0f}, 1.0f)
        .SetEase(Ease::Linear);
    _engine.RunFrames(15);  // 0.25 s: half of the offset tween, default ease
    // At half time the default ease has covered 0.75 of the way, so x is 2 - 0.75 = 1.25 and z is
    // -8 + 3 = -5. The linear point tween lasts 1 s and has covered only a quarter.
    EXPECT_NEAR(offset.x, 2.0f - 1.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(offset.z, -8.0f + 4.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(point.y, -0.5f, 1e-4f);
    _engine.RunFrames(45);
    EXPECT_EQ(offset, Vector3(1.0f, 2.0f, -4.0f));
    EXPECT_EQ(point, Vector2(4.0f, -2.0f));
}

using TweenTransform = TweenTest;

TEST_F(TweenTransform, MoveDrivesTheWorldPositionUnderAParent) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent's offset and scale make local and world positions differ: world x = 10 is local x
    // = 0 here. A tween that mixed up the two spaces would miss the values checked below.
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject* runner = GameObject::Create("Runner", &parent->transform());
    runner->transform().SetPosition({10.0f, 1.0f, 5.0f});
    int completions = 0;
    Tween::Move(runner->transform(), Vector3{10.0f, 1.0f, 35.0f}, 3.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    // 90 frames are 1.5 s of 3 s, so z is halfway from 5 to 35. The next 90 finish the move and
    // must report completion once.
    _engine.RunFrames(90);
    const Vector3 half = runner->transform().Position();
    EXPECT_NEAR(half.z, 20.0f, 1e-3f);
    EXPECT_NEAR(half.x, 10.0f, 1e-4f);
    _engine.RunFrames(90);
    EXPECT_TRUE(Vec3::ApproximatelyEqual(runner->transform().Position(), {10.0f, 1.0f, 35.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTransform, RotateTakesTheShortestWayAndEndsExactly) {
    Transform& t = _owner->transform();
    // From 350 to 30 degrees the short way is 40 degrees through 0, with 10 at the middle. Going
    // the long way round would pass 190 there instead.
    t.SetRotation(Quat::Euler(0.0f, 350.0f, 0.0f));
    const Quaternion goal = Quat::Euler(0.0f, 30.0f, 0.0f);
    Tween::Rotate(t, goal, 0.5f).SetEase(Ease::Linear);
    _engine.RunFrames(15);  // halfway through the 40 degrees that separate them
    EXPECT_LT(Quat::Angle(t.Rotation(), Quat::Euler(0.0f, 10.0f, 0.0f)), 0.05f);
    _engine.RunFrames(15);
    EXPECT_LT(Quat::Angle(t.Rotation(), goal), 1e-3f);
    // The turn to face world -Z that the win pose makes.
    Tween::Rotate(t, Quat::Euler(0.0f, 180.0f, 0.0f), 0.5f);
    _engine.RunFrames(30);
    EXPECT_LT(Quat::Angle(t.Rotation(), Quat::Euler(0.0f, 180.0f, 0.0f)), 1e-3f);
}

using TweenSequences = TweenTest;

TEST_F(TweenSequences, StepsRunOneAfterAnotherWithIntervalsAndCallbacks) {
    std::vector<std::string> events;
    // The timeline is: first tween 0 to 0.5 s, pause to 0.75 s, callback at 0.75 s, second tween
    // 0.75 to 1.75 s. InsertCallback takes an absolute time on it, so "inserted" runs at 0.25 s
    // and adds nothing to the duration.
    auto seq = Tween::Sequence(_owner);
    seq.Append(FloatTo(1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
           events.push_back("first done");
       }))
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("callback at " + std::to_string(_value)); })
        // Starts from wherever the first left the value, when the timeline gets there.
        .Append(FloatTo(3.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { events.push_back("inserted"); })
        .OnComplete([&] { events.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);

    // The third 0.25 s frame reaches 0.75 s, where the second tween has only just begun, so the
    // value is still 1. From there it gains 2 * 0.25 = 0.5 per frame until the seventh frame ends
    // the sequence.
    const float expected[] = {0.5f, 1.0f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    for (int frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE(frame);
        _engine.RunFrames(1, 0.25f);
        EXPECT_FLOAT_EQ(_value, expected[frame]);
        EXPECT_EQ(seq.IsActive(), frame < 6);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"inserted", "first done", "callback at 1.000000",
                                                "sequence done"}));
}

TEST_F(TweenSequences, AQueuedTweenDoesNotRunOnItsOwn) {
    auto tween = FloatTo(1.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    auto seq = Tween::Sequence(_owner).AppendInterval(1.0f).Append(tween);
    // The span is 1 s of interval, 0.5 s of delay and 0.5 s of movement.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);  // the tween's delay is part of its span
    // 1.25 s is past the interval but still within the tween's delay. On its own the tween would
    // have finished by now, so zero writes prove that only the sequence drives it. Two more frames
    // reach 1.75 s, the middle of the movement.
    _engine.RunFrames(5, 0.25f);
    EXPECT_EQ(_writes, 0);
    EXPECT_TRUE(tween.IsActive());
    _engine.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(_value, 0.5f);
    _engine.RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(_value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequences, AFrameThatSpansSeveralStepsRunsThemAllInOrder) {
    std::vector<int> order;
    Tween::Sequence(_owner)
        .AppendCallback([&] { order.push_back(1); })
        .Append(FloatTo(2.0f, 0.1f).OnComplete([&] { order.push_back(2); }))
        .AppendCallback([&] { order.push_back(3); })
        .OnComplete([&] { order.push_back(4); });
    // One 0.25 s frame covers the whole 0.1 s timeline. The steps must still run in timeline
    // order, with the tween's own completion before the callback that follows it.
    _engine.RunFrames(1, 0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(_value, 2.0f);
}

using TweenCallbacks = TweenTest;

TEST_F(TweenCallbacks, CompletionRunsOnceInTheTweenPhase) {
    int completions = 0;
    Tweener tween = FloatTo(1.0f, 0.1f).OnComplete([&] { ++completions; });
    // The tween is over after 0.1 s. The remaining frames would show a completion that runs again.
    _engine.RunFrames(30);
    EXPECT_EQ(completions, 1);
    tween.Kill(true);  // already gone: nothing more
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenCallbacks, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    int completions = 0;
    // Both tweens end in the same frame, so the exception has to be caught per callback for the
    // second completion to run.
    FloatTo(1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    FloatTo(1.0f, 0.1f).OnComplete([&] { ++completions; });
    _engine.RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(TweenCallbacks, ATweenStartedInACallbackBeginsWithTheNextFrame) {
    float chained = 0.0f;
    FloatTo(1.0f, 0.25f).OnComplete([&] {
        Tween::To(
            _owner, [&] { return chained; }, [&](float v) { chained = v; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear);
    });
    // This frame finishes the first tween and starts the chained one from its callback, which must
    // not advance in the same step. The next 0.25 s is half of its 0.5 s.
    _engine.RunFrames(1, 0.25f);
    EXPECT_EQ(chained, 0.0f);
    _engine.RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(chained, 0.5f);
}

using TweenOwner = TweenTest;

TEST_F(TweenOwner, ADestroyedOwnerDropsItsTweensWithoutCallbacks) {
    GameObject* coin = GameObject::Create("Coin");
    int completions = 0;
    Tweener move = Tween::Move(coin->transform(), Vector3{0.0f, 0.0f, 10.0f}, 1.0f).OnComplete([&] {
        ++completions;
    });
    Tweener value = FloatTo(1.0f, 1.0f, coin).OnComplete([&] { ++completions; });
    // Three kinds of work now hang on the coin: a move, a value tween and a sequence. After 10
    // frames, about 0.17 s, none of them is due to complete.
    auto seq = Tween::Sequence(coin).AppendInterval(0.5f).AppendCallback([&] { ++completions; });
    _engine.RunFrames(10);
    const int writes = _writes;
    Destroy(coin);  // requested between frames: gone before the next tween phase writes
    _engine.RunFrames(1);
    EXPECT_EQ(_writes, writes);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Another second would carry each of them past its end, so a count still at 0 means they were
    // dropped and not merely delayed.
    _engine.RunFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(_engine.GetModule<TweenRunner>().ActiveCount(), 0u);
}

// A component that destroys its own object in Update, in the frame its tween would finish.
class SelfDestroyer : public Component {
public:
    int frames = 0;
    int destroyAt = 0;

protected:
    void Update() override {
        // The counter is raised before the comparison, so the first Update sees 1 and the default
        // destroyAt of 0 does not trigger.
        if (++frames == destroyAt) {
            Destroy(&gameObject());
        }
    }
};

TEST_F(TweenOwner, DestroyRequestedEarlierInTheFrameAlreadyCounts) {
    GameObject* view = GameObject::Create("View");
    auto* destroyer = view->AddComponent<SelfDestroyer>();
    // A 0.1 s tween ends on frame 6, the same frame in which Update asks for the destruction.
    // Update comes before the tween phase, so the last write and the completion must not happen,
    // which leaves the five writes of frames 1 to 5.
    destroyer->destroyAt = 6;
    int completions = 0;
    // The owner is the component, not its object: destroying the object has to count for tweens
    // owned by its components as well.
    FloatTo(1.0f, 0.1f, destroyer).OnComplete([&] { ++completions; });
    _engine.RunFrames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(_writes, 5);
}

TEST_F(TweenOwner, KillCompletingAnOwnerThatIsGoingRunsNothing) {
    int completions = 0;
    FloatTo(1.0f, 1.0f).OnComplete([&] { ++completions; });
    // No frame runs between the request and Kill, so the owner is only marked for destruction
    // here. Even a completing kill must then skip both the final write and the callback.
    Destroy(_owner);
    Tween::Kill(_owner, true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(_writes, 0);
}

using TweenKill = TweenTest;

TEST_F(TweenKill, KillStopsWithoutCallbackOrCompletesOnRequest) {
    int completions = 0;
    Tweener stopped = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    _engine.RunFrames(30);
    // A plain Kill leaves the value where it was, 5 after half of the linear second, and runs no
    // callback.
    stopped.Kill();
    EXPECT_FALSE(stopped.IsActive());
    _engine.RunFrames(30);
    EXPECT_NEAR(_value, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0);

    Tweener completed = FloatTo(-2.0f, 1.0f).OnComplete([&] { ++completions; });
    _engine.RunFrames(1);
    // Kill(true) jumps to the end value and runs the completion before it returns, with no further
    // frame needed.
    completed.Kill(true);
    EXPECT_EQ(_value, -2.0f);
    EXPECT_EQ(completions, 1);
    stopped.Kill(true);  // stale handle: ignored
    // A default-constructed handle refers to no tween, and killing it must do nothing.
    TweenHandle{}.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKill, KillCompletingASequenceRunsTheRestOfItsTimelineInOrder) {
    std::vector<std::string> events;
    auto seq = Tween::Sequence(_owner)
                   .Append(FloatTo(1.0f, 1.0f).OnComplete([&] { events.push_back("a"); }))
                   .AppendCallback([&] { events.push_back("b"); })
                   .Append(FloatTo(5.0f, 1.0f).OnComplete([&] { events.push_back("c"); }))
                   .OnComplete([&] { events.push_back("done"); });
    _engine.RunFrames(1);
    // Only the first tween has begun at this point. Completing the sequence finishes it, then
    // plays the steps not yet reached, including the second tween to its end at 5, and calls the
    // sequence's own completion last.
    seq.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_EQ(_value, 5.0f);
    EXPECT_EQ(_engine.GetModule<TweenRunner>().ActiveCount(), 0u);
}

TEST_F(TweenKill, KillingAnOwnerLeavesOtherOwnersTweensRunning) {
    GameObject* other = GameObject::Create("Other");
    float otherValue = 0.0f;
    Tweener mine = FloatTo(1.0f, 1.0f);
    Tweener theirs = Tween::To(
        other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
    auto seq = Tween::Sequence(_owner).AppendInterval(1.0f);
    // Killing by owner takes in sequences as well as single tweens, but leaves tweens with another
    // owner alone even though they run in the same engine.
    Tween::Kill(_owner);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    _engine.RunFrames(60);
    EXPECT_EQ(_value, 0.0f);
    EXPECT_EQ(otherValue, 1.0f);
}

TEST_F(TweenKill, ATweenMayKillItselfOrOthersFromItsOwnCallbacks) {
    // Declared empty first because the setter lambda captures it by reference. The setter runs
    // only in RunFrames, after the assignment below.
    Tweener self;
    Tweener victim = FloatTo(1.0f, 1.0f);
    self = Tween::To(
        _owner, [] { return 0.0f; },
        [&](float) {
            victim.Kill();
            self.Kill(true);  // completes from inside its own setter
        },
        1.0f, 1.0f);
    int completions = 0;
    self.OnComplete([&] { ++completions; });
    // The first step runs the setter, which kills another tween and completes its own while the
    // runner is still working on them. However the calls nest, the completion must be counted
    // once.
    _engine.RunFrames(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(completions, 1);
    // Slots come back into use once the step is over.
    FloatTo(2.0f, 0.0f);
    // A duration of 0 is allowed: the tween reaches its target in its first frame.
    _engine.RunFrames(1);
    EXPECT_EQ(_value, 2.0f);
}

TEST_F(TweenKill, RefusedStartsGiveInactiveHandles) {
    LogCapture log;
    // A missing owner and a missing setter each refuse the start with one warning, and the caller
    // still gets a handle back. That handle is inactive, yet chained settings and Kill on it must
    // go through without effect, so callers need no check before chaining.
    Tweener noOwner = Tween::To(
        nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    Tweener noSetter = Tween::To(
        _owner, [] { return 0.0f; }, nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(noOwner.IsActive());
    EXPECT_FALSE(noSetter.IsActive());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    noOwner.SetEase(Ease::Linear).OnComplete([] {}).Kill();  // harmless
}

}  // namespace
}  // namespace platform
