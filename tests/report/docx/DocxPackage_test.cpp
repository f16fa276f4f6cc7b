// The package written as the document grows: the same bytes as the document
// held whole, the pictures and final blocks out of memory as soon as they are
// written, and a zip archive any reader takes, also beyond the classic limits.
#include "report/docx/DocxPackage.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "report/DocxParts.h"
#include "report/docx/A4Document.h"
#include "report/docx/WordDocument.h"
#include "report/docx/ZipWriter.h"

namespace {
namespace fs = std::filesystem;

class DocxPackageTest : public A4DocumentTest {};

// A picture of w x h pixels: a PNG signature and header, then `fill` bytes
// standing for its data.
Word::Picture pictureOf(uint32_t w, uint32_t h, const std::string& fill) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h}) {
        for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((v >> s) & 0xFF);
    }
    png += std::string("\x08\x02\0\0\0", 5) + std::string(4, '\0') + fill;
    return *Word::Picture::fromPng(png);
}

// A report-like document: a first section whose header comes only once a
// second section has text (it is the first section's), text, tables whose
// cells get pictures after later steps, pictures at the end with page breaks,
// sections with headers of their own. `step` runs between the steps, told
// whether the current table is complete.
void compose(Word::Document& doc, const std::function<void(bool)>& step, int verticals) {
    doc.setDocumentFont();
    doc.insertAfter("Title\r\nSecond line\r\n");
    step(false);
    doc.addSection();
    doc.insertAfter("Contents\r\n");
    step(false);
    doc.addPageNumbers();
    step(false);
    for (int v = 1; v <= verticals; ++v) {
        doc.setSectionPageSetup(Word::kGraph);
        doc.appendSpacer();
        doc.pastePicture(pictureOf(300, 200, "graph " + std::to_string(v)));
        doc.appendSpacer();
        step(false);
        doc.insertPageBreak();
        doc.addSection();
        doc.writePageHeader("Vertical " + std::to_string(v) + " - Vs");
        step(false);
        docx::Table& table = doc.addTable(3, 3);
        std::vector<docx::Cell*> cells;
        for (auto& row : table.rows) cells.push_back(&row[1]);
        step(false);
        for (size_t r = 0; r < cells.size(); ++r) {
            Word::Document::writeCell(table.rows[r][0], "Z = " + std::to_string(r) + "\r\nDs <&>", 8, 63,
                                      "Arial");
            doc.pasteCellPicture(*cells[r], pictureOf(60, 20, std::string(r + 1, 'x')), 220);
            step(false);
        }
        doc.insertAfter("After the table of " + std::to_string(v) + "\r\n");
        step(false);
        doc.addSection();
        doc.writeSectionHeader("Traces " + std::to_string(v));
        doc.appendSpacer();
        doc.pastePositionedPicture(pictureOf(100, 150, std::string(5000 + v, 't')));
        doc.appendSpacer();
        step(true);
    }
}

TEST_F(DocxPackageTest, ADocumentWrittenAsItGoesIsTheSameAsTheDocumentHeldWhole) {
    Word::Document whole;
    compose(
        whole, [](bool) {}, 3);
    const std::string expected = whole.packageBytes();
    ASSERT_FALSE(expected.empty());

    Word::Document streamed;
    ASSERT_TRUE(streamed.writeAsItGoes(tempDir));
    size_t mostBlocks = 0;
    compose(
        streamed,
        [&](bool tableDone) {
            streamed.writeOut(tableDone);
            mostBlocks = std::max(mostBlocks, streamed.content().body.size());
        },
        3);
    // What is held is the end of the document, the pictures not at all.
    EXPECT_LE(mostBlocks, 5u);
    EXPECT_GT(streamed.content().firstBlock, 10u);
    // (Nor the memory they took: a string emptied may keep it.)
    for (const docx::Media& m : streamed.content().media)
        EXPECT_EQ(m.png.capacity(), std::string().capacity());

    std::string error;
    EXPECT_FALSE(streamed.save(tempDir / "early.docx", &error)) << "saved before its end";
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(streamed.packageBytes().empty());
    streamed.finish();
    EXPECT_TRUE(streamed.packageBytes() == expected);
    ASSERT_TRUE(streamed.save(tempDir / "report.docx", &error)) << error;
    EXPECT_TRUE(readFile(tempDir / "report.docx") == expected);
    // Only the saved file stays in the folder: the package's own files have no name.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(tempDir)) ++files;
    EXPECT_EQ(files, 1u);

    // Every part read back by an independent reader, the content types first
    // in the archive, the pictures in the order they were placed.
    const auto parts = testdocx::unzip(expected);
    EXPECT_EQ(expected.compare(30, 19, "[Content_Types].xml"), 0);
    const testdocx::Node document = testdocx::parse(parts.at("word/document.xml"));
    EXPECT_EQ(document.all("a:blip").size(), 15u);
    EXPECT_EQ(parts.at("word/media/image1.png"), pictureOf(300, 200, "graph 1").png);
    EXPECT_EQ(parts.at("word/media/image15.png"), pictureOf(100, 150, std::string(5003, 't')).png);
    // The first section got its header after the second had begun.
    const auto paragraphs = document.at("w:body")->kids("w:p");
    ASSERT_NE(paragraphs[2]->at("w:pPr/w:sectPr"), nullptr);
    EXPECT_NE(paragraphs[2]->at("w:pPr/w:sectPr/w:headerReference"), nullptr);
}

