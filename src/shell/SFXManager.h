// The scene's sound cues: one sound source per cue, three of them picking a random clip each time
// (sword, enemy attack, death).
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class SFXManager : public Script {
public:
    Ref<SoundSource> clickSFX;
    Ref<SoundSource> succesfulSFX;
    Ref<SoundSource> deniedSFX;
    Ref<SoundSource> gemsSFX;
    Ref<SoundSource> chestSFX;
    Ref<SoundSource> timerClockingSFX;
    Ref<SoundSource> magicHitSFX;
    std::vector<SoundClip> swordsSFXClips;
    Ref<SoundSource> swordsSFX;
    std::vector<SoundClip> enemyAttackSFXClips;
    Ref<SoundSource> enemyAttackSFX;
    std::vector<SoundClip> deathSFXClips;
    Ref<SoundSource> deathSFX;
    Ref<SoundSource> shieldSFX;
    static void Describe(TypeBuilder<SFXManager>& t);

    void PlayClickSFX();
    void PlaySuccesfulSFX();
    void PlayDeniedSFX();
    void PlayGemsSFX();
    void PlayChestSFX();
    void PlayTimerClockingSFX();
    void PlayMagicHitSFX();
    void PlayRandomSwordSFX();
    void PlayEnemyAttackSFX();
    void PlayShieldSFX();
    void PlayRandomDeathSFX();
};

// Sets a uniformly drawn clip of `clips` on `source` and plays it; nothing when either is missing.
void PlayRandomClip(const std::vector<SoundClip>& clips, SoundSource* source);

}  // namespace pd
