/*
 * Copies the saved coin balance onto the counter once, after the base initialisation; without a
 * view or a save the counter keeps its number.
 */
#include "game/screens/CoinViewPresenter.h"

#include "game/screens/CoinView.h"
#include "persistence/SaveDataManager.h"

namespace game {

void CoinViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    CoinView* view = View();
    const persistence::SaveData* save = persistence::SaveDataManager::SaveData();
    if (view != nullptr && save != nullptr) {
        view->SetCoin(save->Coin.Value());
    }
}

}  // namespace game
