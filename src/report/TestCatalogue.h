#pragma once
// The catalogue of a site's DMT soundings: the site's name, one line per
// sounding (test name, first and last depth, length, readings, date) and the
// total length to be counted, each sounding counting at least 5 m.
#include <string>
#include <vector>

#include "report/docx/WordDocument.h"

class cls_SITE;

namespace WordCatalogue {

struct Catalogue {
    std::string text;
    // Verticals left out because their DMT file could not be read.
    std::vector<std::string> skipped;
};

// Lists the verticals with an active DMT test, each read afresh from its file
// into a test of the catalogue's own (the open site's tests are not touched).
Catalogue catalogueText(const cls_SITE& site);

// The catalogue document: landscape, 8-point Courier New, page numbers.
Word::Document catalogueDocument(const Catalogue& catalogue);

}  // namespace WordCatalogue
