#pragma once
// The application's settings, reached only through this seam so that the core
// stays free of the platform. Values are texts kept by application name,
// section and key; a value that was never stored reads as its default.
#include <map>
#include <string>
#include <tuple>

class Settings {
public:
    virtual ~Settings() = default;
    virtual std::string get(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) const = 0;
    virtual void set(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

// Settings held in memory: used by the tests and whenever no store is installed.
class MemorySettings : public Settings {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& def) const override;
    void set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    bool has(const std::string& app, const std::string& section, const std::string& key) const;

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

namespace Global {
// The application key under which every setting of the program is kept.
inline constexpr const char* kAppKey = "ZELK";

// The settings in use. Start-up installs the platform store; until then, and in
// tests, an in-memory store answers.
Settings& settings();
void installSettings(Settings* s);  // nullptr returns to the in-memory store

// Shorthands for the application key "ZELK".
std::string getSetting(const std::string& section, const std::string& key, const std::string& def);
void saveSetting(const std::string& section, const std::string& key, const std::string& value);
}  // namespace Global
