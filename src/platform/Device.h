// What the game asks of the phone (or desktop) it runs on: the clock and calendar, the system
// language, the network, opening links, the frame-rate target and the developer log.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

struct LocalDate {
    int year = 1970, month = 1, day = 1;  // day of the month 1..31
};

class Device {
public:
    virtual ~Device() = default;
    virtual int64_t UtcNowSeconds() = 0;  // whole seconds since 1970-01-01 00:00 UTC
    virtual LocalDate Today() = 0;        // the local calendar date
    // The system language as an English name: "English", "Russian", "Ukrainian", ...
    virtual std::string SystemLanguage() = 0;
    virtual bool NetworkReachable() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    // A plain line in the developer log; the player never sees it.
    virtual void Log(std::string_view line) = 0;

    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const { return targetFrameRate_; }

private:
    int targetFrameRate_ = 60;
};

// The stand-in for tests: every answer is set by the test, every log line is kept.
class TestDevice : public Device {
public:
    int64_t utcNow = 1767225600;  // 2026-01-01 00:00 UTC
    LocalDate today{2026, 1, 1};
    std::string language = "English";
    bool reachable = true;
    std::vector<std::string> openedUrls;
    std::vector<std::string> logLines;
    bool echo = false;  // also print log lines to stderr

    int64_t UtcNowSeconds() override { return utcNow; }
    LocalDate Today() override { return today; }
    std::string SystemLanguage() override { return language; }
    bool NetworkReachable() override { return reachable; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void Log(std::string_view line) override;
    bool Logged(std::string_view line) const;  // was exactly this line written?
};

}  // namespace pd
