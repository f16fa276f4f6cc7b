#pragma once
// The pictures and pages are laid out for Arial's metrics and drawn in the
// face "Arial" resolves to: the window and picture tests draw with the face of
// those metrics that tools/install-deps installs, or fail saying so.

// The face "Arial" must resolve to.
inline constexpr const char* kReportFace = "Liberation Sans";

// Makes every test of the program fail, with the reason, when "Arial" resolves
// to another face. Called once the application exists, before the tests run.
void requireTheReportFace();
