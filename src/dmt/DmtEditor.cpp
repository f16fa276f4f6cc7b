#include "dmt/DmtEditor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/PorePressureProfile.h"

namespace DMTGlobal {
bool gDmtEditMode = false;
}  // namespace DMTGlobal

namespace dmtedit {
namespace {
std::string deltaText(int16_t kPa) {
    return Global::formatNumber(static_cast<float>(kPa) * DMTGlobal::pressureFactor(), DMTGlobal::pressureFormat());
}

// "The thrust file XXX was not read whole ... Replace it? ..."
constexpr int16_t kMsgReplacePartialThrust = 6872;

float wholeThrust(float th) { return static_cast<float>(Rounding::halfEven(static_cast<double>(th))); }

// The test's thrusts as the grid shows them (whole numbers of the number
// text) and Save would take them back.
ThrustRows thrustRowsOf(const cls_DmtTEST& t) {
    ThrustRows rows;
    const size_t withThrust = t.vTH().size();
    for (int16_t i = 0; i < t.N() && static_cast<size_t>(i) < withThrust; ++i) {
        const float shown = wholeThrust(Global::parseNumber(DMTGlobal::formatNonZero(t.getTHi(i), "0")));
        if (shown > 0) rows.emplace_back(t.getZi(i), shown);
    }
    return rows;
}

// The rows Save would store, as storeReadingsGrid takes them.
ThrustRows thrustRowsOf(const ReadingsGrid& grid) {
    ThrustRows rows;
    for (int r = kFirstDataRow; r < grid.rows(); ++r) {
        if (grid.isReadingEmpty(r)) continue;
        const float th = wholeThrust(grid.number(r, kColThrust));
        if (th > 0) rows.emplace_back(grid.number(r, kColZ), th);
    }
    return rows;
}

// Depths as the grid shows them (to the centimetre), thrusts as whole numbers.
bool sameThrust(const ThrustRows& a, const ThrustRows& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return std::fabs(x.first - y.first) < 0.005f && x.second == y.second;
    });
}
}  // namespace

DmtEditor::DmtEditor(std::function<EditedTest()> source) : source_(std::move(source)) {
    grid.onModified = [this] { setModified(true); };
}

void DmtEditor::load() {
    edited_ = source_ ? source_() : EditedTest{};
    boxesLoaded_ = false;
    grid.attach(edited_.test.get(), edited_.u.get());
    if (!edited_.test) return;
    evaluateTest();
    blnShowC = edited_.test->isCeditable;
    blnShowThrust = edited_.test->blnIsThrust;
    thrustAsRead_ = thrustRowsOf(*edited_.test);
    thrustTouched_ = false;
}

void DmtEditor::activate() {
    blnLoading = true;
    loadHeaderBoxes();
    grid.showC = blnShowC;
    grid.showThrust = blnShowThrust;
    if (edited_.test) {
        grid.refreshGrid(*edited_.test);
    } else {
        grid.setupGridColumns();
        grid.updateEdMin();
    }
    blnLoading = false;
}

// ---- Header --------------------------------------------------------------------------

HeaderLabels DmtEditor::headerLabels() const {
    HeaderLabels l;
    const std::string name = edited_.test ? edited_.test->strTstname() : std::string();
    l.title = Strings::getString(106) + ":  " + name;
    if (!edited_.test) return l;
    const cls_DmtTEST& t = *edited_.test;
    l.firm = t.strFirm();
    l.customer = t.strCustomer();
    l.job = t.strJob();
    l.site = t.strSite();
    l.date = t.strDate();
    l.zw = Global::formatNumber(t.sngZw(), "0.00");
    l.zabs = Global::formatNumber(t.sngZabs(), "0.00");
    return l;
}

std::string& DmtEditor::box(HeaderBox b) {
    switch (b) {
        case HeaderBox::Remark:
            return remark_;
        case HeaderBox::DeltaA:
            return deltaA_;
        case HeaderBox::DeltaB:
            return deltaB_;
        case HeaderBox::GammaTop:
            break;
    }
    return gammaTop_;
}

const std::string& DmtEditor::boxText(HeaderBox b) const { return const_cast<DmtEditor*>(this)->box(b); }

void DmtEditor::boxChanged(HeaderBox b, const std::string& text) {
    box(b) = text;
    if (!blnLoading) setModified(true);
}

void DmtEditor::loadHeaderBoxes() {
    if (!edited_.test) return;
    const cls_DmtTEST& t = *edited_.test;
    boxesLoaded_ = true;
    remark_ = t.strRemark();
    deltaA_ = deltaText(t.intDeltaA());
    deltaB_ = deltaText(t.intDeltaB());
    gammaTop_ = Global::formatNumber(t.sngGammaTop(), "0.00");
}

