#include "platform/core/AppLifecycleNotices.h"

#include <algorithm>

#include "platform/core/Guard.h"

namespace platform {

AppLifecycleNotices::AppLifecycleNotices() : _core(std::make_shared<Core>()) {}

Subscription AppLifecycleNotices::Subscribe(Listener listener) {
    const uint64_t id = ++_core->lastId;
    _core->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    std::weak_ptr<Core> weak = _core;
    return Subscription([weak, id] {
        if (std::shared_ptr<Core> core = weak.lock()) {
            std::erase_if(core->entries, [id](const Entry& entry) { return entry.id == id; });
        }
    });
}

// Notices are rare (a few per session), so the listeners are copied before they are called:
// whatever they subscribe or dispose meanwhile cannot disturb the walk.
void AppLifecycleNotices::Notify(AppLifecycleEvent event) {
    const std::shared_ptr<Core> core = _core;
    const std::vector<Entry> entries = core->entries;
    for (const Entry& entry : entries) {
        const bool live = std::any_of(core->entries.begin(), core->entries.end(),
                                      [&entry](const Entry& e) { return e.id == entry.id; });
        if (live) {
            RunGuarded([&] { (*entry.listener)(event); });
        }
    }
}

}  // namespace platform
