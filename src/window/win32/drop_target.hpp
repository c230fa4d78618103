#pragma once
// File drops onto a window, reported as window events (OLE drag and drop).
#include <windows.h>

#include <functional>

#include "window/platform.hpp"

namespace morvane {

// Registers window as a drop target for files; the registration ends when the window is destroyed.
// Returns false if OLE refused it.
bool acceptFileDrops(HWND window, std::function<void(const WindowEvent&)> emit);

}  // namespace morvane
