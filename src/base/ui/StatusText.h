#pragma once
// The site and test text in the first panel of the main window's status bar.
#include <string>

namespace DMTGlobal {
// From the open site and the current vertical: no site, the site alone, or the
// site and the vertical's test name.
void updateStatusSiteText();
// Entry 1720, a blank and the site text (entry 1721 when it is empty); with a
// test text, four blanks, entry 1727, a blank and the test text, which stays
// in view whole when the panel is too narrow for the site text.
void setStatusSiteText(const std::string& siteText, const std::string& testText);
}  // namespace DMTGlobal
