/*
 * Lays out a modal dialog with captions in the left column and values in the right one, the
 * disclaimer and the buttons spanning both. The program's title and version are constants set once
 * by the constructor; the other labels and the OK button get their text in loadStrings, which can
 * run again after a change of language. On Windows a further button looks up a system tool in the
 * registry and starts it.
 */
#include "app/ui/frmAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "base/AppSettings.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"

#ifdef Q_OS_WIN
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#endif

namespace {
// The parent owns the label. The name matters, because the texts are set later by looking the
// label up under it.
QLabel* addLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setModal(true);
    auto* grid = new QGridLayout(this);
    // lbl_Title and lblTitle are different labels: the name with the underscore is the caption,
    // the other one the value. The version and description rows follow the same pattern.
    grid->addWidget(addLabel(this, "lbl_Title"), 0, 0, Qt::AlignTop);
    grid->addWidget(addLabel(this, "lblTitle"), 0, 1);
    grid->addWidget(addLabel(this, "lbl_Version"), 1, 0, Qt::AlignTop);
    grid->addWidget(addLabel(this, "lblVersion"), 1, 1);
    grid->addWidget(addLabel(this, "lbl_Description"), 2, 0, Qt::AlignTop);
    grid->addWidget(addLabel(this, "lblDescription"), 2, 1);
    grid->addWidget(addLabel(this, "lblDisclaimer"), 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(this);
    ok->setObjectName("cmdOk");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* sysInfo = new QPushButton("System Info...", this);
    sysInfo->setObjectName("cmdSysInfo");
    connect(sysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
#ifndef Q_OS_WIN
    sysInfo->setVisible(false);
#endif
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    grid->addLayout(buttons, 4, 0, 1, 2);
    // Extra width goes to the values, not to the captions.
    grid->setColumnStretch(1, 1);
    setMinimumWidth(480);

    findChild<QLabel*>("lblTitle")->setText(startup::kAppTitle);
    findChild<QLabel*>("lblVersion")->setText(startup::kVersion);
    loadStrings();
}

void frmAbout::loadStrings() {
    setWindowTitle(ui::caption(100));
    findChild<QLabel*>("lbl_Title")->setText(ui::caption(3302) + ':');
    findChild<QLabel*>("lbl_Version")->setText(ui::caption(192) + ':');
    findChild<QLabel*>("lbl_Description")->setText(ui::caption(197) + ':');
    findChild<QLabel*>("lblDescription")->setText(ui::caption(3303));
    findChild<QLabel*>("lblDisclaimer")->setText(ui::caption(3304));
    findChild<QPushButton*>("cmdOk")->setText(ui::caption(121));
}

void frmAbout::StartSysInfo() {
#ifdef Q_OS_WIN
    // Both keys are only read.
    const QSettings tools("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                          QSettings::NativeFormat);
    const QString path = tools.value("PATH").toString();
    // An empty path or a failed start falls through to the second key.
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    const QSettings location("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location",
                             QSettings::NativeFormat);
    const QString folder = location.value("MSINFO").toString();
    const QString program = folder + "\\MSINFO32.EXE";
    // This key gives only a folder, so C:\Tools becomes C:\Tools\MSINFO32.EXE. An empty folder is
    // refused, as the path would then point to the root of the current drive.
    if (!folder.isEmpty() && QFileInfo(program).isFile() && QProcess::startDetached(program, {})) return;
#endif
    // Reached when neither attempt started the tool.
    Strings::msgBoxString(1);
}
