// Every kind of document opened by an independent reader (python-docx, run by
// the system's /usr/bin/python3): it must take the package, and find in it the
// paragraphs, table cells, page set-up and headers the program wrote.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "ReportFixture.h"
#include "dissipation/cls_Dissipations.h"
#include "report/FieldLog.h"
#include "report/ReportSections.h"
#include "report/TestCatalogue.h"

namespace {
using testdocx::Node;

// Saves documents built by the program, lets python-docx read them, and compares its findings with
// what the testdocx parser gets from the same document's package bytes. Both sides start from one
// Word::Document, so the tests state no expected texts: they show that two readers agree, not that
// the content is right. read does the saving and the outside reading, strings turns its JSON lists
// into plain vectors, and expectSameAsWritten compares paragraphs, then tables, then sections.
class IndependentReaderTest : public ReportSiteTest {
protected:
    // What python-docx reads in the saved document.
    QJsonObject read(const Word::Document& doc, const std::string& name) {
        const std::filesystem::path path = tempDir / (name + ".docx");
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; the caller stops on an empty result instead.
        EXPECT_TRUE(doc.save(path, &error)) << error;
        return testdocx::readIndependently(path);
    }

    static std::vector<std::string> strings(const QJsonArray& a) {
        std::vector<std::string> out;
        // A JSON value that is not a string becomes an empty string here and shows up as a
        // difference in the comparison.
        for (const auto& v : a) out.push_back(v.toString().toStdString());
        return out;
    }

