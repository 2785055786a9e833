/*
 * Builds the whole in-game canvas: the touch surface, the HUD, the three panels and the coin
 * counter. Small helpers make buttons, cards and texts; each Build function assembles one part
 * from them and returns its view. BuildCanvas then puts one presenter per view or button on the
 * canvas object and hands them to UIManager. Creation order is drawing order, so it decides what
 * covers what. Object names matter too, because the animations find their targets by name or path.
 */
#include "content/InGameCanvasContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/EdgeMarkerLook.h"
#include "content/UiBuilder.h"
#include "content/UiIcons.h"
#include "content/animation/InGameUiAnimation.h"
#include "content/animation/PanelAnimation.h"
#include "game/screens/AddCoinEffectView.h"
#include "game/screens/AttackButtonView.h"
#include "game/screens/AttackButtonViewButton.h"
#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultCoinView.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/CoinView.h"
#include "game/screens/CoinViewPresenter.h"
#include "game/screens/EdgeMarkerView.h"
#include "game/screens/EdgeMarkerViewPresenter.h"
#include "game/screens/GameOverResultView.h"
#include "game/screens/GameOverResultViewPresenter.h"
#include "game/screens/GameSettingView.h"
#include "game/screens/GameSettingViewPresenter.h"
#include "game/screens/LevelView.h"
#include "game/screens/LevelViewPresenter.h"
#include "game/screens/RetryViewPresenter.h"
#include "game/screens/TimerView.h"
#include "game/screens/TimerViewPresenter.h"
#include "game/screens/UIManager.h"
#include "game/screens/WaitGameStartView.h"
#include "game/screens/WaitGameStartViewPresenter.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/AdjustSafeArea.h"
#include "ui/RowLayout.h"
#include "ui/TouchInput.h"
#include "ui/UIAlphaGroup.h"
#include "ui/UIButton.h"
#include "ui/UIToggle.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::TextAnchor;
using platform::Transform;
using platform::Vector2;
using Texture = std::shared_ptr<const platform::Texture>;

constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kPill{0.05f, 0.07f, 0.14f, 0.62f};  // behind the HUD's texts and icons
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};       // behind the panels
constexpr Color kCard{0.12f, 0.15f, 0.27f, 1.0f};
constexpr Color kGold{1.0f, 0.80f, 0.16f, 1.0f};
constexpr Color kNext{0.22f, 0.72f, 0.38f, 1.0f};
constexpr Color kGameOver{0.93f, 0.30f, 0.28f, 1.0f};
constexpr Color kRetry{0.95f, 0.55f, 0.15f, 1.0f};
constexpr Color kSettings{0.30f, 0.62f, 0.86f, 1.0f};
constexpr Color kSwitchOn{0.22f, 0.72f, 0.38f, 1.0f};
constexpr Color kSwitchOff{0.38f, 0.41f, 0.49f, 1.0f};
constexpr Color kAttackBase{0.10f, 0.13f, 0.25f, 0.85f};

using Box = UiBuilder::Box;
// These are pointers to the builder's functions, and default arguments do not carry over to a
// function pointer, so calls through these names must pass every argument.
constexpr auto Centred = &UiBuilder::Centred;
constexpr auto Stretched = &UiBuilder::Stretched;

// Captions are white unless told otherwise.
platform::Label* Text(GameObject* parent, const std::string& text, int size,
                      const Color& color = kText, const Box& box = Stretched(),
                      TextAnchor alignment = TextAnchor::MiddleCenter) {
    return UiBuilder::Text(parent, text, size, color, box, alignment);
}

// A fixed text with a soft shadow under it, readable over the bright world.
void ShadowedText(GameObject* parent, const std::string& text, int size, const Color& color) {
    // The shadow is a second label, 5 units right and 6 down, made first so that the bright text
    // is drawn over it. Neither label is returned, since changing one alone would leave the two
    // saying different things.
    Box offset = Stretched();
    offset.position = {5.0f, -6.0f};
    Text(parent, text, size, kShadow, offset);
    Text(parent, text, size, color);
}

