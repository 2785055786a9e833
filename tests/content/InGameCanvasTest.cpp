// The in-game canvas drawn offscreen in each of its states, with and without a notch: the
// panels' colours where they stand, and every visible control big enough for a thumb and
// inside the safe area.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "InGameCanvasLevel.h"
#include "game/screens/AttackButtonView.h"
#include "game/screens/AttackButtonViewButton.h"
#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/CoinView.h"
#include "game/screens/CoinViewPresenter.h"
#include "game/screens/GameOverResultView.h"
#include "game/screens/GameOverResultViewPresenter.h"
#include "game/screens/GameSettingViewPresenter.h"
#include "game/screens/LevelViewPresenter.h"
#include "game/screens/RetryViewPresenter.h"
#include "game/screens/UIManager.h"
#include "game/screens/WaitGameStartViewPresenter.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "ui/UIButton.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// The states that Drive can bring the canvas to and that the test has a set of checks for; a new
// one needs a branch in both.
enum class Shown { Waiting, InPlay, ThunderOnly, ClearPanel, GameOverPanel, SettingsOpen };

// One run of the test: a state on a screen of the given pixel size. The name becomes part of the
// test's name and of the screenshot's file name, so it must hold letters and digits only.
struct Case {
    Shown shown;
    const char* name;
    int width;
    int height;
    bool notch;
};

// A bright world under the UI, as a level's sky and ground would be.
constexpr Color kWorld{0.55f, 0.68f, 0.52f, 1.0f};
// The canvas's colours the checks look for (as the canvas paints them).
constexpr Color kCard{0.12f, 0.15f, 0.27f, 1.0f};
// The colours with an alpha below 1 cannot be looked for as they are: they must first go through
// Over with whatever lies beneath. The opaque ones are compared directly.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPill{0.05f, 0.07f, 0.14f, 0.62f};
constexpr Color kAttackBase{0.10f, 0.13f, 0.25f, 0.85f};
constexpr Color kGold{1.0f, 0.80f, 0.16f, 1.0f};
constexpr Color kNext{0.22f, 0.72f, 0.38f, 1.0f};
constexpr Color kRetry{0.95f, 0.55f, 0.15f, 1.0f};
constexpr Color kSettings{0.30f, 0.62f, 0.86f, 1.0f};
constexpr Color kGameOver{0.93f, 0.30f, 0.28f, 1.0f};
constexpr Color kSwitchOn{0.22f, 0.72f, 0.38f, 1.0f};
constexpr Color kSwitchOff{0.38f, 0.41f, 0.49f, 1.0f};

// Ordinary alpha blending of a colour onto an opaque one, giving the opaque result the screen
// shows. The dim over the world keeps 0.4 of it: (0.55, 0.68, 0.52) becomes (0.22, 0.272, 0.208).
Color Over(const Color& top, const Color& under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1.0f};
}

// GoogleTest finds this by its name and argument type and uses it to print the parameter of a
// failing case, in place of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << " " << c.width << "x" << c.height << (c.notch ? " with a notch" : "");
}

