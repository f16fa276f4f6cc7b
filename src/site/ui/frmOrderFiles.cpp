/*
 * Lets the user rearrange a working list of the open site's verticals before anything is handed to
 * the site. The sort buttons and arrows change entries_ and then rebuild the list widget from it,
 * so a row number in the widget is also the index in entries_. OK passes the vector to
 * VerticalOrder::apply, and blnButtonCancelOk turns true only when that succeeds.
 */
#include "site/ui/frmOrderFiles.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "site/CurrentVertical.h"

using ui::caption;
using ui::qtext;

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& text = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Keeps Enter in the list from pressing a button the user did not choose.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

frmOrderFiles::frmOrderFiles(QWidget* parent) : QDialog(parent) {
    setObjectName("frmOrderFiles");
    lblListLabel = new QLabel(this);
    lblListLabel->setObjectName("lblListLabel");
    lst_Verticals = new QListWidget(this);
    lst_Verticals->setObjectName("lst_Verticals");
    cmdTestName = button(this, "cmdTestName");
    cmdFileDate = button(this, "cmdFileDate");
    lblMove = new QLabel(this);
    lblMove->setObjectName("lblMove");
    cmdMoveUp = button(this, "cmdMoveUp", QString::fromUtf8("\u25B2"));
    cmdMoveDown = button(this, "cmdMoveDown", QString::fromUtf8("\u25BC"));
    cmdOk = button(this, "cmdOk");
    cmdCancel = button(this, "cmdCancel");

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblListLabel, 0, 0);
    layout->addWidget(lst_Verticals, 1, 0, 5, 1);
    layout->addWidget(cmdTestName, 1, 1, 1, 2);
    layout->addWidget(cmdFileDate, 2, 1, 1, 2);
    layout->addWidget(lblMove, 3, 1, 1, 2);
    layout->addWidget(cmdMoveUp, 4, 1);
    layout->addWidget(cmdMoveDown, 4, 2);
    layout->addWidget(cmdOk, 6, 1);
    layout->addWidget(cmdCancel, 6, 2);

    connect(cmdTestName, &QPushButton::clicked, this, [this] { sortBy(VerticalOrder::byTestName); });
    connect(cmdFileDate, &QPushButton::clicked, this, [this] { sortBy(VerticalOrder::byNumber); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { move(true); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { move(false); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    loadStrings();
    // Without an open site entries_ stays empty, and the sort buttons and OK then return without
    // doing anything.
    if (startup::gCurrentSite) entries_ = VerticalOrder::fill(*startup::gCurrentSite);
    // Row -1 means no selection, so an arrow pressed before a row is chosen ends in the message in
    // move.
    showEntries(-1);
    blnButtonCancelOk = false;
}

void frmOrderFiles::loadStrings() {
    setWindowTitle(caption(1900));
    lblListLabel->setText(caption(1901));
    cmdTestName->setText(caption(1902));
    cmdFileDate->setText(caption(1903));
    lblMove->setText(caption(63));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmOrderFiles::showEntries(int selected) {
    // Clearing the widget also loses its current row, which is why the caller has to say which row
    // to select afterwards.
    lst_Verticals->clear();
    for (const auto& e : entries_) lst_Verticals->addItem(qtext(e.text));
    lst_Verticals->setCurrentRow(selected);
}

void frmOrderFiles::sortBy(void (*order)(std::vector<VerticalOrder::Entry>&)) {
    // One entry or none has no order to change, and returning here also keeps the selection.
    if (entries_.size() < 2) return;
    order(entries_);
    // After a sort the old row number may stand for another vertical, so the selection goes back
    // to the top.
    showEntries(0);
}

void frmOrderFiles::move(bool up) {
    int selected = lst_Verticals->currentRow();
    if (selected < 0) {
        Global::msgBox(Strings::getString(1904), Prompt::OkOnly, {});
        return;
    }
    if (up)
        VerticalOrder::moveUp(entries_, selected);
    else
        VerticalOrder::moveDown(entries_, selected);
    showEntries(selected);
}

void frmOrderFiles::cmdOkClick() {
    // When there is no open site or apply returns false, the dialog stays open with the
    // arrangement intact and the flag still false, so the caller does not act on an order that was
    // not taken over.
    if (!startup::gCurrentSite || !VerticalOrder::apply(*startup::gCurrentSite, entries_)) return;
    blnButtonCancelOk = true;
    accept();
}
