#pragma once
// What the real-display tests check on a work window as the user sees it,
// and where other checks plug in.
//
// Every window the tier opens from the toolbar goes through checkWindow: the
// window fills the main window's frame and its visible parts reach the frame's
// right and bottom edges; every picture widget shows a picture drawn at its
// present size in device pixels. A window's own checks may also ask that
// nothing in it is cut off (checkNothingCutOff). A test file of this folder adds
//  - a probe for a kind of picture widget (AddPictureProbe), which every
//    picture of that kind in every window then goes through;
//  - a check of one window, by its object name (AddWindowCheck), run after the
//    common checks each time that window is checked;
// both as static objects, e.g.
//   const display::AddWindowCheck tables("frmTabular", [](QWidget* w) { ... });
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace display {
// The size in device pixels of the picture a widget shows; nothing when the
// probe does not know the widget's kind or the widget shows no drawing.
using PictureProbe = std::function<std::optional<QSize>(const QWidget*)>;
std::vector<PictureProbe>& pictureProbes();
struct AddPictureProbe {
    explicit AddPictureProbe(PictureProbe probe) { pictureProbes().push_back(std::move(probe)); }
};

// A check of one window as shown, reporting through the test's EXPECT macros.
using WindowCheck = std::function<void(QWidget* window)>;
std::multimap<std::string, WindowCheck>& windowChecks();
struct AddWindowCheck {
    AddWindowCheck(const std::string& window, WindowCheck check) { windowChecks().emplace(window, std::move(check)); }
};

// The widget's size in device pixels of its screen.
QSize devicePixels(const QWidget* w);

// Lets a window finish what showing, resizing or a new page set going (its
// layouts, the item views' own delayed layouts): the events are run until the
// size of every widget in it stays the same for a while.
void settle(const QWidget* window);

// The window fills the frame of the main window that shows it, and the
// bounding box of its visible parts reaches its right and bottom edges.
void checkFillsFrame(QWidget* window);
// No visible control of the window lies partly outside its container, and no
// label, button or box is narrower or lower than its text needs.
void checkNothingCutOff(QWidget* window);
// Every picture widget any probe knows shows a picture of its own size.
void checkPicturesAtSize(QWidget* window);
// The frame and picture checks, then the window's own checks.
void checkWindow(QWidget* window);
}  // namespace display
