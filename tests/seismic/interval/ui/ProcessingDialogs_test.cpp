// The processing dialogs on a seismogram of their own: filter, window and
// delay choices written into the seismogram at once, and the filter choice
// for a block of strikes.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <vector>

#include "app/ui/UiTestSupport.h"
#include "seismic/interval/ElabFixture.h"
#include "seismic/interval/ui/frmFilterSelected.h"
#include "seismic/interval/ui/frmFiltering.h"
#include "seismic/interval/ui/frmRephase.h"
#include "seismic/interval/ui/frmWindowing.h"
#include "canvas/ui/TracePicture.h"

namespace {
class ProcessingDialogs : public UiTest {
protected:
    cls_SEISMOGRAM seism = ElabFixture::blow(10.0f, 20);

    void SetUp() override {
        UiTest::SetUp();
        seism.setDefaultElabParameters();
    }
    template <class T>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Opens a processing dialog on the seismogram as the elaboration window does.
    template <class Dialog>
    std::unique_ptr<Dialog> open() {
        auto d = std::make_unique<Dialog>();
        d->seism = &seism;
        d->setSeismParameters();
        d->reeval();
        d->show();
        return d;
    }
};
}  // namespace

TEST_F(ProcessingDialogs, TheFilterFollowsTheListAndTheSliderReleasedWithTheMouse) {
    seism.set_elabString("1;2,300,500;0,0");
    auto d = open<frmFiltering>();
    auto* list = child<QListWidget>(d.get(), "lstFilterCode");
    auto* slider = child<QSlider>(d.get(), "sldCutFrequency");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(seism.elab_filterCode, 1);  // kept until a choice is made
    EXPECT_NE(child<QLabel>(d.get(), "lbl_FilteredRecorded")->text().indexOf("(window between given limits)"), -1);
    EXPECT_EQ(child<QLabel>(d.get(), "lblVVal")->text().toInt(), seism.V());

    slider->setValue(240);
    list->setCurrentRow(2);
    EXPECT_EQ(seism.elab_filterCode, 4);
    EXPECT_EQ(seism.get_elabString().substr(0, 6), "4,180;");
    EXPECT_EQ(slider->value(), 180);

    // The keyboard moves the slider but changes nothing until the mouse
    // button is released on it.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 181);
    EXPECT_EQ(child<QLabel>(d.get(), "lblCutFrequency")->text(), "180");
    EXPECT_EQ(seism.get_elabString().substr(0, 6), "4,180;");
    QTest::mouseRelease(slider, Qt::LeftButton);
    EXPECT_EQ(seism.get_elabString().substr(0, 6), "4,181;");

    list->setCurrentRow(4);
    EXPECT_EQ(seism.elab_filterCode, 6);
    EXPECT_TRUE(seism.elab_filterParams.empty());
    EXPECT_TRUE(child<QGroupBox>(d.get(), "fraFCut")->isHidden());

    // Cancel puts back the filter of the opening; OK keeps the last choice.
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(d->blnButtonCancelOk);
    EXPECT_EQ(seism.elab_filterCode, 1);
    d = open<frmFiltering>();
    child<QListWidget>(d.get(), "lstFilterCode")->setCurrentRow(3);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(d->blnButtonCancelOk);
    EXPECT_EQ(seism.get_elabString().substr(0, 6), "5,180;");
    // Esc leaves the restoring to the caller.
    d = open<frmFiltering>();
    child<QListWidget>(d.get(), "lstFilterCode")->setCurrentRow(0);
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->blnButtonCancelOk);
    EXPECT_EQ(seism.elab_filterCode, 2);
}

