/*
 * Pairs each output file with its renderer and turns raw renders into finished buffers. finished()
 * calls the entry's render function, then branches on its kind: cues are filtered, faded and
 * levelled as one-shots, while loops are only levelled, with the limiter working across the seam.
 * Levelling comes last because filtering and fading change the peak.
 */
#include "sounds.hpp"

namespace sfx {

const std::vector<SoundDef>& sound_table() {
    static const std::vector<SoundDef> table = {
        {"click.wav", SoundKind::Cue, 0.06, cue::click},
        {"success.wav", SoundKind::Cue, 0.6, cue::success},
        {"denied.wav", SoundKind::Cue, 0.35, cue::denied},
        {"gems.wav", SoundKind::Cue, 0.6, cue::gems},
        {"chest.wav", SoundKind::Cue, 1.0, cue::chest},
        {"timer_clock.wav", SoundKind::Cue, 3.1, cue::timer_clock},
        {"magic_hit.wav", SoundKind::Cue, 1.2, cue::magic_hit},
        {"sword_1.wav", SoundKind::Cue, 0.3, cue::sword_1},
        {"sword_2.wav", SoundKind::Cue, 0.3, cue::sword_2},
        {"sword_3.wav", SoundKind::Cue, 0.3, cue::sword_3},
        {"enemy_attack_1.wav", SoundKind::Cue, 0.35, cue::enemy_attack_1},
        {"enemy_attack_2.wav", SoundKind::Cue, 0.35, cue::enemy_attack_2},
        {"enemy_attack_3.wav", SoundKind::Cue, 0.35, cue::enemy_attack_3},
        {"death_1.wav", SoundKind::Cue, 0.8, cue::death_1},
        {"death_2.wav", SoundKind::Cue, 0.8, cue::death_2},
        {"death_3.wav", SoundKind::Cue, 0.8, cue::death_3},
        {"shield.wav", SoundKind::Cue, 0.5, cue::shield},
        {"music_menu_1.wav", SoundKind::Loop, 18.29, music::menu_1},
        {"music_menu_2.wav", SoundKind::Loop, 16.0, music::menu_2},
        {"music_battle_1.wav", SoundKind::Loop, 13.06, music::battle_1},
        {"music_battle_2.wav", SoundKind::Loop, 14.22, music::battle_2},
        {"music_boss_1.wav", SoundKind::Loop, 15.24, music::boss_1},
    };
    return table;
}

namespace {

constexpr double kCuePeakDb = -3.0;
constexpr double kLoopPeakDb = -6.0;

// Silence is left as it is, since a zero peak would make the gain a division by zero.
void normalize(Buffer& b, double peak_db) {
    const double p = peak(b);
    if (p > 0.0) scale(b, db_gain(peak_db) / p);
}

// Pushes the loudest moments into the limiter by `drive_db`, then sets the final peak.
void level(Buffer& b, double drive_db, double peak_db, bool circular) {
    // Starting from a 0 dB peak makes the drive relative to the sound's own loudest sample: a 4 dB
    // drive puts the ceiling near 0.63, whatever level the renderer produced.
    normalize(b, 0.0);
    limit(b, db_gain(-drive_db), 0.008, circular);
    normalize(b, peak_db);
}

// Cues: no rumble, no fizz at the very top, silent first and last samples.
void finish_cue(Buffer& b) {
    OnePole rumble;
    Biquad fizz(Biquad::Kind::LowPass, 6500.0, 0.707);
    for (double& x : b) x = fizz.process(rumble.highpass(x, 25.0));
    // Fading after the filters keeps their output from disturbing the silent edges.
    fade_edges(b, 0.002, 0.01);
    level(b, 2.0, kCuePeakDb, false);
}

}  // namespace

Buffer finished(const SoundDef& sound) {
    Buffer b = sound.render();
    // A loop gets no fade, which would be heard as a dip at every repeat.
    if (sound.kind == SoundKind::Cue) finish_cue(b);
    else level(b, 4.0, kLoopPeakDb, true);
    return b;
}

}  // namespace sfx