// A rounded rectangle texture at a quarter of the element's size.
Texture Rounded(Vector2 size, float radius) {
    // The radius is scaled with the sides, so the corners keep their shape when the texture is
    // stretched over the element. A 560 by 170 button with radius 36 gets a 140 by 42 texture with
    // radius 9; fractions of a texel are cut off.
    return UiIcons::RoundedRect(static_cast<int>(size.x / 4.0f), static_cast<int>(size.y / 4.0f),
                                radius / 4.0f);
}

// A tappable button: a rounded coloured face that sinks while pressed, decorated by a UIButton.
ui::UIButton* MakeButton(const std::string& name, Transform* parent, const Box& box,
                         const Color& color) {
    GameObject* object = UiBuilder::Element(name, parent, box);
    // The last argument makes the face a touch target, which the button needs in order to be
    // pressed.
    UiBuilder::Paint(object, color, Rounded(box.size, 36.0f), true);
    auto* button = object->AddComponent<platform::Button>();
    auto* animator = object->AddComponent<platform::Animator>(InGameUiAnimation::Press());
    auto* decorated = object->AddComponent<ui::UIButton>();
    decorated->Configure({.animator = animator});
    // UIButton does not detect presses by itself here: it is bound to the plain button on the same
    // object, after it has been given its animator.
    decorated->BindTo(*button);
    return decorated;
}

ui::UIButton* CaptionButton(const std::string& name, Transform* parent, const Box& box,
                            const Color& color, const std::string& caption) {
    ui::UIButton* button = MakeButton(name, parent, box, color);
    platform::Label* label = Text(&button->gameObject(), caption, 76);
    // This is the second Configure for the button, after the one in MakeButton. The settings are
    // passed as a whole, and a field left out would carry its default, so the animator is named
    // again next to the label.
    button->Configure(
        {.animator = button->gameObject().GetComponent<platform::Animator>(), .text = label});
    return button;
}

ui::UIButton* IconButton(const std::string& name, Transform* parent, const Box& box, Texture icon) {
    ui::UIButton* button = MakeButton(name, parent, box, kPill);
    // The icon takes 0.66 of the button's box, so a 140-unit button shows an icon of 92.4 units
    // with the dark face visible around it.
    UiBuilder::Paint(
        UiBuilder::Element("Icon", &button->transform(), Centred({0.0f, 0.0f}, box.size * 0.66f)),
        kText, std::move(icon));
    return button;
}

// A stretched layer that keeps its children inside the safe area.
GameObject* SafeArea(Transform* parent) {
    // The panels' animation paths contain this name, so it cannot change without them. BuildCanvas
    // renames the two areas that hang directly under the canvas.
    GameObject* area = UiBuilder::Element("SafeArea", parent, Stretched());
    area->AddComponent<ui::AdjustSafeArea>();
    return area;
}

// The dimmed full-screen layer of a panel, which also keeps touches off the world.
platform::Button* Dim(Transform* parent) {
    // Parented to the panel and not to its safe area, so that the dimming reaches the screen's
    // real edges. It has to be made before the card, or it would cover it. The button is returned
    // for panels that react to a tap beside the card.
    GameObject* dim = UiBuilder::Element("Dim", parent, Stretched());
    UiBuilder::Paint(dim, kDim, nullptr, true);
    return dim->AddComponent<platform::Button>();
}

// The panel's card: a rounded face that fades as one.
GameObject* Card(Transform* parent, Vector2 size) {
    GameObject* card = UiBuilder::Element("Card", parent, Centred({0.0f, 0.0f}, size));
    UiBuilder::Paint(card, kCard, Rounded(size, 56.0f));
    card->AddComponent<ui::UIAlphaGroup>();
    return card;
}

