/*
 * Drives complete levels through injected mouse input and stepped frames, then checks the states,
 * strikes, panels, coins, save and analytics that result. The fixtures build on LevelTest, whose
 * layout and save record are set before StartPlay or StartLevel builds a level from them;
 * afterwards the tests read that level's objects, and the strikes gathered in fired. GameFlow
 * covers waiting, starting and aiming, ClearSequence the timed events after the goal, and
 * GameOverSequence losing and retrying. Waits add up from the clear or the death, so changing one
 * shifts the moment at which the later checks look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "game/flow/TestLevel.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Haptics.h"

namespace {

using flow_test::LevelTest;
using game::GameManager;
using platform::MouseButton;
using EState = game::GameManager::EState;
using game::AttackManager;
using platform::Vector3;

// The request expected last in the haptics list after an attack has been fired.
constexpr int32_t MediumImpact = 5;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class GameFlow : public LevelTest {};

TEST_F(GameFlow, WakesForOneFrameThenWaitsForARelease) {
    // StartLevel stops while the level is still in its Awake state, which lets the test watch the
    // wait begin; StartPlay, used by most other tests, goes on into main play.
    StartLevel(1);
    ASSERT_EQ(level.builds, 1);
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::Awake);
    const auto& starts = harness.Record(level.game->OnGameStartObserver());

    // A release during frame 2's input phase comes before the wait has begun: it is lost.
    Input().InjectMouseButton(MouseButton::Left, true, {540.0f, 600.0f});
    Input().InjectMouseButton(MouseButton::Left, false, {540.0f, 600.0f});
    harness.Step();
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::WaitInput);

    // A press alone does not start the game; the release that follows does, in its own frame.
    Input().InjectMouseButton(MouseButton::Left, true, {540.0f, 600.0f});
    // Holding the button for several frames shows that neither the press nor the time spent
    // holding it counts as a start.
    harness.Step(5);
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::WaitInput);
    EXPECT_TRUE(starts.empty());
    // The timer stands at zero for as long as the game waits, so a slow start does not lengthen
    // the play time.
    EXPECT_EQ(level.game->GameTimer(), 0.0f);
    Input().InjectMouseButton(MouseButton::Left, false, {540.0f, 600.0f});
    harness.Step();
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::Main);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(fired.empty()) << "the release that starts the game fires nothing";
    EXPECT_FALSE(level.marker->ActiveSelf());
    // This object exists only during main play; the retry test looks for it again to see that main
    // play has ended.
    EXPECT_NE(harness.Find("GameManager_MainState_Disporser"), nullptr);
}

TEST_F(GameFlow, MusicPlaysOnlyWhenTheLevelAsksForIt) {
    layout.enableBGM = false;
    StartPlay();
    // The same reference is read again after the second StartPlay, so the manager and its list
    // must outlive the first level.
    const auto& music = audio::KivSoundManager::Instance()->BgmPlayParams();
    EXPECT_TRUE(music.empty());
    layout.enableBGM = true;
    StartPlay();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].SoundId, 0);
    EXPECT_TRUE(music[0].PlaySource->Loop());
}

TEST_F(GameFlow, SeveralReleasesInOneFrameStartTheGameOnce) {
    StartLevel(1);
    // One frame takes the level from Awake to its wait; releases injected before that would be
    // lost and the test would count no start.
    harness.Step();
    const auto& starts = harness.Record(level.game->OnGameStartObserver());
    for (int i = 0; i < 3; ++i) {
        Input().InjectMouseButton(MouseButton::Left, true, {540.0f, 600.0f});
        Input().InjectMouseButton(MouseButton::Left, false, {540.0f, 600.0f});
    }
    harness.Step();
    // The second frame would reveal a late second start, or an attack fired by a release left over
    // from the first.
    harness.Step();
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(fired.empty());
}

// Returns the module's own list rather than a copy, so it grows as requests come in; a test that
// compares sizes has to store the earlier size first.
const std::vector<int32_t>& Haptics() {
    return platform::Engine::Current()->GetModule<platform::Haptics>().Requests();
}

TEST_F(GameFlow, APressShowsTheMarkerWhichFollowsTheFingerAndTheReleaseFiresTheSelectedAttack) {
    // With the goal this far off, the run cannot end while the test is still aiming.
    layout.goalZ = 150.0f;
    StartPlay();
    const Vector3 down{2.0f, 0.0f, 12.0f};
    Input().InjectMouseButton(MouseButton::Left, true, Over(down));
    harness.Step();
    EXPECT_TRUE(level.marker->ActiveSelf());
    ExpectNear(level.marker->transform().Position(), down, 0.3f);

    const Vector3 moved{-3.0f, 0.0f, 15.0f};
    Input().InjectMouseMove(Over(moved));
    harness.Step();
    ExpectNear(level.marker->transform().Position(), moved, 0.3f);

    // The selection changes while the finger is down, so the Meteor expected below shows that the
    // choice is read at the release and not at the press.
    level.attackRow->SetSelectButton(1);
    const Vector3 up{1.0f, 0.0f, 18.0f};
    // The release comes at a third point with no move before it, so the strike must take the
    // release's own position: z 18, not the marker's last z 15.
    Input().InjectMouseButton(MouseButton::Left, false, Over(up));
    harness.Step();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].kind, AttackManager::EAttackType::Meteor);
    ExpectNear(fired[0].position, up, 0.3f);
    EXPECT_EQ(Haptics().back(), MediumImpact);
    EXPECT_FALSE(level.marker->ActiveSelf());
}

TEST_F(GameFlow, AReleaseOffTheGroundFiresNothingAndHidesTheMarker) {
    layout.goalZ = 150.0f;
    layout.groundLength = 40.0f;  // the top of the screen looks past its far edge
    StartPlay();
    // Both values are copied before the press, because the list and the marker themselves may
    // change during the test.
    const std::size_t haptics = Haptics().size();
    const Vector3 markerAt = level.marker->transform().Position();
    const platform::Vector2 sky{540.0f, 1900.0f};
    Input().InjectMouseButton(MouseButton::Left, true, sky);
    harness.Step();
    EXPECT_TRUE(level.marker->ActiveSelf());
    EXPECT_EQ(level.marker->transform().Position(), markerAt) << "no hit: the marker stays";
    Input().InjectMouseButton(MouseButton::Left, false, sky);
    harness.Step();
    EXPECT_TRUE(fired.empty());
    // A release without a ground point gives no vibration either; the unchanged size shows it
    // without assuming that the list was empty.
    EXPECT_EQ(Haptics().size(), haptics);
    EXPECT_FALSE(level.marker->ActiveSelf());
}

// A zombie standing 12 units ahead, pressed on its chest: the ray through the chest meets the
// ground well behind it.
TEST_F(GameFlow, AReleaseOnAZombiesBodyStrikesItsFeetUnlessTheSettingAimsAtTheGroundAlone) {
    layout.goalZ = 150.0f;
    const Vector3 feet{1.0f, 0.0f, 12.0f};
    layout.sleepers = {feet};
    for (const bool snap : {true, false}) {
        SCOPED_TRACE(snap ? "aiming at a touched zombie" : "the ground point alone");
        layout.aim.aimAtTouchedZombie = snap;
        // Both passes add to the same list, so it is emptied to make the count of one below belong
        // to the current pass.
        fired.clear();
        StartPlay();
        const platform::Vector2 chest = Over(feet + Vector3{0.0f, 1.4f, 0.0f});
        Input().InjectMouseButton(MouseButton::Left, true, chest);
        harness.Step();
        Input().InjectMouseButton(MouseButton::Left, false, chest);
        harness.Step();
        ASSERT_EQ(fired.size(), 1u);
        if (snap) {
            // The tolerance is far tighter than the 0.3 used for ground points because a snapped
            // strike takes the zombie's own position, not the place where a ray meets the ground.
            ExpectNear(fired[0].position, feet, 1e-3f);
        } else {
            // Without snapping the ray passes through the chest, 1.4 up, and comes down beyond z
            // 15, more than three units behind feet at z 12.
            EXPECT_GT(fired[0].position.z, feet.z + 3.0f) << "behind the zombie";
        }
    }
}

// A save that owns the meteor alone shows only the meteor's button, and selects it.
TEST_F(GameFlow, ASaveOwningOnlyTheMeteorFiresTheMeteor) {
    layout.goalZ = 150.0f;
    // The record has to change before StartPlay, since the attack buttons are set up from it when
    // the level is built.
    Record().UsablePlayerAttakcs = {persistence::EPlayerAttack::Meteor};
    StartPlay();
    EXPECT_FALSE(level.attackRow->Buttons()[0]->gameObject().ActiveSelf());
    // Hiding the first button does not renumber the rest: the meteor keeps index 1, the same index
    // that selects it when both are shown.
    EXPECT_EQ(level.attackRow->GetSelectButtonIndex(), 1);
    Tap(Over({0.0f, 0.0f, 14.0f}));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].kind, AttackManager::EAttackType::Meteor);
}

// Plays a level up to its goal and leaves the tests to step through the timed sequence that
// follows.
class ClearSequence : public LevelTest {
protected:
    // Seven zombies far ahead, none of which reaches the player before the goal.
    void SetUp() override {
        // The zombies stand three units apart across the road, from x -9 for i = 0 to x 9 for i =
        // 6.
        for (int i = 0; i < 7; ++i) {
            layout.zombies.push_back({-9.0f + 3.0f * static_cast<float>(i), 0.0f, 80.0f});
        }
    }
    // Plays until the player has touched the goal; the clear state is entered in the next
    // update.
    void Clear(int stageLevel) {
        StartPlay(stageLevel);
        const auto& clears = harness.Record(level.game->OnGameClearObserver());
        // The frame limit turns a runner who never arrives into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 600 && clears.empty(); ++frame) {
            harness.Step();
        }
        ASSERT_EQ(clears.size(), 1u) << "the player never reached the goal";
    }
    // Reads the animator's flag rather than the button's own state, so it tells that the reveal
    // was triggered, not that its animation has finished.
    bool ButtonRevealed() const {
        return level.clearPanel->gameObject().GetComponent<platform::Animator>()->GetBool(
            "IsInButton");
    }
};

TEST_F(ClearSequence, StrikesTheRestPaysTenCoinsAKillAndOpensTheNextLevel) {
    Record().Coin.SetValue(100);
    Clear(3);
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::GameClear);
    EXPECT_EQ(Record().StageLevel, 4) << "advanced and saved at once";
    // Recorded before the panel opens, so that the start of its loop, from which the payment is
    // timed, cannot be missed.
    const auto& loops = harness.Record(level.clearPanel->OnLoopStateObserver());
    harness.Step();  // the clear state is entered

    Seconds(2.0f);
    ASSERT_EQ(fired.size(), 7u) << "every zombie struck within two seconds";
    EXPECT_TRUE(std::all_of(fired.begin(), fired.end(), [](const flow_test::FiredAttack& a) {
        return a.kind == AttackManager::EAttackType::Thunder;
    })) << "the last owned attack";
    // The count of kills is read a little after the last strike, which leaves that strike time to
    // land.
    Seconds(0.1f);
    EXPECT_EQ(level.enemies->KillEnemyCount(), 7);

    game::PlayerActor* player = level.players->MainPlayer();
    // A copy taken before the camera moves in; the check at 3.6 s needs the starting offset to
    // compare with half of it.
    const Vector3 offset = level.camera->PositionOffset();
    Seconds(0.8f);  // 2.9 s after the clear
    EXPECT_EQ(player->LastAcceptedEventID(), game::PlayerActor::EState::Goal);
    Seconds(0.2f);  // 3.1 s
    EXPECT_EQ(player->LastAcceptedEventID(), game::PlayerActor::EState::Win);
    Seconds(0.5f);  // 3.6 s: the camera has moved in to half its offset
    ExpectNear(level.camera->PositionOffset(), offset * 0.5f, 1e-4f);

    Seconds(0.3f);  // 3.9 s
    EXPECT_FALSE(level.clearPanel->gameObject().ActiveSelf());
    Seconds(0.2f);  // 4.1 s
    EXPECT_TRUE(level.clearPanel->gameObject().ActiveSelf());
    // Seven kills at ten coins each make 70.
    EXPECT_EQ(level.rewardText->Text(), "+70");

    // The payment is timed from the panel's loop and not from the clear, so the test finds the
    // exact frame before it waits again.
    for (int frame = 0; frame < 120 && loops.empty(); ++frame) {
        harness.Step();
    }
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(Record().Coin.Value(), 100);
    Seconds(0.9f);
    EXPECT_EQ(Record().Coin.Value(), 100) << "paid one second after the loop, not before";
    // Coins leave one after another over a second and fly half a second each.
    EXPECT_GT(level.coinView->CurrentCoin(), 100);
    // The counter on screen runs ahead of the saved balance. At 0.9 s only coins that left in the
    // first 0.4 s have landed, roughly 28 of 70, so it stands near 128.
    EXPECT_LT(level.coinView->CurrentCoin(), 150);
    EXPECT_FALSE(ButtonRevealed());
    Seconds(0.2f);
    EXPECT_EQ(Record().Coin.Value(), 170);
    EXPECT_TRUE(ButtonRevealed());
    // This is 1.6 s after the loop began; the last coin leaves at about 1 s and lands at about 1.5
    // s.
    Seconds(0.5f);
    EXPECT_EQ(level.coinView->CurrentCoin(), 170) << "seventy coins flew in";

    persistence::SaveDataManager::Initialize();  // what the next start would read
    EXPECT_EQ(Record().Coin.Value(), 170);
    EXPECT_EQ(Record().StageLevel, 4);

    // The next level's name follows the advanced record, so clearing level 3 has to load
    // InGameLevel4.
    level.clearPanel->NextButton()->OnClickButton();
    harness.Step(2);
    EXPECT_EQ(level.builds, 2);
    EXPECT_EQ(services::KivSceneManager::GetCurrentSceneName(), "InGameLevel4");
}

TEST_F(ClearSequence, ClearingLevelTwoUnlocksTheMeteorOnceAndTheStrikesUseIt) {
    Clear(2);
    harness.Step();
    EXPECT_EQ(Record().UsablePlayerAttakcs,
              (std::vector<persistence::EPlayerAttack>{persistence::EPlayerAttack::Thunder,
                                                       persistence::EPlayerAttack::Meteor}));
    Seconds(2.1f);
    ASSERT_EQ(fired.size(), 7u);
    // The strikes use the last owned attack, so the unlock has to be in the record before the
    // first of them is chosen.
    EXPECT_EQ(fired[0].kind, AttackManager::EAttackType::Meteor);
    // Reading the save back from disk shows that the unlock was written, not merely held in
    // memory.
    persistence::SaveDataManager::Initialize();
    EXPECT_EQ(Record().UsablePlayerAttakcs.size(), 2u) << "saved with the level advance";

    // Level 2 is cleared again with the meteor already owned, the case in which a plain append
    // would make a third entry.
    Clear(2);
    harness.Step();
    EXPECT_EQ(Record().UsablePlayerAttakcs.size(), 2u) << "not appended twice";
}

// Half a second after the goal a tap brings the panel: the strikes still due go off at once,
// and the reward, its payment and the save are those of the sequence left to run.
TEST_F(ClearSequence, ATapDuringTheCelebrationSkipsToThePanelAndPaysTheSame) {
    Record().Coin.SetValue(100);
    // A finger already down at the goal skips nothing when it lifts.
    Input().InjectMouseButton(MouseButton::Left, true, {540.0f, 600.0f});
    Clear(3);
    harness.Step();
    Input().InjectMouseButton(MouseButton::Left, false, {540.0f, 600.0f});
    harness.Step();
    EXPECT_FALSE(level.clearPanel->gameObject().ActiveSelf());

    Seconds(0.5f);
    // Guards the next check: had all seven strikes already gone off, the tap would have nothing to
    // bring forward and the test would prove nothing.
    ASSERT_LT(fired.size(), 7u) << "strikes still due";
    Tap({540.0f, 600.0f});
    EXPECT_EQ(fired.size(), 7u) << "every zombie struck at once";
    EXPECT_TRUE(level.clearPanel->gameObject().ActiveSelf());
    EXPECT_EQ(level.rewardText->Text(), "+70");
    // Left to run, the sequence reaches Win only about 3 s after the clear; the tap has to bring
    // the player there as well as the panel.
    EXPECT_EQ(level.players->MainPlayer()->LastAcceptedEventID(), game::PlayerActor::EState::Win);

    Seconds(2.0f);  // the panel's loop, and a second later the payment
    EXPECT_EQ(level.enemies->KillEnemyCount(), 7);
    EXPECT_EQ(Record().Coin.Value(), 170);
    EXPECT_TRUE(ButtonRevealed());
    // By now the untapped times for the strikes, the panel and the payment have all gone by, so a
    // timer that the tap left active would show as a second payment or strike.
    Seconds(5.0f);  // past the moments the sequence would have reached itself
    EXPECT_EQ(Record().Coin.Value(), 170) << "paid once";
    EXPECT_EQ(fired.size(), 7u) << "each zombie struck once";
    persistence::SaveDataManager::Initialize();
    EXPECT_EQ(Record().Coin.Value(), 170);
    EXPECT_EQ(Record().StageLevel, 4);
}

TEST_F(ClearSequence, TheLastLevelLoopsBackAndTheBalanceStopsAtItsBound) {
    // Seven kills would bring 9999979 to 10000049, so the payment has to stop at 9999999 instead
    // of adding the full 70.
    Record().Coin.SetValue(9999999 - 20);
    Record().LoopCount = 4;
    Clear(6);
    // Clearing level 6 goes back to level 2, not to level 1, and raises the loop count by one.
    EXPECT_EQ(Record().StageLevel, 2);
    EXPECT_EQ(Record().LoopCount, 5);
    Seconds(6.5f);
    EXPECT_EQ(Record().Coin.Value(), 9999999);
    level.clearPanel->NextButton()->OnClickButton();
    harness.Step(2);
    EXPECT_EQ(services::KivSceneManager::GetCurrentSceneName(), "InGameLevel2");
}

TEST_F(ClearSequence, NoKillsPayNothingButStillSaveAndRevealTheButton) {
    // SetUp has already placed seven zombies, so they are removed before Clear builds the level.
    layout.zombies.clear();
    Record().Coin.SetValue(40);
    Clear(1);
    Seconds(4.1f);
    EXPECT_EQ(level.rewardText->Text(), "+0");
    Seconds(2.0f);
    EXPECT_TRUE(ButtonRevealed());
    EXPECT_EQ(Record().Coin.Value(), 40);
    EXPECT_EQ(harness.Find("FlyingCoin"), nullptr);
    EXPECT_EQ(level.coinView->CurrentCoin(), 40);
}

// The application ends (or the scene is left) after the clear and before the payment: the next
// level is saved, the reward is not, and the timers still due find nothing to act on.
TEST_F(ClearSequence, LeavingBeforeThePaymentKeepsTheLevelAndLosesTheReward) {
    Record().Coin.SetValue(10);
    Clear(1);
    Seconds(4.2f);  // the panel is up, its loop and the payment are still to come
    ASSERT_TRUE(level.clearPanel->gameObject().ActiveSelf());
    services::KivSceneManager::LoadScene("InGameLevel5", true, {});
    // Long enough to pass the moment when the payment would have come had the scene stayed.
    Seconds(3.0f);
    EXPECT_EQ(level.builds, 2);
    persistence::SaveDataManager::Initialize();
    // The saved level is the one after level 1, although InGameLevel5 was loaded: loading a scene
    // does not change the saved progress.
    EXPECT_EQ(Record().StageLevel, 2);
    EXPECT_EQ(Record().Coin.Value(), 10);
}

TEST_F(ClearSequence, FinishingStrikesDueAfterTheSceneIsGoneDoNothing) {
    Clear(1);
    services::KivSceneManager::LoadScene("InGameLevel1", true, {});
    // Goes beyond the two seconds in which the old level's strikes were due. The new level has
    // zombies too, so a leftover strike would have targets and would show up in fired.
    Seconds(2.5f);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(level.builds, 2);
}

}  // namespace

namespace {

// Lets the runner be caught, then checks the delayed panel, the replay and what is reported of the
// attempt.
class GameOverSequence : public LevelTest {
protected:
    // One zombie straight ahead, reaching the player long before the goal.
    void SetUp() override {
        layout.goalZ = 150.0f;
        layout.zombies = {{0.0f, 0.0f, 20.0f}};
    }
    // Returns in the frame in which the game over is announced, so the waits that follow it count
    // from the death.
    void Die() {
        StartPlay(3);
        overs = &harness.Record(level.game->OnGameOverObserver());
        for (int frame = 0; frame < 600 && overs->empty(); ++frame) {
            harness.Step();
        }
        ASSERT_EQ(overs->size(), 1u) << "the zombie never caught the player";
    }
    bool PanelBool(const char* name) const {
        return level.gameOverPanel->gameObject().GetComponent<platform::Animator>()->GetBool(name);
    }
    // Null until Die points it at the harness's recording, which goes on growing as frames are
    // stepped.
    const std::vector<game::GameManager*>* overs = nullptr;
};

TEST_F(GameOverSequence, ThePanelComesAfterASecondAndItsButtonReplaysTheLevelSavingNothing) {
    Record().Coin.SetValue(55);
    Die();
    EXPECT_TRUE(level.players->MainPlayer()->IsDead());
    EXPECT_EQ(Haptics().back(), 3) << "Failure";
    const auto& music = audio::KivSoundManager::Instance()->BgmPlayParams();
    harness.Step();
    // Either outcome will do: the entry may be gone from the list, or still be there with its
    // source stopped.
    EXPECT_TRUE(music.empty() || !music.front().PlaySource->IsPlaying()) << "music stopped";

    Seconds(0.9f);
    EXPECT_FALSE(level.gameOverPanel->gameObject().ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(level.gameOverPanel->gameObject().ActiveSelf());
    EXPECT_TRUE(PanelBool("IsIn"));
    EXPECT_FALSE(PanelBool("IsInButton"));
    Seconds(0.5f);  // the panel has entered its loop
    EXPECT_TRUE(PanelBool("IsInButton"));

    // The raw bytes are kept after the death and before the click, so an equal file later shows
    // that the replay changed nothing on disk.
    const std::string savedBefore = [this] {
        std::ifstream file(data.File("svf.sv"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    level.gameOverPanel->Button()->OnClickButton();
    // No frame is stepped between the click and these two checks: hiding the panel and entering
    // End happen within the click itself, while the reload takes the two steps after it.
    EXPECT_FALSE(PanelBool("IsIn")) << "hidden first";
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::End);
    harness.Step(2);
    EXPECT_EQ(level.builds, 2);
    EXPECT_EQ(services::KivSceneManager::GetCurrentSceneName(), "InGameLevel3");
    std::ifstream file(data.File("svf.sv"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), savedBefore);
    EXPECT_EQ(Record().StageLevel, 3);
    EXPECT_EQ(Record().Coin.Value(), 55);
}

TEST_F(GameOverSequence, TheRetryButtonDuringPlayReplaysTheLevel) {
    StartPlay(4);
    Seconds(0.5f);
    level.retryButton->OnClickButton();
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::End);
    // The click sets the state at once, but main play is torn down in the next frame and the level
    // rebuilt in the one after, hence two single steps.
    harness.Step();
    EXPECT_EQ(harness.Find("GameManager_MainState_Disporser"), nullptr) << "main play ended";
    harness.Step();
    EXPECT_EQ(level.builds, 2);
    EXPECT_EQ(services::KivSceneManager::GetCurrentSceneName(), "InGameLevel4");
    EXPECT_EQ(Record().StageLevel, 4);
}

// A start, a fail and a complete reach the analytics queue in order, and each end of main play
// logs its play time with one decimal.
TEST_F(GameOverSequence, AnalyticsAndPlayTimeOfOneAttemptAfterAnother) {
    Die();
    const float lost = level.game->GameTimer();
    Seconds(1.0f);
    EXPECT_EQ(level.game->GameTimer(), lost) << "the timer keeps its last value";
    layout.zombies.clear();
    // A near goal and no zombies make the second attempt a sure win, so one test covers both ways
    // for main play to end.
    layout.goalZ = 6.0f;
    services::KivSceneManager::LoadScene("InGameLevel3", true, {});
    // Two frames bring the reloaded level to its wait; a tap before that would be lost.
    harness.Step();
    harness.Step();
    Tap({540.0f, 600.0f});
    // Recorded only after the reload, because level.game now refers to the new level's manager.
    const auto& clears = harness.Record(level.game->OnGameClearObserver());
    for (int frame = 0; frame < 600 && clears.empty(); ++frame) {
        harness.Step();
    }
    // The clear is announced one frame before the state changes; this step ends main play, so the
    // timer has its final value and its line is logged.
    harness.Step();
    const float won = level.game->GameTimer();

    const std::vector<std::string> times = harness.Log().Texts(platform::LogLevel::Info);
    std::vector<std::string> gameTimes;
    // Keeps only lines that begin with the prefix, so other messages at the same level do not
    // disturb the expected pair.
    std::copy_if(times.begin(), times.end(), std::back_inserter(gameTimes),
                 [](const std::string& line) { return line.rfind("GameTime => ", 0) == 0; });
    EXPECT_EQ(gameTimes, (std::vector<std::string>{fmt::format("GameTime => {:.1f}", lost),
                                                   fmt::format("GameTime => {:.1f}", won)}));

    std::ifstream queue(data.File(platform::AnalyticsSdk::QueueFileName));
    std::vector<std::string> designs;
    for (std::string line; std::getline(queue, line);) {
        const auto at = line.find(R"("eventId":")");
        if (at != std::string::npos) {
            // The searched key is 11 characters long with its quotes and colon, so the value
            // starts at at + 11 and runs up to the next quote, giving for example
            // Start:Loop_0:Level_3.
            designs.push_back(line.substr(at + 11, line.find('"', at + 11) - at - 11));
        }
    }
    // Both attempts carry the same loop and level, since the loss saves no progress and the second
    // attempt's start is logged before its win.
    EXPECT_EQ(designs,
              (std::vector<std::string>{"Start:Loop_0:Level_3", "Fail:Loop_0:Level_3",
                                        "Start:Loop_0:Level_3", "Complete:Loop_0:Level_3"}));
}

}  // namespace
