// A tiny step sequencer for the music loops. Parts are written as text, one token per step,
// rendered note by note by instrument functions and mixed into a loop that is an exact number
// of bars long. Whatever rings past the end of the loop (note tails, reverb, echoes) wraps
// around to its start, so the last sample flows straight into the first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace sfx {

// One note as an instrument sees it: pitch, how long it is held, and how hard it is played.
struct Note {
    double hz;
    double seconds;
    double velocity;
};
using Instrument = Buffer (*)(const Note&, Rng&);

struct Event {
    int step;    // first step of the note
    int length;  // in steps
    int midi;
    double velocity;
};

struct Pattern {
    std::vector<Event> events;
    int steps = 0;             // length of the pattern in steps
    int step_sixteenths = 1;   // how long one step is
};

// Melodies and bass lines: whitespace-separated tokens, one per step. A note name ("A4", "C#5",
// "Bb1"), "-" to hold the previous note one more step, "." for a rest; "|" marks bars and is skipped.
Pattern parse_notes(const std::string& text, int step_sixteenths);
// Drums: one character per step: 'x' a hit, 'o' a soft (ghost) hit, '.' nothing; spaces and '|'
// are skipped.
Pattern parse_hits(const std::string& text, int step_sixteenths);
// Chords: tokens like "Am", "F", "E7", "Bbm7", with "-" and "." as in melodies. Every chord is
// voiced close around the MIDI note `center`, so the harmony stays in one register.
Pattern parse_chords(const std::string& text, int step_sixteenths, int center);
// Broken chords over a chord pattern: `order` holds one token per step, a digit picking a chord
// tone from the bottom (past the last tone it continues an octave up) or "." for a rest.
Pattern arpeggio(const Pattern& chords, const std::string& order, int step_sixteenths);
// `text` written `times` times in a row: repeated bars of a drum part.
std::string repeat(const std::string& text, int times);

// How a part sits in the mix.
struct Part {
    Instrument instrument;
    double gain;
    double reverb = 0.0;  // send to the shared room
    double echo = 0.0;    // send to the shared dotted-eighth echo
};

class Loop {
public:
    // The tempo must give a whole number of samples per sixteenth note, so that bars and the
    // loop itself are exact.
    Loop(int bpm, int beats_per_bar, int bars);

    int sixteenths() const { return sixteenths_; }
    int samples_per_sixteenth() const { return samples_per_sixteenth_; }
    std::size_t length() const { return dry_.size(); }

    // Renders every note of `pattern` and mixes it in. The pattern is repeated to fill the loop,
    // so its length must divide the loop's. `seed` varies the small humanising touches.
    void play(const Pattern& pattern, const Part& part, std::uint32_t seed);

    // Dry mix plus room and echo, with the effects run around the loop so their tails wrap.
    Buffer mixdown(double room_size) const;

private:
    void add(Buffer& bus, const Buffer& voice, std::size_t start, double gain);

    int sixteenths_;
    int samples_per_sixteenth_;
    Buffer dry_;
    Buffer reverb_send_;
    Buffer echo_send_;
};

}  // namespace sfx