// A result panel's button, revealed by "IsInButton" through its slot.
ui::UIButton* RevealedButton(GameObject* card, const Color& color, const std::string& caption) {
    // The slot and the button are separate objects because two animations are at work: the panel's
    // reveals the slot, while the button's own press animation plays on the button inside it. The
    // slot's centre is 150 units above the card's bottom edge, so it spans 65 to 235.
    GameObject* slot = UiBuilder::Element("ButtonSlot", &card->transform(),
                                          {.anchorMin = {0.5f, 0.0f},
                                           .anchorMax = {0.5f, 0.0f},
                                           .position = {0.0f, 150.0f},
                                           .size = {560.0f, 170.0f}});
    slot->AddComponent<ui::UIAlphaGroup>();
    return CaptionButton("Button", &slot->transform(), Centred({0.0f, 0.0f}, {560.0f, 170.0f}),
                         color, caption);
}

// The paths start at the panel, which carries the animator, and must match the names given by
// SafeArea, Card and RevealedButton. A result panel has to keep that nesting for its card and
// button to be animated.
platform::Animator* ResultAnimator(GameObject* panel) {
    PanelAnimation::Settings look;
    look.contentPath = "SafeArea/Card";
    look.buttonPath = "SafeArea/Card/ButtonSlot";
    return panel->AddComponent<platform::Animator>(PanelAnimation::Controller(look));
}

// --- The HUD -------------------------------------------------------------------------------

game::WaitGameStartView* BuildPrompt(Transform* hud) {
    // Anchored at 30 percent of the HUD's height, so the prompt keeps its relative place on
    // screens of different shapes.
    GameObject* prompt = UiBuilder::Element(
        "WaitGameStart", hud,
        {.anchorMin = {0.5f, 0.3f}, .anchorMax = {0.5f, 0.3f}, .size = {1000.0f, 200.0f}});
    prompt->AddComponent<ui::UIAlphaGroup>();
    ShadowedText(prompt, "tap to start", 110, kText);
    auto* animator = prompt->AddComponent<platform::Animator>(InGameUiAnimation::Prompt());
    auto* view = prompt->AddComponent<game::WaitGameStartView>();
    view->Configure({.animator = animator});
    return view;
}

game::LevelView* BuildLevel(Transform* hud) {
    // Used for both the element and its texture, so that the two keep the same proportions. A
    // corner radius of 75 is half the height, which makes the ends fully round.
    const Vector2 size{560.0f, 150.0f};
    // The top edge at 230 units down clears the row above it: the corner button ends at 40 + 140 =
    // 180 and the coin counter at 48 + 124 = 172.
    GameObject* level = UiBuilder::Element("Level", hud,
                                           {.anchorMin = {0.5f, 1.0f},
                                            .anchorMax = {0.5f, 1.0f},
                                            .pivot = {0.5f, 1.0f},
                                            .position = {0.0f, -230.0f},
                                            .size = size});
    UiBuilder::Paint(level, kPill, Rounded(size, 75.0f));
    auto* view = level->AddComponent<game::LevelView>();
    view->Configure({.levelText = Text(level, "LEVEL", 96)});
    return view;
}

