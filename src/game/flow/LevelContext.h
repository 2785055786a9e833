#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/player/PlayerActor.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "platform/math/Vector3.h"
#include "platform/path/BezierPath.h"

namespace game {

// The configuration of one level, read from its level file: the course (ground, path, goal),
// who stands on it (zombies, wake volumes, drum cans, scenery) and the level's tuning (camera,
// music, speed-ups). A read-only asset, made once by the level reader and shared.
//
// The level is flat: every position is a point (x, z) on the ground, whose top is at height 0.
// Facings are degrees about the vertical axis: 0 looks along +Z, 90 along +X, 180 along -Z.
// What a level leaves out, the actors and managers it configures have as their own defaults.
class LevelContext {
public:
    // An axis-aligned rectangle on the ground.
    struct Area {
        platform::Vector2 center{0.0f};  // (x, z)
        platform::Vector2 size{1.0f};    // (width along X, depth along Z), both above 0

        bool Contains(const platform::Vector2& point) const;
    };

    struct Zombie {
        std::string id;  // empty when no wake volume names it
        platform::Vector2 position{0.0f};
        float facing = 180.0f;  // towards a runner coming along +Z
        // Woken at the start of play; otherwise by a wake volume.
        bool autoWake = EnemyActor::Settings{}.isAutoAwake;
        float speed = EnemyActor::Settings{}.moveSpeed;  // units per second at the start of play
    };

    struct WakeVolume {
        Area area;
        std::vector<std::size_t> zombies;  // indexes into Zombies(), in the file's order
    };

    struct DrumCan {
        platform::Vector2 position{0.0f};
    };

    // Scenery is for looks only: nothing stops at it.
    struct Scenery {
        // Buildings: a row of town blocks along its facing, the first at the position; tree and
        // rock: one piece, scaled by size.
        enum class EKind : int32_t { Buildings = 0, Tree = 1, Rock = 2 };
        EKind kind = EKind::Buildings;
        platform::Vector2 position{0.0f};
        float facing = 0.0f;
        platform::Vector3 size{1.0f};  // tree and rock: width, height and depth in units
        int32_t count = 1;             // buildings in the row
        float spacing = 10.0f;         // units from one building to the next
        int32_t variant = 0;           // picks the row's sizes and colours
    };

    struct Settings {
        int32_t level = 0;                    // the number in the file's name
        std::string fileName;                 // for messages
        std::vector<platform::Vector2> path;  // the points the run passes through, in order
        platform::Vector3 cameraOffset{0.0f, 9.0f, -10.0f};
        bool music = GameManager::Settings{}.enableBGM;
        float playerSpeed = PlayerActor::Settings{}.moveSpeed;
        float roadWidth = 12.0f;  // the road down the middle of the ground
        float speedUpInterval = EnemyManager::Settings{}.speedUpInterval;
        float addSpeedFromInterval = EnemyManager::Settings{}.addSpeedFromInterval;
        std::vector<Zombie> zombies;
        std::vector<WakeVolume> wakeVolumes;
        std::vector<DrumCan> drumCans;
        std::vector<Scenery> scenery;
        Area goal;
        Area ground;
    };

    LevelContext() = default;
    explicit LevelContext(Settings settings);

    int32_t Level() const { return _settings.level; }
    const std::string& FileName() const { return _settings.fileName; }
    const std::vector<platform::Vector2>& PathPoints() const { return _settings.path; }
    const platform::Vector3& CameraOffset() const { return _settings.cameraOffset; }
    bool Music() const { return _settings.music; }
    float PlayerSpeed() const { return _settings.playerSpeed; }
    float RoadWidth() const { return _settings.roadWidth; }
    float SpeedUpInterval() const { return _settings.speedUpInterval; }
    float AddSpeedFromInterval() const { return _settings.addSpeedFromInterval; }
    const std::vector<Zombie>& Zombies() const { return _settings.zombies; }
    const std::vector<WakeVolume>& WakeVolumes() const { return _settings.wakeVolumes; }
    const std::vector<DrumCan>& DrumCans() const { return _settings.drumCans; }
    const std::vector<Scenery>& SceneryItems() const { return _settings.scenery; }
    const Area& Goal() const { return _settings.goal; }
    const Area& Ground() const { return _settings.ground; }

    // The run's path: a smooth curve through the path points, at ground height (built once).
    const platform::BezierPath& MovePath() const { return _movePath; }
    // How far along the path the runner first stands inside the goal; a negative number when
    // the path never enters it.
    float DistanceToGoal() const { return _distanceToGoal; }

    // A ground point at height 0.
    static platform::Vector3 OnGround(const platform::Vector2& point) {
        return {point.x, 0.0f, point.y};
    }

private:
    Settings _settings;
    platform::BezierPath _movePath;
    float _distanceToGoal = -1.0f;
};

}  // namespace game
