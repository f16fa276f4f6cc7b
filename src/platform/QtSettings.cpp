#include "platform/QtSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {
// QSettings treats "/" and "\" in a key as group separators: a section or key
// holding one would land elsewhere, so both are kept as plain characters.
QString keyPart(const std::string& s) {
    QString q = QString::fromStdString(s);
    q.replace('/', '_').replace('\\', '_');
    return q;
}

QString keyPath(const std::string& section, const std::string& key) {
    return keyPart(section) + '/' + keyPart(key);
}
}  // namespace

QtSettings::QtSettings() = default;

QtSettings::QtSettings(const QString& iniPath) : iniPath_(iniPath) {}

QtSettings::~QtSettings() = default;

QSettings& QtSettings::store(const std::string& app) const {
    auto& slot = stores_[app];
    if (slot) return *slot;
    const QString name = keyPart(app);
    if (!iniPath_.isEmpty()) {
        const QString path =
            app == Global::kAppKey ? iniPath_ : QFileInfo(iniPath_).absoluteDir().filePath(name + ".ini");
        slot = std::make_unique<QSettings>(path, QSettings::IniFormat);
    } else {
#ifdef Q_OS_WIN
        slot = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "ZELK", name);
#else
        slot = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "ZELK", name);
#endif
    }
    return *slot;
}

std::string QtSettings::get(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) const {
    QSettings& settings = store(app);
    QVariant v = settings.value(keyPath(section, key));
    // QSettings keeps the section "General" of an INI file as "[%General]"; a
    // file edited by hand under "[General]" holds its keys at the top level.
    if (!v.isValid() && section == "General") v = settings.value(keyPart(key));
    if (!v.isValid()) return def;
    // A value edited by hand with unquoted commas ("9600,N,8,1") reads back as a
    // list; the program stores texts only, so it is joined again.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',').toStdString();
    return v.toString().toStdString();
}

void QtSettings::set(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) {
    store(app).setValue(keyPath(section, key), QString::fromStdString(value));
}

void QtSettings::erase(const std::string& app, const std::string& section, const std::string& key) {
    store(app).remove(keyPath(section, key));
}

void QtSettings::sync() {
    for (auto& [app, settings] : stores_) settings->sync();
}
