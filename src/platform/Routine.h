// Timed routines: game behaviour that waits between its steps ("wait 2 s, then open the end
// window"). A routine is a C++20 coroutine started on a script with StartRoutine; the frame loop
// resumes it when its wait has ended. Waits: WaitSeconds, NextFrame and WaitUntil.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace pd {

struct WaitState {
    enum class Kind { None, Seconds, Frame, Until };
    Kind kind = Kind::None;
    double resumeAt = 0;     // game time at which a seconds-wait ends
    int64_t beganFrame = 0;  // a wait never ends in the frame it began
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The routine is registered first and then resumed at once by StartRoutine, so its body
        // runs up to the first wait within the call.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Records the wait on the suspended routine; implemented with the engine clock.
void BeginWait(Routine::Handle handle, WaitState::Kind kind, double seconds, std::function<bool()> until);

// Waits until `seconds` of game time have passed (resumes on the first frame at or past that
// moment); zero or less waits for the next frame.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { BeginWait(h, WaitState::Kind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { BeginWait(h, WaitState::Kind::Frame, 0, {}); }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { BeginWait(h, WaitState::Kind::Until, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

}  // namespace pd
