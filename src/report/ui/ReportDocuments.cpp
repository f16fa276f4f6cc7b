/*
 * Builds the field log and the test catalogue as documents and passes them to saveAndShow, which
 * the report window's writer calls as well. Both builders keep one order: the document is made
 * under the hourglass, the pointer is restored, the skipped verticals are told in one message, and
 * then the file is saved. The open site and the current vertical are read from globals and may be
 * null.
 */
#include "report/ui/ReportDocuments.h"

#include <QApplication>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/ui/WindowHelpers.h"
#include "platform/SaveDocument.h"
#include "report/FieldLog.h"
#include "report/TestCatalogue.h"
#include "report/docx/WordDocument.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/cls_VERTICAL.h"

namespace {
std::string text(int16_t n) { return Strings::getString(n); }

// One message listing the verticals whose DMT file could not be read.
void tellSkipped(const std::vector<std::string>& skipped) {
    if (skipped.empty()) return;
    std::string message = text(3518);
    for (const std::string& name : skipped) message += Global::vbCrLf + std::string("   ") + name;
    Global::msgBox(message, Prompt::Exclamation, text(101));
}

std::string siteName() { return startup::gCurrentSite ? startup::gCurrentSite->siteName : std::string(); }

// The parts that are not empty, joined by " - ".
std::string joined(std::initializer_list<std::string> parts) {
    // The separator is added only once something stands before it: "North Quay" and "" give "North
    // Quay", with no trailing " - ".
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += " - ";
        out += part;
    }
    return out;
}
}  // namespace

namespace ReportDocuments {

std::filesystem::path saveAndShow(const Word::Document& doc, const std::string& name,
                                  const std::string& kind) {
    Platform::SaveTexts texts;
    texts.dialogTitle = text(3514);
    texts.filter = text(3515);
    texts.extension = ".docx";
    texts.writeFailed = text(3516);
    texts.openFailed = text(3517);
    // The lambda holds doc by reference, so the save has to happen before this call returns.
    return Platform::saveAndOpen(
        Platform::documentFileName(name, kind), texts,
        [&doc](const std::filesystem::path& path, std::string* error) { return doc.save(path, error); });
}

void writeFieldLog(bool blnAll) {
    // Without an open site or a current vertical this stays empty, and a document is still written
    // from it.
    Report::FieldLogTests tests;
    std::string vertical;
    if (blnAll) {
        if (startup::gCurrentSite) tests = Report::allFieldLogTests(*startup::gCurrentSite);
    } else if (Global::gCurrentVertical) {
        tests = Report::currentFieldLogTests(*Global::gCurrentVertical);
        vertical = Global::gCurrentVertical->vTestname;
    }
    QWidget* window = QApplication::activeWindow();
    DMTGlobal::hourglassOn(window);
    const Word::Document doc = Report::writeFieldLog(tests);
    // The pointer is restored before the message and the save that follow, since both may wait for
    // the user.
    DMTGlobal::hourglassOff(window);
    tellSkipped(tests.skipped);
    saveAndShow(doc, joined({siteName(), vertical}), text(501));
}

}  // namespace ReportDocuments

namespace WordCatalogue {
void createTestCatalogue() {
    // Unlike the field log, the catalogue needs an open site: without one nothing is built or
    // saved.
    if (!startup::gCurrentSite) return;
    QWidget* window = QApplication::activeWindow();
    DMTGlobal::hourglassOn(window);
    const Catalogue catalogue = catalogueText(*startup::gCurrentSite);
    const Word::Document doc = catalogueDocument(catalogue);
    DMTGlobal::hourglassOff(window);
    tellSkipped(catalogue.skipped);
    ReportDocuments::saveAndShow(doc, siteName(), text(3519));
}
}  // namespace WordCatalogue
