/*
 * Asks for a confirmation without blocking and passes the answer on through one shared flag. OK
 * sets digitalGuage::gZeroRequested and then closes; Cancel only closes and leaves the flag as it
 * was. Closing also deletes the window, through WA_DeleteOnClose, so it has to be created with
 * new, and a plain pointer to it dangles afterwards.
 */
#include "acquisition/ui/frmZeroOffset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/LiveGauge.h"
#include "base/ui/Captions.h"

frmZeroOffset::frmZeroOffset(QWidget* parent) : QDialog(parent) {
    setObjectName("frmZeroOffset");
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* label = new QLabel(this);
    label->setObjectName("lblExplanation");
    label->setWordWrap(true);
    auto* ok = new QPushButton(this);
    ok->setObjectName("cmdOk");
    auto* cancel = new QPushButton(this);
    cancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        digitalGuage::gZeroRequested = true;
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    loadStrings();
}

void frmZeroOffset::loadStrings() {
    setWindowTitle(ui::caption(5159));
    findChild<QPushButton*>("cmdOk")->setText(ui::caption(121));
    findChild<QPushButton*>("cmdCancel")->setText(ui::caption(109));
    findChild<QLabel*>("lblExplanation")->setText(ui::caption(5124));
}
