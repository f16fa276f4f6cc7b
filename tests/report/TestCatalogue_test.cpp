// The test catalogue of a site's DMT soundings.
#include "report/TestCatalogue.h"

#include "ReportFixture.h"
#include "site/cls_VERTICAL.h"

namespace {
using testdocx::Node;

// Checks the catalogue text built from a site's DMT files, and the Word document made from that
// text. siteOf() writes one small test file per sounding into the temporary folder and points a
// vertical at it. catalogueText() then reads those files and returns the text together with the
// names it had to skip. Lines of the text end in a carriage return alone, which lastLine() relies
// on to find the total.
class TestCatalogueTest : public ReportSiteTest {
protected:
    // A site of soundings in memory, each given by its name and depths (m);
    // no depths: a vertical without a DMT test.
    cls_SITE siteOf(const std::vector<std::pair<std::string, std::vector<int>>>& soundings) {
        // Depths are whole centimetres: 120 appears in the catalogue as 1.20 m. The file is named
        // after the sounding, so names must differ within a site or one file replaces another.
        cls_SITE site;
        site.siteName = "Dock";
        for (const auto& [name, depthsCm] : soundings) {
            auto v = std::make_shared<cls_VERTICAL>();
            v->vTestname = name;
            // This flag alone marks a vertical without a DMT test; its file is still written, just
            // with no readings.
            v->isDMTActive = !depthsCm.empty();
            v->DMTFileFolder = tempDir / (name + ".dat");
            std::string file =
                "1,1.4,2,0.15,0.4,34.7,0,3,0,1.83486,0\r\n\"F\",\"C\"\r\n\"J\",\"S\",\"\"\r\n\"4 APR "
                "2024\",\"" +
                name + "\"\r\n";
            // Each reading has the same two pressures, since the catalogue is checked for depths
            // and counts.
            for (int z : depthsCm) file += "200,400," + std::to_string(z) + "\r\n";
            writeFile(name + ".dat", file);
            site.VERTICALS.load(v);
        }
        return site;
    }
    // Without a carriage return rfind gives npos, and adding 1 wraps to 0, so the whole text is
    // returned.
    static std::string lastLine(const std::string& text) { return text.substr(text.rfind('\r') + 1); }
};

// A length is the last depth less the first: 13.40 - 1.00 = 12.40. B's 3.20 m in the third case is
// raised to 5.00. A single sounding shows its length without a sum, and an empty site shows no
// number.
TEST_F(TestCatalogueTest, TheClosingLineAddsTheCountedLengths) {
    struct Case {
        std::vector<std::pair<std::string, std::vector<int>>> soundings;
        std::string total;
    };
    const Case cases[] = {
        {{{"A", {100, 1340}}}, "Tot = 12.40 ml"},
        {{{"A", {100, 1340}}, {"B", {100, 2100}}}, "Tot = 12.40 + 20.00 = 32.40 ml"},
        // A sounding shorter than 5 m counts 5 m.
        {{{"A", {100, 1340}}, {"B", {100, 420}}, {"C", {100, 2100}}},
         "Tot = 12.40 + 5.00 + 20.00 = 37.40 ml"},
        {{}, "Tot = ml"},
        // Verticals without a DMT test are not listed and add nothing.
        {{{"A", {100, 1340}}, {"none", {}}, {"B", {100, 2100}}}, "Tot = 12.40 + 20.00 = 32.40 ml"},
    };
    for (const Case& c : cases) {
        const WordCatalogue::Catalogue got = WordCatalogue::catalogueText(siteOf(c.soundings));
        EXPECT_EQ(lastLine(got.text), c.total);
        EXPECT_TRUE(got.skipped.empty());
    }
    // The site name and a blank line come first, and a blank line comes before the total. With
    // nothing listed between them, three returns stand in a row.
    EXPECT_EQ(WordCatalogue::catalogueText(siteOf({})).text, "Dock\r\r\rTot = ml");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TestCatalogueTest, LinesShowTheRealLengthAndSkipUnreadableTests) {
    cls_SITE site = siteOf({{"Short", {120, 360}}, {"Lost", {100, 200}}});
    // Overwrites the good file that siteOf() wrote, so the vertical still counts as a DMT test but
    // its file cannot be read.
    writeFile("Lost.dat", "not a DMT file\r\n");
    const WordCatalogue::Catalogue got = WordCatalogue::catalogueText(site);
    // The line gives the true 2.40 m while the total counts 5.00, and the lost sounding adds
    // nothing to it.
    EXPECT_EQ(got.text, "Dock\r\rShort\tZi=1.20 m\tZf=3.60 m\tL=2.40 m\tNz=2\t4 APR 2024\r\rTot = 5.00 ml");
    EXPECT_EQ(got.skipped, std::vector<std::string>{"Lost"});
    // Read quietly: the unreadable one is named once by the caller, not here.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TestCatalogueTest, TheOpenSitesTestsAreLeftAlone) {
    cls_VERTICAL& v = *startup::gCurrentSite->VERTICALS.item(1);
    // A changed reading marks the test in memory; reading the file into this same object would put
    // the file's value back.
    v.DmtTEST->setAi(0, 999);
    const WordCatalogue::Catalogue got = WordCatalogue::catalogueText(*startup::gCurrentSite);
    EXPECT_EQ(v.DmtTEST->getAi(0), 999);
    EXPECT_EQ(got.skipped, std::vector<std::string>{"Broken"});
}

TEST_F(TestCatalogueTest, DocumentIsLandscapeCourierWithPageNumbers) {
    const auto parts =
        testdocx::unzip(WordCatalogue::catalogueDocument(WordCatalogue::catalogueText(*startup::gCurrentSite))
                            .packageBytes());
    const Node document = testdocx::parse(parts.at("word/document.xml"));
    EXPECT_EQ(document.attrAt("w:body/w:sectPr/w:pgSz", "w:orient"), "landscape");
    EXPECT_EQ(document.attrAt("w:body/w:sectPr/w:pgMar", "w:top"), "1418");
    EXPECT_EQ(document.attrAt("w:body/w:sectPr/w:headerReference", "r:id"), "rIdH1");
    const auto paragraphs = document.at("w:body")->kids("w:p");
    EXPECT_EQ(testdocx::text(*paragraphs[0]), "Quay <North> & Sons");
    for (const Node* p : paragraphs) {
        // The format is read from the paragraph mark, which empty paragraphs have too. Size 16 is
        // 8 points.
        EXPECT_EQ(p->attrAt("w:pPr/w:rPr/w:rFonts", "w:ascii"), "Courier New");
        EXPECT_EQ(p->attrAt("w:pPr/w:rPr/w:sz", "w:val"), "16");
        EXPECT_EQ(p->at("w:pPr/w:rPr/w:b"), nullptr);
    }
    EXPECT_NE(parts.at("word/header1.xml").find(" PAGE "), std::string::npos);
}

}  // namespace
