/*
 * Turns a timed text script into pointer, key and text input for the engine. Parsing stops at the
 * first malformed line and otherwise stores the commands in time order, so a single index is
 * enough to walk them later. Feed first lets go of the keys pressed by the call before, then
 * advances a drag under way, then runs the commands whose time has come. Keys are held from one
 * Feed call to the next, so it has to be called once a frame. A drag outlives the call that starts
 * it through a queue of waiting pointer events.
 */
#include "ScriptPlayer.h"

#include <cstdlib>
#include <sstream>

#include "Assets.h"
#include "Engine.h"
#include "Input.h"
#include "TypeRegistry.h"
#include "UISystem.h"

namespace pd {

std::string ScriptPlayer::Load(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return path + ": cannot read the script";
    return Parse(text, path);
}

std::string ScriptPlayer::Parse(const std::string& text, const std::string& shownName) {
    file_ = shownName;
    commands_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double last = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        std::istringstream words(line);
        Command c;
        c.line = number;
        std::string time;
        words >> time >> c.verb;
        char* end = nullptr;
        c.time = std::strtod(time.c_str(), &end);
        const std::string where = shownName + ":" + std::to_string(number) + ": ";
        // strtod leaves end at the start of an empty string, where *end is also '\0', so the empty
        // case needs its own test. For "1.5s" end stops at the s and the line is refused.
        if (time.empty() || *end != '\0' || c.time < 0) return where + "a line starts with the time in seconds, got \"" + time + "\"";
        if (c.time < last) return where + "the times must not go backwards";
        last = c.time;
        std::string rest;
        // What follows the verb is taken whole, so typed text keeps its inner spaces; with nothing
        // there, rest stays empty.
        std::getline(words >> std::ws, rest);
        if (c.verb == "click") {
            if (rest.empty() || rest.find(' ') != std::string::npos) return where + "click takes one object path";
            c.argument = rest;
        } else if (c.verb == "key") {
            if (!IsKnownKeyName(rest)) return where + "unknown key \"" + rest + "\"";
            c.argument = rest;
        } else if (c.verb == "text") {
            c.argument = rest;
        } else if (c.verb == "drag") {
            std::istringstream parts(rest);
            std::string dx;
            parts >> c.argument >> dx;
            c.amount = std::strtof(dx.c_str(), &end);
            if (c.argument.empty() || dx.empty() || *end != '\0') return where + "drag takes an object path and a distance in pixels";
        } else if (c.verb == "screenshot") {
            if (rest.empty()) return where + "screenshot takes a file name";
            c.argument = rest;
        } else {
            return where + "unknown command \"" + c.verb + "\" (click, key, text, drag, screenshot)";
        }
        commands_.push_back(c);
    }
    return "";
}

bool ScriptPlayer::Feed(Engine& engine) {
    Input& input = engine.input();
    for (auto& k : releaseNextFrame_) input.ReleaseKey(k);
    releaseNextFrame_.clear();

    // Pointer events of drags and clicks, spread over frames.
    if (!pendingPointer_.empty()) {
        if (pendingPointer_.front().frames > 0) {
            --pendingPointer_.front().frames;
        } else {
            while (!pendingPointer_.empty() && pendingPointer_.front().frames == 0) {
                // Copied out first, because the erase below destroys the front element.
                const Pending p = pendingPointer_.front();
                pendingPointer_.erase(pendingPointer_.begin());
                input.AddPointer({static_cast<PointerEvent::Type>(p.type), p.position});
            }
        }
    }

    // The small tolerance lets a command due at 0.3 run when the summed frame times come to a hair
    // less. A long frame can make several commands due, and they run in file order within one
    // call. The index moves on before the command runs, so a failed one is not tried again.
    while (next_ < commands_.size() && commands_[next_].time <= engine.time() + 1e-9) {
        const Command& c = commands_[next_++];
        const std::string where = file_ + ":" + std::to_string(c.line) + ": ";
        if (c.verb == "key") {
            input.PressKey(c.argument);
            releaseNextFrame_.push_back(c.argument);
        } else if (c.verb == "text") {
            input.AddText(c.argument);
        } else if (c.verb == "screenshot") {
            if (onScreenshot) onScreenshot(c.argument);
        } else {
            SceneObject* o = engine.FindByPath(c.argument);
            Rect r;
            if (!o) {
                error_ = where + "no object \"" + c.argument + "\" in the loaded scenes";
                return false;
            }
            if (!engine.ui().ScreenRect(*o, r)) {
                error_ = where + "\"" + c.argument + "\" is not on a canvas";
                return false;
            }
            const Vector2 centre = r.Center();
            if (c.verb == "click") {
                input.AddPointer({PointerEvent::Type::Down, centre});
                input.AddPointer({PointerEvent::Type::Up, centre});
            } else {  // drag: press, then eight moves a frame apart, then release
                input.AddPointer({PointerEvent::Type::Down, centre});
                const int steps = 8;
                // With a distance of 80 the moves land 10, 20 and so on up to 80 pixels right of
                // the centre; a negative distance goes left, and y stays put.
                for (int i = 1; i <= steps; ++i)
                    pendingPointer_.push_back({i == 1 ? 0 : 1, 1, {centre.x + c.amount * i / steps, centre.y}});
                pendingPointer_.push_back({1, 2, {centre.x + c.amount, centre.y}});
            }
        }
    }
    return true;
}

}  // namespace pd
