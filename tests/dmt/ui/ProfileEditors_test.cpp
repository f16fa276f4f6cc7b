// The unit weight and pore pressure profile editors: methods offered, rows
// typed through the edit box with their checks, OK and Cancel.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/ui/UiTestSupport.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "dmt/GammaProfile.h"
#include "dmt/PorePressureProfile.h"
#include "dmt/ui/frmGamma.h"
#include "dmt/ui/frmU.h"

// Drives the unit weight and pore pressure profile editors through their widgets. A test fills a
// cls_GAMMA or cls_U, opens frmGamma or frmU on it and types into the edit box. The grid shows
// each step, prompter records the questions and beeps and supplies the answers queued beforehand,
// and the profile object is compared after OK or Cancel. Grid rows 0 and 1 are headings, so the
// profile's point i stands in row i + 2.
class ProfileEditors : public UiTest {
protected:
    static QTableWidget* grid(QWidget* w) { return w->findChild<QTableWidget*>("Grid"); }
    static QLineEdit* box(QWidget* w) { return w->findChild<QLineEdit*>("txtGrid"); }
    // A missing item reads as an empty string, so an isEmpty() check also passes for a row that is
    // no longer there.
    static QString cell(QWidget* w, int row, int col) {
        auto* item = grid(w)->item(row, col);
        return item ? item->text() : QString();
    }
    // Types into the edit box and confirms with Enter.
    static void enter(QWidget* w, const QString& text) {
        QLineEdit* b = box(w);
        b->selectAll();
        // keyClicks with an empty text sends no key at all, so Backspace is what deletes the
        // selected text.
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    static void clickCell(QWidget* w, int row, int col) {
        QTableWidget* g = grid(w);
        // Emitting the signal involves no mouse event, so Qt itself does not move the current
        // cell; the editor has to do that in answer to cellClicked.
        emit g->cellClicked(row, col);
    }
    static int current(QWidget* w) { return grid(w)->currentRow(); }
    static QStringList methods(QWidget* w) {
        auto* c = w->findChild<QComboBox*>("cmb_Method");
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

TEST_F(ProfileEditors, GammaOffersTheDmtMethodsOnlyWithADmtTest) {
    cls_GAMMA g;
    g.Method(0);
    {
        frmGamma w(g, false);
        w.show();
        EXPECT_EQ(methods(&w), QStringList{ui::caption(124)});
        // The item data holds the method number, not the list position: the single item at index 0
        // carries 2, although the profile came in with method 0.
        EXPECT_EQ(w.findChild<QComboBox*>("cmb_Method")->currentData().toInt(), 2);
        EXPECT_TRUE(grid(&w)->isVisible());
    }
    g.Method(1);
    frmGamma w(g, true);
    w.show();
    EXPECT_EQ(methods(&w), (QStringList{"DMT", "DMT + " + ui::caption(123), ui::caption(124)}));
    EXPECT_FALSE(grid(&w)->isVisible());
    EXPECT_TRUE(w.findChild<QLineEdit*>("txt_Constant")->isVisible());
    EXPECT_EQ(w.findChild<QLabel*>("lbl_dmtLastValue")->text(), ui::caption(800));
    // setCurrentIndex emits currentIndexChanged but not activated, so the editor must follow the
    // former to hide the constant.
    w.findChild<QComboBox*>("cmb_Method")->setCurrentIndex(0);
    EXPECT_FALSE(w.findChild<QLineEdit*>("txt_Constant")->isVisible());
    EXPECT_EQ(w.findChild<QLabel*>("lbl_dmtLastValue")->text(), ui::caption(801));
}

TEST_F(ProfileEditors, RowsTypedWithEnterAreStoredByOk) {
    cls_GAMMA g;
    g.Method(2);
    frmGamma w(g, true);
    w.show();
    EXPECT_EQ(grid(&w)->rowCount(), 4);  // two heading rows, then two empty rows
    EXPECT_EQ(cell(&w, 0, 1), "Gamma");
    // No cell is clicked first: the editor opens on the depth of the first empty row. Enter then
    // goes from depth to value, and from value to the next row's depth.
    enter(&w, "3.5");
    enter(&w, "18.2");

    EXPECT_EQ(cell(&w, 2, 0), "3.5");
    EXPECT_EQ(cell(&w, 2, 1), "18.2");
    EXPECT_EQ(current(&w), 3);
    EXPECT_EQ(grid(&w)->currentColumn(), 0);
    // Two headings and one filled row make 3, so the grid has grown from 4 rows to 5.
    EXPECT_EQ(grid(&w)->rowCount() - 3, 2);  // two empty rows kept at the end
    enter(&w, "5");
    enter(&w, "19");
    EXPECT_TRUE(prompter.shown.empty());
    QTest::mouseClick(w.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    ASSERT_EQ(g.N(), 2);
    EXPECT_EQ(g.getZi(0), 3.5f);
    EXPECT_EQ(g.getYi(0), 18.2f);
    EXPECT_EQ(g.getZi(1), 5.0f);
    EXPECT_EQ(g.getYi(1), 19.0f);
    EXPECT_EQ(g.Method(), 2);
}

TEST_F(ProfileEditors, KeysAreDigitsAndOnePoint) {
    cls_U u;
    u.Method(1);
    frmU w(u);
    w.show();
    // The minus, the second point and the letter are refused with a beep each, which leaves 1.25
    // and three beeps.
    QTest::keyClicks(box(&w), "-1.2.a5");
    EXPECT_EQ(box(&w)->text(), "1.25");
    EXPECT_EQ(prompter.beeps, 3);
}

TEST_F(ProfileEditors, DepthChecksMergeMoveAndDelete) {
    cls_GAMMA g;
    g.Method(2);
    g.N(2);
    g.setZi(0, 1.0f);
    g.setYi(0, 17.0f);
    g.setZi(1, 5.0f);
    g.setYi(1, 19.0f);
    frmGamma w(g, false);
    w.show();
    // The two stored points fill rows 2 and 3, so the cursor starts on row 4.
    ASSERT_EQ(current(&w), 4);

    // A depth already in the table, answered No: the cursor stays on the new row.
    prompter.answers = {Prompt::No};
    enter(&w, "1");
    EXPECT_EQ(prompter.shown.back().text, Global::replaceAll(Strings::getString(805), "XXX", "1") +
                                              "\r\n\r\n" + Strings::getString(126) + "?");
    EXPECT_EQ(current(&w), 4);
    // Answered Yes: the earlier row takes the new row's texts, its value as
    // typed so far (none yet), and the new row disappears.
    prompter.answers = {Prompt::Yes};
    enter(&w, "1");
    EXPECT_EQ(current(&w), 2);
    EXPECT_EQ(cell(&w, 2, 0), "1");
    EXPECT_TRUE(cell(&w, 2, 1).isEmpty());
    EXPECT_TRUE(cell(&w, 4, 0).isEmpty());
    // The merge emptied the value 17, so depth and value are typed again; the points expected
    // after OK rely on it.
    enter(&w, "1");
    enter(&w, "17");

    // A depth less than the row above moves up, above every deeper row.
    clickCell(&w, 4, 0);
    prompter.answers = {Prompt::Yes};
    // Row 4 gets 2 while row 3 holds 5.0, so the new row takes row 3 and 5.0 is pushed down to row
    // 4.
    enter(&w, "2");
    EXPECT_EQ(prompter.shown.back().text, Global::replaceAll(Strings::getString(806), "XXX", "2") +
                                              "\r\n\r\n" + Strings::getString(110) + "?");
    EXPECT_EQ(current(&w), 3);
    EXPECT_EQ(cell(&w, 3, 0), "2");
    EXPECT_EQ(cell(&w, 4, 0), "5.0");
    enter(&w, "2");
    enter(&w, "18");

    // A row confirmed without a value is removed.
    clickCell(&w, 5, 0);
    EXPECT_EQ(current(&w), 5);
    enter(&w, "7");
    // Cleared here so that the count below covers only the message for the removed row.
    prompter.shown.clear();
    enter(&w, "");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getStringReplaced(803, "7"));
    EXPECT_EQ(prompter.shown[0].title, "Info");
    EXPECT_TRUE(cell(&w, 5, 0).isEmpty());

    QTest::mouseClick(w.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    ASSERT_EQ(g.N(), 3);
    // The points come out in order of depth, although 2 was typed after 5; the removed depth 7 is
    // not among them.
    const std::vector<std::pair<float, float>> expected = {{1.0f, 17.0f}, {2.0f, 18.0f}, {5.0f, 19.0f}};
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.getZi(i), expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(g.getYi(i), expected[static_cast<size_t>(i)].second);
    }
}

TEST_F(ProfileEditors, ClearedDepthAsksAndCancelPutsItBack) {
    cls_U u;
    u.Method(1);
    u.N(1);
    u.setZi(0, 2.0f);
    u.setUi(0, 10.0f);
    frmU w(u);
    w.show();
    clickCell(&w, 2, 0);
    prompter.answers = {Prompt::Cancel};
    enter(&w, "");
    EXPECT_EQ(prompter.shown.back().text, Strings::getString(804));
    EXPECT_EQ(cell(&w, 2, 0), "2.0");
    prompter.answers = {Prompt::Ok};
    // No new click is needed, because after Cancel the cursor is still on the depth cell. With Ok
    // the value 10 goes along with its depth.
    enter(&w, "");
    EXPECT_TRUE(cell(&w, 2, 0).isEmpty());
    EXPECT_TRUE(cell(&w, 2, 1).isEmpty());
}

TEST_F(ProfileEditors, CancelKeepsTheProfile) {
    cls_U u;
    u.Method(0);
    frmU w(u);
    w.show();
    EXPECT_EQ(methods(&w), (QStringList{ui::caption(195), ui::caption(124)}));
    EXPECT_FALSE(grid(&w)->isVisible());
    w.findChild<QComboBox*>("cmb_Method")->setCurrentIndex(1);
    EXPECT_TRUE(grid(&w)->isVisible());
    enter(&w, "3");
    enter(&w, "30");
    QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    // Both the chosen method and the typed row stay in the window until OK, so the profile still
    // has method 0 and no points.
    EXPECT_EQ(u.Method(), 0);
    EXPECT_EQ(u.N(), 0);
}

// A profile whose file could not be read keeps that file through saves; Cancel
// changes nothing, OK in the editor is the person's word that it may go.
TEST_F(ProfileEditors, OkLetsTheNextSaveReplaceAFileThatCouldNotBeRead) {
    const auto path = tempDir / "U_1.dat";
    writeFile("U_1.dat", "hydrostatic\r\n");
    cls_U u;
    u.setPath(path);
    // The text is not a profile the loader can read, which it reports with 1; the two saves below
    // depend on this state.
    ASSERT_EQ(u.loadInfo(), 1);
    {
        frmU w(u);
        w.show();
        QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    }
    // The save reports success even though it leaves the unreadable file as it was.
    ASSERT_TRUE(u.saveInfo());
    EXPECT_EQ(readFile(path), "hydrostatic\r\n");
    {
        frmU w(u);
        w.show();
        // OK is clicked with nothing edited: the click alone lets the next save write the profile
        // over the old text.
        QTest::mouseClick(w.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    }
    ASSERT_TRUE(u.saveInfo());
    EXPECT_EQ(readFile(path), "0\r\n");
}
