/*
 * After the base initialisation, copies the saved coin amount to the counter once; without a view
 * or a save the counter is left alone.
 */
#include "ui/CoinViewPresenter.h"

#include "persistence/SaveDataManager.h"
#include "ui/CoinView.h"

namespace ui {

void CoinViewPresenter::Initialize(ui::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    CoinView* view = View();
    const persistence::SaveData* save = persistence::SaveDataManager::SaveData();
    if (view != nullptr && save != nullptr) {
        view->SetCoin(save->Coin.Value());
    }
}

}  // namespace ui
