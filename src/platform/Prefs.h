// The player's saved state: integers and strings under text keys, kept on the device.
// A missing integer reads 0 (or the default asked for), a missing string reads "". Every write
// is committed before the call returns, so nothing is lost when the game is closed or crashes.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace pd {

using PrefValue = std::variant<int32_t, std::string>;

class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    // Every stored value, for the developer tools (--print-prefs); the game never lists keys.
    virtual std::map<std::string, PrefValue> All() = 0;
};

// A store that lives only in memory: the stand-in for tests that do not look at the file.
class MemoryPrefs : public Prefs {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        auto* v = std::get_if<int32_t>(&it->second);
        return v ? *v : defaultValue;
    }
    void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        auto* v = std::get_if<std::string>(&it->second);
        return v ? *v : defaultValue;
    }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    std::map<std::string, PrefValue> All() override { return values_; }

protected:
    std::map<std::string, PrefValue> values_;
};

}  // namespace pd
