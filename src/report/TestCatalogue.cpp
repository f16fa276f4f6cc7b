/*
 * Reads the active DMT soundings of a site into tests of its own, turns them into one text with a
 * closing sum, and puts that text into a new document.
 */
#include "report/TestCatalogue.h"

#include <algorithm>
#include <memory>

#include "base/NumberText.h"
#include "dmt/DmtTest.h"
#include "site/cls_SITE.h"
#include "site/cls_VERTICAL.h"

namespace WordCatalogue {

Catalogue catalogueText(const cls_SITE& site) {
    Catalogue out;
    std::vector<std::unique_ptr<cls_DmtTEST>> tests;
    for (const auto& v : site.VERTICALS) {
        if (!v || !v->isDMTActive) continue;
        auto test = std::make_unique<cls_DmtTEST>();
        test->setDatPath(v->DMTFileFolder);
        if (v->DMTFileFolder.empty() || !test->readReadings()) {
            out.skipped.push_back(v->vTestname);
            continue;
        }
        // Collected before any text is written, because the sum must know which sounding is the
        // last readable one.
        tests.push_back(std::move(test));
    }
    std::string lines;
    std::string tot = "Tot =";
    float total = 0;
    for (size_t i = 0; i < tests.size(); ++i) {
        const cls_DmtTEST& t = *tests[i];
        lines += t.writeCatalog();
        // A sounding counts at least 5 m.
        const float length = std::max(t.Zf() - t.Zi(), 5.0f);
        total += length;
        const std::string lengthText = Global::formatNumber(length, "0.00");
        // Lengths of 3 and 12.4 m count as 5 and 12.4 and close with a total of 17.4; a single
        // sounding shows its length without a sum.
        if (i == 0)
            tot += " " + lengthText;
        else if (i + 1 == tests.size())
            tot += " + " + lengthText + " = " + Global::formatNumber(total, "0.00");
        else
            tot += " + " + lengthText;
    }
    out.text = site.siteName + "\r\r" + lines + "\r" + tot + " ml";
    return out;
}

Word::Document catalogueDocument(const Catalogue& catalogue) {
    Word::Document doc;
    doc.setSectionPageSetup(Word::kCatalogue);
    // Set before the text goes in, since inserted text takes the font of the paragraph mark.
    doc.setFont(doc.lastParagraphRange(), docx::FontChange{}.setName("Courier New").setSize(8.0f));
    doc.insertAfter(catalogue.text);
    doc.addPageNumbers();
    return doc;
}

}  // namespace WordCatalogue
