#pragma once
// The fixture of the DMT tests: the scripted prompter and private folder of
// ZelkTest, the English language table, and the interpretation options at
// their start-up state with the thrust mode off.
#include <string>
#include <vector>

#include "base/Global.h"
#include "base/Strings.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/PorePressureProfile.h"
#include "support/TestSupport.h"

class DmtFixture : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        DMTGlobal::initInterpretationSettings();
        DMTGlobal::gPhiFromThrust = 0;
        DMTGlobal::gKoFromThrust = false;
        DMTGlobal::gIdLimitKoThrust = 0;
        DMTGlobal::gOcrFromThrust = 0;
    }

    // A test with the rows (depth m, A, B, C kPa) in order.
    struct Row {
        float z;
        float a, b, c;
    };
    static void fill(cls_DmtTEST& t, const std::vector<Row>& rows) {
        t.N(static_cast<int16_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto k = static_cast<int16_t>(i);
            t.setZi(k, rows[i].z);
            t.setAi(k, rows[i].a);
            t.setBi(k, rows[i].b);
            t.setCi(k, rows[i].c);
        }
        t.checkZeditable();
    }

    // Profiles of a vertical that takes its unit weights from the test and a
    // hydrostatic pore pressure below the test's water table.
    cls_GAMMA gamma;
    cls_U u;
};
