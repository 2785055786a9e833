/*
 * Hands one speed on to the elements, which then move themselves in their own Update.
 */
#include "game/stage/Building.h"

#include "game/stage/BuildingElement.h"

namespace game {

void Building::SetMoveSpeed(float speed) {
    for (const platform::Ref<BuildingElement>& element : _settings.elements) {
        if (element) {
            element->SetMoveSpeed(speed);
        }
    }
}

}  // namespace game
