#pragma once

#include <cstddef>
#include <ranges>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "toolkit/KivCollectionUtility.h"

namespace toolkit {

// Small operations on scene objects that game code repeats: instantiate a template and take one
// of its components; switch exactly one object of a list on.
class KivObjectUtility {
public:
    // A fresh copy of `prefab` (no parent, at the template's own position and rotation) and its
    // component C; null for an empty template or a copy without a C. Such a copy stays in the
    // scene as it was made.
    template <class C>
    static C* InstantiateGetComponent(const platform::Prefab& prefab) {
        if (!prefab) {
            return nullptr;
        }
        platform::GameObject* copy = platform::Instantiate(prefab);
        return copy != nullptr ? copy->GetComponent<C>() : nullptr;
    }

    // As above, then the copy goes under `parent`, keeping its world placement when
    // `worldPositionStays` and its local placement otherwise. A copy without a C keeps no parent.
    template <class C>
    static C* InstantiateGetComponent(const platform::Prefab& prefab, platform::Transform* parent,
                                      bool worldPositionStays) {
        C* component = InstantiateGetComponent<C>(prefab);
        if (component != nullptr) {
            component->gameObject().transform().SetParent(parent, worldPositionStays);
        }
        return component;
    }

    // Every live entry is switched on exactly when its position equals `index` and off
    // otherwise; empty and destroyed entries are skipped. An index outside the list switches
    // everything off. Entries are Ref<GameObject> (or anything that converts to one).
    template <std::ranges::input_range R, KivIndex I>
    static void SetActivateOnlyOne(const R& objects, I index) {
        const auto target = KivCollectionUtility::ToIndex(index);
        std::size_t position = 0;
        for (const auto& entry : objects) {
            const platform::Ref<platform::GameObject> object = entry;
            if (object) {
                object->SetActive(std::cmp_equal(position, target));
            }
            ++position;
        }
    }
    template <std::ranges::input_range R, KivIndex I>
    static void SetActivateOnlyOne(const R* objects, I index) {
        if (objects != nullptr) {
            SetActivateOnlyOne(*objects, index);
        }
    }
};

}  // namespace toolkit
