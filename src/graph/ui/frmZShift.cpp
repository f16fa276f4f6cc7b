/*
 * Lists the verticals with one box each for a Z shift, where Label, Text and the page's verticals
 * run in the same order. Unlike a dialog that edits a copy of the page, it keeps the typed values
 * in its boxes until OK. OK then checks every row first and writes the shifts straight into the
 * page's verticals only when all of them are valid.
 */
#include "graph/ui/frmZShift.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "graph/ui/GraphUiSupport.h"

using graphui::named;
using graphui::placeTwips;
using ui::caption;

namespace {
constexpr float kFar = 100000000.0f;
std::string shiftText(float shift) { return Global::formatNumber(shift, "0.00"); }
}  // namespace

frmZShift::frmZShift(std::shared_ptr<ResultsPageModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setObjectName("frmZShift");
    setModal(true);
    lblExplanation = named(new QLabel(this), "lblExplanation");
    lblTestName = named(new QLabel(this), "lblTestName");
    lblZShiftM1 = named(new QLabel(this), "lblZShiftM1");
    frmCC = graphui::rowViewport(this);
    cmdOk = named(new QPushButton(this), "cmdOk");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    cmdResetAll = named(new QPushButton(this), "cmdResetAll");
    // Enter applies the box it is pressed in, never OK.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    lblTestName->setAlignment(Qt::AlignCenter);
    lblZShiftM1->setAlignment(Qt::AlignCenter);

    placeTwips(lblExplanation, 120, 360, 4695, 255);
    placeTwips(lblTestName, 840, 840, 945, 240);
    placeTwips(lblZShiftM1, 2760, 840, 1335, 255);
    placeTwips(frmCC, 360, 1200, 4335, 2535);
    placeTwips(cmdOk, 120, 4080, 1404, 372);
    placeTwips(cmdCancel, 1740, 4080, 1404, 372);
    placeTwips(cmdResetAll, 3360, 4080, 1404, 372);
    setFixedSize(graphui::px(this, 4935), graphui::px(this, 4560));

    connect(cmdOk, &QPushButton::clicked, this, &frmZShift::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdResetAll, &QPushButton::clicked, this, [this] {
        // Puts 0.00 in the boxes alone; the verticals keep their shifts until OK, so Cancel still
        // undoes a reset.
        for (QLineEdit* box : Text) graphui::setText(box, shiftText(0));
    });
    loadStrings();
    buildRows();
}

void frmZShift::loadStrings() {
    setWindowTitle(caption(3202));
    lblExplanation->setText(caption(3203));
    lblZShiftM1->setText(caption(3204));
    cmdResetAll->setText(caption(3205));
    lblTestName->setText(caption(130));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmZShift::buildRows() {
    QWidget* rows = frmCC->widget();
    // The names centred under their header, the boxes under theirs (viewport twips).
    const int nameCentre = 840 + 945 / 2 - 360;
    const int boxLeft = (1335 - 855) / 2 + 2760 - 360;
    int labelTop = 240;
    for (const auto& FO : model_->data->allVerticals()) {
        const QString k = QString::number(Label.size());
        auto* name = named(new QLabel(ui::qtext(FO->strVertName), rows), "Label_" + k);
        name->setAlignment(Qt::AlignCenter);
        placeTwips(name, nameCentre - 950, labelTop, 1900, 195);
        auto* box = named(new QLineEdit(rows), "Text_" + k);
        box->setAlignment(Qt::AlignCenter);
        placeTwips(box, boxLeft, labelTop - 120, 855, 375);
        graphui::setText(box, shiftText(FO->sngZShift));
        graphui::selectOnFocus(box);
        Label.push_back(name);
        Text.push_back(box);
        // Rows step by 395 twips, just over the 375 of a box, so neighbouring boxes do not
        // overlap.
        labelTop += 195 + 200;
    }
    graphui::fitRows(frmCC, 200);
}

void frmZShift::cmdOk_Click() {
    const auto& verticals = model_->data->allVerticals();
    std::vector<float> shifts;
    bool allValid = true;
    // The loop goes on after a refused entry, so one press of OK puts the stored shift back in
    // each refused box while accepted entries stay as typed.
    for (std::size_t k = 0; k < verticals.size() && k < Text.size(); ++k) {
        const std::string field = Strings::getString(3201) + " " + Label[k]->text().toStdString();
        const std::string typed = graphui::text(Text[k]);
        if (DMTGlobal::validateNumber(typed, field, -kFar, kFar, "", false, false)) {
            shifts.push_back(Global::parseNumber(typed));
        } else {
            graphui::setText(Text[k], shiftText(verticals[k]->sngZShift));
            allValid = false;
        }
    }
    // Has to come before the writing loop. If the second of three entries is refused, shifts holds
    // two values and the third vertical's value sits at position 1, so the positions no longer
    // match the verticals.
    if (!allValid) return;
    for (std::size_t k = 0; k < shifts.size(); ++k) verticals[k]->sngZShift = shifts[k];
    blnButtonCancelOk = true;
    accept();
}
