// How a reading becomes part of the DMT test: the Save button with its checks
// and questions, or automatic saving while the reading machine runs; the next
// depth proposed; the readings grid.
#include "acquisition/DmtAcquisition.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "dmt/DmtTest.h"

namespace dmtacq {
namespace {
// Puts the depth text in place of every ZZZ in a message. The search resumes behind the inserted
// text, so a depth text that itself held ZZZ would not be replaced again and the loop ends.
std::string withDepth(std::string text, const std::string& depthText) {
    for (std::size_t at = text.find("ZZZ"); at != std::string::npos;
         at = text.find("ZZZ", at + depthText.size()))
        text.replace(at, 3, depthText);
    return text;
}

// Joins two strings with a blank line and a closing question mark before the depth goes in, so
// either half may carry the ZZZ mark.
std::string question(int16_t first, int16_t second, const std::string& depthText) {
    return withDepth(
        Strings::getString(first) + Global::vbCrLf + Global::vbCrLf + Strings::getString(second) + "?",
        depthText);
}
}  // namespace

void DmtAcquisition::saveTest() {
    dmt_->saveFile();
    DMTGlobal::gRefresh.dirtied();
}

void DmtAcquisition::suggestNextDepth() {
    if (dmt_) setText(Box::Z, Global::formatNumber(dmt_->suggestNextZ(), "0.00"));
}

void DmtAcquisition::clearReadingBoxes() {
    for (Box b : {Box::A, Box::B, Box::C}) setText(b, "");
}

// Rebuilds all rows from the stored test; without a test the grid is left empty. The change is
// notified before the scroll, so that the view knows the new rows when it moves to the end.
void DmtAcquisition::fillReadingsGrid() {
    readingsRows_.clear();
    if (dmt_) {
        for (int16_t i = 0; i < dmt_->N(); ++i) {
            readingsRows_.push_back(
                {Global::formatNumber(dmt_->getZi(i), "0.00"), DMTGlobal::pressureText(dmt_->getAi(i)),
                 DMTGlobal::pressureText(dmt_->getBi(i)), DMTGlobal::pressureText(dmt_->getCi(i))});
        }
    }
    notify(Change::ReadingsGrid);
    if (view_) view_->scrollReadingsToEnd();
}

// A failed check returns early and leaves boxes and reading cycle as they are, so the operator can
// correct the entry. A depth must be above 0 and at least one pressure box filled.
void DmtAcquisition::cmdSave() {
    if (!dmt_) return;
    const float Z = Global::parseNumber(text(Box::Z));
    const float A = readPressure(Box::A), B = readPressure(Box::B), C = readPressure(Box::C);
    if (Z <= 0) {
        Strings::msgBoxString(5102, Prompt::Exclamation, Strings::getString(101));
        if (view_) view_->focusBox(Box::Z, true);
        return;
    }
    if (text(Box::A).empty() && text(Box::B).empty() && text(Box::C).empty()) {
        Strings::msgBoxString(5103, Prompt::Exclamation, Strings::getString(101));
        return;
    }
    // An index of 0 or more means the test already has a reading at this depth. With the last
    // depth at 5.00, a new 4.90 that meets no stored reading counts as shallower, which selects
    // the other question and the insertion below.
    const bool collides = dmt_->isZCollision(Z) >= 0;
    const bool shallower = !collides && Z <= dmt_->Zf();
    bool store = true;
    if (collides || shallower) {
        const std::string ask =
            collides ? question(5104, 126, text(Box::Z)) : question(5105, 5106, text(Box::Z));
        store = Global::msgBox(ask, Prompt::YesNo + Prompt::Information) == Prompt::Yes;
    }
    if (store) {
        // A confirmed reading above the last depth is filed at its own depth:
        // the operator was asked and said yes, so it must not be lost.
        if (shallower)
            dmt_->insertZABCReading(Z, A, B, C);
        else
            dmt_->addZABCtoData(Z, A, B, C, true);
        saveTest();
        // Must follow the storing, because the proposal is worked out from the test with the new
        // reading in it.
        suggestNextDepth();
        fillReadingsGrid();
        clearReadingBoxes();
    }
    // Also reached when the operator answers No: the boxes then keep their values, but the cycle
    // starts again.
    resetReadingCycle();
}

// Warns once until the flag is cleared elsewhere. The flag is set before the box opens, so a
// further automatic save meanwhile does not open a second one.
void DmtAcquisition::warnNotStored() {
    if (notStoredWarned_) return;
    notStoredWarned_ = true;
    Global::msgBox(withDepth(Strings::getString(5158), text(Box::Z)), Prompt::Exclamation,
                   Strings::getString(101));
}

void DmtAcquisition::autoSaveZAB() {
    const float Z = Global::parseNumber(text(Box::Z));
    if (Z <= 0 || (text(Box::A).empty() && text(Box::B).empty())) return;
    // No question is asked during automatic saving, so a new depth not below the last one is
    // refused with a warning, while a depth already stored goes on to be saved.
    if (dmt_->isZCollision(Z) < 0 && Z <= dmt_->Zf()) {
        warnNotStored();
        return;
    }
    const int16_t before = dmt_->N();
    dmt_->addZABCtoData(Z, readPressure(Box::A), readPressure(Box::B), 0, true);
    saveTest();
    // A row is appended only when the grid lacks exactly the reading just added. With 7 rows and a
    // count going from 7 to 8, both tests hold. With 6 rows and a count staying at 7, the first
    // holds but nothing was added, so the grid is refilled.
    if (static_cast<int16_t>(readingsRows_.size()) + 1 == dmt_->N() && dmt_->N() > before) {
        readingsRows_.push_back({Global::formatNumber(Z, "0.00"), text(Box::A), text(Box::B), ""});
        notify(Change::ReadingsGrid);
    } else {
        fillReadingsGrid();
    }
}

// Saves C separately from A and B, under the same depth rules as autoSaveZAB. If the count of
// readings does not grow, the refill shows C in the row of its depth.
void DmtAcquisition::autoSaveC() {
    const float Z = Global::parseNumber(text(Box::Z));
    if (Z <= 0 || text(Box::C).empty()) return;
    if (dmt_->isZCollision(Z) < 0 && Z <= dmt_->Zf()) {
        warnNotStored();
        return;
    }
    const int16_t before = dmt_->N();
    const float C = readPressure(Box::C);
    dmt_->addCReading(Z, C, true);
    saveTest();
    if (static_cast<int16_t>(readingsRows_.size()) + 1 == dmt_->N() && dmt_->N() > before) {
        // Shown in the unit of the other cells.
        readingsRows_.push_back({Global::formatNumber(Z, "0.00"), "", "", DMTGlobal::pressureText(C)});
        notify(Change::ReadingsGrid);
    } else {
        fillReadingsGrid();
    }
}
}  // namespace dmtacq
