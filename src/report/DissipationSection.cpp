// The dissipation tests of the report: one section per chosen test, a title
// block naming it and its depth, then the test's header values, readings and
// results in a fixed-width font.
#include <string>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dissipation/cls_Dissipations.h"
#include "graph/FileOptions.h"
#include "report/ReportSections.h"

namespace Report {

void writeDissipationSection(Word::Document& doc, const VerticalList& verticals) {
    using Global::vbCrLf;
    int written = 0;
    for (const auto& v : verticals) {
        const auto* fo = dynamic_cast<const cls_FileOptions*>(v.get());
        if (!fo || !fo->isDissip() || !fo->Dissipations) continue;
        for (const auto& test : fo->Dissipations->colDissips) {
            if (!test || !test->blnTabInclude) continue;
            if (written > 0) doc.addSection();
            doc.setSectionPageSetup(Word::kDissipation);
            const Word::TextRange title = doc.insertAfter(
                Global::upperCase(Strings::getString(2238)) + " " + vbCrLf + Strings::getString(130) + ": " +
                test->TstName + "   " + vbCrLf + Strings::getString(5428) +
                " Zd = " + Global::formatNumber(test->Zd(), "0.00") + " m" + vbCrLf);
            doc.setFont(title, docx::fontOf("ARIAL", 18, true));
            doc.setParagraphFormat(
                title, docx::ParagraphChange{}.setSpaceAfter(10.0f).setAlignment(docx::Alignment::Left));
            doc.formatLastParagraph(10, "Courier New", false);
            doc.insertAfter(test->reportHeader() + vbCrLf);
            doc.insertAfter(test->reportData() + vbCrLf);
            doc.insertAfter(test->reportResults() + vbCrLf);
            ++written;
        }
    }
}

}  // namespace Report
