// The whole report of the report tests' sample site, composed with the
// default choices and pages and written into a .docx: the pictures of each
// kind at their sizes, the sections in their order with their page headers,
// the seismogram table with a row for every depth that has a best strike, and
// the package opened by an independent reader. ZELK_REPORT_SAMPLES=<folder>
// also saves the document there, to be looked at in a word processor.
#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <thread>
#include <utility>

#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "graph/FileOptions.h"
#include "graph/ResultsRebuild.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "graph/SiteResults.h"
#include "report/ReportFixture.h"
#include "report/draw/PlotPng.h"
#include "report/draw/ReportDocumentWriter.h"

namespace {
using testdocx::Node;

struct Written {
    Report::ReportResult result;
    std::string bytes;
    size_t graphPages = 0;
    // What the document held in memory when it was complete.
    size_t blocksWrittenOut = 0, blocksHeld = 0, pictureBytesHeld = 0;
    // Steps of progress done, of those planned.
    int stepsDone = 0, stepsPlanned = 0;
};

class ReportDocumentTest : public ReportSiteTest {
protected:
    // threads: those that draw and pack the pictures (0: one for every core);
    // `choose` may change the composer's choices.
    Written writeDefaultReport(const std::string& name, unsigned threads = 0,
                               const std::function<void(ReportComposer&)>& choose = {}) {
        EXPECT_TRUE(GraphModel::rebuildResults(GraphModel::loadSiteResults));
        ReportComposer composer;
        composer.rebuild(Global::gDataGraph.get());
        if (choose) choose(composer);
        QImage picture;
        Report::DocumentReportWriter writer(picture, composer.pages(), composer.reportResGO.get());
        if (threads > 0) writer.drawingThreads = threads;
        Written w;
        writer.show = [&](const Word::Document& doc) {
            w.bytes = doc.packageBytes();
            w.blocksWrittenOut = doc.content().firstBlock;
            w.blocksHeld = doc.content().body.size();
            // What a picture's bytes take, not only what they hold.
            for (const docx::Media& m : doc.content().media)
                if (m.png.capacity() > std::string().capacity()) w.pictureBytesHeld += m.png.capacity();
            if (const char* samples = std::getenv("ZELK_REPORT_SAMPLES"))
                doc.save(std::filesystem::path(samples) / (name + ".docx"));
        };
        w.graphPages = composer.pages().size();
        w.result = Report::createReport(writer, *composer.results(),
                                        {composer.blnReportGraphs, composer.choices.blnReportTabular,
                                         composer.choices.blnReportSeismograms},
                                        static_cast<int>(w.graphPages), [&w](int done, int planned) {
                                            w.stepsDone = done;
                                            w.stepsPlanned = planned;
                                            return true;
                                        });
        return w;
    }

    // The texts of every table's cells, in document order.
    static std::vector<std::vector<std::vector<std::string>>> tablesOf(const Node& document) {
        std::vector<std::vector<std::vector<std::string>>> tables;
        for (const Node* block : testdocx::bodyBlocks(document))
            if (block->name == "w:tbl") tables.push_back(testdocx::cellTexts(*block));
        return tables;
    }