bool DmtEditor::validBox(HeaderBox b) const {
    const std::string& text = boxText(b);
    switch (b) {
        case HeaderBox::Remark:
            return true;
        case HeaderBox::DeltaA:
        case HeaderBox::DeltaB: {
            // Whole kPa of a 16-bit field, in the unit shown.
            const float f = DMTGlobal::pressureFactor();
            return DMTGlobal::validateNumber(text, b == HeaderBox::DeltaA ? "Delta A" : "Delta B", -32768.0f * f,
                                             32767.0f * f, DMTGlobal::pressureFormat(), true, true);
        }
        case HeaderBox::GammaTop:
            break;
    }
    return DMTGlobal::validateNumber(text, "GAMMA top", -FLT_MAX, FLT_MAX, {}, true, true);
}

bool DmtEditor::boxLeft(HeaderBox b) {
    // A box that never showed the test's value has nothing to give it: the
    // window can lose the focus of an empty box before it is first filled.
    if (!edited_.test || !boxesLoaded_) return true;
    cls_DmtTEST& t = *edited_.test;
    if (b == HeaderBox::Remark) {
        t.strRemark(remark_);
        return true;
    }
    if (!isModified() || blnLoading) return true;
    if (!validBox(b)) {
        if (b == HeaderBox::DeltaA) deltaA_ = deltaText(t.intDeltaA());
        if (b == HeaderBox::DeltaB) deltaB_ = deltaText(t.intDeltaB());
        if (b == HeaderBox::GammaTop) gammaTop_ = Global::formatNumber(t.sngGammaTop(), "0.00");
        return false;
    }
    if (b == HeaderBox::GammaTop) {
        reinterpret();
    } else {
        applyCalibration();
    }
    return true;
}

void DmtEditor::storeHeaderBoxes() {
    if (!boxesLoaded_) return;
    cls_DmtTEST& t = *edited_.test;
    t.strRemark(remark_);
    const float f = DMTGlobal::pressureFactor();
    if (DMTGlobal::isNumericText(deltaA_))
        t.intDeltaA(ReadingsGrid::wholeReading(static_cast<double>(Global::parseNumber(deltaA_) / f)));
    if (DMTGlobal::isNumericText(deltaB_))
        t.intDeltaB(ReadingsGrid::wholeReading(static_cast<double>(Global::parseNumber(deltaB_) / f)));
    if (DMTGlobal::isNumericText(gammaTop_)) t.sngGammaTop(Global::parseNumber(gammaTop_));
}

// ---- Modified state ----------------------------------------------------------------------

void DmtEditor::setModified(bool flag) {
    if (blnLoading) return;
    DMTGlobal::gDmtEditMode = flag;
    modifiedSet_ = true;
}

bool DmtEditor::isModified() const { return DMTGlobal::gDmtEditMode; }

// ---- Actions --------------------------------------------------------------------------------

void DmtEditor::evaluateTest() {
    if (edited_.test && edited_.gamma && edited_.u) edited_.test->evalDMT(*edited_.gamma, *edited_.u);
}

