/*
 * Lists the names from Strings::getLanguages and writes the chosen one to Strings::gLanguage, the
 * dialog's only result. The table of that language is not loaded here; the start procedure does
 * that afterwards. Closing the window without the button leaves gLanguage as it was.
 */
#include "app/ui/frmBootLanguage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Strings.h"
#include "base/ui/Captions.h"

frmBootLanguage::frmBootLanguage(QWidget* parent) : QDialog(parent) {
    setObjectName("frmBootLanguage");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setObjectName("lbl_Language");
    layout->addWidget(label);
    auto* languages = new QComboBox(this);
    languages->setObjectName("cmb_Language");
    layout->addWidget(languages);
    auto* select = new QPushButton(this);
    select->setObjectName("cmdSelect");
    select->setDefault(true);
    connect(select, &QPushButton::clicked, this, &frmBootLanguage::cmdSelect_Click);
    layout->addWidget(select, 0, Qt::AlignRight);
    setMinimumWidth(360);
    loadStrings();
}

void frmBootLanguage::loadStrings() {
    setWindowTitle(QString("Quarvel - ") + ui::caption(1803));
    findChild<QLabel*>("lbl_Language")->setText(ui::caption(1803));
    findChild<QPushButton*>("cmdSelect")->setText(ui::caption(133));
    auto* languages = findChild<QComboBox*>("cmb_Language");
    // Without this a second call would list each language twice.
    languages->clear();
    for (const std::string& name : Strings::getLanguages()) languages->addItem(QString::fromStdString(name));
    // findText gives -1 when the current language is not in the list; nothing is then selected.
    languages->setCurrentIndex(languages->findText(QString::fromStdString(Strings::gLanguage)));
}

void frmBootLanguage::cmdSelect_Click() {
    const QString chosen = findChild<QComboBox*>("cmb_Language")->currentText();
    // With nothing selected the text is empty and the earlier language stays.
    if (!chosen.isEmpty()) Strings::gLanguage = chosen.toStdString();
    accept();
}
