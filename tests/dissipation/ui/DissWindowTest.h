#pragma once
// The dissipation window test: the sample site's window brought up from the
// main window's toolbar, and the helpers to reach its depths, grid and graph.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>

#include "DissUiTest.h"
#include "acquisition/HardwareIdentity.h"
#include "base/PressureText.h"
#include "dissipation/cls_Dissipations.h"
#include "dissipation/ui/frmDissipation.h"
#include "canvas/ui/TracePicture.h"

class DissWindow : public DissUiTest {
protected:
    void SetUp() override {
        DissUiTest::SetUp();
        siteui::connectSiteWindows();
        dissipationui::connectDissipationWindows();
        DMTGlobal::gPressureUnit = 1;
        DMTGlobal::gDmtAcquisitionAvailable = false;
    }
    void TearDown() override {
        DMTGlobal::gPressureUnit = 0;
        DMTGlobal::gDmtAcquisitionAvailable = false;
        DissUiTest::TearDown();
    }

    // The window of the current vertical, brought up from the main window's
    // toolbar as the user does (in a main window of that size, when given).
    frmDissipation* bringUp(QSize mainSize = {}) {
        startup::gDissipationWindow.clear();
        startup::gDissipationWindow.create = startup::windowSetMakers().dissipation;
        // A window brought up again comes in a main window of its own.
        delete startup::mainForm();
        frmMain* main = loadMainWindow();
        if (mainSize.isValid()) main->resize(mainSize);
        main->show();
        main->Toolbar_sincButtons();
        QAction* button = action("tlbButton4");
        EXPECT_TRUE(button->isVisible() && button->isEnabled());
        button->trigger();
        QApplication::processEvents();
        auto* w = qobject_cast<frmDissipation*>(startup::gDissipationWindow.loaded());
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QComboBox* depths(QWidget* w) { return child<QComboBox>(w, "cmbZd"); }
    static QTableWidget* grid(QWidget* w) { return child<QTableWidget>(w, "Grid"); }
    static QString cell(QWidget* w, int row, int column) {
        auto* item = grid(w)->item(row, column);
        return item ? item->text() : QString("<none>");
    }
    static QStringList rowTexts(QWidget* w, int row) {
        return {cell(w, row, 0), cell(w, row, 1), cell(w, row, 2)};
    }
    static bool drawn(QWidget* w) { return !child<TracePicture>(w, "picDissGraph")->isBlank(); }
    static bool enabled(QWidget* w, const char* name) { return child<QWidget>(w, name)->isEnabled(); }

    // Types a cell through the cell editor: a click on the cell, the text, Enter.
    static void typeCell(QWidget* w, int row, int column, const QString& text) {
        QTableWidget* g = grid(w);
        const QRect r = g->visualItemRect(g->item(row, column));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        auto* editor = child<QLineEdit>(w, "txtGrid");
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The readings of the grid typed from row 0 on (T, A pairs) in edit mode.
    static void typeReadings(QWidget* w, const std::vector<std::pair<QString, QString>>& readings) {
        click(w, "cmdClearGrid");
        int row = 0;
        for (const auto& [t, a] : readings) {
            typeCell(w, row, 1, t);
            typeCell(w, row, 2, a);
            ++row;
        }
    }
    std::shared_ptr<cls_DissTEST> testAt(float zd) const {
        for (const auto& t : vertical().DissTESTS->colDissips)
            if (std::fabs(t->Zd() - zd) < 1e-4f) return t;
        return nullptr;
    }
};
