/*
 * Plays the scene's sound cues through two helpers. Fixed cues go to PlayCue, which plays the
 * source with the clip it already has; sword, enemy attack and death go to PlayRandomClip, which
 * first puts a drawn clip on the source. Both do nothing without a source, so a scene may leave
 * cues unset. PlayRandomClip stays outside the unnamed namespace because the music scripts call it
 * too.
 */
#include "SFXManager.h"

namespace pd {

// Five play methods are listed by name here; the other six, such as PlayShieldSFX, are not.
void SFXManager::Describe(TypeBuilder<SFXManager>& t) {
    t.Field("clickSFX", &SFXManager::clickSFX)
        .Field("succesfulSFX", &SFXManager::succesfulSFX)
        .Field("deniedSFX", &SFXManager::deniedSFX)
        .Field("gemsSFX", &SFXManager::gemsSFX)
        .Field("chestSFX", &SFXManager::chestSFX)
        .Field("timerClockingSFX", &SFXManager::timerClockingSFX)
        .Field("magicHitSFX", &SFXManager::magicHitSFX)
        .Field("swordsSFXClips", &SFXManager::swordsSFXClips)
        .Field("swordsSFX", &SFXManager::swordsSFX)
        .Field("enemyAttackSFXClips", &SFXManager::enemyAttackSFXClips)
        .Field("enemyAttackSFX", &SFXManager::enemyAttackSFX)
        .Field("deathSFXClips", &SFXManager::deathSFXClips)
        .Field("deathSFX", &SFXManager::deathSFX)
        .Field("shieldSFX", &SFXManager::shieldSFX)
        .Method("PlayClickSFX", &SFXManager::PlayClickSFX)
        .Method("PlaySuccesfulSFX", &SFXManager::PlaySuccesfulSFX)
        .Method("PlayDeniedSFX", &SFXManager::PlayDeniedSFX)
        .Method("PlayGemsSFX", &SFXManager::PlayGemsSFX)
        .Method("PlayChestSFX", &SFXManager::PlayChestSFX);
}

namespace {
void PlayCue(const Ref<SoundSource>& source) {
    if (source) source->Play();
}
}  // namespace

void PlayRandomClip(const std::vector<SoundClip>& clips, SoundSource* source) {
    // This has to come before the draw, since an empty list has no valid index.
    if (clips.empty() || !source) return;
    // The index relies on Range leaving out its upper bound: three clips must give 0, 1 or 2.
    source->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    source->Play();
}

void SFXManager::PlayClickSFX() { PlayCue(clickSFX); }
void SFXManager::PlaySuccesfulSFX() { PlayCue(succesfulSFX); }
void SFXManager::PlayDeniedSFX() { PlayCue(deniedSFX); }
void SFXManager::PlayGemsSFX() { PlayCue(gemsSFX); }
void SFXManager::PlayChestSFX() { PlayCue(chestSFX); }
void SFXManager::PlayTimerClockingSFX() { PlayCue(timerClockingSFX); }
void SFXManager::PlayMagicHitSFX() { PlayCue(magicHitSFX); }
void SFXManager::PlayShieldSFX() { PlayCue(shieldSFX); }
void SFXManager::PlayRandomSwordSFX() { PlayRandomClip(swordsSFXClips, swordsSFX.get()); }
void SFXManager::PlayEnemyAttackSFX() { PlayRandomClip(enemyAttackSFXClips, enemyAttackSFX.get()); }
void SFXManager::PlayRandomDeathSFX() { PlayRandomClip(deathSFXClips, deathSFX.get()); }

}  // namespace pd
