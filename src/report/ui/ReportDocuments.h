#pragma once
// The documents written outside the report composer: the field log and the
// test catalogue. Each is built, saved where the user chooses and opened.
#include <filesystem>
#include <string>

namespace Word {
class Document;
}

namespace ReportDocuments {
// Saves a written document (asking where, proposing its name followed by its
// kind, such as "North Quay - Report") and opens it; the path, empty when the
// user cancelled.
std::filesystem::path saveAndShow(const Word::Document& doc, const std::string& name,
                                  const std::string& kind);

// The field log of the current vertical's test, or of every DMT test of the
// open site.
void writeFieldLog(bool blnAll);
}  // namespace ReportDocuments

namespace WordCatalogue {
// The catalogue of the open site's DMT tests.
void createTestCatalogue();
}  // namespace WordCatalogue
