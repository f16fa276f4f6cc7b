// The program as it starts for the user, the sample site open and its vertical
// "SDMT 1" selected, against the simulated unit whose blow comes only when the
// operator strikes. The operator gives a depth and a gain in a seismic
// acquisition window and presses ACQUIRE; while the strike waits for its blow
// the toolbar shows another window, then the strike's window again; the
// operator strikes and saves. The window shows the depth and the gain the
// strike was started with, its depth cannot be changed under the strike, and
// the strike is filed at that depth, whatever windows were shown meanwhile.
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <cmath>
#include <set>

#include "StrikesInTheProgram.h"
#include "base/NumberText.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "site/cls_VERTICAL.h"

namespace {
namespace fs = std::filesystem;

class StrikeAwayFromItsWindow : public StrikesInTheProgram {};
}  // namespace

TEST_F(StrikeAwayFromItsWindow, IsFiledAtTheDepthGivenAtAcquireWhateverWindowsWereShown) {
    using namespace startup;
    // The window of the strike and the window shown while it waits.
    struct Case {
        int waiting;
        int shown;
    };
    const Case cases[] = {
        {kViewPseudoAcq, kViewInclination},  {kViewPseudoAcq, kViewSeismicAcq}, {kViewPseudoAcq, kViewNotes},
        {kViewSeismicAcq, kViewInclination}, {kViewSeismicAcq, kViewPseudoAcq}, {kViewSeismicAcq, kViewNotes},
    };
    // Deeper than every strike of the sample site, and a gain none of its
    // strikes was taken with.
    const std::string depth = "4.000";
    const float strikeZ = 3.5f;  // the receivers' centre, 0.5 m above the blade
    constexpr int kGain = 7;
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "strike in view " << c.waiting << ", view " << c.shown << " shown");
        freshFixtureFor(first);
        const bool pseudo = c.waiting == kViewPseudoAcq;
        const fs::path folder =
            pseudo ? Global::gCurrentVertical->VpFolder : Global::gCurrentVertical->VsFolder;
        const std::set<int> before = strikeNumbers(folder);
        QPointer<QWidget> waiting = bringUp(c.waiting);
        ASSERT_TRUE(waiting);
        type(waiting, "txtZ", QString::fromStdString(depth));
        // The operator leaves the box: the receivers' depths are shown.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(child<QLineEdit>(waiting, "txtZ"), &left);
        auto* gain = child<QComboBox>(waiting, "cmb_Gain");
        gain->setCurrentIndex(kGain);

        bool away = false, struck = false;
        int waits = 0;
        std::string depthOnReturn, depthAfterTyping;
        int gainOnReturn = -1;
        bool nextDepthOffered = true;
        QString receiversBefore, receiversAfter;
        const double begin = sim.elapsed();
        onPump = [&] {
            if (sim.elapsed() - begin > 120) {
                zelkCOMM::gAbortRequested = true;
                return;
            }
            if (away || !frmWorking::loaded() || ++waits < 20) return;
            away = true;
            ASSERT_TRUE(bringUp(c.shown));
            ASSERT_EQ(bringUp(c.waiting), waiting.data());
            depthOnReturn = child<QLineEdit>(waiting, "txtZ")->text().toStdString();
            gainOnReturn = gain->currentIndex();
            // The operator tries another depth while the strike waits.
            const auto* upper = waiting->findChild<QLabel*>("lblZTop");
            if (upper) receiversBefore = upper->text();
            auto* box = child<QLineEdit>(waiting, "txtZ");
            box->setFocus();
            QTest::keyClicks(box, "9");
            depthAfterTyping = box->text().toStdString();
            if (upper) receiversAfter = upper->text();
            nextDepthOffered = child<QPushButton>(waiting, "cmd_nextZ")->isEnabled();
            sim.waitUntilSent();
            sim.unit.strike(sim.elapsed());
            struck = true;
        };
        click(waiting, "cmd_Acquire");
        QApplication::processEvents();
        onPump = nullptr;
        ASSERT_TRUE(struck);
        ASSERT_TRUE(waiting);

        // The window shows what the strike was started with.
        EXPECT_EQ(depthOnReturn, depth);
        EXPECT_EQ(gainOnReturn, kGain);
        EXPECT_EQ(depthAfterTyping, depth);
        EXPECT_FALSE(nextDepthOffered);
        // The compression-wave window keeps its receivers' depths.
        if (pseudo) {
            EXPECT_TRUE(receiversBefore.startsWith("Z = ")) << receiversBefore.toStdString();
        }
        EXPECT_EQ(receiversAfter.toStdString(), receiversBefore.toStdString()) << "a key in the depth box of the strike cleared its receivers";
        EXPECT_EQ(child<QLineEdit>(waiting, "txtZ")->text().toStdString(), depth);
        auto* save = child<QPushButton>(waiting, "cmd_Save");
        ASSERT_TRUE(save->isEnabled());
        click(waiting, "cmd_Save");
        QApplication::processEvents();

        // One strike file more, taken at that depth and filed there.
        std::set<int> added = strikeNumbers(folder);
        for (int n : before) added.erase(n);
        ASSERT_EQ(added.size(), 1u);
        const std::string number = std::to_string(*added.begin());
        cls_SEISMOGRAM strike;
        ASSERT_EQ(strike.loadFile(folder / (number + ".zlk")), 0);
        EXPECT_NEAR(strike.Z(), strikeZ, 0.0005f);
        EXPECT_EQ(Global::formatNumber(strike.Gain(), "0"), gain->itemText(kGain).toStdString());
        if (pseudo) {
            const cls_VPseudo& test = *Global::gCurrentVertical->VpPseudo;
            for (int16_t receiver : {1, 2}) {
                const float z = strikeZ + (receiver == 1 ? -1 : 1) * strike.sngDZG / 2;
                std::vector<float> filedAt;
                for (const auto& item : *test.collectionCanale(receiver))
                    if (item->isTraceSelected(number)) filedAt.push_back(item->Z);
                ASSERT_EQ(filedAt.size(), 1u) << "receiver " << receiver;
                EXPECT_NEAR(filedAt[0], z, 0.0005f) << "receiver " << receiver;
            }
        } else {
            const cls_STRIKES& records = Global::gCurrentVertical->VsTEST->STRIKES;
            std::vector<float> filedAt;
            for (int16_t i = 1; i <= records.Count(); ++i)
                if (records.item(i)->isGood(number)) filedAt.push_back(records.item(i)->Z());
            ASSERT_EQ(filedAt.size(), 1u);
            EXPECT_NEAR(filedAt[0], strikeZ, 0.0005f);
        }
    }
}