bool DmtEditor::saveTest() {
    if (!edited_.test) return false;
    cls_DmtTEST& t = *edited_.test;
    // Texts are stored between double quotes.
    for (std::string* s : {&remark_, &deltaA_, &deltaB_, &gammaTop_}) *s = Global::replaceAll(*s, "\"", "'");
    if (const int r = grid.firstMisplacedDepth(); r != 0) {
        Strings::msgBoxStringReplaced(654, Global::formatNumber(grid.number(r, kColZ), "0.00"), Prompt::OkOnly + Prompt::Exclamation,
                                      Strings::getString(101));
        grid.setCurrent(r, kColZ);
        return false;
    }
    // The thrust record is written only when the user changed it (a thrust
    // value, or the thrust column shown or hidden): otherwise its file stays
    // as it is on disk, and the thrust mode as it was read. A file is not
    // written back from the grid, which cannot hold all that a readable file
    // may (the rows after a thrust of 0, thrusts between whole units).
    const ThrustRows thrustShown = thrustRowsOf(grid);
    const bool thrustChanged = thrustTouched_ || !sameThrust(thrustShown, thrustAsRead_);
    // Changed, it follows the thrust column; the blade and rod geometry
    // stays as confirmed or read (the defaults only when there is none yet).
    // A thrust file that was not read whole stays as it is, record and mode
    // with it, unless the user agrees to replace it.
    bool thrustValues = false;
    for (int r = kFirstDataRow; r < grid.rows(); ++r) thrustValues = thrustValues || grid.number(r, kColThrust) > 0;
    const bool keepThrustFile = !thrustChanged || keepPartialThrustFile();
    const bool withThrust = blnShowThrust && thrustValues;
    if (!thrustChanged) {
        // the thrust file and mode stay as they are
    } else if (keepThrustFile) {
        // the thrust writer keeps the file and says so
    } else if (withThrust) {
        if (DMTGlobal::gRodType.empty()) {
            t.addThrust();
        } else {
            t.setThrustMode();
        }
    } else {
        t.blnIsThrust = false;  // the thrust file goes once the test is written
    }
    storeHeaderBoxes();
    grid.storeReadingsGrid(t);
    if (t.saveFile(thrustChanged ? cls_DmtTEST::ThrustFile::Write : cls_DmtTEST::ThrustFile::Keep) != 0) {
        Strings::msgBoxString(655, Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
        return false;
    }
    if (!withThrust && !keepThrustFile) t.removeThrust();
    // What the thrust file holds now, for the next Save to compare with.
    if (!keepThrustFile) thrustAsRead_ = withThrust ? thrustShown : ThrustRows{};
    thrustTouched_ = false;
    DMTGlobal::gRefresh.dirtied();
    grid.loadReadingsGrid(t);
    grid.keepOneEmptyRow();
    setModified(false);
    evaluateTest();
    grid.updateEdMin();
    return true;
}

bool DmtEditor::keepPartialThrustFile() {
    cls_DmtTEST& t = *edited_.test;
    if (t.thrustReadWhole() || !t.thrustFileExists()) return false;
    if (Strings::msgBoxStringReplaced(kMsgReplacePartialThrust, t.getThrustPath().string(),
                                      Prompt::YesNo + Prompt::Exclamation, Strings::getString(101)) != Prompt::Yes)
        return true;
    t.allowReplacingThrustFile();
    return false;
}

void DmtEditor::revertTest() {
    cls_DmtTEST& t = *edited_.test;
    if (t.loadFile() == 0 && t.blnIsThrust && !t.thrustFileExists()) t.removeThrust();
    evaluateTest();
}

bool DmtEditor::checkDirtyBit(bool callerCanStay) {
    if (!isModified()) return true;
    const int buttons = callerCanStay ? Prompt::YesNoCancel : Prompt::YesNo;
    switch (Global::msgBox(Strings::getString(613), buttons + Prompt::Question, Strings::getString(102))) {
        case Prompt::Yes:
            return saveTest() || !callerCanStay;
        case Prompt::No: {
            if (edited_.test) revertTest();
            if (callerCanStay) {
                const EditedTest current = source_ ? source_() : EditedTest{};
                if (current.test && current.test != edited_.test) {
                    edited_ = current;
                    boxesLoaded_ = false;
                    grid.attach(edited_.test.get(), edited_.u.get());
                    evaluateTest();
                }
            }
            blnShowThrust = edited_.test && edited_.test->blnIsThrust;
            if (edited_.test) thrustAsRead_ = thrustRowsOf(*edited_.test);
            thrustTouched_ = false;
            setModified(false);
            return true;
        }
        default:
            return false;
    }
}

bool DmtEditor::clearReadings() {
    const std::string crlf2 = std::string(Global::vbCrLf) + Global::vbCrLf;
    const std::string question = crlf2 + Strings::getString(110) + "?";
    if (Global::msgBox(Strings::getString(601) + question, Prompt::YesNo + Prompt::Critical,
                       Strings::getString(102)) != Prompt::Yes)
        return false;
    if (Global::msgBox(Strings::getStringRange("602-603", 2) + question, Prompt::OkCancel + Prompt::Critical,
                       Strings::getString(102)) != Prompt::Ok)
        return false;
    grid.clearToOneRow();
    grid.updateEdMin();
    setModified(true);
    return true;
}

void DmtEditor::toggleC() {
    blnShowC = !blnShowC;
    grid.showC = blnShowC;
    grid.setCColumns();
}

void DmtEditor::hideThrustColumn() {
    blnShowThrust = false;
    thrustTouched_ = true;
    setModified(true);
    grid.showThrust = false;
    grid.setThrustColumn();
}

void DmtEditor::showThrustColumn() {
    blnShowThrust = true;
    thrustTouched_ = true;
    grid.showThrust = true;
    grid.setThrustColumn();
}

void DmtEditor::applyCalibration() {
    if (!edited_.test) return;
    const float f = DMTGlobal::pressureFactor();
    edited_.test->intDeltaA(ReadingsGrid::wholeReading(static_cast<double>(Global::parseNumber(deltaA_) / f)));
    edited_.test->intDeltaB(ReadingsGrid::wholeReading(static_cast<double>(Global::parseNumber(deltaB_) / f)));
    grid.refillDerivedColumns();
    grid.updateEdMin();
}

void DmtEditor::reinterpret() {
    if (!edited_.test) return;
    storeHeaderBoxes();
    grid.storeReadingsGrid(*edited_.test);
    evaluateTest();
    loadHeaderBoxes();
    grid.refreshGrid(*edited_.test);
}

void DmtEditor::loadUnitPressure() {
    const bool was = blnLoading;
    blnLoading = true;
    if (edited_.test) {
        deltaA_ = deltaText(edited_.test->intDeltaA());
        deltaB_ = deltaText(edited_.test->intDeltaB());
    }
    blnLoading = was;
    // The cells are converted, not reloaded from the test: edits not yet
    // saved stay on the screen.
    grid.convertPressureUnit();
}

void DmtEditor::advancedDataChanged() {
    setModified(true);
    reinterpret();
}

void DmtEditor::optionsChanged() { loadUnitPressure(); }
}  // namespace dmtedit
