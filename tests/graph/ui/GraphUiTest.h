#pragma once
// A window test of the graph windows: the sample site of tests/data/graph in a
// private store, its results rebuilt behind the change flags (ExportUiTest),
// the graph windows joined to the main window, and the pages of the site's
// verticals built as the graph windows build them.
//   1 "SDMT 1"  DMT with C readings (1.0-5.0 m), Vs, Vp at both receivers
//   2 "DMT 2"   DMT without C readings (0.6-6.6 m)
//   3 "Survey point"  no test
//   4 "Vs bad"  a Vs test whose only depth has no good strike
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "export/ui/ExportUiTest.h"
#include "graph/PageOperations.h"
#include "graph/ResultsPageModel.h"
#include "graph/draw/PageRecorder.h"
#include "graph/ui/GraphWindows.h"
#include "graph/ui/frmGrafici.h"
#include "canvas/ui/TracePicture.h"

class GraphUiTest : public ExportUiTest {
protected:
    void SetUp() override {
        ExportUiTest::SetUp();
        graphui::connectGraphWindows();
    }

    // The graphs window of the current vertical, brought up from the main
    // window's toolbar as the user does.
    frmGrafici* bringUp() {
        frmMain* main = loadMainWindow();
        main->resize(1200, 900);
        main->show();
        main->Toolbar_sincButtons();
        QAction* button = action("tlbButton11");
        EXPECT_TRUE(button->isVisible() && button->isEnabled());
        button->trigger();
        settle();
        auto* w = qobject_cast<frmGrafici*>(startup::gGraphsWindow.loaded());
        EXPECT_NE(w, nullptr);
        return w;
    }

    // The automatic page of the current vertical, as the graph window starts it.
    static std::shared_ptr<ResultsPageModel> automaticPage() {
        DMTGlobal::gRefresh.isSyncGraphSync("GraphUiTest");
        auto m = std::make_shared<ResultsPageModel>();
        m->data = Global::gDataGraph->copy();
        m->data->setVelmorsSelectedVertical();
        m->options = std::make_shared<cls_ResultsGraphOptions>();
        CurrentPage page(*m);
        EXPECT_TRUE(PageSteps::automaticPage());
        return m;
    }

    // Clicks a button of `w` that opens a modal dialog, answered by `answer`.
    void withDialog(QWidget* w, const char* button, const std::function<void(QWidget*)>& answer) {
        auto* b = child<QAbstractButton>(w, button);
        // A button that cannot be clicked leaves no answer waiting for a later test.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
        bool answered = false;
        whenModal([&](QWidget* dialog) {
            answered = true;
            answer(dialog);
            // An answer that left the dialog open closes it, so the test goes on.
            if (dialog->isVisible()) dialog->close();
        });
        click(w, button);
        EXPECT_TRUE(answered) << button;
    }

    // Ticks or chooses a check box or option button as a click on its text does.
    static void press(QWidget* w, const char* name) {
        auto* b = child<QAbstractButton>(w, name);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    // Types a text into a box and presses Enter, which applies it.
    static void enter(QWidget* w, const char* name, const QString& text) {
        type(w, name, text);
        QTest::keyClick(child<QLineEdit>(w, name), Qt::Key_Return);
    }
    static QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, name); }
    static QStringList items(QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    static bool shown(QWidget* w, const char* name) { return !child<QWidget>(w, name)->isHidden(); }
    // Everything of a page a dialog may change, as one text to compare.
    static std::string fingerprint(const ResultsPageModel& m) {
        const auto& o = *m.options;
        std::ostringstream out;
        out << o.graphType() << o.graphCode() << ' ' << o.isSuperimposed() << o.isZDepth() << o.blnGridY
            << o.blnGridZ << o.blnLargeLabels << ' ' << o.intStyleCod << ' ' << o.strFullProfile << ' '
            << o.sngZTop << ' ' << o.sngZBottom << ' ' << o.indScalaZ() << ' ' << o.intTestsPerPage() << ' '
            << o.strString1 << '|' << o.strString2 << '|' << o.strString3 << '|' << o.strString4 << '|'
            << m.data->strCommonFirm << '|' << m.data->strCommonSite << '|' << m.data->colDraw.size();
        for (const auto& FO : m.data->allVerticals())
            out << ';' << FO->blnGraphVertical << ' ' << FO->sngZShift << ' ' << FO->intLineStyle << ' '
                << FO->sngDimWidth << ' ' << FO->lngColor;
        return out.str();
    }

    // The picture of the page as the window shows it.
    static QImage picture(QWidget* w) { return child<TracePicture>(w, "picDMTGraph")->image(); }
};
