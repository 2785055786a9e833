/*
 * Forwards a component's requests to the current world, routine runner and invoke scheduler, and
 * keeps the component's own table of operations callable by name. Registration fills that table,
 * Invoke checks it before scheduling, and RunInvokable looks the name up again when called. With
 * no current runner or scheduler, stopping and cancelling do nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    World::Current().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    RoutineRunner* runner = RoutineRunner::Current();
    if (runner == nullptr) {
        Log::Error("A routine was started with no running frame loop");
        return {};
    }
    return runner->Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (RoutineRunner* runner = RoutineRunner::Current()) {
        runner->Stop(handle);
    }
}

void Component::StopAllCoroutines() {
    if (RoutineRunner* runner = RoutineRunner::Current()) {
        runner->StopAll(*this);
    }
}

void Component::RegisterInvokable(std::string name, std::function<void()> operation) {
    // Registering a name again replaces its operation. Since RunInvokable resolves the name only
    // when called, an invoke already scheduled then runs the newer one.
    _invokables[std::move(name)] = std::move(operation);
}

void Component::Invoke(std::string_view name, float delaySeconds) {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    if (_invokables.find(name) == _invokables.end()) {
        Log::Warning("Trying to Invoke method: {0}.{1} couldn't be called.", _gameObject->Name(),
                     name);
        return;
    }
    if (InvokeScheduler* scheduler = InvokeScheduler::Current()) {
        scheduler->Schedule(*this, name, delaySeconds);
    }
}

void Component::CancelInvoke(std::string_view name) {
    if (InvokeScheduler* scheduler = InvokeScheduler::Current()) {
        scheduler->Cancel(*this, name);
    }
}

bool Component::IsInvoking(std::string_view name) const {
    InvokeScheduler* scheduler = InvokeScheduler::Current();
    return scheduler != nullptr && scheduler->IsPending(*this, name);
}

void Component::RunInvokable(const std::string& name) {
    const auto it = _invokables.find(name);
    // Calling an empty std::function would throw std::bad_function_call, so one is passed over
    // just like an unknown name.
    if (it != _invokables.end() && it->second) {
        // Copy: the operation may re-register itself under the same name.
        auto operation = it->second;
        operation();
    }
}

}  // namespace platform
