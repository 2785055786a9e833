/*
 * Builds a complete playable level in code, so that tests run the game's managers, screens and
 * physics together. The LevelTest constructor sets up a long-lived system object and registers
 * seven scene names that share one builder. A test edits `layout` and calls StartLevel or
 * StartPlay; the scene load then runs Build, which reads `layout`, creates the objects and fills
 * `level` with pointers into the new scene. Tap and Seconds move time forward from there, and
 * attacks that go off are written to `fired`. A new load replaces what `level` points to, so
 * pointers taken earlier must be fetched again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/KivSoundManager.h"
#include "content/animation/PanelAnimation.h"
#include "game/flow/ContextManager.h"
#include "game/flow/GameContext.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/screens/AddCoinEffectView.h"
#include "game/screens/AttackButtonView.h"
#include "game/screens/AttackButtonViewButton.h"
#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultCoinView.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/CoinView.h"
#include "game/screens/CoinViewPresenter.h"
#include "game/screens/GameOverResultView.h"
#include "game/screens/GameOverResultViewPresenter.h"
#include "game/screens/RetryViewPresenter.h"
#include "game/screens/UIManager.h"
#include "game/stage/AttackActor.h"
#include "game/stage/AttackCollisionAttribute.h"
#include "game/stage/AttackManager.h"
#include "game/stage/CameraManager.h"
#include "game/stage/DirectionManager.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyAwakeCollisionAttribute.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GimmickManager.h"
#include "game/stage/StageCollisionAttribute.h"
#include "persistence/SaveDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/input/InputSystem.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/rx/Timer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/AnalyticsManager.h"
#include "services/KivSceneManager.h"
#include "support/SceneHarness.h"
#include "toolkit/KivTriggerObserver.h"
#include "ui/TouchInput.h"
#include "ui/UIButton.h"

namespace flow_test {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// One attack set off by the attack manager: its kind and where.
struct FiredAttack {
    game::AttackManager::EAttackType kind;
    Vector3 position;
};

// A stand-in attack: an attack volume of radius 1 at its point for a fifth of a second, which
// writes down where it went off.
class ProbeAttack final : public game::AttackActor {
public:
    // The list is held by reference and belongs to the fixture, so a test sees a new entry as soon
    // as OnStart has run.
    ProbeAttack(std::vector<FiredAttack>& fired, game::AttackManager::EAttackType kind)
        : _fired(fired), _kind(kind) {}
    // The object is moved to its point before the entry is written, and the target is ignored: the
    // volume stays where it was set off.
    void OnStart(const Vector3& position, platform::Transform* /*target*/) override {
        transform().SetPosition(position);
        _fired.push_back({_kind, position});
        // The subscription is tied to this component, and when it fires it destroys the whole
        // object, so the attack volume goes with it. At 60 frames a second the volume lasts about
        // 12 frames, long enough for a second attack to overlap it.
        platform::Timer(0.2f).Subscribe(
            *this, [this](const platform::Unit&) { platform::Destroy(&gameObject()); });
    }
    // Passes the attribute on to the base class's setter, so that AttackPrefab can connect the
    // volume from outside the class.
    void SetVolume(game::AttackCollisionAttribute* attribute) { SetCollisionAttribute(attribute); }

private:
    std::vector<FiredAttack>& _fired;
    game::AttackManager::EAttackType _kind;
};

// What each level scene holds. Defaults: a straight 200-unit path along +Z from the origin,
// the goal volume 6 units along it, no zombies.
struct Layout {
    // Centre of a box one unit deep: 6 means the goal spans z 5.5 to 6.5. Tests that need a longer
    // run move it further along the path.
    float goalZ = 6.0f;
    std::vector<Vector3> zombies;   // auto-wake zombies
    std::vector<Vector3> sleepers;  // zombies only a wake volume wakes
    std::vector<Vector3> inactive;  // auto-wake zombies switched off ("Inactive")
    float wakeZ = -1.0f;            // a wake volume for the sleepers there (< 0: none)
    bool enableBGM = true;
    Vector3 cameraOffset{0.0f, 6.0f, -8.0f};
    // Build centres the ground at half this length minus 20, so 400 gives a centre of 180 and a
    // span from -20 to 380.
    float groundLength = 400.0f;  // along Z, from 20 units behind the start
    game::AimPicker::Settings aim{};
};