TEST_F(ProcessingDialogs, TheWindowOpensInTheModeOfItsCodeAndChecksEachLimit) {
    struct Case {
        const char* elab;
        bool automatic;
    };
    for (const Case& c : {Case{"5,180;0;0,0", false}, Case{"5,180;1;0,0", false}, Case{"5,180;2,100,300;0,0", false},
                          Case{"5,180;3;0,0", true}, Case{"5,180;4;0,0", true}, Case{"5,180;5;0,0", true}}) {
        seism.set_elabString(c.elab);
        auto d = open<frmWindowing>();
        EXPECT_EQ(child<QRadioButton>(d.get(), "optAutomaticSelection")->isChecked(), c.automatic) << c.elab;
        EXPECT_EQ(child<QLineEdit>(d.get(), "txt_CutStart")->isEnabled(), !c.automatic) << c.elab;
        EXPECT_NE(child<QLineEdit>(d.get(), "txt_CutEnd")->text().indexOf('.'), -1) << c.elab;
    }
    // Automatic gives the window of the wave.
    for (int16_t wave : {int16_t{0}, int16_t{1}}) {
        seism.intWaveType(wave);
        seism.set_elabString("5,180;2,100,300;0,0");
        auto d = open<frmWindowing>();
        child<QRadioButton>(d.get(), "optAutomaticSelection")->setChecked(true);
        EXPECT_EQ(seism.elab_cutCode, wave == 0 ? 4 : 5);
        EXPECT_FALSE(child<QLineEdit>(d.get(), "txt_CutStart")->isEnabled());
    }
    seism.intWaveType(0);

    seism.set_elabString("5,180;2,100,300;0,0");
    auto d = open<frmWindowing>();
    auto* start = child<QLineEdit>(d.get(), "txt_CutStart");
    auto* end = child<QLineEdit>(d.get(), "txt_CutEnd");
    EXPECT_EQ(start->text(), "10.0");
    EXPECT_EQ(end->text(), "30.0");
    // A start at the end: told, and the start of the opening comes back.
    start->setText("30");
    QTest::keyClick(start, Qt::Key_Return);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              Strings::getString(97) + " T1 " + Strings::getString(99) + " 30");
    EXPECT_EQ(start->text(), "10.0");
    // The whole trace gives code 0; an end past the last sample ends there.
    start->setText("0");
    QTest::keyClick(start, Qt::Key_Return);
    end->setText("100");
    QTest::keyClick(end, Qt::Key_Return);
    EXPECT_EQ(seism.elab_cutCode, 0);
    end->setText("99.95");
    QTest::keyClick(end, Qt::Key_Return);
    EXPECT_EQ(seism.elab_cutCode, 0);
    EXPECT_EQ(seism.iEP2(), 999);
    end->setText("40");
    QTest::keyClick(end, Qt::Key_Return);
    EXPECT_EQ(seism.elab_cutCode, 2);
    EXPECT_EQ(seism.get_elabString(), "5,180;2,0,400;0,0");
    // Not a number.
    prompter.shown.clear();
    end->setText("4O");
    QTest::keyClick(end, Qt::Key_Return);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "T2 " + Strings::getString(96));
    EXPECT_EQ(end->text(), "30.0");
}

TEST_F(ProcessingDialogs, TheDelayIsAutomaticOrGivenAndShiftedInHundredthsOfAMillisecond) {
    seism.set_elabString("5,180;4;3,2.5");
    auto d = open<frmRephase>();
    auto* list = child<QListWidget>(d.get(), "lstRephaseMode");
    auto* box = child<QLineEdit>(d.get(), "txt_DeltaT");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_TRUE(child<QPushButton>(d.get(), "cmdMoveLeft")->isEnabled());
    EXPECT_EQ(box->text(), "2.5000");
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdMoveLeft"), Qt::LeftButton);
    EXPECT_EQ(box->text(), "2.5100");
    EXPECT_FLOAT_EQ(seism.DeltaT(), 2.51f);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdMoveRight"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdMoveRight"), Qt::LeftButton);
    EXPECT_EQ(box->text(), "2.4900");
    EXPECT_EQ(seism.elab_rephaseCode, 3);
    // Back to automatic: code 0 without a parameter, evaluated again.
    list->setCurrentRow(0);
    EXPECT_EQ(seism.elab_rephaseCode, 0);
    EXPECT_TRUE(seism.elab_rephaseParams.empty());
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_NE(seism.DeltaT(), 2.49f);

    // Any other code opens automatic; choosing manual writes nothing until
    // the first shift, which starts from the delay found.
    for (const char* elab : {"6;0;-1", "5,180;4;0,0"}) {
        seism.set_elabString(elab);
        d = open<frmRephase>();
        list = child<QListWidget>(d.get(), "lstRephaseMode");
        EXPECT_EQ(list->currentRow(), 0) << elab;
        EXPECT_TRUE(child<QLineEdit>(d.get(), "txt_DeltaT")->isReadOnly()) << elab;
    }
    const float found = seism.DeltaT();
    list->setCurrentRow(1);
    EXPECT_EQ(seism.elab_rephaseCode, 0);
    QTest::mouseClick(child<QPushButton>(d.get(), "cmdMoveLeft"), Qt::LeftButton);
    EXPECT_EQ(seism.elab_rephaseCode, 3);
    EXPECT_NEAR(seism.DeltaT(), found + 0.01f, 0.0001f);

    // The caption names the filter and a window between given limits.
    struct Caption {
        const char* elab;
        const char* addition;
    };
    for (const Caption& c : {Caption{"5,180;2,100,300;0,0", " (filtered and window between given limits)"},
                             Caption{"5,180;4;0,0", " (filtered)"}, Caption{"6;2,100,300;0,0", " (window between given limits)"},
                             Caption{"6;4;0,0", ""}}) {
        seism.set_elabString(c.elab);
        d = open<frmRephase>();
        EXPECT_EQ(child<QLabel>(d.get(), "lbl_Rephased")->text().toStdString(),
                  Strings::getString(4210) + c.addition)
            << c.elab;
    }
}

