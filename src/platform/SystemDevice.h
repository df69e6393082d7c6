// The real device: system clock and calendar, the preferred locale reported by the system,
// links opened in the system browser, and the developer log written to stderr and to
// pocketduel.log in the data folder.
#pragma once
#include <cstdio>

#include "Device.h"

namespace pd {

class SystemDevice : public Device {
public:
    explicit SystemDevice(const std::string& dataDir);
    ~SystemDevice() override;
    int64_t UtcNowSeconds() override;
    LocalDate Today() override;
    std::string SystemLanguage() override;
    bool NetworkReachable() override;
    void OpenUrl(const std::string& url) override;
    void Log(std::string_view line) override;

private:
    std::FILE* logFile_ = nullptr;
};

}  // namespace pd