    // The reader's findings against the program's own reading of the package.
    void expectSameAsWritten(const Word::Document& doc, const std::string& name) {
        SCOPED_TRACE(name);
        const QJsonObject found = read(doc, name);
        // Fatal assertions leave only this helper, so a test that checks several documents still
        // goes on to the next one.
        ASSERT_FALSE(found.isEmpty());
        const auto parts = testdocx::unzip(doc.packageBytes());
        const Node document = testdocx::parse(parts.at("word/document.xml"));
        std::vector<std::string> paragraphs;
        std::vector<std::vector<std::vector<std::string>>> tables;
        // Paragraphs and tables go into separate lists, as the reader reports them, so their order
        // relative to each other is not compared.
        for (const Node* block : testdocx::bodyBlocks(document)) {
            if (block->name == "w:tbl") {
                tables.push_back(testdocx::cellTexts(*block));
                continue;
            }
            std::string t = testdocx::text(*block);
            std::replace(t.begin(), t.end(), '\f', '\n');  // the reader shows any break as a line end
            paragraphs.push_back(t);
        }
        EXPECT_EQ(strings(found["paragraphs"].toArray()), paragraphs);
        const QJsonArray foundTables = found["tables"].toArray();
        // The counts must agree before the loop uses its index on both sides.
        ASSERT_EQ(static_cast<size_t>(foundTables.size()), tables.size());
        for (size_t t = 0; t < tables.size(); ++t) {
            std::vector<std::vector<std::string>> rows;
            for (const auto& row : foundTables[static_cast<int>(t)].toArray())
                rows.push_back(strings(row.toArray()));
            EXPECT_EQ(rows, tables[t]) << "table " << t;
        }
        // WordprocessingML keeps the set-up of every section but the last in that section's final
        // paragraph, and the last one at the end of the body. Taking the paragraphs first and the
        // body's own w:sectPr after them gives document order: three sections are two from
        // paragraphs and one from the body.
        std::vector<const Node*> sections;
        for (const Node* p : document.at("w:body")->kids("w:p")) {
            if (const Node* s = p->at("w:pPr/w:sectPr")) sections.push_back(s);
        }
        sections.push_back(document.at("w:body/w:sectPr"));
        const QJsonArray foundSections = found["sections"].toArray();
        ASSERT_EQ(static_cast<size_t>(foundSections.size()), sections.size());
        for (size_t s = 0; s < sections.size(); ++s) {
            const QJsonObject f = foundSections[static_cast<int>(s)].toObject();
            const Node& w = *sections[s];
            EXPECT_EQ(f["landscape"].toBool(), w.attrAt("w:pgSz", "w:orient") == "landscape");
            // toInt gives 0 for a missing number, so a measure the reader did not find fails
            // against any written size other than 0.
            EXPECT_EQ(std::to_string(f["width"].toInt()), w.attrAt("w:pgSz", "w:w"));
            EXPECT_EQ(std::to_string(f["height"].toInt()), w.attrAt("w:pgSz", "w:h"));
            EXPECT_EQ(std::to_string(f["left"].toInt()), w.attrAt("w:pgMar", "w:left"));
            EXPECT_EQ(std::to_string(f["top"].toInt()), w.attrAt("w:pgMar", "w:top"));
            EXPECT_EQ(std::to_string(f["header"].toInt()), w.attrAt("w:pgMar", "w:header"));
            // A section with a header of its own: the reader finds the page number (shown 1) and its text.
            if (const Node* ref = w.at("w:headerReference")) {
                // The header's number is what follows the first four characters of the
                // relationship id. This relies on the program's own way of naming ids and parts;
                // at() throws if the package has no such part.
                const std::string part = "word/header" + ref->attr("r:id").substr(4) + ".xml";
                std::vector<std::string> texts;
                const Node header = testdocx::parse(parts.at(part));
                for (const Node* p : header.kids("w:p")) {
                    texts.push_back(p->all("w:instrText").empty() ? testdocx::text(*p) : "1");
                }
                EXPECT_EQ(strings(f["headerText"].toArray()), texts);
            } else {
                // In Word such a section takes over the header of the section before it; the
                // reader must report null here and not the inherited text.
                EXPECT_TRUE(f["headerText"].isNull());
            }
        }
    }
};

TEST_F(IndependentReaderTest, ReadsEveryKindOfDocument) {
    const VerticalList list = results();
    resultOf(list, 0).Dissipations->setDefaultTabDissipations();
    // The third layout of the Vs table, with Vs, Go and Go/Ed.
    resultOf(list, 0).intCodTabularVs = 2;

    Word::Document report;
    report.setDocumentFont();
    // The first section is the one a new document already has, so only the four that follow call
    // addSection. Page numbers are added after each section's content and before the next section
    // begins, which makes five numbered sections in all.
    Report::writeTabularSection(report, {list[0], list[1]}, nullptr);
    report.addPageNumbers();
    const std::vector<std::function<void(Word::Document&)>> sections{
        [&](Word::Document& d) {
            Report::writeFieldDataSection(d, {list[0], list[1]});
        },
        [&](Word::Document& d) { Report::writeDissipationSection(d, list); },
        [&](Word::Document& d) { Report::writeVsTableSection(d, {list[0]}); },
        [&](Word::Document& d) { Report::writeVpTableSection(d, {list[0]}); },
    };
    for (const auto& section : sections) {
        report.addSection();
        section(report);
        report.addPageNumbers();
    }
    expectSameAsWritten(report, "report");
    expectSameAsWritten(Report::writeFieldLog(Report::allFieldLogTests(*startup::gCurrentSite)), "field log");
    expectSameAsWritten(
        WordCatalogue::catalogueDocument(WordCatalogue::catalogueText(*startup::gCurrentSite)), "catalogue");
}

TEST_F(IndependentReaderTest, ReadsPicturesAndSectionHeaders) {
    // The length of 33 has to be given: the literal contains zero bytes, and without it the string
    // would end at the first one.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01\x08\x02\0\0\0\0\0\0\0", 33);
    const auto picture = Word::Picture::fromPng(png);
    ASSERT_TRUE(picture);
    Word::Document doc;
    doc.setSectionPageSetup(Word::kGraph);
    doc.appendSpacer();
    doc.pastePicture(*picture);
    // The page break puts the '\f' case of the comparison to use.
    doc.insertPageBreak();
    doc.addSection();
    doc.setSectionPageSetup(Word::kSeismograms);
    // The three sections differ in their headers: none is asked for in the first, the second gets
    // a page header, and the third a section header.
    doc.writePageHeader("V1 - Vs");
    docx::Table& t = doc.addTable(1, 3);
    // Text with a line break inside and a picture share one row, so the cell comparison covers
    // both kinds of content.
    Word::Document::writeCell(t.rows[0][0], "Z = 1.00 m\r\nDs = 0.50 m", 8, 63, "Arial");
    doc.pasteCellPicture(t.rows[0][1], *picture, 220);
    doc.addSection();
    doc.setSectionPageSetup(Word::kPseudo);
    doc.writeSectionHeader("Stacked traces");
    doc.appendSpacer();
    doc.pastePositionedPicture(*picture);
    expectSameAsWritten(doc, "pictures");
}

}  // namespace
