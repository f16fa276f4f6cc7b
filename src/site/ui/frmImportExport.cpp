/*
 * Asks for a folder and hands it to one of three SiteTransfer calls, chosen by a mode that is kept
 * as text. The caller has to run setSettings before exec, because mode_ decides both the title and
 * explanation in loadStrings and the branch taken in cmdOkClick. Typing and browsing both end in
 * txt_Path, and OK reads the folder from that box alone.
 */
#include "site/ui/frmImportExport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "site/CurrentVertical.h"
#include "site/SiteTransfer.h"

using ui::caption;
using ui::qtext;

frmImportExport::frmImportExport(QWidget* parent) : QDialog(parent) {
    setObjectName("frmImportExport");
    lbl_Explanation = new QLabel(this);
    lbl_Explanation->setObjectName("lbl_Explanation");
    txt_Path = new QLineEdit(this);
    txt_Path->setObjectName("txt_Path");
    txt_Path->setMinimumWidth(360);
    cmd_Browse = new QPushButton(this);
    cmd_Browse->setObjectName("cmd_Browse");
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");
    // In a QDialog push buttons are auto-default, so Enter in the path box would press one of
    // them; switched off, a transfer needs a deliberate click.
    for (QPushButton* b : {cmd_Browse, cmdOk, cmdCancel}) b->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lbl_Explanation, 0, 0, 1, 3);
    layout->addWidget(txt_Path, 1, 0, 1, 2);
    layout->addWidget(cmd_Browse, 1, 2);
    layout->addWidget(cmdOk, 2, 1);
    layout->addWidget(cmdCancel, 2, 2);

    connect(cmd_Browse, &QPushButton::clicked, this, [this] { cmdBrowseClick(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // mode_ is still empty here and matches no row of the table, so this sets the button texts
    // alone; title and explanation follow with setSettings.
    loadStrings();
}

void frmImportExport::setSettings(int mode) {
    // The number becomes the text that loadStrings and cmdOkClick compare with: 3 becomes "3". A
    // mode outside 1 to 3 matches nothing, which leaves the title as it was and makes OK close
    // without a transfer.
    mode_ = std::to_string(mode);
    loadStrings();
}

void frmImportExport::loadStrings() {
    cmd_Browse->setText(caption(134));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
    struct ModeText {
        const char* mode;
        int16_t title;
        const char* explanation;
    };
    static constexpr ModeText kModes[] = {
        {"1", 1500, "1501-1503"}, {"2", 1504, "1505-1507"}, {"3", 1508, "1509-1512"}};
    for (const ModeText& m : kModes) {
        if (mode_ != m.mode) continue;
        setWindowTitle(caption(m.title));
        lbl_Explanation->setText(qtext(Strings::getStringRange(m.explanation, 2)));
    }
}

void frmImportExport::showEvent(QShowEvent* event) {
    loadStrings();
    QDialog::showEvent(event);
}

void frmImportExport::cmdBrowseClick() {
    const std::filesystem::path folder = FS::browseForFolder({}, Global::gAppPath.root_path());
    // An empty result leaves the path already in the box untouched.
    if (!folder.empty()) txt_Path->setText(qtext(folder.string()));
}

void frmImportExport::cmdOkClick() {
    const std::string path = txt_Path->text().toStdString();
    if (path.empty()) {
        Global::msgBox(Strings::getString(1513) + Global::vbCrLf, Prompt::OkOnly, Strings::getString(101));
        return;
    }
    DMTGlobal::hourglassOn(this);
    const std::filesystem::path folder(path);
    // Mode 1 needs no open site. Modes 2 and 3 dereference gCurrentSite, so their branches test it
    // first.
    if (mode_ == "1") {
        SiteTransfer::importSite(folder);
    } else if (mode_ == "2" && startup::gCurrentSite) {
        SiteTransfer::exportSite(*startup::gCurrentSite, folder);
    } else if (mode_ == "3" && startup::gCurrentSite) {
        SiteTransfer::importVertical(*startup::gCurrentSite, folder);
    }
    DMTGlobal::hourglassOff(this);
    accept();
}
