#pragma once
// The sample site of the report tests (tests/data/report/SITES) copied into a
// private sites root and opened, with the English table of the program, and
// the written documents read back as text for the golden files.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/AppSettings.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "dmt/InterpretationOptions.h"
#include "graph/FileOptions.h"
#include "graph/GraphGlobals.h"
#include "graph/SiteResults.h"
#include "report/DocxParts.h"
#include "report/docx/WordDocument.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "support/TestSupport.h"
#include "support/StoredSite.h"

class ReportSiteTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        DMTGlobal::initGraphGlobals();
        DMTGlobal::initInterpretationSettings();
        Global::gPaperName = "A4";
        Global::gPaperHeight = 29.70f;
        Global::gPaperWidth = 21.00f;
        savedAppPath_ = Global::gAppPath;
        savedAllowed_ = FS::gAllowedRoots;
        Global::setAppPath(tempDir);
        copyTestSites("report");
        std::filesystem::create_directories(tempDir / "Language");
        std::filesystem::copy_file(std::filesystem::path(ZELK_SOURCE_DIR) / "Language" / "English.h",
                                   tempDir / "Language" / "English.h");
        Strings::gLanguage = "English";
        Strings::loadLanguage();
        ASSERT_TRUE(openStoredSite(1));
        prompter.shown.clear();
    }
    void TearDown() override {
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::initGraphGlobals();
        Global::setAppPath(savedAppPath_);
        FS::gAllowedRoots = savedAllowed_;
        ZelkTest::TearDown();
    }

    // The result sets of the site's verticals, read from the store.
    VerticalList results() {
        const auto list = GraphModel::loadSiteResults();
        return list ? *list : VerticalList{};
    }
    static cls_FileOptions& resultOf(const VerticalList& list, size_t i) {
        return dynamic_cast<cls_FileOptions&>(*list.at(i));
    }

    std::filesystem::path vertFolder(int n) const {
        return Global::gSitesFolder / "SITE_1" / ("VERT_" + std::to_string(n));
    }

    // The document as a reader sees its text: body paragraphs ("|" then the
    // text; "§" for a paragraph that closes a section), tables (one line a
    // row, cells between "|", a cell's paragraphs joined by "¶"), then each
    // page header. TAB shows as "\t", page breaks as "<page>".
    static std::string dump(const Word::Document& doc) {
        const auto parts = testdocx::unzip(doc.packageBytes());
        const testdocx::Node document = testdocx::parse(parts.at("word/document.xml"));
        std::string out;
        for (const testdocx::Node* block : testdocx::bodyBlocks(document)) {
            if (block->name == "w:p") {
                out += (block->at("w:pPr/w:sectPr") ? "§" : "|") + shown(testdocx::text(*block)) + "\n";
            } else {
                out += "[table]\n";
                for (const auto& row : testdocx::cellTexts(*block)) {
                    out += "  ";
                    for (const std::string& cell : row) out += "|" + shown(cell);
                    out += "|\n";
                }
            }
        }
        for (int h = 1; parts.count("word/header" + std::to_string(h) + ".xml"); ++h) {
            const testdocx::Node header =
                testdocx::parse(parts.at("word/header" + std::to_string(h) + ".xml"));
            out += "[header " + std::to_string(h) + "]\n";
            for (const testdocx::Node* p : header.kids("w:p")) {
                const bool page = !p->all("w:instrText").empty();
                out += "  |" + (page ? std::string("<page number>") : shown(testdocx::text(*p))) + "\n";
            }
        }
        return out;
    }

    // Compares the document's text with tests/data/report/golden/<name>.txt.
    // ZELK_UPDATE_GOLDEN=1 rewrites the file (to be read through before it is
    // committed); ZELK_REPORT_SAMPLES=<folder> also writes the document there,
    // to be looked at in a word processor.
    static void expectGolden(const std::string& name, const Word::Document& doc) {
        if (const char* samples = std::getenv("ZELK_REPORT_SAMPLES"))
            doc.save(std::filesystem::path(samples) / (name + ".docx"));
        const std::string text = dump(doc);
        const std::filesystem::path path = testData("report/golden/" + name + ".txt");
        if (std::getenv("ZELK_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(text, golden.str()) << "golden file " << path;
    }

private:
    static std::string shown(const std::string& text) {
        std::string out;
        for (const char c : text) {
            if (c == '\t')
                out += "\\t";
            else if (c == '\f')
                out += "<page>";
            else if (c == '\n')
                out += "¶";
            else
                out += c;
        }
        return out;
    }

    std::filesystem::path savedAppPath_;
    std::vector<std::filesystem::path> savedAllowed_;
};