game::CoinView* BuildCoinCounter(Transform* layer) {
    const Vector2 size{340.0f, 124.0f};
    // The debug console places its D button by this counter's right edge, offset and height, so
    // moving or resizing it calls for a look at that button too.
    GameObject* counter = UiBuilder::Element("Coin", layer,
                                             {.anchorMin = {1.0f, 1.0f},
                                              .anchorMax = {1.0f, 1.0f},
                                              .pivot = {1.0f, 1.0f},
                                              .position = {-40.0f, -48.0f},
                                              .size = size});
    UiBuilder::Paint(counter, kPill, Rounded(size, 62.0f));
    GameObject* icon = UiBuilder::Element("Icon", &counter->transform(),
                                          {.anchorMin = {0.0f, 0.5f},
                                           .anchorMax = {0.0f, 0.5f},
                                           .position = {66.0f, 0.0f},
                                           .size = {104.0f, 104.0f}});
    UiBuilder::Paint(icon, kText, UiIcons::Coin());
    // The box is 150 narrower than the counter and shifted 40 right, so it spans 115 to 305 of the
    // 340 units. That starts it about where the icon ends, at 118, and keeps 35 free on the right.
    // Right alignment lets longer numbers grow towards the icon.
    platform::Label* number = Text(counter, "0", 72, kText,
                                   {.anchorMin = {0.0f, 0.0f},
                                    .anchorMax = {1.0f, 1.0f},
                                    .position = {40.0f, 0.0f},
                                    .size = {-150.0f, 0.0f}},
                                   TextAnchor::MiddleRight);
    // The argument is the name of the child made above; the animation addresses the icon through
    // it.
    auto* animator =
        counter->AddComponent<platform::Animator>(InGameUiAnimation::CoinCounter("Icon"));
    // A recipe for one flying coin. It captures nothing, so it can be run after this function has
    // returned. The coin gets its own rect and size but no parent, since it is made outside the
    // counter's layout.
    const platform::Prefab flyingCoin("FlyingCoin", [] {
        GameObject* coin = GameObject::Create("FlyingCoin");
        auto* rect = coin->AddComponent<RectTransform>();
        rect->SetSizeDelta({72.0f, 72.0f});
        UiBuilder::Paint(coin, kText, UiIcons::Coin());
        coin->AddComponent<game::AddCoinEffectView>();
        return coin;
    });
    auto* view = counter->AddComponent<game::CoinView>();
    // The icon is given as the target, so the flying coins head for the picture of the coin and
    // not for the middle of the counter.
    view->Configure({.coinNumText = number,
                     .animator = animator,
                     .addCoinEffectTemplate = flyingCoin,
                     .addCoinEffectTarget = &icon->transform()});
    return view;
}

game::AttackButtonView* BuildAttackRow(Transform* hud) {
    // The row's top edge is 70 + 280 = 350 units above the HUD's bottom. BuildCanvas reads these
    // values back from the rect to keep the edge markers above the buttons, so a change here
    // carries over by itself.
    GameObject* row = UiBuilder::Element("AttackButtons", hud,
                                         {.anchorMin = {0.5f, 0.0f},
                                          .anchorMax = {0.5f, 0.0f},
                                          .pivot = {0.5f, 0.0f},
                                          .position = {0.0f, 70.0f},
                                          .size = {620.0f, 280.0f}});
    const Texture disc = UiIcons::Disc();
    const Texture ring = UiIcons::Ring();
    // Only the owned attacks' buttons show: the row closes up around them, so that a lone
    // thunder button stands in the middle rather than beside an empty slot.
    row->AddComponent<ui::RowLayout>()->Configure({.spacing = 80.0f});
    // The order of this table is the order of the buttons in the row and also in the list handed
    // to the view. With both shown, the row needs 240 + 80 + 240 = 560 of its 620 units.
    const struct {
        const char* name;
        Texture icon;
    } kinds[] = {{"Thunder", UiIcons::Thunder()}, {"Meteor", UiIcons::Meteor()}};
    std::vector<platform::Ref<game::AttackButtonViewButton>> buttons;
    for (const auto& kind : kinds) {
        // Both buttons are created at the row's centre; RowLayout is what sets them side by side.
        GameObject* object = UiBuilder::Element(kind.name, &row->transform(),
                                                Centred({0.0f, 0.0f}, {240.0f, 240.0f}));
        UiBuilder::Paint(object, kAttackBase, disc, true);
        // The ring is 256 units wide on a 240-unit disc, so it stands out 8 units all round. It is
        // made before the icon and is therefore drawn beneath it.
        GameObject* highlight = UiBuilder::Element("Highlight", &object->transform(),
                                                   Centred({0.0f, 0.0f}, {256.0f, 256.0f}));
        UiBuilder::Paint(highlight, kGold, ring);
        highlight->AddComponent<ui::UIAlphaGroup>();
        UiBuilder::Paint(UiBuilder::Element("Icon", &object->transform(),
                                            Centred({0.0f, 0.0f}, {170.0f, 170.0f})),
                         kText, kind.icon);
        auto* pressable = object->AddComponent<platform::Button>();
        // The name passed here has to match the ring's object above.
        auto* animator =
            object->AddComponent<platform::Animator>(InGameUiAnimation::AttackButton("Highlight"));
        auto* button = object->AddComponent<game::AttackButtonViewButton>();
        button->Configure({.animator = animator, .button = pressable});
        buttons.emplace_back(button);
    }
    auto* view = row->AddComponent<game::AttackButtonView>();
    view->Configure({.buttons = buttons});
    return view;
}

