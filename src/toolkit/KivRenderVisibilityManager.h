#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "toolkit/KivRenderVisibilityHandler.h"

namespace toolkit {

// Keeps a list of the targets that are on screen: a target counts as visible while any
// renderer on it or its descendants was drawn in the previous frame. Installing a target puts
// a KivRenderVisibilityHandler on each of its renderers' objects and gathers them into an
// Entity.
class KivRenderVisibilityManager : public platform::Component {
public:
    // One target (a component of type T) and the handlers of its renderers.
    template <class T>
    class Entity : public std::enable_shared_from_this<Entity<T>> {
    public:
        explicit Entity(T* target) : Object(target) {}

        platform::Ref<T> Object;
        // Called with the new flag and the target (null once the target is destroyed) whenever
        // the entity's visibility changes.
        std::function<void(bool isVisible, T* target)> OnChangeRenderFlagEvent;

        // Follows one more handler (null is ignored). The subscription ends when the handler's
        // object is destroyed. It is made before the handler joins the list, so the handler's
        // first emission is counted without it.
        void AddHandler(KivRenderVisibilityHandler* handle) {
            if (handle == nullptr) {
                return;
            }
            std::weak_ptr<Entity> self = this->weak_from_this();
            handle->VisibleObserver().Subscribe(handle->gameObject(), [self](const bool&) {
                if (auto entity = self.lock()) {
                    entity->OnChangeRenderFromEventHandler();
                }
            });
            _handlerList.emplace_back(handle);
        }

        bool IsVisible() const { return _isVisible; }
        const std::vector<platform::Ref<KivRenderVisibilityHandler>>& Handlers() const {
            return _handlerList;
        }

    private:
        void OnChangeRenderFromEventHandler() {
            const bool visible =
                std::any_of(_handlerList.begin(), _handlerList.end(),
                            [](const auto& handler) { return handler && handler->IsVisible(); });
            if (visible == _isVisible) {
                return;
            }
            _isVisible = visible;
            if (OnChangeRenderFlagEvent) {
                OnChangeRenderFlagEvent(visible, Object.Get());
            }
        }

        std::vector<platform::Ref<KivRenderVisibilityHandler>> _handlerList;
        bool _isVisible = false;
    };

    template <class T>
    using EntityList = std::vector<std::shared_ptr<Entity<T>>>;

    // Installs every target of the list in order (nothing for a null list). The entities go to
    // `addTargetEntityList`; `visibleObjectList` is then kept up to date for as long as the
    // entities live, so it must outlive them.
    template <class T>
    void ExecHandlerInstallation(const std::vector<T*>* targetObjectList,
                                 EntityList<T>& addTargetEntityList,
                                 std::vector<platform::Ref<T>>& visibleObjectList) {
        if (targetObjectList == nullptr) {
            return;
        }
        for (T* target : *targetObjectList) {
            ExecHandlerInstallation(target, addTargetEntityList, visibleObjectList);
        }
    }

    // Installs one target: a handler on every renderer's object under it (inactive ones
    // included), gathered into a new entity appended to `addTargetEntityList`. A visible
    // target is appended to `visibleObjectList`; one that stops being visible leaves it.
    template <class T>
    void ExecHandlerInstallation(T* obj, EntityList<T>& addTargetEntityList,
                                 std::vector<platform::Ref<T>>& visibleObjectList) {
        auto entity = std::make_shared<Entity<T>>(obj);
        if (obj != nullptr) {
            for (platform::Renderer* renderer :
                 obj->gameObject().template GetComponentsInChildren<platform::Renderer>(true)) {
                platform::GameObject& holder = renderer->gameObject();
                auto* handler = holder.GetComponent<KivRenderVisibilityHandler>();
                if (handler == nullptr) {
                    handler = holder.AddComponent<KivRenderVisibilityHandler>();
                }
                entity->AddHandler(handler);
            }
        }
        entity->OnChangeRenderFlagEvent = [&visibleObjectList](bool isVisible, T* target) {
            if (target == nullptr) {
                std::erase_if(visibleObjectList, [](const platform::Ref<T>& ref) { return !ref; });
                return;
            }
            if (isVisible) {
                visibleObjectList.emplace_back(target);
                return;
            }
            auto found = std::find(visibleObjectList.begin(), visibleObjectList.end(), target);
            if (found != visibleObjectList.end()) {
                visibleObjectList.erase(found);
            }
        };
        addTargetEntityList.push_back(std::move(entity));
    }
};

}  // namespace toolkit