    // The size in pixels of every picture placed, in document order.
    static std::vector<std::pair<int, int>> pictureSizes(const std::map<std::string, std::string>& parts) {
        const Node rels = testdocx::parse(parts.at("word/_rels/document.xml.rels"));
        std::map<std::string, std::string> targets;
        for (const Node* r : rels.all("Relationship")) targets[r->attr("Id")] = r->attr("Target");
        const Node document = testdocx::parse(parts.at("word/document.xml"));
        std::vector<std::pair<int, int>> sizes;
        for (const Node* blip : document.all("a:blip")) {
            const auto png = Word::Picture::fromPng(parts.at("word/" + targets.at(blip->attr("r:embed"))));
            EXPECT_TRUE(png.has_value());
            if (png) sizes.emplace_back(png->pixelWidth, png->pixelHeight);
        }
        return sizes;
    }
};

// The sample site with `copies` more verticals like its first (DMT,
// seismograms, stacked traces and a dissipation test), named in its site file
// after the others: a report of several times as many pictures.
void addCopiesOfTheFirstVertical(int copies) {
    const std::filesystem::path site = Global::gSitesFolder / "SITE_1";
    std::ofstream list(site / "SITE_1.dat", std::ios::binary | std::ios::app);
    for (int k = 5; k < 5 + copies; ++k) {
        const std::string n = std::to_string(k);
        const std::filesystem::path to = site / ("VERT_" + n);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(site / "VERT_1")) {
            // VERT_1.dat, VS_1/3.zlk, DISSIP_1/0750.dis, ... each "_1" named after the copy.
            std::string rel = std::filesystem::relative(entry.path(), site / "VERT_1").generic_string();
            for (size_t at = rel.find("_1"); at != std::string::npos; at = rel.find("_1", at + 2))
                if (at + 2 == rel.size() || rel[at + 2] == '.' || rel[at + 2] == '/') rel.replace(at, 2, "_" + n);
            if (entry.is_directory()) continue;
            std::filesystem::create_directories((to / rel).parent_path());
            std::filesystem::copy_file(entry.path(), to / rel);
        }
        list << "VERT_" << n << "\r\n";
    }
}

// The pictures drawn on several threads and placed as they come back make
// the same document, part for part and byte for byte, as all drawn one after
// another on one; and a report written again is the same as the first. The site has three times the sample's
// verticals: a packing that depends on anything beyond the picture shows in
// one of its hundreds of pictures.
TEST_F(ReportDocumentTest, TheDocumentIsTheSameWhateverTheNumberOfDrawingThreads) {
    addCopiesOfTheFirstVertical(8);
    ASSERT_TRUE(openStoredSite(1));
    const Written one = writeDefaultReport("one-thread", 1);
    ASSERT_EQ(one.result.outcome, Report::ReportOutcome::Written) << one.result.failure;
    const auto parts = testdocx::unzip(one.bytes);
    ASSERT_GT(parts.size(), 3u);
    for (const unsigned threads : {1u, 2u, 8u}) {
        const Written many = writeDefaultReport("threads" + std::to_string(threads), threads);
        ASSERT_EQ(many.result.outcome, Report::ReportOutcome::Written) << many.result.failure;
        const auto manyParts = testdocx::unzip(many.bytes);
        ASSERT_EQ(manyParts.size(), parts.size()) << threads << " threads";
        for (const auto& [name, bytes] : parts) {
            const auto it = manyParts.find(name);
            ASSERT_NE(it, manyParts.end()) << name;
            EXPECT_TRUE(it->second == bytes) << name << ", " << threads << " threads";
        }
        EXPECT_TRUE(many.bytes == one.bytes) << threads << " threads";
    }
}

// The report's pictures and blocks go into its package as they are placed,
// in the temporary folder, so that a long report is never held whole; the
// package is byte for byte that of the report held whole, where the
// temporary folder cannot be used.
TEST_F(ReportDocumentTest, TheReportIsWrittenIntoItsPackageAsItGoes) {
    const std::filesystem::path temporary = Global::gTempFolder;
    // The DMT tables as interpreted results, then as field data.
    for (const int16_t dmtTable : {0, 1}) {
        SCOPED_TRACE(dmtTable ? "field data" : "results");
        const auto choose = [dmtTable](ReportComposer& composer) {
            for (const auto& v : composer.results()->allVerticals())
                if (v->blnTabularDMT) v->intCodTabularDMT = dmtTable;
        };
        Global::gTempFolder = temporary;
        const Written streamed = writeDefaultReport("streamed", 2, choose);
        ASSERT_EQ(streamed.result.outcome, Report::ReportOutcome::Written) << streamed.result.failure;
        EXPECT_GT(streamed.blocksWrittenOut, 50u);
        EXPECT_LE(streamed.blocksHeld, 4u);
        EXPECT_EQ(streamed.pictureBytesHeld, 0u);

        writeFile("blocked", "a file where the temporary folder would be");
        Global::gTempFolder = tempDir / "blocked" / "Temp";
        const Written whole = writeDefaultReport("whole", 2, choose);
        ASSERT_EQ(whole.result.outcome, Report::ReportOutcome::Written) << whole.result.failure;
        EXPECT_EQ(whole.blocksWrittenOut, 0u);
        EXPECT_GT(whole.pictureBytesHeld, 0u);
        // Byte for byte, part for part to name the one that differs.
        const auto wholeParts = testdocx::unzip(whole.bytes), streamedParts = testdocx::unzip(streamed.bytes);
        ASSERT_EQ(wholeParts.size(), streamedParts.size());
        for (const auto& [name, bytes] : wholeParts) {
            const auto it = streamedParts.find(name);
            ASSERT_NE(it, streamedParts.end()) << name;
            EXPECT_TRUE(it->second == bytes) << name;
        }
        EXPECT_TRUE(whole.bytes == streamed.bytes);
        EXPECT_FALSE(streamed.bytes.empty());
        // The DMT tables are there as chosen.
        EXPECT_NE(testdocx::unzip(streamed.bytes)
                      .at("word/document.xml")
                      .find(dmtTable ? Strings::getString(3513) : Strings::getString(29)),
                  std::string::npos);
    }
}

