/*
 * Turns text parts into patterns of timed events, renders them through instrument functions and
 * mixes the voices into a loop of fixed length. Melodies and chords share one step reader and
 * differ only in how a token starts its events, while arpeggios are derived from an already parsed
 * chord pattern. Playing a part adds its voices to a dry bus and, if requested, to two effect
 * sends of the same length. The mixdown reads those buses without changing them, so it comes after
 * the parts it should contain. Unknown notes, chords or hits, and tempos or patterns that do not
 * fit, throw std::runtime_error.
 */
#include "sequencer.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace sfx {

namespace {

// Splits a part into its step tokens; bar lines "|" only help the reader.
std::vector<std::string> tokens(std::string text) {
    // Bars become spaces instead of being removed, so "A4|B4" still splits into two tokens.
    std::replace(text.begin(), text.end(), '|', ' ');
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Pitch class of a note letter with an optional sharp or flat; `pos` moves past what was read.
int pitch_class(const std::string& token, std::size_t& pos) {
    static const std::map<char, int> kLetters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                 {'G', 7}, {'A', 9}, {'B', 11}};
    // Past the end of the token '?' stands in; it is not in the map, so an empty token takes the
    // same error path as a wrong letter.
    const auto letter = kLetters.find(pos < token.size() ? token[pos] : '?');
    if (letter == kLetters.end()) throw std::runtime_error("not a note: " + token);
    int pc = letter->second;
    ++pos;
    if (pos < token.size() && token[pos] == '#') ++pc, ++pos;
    else if (pos < token.size() && token[pos] == 'b') --pc, ++pos;
    return (pc + 12) % 12;
}

int note_midi(const std::string& token) {
    std::size_t pos = 0;
    const int pc = pitch_class(token, pos);
    // Exactly one digit must remain and end the token, so both "C" and "C10" are rejected.
    if (pos >= token.size() || !std::isdigit(static_cast<unsigned char>(token[pos])) ||
        pos + 1 != token.size())
        throw std::runtime_error("note needs an octave digit: " + token);
    const int octave = token[pos] - '0';
    return 12 * (octave + 1) + pc;  // C4 = 60
}

// Chord tones as pitch classes: root first.
std::vector<int> chord_classes(const std::string& token) {
    std::size_t pos = 0;
    const int root = pitch_class(token, pos);
    // Whatever follows the root is the quality: in "Bbm7" the 'b' was already read as a flat,
    // which leaves "m7".
    const std::string quality = token.substr(pos);
    std::vector<int> steps;
    if (quality.empty()) steps = {0, 4, 7};
    else if (quality == "m") steps = {0, 3, 7};
    else if (quality == "7") steps = {0, 4, 7, 10};
    else if (quality == "m7") steps = {0, 3, 7, 10};
    else if (quality == "sus4") steps = {0, 5, 7};
    else throw std::runtime_error("unknown chord: " + token);
    // Wrapping keeps the chord's order but not ascending pitch: B7 gives 11, 3, 6, 9.
    for (int& s : steps) s = (root + s) % 12;
    return steps;
}

// Shared reading of "-" (hold) and "." (rest) for melodic and chord parts.
template <class Start>
Pattern parse_steps(const std::string& text, int step_sixteenths, Start start_note) {
    Pattern p;
    p.step_sixteenths = step_sixteenths;
    std::size_t open = 0;  // events of the note that "-" would extend
    for (const std::string& t : tokens(text)) {
        if (t == "-") {  // after a rest this simply holds the rest
            // Lengthens all events of the latest token, so the tones of a chord are held together.
            // "C5 - - D5" gives C5 a length of 3 and puts D5 at step 3. After a rest `open` equals
            // the event count and nothing grows.
            for (std::size_t i = open; i < p.events.size(); ++i) ++p.events[i].length;
        } else {
            // Must be set before start_note appends, so that it points at the first event of the
            // new token.
            open = p.events.size();
            if (t != ".") start_note(p, t);
        }
        // Holds and rests count as steps too. The increment comes last because start_note uses
        // p.steps as the position of the new event.
        ++p.steps;
    }
    return p;
}

// Runs a linear effect around the loop twice and keeps the second pass: by then the effect
// carries the tail of the loop's own end, exactly what it carries when the loop repeats.
template <class Effect>
Buffer around_the_loop(const Buffer& in, Effect&& effect) {
    // The effect keeps its state between passes, and the second pass overwrites the first. Input
    // older than one full loop is not represented, so the effect should die away within that time.
    Buffer out(in.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < in.size(); ++i) out[i] = effect(in[i]);
    return out;
}

}  // namespace

