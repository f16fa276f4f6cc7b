// Import of a compression-wave seismogram folder as a new pseudo-interval
// test, and the import run of the site editor's wait window.
#include <gtest/gtest.h>

#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/PseudoTestSupport.h"
#include "seismic/pseudo/SeismicImport.h"

namespace fs = std::filesystem;

// Imports a source folder into the compression-wave test of one vertical and checks what is
// replaced or kept. SetUp gives the vertical something to lose: a stored file, an item in the
// pseudo-interval record and a depth record in the true-interval test. Each test then fills a
// source folder and runs the import, which returns the number of files taken, or -1 when it
// refuses or fails. After a refusal or a failure the earlier state must still be there in memory
// and on disk, and the prompter's messages tell which reason applied.
class PseudoImport : public PseudoTest {
protected:
    fs::path source;
    cls_VTEST vt;

    void SetUp() override {
        PseudoTest::SetUp();
        source = tempDir / "field";
        fs::create_directories(source);
        // The same folder as that of the pseudo-interval record, which is why an import has to
        // renew both records together.
        vt.setStrWave("P", vertical / "VP_1", vertical / "VP_1.dat");
        // What the vertical held before: one strike, its file and a depth record.
        stored(strike(40, 3.0f));
        pseudo.addSeismogram(strike(40, 3.0f), "D");
        auto r = std::make_shared<cls_zSTRIKES>();
        r->Z(3.0f);
        r->addGood("40", 500, "");
        vt.STRIKES.add(r);
    }

    // saveFile returns 0 on success. A failed assertion ends only this helper, not the test that
    // called it.
    void put(const std::string& name, const cls_SEISMOGRAM& rec) {
        ASSERT_EQ(rec.saveFile(source / name), 0);
    }

    // Nothing of the vertical's compression-wave test changed.
    void expectUnchanged() {
        EXPECT_EQ(pseudo.N(1), 1);
        EXPECT_EQ(pseudo.collectionCanale(1)->at(0)->strDiscardedTraces(), "40");
        EXPECT_EQ(vt.STRIKES.Count(), 1);
        EXPECT_TRUE(fs::exists(pseudo.strSeismogramFolder / "40.zlk"));
        // SetUp saves neither record, so a data file found here would have been written by the
        // import.
        EXPECT_FALSE(fs::exists(pseudo.strFileSism));
        EXPECT_FALSE(fs::exists(vt.strSeismogramFile));
    }
};

TEST_F(PseudoImport, FilesBecomeANewTestInTheEmptiedFolder) {
    // The records carry number 0; the file name gives the number, and 007 is stored as 7.zlk.
    put("007.zlk", strike(0, 2.0f, 1));
    put("3.zlk", strike(0, 1.0f, 2));
    put("12.zlk", strike(0, 1.0f, 0));
    std::vector<int> progress;
    EXPECT_EQ(FS::importSeismicPseudo(source, pseudo, vt, [&](int done, int) { progress.push_back(done); }),
              3);

    EXPECT_FALSE(fs::exists(pseudo.strSeismogramFolder / "40.zlk"));
    for (const char* name : {"7.zlk", "3.zlk", "12.zlk"})
        EXPECT_TRUE(fs::exists(pseudo.strSeismogramFolder / name));
    ASSERT_EQ(pseudo.N(1), 2);
    const auto at1 = pseudo.collectionCanale(1)->at(0);  // probe depth 1.0 m
    const auto at2 = pseudo.collectionCanale(1)->at(1);  // probe depth 2.0 m
    // The type stored in each record chooses the list: 2 noise, 0 discarded, 1 selected. Files 3
    // and 12 share probe depth 1.0 m and therefore one item.
    EXPECT_EQ(at1->strNoiseTraces(), "3");
    EXPECT_EQ(at1->strDiscardedTraces(), "12");
    EXPECT_EQ(at2->strSelectedTraces(), "7");
    EXPECT_GT(at2->tArrival, 0.0f);  // picked on import
    EXPECT_EQ(pseudo.maxFilenumberSeism, 12);
    EXPECT_EQ(pseudo.strWaveType, "P");
    EXPECT_EQ(vt.STRIKES.Count(), 0);
    EXPECT_EQ(vt.strWave(), "P");
    // A true-interval test without records is written as a single line end.
    EXPECT_EQ(readFile(vt.strSeismogramFile), "\r\n");
    cls_VPseudo reread = pseudo;
    ASSERT_TRUE(reread.loadData());
    EXPECT_EQ(reread.fileText(), pseudo.fileText());
    EXPECT_EQ(progress.back(), 3);
    EXPECT_TRUE(prompter.shown.empty());
}

// Every source file is read and stored in a private folder before the stored
// test is touched: one file that fails keeps the vertical's test and files.
TEST_F(PseudoImport, AFileThatCannotBeReadOrIsIncompleteKeepsTheStoredTest) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first text fails in the header, where the sample count is no number. The second has a
    // readable header that announces 3 samples, but only one row of data follows.
    const Case cases[] = {
        {"not a seismogram", "NSamples = two\r\n\r\n1 2\r\n"},
        {"cut short", "Z [m] = 1\r\nSample Time [us] = 100\r\nNSamples = 3\r\n\r\n1 2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        fs::remove_all(source);
        fs::create_directories(source);
        // Alone, and after a good file that was already taken.
        for (bool withGood : {false, true}) {
            if (withGood) put("1.zlk", strike(0, 2.0f, 1));
            writeFile("field/9.zlk", c.bytes);
            EXPECT_EQ(FS::importSeismicPseudo(source, pseudo, vt), -1);
            // Only the last message is compared, the one that names the source folder; others may
            // come before it.
            EXPECT_EQ(prompter.shown.back().text, Strings::getStringReplaced(6704, source.string()));
            expectUnchanged();
            std::vector<std::string> left;
            for (const auto& e : fs::directory_iterator(vertical))
                left.push_back(e.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"VP_1"});  // no private folder left behind
            // The test folder again holds 40.zlk alone, so the good file 1 was not left there
            // either.
            EXPECT_EQ(std::distance(fs::directory_iterator(pseudo.strSeismogramFolder), {}), 1);
        }
    }
}

