/*
 * Runs the callbacks of GameObjects and Components and owns their lifetime. CreateObject and
 * Attach append to flat lists in creation order, which the frame passes walk by index because a
 * callback may append more. Wake, Propagate and SetEnabled share the _awoken and _enableCalled
 * flags, so Awake runs once and OnDisable only follows an OnEnable. Destruction has two steps:
 * RequestDestroy flags and queues, then FlushDestroyed passes the queue to DestroyNow, which runs
 * the teardown hooks before it frees memory.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
// Worlds nest like a stack: each remembers the one before it and puts it back, so they must be
// destroyed in reverse order of construction.
World* g_current = nullptr;
}

World::World() : _previous(g_current) {
    g_current = this;
    // Handle -1 lies outside the counter, which starts at 1, so the first active scene gets handle
    // 1. The raw scene pointers survive growth of the vector because each Scene has its own
    // allocation.
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    _dontDestroyScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("", _nextSceneHandle++));
    _activeScene = _scenes.back().get();
}

World::~World() {
    // Copied because DestroyNow erases from _roots. Roots are enough: CollectSubtree reaches their
    // descendants.
    std::vector<Object*> roots(_roots.begin(), _roots.end());
    while (!roots.empty()) {
        DestroyNow(std::move(roots));
        // Teardown code may have created objects; they go too.
        roots.assign(_roots.begin(), _roots.end());
    }
    // Restored last, so teardown hooks that call Current() still get this world.
    g_current = _previous;
}

World& World::Current() {
    assert(g_current != nullptr && "No engine is running: create a platform::Engine first");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

// The Transform goes into the object's own list but not into _components, so the frame passes and
// FindFirst do not see it. It is marked awoken here because it never goes through Wake.
GameObject* World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = raw;
    transform->_awoken = true;
    raw->_transform = transform.get();
    raw->_components.push_back(std::move(transform));
    raw->_scene = _activeScene;
    _objects.push_back(std::move(object));
    if (parent != nullptr) {
        raw->_transform->_parent = parent;
        parent->_children.push_back(raw->_transform);
        // Only a root stores a scene. ReplaceActiveScene looks at roots alone, so a child lives
        // and dies with the tree it hangs in.
        raw->_scene = nullptr;
    } else {
        _roots.push_back(raw);
    }
    return raw;
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = &object;
    object._components.push_back(std::move(component));
    ++object._componentsVersion;
    _components.push_back(raw);
    // Waking comes last because Awake may attach more components, and the lists must already hold
    // this one. On an inactive object the component stays asleep until Propagate reaches it;
    // during a build, EndBuild takes over.
    if (_buildDepth == 0 && object.ActiveInHierarchy()) {
        Wake(*raw);
    }
}

// Each flag is set before its callback, so a callback that leads back here cannot run it twice.
// Awake does not depend on _enabled; a disabled component on an active object still gets Awake,
// but no OnEnable.
void World::Wake(Component& component) {
    if (!component._awoken) {
        component._awoken = true;
        RunGuarded([&] { component.Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed what it woke.
    if (component._enabled && !component._enableCalled && !component.IsDestroyRequested() &&
        component._gameObject->ActiveInHierarchy()) {
        component._enableCalled = true;
        RunGuarded([&] { component.OnEnable(); });
    }
}

void World::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) {
        return;
    }
    // Callbacks follow the state in the hierarchy, not the object's own flag. Under an inactive
    // parent, switching a child on gives was = false and now = false, so only the flag is stored.
    const bool was = object.ActiveInHierarchy();
    object._activeSelf = active;
    const bool now = object.ActiveInHierarchy();
    if (was != now) {
        Propagate(object, now);
    }
}

void World::Propagate(GameObject& object, bool becameActive) {
    // Descendants whose own flag is off were inactive before and stay so: their subtree is
    // skipped. The object itself is the one whose state changed, whatever its own flag.
    std::vector<GameObject*> affected;
    // The tree is gathered before callbacks run, so they can reparent or add objects without
    // disturbing the walk. Children are pushed in reverse to come off the stack in sibling order:
    // for A and B, A and its subtree come before B.
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t != &object.transform() && !t->gameObject()._activeSelf) {
            continue;
        }
        affected.push_back(&t->gameObject());
        for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    for (GameObject* o : affected) {
        // A copy, since a callback may attach a component and reallocate the object's list.
        std::vector<Component*> components;
        for (const auto& c : o->_components) {
            if (c.get() != o->_transform) {
                components.push_back(c.get());
            }
        }
        for (Component* c : components) {
            // A callback earlier in this walk may have flipped the state back.
            if (o->ActiveInHierarchy() != becameActive) {
                break;
            }
            if (becameActive) {
                if (_buildDepth == 0) {
                    Wake(*c);
                }
            } else {
                if (c->_enableCalled) {
                    c->_enableCalled = false;
                    RunGuarded([&] { c->OnDisable(); });
                }
                // Runs even when the component was disabled and got no OnDisable. SetEnabled does
                // not call this hook, so disabling a component alone does not trigger it.
                if (_onDeactivated) {
                    _onDeactivated(*c);
                }
            }
        }
    }
}

void World::SetEnabled(Component& component, bool enabled) {
    if (component._enabled == enabled || &component == component._gameObject->_transform) {
        return;
    }
    component._enabled = enabled;
    // For a sleeping component or an inactive object only the flag is stored; Wake reads it when
    // the object becomes active.
    if (!component._awoken || !component._gameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled && !component._enableCalled && !component.IsDestroyRequested()) {
        component._enableCalled = true;
        RunGuarded([&] { component.OnEnable(); });
    } else if (!enabled && component._enableCalled) {
        component._enableCalled = false;
        RunGuarded([&] { component.OnDisable(); });
    }
}

void World::Reparent(Transform& transform, Transform* parent, bool worldPositionStays) {
    GameObject& object = transform.gameObject();
    // Active state, world pose and scene depend on the current ancestors, so they are read before
    // the links change.
    const bool was = object.ActiveInHierarchy();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();
    Scene* scene = &object.GetScene();

    if (transform._parent != nullptr) {
        std::erase(transform._parent->_children, &transform);
    } else {
        std::erase(_roots, &object);
    }
    transform._parent = parent;
    transform.MarkWorldDirty();
    if (parent != nullptr) {
        parent->_children.push_back(&transform);
        object._scene = nullptr;
    } else {
        _roots.push_back(&object);
        // An object that becomes a root stays in the scene its former tree belonged to, not
        // necessarily the active one.
        object._scene = scene;
    }

    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vec3::One;
        Vector3 local = scale;
        for (int i = 0; i < 3; ++i) {
            // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be
            // divided out, so the world value is used as it is.
            local[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        }
        transform.SetLocalScale(local);
    }

    // Callbacks run only after links, scene and pose are final, so they see the object in its new
    // place.
    const bool now = object.ActiveInHierarchy();
    if (was != now) {
        Propagate(object, now);
    }
}

// A transform whose object is not in _roots yields _roots.size().
std::size_t World::RootIndex(const Transform& root) const {
    const auto it = std::find(_roots.begin(), _roots.end(), &root.gameObject());
    return static_cast<std::size_t>(it - _roots.begin());
}

// The index counts the roots left after removal: with A, B, C, moving A to 2 gives B, C, A, and
// larger values are clamped to the same end. The transform must belong to a root, since its object
// is inserted whether or not it was found.
void World::SetRootIndex(Transform& root, std::size_t index) {
    GameObject* object = &root.gameObject();
    std::erase(_roots, object);
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, _roots.size())),
                  object);
}

void World::RequestDestroy(Object* object) {
    // The flag also covers descendants, so destroying a parent and then its child queues one
    // request. The opposite order queues both, and DestroyNow sorts that out.
    if (object == nullptr || !Object::IsLive(object->Id()) || object->_destroyRequested) {
        return;
    }
    // Other code follows an object's _transform without checking it, so the Transform must live as
    // long as its object.
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead");
        return;
    }
    object->_destroyRequested = true;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        // Everything under a dying object stops taking frame calls at once.
        std::vector<GameObject*> subtree;
        CollectSubtree(*gameObject, subtree);
        for (GameObject* o : subtree) {
            o->_destroyRequested = true;
            for (const auto& c : o->_components) {
                c->_destroyRequested = true;
            }
        }
    }
    // The id lets FlushDestroyed test whether the target is still live without touching memory
    // that may be freed.
    _destroyRequests.emplace_back(object, object->Id());
}

void World::MarkDontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().Root().gameObject();
    if (&root != &object) {
        Log::Warning(
            "DontDestroyOnLoad only works for root objects; \"{0}\" keeps its root \"{1}\"",
            object.Name(), root.Name());
    }
    // The scene is kept on the root, so a call on a child moves the whole tree, siblings included,
    // out of reach of ReplaceActiveScene.
    root._scene = _dontDestroyScene;
}

// Matches the exact dynamic type, so a subclass of the requested type is not found. The oldest
// match wins, and a disabled component still counts.
Component* World::FindFirst(const std::type_info& type) const {
    for (Component* c : _components) {
        if (typeid(*c) == type && !c->IsDestroyRequested() && c->_gameObject->ActiveInHierarchy()) {
            return c;
        }
    }
    return nullptr;
}

void World::BeginBuild() {
    // Builds may nest; only the outermost one records where its components begin.
    if (_buildDepth++ == 0) {
        _buildFirstComponent = _components.size();
    }
}

void World::EndBuild() {
    assert(_buildDepth > 0);
    if (--_buildDepth > 0) {
        return;
    }
    // The depth is already zero, so a component attached by an Awake wakes inside Attach, and the
    // _awoken test skips it when the loop gets there.
    for (std::size_t i = _buildFirstComponent; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c->_awoken && !c->IsDestroyRequested() && c->_gameObject->ActiveInHierarchy()) {
            Wake(*c);
        }
    }
}

Scene& World::ReplaceActiveScene(std::string name) {
    Scene* old = _activeScene;
    // Teardown hooks may create new roots, which land in the old scene because it is still the
    // active one. The search repeats until none is left.
    for (;;) {
        std::vector<Object*> roots;
        for (GameObject* root : _roots) {
            if (root->_scene == old) {
                roots.push_back(root);
            }
        }
        if (roots.empty()) {
            break;
        }
        DestroyNow(std::move(roots));
    }
    // Freed only once no root points to it; references to the old scene end here.
    std::erase_if(_scenes, [old](const std::unique_ptr<Scene>& s) { return s.get() == old; });
    _scenes.push_back(std::make_unique<Scene>(std::move(name), _nextSceneHandle++));
    _activeScene = _scenes.back().get();
    return *_activeScene;
}

void World::StartPending() {
    // Components added by a Start call start in the same pass.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c->_started && c->_enableCalled && !c->IsDestroyRequested()) {
            // Set before the call so that Start runs once per component, even if it is later
            // disabled and enabled again.
            c->_started = true;
            RunGuarded([c] { c->Start(); });
        }
    }
}

void World::UpdateAll() {
    // Components added during the pass first update in the next frame, after their Start.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // Tested at each component's turn, so one disabled or destroyed by an earlier Update in
        // this pass is skipped. The fixed count relies on DestroyNow, which shrinks the list, not
        // running inside the loop.
        if (c->_started && c->_enableCalled && !c->IsDestroyRequested()) {
            RunGuarded([c] { c->Update(); });
        }
    }
}

void World::LateUpdateAll() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // A component attached during UpdateAll is within this count, but _started is still false,
        // so it waits for StartPending.
        if (c->_started && c->_enableCalled && !c->IsDestroyRequested()) {
            RunGuarded([c] { c->LateUpdate(); });
        }
    }
}

void World::FlushDestroyed() {
    while (!_destroyRequests.empty()) {
        // A request made by a teardown hook may name an object that its batch then freed.
        std::vector<Object*> batch;
        for (const auto& [object, id] : _destroyRequests) {
            if (Object::IsLive(id)) {
                batch.push_back(object);
            }
        }
        // Cleared before the hooks run, so requests they make collect in an empty queue and form
        // the next batch.
        _destroyRequests.clear();
        DestroyNow(std::move(batch));
    }
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children, which sets the order of teardown.
    out.push_back(&object);
    for (Transform* child : object._transform->_children) {
        CollectSubtree(child->gameObject(), out);
    }
}

void World::DestroyNow(std::vector<Object*> requests) {
    // Requests are raw pointers, but nothing is freed before every hook of the batch has run, so
    // each is still valid here; one already torn down with an earlier request (a child of a
    // destroyed parent) is recognised by the sets below.
    std::unordered_set<GameObject*> freedObjects;
    std::vector<GameObject*> freedOrder;  // the sets answer membership; order comes from here
    std::unordered_set<Component*> tornDown;
    std::vector<GameObject*> treeRoots;
    std::vector<Component*> loneComponents;

    // Three passes, so each hook still finds its neighbours intact. For A and B: both OnDisable
    // calls, then both OnDestroy calls, then both sets of disposables. A component that never
    // awoke gets no OnDestroy.
    auto tearDown = [&](const std::vector<Component*>& fresh) {
        for (Component* c : fresh) {
            c->_destroyRequested = true;
            if (c->_enableCalled) {
                c->_enableCalled = false;
                RunGuarded([c] { c->OnDisable(); });
            }
            if (_onDeactivated && c != c->_gameObject->_transform) {
                _onDeactivated(*c);
            }
        }
        for (Component* c : fresh) {
            if (c->_awoken && !c->_destroyed) {
                c->_destroyed = true;
                RunGuarded([c] { c->OnDestroy(); });
            }
            c->_destroyed = true;
        }
        for (Component* c : fresh) {
            c->_disposables.Dispose();
        }
    };

    for (Object* request : requests) {
        if (auto* root = dynamic_cast<GameObject*>(request)) {
            if (freedObjects.count(root) != 0) {
                continue;
            }
            treeRoots.push_back(root);
            // Teardown hooks may add children or components to what is dying; walk again until
            // nothing new turns up, so nothing is freed without its OnDisable and OnDestroy.
            for (;;) {
                std::vector<GameObject*> subtree;
                CollectSubtree(*root, subtree);
                std::vector<Component*> fresh;
                for (GameObject* o : subtree) {
                    if (freedObjects.insert(o).second) {
                        freedOrder.push_back(o);
                    }
                    o->_destroyRequested = true;
                    for (const auto& c : o->_components) {
                        if (tornDown.insert(c.get()).second) {
                            fresh.push_back(c.get());
                        }
                    }
                }
                // Checking components is enough to notice new objects too, because CreateObject
                // gives each one a Transform.
                if (fresh.empty()) {
                    break;
                }
                tearDown(fresh);
            }
        } else {
            auto* component = static_cast<Component*>(request);
            if (tornDown.insert(component).second) {
                loneComponents.push_back(component);
                tearDown({component});
            }
        }
    }
    // In request order, each tree depth first: never in the order of addresses, which differs
    // from run to run and would make the same seed dispose (and so notify) differently.
    for (GameObject* o : freedOrder) {
        o->_disposables.Dispose();
    }

    // Free everything in one pass per list.
    std::erase_if(_components, [&](Component* c) { return tornDown.count(c) != 0; });
    // Erasing from the owner's list frees the component, after the world's raw pointer to it is
    // gone. If the owner is dying too, its own destruction does this.
    for (Component* component : loneComponents) {
        GameObject* owner = component->_gameObject;
        if (freedObjects.count(owner) == 0) {
            std::erase_if(owner->_components, [component](const std::unique_ptr<Component>& c) {
                return c.get() == component;
            });
            ++owner->_componentsVersion;
        }
    }
    // Only a surviving parent needs its child link removed. This reads the dying root's Transform,
    // so it must precede the erase from _objects.
    for (GameObject* root : treeRoots) {
        Transform* parent = root->_transform->_parent;
        if (parent != nullptr && freedObjects.count(&parent->gameObject()) == 0) {
            std::erase(parent->_children, root->_transform);
        }
    }
    std::erase_if(_roots, [&](GameObject* o) { return freedObjects.count(o) != 0; });
    // Last, because this frees the objects and the components they own, which the steps above
    // still read.
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) {
        return freedObjects.count(o.get()) != 0;
    });
}

}  // namespace platform
