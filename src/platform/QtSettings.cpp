#include "platform/QtSettings.h"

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

QtSettings::QtSettings()
#ifdef Q_OS_WIN
    : store_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "ZELK", "ZELK")){}
#else
    : store_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "ZELK", "ZELK")) {
}
#endif

      QtSettings::QtSettings(const QString& iniPath)
    : store_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {
}

QtSettings::~QtSettings() = default;

std::string QtSettings::get(const std::string&, const std::string& section, const std::string& key,
                            const std::string& def) const {
    QVariant v = store_->value(keyPath(section, key));
    // QSettings keeps the section "General" of an INI file as "[%General]"; a
    // file edited by hand under "[General]" holds its keys at the top level.
    if (!v.isValid() && section == "General") v = store_->value(keyPart(key));
    if (!v.isValid()) return def;
    // A value edited by hand with unquoted commas ("9600,N,8,1") reads back as a
    // list; the program stores texts only, so it is joined again.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',').toStdString();
    return v.toString().toStdString();
}

void QtSettings::set(const std::string&, const std::string& section, const std::string& key,
                     const std::string& value) {
    store_->setValue(keyPath(section, key), QString::fromStdString(value));
}

void QtSettings::erase(const std::string&, const std::string& section, const std::string& key) {
    store_->remove(keyPath(section, key));
}

void QtSettings::sync() { store_->sync(); }
