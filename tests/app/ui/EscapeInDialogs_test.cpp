// Escape in every dialog that has a Cancel button. The program is started, the
// sample site opened from File > Open and its vertical "SDMT 1" selected in
// the site window; then the dialog is brought up as the user brings it up,
// something is changed in it, and it is left once with its Cancel button and
// then once with Escape pressed in each of its controls in turn. Escape must
// do what Cancel does: the dialog closes (or stays) the same way with the same
// result, the window it came from shows the same, and no setting and no file
// has changed.
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "UiTestSupport.h"
#include "base/ui/Captions.h"
#include "canvas/ui/TracePicture.h"
#include "dissipation/ui/frmDissipation.h"
#include "platform/QtPrompter.h"

namespace {
namespace fs = std::filesystem;
using Answer = std::function<void(QWidget*)>;

// The settings of the test, noting every value that changes.
class WatchedSettings : public Settings {
public:
    explicit WatchedSettings(Settings& inner) : inner_(inner) {}
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& def) const override {
        return inner_.get(app, section, key, def);
    }
    void set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override {
        const std::string none = "\x01";
        if (inner_.get(app, section, key, none) != value) changes += app + "/" + section + "/" + key + "=" + value + " ";
        inner_.set(app, section, key, value);
    }
    std::string changes;

private:
    Settings& inner_;
};

// Every file under a folder with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::string changedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string changed;
    for (const auto& [path, bytes] : after) {
        const auto was = before.find(path);
        if (was == before.end() || was->second != bytes) changed += path + " ";
    }
    for (const auto& [path, bytes] : before) {
        if (!after.count(path)) changed += path + " (gone) ";
    }
    return changed;
}

// What a window shows: the texts, ticks and choices of its visible controls
// and its pictures, without the dialogs it owns.
std::string faceOf(const QWidget* window) {
    if (!window) return {};
    std::ostringstream out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window->window()) continue;
        out << w->objectName().toStdString() << ':' << w->isEnabled();
        if (auto* l = qobject_cast<const QLabel*>(w)) out << l->text().toStdString();
        if (auto* e = qobject_cast<const QLineEdit*>(w)) out << e->text().toStdString();
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) out << b->text().toStdString() << b->isChecked();
        if (auto* c = qobject_cast<const QComboBox*>(w)) out << c->currentIndex() << c->currentText().toStdString();
        if (auto* l = qobject_cast<const QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i) out << l->item(i)->text().toStdString() << l->item(i)->isSelected();
        }
        if (auto* t = qobject_cast<const QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (const QTableWidgetItem* item = t->item(r, c)) out << item->text().toStdString() << '|';
        }
        if (auto* tabs = qobject_cast<const QTabBar*>(w)) out << tabs->currentIndex();
        if (auto* p = qobject_cast<const TracePicture*>(w)) {
            const QImage& image = p->image();
            out << qHash(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        out << '\n';
    }
    return out.str();
}

// How a dialog was left, and what that left behind.
struct Outcome {
    bool stayed = false;
    int result = -1;
    std::string dialogFace;  // of a dialog that stayed open
    std::string windowFace;  // of the window it came from, when that changed
    std::string settings;    // the settings changed
    std::string files;       // the files changed

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << (o.stayed ? "stayed open" : "closed") << " with result " << o.result;
    if (!o.windowFace.empty()) out << ", the window behind changed";
    if (!o.settings.empty()) out << ", settings: " << o.settings;
    if (!o.files.empty()) out << ", files: " << o.files;
    return out;
}

// The controls of a dialog the keyboard can reach, in the order Tab goes.
std::vector<QWidget*> controlsOf(QWidget* dialog) {
    std::vector<QWidget*> controls;
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        if (dialog->isAncestorOf(w) && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            controls.push_back(w);
    }
    return controls;
}

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// The dialog's button that shows the program's Cancel caption.
QAbstractButton* cancelButtonOf(QWidget* dialog) {
    const QString cancel = ui::caption(109);
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->text().remove('&') == cancel) return b;
    }
    return nullptr;
}