Pattern parse_notes(const std::string& text, int step_sixteenths) {
    return parse_steps(text, step_sixteenths, [](Pattern& p, const std::string& t) {
        p.events.push_back(Event{p.steps, 1, note_midi(t), 1.0});
    });
}

Pattern parse_hits(const std::string& text, int step_sixteenths) {
    Pattern p;
    p.step_sixteenths = step_sixteenths;
    for (char c : text) {
        if (c == ' ' || c == '|') continue;
        // Hits have no pitch in the text; 60 just fills the field. A ghost hit differs only by its
        // halved velocity.
        if (c == 'x') p.events.push_back(Event{p.steps, 1, 60, 1.0});
        else if (c == 'o') p.events.push_back(Event{p.steps, 1, 60, 0.5});
        else if (c != '.') throw std::runtime_error(std::string("unknown hit: ") + c);
        ++p.steps;
    }
    return p;
}

Pattern parse_chords(const std::string& text, int step_sixteenths, int center) {
    return parse_steps(text, step_sixteenths, [center](Pattern& p, const std::string& t) {
        const int low = center - 6;
        for (int pc : chord_classes(t)) {
            // Places each tone in the twelve semitones from center - 6 to center + 5. The extra +
            // 12 is needed because % keeps the sign of a negative difference. With center 66, low
            // is 60 and a D chord (2, 6, 9) becomes 62, 66, 69.
            const int midi = low + ((pc - low) % 12 + 12) % 12;
            p.events.push_back(Event{p.steps, 1, midi, 1.0});
        }
    });
}

Pattern arpeggio(const Pattern& chords, const std::string& order, int step_sixteenths) {
    const std::vector<std::string> picks = tokens(order);
    if (picks.empty()) throw std::runtime_error("empty arpeggio order");
    Pattern p;
    p.step_sixteenths = step_sixteenths;
    // Converts the length through sixteenths: 8 chord steps of 16 sixteenths make 64 steps of 2.
    p.steps = chords.steps * chords.step_sixteenths / step_sixteenths;
    for (int step = 0; step < p.steps; ++step) {
        // The order cycles over the entire pattern and does not restart when the chord changes.
        const std::string& pick = picks[static_cast<std::size_t>(step) % picks.size()];
        if (pick == ".") continue;
        const int at = step * step_sixteenths;
        std::vector<int> tones;
        for (const Event& e : chords.events) {
            const int from = e.step * chords.step_sixteenths;
            // Both patterns are compared in sixteenths. The end is exclusive, so a step on a chord
            // change picks up only the new chord.
            if (at >= from && at < from + e.length * chords.step_sixteenths) tones.push_back(e.midi);
        }
        if (tones.empty()) continue;
        // Chord events are stored root first, not by height: A around 66 is 69, 61, 64. Sorting
        // makes pick 0 the lowest tone.
        std::sort(tones.begin(), tones.end());
        const int index = std::stoi(pick);
        const int count = static_cast<int>(tones.size());
        // With three tones, pick 3 gives index 0 plus 12 semitones, the lowest tone an octave up;
        // with four tones it is simply the top one.
        p.events.push_back(Event{step, 1, tones[static_cast<std::size_t>(index % count)] + 12 * (index / count), 1.0});
    }
    return p;
}

std::string repeat(const std::string& text, int times) {
    // The space after each copy keeps the last token of one from merging with the first of the
    // next.
    std::string out;
    for (int i = 0; i < times; ++i) out += text + " ";
    return out;
}

