#pragma once
// The field log: the printable record of DMT soundings as they were read in
// the field. Per test its header values, its readings as a fixed-width table
// with Ed, Id and Ud beside them, and checks on the results (the smallest Ed,
// the smallest Id, Ud outside its range), three newspaper columns a page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "report/docx/WordDocument.h"

class cls_DmtTEST;
class cls_SITE;
class cls_VERTICAL;

namespace Report {

struct FieldLogTests {
    std::vector<std::shared_ptr<const cls_DmtTEST>> tests;
    // Verticals left out because their DMT file could not be read.
    std::vector<std::string> skipped;
    bool hasC = false;  // some test has C readings
};

// The tests of every vertical of the site with an active DMT test, each read
// afresh from its file into a test of the log's own and interpreted with the
// vertical's profiles: the open site's tests are not touched, so unsaved edits
// stay in the editor. Verticals whose file cannot be read are listed, not logged.
FieldLogTests allFieldLogTests(const cls_SITE& site);
// The vertical's test as it is in memory (unsaved edits included), interpreted
// afresh in a copy so that readings and results always match.
FieldLogTests currentFieldLogTests(const cls_VERTICAL& vertical);

// The log of the tests: body text 6 points when some test has C readings, else 8.
Word::Document writeFieldLog(const FieldLogTests& tests);
void writeFieldLogTest(Word::Document& doc, const cls_DmtTEST& dmt, int16_t bodySize);

// The texts of one test's log, each line ended by CR.
std::string fieldLogHeader(const cls_DmtTEST& dmt);
std::string fieldLogReadings(const cls_DmtTEST& dmt);
struct FieldLogChecks {
    std::string edMinLine;
    std::string edMinDepthLine;
    std::string messages;
};
// Empty when the test has no reading. A test without any computed Ed has no
// smallest Ed: its Ed lines and the Ed messages are left out.
FieldLogChecks fieldLogChecks(const cls_DmtTEST& dmt);

}  // namespace Report
