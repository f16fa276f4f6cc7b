#include "platform/QtSettings.h"

#include <QSettings>
#include <QStringList>

namespace {
// QSettings treats "/" and "\" in a key as group separators: a section or key
// holding one would land elsewhere, so both are kept as plain characters.
QString keyPath(const std::string& section, const std::string& key) {
    auto part = [](const std::string& s) {
        QString q = QString::fromStdString(s);
        q.replace('/', '_').replace('\\', '_');
        return q;
    };
    return part(section) + '/' + part(key);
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
    const QVariant v = store_->value(keyPath(section, key));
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