// A temporary folder without space left (the full device stood in for its
// disk): the report stops once its pictures cannot be written, says why, and
// offers nothing to save.
TEST_F(ReportDocumentTest, AReportWhosePicturesCannotBeWrittenStopsThere) {
    std::filesystem::create_directories(Global::gTempFolder);
    FS::standInForDisk([](const std::filesystem::path& folder) {
        return folder == Global::gTempFolder ? ::open("/dev/full", O_RDWR | O_CLOEXEC) : -1;
    });
    const Written w = writeDefaultReport("full", 2);
    FS::standInForDisk({});
    EXPECT_EQ(w.result.outcome, Report::ReportOutcome::NotWritten);
    EXPECT_EQ(w.result.failure, std::string("the pictures of the document could not be written (") +
                                    std::strerror(ENOSPC) + "): " + Global::gTempFolder.string());
    EXPECT_LT(w.stepsDone, w.stepsPlanned);
    EXPECT_TRUE(w.bytes.empty()) << "the document was offered to be saved";
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_EQ(prompter.messages().back().text,
              Global::replaceAll(Strings::getString(3516), "XXX", w.result.failure));
}

// A PNG's filtered rows and the zlib stream of its image data.
std::pair<std::string, std::string> rowsAndStream(const std::string& png) {
    const auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    };
    std::string stream;
    size_t rowsSize = 0;
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + u32(at)) {
        const std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") rowsSize = (size_t(u32(at + 8)) * 3 + 1) * u32(at + 12);
        if (type == "IDAT") stream += png.substr(at + 8, u32(at));
    }
    std::string rows(rowsSize, '\0');
    uLongf size = rows.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                         reinterpret_cast<const Bytef*>(stream.data()), stream.size()),
              Z_OK);
    EXPECT_EQ(size, rows.size());
    return {rows, stream};
}