// Sets up a rendered canvas, drives it to a state, captures one frame and then compares that frame
// with where the elements stand. The order matters: the pixel helpers read the captured frame
// while positions come from the live transforms, so no frame may run between Capture and the
// checks.
class InGameCanvasShot : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        std::string error;
        // Skipping in SetUp also keeps the test's body from running, so nothing there meets the
        // null manager; TearDown still runs.
        if (!render.UseOffscreen(c.width, c.height, error)) {
            GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
        }
        // A notch and a home bar: about 6 % and 3.5 % of the height.
        const int top = c.notch ? c.height * 6 / 100 : 0;
        // Both divisions round down: a height of 960 gives 57 pixels at the top and 33 at the
        // bottom.
        const int bottom = c.notch ? c.height * 35 / 1000 : 0;
        platform::Screen::SetSafeAreaInsets(0, 0, top, bottom);
        GameObject::Create("Camera")->AddComponent<platform::Camera>()->SetBackgroundColor(kWorld);
        GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
        persistence::SaveDataManager::Initialize();
        // Written before the canvas is built, since its presenters read the save.
        persistence::SaveDataManager::SaveData()->StageLevel = 12;
        persistence::SaveDataManager::SaveData()->Coin.SetValue(120);

        manager = ui_test::InstantiateInGameCanvas();
        canvas = &manager->gameObject();
        // The game manager's moments come from the test.
        const game::GameEvents events{
            .onGameStart = &start, .onGameClear = &clear, .onGameOver = &over};
        // These four follow the game's events through the fixture's subjects. The clear and game
        // over panels are not subscribed here, which is why Drive shows them by calling their
        // views.
        manager->WaitGameStartViewPresenter()->SubscribeGameEvents(events);
        manager->LevelViewPresenter()->SubscribeGameEvents(events);
        manager->RetryViewPresenter()->SubscribeGameEvents(events);
        manager->GameSettingViewPresenter()->SubscribeGameEvents(events);
    }
    // The insets are static and would otherwise still apply to the next test, notch or not.
    void TearDown() override { platform::Screen::SetSafeAreaInsets(0, 0, 0, 0); }

    // Every path starts with 20 frames of the waiting canvas. Settings and Waiting return before
    // play begins; the others select an attack, send the start event and, for the two panels, go
    // on from the state of play.
    void Drive(Shown shown) {
        engine.RunFrames(20);
        if (shown == Shown::SettingsOpen) {
            // Set before the panel opens, so that the music switch has to pick it up on opening;
            // the sound switch keeps its value, and the test can look for one switch on and one
            // off.
            persistence::SaveDataManager::SaveData()->IsEnableBGM = false;  // shown when opened
            Find("Hud/SettingsButton")->GetComponent<ui::UIButton>()->OnClickButton();
            engine.RunFrames(40);
            return;
        }
        if (shown == Shown::Waiting) {
            return;
        }
        // As the game manager prepares the row, then play begins.
        const auto& buttons = manager->AttackButtonViewPresenter()->View()->Buttons();
        if (shown == Shown::ThunderOnly) {
            // Hidden before the start and the 20 frames after it, so the row has time to lay
            // itself out again around the button that is left.
            buttons[1]->gameObject().SetActive(false);  // the meteor is not unlocked yet
        }
        // There is no game manager in this scene to choose the first attack, so the test does it.
        buttons[0]->SetSelect(true);
        // The events carry a game manager pointer, and null is sent for want of one; a subscriber
        // that used it would break here.
        start.OnNext(nullptr);
        engine.RunFrames(20);
        if (shown == Shown::ClearPanel) {
            clear.OnNext(nullptr);
            game::ClearResultView* view = manager->ClearResultViewPresenter()->View();
            view->SetCoinNumText(250);
            view->Show();
            // The panel gets its 40 frames to come in before the button is asked for, the same
            // order as in play.
            engine.RunFrames(40);
            view->SetInButton();
            // A few coins on their way to the counter.
            for (int i = 0; i < 6; ++i) {
                // Six coins start three frames apart, each a little further right and up: from
                // (-30, -20) for the first to (20, 15) for the last.
                manager->CoinViewPresenter()->View()->SetAddCoinEffect(
                    1, view->CoinEffectStartRoot(), {i * 10.0f - 30.0f, i * 7.0f - 20.0f, 0.0f},
                    0.5f);
                engine.RunFrames(3);
            }
            // By now the first coin has had 6 * 3 + 16 = 34 frames and the last one 3 + 16 = 19,
            // so the picture shows the flight at several stages.
            engine.RunFrames(16);  // the first ones have arrived
        } else if (shown == Shown::GameOverPanel) {
            over.OnNext(nullptr);
            game::GameOverResultView* view = manager->GameOverResultViewPresenter()->View();
            view->Show();
            engine.RunFrames(40);
            view->SetInButton();
            engine.RunFrames(30);
        }
    }

    // A wrong path records a failure and gives the canvas, so the helpers built on this never get
    // null.
    GameObject* Find(const std::string& path) const {
        platform::Transform* found = canvas->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? &found->gameObject() : canvas;
    }

    // Copies the last drawn frame for the pixel checks and saves it as a picture for people to
    // look at. A failed assertion here leaves this method only, not the test; width and height
    // then stay 0 and At reports every point as off the screen instead of reading an empty buffer.
    void Capture(const std::string& name) {
        int w = 0, h = 0;
        ASSERT_TRUE(render.ReadLastFrame(pixels, w, h));
        width = w;
        height = h;
        render.WriteScreenshot(::testing::TempDir() + "ingame_" + name + ".png");
    }

    // The pixel under a point of an element (its own units, from its centre), as drawn.
    Color At(const std::string& path, Vector2 local) const {
        // The offset is in the element's units, not pixels, so the same spot is sampled at every
        // screen size. Adding the rectangle's centre makes the pivot irrelevant.
        const GameObject* element = Find(path);
        const Vector2 centre = element->GetComponent<platform::RectTransform>()->GetRect().Center();
        const platform::Vector3 p = element->transform().TransformPoint({centre + local, 0.0f});
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << path << " is off the screen";
            return {};
        }
        // Positions count y from the bottom but the image is stored from its top row down, so the
        // row is flipped: on a 960 high screen y = 0 is row 959. A pixel takes four bytes.
        const uint8_t* px =
            pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1.0f};
    }

    // The differences of the three channels are added up and must stay below 0.06, about 15 steps
    // of 255 in all, which leaves room for rounding but not for another colour of the canvas.
    void ExpectColour(const std::string& path, Vector2 local, const Color& expected) const {
        const Color actual = At(path, local);
        const float off = std::abs(actual.r - expected.r) + std::abs(actual.g - expected.g) +
                          std::abs(actual.b - expected.b);
        EXPECT_LT(off, 0.06f) << path << " at (" << local.x << ", " << local.y << "): (" << actual.r
                              << ", " << actual.g << ", " << actual.b << "), expected ("
                              << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }

    // The element's rectangle on the screen, in pixels: its lower left and upper right corners.
    std::pair<Vector2, Vector2> OnScreen(const std::string& path) const {
        const auto* rect = Find(path)->GetComponent<platform::RectTransform>();
        const platform::Rect own = rect->GetRect();
        const platform::Vector3 a =
            rect->transform().TransformPoint({own.XMin(), own.YMin(), 0.0f});
        const platform::Vector3 b =
            rect->transform().TransformPoint({own.XMax(), own.YMax(), 0.0f});
        return {{a.x, a.y}, {b.x, b.y}};
    }

    // Allows one pixel either way, since a row of buttons need not fall on whole pixels.
    void ExpectCentredOnScreen(const std::string& path) const {
        const auto [a, b] = OnScreen(path);
        EXPECT_NEAR((a.x + b.x) * 0.5f, width * 0.5f, 1.0f) << path;
    }

    // Where pixels of `colour` are drawn inside the element, left to right: the leftmost and
    // rightmost columns (-1 when there are none).
    std::pair<int, int> ColumnsOf(const std::string& path, const Color& colour) const {
        // The search box is cut to the screen, because an element may reach past its edge and the
        // buffer has nothing there.
        const auto [a, b] = OnScreen(path);
        int left = -1;
        int right = -1;
        for (int y = std::max(0, static_cast<int>(a.y));
             y < std::min(height, static_cast<int>(b.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(a.x));
                 x < std::min(width, static_cast<int>(b.x)); ++x) {
                const uint8_t* px =
                    pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
                const float off = std::abs(px[0] / 255.0f - colour.r) +
                                  std::abs(px[1] / 255.0f - colour.g) +
                                  std::abs(px[2] / 255.0f - colour.b);
                // Looser than ExpectColour, so that slightly blended pixels count too, yet tight
                // enough to tell the title from the button in the same card: kGameOver and kRetry
                // differ by 0.02 + 0.25 + 0.13 = 0.40.
                if (off < 0.15f) {
                    // The -1 means nothing found yet, so the first match must replace it; a plain
                    // minimum would keep -1 for good.
                    left = left < 0 ? x : std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return {left, right};
    }

    // Every control that can be pressed now: at least 120 × 120 reference units, and inside
    // the safe area. Full-screen backgrounds are not aimed at.
    void ExpectThumbSizedControlsInsideTheSafeArea() const {
        // Turns reference units into pixels. At a scale of 0.5, a control must measure at least
        // 120 * 0.5 - 0.5 = 59.5 pixels each way.
        const float scale = canvas->GetComponent<platform::Canvas>()->ScaleFactor();
        const platform::Rect safe = platform::Screen::SafeArea();
        int checked = 0;
        for (platform::Selectable* control :
             canvas->GetComponentsInChildren<platform::Selectable>()) {
            const auto* rect = control->gameObject().GetComponent<platform::RectTransform>();
            const platform::Rect own = rect->GetRect();
            const platform::Vector3 a =
                rect->transform().TransformPoint({own.XMin(), own.YMin(), 0.0f});
            const platform::Vector3 b =
                rect->transform().TransformPoint({own.XMax(), own.YMax(), 0.0f});
            const float w = b.x - a.x;
            const float h = b.y - a.y;
            // Both sides must fill the screen for a control to be passed over, so a full-width bar
            // is still checked. This needs the size that Capture stored: with width and height at
            // 0 every control would be passed over.
            if (w >= width - 1 && h >= height - 1) {
                continue;
            }
            const std::string name = control->gameObject().Name();
            EXPECT_GE(w, 120.0f * scale - 0.5f) << name;
            EXPECT_GE(h, 120.0f * scale - 0.5f) << name;
            // Half a pixel of slack here and above absorbs rounding in the layout.
            EXPECT_GE(a.x, safe.XMin() - 0.5f) << name;
            EXPECT_GE(a.y, safe.YMin() - 0.5f) << name;
            EXPECT_LE(b.x, safe.XMax() + 0.5f) << name;
            EXPECT_LE(b.y, safe.YMax() + 0.5f) << name;
            ++checked;
        }
        // Without this, a canvas with no controls, or with nothing but full-screen ones, would
        // pass unchecked.
        EXPECT_GT(checked, 0);
    }

    // Declared before the engine, so that it outlives the engine and whatever objects still use
    // the directory while it shuts down.
    testing_support::ScopedDataDirectory data;
    platform::Engine engine;
    // Taken from the engine above, which must therefore stay declared first.
    platform::RenderSystem& render = engine.GetModule<platform::RenderSystem>();
    // Stand in for the game manager's events: SetUp hands out their addresses and Drive fires
    // them.
    platform::Subject<game::GameManager*> start, clear, over;
    GameObject* canvas = nullptr;
    game::UIManager* manager = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// One body for all states: the control sizes are checked in each of them, then the switch looks at
// a few spots that tell this state from the others. Spots are given from an element's centre, in
// its own units.
TEST_P(InGameCanvasShot, ShowsEachStateWhereItStands) {
    const Case& c = GetParam();
    Drive(c.shown);
    Capture(std::string(c.name) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) +
            (c.notch ? "_notch" : ""));
    ExpectThumbSizedControlsInsideTheSafeArea();

    const Color dimmed = Over(kDim, kWorld);
    switch (c.shown) {
        case Shown::Waiting:
            ExpectColour("Hud/SettingsButton", {-62.0f, 0.0f}, Over(kPill, kWorld));
            ExpectColour("Hud/Level", {-250.0f, 0.0f}, Over(kPill, kWorld));
            ExpectColour("Hud/AttackButtons/Thunder", {0.0f, -92.0f}, Over(kAttackBase, kWorld));
            ExpectColour("CounterLayer/Coin", {0.0f, -50.0f}, Over(kPill, kWorld));
            // A hidden element still has a place, so its centre can be sampled; finding the plain
            // world there shows that no dim is drawn.
            ExpectColour("ClearPanel/Dim", {0.0f, 0.0f}, kWorld);  // the panels are hidden
            break;
        case Shown::InPlay:
            // The start event has put away the waiting prompt and the level label, and the retry
            // button is on show.
            EXPECT_FALSE(Find("Hud/WaitGameStart")->ActiveSelf());
            EXPECT_FALSE(Find("Hud/Level")->ActiveSelf());
            ExpectColour("Hud/RetryButton", {-62.0f, 0.0f}, Over(kPill, kWorld));
            // The thunder button is selected: its gold ring shows; the meteor's does not.
            ExpectColour("Hud/AttackButtons/Thunder/Highlight", {0.0f, -110.0f}, kGold);
            // The button's plain base, where a selected one would be told apart by its ring.
            ExpectColour("Hud/AttackButtons/Meteor", {0.0f, -95.0f}, Over(kAttackBase, kWorld));
            break;
        case Shown::ThunderOnly:
            // With the meteor hidden the thunder button must move to the middle and not keep its
            // place in a row of two.
            ExpectCentredOnScreen("Hud/AttackButtons/Thunder");
            ExpectColour("Hud/AttackButtons/Thunder/Highlight", {0.0f, -110.0f}, kGold);
            break;
        case Shown::ClearPanel:
            ExpectColour("ClearPanel/SafeArea/Card", {-420.0f, -150.0f}, kCard);
            ExpectColour("ClearPanel/SafeArea/Card/ButtonSlot/Button", {-240.0f, 0.0f}, kNext);
            // A point near the screen's lower left corner, well clear of the card, so that just
            // the dim and the world are mixed there.
            ExpectColour("ClearPanel/Dim", {-500.0f, -900.0f}, dimmed);
            EXPECT_FALSE(Find("Hud/RetryButton")->ActiveSelf());
            break;
        case Shown::GameOverPanel:
            ExpectColour("GameOverPanel/SafeArea/Card", {-420.0f, -100.0f}, kCard);
            ExpectColour("GameOverPanel/SafeArea/Card/ButtonSlot/Button", {-240.0f, 0.0f}, kRetry);
            ExpectColour("GameOverPanel/Dim", {-500.0f, 900.0f}, dimmed);
            {
                // The title is drawn inside its card with room to spare on both sides.
                const float margin =
                    40.0f * canvas->GetComponent<platform::Canvas>()->ScaleFactor();
                const auto [cardFrom, cardTo] = OnScreen("GameOverPanel/SafeArea/Card");
                const auto [left, right] = ColumnsOf("GameOverPanel/SafeArea/Card", kGameOver);
                // Stops here if no title pixel was found, since the margins below would then be
                // worked out from -1.
                ASSERT_GE(left, 0) << "the title is drawn";
                EXPECT_GE(static_cast<float>(left) - cardFrom.x, margin);
                // The last column is included in the title, so its right edge is one further. With
                // a card from 50 to 490 and a title in columns 100 to 439, both margins are 50.
                EXPECT_GE(cardTo.x - static_cast<float>(right + 1), margin);
            }
            break;
        case Shown::SettingsOpen:
            ExpectColour("SettingsPanel/Root/SafeArea/Card", {-420.0f, -200.0f}, kCard);
            ExpectColour("SettingsPanel/Root/SafeArea/Card/SOUND/Switch/On", {-90.0f, 0.0f},
                         kSwitchOn);
            ExpectColour("SettingsPanel/Root/SafeArea/Card/Close", {-200.0f, 0.0f}, kSettings);
            // The music was turned off before the panel opened, so this switch shows its off side,
            // while the sound switch above shows its on side.
            ExpectColour("SettingsPanel/Root/SafeArea/Card/MUSIC/Switch/Off", {90.0f, 0.0f},
                         kSwitchOff);
            EXPECT_FALSE(Find("SettingsPanel/Root/SafeArea/Card/MUSIC/Switch/On")->ActiveSelf());
            break;
    }
}

// Names must be unique within a suite, and the same state appears at several sizes and with or
// without a notch, so all three go in: "GameOver390x844Notch".
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.name) + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height) + (info.param.notch ? "Notch" : "");
}

