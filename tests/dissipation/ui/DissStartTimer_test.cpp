// The start of acquisition armed when the acquisition tab is entered comes
// due 500 ms later. An operator quick enough to go back to the data tab and
// erase the test first answers the question with no loop started inside it;
// answered No, the acquisition still starts, answered Yes it never does.
#include <QTabBar>
#include <QTimer>

#include "DissWindowOnUnit.h"

namespace {
// An operator who answers a message box only once the start the tab armed is
// no longer pending: the program's timers come due meanwhile, as they do under
// a real modal box, and one that comes due runs inside the box.
class SlowOperator : public ScriptedPrompter {
public:
    QTimer* start = nullptr;
    int messageBox(const std::string& text, int style, const std::string& title) override {
        if (start) {
            EXPECT_TRUE(waitUntil([this] { return !start->isActive(); }));
        }
        return ScriptedPrompter::messageBox(text, style, title);
    }
};

class DissStartTimer : public DissWindowOnUnit {
protected:
    void SetUp() override {
        DissWindowOnUnit::SetUp();
        linkUnit(slow);
        sim.unit.playScript(probesim::PressureScript().holdAt(0, 0.1f).hold(600));
    }

    SlowOperator slow;
};
}  // namespace

TEST_F(DissStartTimer, ErasingBeforeTheStartComesDueStartsNoLoopInsideTheQuestion) {
    for (const auto& [answer, depth] : {std::pair{Prompt::No, 4.6f}, std::pair{Prompt::Yes, 5.2f}}) {
        SCOPED_TRACE(answer == Prompt::Yes ? "erased" : "kept");
        frmDissipation* w = bringUp();
        ASSERT_NE(w, nullptr);
        slow.inputs.push_back(QString::number(depth).toStdString());
        slow.answers.clear();
        click(w, "cmdNew");
        click(w, "cmdRollback");
        ASSERT_TRUE(testAt(depth));
        // Into the acquisition tab and straight back: the start is armed.
        auto* tabs = child<QTabBar>(w, "tbsDissip");
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        auto* timer = w->findChild<QTimer*>("tmrStartAcquisition");
        ASSERT_TRUE(timer->isActive());

        bool loopInQuestion = false, inQuestion = false, loopAfter = false;
        onPump = [&] {
            if (!w->acquisition()->isLoopRunning()) return;
            if (inQuestion)
                loopInQuestion = true;
            else
                loopAfter = true;
            zelkCOMM::gAbortRequested = true;
        };
        slow.answers = {answer};
        slow.start = timer;
        inQuestion = true;
        click(w, "cmdErase");
        inQuestion = false;
        slow.start = nullptr;
        // Kept, the test is acquired once the start held back comes due.
        ASSERT_TRUE(waitUntil([&] { return loopAfter || !timer->isActive(); }));
        onPump = nullptr;
        EXPECT_FALSE(loopInQuestion);
        EXPECT_EQ(loopAfter, answer == Prompt::No);
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(testAt(depth) != nullptr, answer == Prompt::No);
    }
}
