/*
 * Holds the registered main window without owning it; callers must be ready for null.
 */
#include "base/ui/MainFrame.h"

namespace startup {
namespace {
MainFrame* gFrame = nullptr;
}

MainFrame* mainFrame() { return gFrame; }

QWidget* mainWindow() { return gFrame ? gFrame->frameWidget() : nullptr; }

void setMainFrame(MainFrame* frame) { gFrame = frame; }
}  // namespace startup
