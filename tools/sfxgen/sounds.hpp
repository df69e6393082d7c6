// The game's sound set: every file the generator writes, and how each one is made.
#pragma once

#include <string>
#include <vector>

#include "dsp.hpp"

namespace sfx {

enum class SoundKind {
    Cue,   // a one-shot effect: starts and ends in silence, peaks at -3 dBFS
    Loop,  // a music loop: seamless end-to-start, soft-limited, peaks at -6 dBFS
};

struct SoundDef {
    std::string file;
    SoundKind kind;
    double seconds;  // intended length
    Buffer (*render)();
};

const std::vector<SoundDef>& sound_table();

// Renders a sound and gives it its final level and edges, ready to be written.
Buffer finished(const SoundDef& sound);

namespace cue {
Buffer click();
Buffer success();
Buffer denied();
Buffer gems();
Buffer chest();
Buffer timer_clock();
Buffer magic_hit();
Buffer sword_1();
Buffer sword_2();
Buffer sword_3();
Buffer enemy_attack_1();
Buffer enemy_attack_2();
Buffer enemy_attack_3();
Buffer death_1();
Buffer death_2();
Buffer death_3();
Buffer shield();
}  // namespace cue

namespace music {
Buffer menu_1();
Buffer menu_2();
Buffer battle_1();
Buffer battle_2();
Buffer boss_1();
}  // namespace music

}  // namespace sfx
