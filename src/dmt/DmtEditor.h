#pragma once
// The DMT data editor without its window: the edited test of the current
// vertical, the four editable header boxes (remark, Delta A, Delta B, GAMMA
// top), the readings grid, the columns shown, the modified state, and what
// the editor does with them: re-interpreting, saving, asking about unsaved
// changes, clearing the readings. The editor window shows this state and
// passes the user's actions to it.
//
// The test object is the vertical's own: the boxes and the grid reach it only
// at fixed moments (Save, a change of Delta A, Delta B or GAMMA top, the
// remark when its box is left, an advanced-data change), and only Save writes
// its file.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dmt/ReadingsGrid.h"

class cls_DmtTEST;
class cls_GAMMA;
class cls_U;

namespace DMTGlobal {
// True while the DMT data editor holds changes that Save has not written.
extern bool gDmtEditMode;
}  // namespace DMTGlobal

namespace dmtedit {
// What the editor works on: the current vertical's DMT test and profiles.
struct EditedTest {
    std::shared_ptr<cls_DmtTEST> test;
    std::shared_ptr<cls_GAMMA> gamma;
    std::shared_ptr<cls_U> u;
};

enum class HeaderBox { Remark, DeltaA, DeltaB, GammaTop };

// Thrust readings as (depth, whole thrust) pairs, in reading order.
using ThrustRows = std::vector<std::pair<float, float>>;

// The read-only identification of the test as its labels show it.
struct HeaderLabels {
    std::string title;  // text 106 ("Test name"), the test name
    std::string firm, customer, job, site, date;
    std::string zw, zabs;  // "0.00"
};

class DmtEditor {
public:
    // `source` gives the current vertical's test and profiles.
    explicit DmtEditor(std::function<EditedTest()> source);

    // Load: the test of the current vertical taken and interpreted; the C and
    // thrust columns shown as the test has them.
    void load();
    // Activation: the header boxes and the grid rebuilt from the test (the
    // modified state kept).
    void activate();
    bool hasTest() const { return static_cast<bool>(edited_.test); }
    const EditedTest& edited() const { return edited_; }

    ReadingsGrid grid;
    bool blnShowC = false;
    bool blnShowThrust = false;
    // True while the window fills its boxes: their changes are not the user's.
    bool blnLoading = false;

    // --- Header ---------------------------------------------------------------------
    HeaderLabels headerLabels() const;
    const std::string& boxText(HeaderBox box) const;
    // The user changed a box's text: the window counts as modified.
    void boxChanged(HeaderBox box, const std::string& text);
    // The user left a box: the remark goes into the test; a new Delta A or
    // Delta B recomputes every row, a new GAMMA top re-interprets. A text
    // that is not a number (told) gets the test's value back: false then.
    bool boxLeft(HeaderBox box);
    // The four boxes from the test.
    void loadHeaderBoxes();

    // --- Modified state -----------------------------------------------------------------
    void setModified(bool flag);
    bool isModified() const;
    // Save is offered when the window is first shown, then exactly while it is modified.
    bool saveEnabled() const { return !modifiedSet_ || isModified(); }

    // --- Actions ---------------------------------------------------------------------------
    // Writes the boxes and the grid into the test and the test to its file.
    // False (told; the window stays modified) when the depths are not in
    // order or the file could not be written.
    bool saveTest();
    void evaluateTest();
    // Asks what to do with unsaved changes: Yes saves, No returns the test to
    // its file, Cancel stays (only offered when the caller can stay). True
    // when the editor may be left.
    bool checkDirtyBit(bool callerCanStay = true);
    // Empties the grid after two confirmations; true when it did.
    bool clearReadings();
    void toggleC();
    // The thrust column hidden (the next Save drops the thrust record), or
    // shown once the blade and rod geometry is confirmed.
    void hideThrustColumn();
    void showThrustColumn();
    // Delta A and Delta B from their boxes into the test, then every row again.
    void applyCalibration();
    // Boxes and grid into the test, interpreted, shown again.
    void reinterpret();
    // The pressure boxes and cells shown again in the unit now chosen.
    void loadUnitPressure();
    // The advanced data of the test were changed.
    void advancedDataChanged();
    // The options were changed: a new pressure unit shows, the derived
    // columns follow the interpretation options.
    void optionsChanged();

private:
    // The header boxes and grid into the test; a box that does not hold a
    // number, or boxes never filled from this test, leave its values as they are.
    void storeHeaderBoxes();
    // Back to what the test's file holds.
    void revertTest();
    bool validBox(HeaderBox box) const;
    std::string& box(HeaderBox b);
    // Whether Save, with the thrust changed, keeps a thrust file that was not
    // read whole as it is: when the user does not agree to replace it.
    bool keepPartialThrustFile();

    std::function<EditedTest()> source_;
    EditedTest edited_;
    std::string remark_, deltaA_, deltaB_, gammaTop_;
    // The boxes hold this test's values (filled from it at least once).
    bool boxesLoaded_ = false;
    bool modifiedSet_ = false;
    // The thrust readings of the test as its file gave them.
    ThrustRows thrustAsRead_;
    // The thrust column was hidden or shown (with the blade and rod geometry
    // confirmed) since the thrust file was read or written.
    bool thrustTouched_ = false;
};
}  // namespace dmtedit