// Five states on one screen size, each without and with a notch, so that a difference within a
// pair comes from the safe area alone.
INSTANTIATE_TEST_SUITE_P(States, InGameCanvasShot,
                         ::testing::Values(Case{Shown::Waiting, "Waiting", 540, 960, false},
                                           Case{Shown::Waiting, "Waiting", 540, 960, true},
                                           Case{Shown::InPlay, "InPlay", 540, 960, false},
                                           Case{Shown::InPlay, "InPlay", 540, 960, true},
                                           Case{Shown::ClearPanel, "Clear", 540, 960, false},
                                           Case{Shown::ClearPanel, "Clear", 540, 960, true},
                                           Case{Shown::GameOverPanel, "GameOver", 540, 960, false},
                                           Case{Shown::GameOverPanel, "GameOver", 540, 960, true},
                                           Case{Shown::SettingsOpen, "Settings", 540, 960, false},
                                           Case{Shown::SettingsOpen, "Settings", 540, 960, true}),
                         CaseName);

// Taller and wider phones and tablets: the same checks. A 390-point phone, at one and at three
// pixels a point; a save that has not unlocked the meteor.
INSTANTIATE_TEST_SUITE_P(OtherScreens, InGameCanvasShot,
                         ::testing::Values(Case{Shown::Waiting, "Waiting", 1080, 2340, true},
                                           Case{Shown::GameOverPanel, "GameOver", 390, 844, true},
                                           Case{Shown::GameOverPanel, "GameOver", 1170, 2532, true},
                                           Case{Shown::ThunderOnly, "ThunderOnly", 390, 844, true},
                                           Case{Shown::ThunderOnly, "ThunderOnly", 540, 960, false},
                                           Case{Shown::ClearPanel, "Clear", 1080, 2340, true},
                                           Case{Shown::InPlay, "InPlay", 1536, 2048, false},
                                           Case{Shown::SettingsOpen, "Settings", 1536, 2048,
                                                false}),
                         CaseName);

}  // namespace