// What the user does in a dialog: types into a box, picks a row of a list
// or a choice of a drop-down list, presses a button.
void typeInto(QWidget* d, const char* name, const QString& text) {
    auto* box = d->findChild<QLineEdit*>(name);
    ASSERT_TRUE(box && box->isVisible() && box->isEnabled()) << name;
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
}
void pickRow(QWidget* d, const char* name, int row) {
    auto* list = d->findChild<QListWidget*>(name);
    ASSERT_TRUE(list && list->isEnabled() && row < list->count()) << name;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}
void chooseIndex(QWidget* d, const char* name, int index) {
    auto* c = d->findChild<QComboBox*>(name);
    ASSERT_TRUE(c && c->isEnabled()) << name;
    c->setFocus(Qt::MouseFocusReason);
    c->setCurrentIndex(index);
}
// A check box or option button as a click on its text does, any other button
// with the mouse.
void pressButton(QWidget* d, const char* name) {
    auto* b = d->findChild<QAbstractButton*>(name);
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << name;
    if (b->isCheckable()) {
        b->setFocus(Qt::MouseFocusReason);
        b->click();
    } else {
        QTest::mouseClick(b, Qt::LeftButton);
    }
}
void optionsTab(QWidget* d, int index) { d->findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(index); }

class EscapeInDialogs;