TEST_F(DocxPackageTest, BlocksWrittenOutCannotBeReachedAgain) {
    Word::Document doc;
    ASSERT_TRUE(doc.writeAsItGoes(tempDir));
    doc.insertAfter("a\r\nb\r\nc\r\nd\r\n");
    doc.addPageNumbers();
    doc.writeOut();
    ASSERT_EQ(doc.content().firstBlock, 3u);
    EXPECT_THROW(doc.paragraph(0), std::logic_error);
    EXPECT_THROW(doc.setFont(doc.paragraphs(1, 3), docx::FontChange{}.setBold(true)), std::logic_error);
    // The paragraph ahead of the final one is still there for a picture.
    EXPECT_NO_THROW(doc.setFont(doc.paragraphs(3, 4), docx::FontChange{}.setSize(4)));
    doc.finish();
    const auto parts = testdocx::unzip(doc.packageBytes());
    const testdocx::Node document = testdocx::parse(parts.at("word/document.xml"));
    EXPECT_EQ(document.at("w:body")->kids("w:p").size(), 5u);

    // A table with no paragraph before it stays until one follows it.
    Word::Document startsWithTable;
    ASSERT_TRUE(startsWithTable.writeAsItGoes(tempDir));
    startsWithTable.addTable(1, 1);
    startsWithTable.writeOut(true);
    EXPECT_EQ(startsWithTable.content().firstBlock, 0u);
    startsWithTable.insertAfter("after\r\n");
    startsWithTable.writeOut(true);
    EXPECT_EQ(startsWithTable.content().firstBlock, 1u);
    EXPECT_EQ(startsWithTable.previousParagraph(startsWithTable.lastParagraph()), 1u);
}

TEST_F(DocxPackageTest, ADocumentThatCannotBeWrittenAsItGoesIsHeldWhole) {
    Word::Document doc;
    std::string error;
    EXPECT_FALSE(doc.writeAsItGoes(tempDir / "no such folder", &error));
    EXPECT_FALSE(error.empty());
    doc.insertAfter("kept\r\n");
    doc.writeOut();
    EXPECT_EQ(doc.content().firstBlock, 0u);
    ASSERT_TRUE(doc.save(tempDir / "whole.docx", &error)) << error;
    EXPECT_EQ(testdocx::unzip(readFile(tempDir / "whole.docx")).count("word/document.xml"), 1u);
}

// More entries than the classic directory counts: the zip64 end records.
TEST_F(DocxPackageTest, AnArchiveOfMoreThan65535EntriesIsRead) {
    docx::StringSink sink;
    docx::ZipWriter zip(sink);
    constexpr int kEntries = 70000;
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = "e" + std::to_string(i);
        ASSERT_TRUE(i % 2 ? zip.stored(name, name) : zip.deflated(name, name + name));
    }
    sink.write(docx::ZipWriter::centralDirectory(zip.entries(), sink.size()));
    const auto parts = testdocx::unzip(sink.bytes());
    ASSERT_EQ(parts.size(), static_cast<size_t>(kEntries));
    EXPECT_EQ(parts.at("e69999"), "e69999");
    EXPECT_EQ(parts.at("e69998"), "e69998e69998");
}

// The deflated text does not depend on the pieces it was given in.
TEST_F(DocxPackageTest, DeflatedTextIsTheSameWhateverPiecesItCameIn) {
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "<w:p>" + std::to_string(i * 7919 % 10007) + "</w:p>";
    docx::StringSink whole, pieces;
    docx::DeflateStream a(whole), b(pieces);
    ASSERT_TRUE(a.add(text) && a.finish());
    for (size_t at = 0, n = 1; at < text.size(); at += n, n = n * 3 % 70001 + 1)
        ASSERT_TRUE(b.add(std::string_view(text).substr(at, n)));
    ASSERT_TRUE(b.finish());
    EXPECT_TRUE(whole.bytes() == pieces.bytes());
    EXPECT_EQ(a.crc(), docx::zipCrc(text));
    EXPECT_EQ(a.size(), text.size());
}
}  // namespace
