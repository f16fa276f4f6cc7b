// Dialogs that take their size from their texts, opened on a real display as
// the user opens them: each opens at the same size however late or early the
// window system's answers about its window arrive, and no text of it is cut
// (a wrapped help text shows every line, every word within its width).
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include "display/DisplayTest.h"

namespace {
// When the window system tells a dialog about its new window.
enum class Answers {
    AsTheyCome,
    // Before the dialog's first show is done: whatever runs the event loop
    // while the dialog is being shown meets them.
    DuringTheShow,
};

std::string text(QSize s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

// What the dialog looked like once settled.
struct Opened {
    QSize size;
    QSize needed;  // what its layout asks for at that width
};

// At the first turn of the event loop after `dialog` is shown, wherever that
// turn runs (inside the show when something there lets events run), waits
// until the window system has told the dialog something of its window,
// however late a busy machine brings that news (up to the tests' guard).
class AnswersDuringTheShow : public QObject {
public:
    explicit AnswersDuringTheShow(const char* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    // The window system told the dialog of its window within the wait.
    bool answered() const { return answered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || w->objectName() != dialog_) return false;
        // Whatever the window system sends the window: its place, its size, a
        // part of it to paint.
        if (armed_ && e->spontaneous()) told_ = true;
        if (e->type() == QEvent::Show && !armed_) {
            armed_ = true;
            QPointer<QWidget> shown(w);
            // Runs at the first turn of the event loop from here on.
            QTimer::singleShot(0, this, [this, shown] {
                // Also over if the dialog is gone before it was told anything.
                (void)waitUntil([&] { return told_ || !shown || !shown->isVisible(); });
                answered_ = told_;
            });
        }
        return false;
    }

private:
    QString dialog_;
    bool armed_ = false;
    bool answered_ = false;
    bool told_ = false;
};

struct Case {
    const char* name;
    const char* dialog;  // its object name
    // Opens the dialog as the user does and runs `inside` in its loop.
    void (*open)(class DialogSizes& t, std::function<void(QWidget*)> inside);
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DialogSizes : public DisplayTest, public ::testing::WithParamInterface<Case> {
public:
    void SetUp() override {
        DisplayTest::SetUp();
        resizeMain({1280, 1000});
    }
    // The site window from the toolbar's first button, a vertical's edit
    // started there when asked, the dialog of `button` opened from it; the
    // edit is cancelled and the window closed afterwards.
    void fromSiteWindow(bool editing, const char* button, std::function<void(QWidget*)> inside) {
        whenModalOpened([=](QWidget* site) {
            if (editing) click(site, "cmd_vEdit");
            whenModalOpened(inside);
            click(site, button);
            if (auto* cancel = site->findChild<QPushButton*>("cmd_vCancel"); cancel->isVisible())
                cancel->click();
            site->close();
        });
        action("tlbButton1")->trigger();
        settle();
    }
    // The site window itself, a vertical's edit started in it when asked.
    void siteWindow(bool editing, std::function<void(QWidget*)> inside) {
        whenModalOpened([=](QWidget* site) {
            if (editing) click(site, "cmd_vEdit");
            inside(site);
        });
        action("tlbButton1")->trigger();
        settle();
    }
    // The work window of toolbar button `view`, the dialog of `button` opened from it.
    void fromWindow(int view, const char* button, std::function<void(QWidget*)> inside) {
        QWidget* window = openFromToolbar(view);
        ASSERT_NE(window, nullptr);
        whenModalOpened(inside);
        click(window, button);
        settle();
    }
    // The shear-wave elaboration window on its first strike, the dialog of
    // `button` opened from it.
    void fromElaboration(const char* button, std::function<void(QWidget*)> inside) {
        QWidget* window = openFromToolbar(startup::kViewSeismicElab);
        ASSERT_NE(window, nullptr);
        auto* strikes = window->findChild<QTableWidget*>("Grid");
        strikes->setCurrentCell(0, 0);
        strikes->selectRow(0);
        whenModalOpened(inside);
        click(window, button);
        settle();
    }
    // A command of the main window's menus.
    void fromMenu(const char* command, std::function<void(QWidget*)> inside) {
        whenModalOpened(inside);
        action(command)->trigger();
        settle();
    }

protected:
    Opened open(Answers answers) {
        std::unique_ptr<AnswersDuringTheShow> held;
        if (answers == Answers::DuringTheShow)
            held = std::make_unique<AnswersDuringTheShow>(GetParam().dialog);
        Opened o;
        bool came = false;
        GetParam().open(*this, [&](QWidget* d) {
            came = true;
            display::settle(d);
            EXPECT_EQ(d->objectName(), GetParam().dialog);
            o.size = d->size();
            o.needed = d->sizeHint();
            if (d->layout() && d->layout()->hasHeightForWidth())
                o.needed.setHeight(d->layout()->totalHeightForWidth(d->width()));
            checkTextsWhole(d);
            static_cast<QDialog*>(d)->reject();
        });
        EXPECT_TRUE(came) << GetParam().dialog << " did not come up";
        if (held) {
            EXPECT_TRUE(held->answered()) << "the window system said nothing of the window";
        }
        return o;
    }

    // Nothing cut off, and a wrapped text as high as its lines need at its
    // width, each of its words within that width.
    static void checkTextsWhole(QWidget* d) {
        display::checkNothingCutOff(d);
        for (const QLabel* label : d->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty()) continue;
            const int width = label->contentsRect().width();
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->objectName().toStdString() << " at " << label->width()
                << " px shows not all its lines";
            for (const QString& word : label->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(word), width)
                    << label->objectName().toStdString() << ": \"" << word.toStdString() << "\" is cut at "
                    << width << " px";
            }
        }
    }
};

TEST_P(DialogSizes, OpensAtTheSizeOfItsTextsWhenTheWindowSystemAnswers) {
    const Opened first = open(Answers::AsTheyCome);
    const Opened during = open(Answers::DuringTheShow);
    const Opened again = open(Answers::AsTheyCome);
    for (const Opened* o : {&first, &during, &again}) {
        EXPECT_GE(o->size.width(), o->needed.width())
            << text(o->size) << ", its texts need " << text(o->needed);
        EXPECT_GE(o->size.height(), o->needed.height())
            << text(o->size) << ", its texts need " << text(o->needed);
    }
    EXPECT_EQ(text(during.size), text(first.size)) << "answers during the show";
    EXPECT_EQ(text(again.size), text(first.size));
}

const Case kCases[] = {
    {"SiteWindow", "frmSite",
     [](DialogSizes& t, std::function<void(QWidget*)> in) { t.siteWindow(false, std::move(in)); }},
    {"SiteWindowEditing", "frmSite",
     [](DialogSizes& t, std::function<void(QWidget*)> in) { t.siteWindow(true, std::move(in)); }},
    {"UnitWeightProfile", "frmGamma",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromSiteWindow(true, "cmd_vGamma", std::move(in));
     }},
    {"PorePressureProfile", "frmU",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromSiteWindow(true, "cmd_vU", std::move(in));
     }},
    {"VerticalImport", "frmImportExport",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromSiteWindow(false, "cmd_vImport", std::move(in));
     }},
    {"VerticalOrder", "frmOrderFiles",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromSiteWindow(false, "cmd_vOrder", std::move(in));
     }},
    {"DmtAdvancedData", "frmAdvData",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromWindow(startup::kViewDmtData, "cmd_AdvancedData", std::move(in));
     }},
    {"DmtBladeAndRods", "frmBladeRod",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromWindow(startup::kViewDmtData, "cmdButtons_3", std::move(in));
     }},
    {"ImportSite", "frmImportExport",
     [](DialogSizes& t, std::function<void(QWidget*)> in) { t.fromMenu("mnuFileImport", std::move(in)); }},
    {"GraphType", "frmGraphParameters",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromWindow(startup::kViewGraphs, "cmdGraphType", std::move(in));
     }},
    {"GraphOptions", "frmGraphOptions",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromWindow(startup::kViewGraphs, "cmdOptions", std::move(in));
     }},
    {"GraphZWindow", "frmZInterval",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromWindow(startup::kViewGraphs, "cmdZWindow", std::move(in));
     }},
    {"GraphZShifts", "frmZShift",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromWindow(startup::kViewGraphs, "cmdSetOffsets", std::move(in));
     }},
    {"ReportGraph", "frmGraphEdit",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromWindow(startup::kViewReportSections, "cmdModify", std::move(in));
     }},
    {"Filtering", "frmFiltering",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromElaboration("cmdElabButton_0", std::move(in));
     }},
    {"Windowing", "frmWindowing",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromElaboration("cmdElabButton_1", std::move(in));
     }},
    {"Rephasing", "frmRephase",
     [](DialogSizes& t, std::function<void(QWidget*)> in) {
         t.fromElaboration("cmdElabButton_2", std::move(in));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogSizes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });
}  // namespace