// The settings and retry buttons share this box, so they lie exactly on top of each other and are
// meant to be shown one at a time.
Box TopLeftButton() {
    return {.anchorMin = {0.0f, 1.0f},
            .anchorMax = {0.0f, 1.0f},
            .pivot = {0.0f, 1.0f},
            .position = {40.0f, -40.0f},
            .size = {140.0f, 140.0f}};
}

// --- The panels ----------------------------------------------------------------------------

game::ClearResultView* BuildClearPanel(Transform* canvas) {
    GameObject* panel = UiBuilder::Element("ClearPanel", canvas, Stretched());
    // Kept, unlike in the other two panels, because the view also takes the background as a
    // button.
    platform::Button* background = Dim(&panel->transform());
    GameObject* card = Card(&SafeArea(&panel->transform())->transform(), {900.0f, 1000.0f});
    Text(card, "CLEAR!", 150, kGold,
         {.anchorMin = {0.0f, 1.0f},
          .anchorMax = {1.0f, 1.0f},
          .pivot = {0.5f, 1.0f},
          .position = {0.0f, -70.0f},
          .size = {0.0f, 200.0f}});
    // Centred 40 units above the card's middle, the row spans 360 to 560 units from the top of the
    // 1000-unit card. That is below the title, which ends at 270, and above the button slot, which
    // begins at 765.
    GameObject* reward =
        UiBuilder::Element("Reward", &card->transform(), Centred({0.0f, 40.0f}, {700.0f, 200.0f}));
    GameObject* coinIcon = UiBuilder::Element("CoinIcon", &reward->transform(),
                                              {.anchorMin = {0.0f, 0.5f},
                                               .anchorMax = {0.0f, 0.5f},
                                               .position = {150.0f, 0.0f},
                                               .size = {150.0f, 150.0f}});
    UiBuilder::Paint(coinIcon, kText, UiIcons::Coin());
    // The box is 700 - 220 = 480 wide and shifted 110 right, so it starts at 220, next to the icon
    // that ends at 225. The amount is centred in the space that remains.
    platform::Label* amount = Text(reward, "+0", 130, kGold,
                                   {.anchorMin = {0.0f, 0.0f},
                                    .anchorMax = {1.0f, 1.0f},
                                    .position = {110.0f, 0.0f},
                                    .size = {-220.0f, 0.0f}});
    auto* coinView = reward->AddComponent<game::ClearResultCoinView>();
    coinView->Configure({.coinText = amount});
    ui::UIButton* next = RevealedButton(card, kNext, "NEXT");
    // Added to the panel itself, because the animation paths are counted from there.
    platform::Animator* animator = ResultAnimator(panel);
    auto* view = panel->AddComponent<game::ClearResultView>();
    // The coin icon's transform marks where the flying coins start; they end at the counter, which
    // is on another layer.
    view->Configure({.backGroundButton = background,
                     .animator = animator,
                     .nextButton = next,
                     .coinView = coinView,
                     .coinEffectStartPositionRoot = &coinIcon->transform()});
    return view;
}

