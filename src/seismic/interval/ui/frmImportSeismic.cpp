/*
 * Shows a message, runs one folder import and then accepts itself. setMode has to come before the
 * window is shown, because the first showEvent queues the run and a mode other than 0 or 1 ends it
 * without importing. The import works on the window's own thread and is given a callback that
 * handles pending events.
 */
#include "seismic/interval/ui/frmImportSeismic.h"

#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "base/DMTGlobal.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "seismic/pseudo/SeismicImport.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"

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
    // The zero timer waits for the event loop, so the run starts after exec() has begun and
    // accept() can end it. started_ keeps a second show event from importing again.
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
    cls_VERTICAL& v = *startup::gEditedVertical;
    auto pump = [](int, int) { Global::doEvents(); };
    if (mode_ == 0) {
        // The import gets a bare pointer to the test, so one is created first when the vertical
        // has none.
        if (!v.VsTEST) v.createNewVsTest();
        Seismic::runSeismicImport(0, folder_, {v.VsTEST.get(), nullptr, nullptr}, pump);
        return;
    }
    // The compression-wave import writes a new pseudo-interval test and an
    // empty true-interval test; the vertical then reads both as stored.
    cls_VPseudo pseudo;
    pseudo.strWaveType = "P";
    pseudo.strSeismogramFolder = v.VpFolder;
    pseudo.strFileSism = v.VpPISismFiles;
    if (!v.VpTEST) v.createNewVpTest();
    // A result above 0 makes the vertical's own pseudo-interval test, if it has one, load again;
    // the local object ends with this method.
    if (Seismic::runSeismicImport(1, folder_, {nullptr, &pseudo, v.VpTEST.get()}, pump) > 0) {
        if (v.VpPseudo) v.VpPseudo->loadData();
    }
}
