/*
 * Tells the process's windows titled "Nolu" apart by visibility and owner: the main window is
 * shown and owned, the application window hidden and without an owner.
 */
#include "tests/support/nolu_process.h"

#include "measure/process_windows.h"
#include "measure/wait_for.h"

std::vector<HWND> NoluProcess::Windows() const {
  return TopLevelWindowsOf(Id(), [](HWND window) { return TitleOf(window) == "Nolu"; });
}

HWND NoluProcess::MainWindow() const {
  for (HWND window : Windows())
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER)) return window;
  return nullptr;
}

HWND NoluProcess::ApplicationWindow() const {
  for (HWND window : Windows())
    if (!IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) return window;
  return nullptr;
}

HWND NoluProcess::WaitForMainWindow() const {
  HWND window = nullptr;
  // The condition stores its latest find in window, null included, and the caller gets that.
  WaitFor([&] { return (window = MainWindow()) != nullptr; });
  return window;
}
