/*
 * Answers questions about the machine, such as time, date, language and network, through SDL and
 * system calls, and writes log lines to stderr and a file. The log file is the state shared here:
 * the constructor opens it, Log writes to it and the destructor closes it. With an empty data
 * folder or a failed open it stays null and lines go to stderr alone.
 */
#include "SystemDevice.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace pd {

SystemDevice::SystemDevice(const std::string& dataDir) {
    if (dataDir.empty()) return;
    // The previous run's log is kept beside the new one.
    std::error_code ec;
    const std::string path = dataDir + "/pocketduel.log";
    // Has to come before the open below, which empties the file. The error is ignored, as a first
    // run has no log to keep.
    std::filesystem::rename(path, path + ".old", ec);
    logFile_ = std::fopen(path.c_str(), "w");
}

SystemDevice::~SystemDevice() {
    if (logFile_) std::fclose(logFile_);
}

int64_t SystemDevice::UtcNowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDate SystemDevice::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so January arrives as 0 and leaves
    // as 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string SystemDevice::SystemLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    if (code.empty()) {
        const char* lang = std::getenv("LANG");
        // Keeps the language part: "de_DE.UTF-8" gives "de".
        if (lang) code = std::string(lang).substr(0, 2);
    }
    if (code == "ru") return "Russian";
    if (code == "uk") return "Ukrainian";
    if (code == "en") return "English";
    if (code == "de") return "German";
    if (code == "fr") return "French";
    if (code == "es") return "Spanish";
    if (code == "pl") return "Polish";
    if (code == "be") return "Belarusian";
    return code.empty() ? "Unknown" : code;
}

// No traffic is sent, so true means a usable local address, not that a server can be reached.
bool SystemDevice::NetworkReachable() {
    // Reachable when any interface other than the loopback is up with an address.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) reachable = true;
    }
    freeifaddrs(list);
    return reachable;
}

void SystemDevice::OpenUrl(const std::string& url) {
    SDL_OpenURL(url.c_str());
}

void SystemDevice::Log(std::string_view line) {
    // The view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (logFile_) {
        std::fprintf(logFile_, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed at each line so that the log is complete up to a crash.
        std::fflush(logFile_);
    }
}

}  // namespace pd
