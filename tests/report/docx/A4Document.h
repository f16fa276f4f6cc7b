#pragma once
// The document tests write on A4 paper, as the settings give it.
#include "base/AppSettings.h"
#include "support/TestSupport.h"

class A4DocumentTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        Global::gPaperName = "A4";
        Global::gPaperHeight = 29.70f;
        Global::gPaperWidth = 21.00f;
    }
};
