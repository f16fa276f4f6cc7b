/*
 * Offers three lists that behave as one choice: selecting a row in one clears the other two, and
 * the list together with the row number gives the graph type and code. The constructor marks the
 * page's present graph with filling_ raised, so that listClick stays out of it, and each showing
 * of the dialog brings the superimposing check box into line with the lists. OK turns the
 * selection into a TypeChoice, tries it on a copy of the page, and assigns the copy back if
 * applyGraphType reports success.
 */
#include "graph/ui/frmGraphParameters.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "graph/PageOperations.h"
#include "graph/ui/GraphUiSupport.h"

using graphui::named;
using ui::caption;

namespace {
// The panel sets and parameters by graph code: texts of the dialog itself.
const char* const kComposite[] = {"Id M Cu Kd",    "Id M Cu Kd Vs", "Id M Cu Kd Go",  "Id M Phi Kd",
                                  "Id Ed Kd",      "Id M Cu Ocr",   "Id M Ed Kd",     "Id M Cu Ko",
                                  "U0P2P0P1 ID M", "P2 Ud Id",      "Id Vs Go Ed Kd", "Id M Phi Kd Vs",
                                  "Id M Cu Phi Kd"};
// Fills both the single and the cross-section list, so Kd is code 5 in either. Inserting or moving
// an entry renumbers those after it, and pages holding the old codes would then mark another
// parameter.
const char* const kParameters[] = {"M ",       "Cu",  "Phi",   "Ed", "Id",    "Kd",
                                   "Ko",       "Ocr", "P0 P1", "Ud", "P2 U0", "U0 P2 P0 P1",
                                   "Sigma' H", "Vs",  "Go",    "Vp", "SigmaV"};

// Goes by the selection and not the current row, because clearSelection leaves a list's current
// row where it was. The answer is -1 when nothing is selected.
int selectedRow(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.front());
}
}  // namespace

frmGraphParameters::frmGraphParameters(std::shared_ptr<ResultsPageModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setObjectName("frmGraphParameters");
    setModal(true);
    auto* frame = new QGroupBox(this);
    lblMultiple = named(new QLabel(frame), "lblMultiple");
    lblSingle = named(new QLabel(frame), "lblSingle");
    lblProfile = named(new QLabel(frame), "lblProfile");
    lstMultiple = named(new QListWidget(frame), "lstMultiple");
    lstSingle = named(new QListWidget(frame), "lstSingle");
    lstProfile = named(new QListWidget(frame), "lstProfile");
    chkSuperImposed = named(new QCheckBox(frame), "chkSuperImposed");
    cmdOk = named(new QPushButton(this), "cmdOk");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    cmdOk->setDefault(true);

    for (const char* item : kComposite) lstMultiple->addItem(item);
    for (const char* item : kParameters) {
        lstSingle->addItem(item);
        lstProfile->addItem(item);
    }
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblMultiple, 0, 0);
    grid->addWidget(lblSingle, 0, 1);
    grid->addWidget(lblProfile, 0, 2);
    for (int c = 0; c < 3; ++c) {
        QListWidget* list = c == 0 ? lstMultiple : c == 1 ? lstSingle : lstProfile;
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        graphui::ignoreTyping(list);
        grid->addWidget(list, 1, c);
        // Connected before the page's graph is marked, so setCurrentRow below would reach
        // listClick if filling_ were not raised.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { listClick(list); });
    }
    grid->addWidget(chkSuperImposed, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmGraphParameters::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: the page's type, code and superimposing.
    filling_ = true;
    const auto& o = *model_->options;
    chkSuperImposed->setChecked(o.isSuperimposed());
    const std::string& type = o.graphType();
    QListWidget* list = type == "C"   ? lstMultiple
                        : type == "S" ? lstSingle
                        : type == "P" ? lstProfile
                                      : nullptr;
    // A type other than C, S or P, or a code outside its list, leaves the three lists unselected.
    // OK then passes an empty choice along with the superimposing flag.
    if (list && o.graphCode() >= 0 && o.graphCode() < list->count()) list->setCurrentRow(o.graphCode());
    chkSuperImposed->setEnabled(type != "P");
    if (type == "P") chkSuperImposed->setChecked(false);
    filling_ = false;
    loadStrings();
}

void frmGraphParameters::loadStrings() {
    setWindowTitle(caption(1300));
    lblMultiple->setText(caption(1301));
    lblSingle->setText(caption(1302));
    chkSuperImposed->setText(caption(1303));
    lblProfile->setText(caption(1304));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmGraphParameters::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    loadStrings();
    syncSuperimposedCheck();
}

// The tick is not brought back when the cross-section list loses its selection. A ticked box is
// cleared by choosing a cross section, and choosing a single parameter afterwards enables it again
// but leaves it clear.
void frmGraphParameters::syncSuperimposedCheck() {
    if (selectedRow(lstProfile) < 0) {
        chkSuperImposed->setEnabled(true);
    } else {
        chkSuperImposed->setChecked(false);
        chkSuperImposed->setEnabled(false);
    }
}

void frmGraphParameters::listClick(QListWidget* list) {
    // Clearing the other lists signals a selection change from them too. filling_ stops those
    // nested calls, and the row test ignores a list that has just lost its selection.
    if (filling_ || selectedRow(list) < 0) return;
    filling_ = true;
    for (QListWidget* other : {lstMultiple, lstSingle, lstProfile}) {
        if (other != list) other->clearSelection();
    }
    filling_ = false;
    syncSuperimposedCheck();
}

void frmGraphParameters::cmdOk_Click() {
    // At most one list has a selection, so the order of the tests does not matter. Row 5 of
    // lstSingle, for example, becomes type S with code 5.
    std::optional<PageEdits::TypeChoice> choice;
    if (const int i = selectedRow(lstMultiple); i >= 0) {
        choice = PageEdits::TypeChoice{"C", static_cast<int16_t>(i)};
    } else if (const int j = selectedRow(lstSingle); j >= 0) {
        choice = PageEdits::TypeChoice{"S", static_cast<int16_t>(j)};
    } else if (const int k = selectedRow(lstProfile); k >= 0) {
        choice = PageEdits::TypeChoice{"P", static_cast<int16_t>(k)};
    }
    ResultsPageModel work = model_->copy();
    bool drawsSome;
    bool multi;
    {
        // page makes work the page that applyGraphType acts on. The block ends that before the
        // message box opens or work is assigned back.
        CurrentPage page(work);
        drawsSome = PageEdits::applyGraphType(choice, chkSuperImposed->isChecked());
        // Read after the choice is applied, so the message goes by the graph just asked for and
        // not by the one still on the caller's page.
        multi = work.options->isMultiVertical();
    }
    if (!drawsSome) {
        const std::string crlf = Global::vbCrLf;
        Global::msgBox(Strings::getString(multi ? 1307 : 1306) + crlf + crlf + Strings::getString(1308),
                       Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
        return;
    }
    *model_ = work;
    blnButtonCancelOk = true;
    accept();
}
