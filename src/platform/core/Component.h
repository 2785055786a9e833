#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/CompositeSubscription.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the lifecycle hooks at fixed moments:
//   Awake      once, when the component is added to an active object (or when its object first
//              becomes active)
//   OnEnable   after Awake and whenever the component becomes enabled on an active object
//   Start      once, before the first Update, at the start of the frame after it was added
//   Update     each frame, while enabled on an active object
//   LateUpdate each frame after every Update, routine, animator and tween of the frame
//   OnDisable  whenever it stops being enabled and active, and before OnDestroy
//   OnDestroy  when it is destroyed (at the end of the frame Destroy was requested in), if it
//              ever woke
// An exception escaping a hook is logged and the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Subscriptions disposed when this component is destroyed: at the end of the frame, after
    // its OnDisable and OnDestroy (which may still rely on them), before its memory is freed.
    CompositeSubscription& Disposables() { return _disposables; }

    // Frame routines: run at once up to the first suspension, then resumed once per frame until
    // done, stopped, the component is destroyed or its object deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed invocation of an operation this component registered under `name`. An unknown name
    // logs a warning and schedules nothing.
    void Invoke(std::string_view name, float delaySeconds);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;

    // Makes `operation` callable by name through Invoke.
    void RegisterInvokable(std::string name, std::function<void()> operation);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class InvokeScheduler;
    friend class Transform;

    void RunInvokable(const std::string& name);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _destroyed = false;  // OnDestroy has run
    bool _updatable = true;   // false for transforms, which take no frame calls
    CompositeSubscription _disposables;
    std::map<std::string, std::function<void()>, std::less<>> _invokables;
};

}  // namespace platform
