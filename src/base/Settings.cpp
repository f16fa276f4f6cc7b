/*
 * Keeps settings in a map under application, section and key, and passes the global shorthands to
 * the installed store or else to one in memory.
 */
#include "base/Settings.h"

std::string MemorySettings::get(const std::string& app, const std::string& section, const std::string& key,
                                const std::string& def) const {
    // Looks up with find because operator[] would create the entry, and has() would then report
    // it.
    auto it = values_.find({app, section, key});
    return it == values_.end() ? def : it->second;
}

void MemorySettings::set(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& value) {
    values_[{app, section, key}] = value;
}

bool MemorySettings::has(const std::string& app, const std::string& section, const std::string& key) const {
    return values_.count({app, section, key}) != 0;
}

namespace Global {
namespace {
MemorySettings& fallbackSettings() {
    static MemorySettings s;
    return s;
}
// Not owned: the store must stay alive while it is installed.
Settings* gInstalled = nullptr;
}  // namespace

Settings& settings() { return gInstalled ? *gInstalled : fallbackSettings(); }
// Switching stores copies nothing; values saved earlier stay in the store that took them.
void installSettings(Settings* s) { gInstalled = s; }

std::string getSetting(const std::string& section, const std::string& key, const std::string& def) {
    return settings().get(kAppKey, section, key, def);
}

void saveSetting(const std::string& section, const std::string& key, const std::string& value) {
    settings().set(kAppKey, section, key, value);
}
}  // namespace Global
