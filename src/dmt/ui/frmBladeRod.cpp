/*
 * Edits six numbers of blade and rod geometry in a dialog whose rows are built from one table. A
 * row has the same index in kRows, labels_, boxes_, the geometry shown and the texts handed to
 * applyBladeRodGeometry. The boxes start with the geometry in use; cmdOk_Click is the one path
 * that applies them, and a refusal keeps the dialog open.
 */
#include "dmt/ui/frmBladeRod.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/Captions.h"
#include "dmt/EditorDialogs.h"

using ui::caption;

namespace {
// What differs between rows: the object names of label and box, the number of the label's caption,
// and the unit behind the box.
struct Row {
    const char* label;
    const char* box;
    int16_t caption;
    const char* unit;
};
// In the order of the shared geometry.
constexpr std::array<Row, 6> kRows{{
    {"lblRodDiameter", "txtRodDiameter", 5501, "cm"},  {"lblRodWeight", "txtRodWeight", 5502, "kgf/m"},
    {"lblDiameterFR", "txtDiameterFR", 5503, "cm"},    {"lblRatioDelPhi", "txtRatioDelPhi", 5506, ""},
    {"lblBladeThickness", "txtBladeThickness", 5504, "mm"}, {"lblBladeWidth", "txtBladeWidth", 5505, "mm"},
}};
}  // namespace

frmBladeRod::frmBladeRod(QWidget* parent) : QDialog(parent) {
    setObjectName("frmBladeRod");
    setModal(true);
    fraBladeAndRod = new QGroupBox(this);
    fraBladeAndRod->setObjectName("fraBladeAndRod");
    auto* grid = new QGridLayout(fraBladeAndRod);
    // Caption numbers do not follow the row order: row 3 has caption 5506 and no unit, row 4 has
    // 5504.
    for (size_t i = 0; i < kRows.size(); ++i) {
        labels_[i] = new QLabel(fraBladeAndRod);
        labels_[i]->setObjectName(kRows[i].label);
        boxes_[i] = new QLineEdit(fraBladeAndRod);
        boxes_[i]->setObjectName(kRows[i].box);
        boxes_[i]->setAlignment(Qt::AlignRight);
        const int r = static_cast<int>(i);
        grid->addWidget(labels_[i], r, 0);
        grid->addWidget(boxes_[i], r, 1);
        grid->addWidget(new QLabel(kRows[i].unit, fraBladeAndRod), r, 2);
    }
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName("cmdOk");
    cmdDefault = new QPushButton(this);
    cmdDefault->setObjectName("cmdDefault");
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDefault);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* area = new QVBoxLayout(this);
    area->addWidget(fraBladeAndRod);
    area->addLayout(buttons);
    for (QPushButton* b : {cmdOk, cmdDefault, cmdCancel}) b->setAutoDefault(false);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    // Replaces the texts in the boxes; Cancel afterwards still leaves the geometry in use as it
    // was.
    connect(cmdDefault, &QPushButton::clicked, this, [this] { showGeometry(dmtedit::defaultBladeRodGeometry()); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    blnPressedOk = false;
    setCaptions();
    // Needs the boxes made in the loop above.
    showGeometry(dmtedit::currentBladeRodGeometry());
}

void frmBladeRod::setCaptions() {
    setWindowTitle(caption(5500));
    fraBladeAndRod->setTitle(caption(5500));
    for (size_t i = 0; i < kRows.size(); ++i) labels_[i]->setText(caption(kRows[i].caption));
    cmdCancel->setText(caption(109));
    cmdDefault->setText(caption(1836));
    cmdOk->setText(caption(121));
}

void frmBladeRod::showGeometry(const std::array<float, 6>& geometry) {
    const auto texts = dmtedit::geometryTexts(geometry);
    for (size_t i = 0; i < texts.size(); ++i) boxes_[i]->setText(ui::qtext(texts[i]));
}

void frmBladeRod::cmdOk_Click() {
    std::array<std::string, 6> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = boxes_[i]->text().toStdString();
    // Stays -1 unless applyBladeRodGeometry names a box. With 4, for example, the blade thickness
    // box gets the focus with its text selected, ready to be overtyped.
    int refused = -1;
    if (!dmtedit::applyBladeRodGeometry(texts, refused)) {
        if (refused >= 0) {
            boxes_[static_cast<size_t>(refused)]->setFocus();
            boxes_[static_cast<size_t>(refused)]->selectAll();
        }
        return;
    }
    // Set before accept, so the caller finds it when exec returns; closing by Cancel leaves it
    // false.
    blnPressedOk = true;
    accept();
}
