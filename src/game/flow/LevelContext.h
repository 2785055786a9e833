#pragma once

namespace game {

// The configuration of one level. It carries no data of its own yet: a level is identified by
// its place in GameContext's list.
class LevelContext {};

}  // namespace game
