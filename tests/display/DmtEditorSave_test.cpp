// The DMT data editor on a real display: a reading typed into a cell and the
// Save button clicked with the mouse, as a person does. The one click checks
// the reading (its check may tell something, answered with Enter), writes it
// into its cell and saves.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "display/AsAPerson.h"
#include "display/DisplayTest.h"
#include "dmt/DmtTest.h"
#include "dmt/ReadingsGrid.h"

namespace {
class DmtEditorSave : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        resizeMain({1500, 1100});
        useTheProgramsBoxes();
    }
    static int16_t storedA(int16_t i) {
        cls_DmtTEST t;
        t.setDatPath(Global::gCurrentVertical->DMTFileFolder);
        EXPECT_EQ(t.loadFile(), 0);
        return t.getAi(i);
    }
};

TEST_F(DmtEditorSave, OneClickChecksAndSavesTheReadingBeingTyped) {
    QWidget* editor = openFromToolbar(startup::kViewDmtData);
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<QTableWidget*>("Grid");
    auto* box = editor->findChild<QLineEdit*>("txtGrid");
    auto* save = editor->findChild<QPushButton*>("cmdButtons_0");
    const auto typeInto = [&](int row, const char* text) {
        display::clickOn(grid->viewport(), grid->visualItemRect(grid->item(row, dmtedit::kColA)).center());
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->isVisible() && box->hasFocus(); }, kWait));
        display::typeText(box, text);
        ASSERT_TRUE(waitUntil([box, text] { return box->text() == QString::fromUtf8(text); }))
            << "the box shows \"" << box->text().toStdString() << "\" for \"" << text << '"';
    };
    const struct {
        int row;
        const char* typed;
        int16_t kPa;
        bool told;  // its check tells that B - A is small
    } cases[] = {{0, "1.55", 155, false}, {1, "3.15", 315, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(c.row, c.typed);
        EXPECT_TRUE(save->isEnabled()) << "Save waits for the typed reading";
        const auto isMessage = [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
        bool told = false;
        if (c.told) {
            whenShown(isMessage, [&told](QWidget* message) {
                told = true;
                EXPECT_TRUE(QTest::qWaitForWindowActive(message, kWait));
                display::pressKey(message, "Return");
            });
        }
        const ModalWatchdog watchdog(isMessage);
        display::clickOn(save);
        // The click is done once the reading is saved and Save is off again; a
        // message nobody answers holds it until the watchdog closes it.
        EXPECT_TRUE(waitUntil([save] { return !save->isEnabled(); })) << "Save never finished";
        EXPECT_FALSE(watchdog.fired()) << "a message nobody expected";
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(storedA(static_cast<int16_t>(c.row)), c.kPa) << "one click saved the reading";
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(editor->findChild<QLabel*>("lbl_Modified")->text(), "");
        EXPECT_FALSE(save->isEnabled());
    }
}
}  // namespace
