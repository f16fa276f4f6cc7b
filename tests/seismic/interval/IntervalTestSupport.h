#pragma once
// Fixture of the true-interval tests: the English language table loaded (the
// messages name their paths), and the program's folders inside the test's
// private folder, so the store ("SITES") and the allowed roots are its own.
#include "base/Global.h"
#include "base/Strings.h"
#include "support/TestSupport.h"

class IntervalTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        Global::setAppPath(tempDir / "app");
        std::filesystem::create_directories(Global::gSitesFolder);
    }
};
