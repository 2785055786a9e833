#include "tools/Autopilot.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/screens/AttackButtonView.h"
#include "game/screens/AttackButtonViewButton.h"
#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/GameOverResultView.h"
#include "game/screens/GameOverResultViewPresenter.h"
#include "game/screens/GameSettingView.h"
#include "game/screens/GameSettingViewPresenter.h"
#include "game/screens/UIManager.h"
#include "game/stage/AttackActorDrumCanBomb.h"
#include "game/stage/AttackActorMeteor.h"
#include "game/stage/AttackActorThunder.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GimmickActor.h"
#include "game/stage/GimmickDrumCanActor.h"
#include "game/stage/GimmickManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toggle.h"
#include "ui/UIButton.h"
#include "ui/UIToggle.h"

namespace tools {

namespace {

using platform::Vector2;
using platform::Vector3;
using EState = game::GameManager::EState;

// What the pilot knows of the attacks is the game's own: how far each volume reaches from its
// centre over the ground, the volumes of the runner and of the cans it must keep them from,
// and how long the meteor falls.
constexpr float ThunderReach = game::AttackActorThunder::VolumeRadius;
constexpr float MeteorReach = game::AttackActorMeteor::VolumeRadius;
constexpr float DrumCanBlastReach = game::AttackActorDrumCanBomb::VolumeRadius;
// A blast a little short of a can's volume is taken to set it off all the same.
constexpr float DrumCanReach = game::GimmickDrumCanActor::VolumeRadius + 0.05f;
// How far beyond a blast's reach the runner's trigger is kept.
constexpr float SafetyMargin = 1.1f;
constexpr float ReleaseDelay = 3.0f / 60.0f;  // the touch reaches the game two frames later
// Zombies nearer than this are struck with thunder, whose blast is smaller and instant.
constexpr float MeteorMinDistance = 9.0f;
// Zombies farther than this are left for later.
constexpr float StrikeRange = 26.0f;
constexpr int32_t FramesBetweenStrikes = 3;
// After its release, a strike's volume needs this many frames more to reach the zombie's
// trigger; should the zombie still stand then, it is aimed at again.
constexpr int64_t FramesForAStrikeToLand = 6;
constexpr int32_t FramesToSettle = 10;           // after a level scene appears
constexpr int32_t FramesBeforePressAgain = 120;  // when a press did not take
constexpr int32_t FramesToLookAtThePanel = 45;
// The settings panel's opening and closing animations take about half a second each.
constexpr int32_t FramesForThePopup = 40;

constexpr int FingerId = 0;

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// The screen centre of a UI element.
std::optional<Vector2> ScreenCentre(const platform::Component* element) {
    if (element == nullptr || !element->gameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* rect = element->gameObject().GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const platform::Rect local = rect->GetRect();
    const Vector3 centre = element->transform().TransformPoint(
        {local.x + local.width * 0.5f, local.y + local.height * 0.5f, 0.0f});
    return Vector2(centre.x, centre.y);
}

// Whether a result panel has revealed its button: the panel's animator holds "IsInButton".
bool ButtonRevealed(const platform::Component* panel) {
    if (panel == nullptr) {
        return false;
    }
    const auto* animator = panel->gameObject().GetComponent<platform::Animator>();
    return animator != nullptr && animator->GetBool("IsInButton");
}

bool OwnsMeteor() {
    const persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    if (record == nullptr) {
        return false;
    }
    const auto& attacks = record->UsablePlayerAttakcs;
    return std::find(attacks.begin(), attacks.end(), persistence::EPlayerAttack::Meteor) !=
           attacks.end();
}

}  // namespace

Autopilot* Autopilot::Create(Settings settings) {
    platform::GameObject* object = platform::GameObject::Create("Autopilot");
    platform::DontDestroyOnLoad(object);
    auto* pilot = object->AddComponent<Autopilot>();
    pilot->Configure(settings);
    return pilot;
}

void Autopilot::Update() {
    if (_finished) {
        return;
    }
    if (_touch) {
        if (_touch->holdFrames-- <= 0) {
            platform::InputSystem::Current().InjectTouch(
                FingerId, platform::PointerEvent::Phase::Up, _touch->position);
            _touch.reset();
        }
        return;
    }
    auto* hub = platform::FindFirstObjectByType<game::InGameScene>();
    if (hub == nullptr || hub->GameManager() == nullptr) {
        return;
    }
    if (hub != _hub.Get()) {
        OnNewLevel(*hub);
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    Play(*hub);
}

void Autopilot::OnNewLevel(game::InGameScene& hub) {
    // A level shown again after a death is the game-over button's work done.
    if (_dead && _settings.untilDeaths && _deaths >= *_settings.untilDeaths) {
        Stop();
        return;
    }
    _hub = platform::Ref<game::InGameScene>(&hub);
    _cleared = false;
    _dead = false;
    _paidReported = false;
    _aimed.clear();
    _level = hub.CurrentLevel();
    _switchStep = _settings.flipSwitches ? SwitchStep::Open : SwitchStep::Done;
    _cooldown = FramesToSettle;
}

void Autopilot::Play(game::InGameScene& hub) {
    game::UIManager* ui = hub.UIManager();
    switch (hub.GameManager()->LastAcceptedEventID()) {
        case EState::WaitInput:
            if (FlipASwitch(hub)) {
                break;
            }
            Tap({platform::Screen::Width() * 0.5f, platform::Screen::Height() * 0.5f}, 1);
            _cooldown = FramesToSettle;
            break;
        case EState::Main:
            if (_settings.strike && Strike(hub)) {
                _cooldown = FramesBetweenStrikes;
            }
            break;
        case EState::GameClear: {
            if (!_cleared) {
                _cleared = true;
                ++_clears;
            }
            const game::ClearResultView* panel =
                ui != nullptr && ui->ClearResultViewPresenter() != nullptr
                    ? ui->ClearResultViewPresenter()->View()
                    : nullptr;
            // The next button is revealed once the reward is paid and saved.
            const bool paid = ButtonRevealed(panel);
            if (paid && !_paidReported) {
                _paidReported = true;
                // "clear" promises the reward is on the disk: a failed save says otherwise.
                const int kills =
                    hub.EnemyManager() != nullptr ? hub.EnemyManager()->KillEnemyCount() : 0;
                if (persistence::SaveDataManager::LastSaveFailed()) {
                    platform::Log::Warning(
                        "[Autopilot] the reward of level {0} ({1} kills) was not saved", _level,
                        kills);
                } else {
                    platform::Log::Info("[Autopilot] clear {0}: level {1}, {2} kills", _clears,
                                        _level, kills);
                }
                // A moment to see the reward, as a person would take, before going on.
                _cooldown = FramesToLookAtThePanel;
                return;
            }
            if (paid && _settings.untilClears && _clears >= *_settings.untilClears) {
                Stop();
                return;
            }
            PressWhenShown(panel != nullptr ? panel->NextButton() : nullptr, paid);
            break;
        }
        case EState::GameOver: {
            if (!_dead) {
                _dead = true;
                ++_deaths;
            }
            const game::GameOverResultView* panel =
                ui != nullptr && ui->GameOverResultViewPresenter() != nullptr
                    ? ui->GameOverResultViewPresenter()->View()
                    : nullptr;
            PressWhenShown(panel != nullptr ? panel->Button() : nullptr, ButtonRevealed(panel));
            break;
        }
        default:
            break;
    }
}

void Autopilot::PressWhenShown(ui::UIButton* button, bool shown) {
    if (!shown) {
        return;
    }
    if (const std::optional<Vector2> centre = ScreenCentre(button)) {
        Tap(*centre, 1);
        // A press that takes loads a level at once; should it not, press again a little later.
        _cooldown = FramesBeforePressAgain;
    }
}

bool Autopilot::FlipASwitch(game::InGameScene& hub) {
    game::UIManager* ui = hub.UIManager();
    const game::GameSettingViewPresenter* presenter =
        ui != nullptr ? ui->GameSettingViewPresenter() : nullptr;
    game::GameSettingView* panel = presenter != nullptr ? presenter->View() : nullptr;
    if (panel == nullptr) {
        _switchStep = SwitchStep::Done;
    }
    switch (_switchStep) {
        case SwitchStep::Open:
            if (const std::optional<Vector2> centre =
                    ScreenCentre(presenter->GameSettingButton())) {
                Tap(*centre, 1);
                _cooldown = FramesForThePopup;
                _switchStep = SwitchStep::Flip;
                return true;
            }
            _switchStep = SwitchStep::Done;  // no button to open it with
            return false;
        case SwitchStep::Flip: {
            if (!panel->IsShow()) {
                _switchStep = SwitchStep::Open;  // the press did not take: press again
                return true;
            }
            struct Named {
                ui::UIToggle* toggle;
                const char* name;
            };
            const Named switches[] = {{panel->SoundToggle(), "sound"},
                                      {panel->MusicToggle(), "music"},
                                      {panel->VibrationToggle(), "vibration"}};
            // In turn, from a start that moves with the level, so that pilots started again
            // and again on the same level do not all flip the same switch.
            const Named& chosen = switches[static_cast<std::size_t>((_level + _flips) % 3)];
            const std::optional<Vector2> centre = ScreenCentre(chosen.toggle);
            if (centre && chosen.toggle->Toggle() != nullptr) {
                // Said before the touch, so that a reader of the log can tell a flip that was
                // under way from one the game has confirmed.
                platform::Log::Info("[Autopilot] switch {0} to {1}", chosen.name,
                                    chosen.toggle->Toggle()->IsOn() ? "off" : "on");
                Tap(*centre, 1);
                ++_flips;
            }
            _cooldown = FramesToSettle;
            _switchStep = SwitchStep::Close;
            return true;
        }
        case SwitchStep::Close:
            if (const std::optional<Vector2> centre = ScreenCentre(panel->CloseButton())) {
                Tap(*centre, 1);
            }
            _cooldown = FramesForThePopup;
            _switchStep = SwitchStep::Done;
            return true;
        case SwitchStep::Done:
            break;
    }
    return false;
}

bool Autopilot::Strike(game::InGameScene& hub) {
    game::PlayerActor* player =
        hub.PlayerManager() != nullptr ? hub.PlayerManager()->MainPlayer() : nullptr;
    if (player == nullptr || player->IsDead() || player->IsGoal() ||
        hub.EnemyManager() == nullptr) {
        return false;
    }
    const Vector3 playerAt = player->transform().Position();
    const Vector3 forward = player->transform().Forward();
    const int64_t frame = platform::Time::FrameCount();
    std::erase_if(_aimed, [frame](const Aimed& aimed) { return aimed.untilFrame <= frame; });
    const auto alreadyAimedAt = [this](const game::EnemyActor* zombie) {
        return std::any_of(_aimed.begin(), _aimed.end(),
                           [zombie](const Aimed& aimed) { return aimed.zombie.Get() == zombie; });
    };
    std::vector<Target>& targets = _targets;
    targets.clear();
    for (const platform::Ref<game::EnemyActor>& ref : hub.EnemyManager()->EnemyActors()) {
        game::EnemyActor* zombie = ref.Get();
        if (zombie == nullptr || zombie->IsDead() || alreadyAimedAt(zombie)) {
            continue;
        }
        const Vector3 at = zombie->transform().Position();
        const float distance = FlatDistance(at, playerAt);
        // A waiting zombie behind the player is no threat until something wakes it.
        const bool ahead = glm::dot(at - playerAt, forward) > -2.0f;
        if (distance < StrikeRange && (zombie->IsMoveState() || ahead)) {
            targets.push_back({zombie, distance});
        }
    }
    std::sort(targets.begin(), targets.end(),
              [](const Target& a, const Target& b) { return a.distance < b.distance; });
    const bool meteorOwned = OwnsMeteor();
    for (const Target& target : targets) {
        for (const bool meteor : {true, false}) {
            if (meteor && (!meteorOwned || target.distance < MeteorMinDistance)) {
                continue;
            }
            const float delay =
                ReleaseDelay + (meteor ? game::AttackActorMeteor::FallSeconds : 0.0f);
            const Vector3 at = target.zombie->transform().Position();
            Vector3 velocity{0.0f};
            if (target.zombie->IsMoveState()) {
                const Vector3 towards{playerAt.x - at.x, 0.0f, playerAt.z - at.z};
                velocity = platform::Vec3::Normalized(towards) * target.zombie->MoveSpeed();
            }
            Vector3 aim = at + velocity * delay;
            aim.y = 0.0f;
            const Vector3 playerThen = playerAt + forward * (player->MoveSpeed() * delay);
            const float reach = meteor ? MeteorReach : ThunderReach;
            if (Reaches(hub, aim, reach, playerAt) || Reaches(hub, aim, reach, playerThen)) {
                continue;
            }
            const std::optional<Vector2> screen = ScreenPoint(aim);
            if (!screen) {
                continue;
            }
            if (SelectAttack(hub, meteor ? 1 : 0)) {
                return true;  // the button took this frame's touch; strike next time
            }
            platform::Log::Debug("[Autopilot] {0} at ({1:.1f}, {2:.1f}) on a zombie {3:.1f} away",
                                 meteor ? "meteor" : "thunder", aim.x, aim.z, target.distance);
            Tap(*screen, 1);
            _aimed.push_back({.zombie = platform::Ref<game::EnemyActor>(target.zombie),
                              .untilFrame = frame + static_cast<int64_t>(delay * 60.0f) +
                                            FramesForAStrikeToLand});
            return true;
        }
    }
    return false;
}

bool Autopilot::SelectAttack(game::InGameScene& hub, int32_t index) {
    game::UIManager* ui = hub.UIManager();
    const game::AttackButtonView* row = ui != nullptr && ui->AttackButtonViewPresenter() != nullptr
                                            ? ui->AttackButtonViewPresenter()->View()
                                            : nullptr;
    if (row == nullptr || row->GetSelectButtonIndex() == index) {
        return false;
    }
    const auto& buttons = row->Buttons();
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) {
        return false;
    }
    const std::optional<Vector2> centre =
        ScreenCentre(buttons[static_cast<std::size_t>(index)].Get());
    if (!centre) {
        return false;
    }
    Tap(*centre, 1);
    return true;
}

std::optional<Vector2> Autopilot::ScreenPoint(const Vector3& world) const {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    // Clear of the buttons along the top and bottom edges.
    const bool inside = screen.z > 0.0f && screen.x > width * 0.06f && screen.x < width * 0.94f &&
                        screen.y > height * 0.2f && screen.y < height * 0.85f;
    return inside ? std::optional<Vector2>(Vector2(screen.x, screen.y)) : std::nullopt;
}

bool Autopilot::Reaches(game::InGameScene& hub, const Vector3& aim, float reach,
                        const Vector3& player) const {
    constexpr float keepOut = game::PlayerActor::TriggerRadius + SafetyMargin;
    if (FlatDistance(aim, player) < reach + keepOut) {
        return true;
    }
    if (hub.GimmickManager() == nullptr) {
        return false;
    }
    // The cans the strike sets off, and the cans their blasts set off in turn.
    std::vector<Vector3>& cans = _cans;
    cans.clear();
    for (const platform::Ref<game::GimmickActor>& can : hub.GimmickManager()->Actors()) {
        if (can && can->gameObject().ActiveInHierarchy()) {
            cans.push_back(can->transform().Position());
        }
    }
    std::vector<Vector3>& blasts = _blasts;
    std::vector<float>& reaches = _reaches;
    blasts.assign(1, aim);
    reaches.assign(1, reach);
    for (std::size_t next = 0; next < blasts.size(); ++next) {
        for (auto can = cans.begin(); can != cans.end();) {
            if (FlatDistance(*can, blasts[next]) < reaches[next] + DrumCanReach) {
                if (FlatDistance(*can, player) < DrumCanBlastReach + keepOut) {
                    return true;
                }
                blasts.push_back(*can);
                reaches.push_back(DrumCanBlastReach);
                can = cans.erase(can);
            } else {
                ++can;
            }
        }
    }
    return false;
}

void Autopilot::Tap(const Vector2& position, int32_t holdFrames) {
    platform::InputSystem::Current().InjectTouch(FingerId, platform::PointerEvent::Phase::Down,
                                                 position);
    _touch = Touch{.position = position, .holdFrames = holdFrames};
}

void Autopilot::Stop() {
    _finished = true;
    platform::Log::Info("[Autopilot] done: {0} clears and {1} deaths in {2} frames", _clears,
                        _deaths, platform::Time::FrameCount());
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->RequestQuit();
    }
}

}  // namespace tools