// Each picture of the sample report packed again from its rows, with the
// packer's state at other places in memory (a worker's stack lies anywhere),
// gives the very bytes the document holds.
TEST_F(ReportDocumentTest, EachPictureIsPackedAlikeWhereverThePackersStateLies) {
    const Written w = writeDefaultReport("pictures", 1);
    ASSERT_EQ(w.result.outcome, Report::ReportOutcome::Written) << w.result.failure;
    const auto parts = testdocx::unzip(w.bytes);

    // 32 places 64 KiB apart, asked for by address so that each run tries the
    // same ones: with the state at some of them, igzip's match finder packed in
    // one call gave other bytes for most of these pictures.
    constexpr size_t kPlaces = 32, kStep = size_t(1) << 16, kOffset = 0x930;
    const size_t span = kPlaces * kStep + kOffset + Report::packStateSize();
    void* const block = mmap(reinterpret_cast<void*>(uintptr_t(0x5a0001e00000)), span, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::set<std::string> seen;
    for (const auto& [name, png] : parts) {
        if (name.rfind("word/media/", 0) != 0 || !seen.insert(png).second) continue;
        const auto [rows, stream] = rowsAndStream(png);
        for (size_t k = 0; k < kPlaces; ++k) {
            void* const state = static_cast<char*>(block) + k * kStep + kOffset;
            EXPECT_TRUE(Report::packRows(rows, state) == stream) << name << ", state at " << state;
        }
    }
    EXPECT_GT(seen.size(), 10u);
    munmap(block, span);
}

TEST_F(ReportDocumentTest, TheSampleSitesWholeReport) {
    const Written w = writeDefaultReport("report");
    ASSERT_EQ(w.result.outcome, Report::ReportOutcome::Written) << w.result.failure;
    ASSERT_FALSE(w.bytes.empty());
    const auto parts = testdocx::unzip(w.bytes);

    // Pictures at the report sizes (resolutions of 1250: 33595 x 23239,
    // 9875 x 3125 and 20000 x 28750 twips, 15 twips a pixel): one for each
    // graph page, two for each of the three depths with a best strike, and
    // a page of stacked traces for every 30 depths of each receiver of the Vp test.
    const std::pair<int, int> results{2240, 1549}, seismogram{658, 208}, traces{1333, 1917};
    const auto& sdmt = dynamic_cast<const cls_FileOptions&>(*Global::gDataGraph->item(1));
    ASSERT_TRUE(sdmt.VpPseudo);
    size_t tracePages = 0;
    for (int16_t ch : {1, 2}) tracePages += static_cast<size_t>((sdmt.VpPseudo->N(ch) + 29) / 30);
    EXPECT_GT(tracePages, 0u);
    std::vector<std::pair<int, int>> expected(w.graphPages, results);
    expected.insert(expected.end(), 6, seismogram);
    expected.insert(expected.end(), tracePages, traces);
    EXPECT_EQ(pictureSizes(parts), expected);

    // Sections in their fixed order: graphs, DMT results, dissipation, Vs
    // and Vp tables, seismograms, stacked traces; the seismogram and trace
    // sections name their vertical in their own page headers.
    const Node document = testdocx::parse(parts.at("word/document.xml"));
    const auto tables = tablesOf(document);
    // The seismogram table is the last one: a row per depth with a best strike.
    ASSERT_FALSE(tables.empty());
    const auto& seismograms = tables.back();
    ASSERT_EQ(seismograms.size(), 3u);
    // (The fixture's seismograms are copies of one file recorded at 3.50 m.)
    for (size_t r = 0; r < 3; ++r) {
        ASSERT_EQ(seismograms[r].size(), 3u);
        EXPECT_EQ(seismograms[r][0].rfind("Z = 3.50 m", 0), 0u) << seismograms[r][0];
        EXPECT_NE(seismograms[r][0].find("Vs = "), std::string::npos);
    }
    std::vector<std::string> headers;
    for (int h = 1; parts.count("word/header" + std::to_string(h) + ".xml"); ++h) {
        const Node header = testdocx::parse(parts.at("word/header" + std::to_string(h) + ".xml"));
        std::string text;
        for (const Node* p : header.kids("w:p")) text += testdocx::text(*p) + "\n";
        headers.push_back(text);
    }
    // The headers of the seismograms and of the two receivers' traces, in that order.
    const auto position = [&](const std::string& part) {
        return std::find_if(headers.begin(), headers.end(),
                            [&](const std::string& h) { return h.find(part) != std::string::npos; }) -
               headers.begin();
    };
    const auto seismogramHeader = position("SDMT 1 - Vs");
    const auto upper = position(Strings::getString(5324) + " - " + Strings::getString(5200) + "  (SDMT 1)");
    const auto lower = position(Strings::getString(5324) + " - " + Strings::getString(5201) + "  (SDMT 1)");
    EXPECT_LT(seismogramHeader, upper);
    EXPECT_LT(upper, static_cast<std::ptrdiff_t>(headers.size()));
    // The lower receiver of the sample test has no depth items: no page and no header.
    ASSERT_EQ(sdmt.VpPseudo->N(2), 0);
    EXPECT_EQ(lower, static_cast<std::ptrdiff_t>(headers.size()));

    // Each page of stacked traces lies in the section of its receiver's header.
    std::map<std::string, int> picturesUnder;
    int pictures = 0;
    const auto closeSection = [&](const Node* sectPr) {
        if (!sectPr) return;
        if (const Node* ref = sectPr->child("w:headerReference")) picturesUnder[ref->attr("r:id")] += pictures;
        pictures = 0;
    };
    for (const Node* block : testdocx::bodyBlocks(document)) {
        pictures += static_cast<int>(block->all("a:blip").size());
        closeSection(block->at("w:pPr/w:sectPr"));
    }
    closeSection(document.at("w:body/w:sectPr"));
    const Node rels = testdocx::parse(parts.at("word/_rels/document.xml.rels"));
    for (const Node* r : rels.all("Relationship")) {
        const std::string target = r->attr("Target");
        if (target.rfind("header", 0) != 0) continue;
        const Node header = testdocx::parse(parts.at("word/" + target));
        std::string text;
        for (const Node* p : header.kids("w:p")) text += testdocx::text(*p);
        for (int16_t ch : {1, 2}) {
            if (text.find(Strings::getString(static_cast<int16_t>(5199 + ch))) == std::string::npos) continue;
            EXPECT_EQ(picturesUnder[r->attr("Id")], (sdmt.VpPseudo->N(ch) + 29) / 30) << text;
        }
    }

    // The independent reader takes the package and finds the same tables.
    const std::filesystem::path path = tempDir / "report.docx";
    std::ofstream(path, std::ios::binary) << w.bytes;
    const QJsonObject found = testdocx::readIndependently(path);
    EXPECT_EQ(found["tables"].toArray().size(), static_cast<qsizetype>(tables.size()));
    EXPECT_TRUE(found["sections"].toArray().first().toObject()["landscape"].toBool())
        << "the graph pages come first, in landscape";
}

TEST_F(ReportDocumentTest, AnUnreadableSeismogramSaysSoInItsRow) {
    std::filesystem::remove(vertFolder(1) / "VS_1" / "3.zlk");
    const Written w = writeDefaultReport("missing_seismogram");
    ASSERT_EQ(w.result.outcome, Report::ReportOutcome::Written) << w.result.failure;
    const auto parts = testdocx::unzip(w.bytes);
    const Node document = testdocx::parse(parts.at("word/document.xml"));
    const auto tables = tablesOf(document);
    ASSERT_FALSE(tables.empty());
    const auto& rows = tables.back();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "3.zlk: the file is missing or cannot be read.");
    EXPECT_EQ(rows[1][1], "");
    EXPECT_EQ(rows[1][2], "");
    EXPECT_EQ(rows[2][0].rfind("Z = ", 0), 0u);
    // Two pictures fewer, and none of them empty.
    const auto sizes = pictureSizes(parts);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), std::pair<int, int>{658, 208}), 4);
}
}  // namespace