game::GameOverResultView* BuildGameOverPanel(Transform* canvas) {
    GameObject* panel = UiBuilder::Element("GameOverPanel", canvas, Stretched());
    // The returned button is not needed: here the layer just darkens the world and holds touches
    // back.
    Dim(&panel->transform());
    GameObject* card = Card(&SafeArea(&panel->transform())->transform(), {900.0f, 820.0f});
    // A size whose widest rendering (small phones round glyphs up) keeps a margin in the card.
    Text(card, "GAME OVER", 112, kGameOver,
         {.anchorMin = {0.0f, 1.0f},
          .anchorMax = {1.0f, 1.0f},
          .pivot = {0.5f, 1.0f},
          .position = {0.0f, -95.0f},
          .size = {-120.0f, 170.0f}});
    // Stands 300 to 400 units from the card's top, between the title, which ends at 265, and the
    // button slot, which begins at 585. The label starts with the same words as caughtByZombieText
    // below, so the two should be edited together.
    platform::Label* cause =
        Text(card, "The horde caught you", 60, kText, Centred({0.0f, 60.0f}, {800.0f, 100.0f}));
    cause->SetBold(false);
    ui::UIButton* retry = RevealedButton(card, kRetry, "RETRY");
    platform::Animator* animator = ResultAnimator(panel);
    auto* view = panel->AddComponent<game::GameOverResultView>();
    // The view gets the label along with both sentences, so the wording stays here with the rest
    // of the look.
    view->Configure({.animator = animator,
                     .button = retry,
                     .causeText = cause,
                     .caughtByZombieText = "The horde caught you",
                     .caughtInBlastText = "Caught in your own blast"});
    return view;
}

// One row of the settings card: a caption and its switch.
ui::UIToggle* SettingRow(GameObject* card, const std::string& caption, float y) {
    // The caption doubles as the row's object name.
    GameObject* row =
        UiBuilder::Element(caption, &card->transform(), Centred({0.0f, y}, {740.0f, 150.0f}));
    Text(row, caption, 70, kText, Stretched(), TextAnchor::MiddleLeft);
    const Vector2 size{240.0f, 130.0f};
    GameObject* object = UiBuilder::Element("Switch", &row->transform(),
                                            {.anchorMin = {1.0f, 0.5f},
                                             .anchorMax = {1.0f, 0.5f},
                                             .pivot = {1.0f, 0.5f},
                                             .size = size});
    // An invisible face over the whole switch takes the touches, so a tap counts wherever it
    // lands, whichever of the two faces is showing.
    UiBuilder::Paint(object, Color::Clear(), nullptr, true);
    auto* toggle = object->AddComponent<platform::Toggle>();
    // Sets the starting state without raising a change event, so building the panel does not look
    // like a player's tap.
    toggle->SetIsOnWithoutNotify(true);
    // One track and one knob texture serve both faces. The radius of 65 is half the switch's
    // height, which gives round ends.
    const Texture track = Rounded(size, 65.0f);
    const Texture knob = UiIcons::Disc();
    // Captures by reference, which is fine as long as it is called only inside this function.
    const auto face = [&](const char* name, const Color& color, float knobX) {
        GameObject* root = UiBuilder::Element(name, &object->transform(), Stretched());
        UiBuilder::Paint(root, color, track);
        UiBuilder::Paint(UiBuilder::Element("Knob", &root->transform(),
                                            Centred({knobX, 0.0f}, {108.0f, 108.0f})),
                         kText, knob);
        return root;
    };
    // The knob's edge reaches 55 + 54 = 109 of the track's half-width of 120. The 11 units left
    // equal the gap above and below it, (130 - 108) / 2. The off face mirrors this on the left.
    GameObject* on = face("On", kSwitchOn, 55.0f);
    GameObject* off = face("Off", kSwitchOff, -55.0f);
    auto* view = object->AddComponent<ui::UIToggle>();
    view->Configure({.toggle = toggle, .toggleOnRoot = on, .toggleOffRoot = off});
    return view;
}

