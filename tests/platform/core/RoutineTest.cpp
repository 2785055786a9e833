/*
 * Checks coroutines that a component starts and the engine resumes frame by frame. StartCoroutine
 * runs the body up to its first suspension before returning; after that, RunFrames moves it on.
 * The routines write to the log of their Host, so its contents show how far they got and in which
 * frame. RunningCount shows whether the engine still holds a routine that has ended, been stopped
 * or thrown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::Routine;

// The log is a member so that a test can read it between frames while the routine is suspended.
class Host : public platform::Component {
public:
    std::vector<std::string> log;
};

// The coroutine keeps the reference, not a copy of the host, so the host has to exist for as long
// as the routine can be resumed.
Routine Steps(Host& host) {
    host.log.push_back("begin");
    co_await platform::NextFrame();
    host.log.push_back("frame " + std::to_string(platform::Time::FrameCount()));
    co_await platform::WaitForSeconds(0.5f);
    host.log.push_back("waited until frame " + std::to_string(platform::Time::FrameCount()));
}

TEST(Routine, RunsAtOnceToItsFirstSuspensionThenOncePerFrame) {
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    // This puts the start in frame 1, so NextFrame resumes in frame 2.
    engine.RunFrames(1);
    host->StartCoroutine(Steps(*host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    engine.RunFrames(1);
    EXPECT_EQ(host->log.back(), "frame 2");
    // More frames than the 30 needed for half a second, so the logged number comes from the wait
    // and not from where the run stopped.
    engine.RunFrames(40);
    // Suspended in frame 2 (t = 2/60) for half a second: due at t = 32/60.
    EXPECT_EQ(host->log.back(), "waited until frame 32");
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

Routine Inner(Host& host) {
    host.log.push_back("inner 1");
    co_await platform::NextFrame();
    host.log.push_back("inner 2");
}

Routine Outer(Host& host) {
    host.log.push_back("outer 1");
    co_await Inner(host);
    host.log.push_back("outer 2");
    // The log gets just four entries in the test, so this condition stays false and keeps the
    // routine suspended for the count at the end.
    co_await platform::WaitUntil([&host] { return host.log.size() > 100; });
}

TEST(Routine, AwaitingARoutineRunsItToItsEndFirst) {
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(Outer(*host));
    // The inner routine starts within the same StartCoroutine call, without waiting for a frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer 1", "inner 1"}));
    engine.RunFrames(1);
    // When the inner routine ends, the outer one goes on in that same frame. The count of 1 below
    // is the outer routine, held by its WaitUntil.
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 1u);
}

Routine Forever(Host& host) {
    for (;;) {
        host.log.push_back("tick");
        co_await platform::NextFrame();
    }
}

TEST(Routine, EndsWhenStoppedDeactivatedOrDestroyed) {
    Engine engine;
    GameObject* object = GameObject::Create("Host");
    auto* host = object->AddComponent<Host>();

    const auto handle = host->StartCoroutine(Forever(*host));
    engine.RunFrames(2);
    host->StopCoroutine(handle);
    engine.RunFrames(2);
    // One tick at the start and one in each of the next two frames make 3; the two frames after
    // the stop add none.
    EXPECT_EQ(host->log.size(), 3u);

    host->StartCoroutine(Forever(*host));
    object->SetActive(false);
    // Reactivating does not resume the routine. Its tick at the start was the fourth, and the two
    // frames that follow must leave it at that.
    object->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(host->log.size(), 4u) << "deactivating the object ended the routine";

    host->StartCoroutine(Forever(*host));
    platform::Destroy(object);
    engine.RunFrames(1);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Throws after a suspension, so the exception arises inside RunFrames and not in the
// StartCoroutine call.
Routine Faulty(Host& host) {
    host.log.push_back("before");
    co_await platform::NextFrame();
    throw std::runtime_error("routine broke");
}

TEST(Routine, AnExceptionEndsTheRoutineAndIsLogged) {
    Engine engine;
    platform::LogCapture log;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(Faulty(*host));
    // The exception must not leave RunFrames. It becomes one error line made of the type name and
    // the message, and the later frames run normally.
    engine.RunFrames(3);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"std::runtime_error: routine broke"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

}  // namespace