TEST_F(ProcessingDialogs, TheBlockFilterReturnsItsChoiceAndRemembersItOnlyAfterOk) {
    auto answer = [](std::function<void(QWidget*)> act, bool ok) {
        whenModal([act, ok](QWidget* d) {
            act(d);
            QTest::mouseClick(d->findChild<QPushButton*>(ok ? "cmdOk" : "cmdCancel"), Qt::LeftButton);
        });
    };
    QWidget parent;
    // The first opening: fourth-order Butterworth at 180 Hz.
    answer([](QWidget* d) {
        EXPECT_EQ(d->findChild<QListWidget*>("lstFilterCode")->currentRow(), 3);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtFCut")->text(), "180");
    }, true);
    ASSERT_TRUE(frmFilterSelected::open(&parent));
    EXPECT_EQ(frmFilterSelected::instance(&parent)->newFilterCode, 5);
    EXPECT_EQ(frmFilterSelected::instance(&parent)->newFilterParams, Seismic::ElabList{180.0f});

    // Typed cut-offs move the slider only when they are whole numbers in range.
    answer([](QWidget* d) {
        auto* box = d->findChild<QLineEdit*>("txtFCut");
        auto* slider = d->findChild<QSlider*>("sldCutFrequency");
        box->setText("250");
        EXPECT_EQ(slider->value(), 250);
        for (const char* text : {"250.5", "050", "50", "301", "abc"}) {
            box->setText(text);
            EXPECT_EQ(slider->value(), 250) << text;
        }
        box->setText("220");
    }, true);
    ASSERT_TRUE(frmFilterSelected::open(&parent));
    EXPECT_EQ(frmFilterSelected::instance(&parent)->newFilterParams, Seismic::ElabList{220.0f});

    // The next opening shows the last choice; Cancel returns false, and the
    // opening after it starts again from the default.
    answer([](QWidget* d) { EXPECT_EQ(d->findChild<QLineEdit*>("txtFCut")->text(), "220"); }, false);
    EXPECT_FALSE(frmFilterSelected::open(&parent));
    answer([](QWidget* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("txtFCut")->text(), "180");
        auto* list = d->findChild<QListWidget*>("lstFilterCode");
        list->setCurrentRow(0);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtFCut")->text(), "180");
        list->setCurrentRow(4);
        EXPECT_TRUE(d->findChild<QGroupBox*>("fraFCut")->isHidden());
    }, true);
    ASSERT_TRUE(frmFilterSelected::open(&parent));
    EXPECT_EQ(frmFilterSelected::instance(&parent)->newFilterCode, 6);
    EXPECT_TRUE(frmFilterSelected::instance(&parent)->newFilterParams.empty());
}

// Every preview is drawn at its picture's size from the first showing on, and
// again at the new size when the dialog is resized: no picture of the size it
// had before the layout, no stretched copy.
TEST_F(ProcessingDialogs, EveryPreviewIsDrawnAtItsPicturesSize) {
    frmMain* main = loadMainWindow();
    struct Case {
        QSize mainSize;
        std::function<std::unique_ptr<QDialog>()> open;
        std::vector<const char*> pictures;
    };
    const auto filtering = [this] { return std::unique_ptr<QDialog>(open<frmFiltering>()); };
    const auto windowing = [this] { return std::unique_ptr<QDialog>(open<frmWindowing>()); };
    const auto rephasing = [this] { return std::unique_ptr<QDialog>(open<frmRephase>()); };
    const std::vector<const char*> filtered = {"picNotFiltered", "picFilteredRecorded",
                                               "picFilteredRephased"};
    const std::vector<const char*> windowed = {"picNotWindowed", "picWindowed", "picWindowedRephased"};
    for (const Case& c :
         {Case{{1024, 768}, filtering, filtered}, Case{{1600, 1000}, filtering, filtered},
          Case{{1024, 768}, windowing, windowed}, Case{{1600, 1000}, windowing, windowed},
          Case{{1024, 768}, rephasing, {"picRephase"}}, Case{{1600, 1000}, rephasing, {"picRephase"}}}) {
        main->resize(c.mainSize);
        const auto d = c.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get(), kGiveUpMs));
        QApplication::processEvents();
        const auto check = [&](const char* when) {
            for (const char* name : c.pictures) {
                SCOPED_TRACE(testing::Message() << name << " " << when << " in " << c.mainSize.width());
                auto* picture = child<TracePicture>(d.get(), name);
                EXPECT_FALSE(picture->isBlank());
                EXPECT_EQ(picture->drawnSize(), picture->size());
                EXPECT_GT(picture->width(), d->width() / 4);
            }
        };
        check("shown");
        d->resize(d->size() - QSize(120, 80));
        QApplication::processEvents();
        check("resized");
    }
}
