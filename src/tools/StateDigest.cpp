/*
 * Collects the exact bytes of the current game's state into one string and hashes it at the end.
 * OfCurrentGame adds the flow, the player, the enemies, the active scene's object trees and the
 * save, in that order; a part that is missing adds nothing. The order of the Add calls is part of
 * the result, so changing it changes every digest.
 */
#include "tools/StateDigest.h"

#include <cstring>
#include <string>

#include "game/flow/GameManager.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tools/Replay.h"

namespace tools {

namespace {

// The digest's input: values as their exact bytes, so any change at all shows.
class Digest {
public:
    // Takes the raw memory of `value`, so T must be trivially copyable and free of padding, whose
    // bytes are not fixed. Even 0.0f and -0.0f count as different. Strings and vectors go to the
    // overloads below.
    template <class T>
    void Add(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        _bytes.append(bytes, sizeof(T));
    }
    void Add(const std::string& text) {
        // The length keeps neighbouring texts apart: without it "ab", "c" and "a", "bc" would add
        // the same bytes.
        Add(text.size());
        _bytes += text;
    }
    void Add(const platform::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t Value() const { return Replay::HashBytes(_bytes); }

private:
    std::string _bytes;
};

// Adds a parent before its children, in child order, so reordering siblings changes the digest. An
// inactive object does not end the walk; its children are added too.
void AddTree(Digest& digest, const platform::Transform& transform) {
    const platform::GameObject& object = transform.gameObject();
    digest.Add(object.Name());
    digest.Add(object.ActiveSelf());
    digest.Add(transform.Position());
    for (const platform::Transform* child : transform.Children()) {
        AddTree(digest, *child);
    }
}

}  // namespace

uint64_t StateDigest::OfCurrentGame() {
    Digest digest;
    if (const auto* flow = platform::FindFirstObjectByType<game::GameManager>()) {
        digest.Add(flow->LastAcceptedEventID());
        digest.Add(flow->GameTimer());
    }
    if (const auto* players = platform::FindFirstObjectByType<game::PlayerManager>()) {
        if (const game::PlayerActor* player = players->MainPlayer()) {
            digest.Add(player->transform().Position());
            digest.Add(player->LastAcceptedEventID());
            digest.Add(player->MoveLength());
        }
    }
    if (const auto* enemies = platform::FindFirstObjectByType<game::EnemyManager>()) {
        digest.Add(enemies->KillEnemyCount());
        for (const platform::Ref<game::EnemyActor>& enemy : enemies->EnemyActors()) {
            // A reference that no longer yields an actor is skipped, while the kill count above is
            // added regardless.
            if (const game::EnemyActor* actor = enemy.Get()) {
                digest.Add(actor->transform().Position());
                digest.Add(actor->LastAcceptedEventID());
            }
        }
    }
    // The active scene's objects only: those kept across loads are the run's tools (the
    // autopilot among them, which a replay does without) and the services, whose state that
    // matters is the save record below.
    if (platform::World::HasCurrent()) {
        platform::World& world = platform::World::Current();
        for (const platform::GameObject* root : world.Roots()) {
            if (&root->GetScene() == &world.ActiveScene()) {
                AddTree(digest, root->transform());
            }
        }
    }
    if (const persistence::SaveData* save = persistence::SaveDataManager::SaveData()) {
        // The whole record goes in as JSON text, so a change in any field written there shows in
        // the digest.
        digest.Add(save->ToJson());
    }
    return digest.Value();
}

}  // namespace tools
