#include "GameSceneDataBox.h"

namespace pd {

void GameSceneDataBox::Describe(TypeBuilder<GameSceneDataBox>& t) {
    t.Field("enemyToLoadKeyCode", &GameSceneDataBox::enemyToLoadKeyCode);
}

void GameSceneDataBox::Awake() {
    if (FindObjectsOfType<GameSceneDataBox>().size() >= 2) {
        Destroy(sceneObject());  // the older box, with its key code, stays the only one
        return;
    }
    DontDestroyOnLoad(sceneObject());
}

}  // namespace pd
