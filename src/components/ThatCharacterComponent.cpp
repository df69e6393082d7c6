/*
 * Describes a figure piece by its key code and its on or off status.
 */
#include "ThatCharacterComponent.h"

namespace pd {

void ThatCharacterComponent::Describe(TypeBuilder<ThatCharacterComponent>& t) {
    t.Field("componentKeyCode", &ThatCharacterComponent::componentKeyCode)
        .Field("componentStatus", &ThatCharacterComponent::componentStatus);
}

}  // namespace pd