game::GameSettingView* BuildSettingsPanel(Transform* canvas) {
    GameObject* panel = UiBuilder::Element("SettingsPanel", canvas, Stretched());
    // The contents hang under an extra object that the popup receives as its root. The view and
    // the animator sit on the panel above it, so switching the root off would leave them active.
    GameObject* root = UiBuilder::Element("Root", &panel->transform(), Stretched());
    Dim(&root->transform());
    GameObject* card = Card(&SafeArea(&root->transform())->transform(), {880.0f, 1000.0f});
    Text(card, "SETTINGS", 100, kSettings,
         {.anchorMin = {0.0f, 1.0f},
          .anchorMax = {1.0f, 1.0f},
          .pivot = {0.5f, 1.0f},
          .position = {0.0f, -70.0f},
          .size = {0.0f, 150.0f}});
    // The rows are 170 units apart and 150 tall, so 20 lie between them. The first starts 260
    // units from the card's top, 40 below the title; the last ends 250 above the bottom, 30 above
    // the close button.
    ui::UIToggle* sound = SettingRow(card, "SOUND", 165.0f);
    ui::UIToggle* music = SettingRow(card, "MUSIC", -5.0f);
    ui::UIToggle* vibration = SettingRow(card, "VIBRATION", -175.0f);
    ui::UIButton* close = CaptionButton("Close", &card->transform(),
                                        {.anchorMin = {0.5f, 0.0f},
                                         .anchorMax = {0.5f, 0.0f},
                                         .position = {0.0f, 140.0f},
                                         .size = {460.0f, 160.0f}},
                                        kSettings, "CLOSE");
    PanelAnimation::Settings look;
    // One level deeper than in the result panels because of the Root object. No button path is
    // set, as the close button appears together with the card.
    look.contentPath = "Root/SafeArea/Card";
    auto* animator = panel->AddComponent<platform::Animator>(InGameUiAnimation::Popup(look));
    auto* view = panel->AddComponent<game::GameSettingView>();
    view->Configure({.popup = {.root = root, .animator = animator, .closeButton = close},
                     .soundToggle = sound,
                     .musicToggle = music,
                     .vibrationToggle = vibration});
    return view;
}

// P cannot be deduced from its nested Settings type, so callers must name the presenter. In return
// they can pass a plain braced list, which is converted to that presenter's own settings.
template <class P>
P* AddPresenter(GameObject* object, const typename P::Settings& settings) {
    auto* presenter = object->AddComponent<P>();
    presenter->Configure(settings);
    return presenter;
}

