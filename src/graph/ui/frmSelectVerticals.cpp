/*
 * Shows a row of check boxes built from the site's verticals, where box number i stands for
 * vertical number i throughout. Clicks are corrected on the spot by Check_Click according to
 * whether the page takes several verticals or one. OK collects the ticks in row order, applies
 * them to a copy of the page and assigns the copy back if they were stored.
 */
#include "graph/ui/frmSelectVerticals.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "graph/PageOperations.h"
#include "graph/ui/GraphUiSupport.h"

using graphui::named;
using graphui::placeTwips;
using ui::caption;

frmSelectVerticals::frmSelectVerticals(std::shared_ptr<ResultsPageModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setObjectName("frmSelectVerticals");
    setModal(true);
    lblExplanation = named(new QLabel(this), "lblExplanation");
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frmCC = graphui::rowViewport(frame);
    cmdOk = named(new QPushButton(this), "cmdOk");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    cmdOk->setDefault(true);

    placeTwips(lblExplanation, 360, 360, 4095, 300);
    placeTwips(frame, 240, 840, 4335, 2895);
    placeTwips(frmCC, 120, 240, 4095, 2535);
    placeTwips(cmdOk, 240, 3840, 1400, 375);
    placeTwips(cmdCancel, 3120, 3840, 1400, 375);
    setFixedSize(graphui::px(this, 4770), graphui::px(this, 4365));

    connect(cmdOk, &QPushButton::clicked, this, &frmSelectVerticals::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    loadStrings();
    buildRows();
}

void frmSelectVerticals::loadStrings() {
    setWindowTitle(caption(2301));
    lblExplanation->setText(caption(2302));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmSelectVerticals::buildRows() {
    QWidget* rows = frmCC->widget();
    int top = 20;
    // The index is taken before the box is added, so it equals the box's place in Check and the
    // vertical's place in allVerticals. Tops step by 425 twips: 20, 445, 870. The rows are
    // appended, so this runs once per dialog.
    for (const auto& FO : model_->data->allVerticals()) {
        const std::size_t index = Check.size();
        auto* box =
            named(new QCheckBox("   " + ui::qtext(FO->strVertName), rows), "Check_" + QString::number(index));
        placeTwips(box, 480, top, 2535, 375);
        box->setChecked(FO->blnGraphVertical);
        connect(box, &QCheckBox::clicked, this, [this, index] { Check_Click(index); });
        Check.push_back(box);
        top += 375 + 50;
    }
    graphui::fitRows(frmCC, 50);
}

bool frmSelectVerticals::isOtherChecked(std::size_t index) const {
    for (std::size_t i = 0; i < Check.size(); ++i) {
        if (i != index && Check[i]->isChecked()) return true;
    }
    return false;
}

// The click has already toggled the box when this runs. On a page of one vertical, clicking the
// ticked box 1 of three unticks it and the loop ticks it again, while boxes 0 and 2 are cleared.
// setChecked does not emit clicked, so nothing here re-enters.
void frmSelectVerticals::Check_Click(std::size_t index) {
    if (model_->options->isMultiVertical()) {
        // At least one vertical stays ticked.
        if (!isOtherChecked(index)) Check[index]->setChecked(true);
    } else {
        for (std::size_t i = 0; i < Check.size(); ++i) Check[i]->setChecked(i == index);
    }
}

void frmSelectVerticals::cmdOk_Click() {
    // The ticks carry no names: the receiver matches them to verticals by position, so the order
    // of buildRows must hold.
    std::vector<bool> ticked;
    for (QCheckBox* box : Check) ticked.push_back(box->isChecked());
    ResultsPageModel work = model_->copy();
    bool stored;
    {
        CurrentPage page(work);
        stored = PageEdits::applyVerticalSelection(ticked);
    }
    if (!stored) {
        Strings::msgBoxString(2303, Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
        return;
    }
    *model_ = work;
    blnButtonCancelOk = true;
    accept();
}
