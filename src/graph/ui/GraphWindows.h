#pragma once
// The graph windows joined to the main window.
namespace graphui {
// The results graph window is the graphs button's window, created on first use.
void connectGraphWindows();
}  // namespace graphui