// The pieces of the level scene built last, found again after every load.
struct Level {
    // The pointers here do not own anything; the objects belong to the loaded scene. They are null
    // until the first Build has run, so a test must start a level before using them.
    game::InGameScene* hub = nullptr;
    game::GameManager* game = nullptr;
    game::PlayerManager* players = nullptr;
    game::EnemyManager* enemies = nullptr;
    game::CameraManager* camera = nullptr;
    game::UIManager* ui = nullptr;
    GameObject* marker = nullptr;
    GameObject* clearEffect = nullptr;
    platform::Camera* view = nullptr;
    game::ClearResultView* clearPanel = nullptr;
    game::GameOverResultView* gameOverPanel = nullptr;
    ui::UIButton* retryButton = nullptr;
    game::AttackButtonView* attackRow = nullptr;
    game::CoinView* coinView = nullptr;
    platform::Label* rewardText = nullptr;
    // The one field that Build carries over when it resets the rest, so it tells a test whether a
    // reload really happened.
    int builds = 0;  // how many times a level scene was built
};

inline std::shared_ptr<const platform::AudioClip> Tone(const char* name, float seconds) {
    // A mono clip at 8000 samples a second with a constant level; just its name and length matter.
    // Half a second gives 4000 samples, and the cast drops any fraction of a sample.
    const auto frames = static_cast<std::size_t>(seconds * 8000.0f);
    return std::make_shared<platform::AudioClip>(name, std::vector<float>(frames, 0.1f), 8000, 1);
}

// A headless game with its system object and every level scene "InGameLevelN" (N = 1 to 7)
// built from `layout`, which a test may change before it loads a level.
class LevelTest : public ::testing::Test {
protected:
    // Screen size and seed are fixed so that runs repeat. On a screen 1080 wide, the taps at x =
    // 540 used to start play fall on the vertical centre line.
    LevelTest() : harness({.screenWidth = 1080, .screenHeight = 1920, .seed = 5}) {
        // The managers that must outlive a level share one object. It is marked to survive scene
        // loads below; otherwise the first LoadScene would remove the save data, sound and scene
        // managers along with the old scene.
        GameObject* system = GameObject::Create("System");
        system->AddComponent<game::ContextManager>()->Configure(
            {.gameContext = std::make_shared<game::GameContext>(), .soundContext = nullptr});
        system->AddComponent<services::KivSceneManager>();
        system->AddComponent<audio::KivSoundManager>();
        system->AddComponent<persistence::SaveDataManager>();
        system->AddComponent<services::AnalyticsManager>()->Initialize();
        platform::DontDestroyOnLoad(system);
        // The static set-up calls come after the components have been added, so that the manager
        // each one sets up already exists.
        persistence::SaveDataManager::Initialize();
        audio::KivSoundManager::InitializeBGM({Tone("Music", 60.0f)});
        audio::KivSoundManager::InitializeSE(
            {Tone("Clear", 1.0f), Tone("Thunder", 0.5f), Tone("Boom", 0.5f)});
        for (int n = 1; n <= 7; ++n) {
            // The builder ignores which scene asked for it, so all seven levels look alike and
            // differ just in name and in the saved StageLevel. It captures the fixture, so the
            // scenes can be loaded only while the fixture lives.
            platform::SceneManager::RegisterScene("InGameLevel" + std::to_string(n),
                                                  [this](platform::Scene&) { Build(); });
        }
    }

    // The live save data, not a copy: a change is seen at once, but it is written out only by
    // SaveDataManager::Save. Not to be confused with harness.Record, which collects published
    // events.
    persistence::SaveData& Record() { return *persistence::SaveDataManager::SaveData(); }

    // Saves `stageLevel` and loads its scene through the game's own route; the returned frame
    // count is 1: the load runs the level's first frame.
    void StartLevel(int stageLevel) {
        // The stage number is stored and saved before the load is requested, so the level starts
        // with the save data already matching its scene name.
        Record().StageLevel = stageLevel;
        persistence::SaveDataManager::Save();
        services::KivSceneManager::LoadScene("InGameLevel" + std::to_string(stageLevel), true, {});
        harness.Step();  // the request is carried out at the start of the next frame
    }

