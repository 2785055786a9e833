#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace game {
class EnemyActor;
class InGameScene;
}  // namespace game

namespace ui {
class UIButton;
}

namespace tools {

// Plays the game as a person would, with one finger: every action is a touch injected at a
// screen position into the platform's input, so the game sees exactly what a finger gives it.
// It reads the level (zombies, player, panels, camera) to decide, and never calls into play.
//   - waiting for the first tap: taps the middle of the screen; with `flipSwitches`, first opens
//     the settings panel, flips one of its switches (one a level, in turn) and closes it again;
//   - in play: aims at the live zombie that threatens the player most (the nearest one in
//     view) and releases on it, with the meteor when the save owns it and the target is far
//     enough for its fall, with thunder otherwise; never where the blast, or a drum can it
//     would set off, could reach the player;
//   - after a clear: presses the next button once the reward is paid; after a death: presses
//     the game-over panel's button.
// It lives across scene loads. It asks the engine to quit after `untilClears` clears (once the
// last reward is saved) or `untilDeaths` deaths (once the level has been loaded again).
class Autopilot final : public platform::Component {
public:
    struct Settings {
        bool strike = true;  // false: taps to start and presses the panels' buttons only
        bool flipSwitches = false;
        std::optional<int32_t> untilClears{};
        std::optional<int32_t> untilDeaths{};
    };
    // Scene building only.
    void Configure(Settings settings) { _settings = settings; }

    int32_t Clears() const { return _clears; }
    int32_t Deaths() const { return _deaths; }
    // Whether it stopped the game because its goal was reached.
    bool Finished() const { return _finished; }

    // Makes a pilot on an object of its own, kept across scene loads.
    static Autopilot* Create(Settings settings);

protected:
    void Update() override;

private:
    // One touch in progress: down at `position`, up after `holdFrames` more frames.
    struct Touch {
        platform::Vector2 position{0.0f};
        int32_t holdFrames = 0;
    };

    void OnNewLevel(game::InGameScene& hub);
    void Play(game::InGameScene& hub);
    void PressWhenShown(ui::UIButton* button, bool shown);
    // One step of opening the settings panel, flipping a switch and closing the panel; false
    // once there is nothing more to do for this level.
    bool FlipASwitch(game::InGameScene& hub);
    bool Strike(game::InGameScene& hub);
    bool SelectAttack(game::InGameScene& hub, int32_t index);
    std::optional<platform::Vector2> ScreenPoint(const platform::Vector3& world) const;
    bool Reaches(game::InGameScene& hub, const platform::Vector3& aim, float reach,
                 const platform::Vector3& player) const;
    void Tap(const platform::Vector2& position, int32_t holdFrames);
    void Stop();

    // A zombie already aimed at, left alone until its strike has had time to land.
    struct Aimed {
        platform::Ref<game::EnemyActor> zombie;
        int64_t untilFrame = 0;
    };

    struct Target {
        game::EnemyActor* zombie;
        float distance;
    };

    Settings _settings;
    // Working lists of Strike and Reaches, kept between frames so that deciding allocates
    // nothing once they have grown to the level's size.
    std::vector<Target> _targets;
    mutable std::vector<platform::Vector3> _cans;
    mutable std::vector<platform::Vector3> _blasts;
    mutable std::vector<float> _reaches;
    platform::Ref<game::InGameScene> _hub;
    std::vector<Aimed> _aimed;
    std::optional<Touch> _touch;
    int32_t _cooldown = 0;  // frames to wait before the next action
    // Where this level's visit to the settings panel stands.
    enum class SwitchStep { Open, Flip, Close, Done };
    SwitchStep _switchStep = SwitchStep::Done;
    int32_t _flips = 0;     // switches flipped so far, which with the level picks the next
    bool _cleared = false;  // this level's clear or death has been counted
    bool _dead = false;
    int32_t _level = 0;          // the level shown, as saved when it was loaded
    bool _paidReported = false;  // this level's clear has been logged with its kills
    int32_t _clears = 0;
    int32_t _deaths = 0;
    bool _finished = false;
};

}  // namespace tools