struct Case {
    const char* name;    // of the test
    const char* dialog;  // the dialog's objectName
    // Brings the dialog up as the user does, to be answered by `answer`;
    // returns once it is done.
    std::function<void(EscapeInDialogs&, const Answer& answer)> open;
    // What is changed in the dialog before it is left.
    std::function<void(QWidget*)> change;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class EscapeInDialogs : public UiTest, public ::testing::WithParamInterface<Case> {
public:
    void SetUp() override {
        UiTest::SetUp();
        // The settings as an earlier run leaves them: the seismic acquisition
        // windows store their hammer distances whenever they are unloaded
        // (as the site window does when an edit starts or a vertical is
        // imported, whatever its dialogs answer).
        settings.set("ZELK", "General", "Language", "English");
        settings.set("ZELK", "Geometry", "distanceHammerVs", "1.40");
        settings.set("ZELK", "Geometry", "distanceHammerVp", "1.60");
        copyTestSites("site");
        ASSERT_TRUE(startup::Main({.showSplash = false}));
        startup::mainForm()->resize(1280, 960);
        fromMenu("mnuFileOpen", [](QWidget* sites) {
            sites->findChild<QTableWidget*>("Grid")->setCurrentCell(0, 0);
            // The site window comes once the site dialog has closed.
            whenModal([](QWidget* editor) {
                pickRow(editor, "lst_Verticals", 1);
                pressButton(editor, "cmd_vSelect");
            });
            pressButton(sites, "cmd_OpenSave");
        });
        ASSERT_TRUE(Global::gCurrentVertical);
        ASSERT_EQ(Global::gCurrentVertical->vTestname, "SDMT 1");
        Global::installSettings(&watched_);
    }
    void TearDown() override {
        Global::installSettings(&settings);
        Global::installPrompter(&prompter);
        resetFrame();
        forgetSite();
        UiTest::TearDown();
    }

    // The ways to a dialog, as the cases of the table take them.

    // The work window of a toolbar button, brought up with the button; it is
    // the window whose face is compared.
    QWidget* fromToolbar(int view) {
        action(QString("tlbButton%1").arg(view).toLatin1())->trigger();
        settle();
        behind_ = startup::slotOfView(view)->loaded();
        EXPECT_TRUE(behind_ && behind_->isVisible()) << "the window of toolbar button " << view;
        return behind_;
    }
    // A modal dialog opened by a button of `w`.
    static void byButton(QWidget* w, const char* button, const Answer& answer) {
        auto* b = w ? w->findChild<QAbstractButton*>(button) : nullptr;
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << button;
        whenModalOpened(answer);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A modal dialog of a command of the main window.
    void fromMenu(const char* command, const Answer& answer) {
        ASSERT_TRUE(action(command)->isEnabled()) << command;
        whenModalOpened(answer);
        action(command)->trigger();
        settle();
    }
    // A dialog opened from the site window, brought up with the toolbar's
    // first button; an edit started there is cancelled and the window closed
    // afterwards.
    void inSiteWindow(bool editing, const char* button, const Answer& answer) {
        fromMenu("tlbButton1", [=](QWidget* editor) {
            if (editing) pressButton(editor, "cmd_vEdit");
            byButton(editor, button, answer);
            if (auto* cancel = editor->findChild<QPushButton*>("cmd_vCancel"); cancel->isVisible()) cancel->click();
            editor->close();
        });
    }
    // A dialog shown without a loop of its own: answered while the test waits.
    static void modeless(const char* name, const Answer& answer, const std::function<void()>& show) {
        QEventLoop waiting;
        whenShown([name](QWidget* w) { return w->objectName() == name; },
                  [&](QWidget* d) {
                      answer(d);
                      waiting.quit();
                  });
        show();
        QTimer::singleShot(kGiveUpMs, &waiting, &QEventLoop::quit);  // it never came
        waiting.exec();
    }
    // A question of the program's own message and input boxes.
    void programsBox(const Answer& answer, const std::function<void()>& ask) {
        QtPrompter boxes(startup::mainForm());
        Global::installPrompter(&boxes);
        whenModalOpened(answer);
        ask();
        Global::installPrompter(&prompter);
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

protected:
    // Leaves the dialog of the case with `leave` and tells what that did.
    Outcome run(const std::function<void(QWidget*)>& leave) {
        const Case& c = GetParam();
        Outcome o;
        behind_ = nullptr;
        std::string faceBefore;
        std::map<std::string, std::string> filesBefore;
        bool answered = false;
        // A dialog that did not come up leaves its answer waiting: it must
        // then take no later dialog.
        auto waiting = std::make_shared<bool>(true);
        c.open(*this, [&, waiting](QWidget* d) {
            if (!*waiting) return;
            answered = true;
            EXPECT_EQ(d->objectName().toStdString(), c.dialog);
            const QPointer<QWidget> dialog = d;
            faceBefore = faceOf(behind_);
            if (auto* dialog = qobject_cast<QDialog*>(d))
                QObject::connect(dialog, &QDialog::finished, dialog, [&o](int result) { o.result = result; });
            c.change(d);
            // What the change set going is done (the work windows the site
            // window unloads when an edit starts store their settings as they
            // go) before the dialog is left.
            settle();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            watched_.changes.clear();
            filesBefore = filesUnder(tempDir);
            leave(d);
            settle();
            o.stayed = dialog && dialog->isVisible();
            if (!o.stayed) return;
            o.dialogFace = faceOf(d);
            // Closed now, so that the test goes on.
            if (QAbstractButton* cancel = cancelButtonOf(d)) cancel->click();
            if (d->isVisible()) d->close();
        });
        settle();
        *waiting = false;
        if (!answered) throw std::runtime_error(std::string(c.dialog) + " did not come up");
        if (faceOf(behind_) != faceBefore) o.windowFace = faceOf(behind_);
        o.settings = watched_.changes;
        o.files = changedFiles(filesBefore, filesUnder(tempDir));
        return o;
    }

private:
    QPointer<QWidget> behind_;
    WatchedSettings watched_{settings};
};

// The dialog of a button of a work window.
Case ofWindow(const char* name, const char* dialog, int view, const char* button,
              std::function<void(QWidget*)> change) {
    return {name, dialog,
            [view, button](EscapeInDialogs& t, const Answer& a) { t.byButton(t.fromToolbar(view), button, a); },
            std::move(change)};
}
// A dialog of the shear-wave elaboration window, on its first strike.
Case ofElaboration(const char* name, const char* dialog, const char* button, std::function<void(QWidget*)> change) {
    return {name, dialog,
            [button](EscapeInDialogs& t, const Answer& a) {
                QWidget* w = t.fromToolbar(startup::kViewSeismicElab);
                auto* strikes = w->findChild<QTableWidget*>("Grid");
                strikes->setCurrentCell(0, 0);
                strikes->selectRow(0);
                t.byButton(w, button, a);
            },
            std::move(change)};
}
// The dialog of a command of the main window.
Case ofMenu(const char* name, const char* dialog, const char* command, std::function<void(QWidget*)> change) {
    return {name, dialog, [command](EscapeInDialogs& t, const Answer& a) { t.fromMenu(command, a); },
            std::move(change)};
}
// A dialog of the site window.
Case ofSiteWindow(const char* name, const char* dialog, bool editing, const char* button,
                  std::function<void(QWidget*)> change) {
    return {name, dialog,
            [editing, button](EscapeInDialogs& t, const Answer& a) { t.inSiteWindow(editing, button, a); },
            std::move(change)};
}
Answer named(const char* name, Answer a) {
    return [name, a](QWidget* d) {
        d->setObjectName(name);
        a(d);
    };
}
void typeSomeFolder(QWidget* d) { typeInto(d, "txt_Path", "/nowhere"); }

const Case kCases[] = {
    // The main window's commands; the options on each of their pages.
    ofMenu("OptionsGeneral", "frmOptions", "mnuViewOptions",
           [](QWidget* d) { chooseIndex(d, "cmb_unitPressure", 1); }),
    ofMenu("OptionsDmt", "frmOptions", "mnuViewOptions",
           [](QWidget* d) {
               optionsTab(d, 1);
               chooseIndex(d, "cmb_K0", 4);  // coefficients of the user's own
               typeInto(d, "txt_mK0", "0.5");
           }),
    ofMenu("OptionsSerialLink", "frmOptions", "mnuViewOptions",
           [](QWidget* d) {
               optionsTab(d, 2);
               pressButton(d, "chk_wohc");
           }),
    ofMenu("OptionsGeometry", "frmOptions", "mnuViewOptions",
           [](QWidget* d) {
               optionsTab(d, 3);
               typeInto(d, "txt_dCENTERS", "0.7");
           }),
    ofMenu("OptionsReports", "frmOptions", "mnuViewOptions",
           [](QWidget* d) {
               optionsTab(d, 4);
               typeInto(d, "txt_paperWidth", "20");
           }),
    ofMenu("ImportSite", "frmImportExport", "mnuFileImport", typeSomeFolder),
    ofMenu("ExportSite", "frmImportExport", "mnuFileExport", typeSomeFolder),
    ofMenu("ExchangeFiles", "frmUniPath", "mnuCreateUNI", typeSomeFolder),
    // The results graph window.
    ofWindow("GraphType", "frmGraphParameters", startup::kViewGraphs, "cmdGraphType",
             [](QWidget* d) { pickRow(d, "lstProfile", 2); }),
    ofWindow("GraphOptions", "frmGraphOptions", startup::kViewGraphs, "cmdOptions",
             [](QWidget* d) { pressButton(d, "chkGridZ"); }),
    ofWindow("GraphVerticals", "frmSelectVerticals", startup::kViewGraphs, "cmdSelectVertical",
             [](QWidget* d) { pressButton(d, "Check_1"); }),
    {"GraphLabels", "frmEditLabels",
     [](EscapeInDialogs& t, const Answer& a) {
         // The labels are those of a page of several verticals.
         QWidget* graphs = t.fromToolbar(startup::kViewGraphs);
         if (!graphs->findChild<QAbstractButton*>("cmdEditLabels")->isEnabled()) {
             t.byButton(graphs, "cmdGraphType", [](QWidget* d) {
                 pressButton(d, "chkSuperImposed");
                 pressButton(d, "cmdOk");
             });
         }
         t.byButton(graphs, "cmdEditLabels", a);
     },
     [](QWidget* d) { typeInto(d, "txtStr1", "Another firm"); }},
    ofWindow("GraphZShifts", "frmZShift", startup::kViewGraphs, "cmdSetOffsets",
             [](QWidget* d) { typeInto(d, "Text_0", "2"); }),
    ofWindow("GraphZWindow", "frmZInterval", startup::kViewGraphs, "cmdZWindow",
             [](QWidget* d) {
                 pressButton(d, "optAssign");
                 typeInto(d, "txtZTop", "1");
             }),
    // The report composer's graph editor.
    ofWindow("ReportGraph", "frmGraphEdit", startup::kViewReportSections, "cmdModify",
             [](QWidget* d) { chooseIndex(d, "cmbScale_1", 3); }),
    // The DMT data editor.
    ofWindow("DmtAdvancedData", "frmAdvData", startup::kViewDmtData, "cmd_AdvancedData",
             [](QWidget* d) { typeInto(d, "txtZMAB", "1.5"); }),
    ofWindow("DmtBladeAndRods", "frmBladeRod", startup::kViewDmtData, "cmdButtons_3",
             [](QWidget* d) { typeInto(d, "txtBladeWidth", "99"); }),
    ofWindow("DmtFieldLog", "frmBrogliaccio", startup::kViewDmtData, "cmdButtons_1", [](QWidget*) {}),
    // The dissipation window on its first test: the header is edited with the
    // readings.
    {"DissipationData", "frmDissipationData",
     [](EscapeInDialogs& t, const Answer& a) {
         QWidget* w = t.fromToolbar(startup::kViewDissipation);
         if (!w->findChild<QAbstractButton*>("cmdAdvancedData")->isEnabled()) {
             chooseIndex(w, "cmbZd", 0);
             pressButton(w, "cmdEdit");
         }
         t.byButton(w, "cmdAdvancedData", a);
     },
     [](QWidget* d) { typeInto(d, "txtRemark", "changed"); }},
    {"DissipationOptions", "frmDissipationOptions",
     [](EscapeInDialogs& t, const Answer& a) {
         chooseIndex(t.fromToolbar(startup::kViewDissipation), "cmbZd", 0);
         t.fromMenu("mnuDissipationOptions", a);
     },
     [](QWidget* d) { pressButton(d, "chkGridA"); }},
    // The zero of the gauge, which the Zero button shows while the unit sends
    // its readings, beside the dissipation window.
    {"GaugeZero", "frmZeroOffset",
     [](EscapeInDialogs& t, const Answer& a) {
         auto* w = qobject_cast<frmDissipation*>(t.fromToolbar(startup::kViewDissipation));
         t.modeless("frmZeroOffset", a, [w] { w->showZeroOffsetDialog(); });
     },
     [](QWidget*) {}},
    // The shear-wave elaboration window on its first strike.
    ofElaboration("Filtering", "frmFiltering", "cmdElabButton_0", [](QWidget* d) { pickRow(d, "lstFilterCode", 0); }),
    ofElaboration("Windowing", "frmWindowing", "cmdElabButton_1",
                  [](QWidget* d) { pressButton(d, "optManualSelection"); }),
    ofElaboration("Rephasing", "frmRephase", "cmdElabButton_2", [](QWidget* d) { pickRow(d, "lstRephaseMode", 1); }),
    ofElaboration("FilterOfSeveralStrikes", "frmFilterSelected", "cmdFilterSelected",
                  [](QWidget* d) { pickRow(d, "lstFilterCode", 0); }),
    // The pseudo-interval window on the trace of its first depth, chosen with
    // the right button.
    {"TraceDetails", "frmTraceDetails",
     [](EscapeInDialogs& t, const Answer& a) {
         auto* page = t.fromToolbar(startup::kViewPseudoElab)->findChild<TracePicture*>("picP_1");
         const QPoint first(page->width() / 2, page->height() / 8);
         QTest::mousePress(page, Qt::RightButton, {}, first);
         QTest::mouseRelease(page, Qt::RightButton, {}, first);
         t.fromMenu("mnuPseudoDetails", a);
     },
     [](QWidget* d) { typeInto(d, "txtTmin", "1"); }},
    // The site window while a vertical is edited, and its dialogs.
    ofMenu("SiteWindowEditing", "frmSite", "tlbButton1",
           [](QWidget* d) {
               pressButton(d, "cmd_vEdit");
               typeInto(d, "txt_vRemark", "changed");
           }),
    ofSiteWindow("VerticalOrder", "frmOrderFiles", false, "cmd_vOrder",
                 [](QWidget* d) {
                     pickRow(d, "lst_Verticals", 0);
                     pressButton(d, "cmdMoveDown");
                 }),
    ofSiteWindow("ImportVertical", "frmImportExport", false, "cmd_vImport", typeSomeFolder),
    ofSiteWindow("UnitWeightProfile", "frmGamma", true, "cmd_vGamma",
                 [](QWidget* d) { chooseIndex(d, "cmb_Method", 2); }),
    ofSiteWindow("PorePressureProfile", "frmU", true, "cmd_vU", [](QWidget* d) { chooseIndex(d, "cmb_Method", 1); }),
    // The site dialog: File > Open, New and Erase each close the open site
    // first, answered Yes.
    ofMenu("OpenSite", "frmSiteDialog", "mnuFileOpen",
           [](QWidget* d) { d->findChild<QTableWidget*>("Grid")->setCurrentCell(0, 0); }),
    ofMenu("NewSite", "frmSiteDialog", "mnuFileNew", [](QWidget* d) { typeInto(d, "txt_siteName", "Another site"); }),
    ofMenu("EraseSite", "frmSiteDialog", "mnuErase",
           [](QWidget* d) { d->findChild<QTableWidget*>("Grid")->setCurrentCell(0, 0); }),
    // The program's own question and input boxes.
    {"Question", "question",
     [](EscapeInDialogs& t, const Answer& a) {
         t.programsBox(named("question", a),
                       [] { Global::msgBox("Go on?", Prompt::OkCancel + Prompt::Question, "Question"); });
     },
     [](QWidget*) {}},
    {"InputBox", "input",
     [](EscapeInDialogs& t, const Answer& a) {
         t.programsBox(named("input", a), [] { Global::prompter().inputBox("Name?", "Question", "first"); });
     },
     [](QWidget* d) { QTest::keyClicks(d->findChild<QLineEdit*>(), " and second"); }},
};
}  // namespace

TEST_P(EscapeInDialogs, DoesWhatCancelDoesInEveryControl) {
    size_t controls = 0;
    const Outcome cancelled = run([&](QWidget* d) {
        controls = controlsOf(d).size();
        QAbstractButton* cancel = cancelButtonOf(d);
        ASSERT_NE(cancel, nullptr) << "no Cancel button";
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_EQ(cancelled.settings, "");
    EXPECT_EQ(cancelled.files, "");
    ASSERT_GT(controls, 0u);
    for (size_t i = 0; i < controls; ++i) {
        QString control;
        const Outcome escaped = run([&](QWidget* d) {
            const auto reachable = controlsOf(d);
            ASSERT_LT(i, reachable.size());
            QWidget* w = reachable[i];
            control = nameOf(w);
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_EQ(escaped, cancelled) << "Escape in " << control.toStdString() << ": " << escaped
                                      << "; Cancel: " << cancelled;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, EscapeInDialogs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
