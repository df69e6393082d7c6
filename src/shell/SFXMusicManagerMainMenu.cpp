/*
 * On waking, starts a random track and survives scene loads, unless another copy exists.
 */
#include "SFXMusicManagerMainMenu.h"

#include "SFXManager.h"

namespace pd {

void SFXMusicManagerMainMenu::Describe(TypeBuilder<SFXMusicManagerMainMenu>& t) {
    t.Field("musicAudioClips", &SFXMusicManagerMainMenu::musicAudioClips);
}

void SFXMusicManagerMainMenu::Awake() {
    // The count includes this object: the first copy sees 1, a later one sees 2.
    if (FindObjectsOfType<SFXMusicManagerMainMenu>().size() > 1) {
        Destroy(sceneObject());  // the music already playing continues
        return;
    }
    DontDestroyOnLoad(sceneObject());
    PlayRandomClip(musicAudioClips, GetComponent<SoundSource>());
}

}  // namespace pd
