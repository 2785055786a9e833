/*
 * Checks a settings popup together with the save, the sound manager and the popup's animator. The
 * fixture sets up sound first, then the panel, its view and the presenter that joins them to the
 * open button. Opening copies the saved values onto the three switches; flipping a switch writes
 * the save, applies the setting and then logs it. Closing happens in two steps, since the view
 * stops counting as shown at once while its root stays active until the animator is back in Hide.
 * The last test takes a switch alone, with an engine of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InGameUiFixture.h"
#include "audio/KivSoundManager.h"
#include "audio/Vibration.h"
#include "game/screens/GameSettingView.h"
#include "game/screens/GameSettingViewPresenter.h"
#include "game/screens/UIManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LogCapture.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Toggle.h"
#include "support/SubscriptionScope.h"
#include "ui/UIButton.h"
#include "ui/UIToggle.h"

namespace {

using audio::KivSoundManager;
using platform::GameObject;

// What a test needs of one switch: the toggle it flips in place of the user, the two objects that
// show the state, and the view that keeps them in step.
struct Switch {
    platform::Toggle* toggle;
    GameObject* on;
    GameObject* off;
    ui::UIToggle* view;
};

Switch MakeSwitch(const std::string& name, platform::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    Switch s{object->AddComponent<platform::Toggle>(),
             GameObject::Create("On", &object->transform()),
             GameObject::Create("Off", &object->transform()), nullptr};
    // The view comes last because Configure needs the On and Off objects, so the field starts as
    // null in the list above.
    s.view = object->AddComponent<ui::UIToggle>();
    s.view->Configure({.toggle = s.toggle, .toggleOnRoot = s.on, .toggleOffRoot = s.off});
    return s;
}

// A popup animator: "Hide" (hidden, the default) -IsIn-> "In" -end-> "Loop" -not IsIn-> "Out"
// -end-> "Hide".
std::shared_ptr<const platform::AnimatorController> PopupController() {
    using platform::AnimatorController;
    return std::make_shared<const AnimatorController>(
        "Popup", std::vector<AnimatorController::Parameter>{{"IsIn", false}},
        std::vector<AnimatorController::Layer>{{
            .name = "Popup",
            .states =
                {{.name = "Hide", .transitions = {{.to = "In", .conditions = {{"IsIn", true}}}}},
                 {.name = "In", .length = 0.2f, .transitions = {{.to = "Loop", .exitTime = 1.0f}}},
                 {.name = "Loop",
                  .loop = true,
                  .transitions = {{.to = "Out", .conditions = {{"IsIn", false}}}}},
                 {.name = "Out",
                  .length = 0.2f,
                  .transitions = {{.to = "Hide", .exitTime = 1.0f}}}},
        }});
}

// The settings panel with its three switches, its open button and the sound manager playing a
// looping tune.
class SettingsPanel : public ui_test::InGameUiFixture {
protected:
    SettingsPanel() {
        GameObject* sound = GameObject::Create("KivSoundManager");
        sound->AddComponent<KivSoundManager>();
        const auto clip = std::make_shared<const platform::AudioClip>(
            "Tone", std::vector<float>(1000, 0.25f), 1000, 1);
        // The same clip goes into both lists, which makes index 0 valid for PlaySE as well as for
        // PlayBGM.
        KivSoundManager::InitializeSE({clip});
        KivSoundManager::InitializeBGM({clip});

        GameObject* panel = GameObject::Create("SettingsPanel");
        root = GameObject::Create("Root", &panel->transform());
        sound_ = MakeSwitch("Sound", &root->transform());
        music = MakeSwitch("Music", &root->transform());
        vibration = MakeSwitch("Vibration", &root->transform());
        close = GameObject::Create("Close", &root->transform())->AddComponent<ui::UIButton>();
        animator = panel->AddComponent<platform::Animator>(PopupController());
        view = panel->AddComponent<game::GameSettingView>();
        view->Configure({.popup = {.root = root, .animator = animator, .closeButton = close},
                         .soundToggle = sound_.view,
                         .musicToggle = music.view,
                         .vibrationToggle = vibration.view});
        open = GameObject::Create("Open")->AddComponent<ui::UIButton>();
        presenter = GameObject::Create("SettingP")->AddComponent<game::GameSettingViewPresenter>();
        presenter->Configure({.view = view, .gameSettingButton = open});
        auto* manager = GameObject::Create("UI")->AddComponent<game::UIManager>();
        presenter->Initialize(*manager);
        // The presenter listens to the fixture's own subject, so a test can announce the start of
        // the game without running one.
        presenter->SubscribeGameEvents({.onGameStart = &start});
    }

    platform::Subject<game::GameManager*> start;
    GameObject* root = nullptr;
    Switch sound_{}, music{}, vibration{};
    ui::UIButton* close = nullptr;
    ui::UIButton* open = nullptr;
    platform::Animator* animator = nullptr;
    game::GameSettingView* view = nullptr;
    game::GameSettingViewPresenter* presenter = nullptr;
};

TEST_F(SettingsPanel, OpeningShowsTheSavedSettingsOnTheSwitches) {
    EXPECT_FALSE(root->ActiveSelf()) << "hidden until opened";
    // These assignments change the save in memory. Mixed values are used so that switches wired to
    // the wrong setting would show.
    Save().IsEnableSE = false;
    Save().IsEnableBGM = true;
    Save().IsVibration = false;
    music.toggle->SetIsOnWithoutNotify(false);  // out of step with the save
    vibration.toggle->SetIsOnWithoutNotify(true);

    open->OnClickButton();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(view->IsShow());
    EXPECT_FALSE(sound_.toggle->IsOn());
    EXPECT_TRUE(music.toggle->IsOn());
    EXPECT_FALSE(vibration.toggle->IsOn());
    EXPECT_TRUE(music.on->ActiveSelf());
    EXPECT_FALSE(music.off->ActiveSelf());
    // Setting them saved again, without changing a value.
    const persistence::SaveData& saved = Reloaded();
    // Read back from storage and not from memory, so these values prove that opening the panel
    // wrote the save.
    EXPECT_FALSE(saved.IsEnableSE);
    EXPECT_TRUE(saved.IsEnableBGM);
    EXPECT_FALSE(saved.IsVibration);
}

TEST_F(SettingsPanel, EachSwitchSavesAppliesAndLogsItsLine) {
    open->OnClickButton();
    // Created after the panel is open, because opening sets the switches too and its log lines
    // would otherwise mix with the expected ones.
    platform::LogCapture log;
    // A switch reports only a change of value, so this line and the next two rely on opening
    // having turned all three on from the save.
    sound_.toggle->SetIsOn(false);
    music.toggle->SetIsOn(false);
    vibration.toggle->SetIsOn(false);
    // Vibration is switched back on so that both forms of the logged value appear and its saved
    // result differs from the other two.
    vibration.toggle->SetIsOn(true);
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{
                  "[GameSettingViewPresenter]SaveDataManager.SaveData.IsEnableSE set:[False]",
                  "[GameSettingViewPresenter]SaveDataManager.SaveData.IsEnableBGM set:[False]",
                  "[GameSettingViewPresenter]SaveDataManager.SaveData.IsVibration set:[False]",
                  "[GameSettingViewPresenter]SaveDataManager.SaveData.IsVibration set:[True]"}));
    EXPECT_TRUE(audio::Vibration::IsEnableVibration());
    // Asking for a sound shows that the setting reached the sound manager and not just the save:
    // -1 comes back in place of a playing id.
    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), -1) << "effects are off";
    const persistence::SaveData& saved = Reloaded();
    EXPECT_FALSE(saved.IsEnableSE);
    EXPECT_FALSE(saved.IsEnableBGM);
    EXPECT_TRUE(saved.IsVibration);
}

// Save first, then apply, then report: seen through what each step logs when it cannot work
// (no files directory to write to, no sound manager to apply to).
TEST_F(SettingsPanel, ASwitchSavesBeforeItAppliesAndReportsLast) {
    open->OnClickButton();
    platform::Destroy(KivSoundManager::Instance());
    // The frame lets the destruction take effect, so no manager is left when the switch is
    // flipped.
    engine.RunFrames(1);
    std::filesystem::remove_all(data.Path());
    // With a plain file at this path, the save cannot be written there, and a directory cannot
    // simply be created again in its place.
    std::ofstream(data.Path()) << "a file where the directory was";
    platform::LogCapture log;
    music.toggle->SetIsOn(false);
    std::vector<platform::LogLevel> levels;
    for (const platform::LogCapture::Line& line : log.Lines()) {
        // Neighbouring lines of the same level are folded into one, so each step counts once
        // however many lines it logs. Error, Error, Warning, Info becomes Error, Warning, Info,
        // while steps out of order would still show.
        if (levels.empty() || levels.back() != line.level) {
            levels.push_back(line.level);
        }
    }
    // The error comes from the failed write, the warning from applying without a manager, and the
    // info line is the report.
    EXPECT_EQ(levels, (std::vector<platform::LogLevel>{platform::LogLevel::Error,
                                                       platform::LogLevel::Warning,
                                                       platform::LogLevel::Info}));
    EXPECT_TRUE(log.Contains("savedata file write failed."));
    EXPECT_FALSE(Save().IsEnableBGM) << "kept in memory all the same";
    // Puts a directory back where the fixture had one, so that what runs after the test body finds
    // the kind of path it started with.
    std::filesystem::remove(data.Path());
    std::filesystem::create_directory(data.Path());
}

TEST_F(SettingsPanel, MusicMutesAtOnceAndComesBackWithoutRestarting) {
    const int32_t tune = KivSoundManager::PlayBGM(0, true, false, 1.0f);
    const auto param = KivSoundManager::GetBGMParam(tune);
    ASSERT_TRUE(param && param->PlaySource);
    platform::AudioSource* source = param->PlaySource.Get();
    // Opening sets the music switch as well, so this also covers that showing the panel does not
    // disturb a tune already playing.
    open->OnClickButton();
    engine.RunFrames(10);

    music.toggle->SetIsOn(false);
    // No frame is stepped after the switch, so the mute has to be immediate. The source is turned
    // down to zero and keeps playing, which is why it can come back without starting over.
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(Save().IsEnableBGM);
    engine.RunFrames(10);
    music.toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_TRUE(source->IsPlaying());
    // The same source under the same id: switching music on raised the volume and did not play the
    // tune again.
    EXPECT_EQ(KivSoundManager::GetBGMParam(tune)->PlaySource.Get(), source);
    EXPECT_EQ(KivSoundManager::Instance()->BgmPlayParams().size(), 1u)
        << "the same tune, not a new one";
}

TEST_F(SettingsPanel, OpenWhileOpenAndCloseWhileClosedDoNothing) {
    close->OnClickButton();  // closed: nothing
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(animator->GetBool("IsIn"));

    open->OnClickButton();
    // The opening animation lasts 0.2 s, 12 frames, so after 30 the animator rests in Loop. A
    // restart would be seen as a return to another state.
    engine.RunFrames(30);
    ASSERT_EQ(animator->GetCurrentStateInfo().name, "Loop");
    // Changed without notifying, so the save still says on. The switch now serves as a marker that
    // only a repeated opening would overwrite.
    sound_.toggle->SetIsOnWithoutNotify(false);  // a second open would set it back
    open->OnClickButton();
    EXPECT_FALSE(sound_.toggle->IsOn());
    engine.RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Loop") << "not restarted";
}

TEST_F(SettingsPanel, ClosingKeepsTheRootUntilTheAnimatorReachesHide) {
    open->OnClickButton();
    engine.RunFrames(30);
    close->OnClickButton();
    // The view already counts as closed here, although its root has to stay visible for the
    // closing animation.
    EXPECT_FALSE(view->IsShow());
    EXPECT_TRUE(root->ActiveSelf());
    // Out lasts 12 frames: three frames in, it is still playing, and the 20 stepped below carry
    // the animator through to Hide, where the root is switched off.
    engine.RunFrames(3);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Out");
    EXPECT_TRUE(root->ActiveSelf());
    engine.RunFrames(20);
    EXPECT_FALSE(root->ActiveSelf());
    open->OnClickButton();  // and it opens again
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(SettingsPanel, TheSettingsButtonGoesAtGameStart) {
    EXPECT_TRUE(open->gameObject().ActiveSelf());
    // The event carries a null game manager, so hiding the button must not depend on having one.
    start.OnNext(nullptr);
    EXPECT_FALSE(open->gameObject().ActiveSelf());
}

TEST(UIToggleTest, SubscribersSeeTheNewValueBeforeTheObjectsSwitch) {
    platform::Engine engine;
    // Declared after the engine and therefore destroyed before it, so the subscription ends while
    // the engine still exists.
    testing_support::SubscriptionScope subs;
    const Switch s = MakeSwitch("Switch", nullptr);
    EXPECT_FALSE(s.on->ActiveSelf());
    EXPECT_TRUE(s.off->ActiveSelf());
    std::vector<std::pair<bool, bool>> seen;  // (value, on object active)
    s.view->OnValueChangedObserver().Subscribe(subs, [&](ui::UIToggle* toggle) {
        // Takes both readings during the notification itself; afterwards the On object would
        // already be active and the order could no longer be seen.
        seen.emplace_back(toggle->Toggle()->IsOn(), s.on->ActiveSelf());
    });
    s.toggle->SetIsOn(true);
    // The toggle already holds the new value while the On object is still inactive, so a
    // subscriber must read the value and not the objects.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(s.on->ActiveSelf());
    EXPECT_FALSE(s.off->ActiveSelf());
    s.toggle->SetIsOn(true);  // no change, no notification
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
