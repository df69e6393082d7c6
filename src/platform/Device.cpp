/*
 * Stores log lines for tests to look up.
 */
#include "Device.h"

#include <algorithm>
#include <cstdio>

namespace pd {

void TestDevice::Log(std::string_view line) {
    logLines.emplace_back(line);
    // A string_view need not end in a zero byte, so its length is passed.
    if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool TestDevice::Logged(std::string_view line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
}

}  // namespace pd
