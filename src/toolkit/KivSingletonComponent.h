#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace toolkit {

// The readable C++ name of a type ("shell::GameSystem"), as the singleton warnings print it.
std::string KivSingletonTypeName(const std::type_info& type);

// Base of a component of which one live instance is wanted per type T (the concrete subclass:
// class GameSystem : public KivSingletonComponent<GameSystem>). Other code reaches it only
// through T::Instance(), never through a stored pointer.
//
// The instance is found lazily: the first Instance() read searches the loaded objects and
// registers what it finds; a newly created component never registers itself. Once the
// registered component is destroyed the next read searches again. A component created while
// another is registered warns and destroys itself (the component only, not its object); the
// destruction happens at the end of the frame, so a subclass's OnAwake still runs for it.
template <class T>
class KivSingletonComponent : public platform::Component {
public:
    // The registered T, searched for first when none is live; null (with a warning, on every
    // such read) when the loaded objects hold no live, active T.
    static T* Instance() {
        if (!ExistInstance()) {
            _instance = platform::FindFirstObjectByType<T>();
            if (!ExistInstance()) {
                platform::Log::Warning("{0}is nothing", TypeName());
            }
        }
        return _instance.Get();
    }

protected:
    KivSingletonComponent() = default;

    // The duplicate check cannot be skipped: subclasses do their own creation step in OnAwake,
    // which runs after it (for a duplicate too, whose destruction waits for the frame's end).
    void Awake() final {
        if (ExistInstance() && _instance.Get() != static_cast<T*>(this)) {
            platform::Log::Warning("{0}is exist...", TypeName());
            platform::Destroy(this);
        }
        OnAwake();
    }

    virtual void OnAwake() {}

private:
    static bool ExistInstance() { return static_cast<bool>(_instance); }

    static const std::string& TypeName() {
        static const std::string name = KivSingletonTypeName(typeid(T));
        return name;
    }

    static inline platform::Ref<T> _instance;
};

}  // namespace toolkit
