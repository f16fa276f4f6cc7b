#pragma once
// The settings store of the running program: QSettings under the organisation
// "ZELK", one store per application name, as the per-user application
// settings area keeps them apart. The program's settings live under the
// application key "ZELK" (an INI file ZELK.ini in the user's configuration
// folder on Linux, the per-user registry area on Windows); the main window's
// placement lives under the application title, in a store of its own.
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "base/AppSettings.h"
#include "base/Settings.h"

class QSettings;

class QtSettings : public Settings, public ErasableSettings {
public:
    // The user's stores of the program.
    QtSettings();
    // INI files of their own (tests, or a store moved beside the program): the
    // application key's settings in iniPath, any other application's in the
    // file of its name beside it.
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
    QSettings& store(const std::string& app) const;

    QString iniPath_;  // empty: the user's stores
    mutable std::map<std::string, std::unique_ptr<QSettings>> stores_;
};
