#pragma once

#include "platform/rx/Observable.h"

namespace game {
class GameManager;
}

namespace game {

// The game manager's three moments that presenters react to. A presenter subscribes to the
// streams it is given, so a test can hand it streams of its own instead of a game manager's.
struct GameEvents {
    using Stream = platform::Observable<game::GameManager*>;

    Stream* onGameStart = nullptr;  // null: nothing to subscribe to
    Stream* onGameClear = nullptr;
    Stream* onGameOver = nullptr;

    // The streams of `gameManager`; all null without one.
    static GameEvents Of(game::GameManager* gameManager);
};

}  // namespace game