    // Frame 1 (AwakeState), frame 2 (WaitInputState), then a tap that starts play.
    void StartPlay(int stageLevel = 1) {
        StartLevel(stageLevel);
        // Without this frame the tap would arrive in the very frame that enters WaitInputState.
        // With it, play starts in the third frame after the load request.
        harness.Step();
        Tap({540.0f, 600.0f});
    }

    platform::InputSystem& Input() { return platform::InputSystem::Current(); }
    // Press and release in one frame.
    void Tap(const Vector2& at) {
        Input().InjectMouseButton(platform::MouseButton::Left, true, at);
        Input().InjectMouseButton(platform::MouseButton::Left, false, at);
        harness.Step();
    }
    // Turns seconds into whole frames at 60 a second. Adding 0.5 before the cast rounds to the
    // nearest frame, so a product that lands just under a whole number does not lose one: 0.5
    // seconds gives 30.5, cut to 30.
    void Seconds(float seconds) { harness.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The screen point over a world point on the ground.
    Vector2 Over(const Vector3& ground) const {
        return testing_support::SceneHarness::ScreenPointOf(ground);
    }

    // Keeps the order of the manager's list, which the tests index into: auto-wake zombies first,
    // then sleepers, as Build adds them. Zombies that were inactive at the load are not in it. The
    // result is a snapshot and goes stale with the next level load.
    std::vector<game::EnemyActor*> Zombies() const {
        std::vector<game::EnemyActor*> zombies;
        for (const auto& zombie : level.enemies->EnemyActors()) {
            zombies.push_back(zombie.Get());
        }
        return zombies;
    }

    // Declared before the harness on purpose: members are constructed in this order and destroyed
    // in reverse, so the data directory is there before the game starts and outlasts it.
    testing_support::ScopedDataDirectory data;
    testing_support::SceneHarness harness;
    // Read while Build runs, so a change made after StartLevel has no effect until the next load.
    // Values stay in place from one load to the next within a test.
    Layout layout;
    Level level;
    // Build does not clear this list, so entries from an earlier level of the same test remain in
    // it.
    std::vector<FiredAttack> fired;

private:
    static platform::RectTransform* Stretched(const char* name, platform::Transform* parent) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<platform::RectTransform>();
        // Anchors at opposite corners with a size delta of zero make the rectangle exactly as
        // large as its parent.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        return rect;
    }

    static ui::UIButton* AddButton(GameObject* object) {
        return object->AddComponent<ui::UIButton>();
    }

    // The lambda runs for each instance made from the prefab, so every attack gets its own volume.
    // It captures the fixture to reach `fired`, and the kind is fixed here because the objects are
    // otherwise identical.
    platform::Prefab AttackPrefab(game::AttackManager::EAttackType kind) {
        return platform::Prefab("Attack", [this, kind] {
            GameObject* root = GameObject::Create("Attack");
            auto* volume = root->AddComponent<platform::SphereCollider>();
            volume->SetRadius(1.0f);
            volume->SetIsTrigger(true);
            auto* attribute = root->AddComponent<game::AttackCollisionAttribute>();
            // The attribute has to exist before the probe is given it, hence the order of the
            // components. The position is left alone; OnStart sets it.
            root->AddComponent<ProbeAttack>(fired, kind)->SetVolume(attribute);
            return root;
        });
    }

    // Creates a zombie in two parts: a body with a character controller, and a child hitbox whose
    // trigger contacts reach the actor through an observer. Both are centred one unit up, because
    // the zombie's origin is at its feet. The actor is configured last, when the parts it refers
    // to exist.
    game::EnemyActor* AddZombie(platform::Transform* parent, const Vector3& at, bool autoAwake) {
        GameObject* zombie = GameObject::Create("Zombie", parent);
        zombie->transform().SetPosition(at);
        auto* controller = zombie->AddComponent<platform::CharacterController>();
        controller->SetCenter({0.0f, 1.0f, 0.0f});
        GameObject* hitbox = GameObject::Create("Hitbox", &zombie->transform());
        auto* trigger = hitbox->AddComponent<platform::SphereCollider>();
        trigger->SetCenter({0.0f, 1.0f, 0.0f});
        trigger->SetIsTrigger(true);
        auto* observer = hitbox->AddComponent<toolkit::KivTriggerObserver>();
        auto* enemy = zombie->AddComponent<game::EnemyActor>();
        enemy->Configure({.isAutoAwake = autoAwake,
                          .triggerObserver = observer,
                          .characterController = controller});
        return enemy;
    }

