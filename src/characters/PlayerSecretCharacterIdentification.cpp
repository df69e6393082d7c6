/*
 * Describes the two values of a secret character's task, its kind and its amount.
 */
#include "PlayerSecretCharacterIdentification.h"

namespace pd {

void PlayerSecretCharacterIdentification::Describe(TypeBuilder<PlayerSecretCharacterIdentification>& t) {
    t.Field("questTask", &PlayerSecretCharacterIdentification::questTask)
        .Field("questAmount", &PlayerSecretCharacterIdentification::questAmount);
}

}  // namespace pd
