/*
 * Connects the settings button, the panel's close button and its three switches to the save.
 * Opening shows the panel and then copies the saved values onto the switches; a switch change runs
 * the other way, into the save field, through Save and on to the matching apply method. The
 * switches share one handler, driven by a small table, and the subscriptions are tied to this
 * presenter.
 */
#include "game/screens/GameSettingViewPresenter.h"

#include <string_view>

#include "game/screens/GameSettingView.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"
#include "ui/UIButton.h"
#include "ui/UIToggle.h"

namespace game {

namespace {

using persistence::SaveData;

// One switch of the panel: the save field it writes, how the change is applied, and the line
// that reports it.
struct Switch {
    ui::UIToggle* toggle;
    // Member pointers rather than addresses inside one save object, so the handler can look up the
    // current save at each change.
    bool SaveData::*field;
    void (SaveData::*apply)() const;
    std::string_view message;
};

void SetFromSave(ui::UIToggle* toggle, bool value) {
    if (toggle != nullptr && toggle->Toggle() != nullptr) {
        toggle->Toggle()->SetIsOn(value);
    }
}

}  // namespace

void GameSettingViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    SubscribeGameEvents(HubGameEvents());
    SubscribeControls();
}

void GameSettingViewPresenter::SubscribeGameEvents(const GameEvents& events) {
    SetActiveOnEvent(events.onGameStart, _settings.gameSettingButton, false);
}

void GameSettingViewPresenter::SubscribeControls() {
    GameSettingView* view = View();
    if (ui::UIButton* open = _settings.gameSettingButton.Get()) {
        open->OnClickButtonObserver().Subscribe(*this, [this](ui::UIButton*) { OnOpen(); });
    }
    // The opening button is already connected at this point, so a missing view costs only the
    // close button and the switches.
    if (view == nullptr) {
        return;
    }
    if (ui::UIButton* close = view->CloseButton()) {
        close->OnClickButtonObserver().Subscribe(*this, [this](ui::UIButton*) {
            GameSettingView* panel = View();
            if (panel != nullptr && panel->IsShow()) {
                panel->Hide();
            }
        });
    }
    const Switch switches[] = {
        {view->SoundToggle(), &SaveData::IsEnableSE, &SaveData::SetupSoundSetting,
         "[{0}]SaveDataManager.SaveData.IsEnableSE set:[{1}]"},
        {view->MusicToggle(), &SaveData::IsEnableBGM, &SaveData::SetupSoundSetting,
         "[{0}]SaveDataManager.SaveData.IsEnableBGM set:[{1}]"},
        {view->VibrationToggle(), &SaveData::IsVibration, &SaveData::SetupVibrationSetting,
         "[{0}]SaveDataManager.SaveData.IsVibration set:[{1}]"},
    };
    for (const Switch& entry : switches) {
        if (entry.toggle == nullptr) {
            continue;
        }
        // The entry is captured by copy because the table is a local array, gone by the time the
        // handler runs.
        entry.toggle->OnValueChangedObserver().Subscribe(*this, [entry](ui::UIToggle* toggle) {
            SaveData* save = persistence::SaveDataManager::SaveData();
            if (save == nullptr || toggle->Toggle() == nullptr) {
                return;
            }
            const bool value = toggle->Toggle()->IsOn();
            // The field is set first so that Save stores the new value and the apply method, which
            // is passed no value, finds it in the save.
            save->*entry.field = value;
            persistence::SaveDataManager::Save();
            (save->*entry.apply)();
            platform::Log::Info(entry.message, "GameSettingViewPresenter",
                                value ? "True" : "False");
        });
    }
}

void GameSettingViewPresenter::OnOpen() {
    GameSettingView* view = View();
    // A click while the panel is already showing changes nothing, switches included.
    if (view == nullptr || view->IsShow()) {
        return;
    }
    view->Show();
    if (const SaveData* save = persistence::SaveDataManager::SaveData()) {
        SetFromSave(view->SoundToggle(), save->IsEnableSE);
        SetFromSave(view->MusicToggle(), save->IsEnableBGM);
        SetFromSave(view->VibrationToggle(), save->IsVibration);
    }
}

}  // namespace game