Loop::Loop(int bpm, int beats_per_bar, int bars) : sixteenths_(4 * beats_per_bar * bars) {
    const int per_minute = kSampleRate * 60;
    // A remainder here would make the rounded sixteenths drift from the tempo. At 44100 Hz, for
    // example, 147 BPM would give 2646000 / 588 = 4500 samples exactly.
    if (per_minute % (bpm * 4) != 0)
        throw std::runtime_error("tempo " + std::to_string(bpm) + " has no whole-sample sixteenth");
    samples_per_sixteenth_ = per_minute / (bpm * 4);
    const auto n = static_cast<std::size_t>(sixteenths_) * static_cast<std::size_t>(samples_per_sixteenth_);
    dry_.assign(n, 0.0);
    reverb_send_.assign(n, 0.0);
    echo_send_.assign(n, 0.0);
}

void Loop::play(const Pattern& pattern, const Part& part, std::uint32_t seed) {
    const int span = pattern.steps * pattern.step_sixteenths;
    // The span is tested for zero before it is used as a divisor. In a loop of 128 sixteenths a
    // span of 16 repeats 8 times, while 48 would leave 32 over and throws.
    if (span <= 0 || sixteenths_ % span != 0)
        throw std::runtime_error("pattern of " + std::to_string(span) + " sixteenths does not fit a loop of " +
                                 std::to_string(sixteenths_));
    // One generator serves the whole part, for velocities as well as inside the instruments, so
    // repeats of a pattern vary. Reordering events or changing how many values an instrument draws
    // alters the notes that follow.
    Rng rng(seed);
    const double step_seconds = to_seconds(static_cast<std::size_t>(samples_per_sixteenth_)) * pattern.step_sixteenths;
    for (int repeat_at = 0; repeat_at < sixteenths_; repeat_at += span) {
        for (const Event& e : pattern.events) {
            const Note note{midi_hz(e.midi), e.length * step_seconds, e.velocity * (1.0 + 0.05 * rng.bipolar())};
            Buffer voice = part.instrument(note, rng);
            fade_edges(voice, 0.0005, 0.005);  // guard: every voice starts and ends silent
            // Computed from whole sixteenths each time, so no rounding error builds up: step 4 of
            // an eighth-note pattern repeated at 16 starts at sixteenth 24.
            const auto start = static_cast<std::size_t>(repeat_at + e.step * pattern.step_sixteenths) *
                               static_cast<std::size_t>(samples_per_sixteenth_);
            add(dry_, voice, start, part.gain);
            // Sends are scaled by the part's gain, so changing the gain keeps the balance of dry
            // and wet. Gain 0.1 with reverb 0.5 sends 0.05.
            if (part.reverb > 0.0) add(reverb_send_, voice, start, part.gain * part.reverb);
            if (part.echo > 0.0) add(echo_send_, voice, start, part.gain * part.echo);
        }
    }
}

void Loop::add(Buffer& bus, const Buffer& voice, std::size_t start, double gain) {
    // The modulo carries a release that outlasts the loop back to its beginning, even more than
    // once for a voice longer than the bus.
    for (std::size_t i = 0; i < voice.size(); ++i) bus[(start + i) % bus.size()] += voice[i] * gain;
}

Buffer Loop::mixdown(double room_size) const {
    Reverb room(room_size, 0.35);
    const Buffer wet = around_the_loop(reverb_send_, [&](double x) { return room.process(x); });
    // Three sixteenths tie the delay to the tempo: at 105 BPM that is about 0.43 seconds.
    Echo echo(to_seconds(static_cast<std::size_t>(3 * samples_per_sixteenth_)), 0.35, 2500.0);
    const Buffer echoes = around_the_loop(echo_send_, [&](double x) { return echo.process(x); });
    Buffer mix(dry_.size());
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = dry_[i] + wet[i] + echoes[i];
    OnePole dc;
    // The high-pass has memory as well, so it also goes around the loop; started from rest, it
    // would leave a mismatch where the end meets the start.
    return around_the_loop(mix, [&](double x) { return dc.highpass(x, 20.0); });
}

}  // namespace sfx