    void Build() {
        // The count is raised first and then carried into a blank Level. On a second load builds
        // goes from 1 to 2 while the pointers drop back to null, so none from the old scene is
        // left behind.
        ++level.builds;
        level = Level{.builds = level.builds};

        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(platform::LayerMask::GroundLayer);
        // The box is one unit thick and centred at -0.5, which puts its upper face exactly at y =
        // 0, where the player, zombies and path stand.
        ground->transform().SetPosition({0.0f, -0.5f, layout.groundLength / 2.0f - 20.0f});
        ground->AddComponent<platform::BoxCollider>()->SetSize({400.0f, 1.0f, layout.groundLength});

        GameObject* cameraObject = GameObject::Create("Camera");
        // A fixed starting spot, whatever the layout says. The layout's offset is given to the
        // CameraManager alone, so a camera standing anywhere else has been moved by it.
        cameraObject->transform().SetPosition({0.0f, 6.0f, -8.0f});
        level.view = cameraObject->AddComponent<platform::Camera>();
        level.view->SetTaggedMain(true);

        level.marker = GameObject::Create("AttackMarker");
        level.marker->SetActive(false);
        level.clearEffect = GameObject::Create("ClearEffect");

        GameObject* goal = GameObject::Create("Goal");
        // The box is 10 wide and 4 high, so it reaches 5 units to either side of the path and from
        // y = -1 to 3. The player's trigger, centred at y = 1, cannot pass over or beside it while
        // on the path.
        goal->transform().SetPosition({0.0f, 1.0f, layout.goalZ});
        auto* goalBox = goal->AddComponent<platform::BoxCollider>();
        goalBox->SetSize({10.0f, 4.0f, 1.0f});
        goalBox->SetIsTrigger(true);
        goal->AddComponent<game::StageCollisionAttribute>();

        auto path = std::make_shared<platform::BezierPath>(glm::vec3(0.0f));
        // All the points have x and y of zero, so the curve is a straight line and the player's
        // progress can be read from z alone.
        path->AddSegment({0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 150.0f}, {0.0f, 0.0f, 200.0f});
        level.game = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        level.game->Configure({.enableBGM = layout.enableBGM,
                               .clearEffect = level.clearEffect,
                               .attackMarker = level.marker,
                               .movePath = path,
                               .aim = layout.aim});
        auto* effects = GameObject::Create("EffectManager")->AddComponent<game::EffectManager>();
        auto* direction =
            GameObject::Create("DirectionManager")->AddComponent<game::DirectionManager>();

        GameObject* playerRoot = GameObject::Create("PlayerManager");
        GameObject* player = GameObject::Create("Player", &playerRoot->transform());
        auto* playerController = player->AddComponent<platform::CharacterController>();
        playerController->SetCenter({0.0f, 1.0f, 0.0f});
        // The trigger volume on a child of its own, so that only its contacts are reported.
        GameObject* volume = GameObject::Create("Volume", &player->transform());
        auto* playerTrigger = volume->AddComponent<platform::SphereCollider>();
        playerTrigger->SetCenter({0.0f, 1.0f, 0.0f});
        // Centred at y = 1, the sphere covers heights 0.4 to 1.6 and so stays clear of the ground.
        playerTrigger->SetRadius(0.6f);
        playerTrigger->SetIsTrigger(true);
        auto* playerObserver = volume->AddComponent<toolkit::KivTriggerObserver>();
        player->AddComponent<game::PlayerActor>()->Configure(
            {.triggerObserver = playerObserver, .characterController = playerController});
        // Added to the root after the player below it has been created and configured.
        level.players = playerRoot->AddComponent<game::PlayerManager>();

        GameObject* enemyRoot = GameObject::Create("EnemyManager");
        std::vector<platform::Ref<game::EnemyActor>> sleepers;
        for (const Vector3& at : layout.zombies) {
            AddZombie(&enemyRoot->transform(), at, true);
        }
        for (const Vector3& at : layout.sleepers) {
            // The sleepers are collected as they are made, because the wake volume further down
            // needs to know whom to wake.
            sleepers.emplace_back(AddZombie(&enemyRoot->transform(), at, false));
        }
        for (const Vector3& at : layout.inactive) {
            GameObject& zombie = AddZombie(&enemyRoot->transform(), at, true)->gameObject();
            // The name is how tests find this zombie, as "EnemyManager/Inactive", since the
            // manager's list leaves it out. Several inactive zombies would share the same path.
            zombie.SetName("Inactive");
            zombie.SetActive(false);
        }
        // Added once the zombies are in place and the inactive ones are switched off, since the
        // manager's list depends on who is active.
        level.enemies = enemyRoot->AddComponent<game::EnemyManager>();
        // Zero is a valid place for the volume; only a negative value leaves it out. Sleepers then
        // stay asleep unless a test wakes them itself.
        if (layout.wakeZ >= 0.0f) {
            GameObject* wake = GameObject::Create("Wake");
            wake->transform().SetPosition({0.0f, 1.0f, layout.wakeZ});
            auto* box = wake->AddComponent<platform::BoxCollider>();
            box->SetSize({10.0f, 4.0f, 1.0f});
            box->SetIsTrigger(true);
            wake->AddComponent<game::EnemyAwakeCollisionAttribute>()->Configure(
                {.enemys = sleepers});
        }

        auto* gimmicks = GameObject::Create("GimmickManager")->AddComponent<game::GimmickManager>();
        GameObject* attackRoot = GameObject::Create("AttackManager");
        auto* attacks = attackRoot->AddComponent<game::AttackManager>();
        // Thunder before Meteor, the same order as the button row in BuildUI; keep the two in
        // step.
        attacks->Configure({.templates = {AttackPrefab(game::AttackManager::EAttackType::Thunder),
                                          AttackPrefab(game::AttackManager::EAttackType::Meteor)},
                            .templateRoot = nullptr});
        level.camera = GameObject::Create("CameraManager")->AddComponent<game::CameraManager>();
        level.camera->Configure(
            {.camera = level.view, .shaker = nullptr, .positionOffset = layout.cameraOffset});

        // Has to run before the hub is configured, because it sets level.ui.
        BuildUI();

        // The hub comes last: its Configure takes pointers to all the managers, which by now exist
        // and have their own settings.
        level.hub = GameObject::Create("InGameScene")->AddComponent<game::InGameScene>();
        level.hub->Configure({.gameManager = level.game,
                              .effectManager = effects,
                              .directionManager = direction,
                              .playerManager = level.players,
                              .enemyManager = level.enemies,
                              .gimmickManager = gimmicks,
                              .attackManager = attacks,
                              .cameraManager = level.camera,
                              .uiManager = level.ui});
    }

