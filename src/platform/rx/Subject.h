#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/rx/Observable.h"

namespace platform {

// A stream that its owner pushes values into. Delivery is synchronous, in subscription order.
// Subscribers may dispose themselves or others and may subscribe new observers while a value is
// being delivered: disposed observers are skipped from then on, new ones first hear the next
// value. A subscriber that throws is treated like any callback of the frame: the exception is
// logged at error level, the subscriber stays subscribed and the others still hear the value.
// Pushing a value allocates nothing.
template <class T>
class Subject final : public Observable<T> {
public:
    using typename Observable<T>::Observer;

    Subject() : _core(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        // Keep the core alive even if a subscriber destroys the subject's owner mid-delivery.
        std::shared_ptr<Core> core = _core;
        DeliveryScope scope(*core);
        const std::size_t count = core->nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = core->nodes[i].get();
            if (node->active) {
                RunGuarded([&] { node->observer(value); });
            }
        }
    }

    std::size_t ObserverCount() const {
        std::size_t count = 0;
        for (const auto& node : _core->nodes) {
            count += node->active ? 1 : 0;
        }
        return count;
    }

private:
    Subscription DoSubscribe(Observer observer) override {
        const uint64_t id = ++_core->lastId;
        _core->nodes.push_back(std::make_unique<Node>(Node{id, std::move(observer), true}));
        std::weak_ptr<Core> weak = _core;
        return Subscription([weak, id] {
            if (auto core = weak.lock()) {
                core->Remove(id);
            }
        });
    }

    struct Node {
        uint64_t id;
        Observer observer;
        bool active;
    };

    struct Core {
        std::vector<std::unique_ptr<Node>> nodes;
        uint64_t lastId = 0;
        int deliveryDepth = 0;
        std::size_t inactive = 0;  // disposed nodes not yet erased
        bool releaseAfterDelivery = false;

        // Ids grow with each subscription and nodes keep that order, so a node is found by
        // binary search; tearing down many subscribers of one subject stays linear overall.
        void Remove(uint64_t id) {
            const auto it = std::lower_bound(nodes.begin(), nodes.end(), id,
                                             [](const std::unique_ptr<Node>& node,
                                                uint64_t wanted) { return node->id < wanted; });
            if (it == nodes.end() || (*it)->id != id || !(*it)->active) {
                return;
            }
            (*it)->active = false;
            ++inactive;
            if (deliveryDepth == 0) {
                (*it)->observer = nullptr;  // release what it captured now, not at compaction
            } else {
                releaseAfterDelivery = true;  // it may be the observer that is running
            }
            Compact();
        }

        // Nodes are only erased outside any delivery, so a running observer is never freed; and
        // only once they make up half the list, so each erase pays for many removals.
        void Compact() {
            if (deliveryDepth > 0 || inactive == 0) {
                return;
            }
            if (releaseAfterDelivery) {
                releaseAfterDelivery = false;
                for (auto& node : nodes) {
                    if (!node->active) {
                        node->observer = nullptr;
                    }
                }
            }
            if (inactive * 2 < nodes.size()) {
                return;
            }
            std::erase_if(nodes, [](const std::unique_ptr<Node>& node) { return !node->active; });
            inactive = 0;
        }
    };

    struct DeliveryScope {
        explicit DeliveryScope(Core& core) : core(core) { ++core.deliveryDepth; }
        ~DeliveryScope() {
            --core.deliveryDepth;
            core.Compact();
        }
        Core& core;
    };

    std::shared_ptr<Core> _core;
};

}  // namespace platform