namespace {
// The stacked-trace section of the sample site's Vp test: each section's
// page header and the pictures under it, in document order.
class PseudoSectionTest : public ReportDocumentTest {
protected:
    struct Section {
        std::string header;
        int pictures = 0;
    };
    static std::vector<Section> sectionsOf(const Word::Document& doc) {
        const auto parts = testdocx::unzip(doc.packageBytes());
        const Node rels = testdocx::parse(parts.at("word/_rels/document.xml.rels"));
        std::map<std::string, std::string> targets;
        for (const Node* r : rels.all("Relationship")) targets[r->attr("Id")] = r->attr("Target");
        const Node document = testdocx::parse(parts.at("word/document.xml"));
        std::vector<Section> sections;
        int pictures = 0;
        const auto close = [&](const Node* sectPr) {
            if (!sectPr) return;
            Section s;
            s.pictures = std::exchange(pictures, 0);
            if (const Node* ref = sectPr->child("w:headerReference")) {
                const Node header = testdocx::parse(parts.at("word/" + targets.at(ref->attr("r:id"))));
                for (const Node* para : header.kids("w:p")) s.header += testdocx::text(*para);
            }
            sections.push_back(s);
        };
        for (const Node* block : testdocx::bodyBlocks(document)) {
            pictures += static_cast<int>(block->all("a:blip").size());
            close(block->at("w:pPr/w:sectPr"));
        }
        close(document.at("w:body/w:sectPr"));
        return sections;
    }
    static std::string receiverHeader(int16_t ch) {
        return Strings::getString(5324) + " - " + Strings::getString(static_cast<int16_t>(5199 + ch)) +
               "  (SDMT 1)";
    }
};

// A receiver without depth items adds no page, no section and no page
// header: no section of the document is a header over an empty page. (The
// sample test has items at its upper receiver only; the cases move or copy
// them.)
TEST_F(PseudoSectionTest, AReceiverWithoutDepthItemsAddsNoPageAndNoSection) {
    enum class Items { UpperOnly, LowerOnly, Both };
    for (Items which : {Items::UpperOnly, Items::LowerOnly, Items::Both}) {
        SCOPED_TRACE(static_cast<int>(which));
        VerticalList list = results();
        ASSERT_FALSE(list.empty());
        cls_FileOptions& sdmt = resultOf(list, 0);
        ASSERT_EQ(sdmt.strVertName, "SDMT 1");
        ASSERT_TRUE(sdmt.VpPseudo);
        cls_VPseudo& test = *sdmt.VpPseudo;
        ASSERT_GT(test.N(1), 0);
        ASSERT_EQ(test.N(2), 0);
        if (which != Items::UpperOnly) *test.collectionCanale(2) = *test.collectionCanale(1);
        if (which == Items::LowerOnly) test.collectionCanale(1)->clear();
        std::vector<int16_t> receivers;
        for (int16_t ch : {1, 2})
            if (test.N(ch) > 0) receivers.push_back(ch);
        // The same vertical twice: the second begins a section of its own.
        Word::Document doc;
        QImage picture;
        Report::ReportProgress progress;
        Report::PictureWorkers workers(1);
        Report::writePseudoSection(doc, {list[0], list[0]}, picture, progress, workers);
        const auto sections = sectionsOf(doc);
        ASSERT_EQ(sections.size(), 2 * receivers.size());
        for (size_t k = 0; k < sections.size(); ++k) {
            const int16_t ch = receivers[k % receivers.size()];
            EXPECT_NE(sections[k].header.find(receiverHeader(ch)), std::string::npos) << sections[k].header;
            EXPECT_EQ(sections[k].pictures, (test.N(ch) + 29) / 30) << "section " << k;
        }
    }
}

// Each vertical's seismograms are a section of their own under the page
// header naming it, the table with its pictures in it, however many threads
// draw them. (The same vertical twice makes two.)
TEST_F(PseudoSectionTest, EachVerticalsSeismogramsAreASectionUnderItsOwnHeader) {
    VerticalList list = results();
    ASSERT_FALSE(list.empty());
    for (unsigned threads : {1u, 8u}) {
        Word::Document doc;
        QImage picture;
        Report::ReportProgress progress;
        Report::PictureWorkers workers(threads);
        Report::writeSeismogramSection(doc, {list[0], list[0]}, "Vs", picture, progress, workers);
        const auto sections = sectionsOf(doc);
        ASSERT_EQ(sections.size(), 2u) << threads << " threads";
        for (const auto& section : sections) {
            EXPECT_NE(section.header.find("SDMT 1 - Vs"), std::string::npos) << section.header;
            EXPECT_EQ(section.pictures, 6) << threads << " threads";
        }
    }
}

// A prompter that notes the thread of every message shown.
class ThreadNotingPrompter : public ScriptedPrompter {
public:
    std::vector<std::thread::id> threads;
    int messageBox(const std::string& text, int style, const std::string& title) override {
        threads.push_back(std::this_thread::get_id());
        return ScriptedPrompter::messageBox(text, style, title);
    }
};

// The pages of stacked traces are read on the writer's thread in report
// order, each file that cannot be read reported there once, and drawn by the
// workers from what was read: the section is the same, byte for byte, drawn
// by one thread or by several, pages of both receivers with and without filter.
TEST_F(PseudoSectionTest, PagesAreReadInOrderAndDrawnTheSameByAnyNumberOfThreads) {
    VerticalList list = results();
    ASSERT_FALSE(list.empty());
    cls_VPseudo& test = *resultOf(list, 0).VpPseudo;
    ASSERT_EQ(test.N(1), 4);
    // 74 items at the upper receiver (pages of 30, 30 and 14), 40 at the lower
    // one; a few rows' files are missing, one on each of several pages.
    const std::vector<int> missing = {10, 40, 65, 105};
    for (int i = 0; i < 110; ++i) {
        const int16_t ch = i < 70 ? 1 : 2;
        const auto item = test.returnItemFromZ(5.0f + 0.25f * static_cast<float>(i % 70), ch);
        item->tArrival = static_cast<float>(1000 + 300 * (i % 70));
        const bool gone = std::find(missing.begin(), missing.end(), i) != missing.end();
        item->strSelectedTraces(gone ? std::to_string(100 + i) : "1");
    }
    test.setFilterCode(2, 6);
    ASSERT_EQ(test.N(1), 74);
    ASSERT_EQ(test.N(2), 40);

    struct Written {
        std::map<std::string, std::string> parts;
        std::vector<std::string> reports;
    };
    const auto write = [&](unsigned threads) {
        ThreadNotingPrompter noting;
        Global::installPrompter(&noting);
        Word::Document doc;
        QImage picture;
        Report::ReportProgress progress;
        Report::PictureWorkers workers(threads);
        Report::writePseudoSection(doc, {list[0]}, picture, progress, workers);
        Global::installPrompter(&prompter);
        Written w;
        w.parts = testdocx::unzip(doc.packageBytes());
        for (size_t k = 0; k < noting.shown.size(); ++k) {
            w.reports.push_back(noting.shown[k].text);
            EXPECT_EQ(noting.threads[k], std::this_thread::get_id()) << noting.shown[k].text;
        }
        return w;
    };
    const Written one = write(1);
    ASSERT_EQ(one.reports.size(), missing.size());
    for (size_t k = 0; k < missing.size(); ++k)
        EXPECT_NE(one.reports[k].find(std::to_string(100 + missing[k]) + ".zlk"), std::string::npos)
            << one.reports[k];
    EXPECT_EQ(pictureSizes(one.parts).size(), 5u);
    const Written many = write(8);
    EXPECT_EQ(many.reports, one.reports);
    ASSERT_EQ(many.parts.size(), one.parts.size());
    for (const auto& [name, bytes] : one.parts) {
        const auto it = many.parts.find(name);
        ASSERT_NE(it, many.parts.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name;
    }
}
}  // namespace

namespace {
class GraphSectionTest : public ReportDocumentTest {
protected:
    // The graph section of the given pages of the default set alone: its
    // page breaks and its pictures' sizes.
    std::pair<int, std::vector<std::pair<int, int>>> write(const std::vector<size_t>& which) {
        EXPECT_TRUE(GraphModel::rebuildResults(GraphModel::loadSiteResults));
        ReportComposer composer;
        composer.rebuild(Global::gDataGraph.get());
        std::vector<ReportGraph> pages;
        for (size_t i : which) pages.push_back(composer.pages().at(i));
        Word::Document doc;
        QImage picture;
        Report::ReportProgress progress;
        Report::PictureWorkers workers(2);
        Report::writeGraphSection(doc, pages, picture, progress, workers);
        const auto parts = testdocx::unzip(doc.packageBytes());
        const Node document = testdocx::parse(parts.at("word/document.xml"));
        int breaks = 0;
        for (const Node* br : document.all("w:br")) breaks += br->attr("w:type") == "page";
        return {breaks, pictureSizes(parts)};
    }
    size_t dissipationPage() {
        EXPECT_TRUE(GraphModel::rebuildResults(GraphModel::loadSiteResults));
        ReportComposer composer;
        composer.rebuild(Global::gDataGraph.get());
        for (size_t i = 0; i < composer.pages().size(); ++i)
            if (!composer.pages()[i].isZELK()) return i;
        ADD_FAILURE() << "no dissipation page";
        return 0;
    }
};

TEST_F(GraphSectionTest, OnePicturePerPageAndABreakBetweenPages) {
    const size_t dis = dissipationPage();
    const std::pair<int, int> page{2240, 1549};
    struct Case {
        std::vector<size_t> pages;
        int breaks;
    };
    for (const Case& c : {Case{{0}, 0}, Case{{dis}, 0}, Case{{dis, 0, dis}, 2}, Case{{0, 1}, 1}}) {
        const auto [breaks, sizes] = write(c.pages);
        EXPECT_EQ(breaks, c.breaks) << c.pages.size();
        EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>(c.pages.size(), page))) << c.pages.size();
    }
}
}  // namespace
