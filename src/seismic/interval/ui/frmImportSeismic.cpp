#include "seismic/interval/ui/frmImportSeismic.h"

#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "app/DMTGlobal.h"
#include "app/Strings.h"
#include "app/ui/Captions.h"
#include "app/ui/WindowHelpers.h"
#include "seismic/interval/StrikeImport.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"

namespace seismicImport {
namespace {
// The strikes are filed into the vertical's test as stored, then the
// vertical's own record of the test is read again so that it holds them too.
int16_t importStrikes(const std::filesystem::path& folder, cls_VERTICAL& vertical) {
    cls_VTEST test;
    test.setStrWave("S", vertical.VsFolder, vertical.VsTIElabFile);
    test.loadInfo();
    const int16_t found = FS::importSeismicStrikes(folder, test, [](int, int) { Global::doEvents(); });
    if (vertical.VsTEST) vertical.VsTEST->loadInfo();
    return found;
}
}  // namespace

Importers& importers() {
    static Importers i{importStrikes, {}};
    return i;
}
}  // namespace seismicImport

frmImportSeismic::frmImportSeismic(QWidget* parent) : QDialog(parent) {
    setObjectName("frmImportSeismic");
    lbl_Message = new QLabel(this);
    lbl_Message->setObjectName("lbl_Message");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Message);
    loadStrings();
}

void frmImportSeismic::setMode(int16_t iMode, const std::filesystem::path& strDir) {
    mode_ = iMode;
    folder_ = strDir;
    lbl_Message->setFont(QFont("MS Sans Serif", 10));
    lbl_Message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbl_Message->setContentsMargins(0, 16, 0, 0);
    setFixedHeight(100);
}

void frmImportSeismic::loadStrings() {
    setWindowTitle(ui::caption(1400));
    lbl_Message->setText(ui::caption(1401));
}

void frmImportSeismic::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(0, this, [this] { runAndClose(); });
}

void frmImportSeismic::runAndClose() {
    DMTGlobal::hourglassOn(this);
    // Lets the window be drawn before the import holds the thread.
    QThread::msleep(200);
    Global::doEvents();
    if (mode_ == 0 || mode_ == 1) execute();
    DMTGlobal::hourglassOff(this);
    accept();
}

void frmImportSeismic::execute() {
    if (!startup::gEditedVertical) return;
    const auto& importer = mode_ == 0 ? seismicImport::importers().strikes : seismicImport::importers().pseudo;
    if (!importer) {
        DMTGlobal::showError(DMTGlobal::kErrFileAccess,
                             "The import of compression-wave seismograms is not available: " + folder_.string());
        return;
    }
    if (importer(folder_, *startup::gEditedVertical) < 1) {
        Strings::msgBoxStringReplaced(1402, folder_.string(), Prompt::Exclamation, Strings::getString(101));
    }
}
