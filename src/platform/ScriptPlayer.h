// Timed input from a file, for headless runs, demos and tests: one command a line,
//   T click OBJECT/PATH     press and release at the centre of a UI object
//   T key NAME              a key goes down (and up again on the next frame)
//   T text STRING           typed text for the focused input field
//   T drag OBJECT/PATH DX   drag from the object's centre by DX pixels across a few frames
//   T screenshot FILE.png   write the frame drawn at that moment
// with T in seconds of game time. Blank lines and lines starting with # are skipped.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Math.h"

namespace pd {

class Engine;

class ScriptPlayer {
public:
    // Reads the file; "" or the complaint naming the line.
    std::string Load(const std::string& path);
    std::string Parse(const std::string& text, const std::string& shownName);
    // Feeds the commands that are due into the engine's input; false (and `error`) when a line
    // names no object.
    bool Feed(Engine& engine);
    const std::string& error() const { return error_; }
    bool finished() const { return next_ >= commands_.size() && pendingPointer_.empty(); }
    std::function<void(const std::string&)> onScreenshot;

private:
    struct Command {
        double time = 0;
        std::string verb, argument;
        float amount = 0;
        int line = 0;
    };
    struct Pending {
        int frames;  // frames to wait before this event
        int type;    // 0 down, 1 move, 2 up
        Vector2 position;
    };
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::vector<std::string> releaseNextFrame_;
    std::vector<Pending> pendingPointer_;
    std::string file_, error_;
};

}  // namespace pd
