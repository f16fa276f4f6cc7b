#pragma once
// The settings store of the running program: QSettings under organisation and
// application "ZELK" (an INI file in the user's configuration folder on Linux,
// the per-user registry area on Windows). The application key "ZELK" and the
// application title under which the main window keeps its placement both land
// in this one store; their sections do not overlap.
#include <QString>
#include <memory>

#include "base/AppSettings.h"
#include "base/Settings.h"

class QSettings;

class QtSettings : public Settings, public ErasableSettings {
public:
    // The user's store of the program.
    QtSettings();
    // An INI file of its own (tests, or a store moved beside the program).
    explicit QtSettings(const QString& iniPath);
    ~QtSettings() override;

    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& def) const override;
    void set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    void erase(const std::string& app, const std::string& section, const std::string& key) override;

    // Writes pending changes to disk (QSettings also does it on its own).
    void sync();

private:
    std::unique_ptr<QSettings> store_;
};