    void BuildUI() {
        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* canvasRect = canvasObject->AddComponent<platform::RectTransform>();
        canvasObject->AddComponent<platform::Canvas>();
        platform::Transform* canvas = &canvasObject->transform();

        platform::RectTransform* surface = Stretched("TouchSurface", canvas);
        // A fully transparent image over the whole canvas: it shows nothing but gives the touch
        // input an area to work on.
        surface->gameObject().AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
        auto* touch = surface->gameObject().AddComponent<ui::TouchInput>();

        GameObject* presenters = GameObject::Create("Presenters", canvas);

        level.retryButton = AddButton(GameObject::Create("Retry", canvas));
        auto* retry = presenters->AddComponent<game::RetryViewPresenter>();
        retry->Configure({.retryButton = level.retryButton});

        // One bool and a single idle state are enough for a test to read whether a button is
        // selected. The controller is shared, while each button has an animator of its own.
        const auto selectable = std::make_shared<platform::AnimatorController>(
            "AttackButton",
            std::vector<platform::AnimatorController::Parameter>{{"IsSelect", false}},
            std::vector<platform::AnimatorController::Layer>{{"Base", {{"Idle"}}}});
        GameObject* row = GameObject::Create("AttackButtons", canvas);
        std::vector<platform::Ref<game::AttackButtonViewButton>> buttons;
        for (const char* name : {"Thunder", "Meteor"}) {
            GameObject* buttonObject = GameObject::Create(name, &row->transform());
            auto* animator = buttonObject->AddComponent<platform::Animator>(selectable);
            auto* button = buttonObject->AddComponent<game::AttackButtonViewButton>();
            button->Configure({.animator = animator, .button = nullptr});
            buttons.emplace_back(button);
        }
        // The row view is added after its buttons because it is configured with the finished list.
        level.attackRow = row->AddComponent<game::AttackButtonView>();
        level.attackRow->Configure({.buttons = buttons});
        presenters->AddComponent<game::AttackButtonViewPresenter>()->Configure(
            {.view = level.attackRow});

        GameObject* coins = GameObject::Create("Coins", canvas);
        GameObject* coinTarget = GameObject::Create("CoinTarget", &coins->transform());
        level.coinView = coins->AddComponent<game::CoinView>();
        // No label or animator is given, so coins can be followed through the flying effects and
        // the save data but not through text in this view.
        level.coinView->Configure({.coinNumText = nullptr,
                                   .animator = nullptr,
                                   .addCoinEffectTemplate = platform::Prefab(
                                       "FlyingCoin",
                                       [] {
                                           GameObject* coin = GameObject::Create("FlyingCoin");
                                           coin->AddComponent<game::AddCoinEffectView>();
                                           return coin;
                                       }),
                                   .addCoinEffectTarget = &coinTarget->transform()});
        presenters->AddComponent<game::CoinViewPresenter>()->Configure({.view = level.coinView});

        GameObject* clear = GameObject::Create("ClearPanel", canvas);
        GameObject* start = GameObject::Create("CoinStart", &clear->transform());
        GameObject* text = GameObject::Create("Reward", &clear->transform());
        text->AddComponent<platform::RectTransform>();
        // The same label is kept in `level` and handed to the reward view, so a test reads the
        // very text the view writes.
        level.rewardText = text->AddComponent<platform::Label>();
        auto* rewardView = text->AddComponent<game::ClearResultCoinView>();
        rewardView->Configure({.coinText = level.rewardText});
        auto* next = AddButton(GameObject::Create("Next", &clear->transform()));
        // The result panels use the controller from the content code, unlike the attack buttons,
        // whose small controller is made above.
        auto* clearAnimator =
            clear->AddComponent<platform::Animator>(content::PanelAnimation::Controller());
        level.clearPanel = clear->AddComponent<game::ClearResultView>();
        level.clearPanel->Configure({.backGroundButton = nullptr,
                                     .animator = clearAnimator,
                                     .nextButton = next,
                                     .coinView = rewardView,
                                     .coinEffectStartPositionRoot = &start->transform(),
                                     .tapToContinueRoot = nullptr});
        presenters->AddComponent<game::ClearResultViewPresenter>()->Configure(
            {.view = level.clearPanel});

        GameObject* over = GameObject::Create("GameOverPanel", canvas);
        auto* again = AddButton(GameObject::Create("Again", &over->transform()));
        auto* overAnimator =
            over->AddComponent<platform::Animator>(content::PanelAnimation::Controller());
        level.gameOverPanel = over->AddComponent<game::GameOverResultView>();
        level.gameOverPanel->Configure({.animator = overAnimator, .button = again});
        presenters->AddComponent<game::GameOverResultViewPresenter>()->Configure(
            {.view = level.gameOverPanel});

        level.ui = GameObject::Create("UIManager")->AddComponent<game::UIManager>();
        // Presenters share one object and most were not kept in a variable when added, so they are
        // looked up by type here. That works because there is one of each type, and it has to
        // follow the last AddComponent above.
        game::UIManager::Settings settings;
        settings.canvasRect = canvasRect;
        settings.touchInput = touch;
        settings.coinViewPresenter = presenters->GetComponent<game::CoinViewPresenter>();
        settings.clearResultViewPresenter =
            presenters->GetComponent<game::ClearResultViewPresenter>();
        settings.gameOverResultViewPresenter =
            presenters->GetComponent<game::GameOverResultViewPresenter>();
        settings.retryViewPresenter = retry;
        settings.attackButtonViewPresenter =
            presenters->GetComponent<game::AttackButtonViewPresenter>();
        level.ui->Configure(settings);
    }
};

}  // namespace flow_test