TEST_F(PseudoImport, AFolderOfTheUserInsideTheTestFolderIsKept) {
    writeFile("app/SITES/SITE_1/VERT_1/VP_1/mine/notes.txt", "kept");
    put("3.zlk", strike(0, 1.0f, 1));
    EXPECT_EQ(FS::importSeismicPseudo(source, pseudo, vt), 1);
    EXPECT_EQ(readFile(pseudo.strSeismogramFolder / "mine" / "notes.txt"), "kept");
    EXPECT_FALSE(fs::exists(pseudo.strSeismogramFolder / "40.zlk"));
    EXPECT_TRUE(fs::exists(pseudo.strSeismogramFolder / "3.zlk"));
    // The record must point at its usual folder after the exchange, not at the private one used on
    // the way.
    EXPECT_EQ(pseudo.strSeismogramFolder, vertical / "VP_1");
}

TEST_F(PseudoImport, TheTestFolderItselfIsRefused) {
    // Appending an empty name adds a trailing separator, so the path differs as text from the
    // stored one and still has to be recognised as the same folder.
    EXPECT_EQ(FS::importSeismicPseudo(pseudo.strSeismogramFolder / "", pseudo, vt), -1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("folder of the test itself"), std::string::npos);
    expectUnchanged();
}

TEST_F(PseudoImport, AFolderInsideTheStoreIsRefused) {
    const fs::path other = Global::gSitesFolder / "SITE_1" / "VERT_2" / "VP_2";
    fs::create_directories(other);
    ASSERT_EQ(strike(5, 1.0f).saveFile(other / "5.zlk"), 0);
    // The detour through the parent folder names the same place, so the check has to hold for a
    // path that is not in its shortest form.
    EXPECT_EQ(FS::importSeismicPseudo(other / ".." / "VP_2", pseudo, vt), -1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("inside the site store"), std::string::npos);
    EXPECT_TRUE(fs::exists(other / "5.zlk"));
    expectUnchanged();
}

// A test folder that is a link leads outside the vertical: the exchange
// would move and delete what is there.
TEST_F(PseudoImport, ALinkedTestFolderIsRefusedAndWhatItLeadsToKept) {
    const fs::path outside = tempDir / "outside";
    // The real folder, with 40.zlk in it, moves out of the vertical, and a link takes its place
    // under the old name.
    fs::rename(pseudo.strSeismogramFolder, outside);
    writeFile("outside/mine/notes.txt", "kept");
    fs::create_directory_symlink(outside, pseudo.strSeismogramFolder);
    put("3.zlk", strike(0, 1.0f, 1));
    EXPECT_EQ(FS::importSeismicPseudo(source, pseudo, vt), -1);
    EXPECT_TRUE(prompter.anyContains("lies outside " + vertical.string()));
    EXPECT_EQ(readFile(outside / "mine" / "notes.txt"), "kept");
    EXPECT_TRUE(fs::exists(outside / "40.zlk"));
    EXPECT_FALSE(fs::exists(outside / "3.zlk"));
    // The link itself must survive too, not be replaced by a real folder.
    EXPECT_TRUE(fs::is_symlink(pseudo.strSeismogramFolder));
}

TEST_F(PseudoImport, AFolderWithoutSeismogramsChangesNothing) {
    put("abc.zlk", strike(0, 1.0f));
    // The result is 0 and not -1: no file name gave a number, so there was nothing to import, and
    // the stored test is not emptied for it.
    EXPECT_EQ(FS::importSeismicPseudo(source, pseudo, vt), 0);
    ASSERT_EQ(prompter.shown.size(), 1u);  // the name that was not taken
    EXPECT_NE(prompter.shown[0].text.find("abc.zlk"), std::string::npos);
    expectUnchanged();
}

TEST_F(PseudoImport, TheImportRunTellsAFolderWithoutSeismogramsAndRunsTheMode) {
    Seismic::ImportTargets targets{&vt, &pseudo, &vt};
    // The source folder is still empty here; the run returns 0 and names the folder in a message.
    EXPECT_EQ(Seismic::runSeismicImport(1, source, targets), 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(source.string()), std::string::npos);
    // Mode 5 runs no import and adds no message, so the count stays at 1.
    EXPECT_EQ(Seismic::runSeismicImport(5, source, targets), 0);
    EXPECT_EQ(prompter.shown.size(), 1u);
    expectUnchanged();

    cls_VTEST vs;
    fs::create_directories(vertical / "VS_1");
    vs.setStrWave("S", vertical / "VS_1", vertical / "VS_1.dat");
    put("2.zlk", strike(0, 1.0f));
    // Mode 0 fills the true-interval test and needs only the first target; the other two may be
    // null.
    EXPECT_EQ(Seismic::runSeismicImport(0, source, Seismic::ImportTargets{&vs, nullptr, nullptr}), 1);
    EXPECT_EQ(vs.STRIKES.Count(), 1);
    EXPECT_TRUE(fs::exists(vertical / "VS_1" / "2.zlk"));
}