GameObject* BuildCanvas() {
    GameObject* canvasObject = GameObject::Create(InGameCanvasName);
    auto* canvasRect = canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<platform::Canvas>();
    Transform* canvas = &canvasObject->transform();

    // Drawn first, hit last: every touch that no control takes lands on the surface.
    GameObject* surface = UiBuilder::Element("TouchSurface", canvas, Stretched());
    // Fully transparent but still a touch target; without the last argument the layer would not
    // catch the touches that TouchInput is there to read.
    UiBuilder::Paint(surface, Color::Clear(), nullptr, true);
    auto* touchInput = surface->AddComponent<ui::TouchInput>();

    Transform* hud = &SafeArea(canvas)->transform();
    // Renamed to tell it apart from the other safe areas. That is possible here because no
    // animation path runs through it.
    hud->gameObject().SetName("Hud");
    game::WaitGameStartView* prompt = BuildPrompt(hud);
    game::LevelView* level = BuildLevel(hud);
    ui::UIButton* settingsButton =
        IconButton("SettingsButton", hud, TopLeftButton(), UiIcons::Gear());
    ui::UIButton* retryButton = IconButton("RetryButton", hud, TopLeftButton(), UiIcons::Retry());
    // It occupies the same box as the settings button and was made after it, so if left active it
    // would cover that button.
    retryButton->gameObject().SetActive(false);  // shown once play begins
    game::AttackButtonView* attackRow = BuildAttackRow(hud);
    // Over the world and under the panels; the world under the attack buttons counts as hidden.
    const auto* rowRect = attackRow->gameObject().GetComponent<RectTransform>();
    // The row's offset plus the part of its height above the pivot gives its top edge: 70 + 280 *
    // (1 - 0) = 350. Taking the pivot into account keeps this right if the row is anchored
    // differently within its own height.
    game::EdgeMarkerView* edgeMarkers = EdgeMarkerLook::Build(
        hud, rowRect->AnchoredPosition().y + rowRect->SizeDelta().y * (1.0f - rowRect->Pivot().y));
    // The level keeps no timer on screen: the view stands without labels.
    auto* timer = GameObject::Create("Timer", hud)->AddComponent<game::TimerView>();

    // Made after the HUD, so each panel covers it. Among the panels the settings come last and are
    // drawn over the two results.
    game::ClearResultView* clear = BuildClearPanel(canvas);
    game::GameOverResultView* gameOver = BuildGameOverPanel(canvas);
    game::GameSettingView* settings = BuildSettingsPanel(canvas);
    // Over the panels, so that the coins flying from the clear panel land on a bright counter.
    Transform* top = &SafeArea(canvas)->transform();
    top->gameObject().SetName("CounterLayer");
    // On a safe area of its own, so the counter keeps the same distance from the screen's edges as
    // the HUD's controls.
    game::CoinView* coin = BuildCoinCounter(top);

    auto* manager = canvasObject->AddComponent<game::UIManager>();
    // Runs when all views exist, since each presenter needs its view. The presenters are created
    // inside this list, which is evaluated from top to bottom, so the order of the fields is also
    // the order in which the components are added. They sit on the canvas object and not on their
    // views, so hiding a panel or a button does not deactivate its presenter.
    manager->Configure({
        .canvasRect = canvasRect,
        .touchInput = touchInput,
        .waitGameStartViewPresenter =
            AddPresenter<game::WaitGameStartViewPresenter>(canvasObject, {.view = prompt}),
        .timerViewPresenter = AddPresenter<game::TimerViewPresenter>(canvasObject, {.view = timer}),
        .coinViewPresenter = AddPresenter<game::CoinViewPresenter>(canvasObject, {.view = coin}),
        .clearResultViewPresenter =
            AddPresenter<game::ClearResultViewPresenter>(canvasObject, {.view = clear}),
        .gameOverResultViewPresenter =
            AddPresenter<game::GameOverResultViewPresenter>(canvasObject, {.view = gameOver}),
        .levelViewPresenter = AddPresenter<game::LevelViewPresenter>(canvasObject, {.view = level}),
        .gameSettingViewPresenter = AddPresenter<game::GameSettingViewPresenter>(
            canvasObject, {.view = settings, .gameSettingButton = settingsButton}),
        .retryViewPresenter =
            AddPresenter<game::RetryViewPresenter>(canvasObject, {.retryButton = retryButton}),
        .attackButtonViewPresenter =
            AddPresenter<game::AttackButtonViewPresenter>(canvasObject, {.view = attackRow}),
        .edgeMarkerViewPresenter =
            AddPresenter<game::EdgeMarkerViewPresenter>(canvasObject, {.view = edgeMarkers}),
    });
    return canvasObject;
}

}  // namespace

// The builder is handed over as a function and the prefab is made once, on the first call. Prefab
// and object share InGameCanvasName, so the canvas can be recognised by the same name in both
// forms.
const platform::Prefab& InGameCanvas() {
    static const platform::Prefab prefab(InGameCanvasName, BuildCanvas);
    return prefab;
}

}  // namespace content
