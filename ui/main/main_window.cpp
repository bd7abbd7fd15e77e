#include "ui/main/main_window.h"

#include "core/exercise_clock.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/tray_icon.h"
#include "ui/main/bar_painting.h"
#include "ui/main/logic/bar_layout.h"
#include "ui/main/main_window_requests.h"
#include "ui/main/menu_commands.h"
#include "ui/main/tray_commands.h"

namespace {

constexpr DWORD kInitialStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                WS_MAXIMIZEBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr char kFontFace[] = "Arial";
constexpr UINT kRestyleFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// Looked up at run time: where user32 lacks it, the alpha is only stored.
SetLayeredWindowAttributesFunction LayeredAttributesFunction() {
  static const auto function =
      reinterpret_cast<SetLayeredWindowAttributesFunction>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA("user32.dll"), "SetLayeredWindowAttributes")));
  return function;
}

bool BarHook(HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
  return HandleBarHitTest(message, result);
}

void OnShown(MainWindow& mainWindow) {
  if (mainWindow.events.shown) mainWindow.events.shown(mainWindow);
}

void OnClose(MainWindow& mainWindow, bool&) {
  if (mainWindow.events.closeRequested) mainWindow.events.closeRequested(mainWindow);
}

void OnAlign(MainWindow& mainWindow, const RECT& inner) {
  const BarRect area{inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top};
  const BarLayout layout = LayOutBars(area, mainWindow.OverallBar.IsVisible());
  if (mainWindow.OverallBar.Handle()) {
    const BarRect& bar = layout.overallBar;
    mainWindow.OverallBar.SetBounds(bar.left, bar.top, bar.width, bar.height);
  }
  if (mainWindow.PhaseBar.Handle()) {
    const BarRect& bar = layout.phaseBar;
    mainWindow.PhaseBar.SetBounds(bar.left, bar.top, bar.width, bar.height);
  }
}

void OnTickTimer(MainWindow& mainWindow) {
  // Called while its WM_TIMER is handled, so the message's cursor is this tick's.
  MainWindowRequests requests(mainWindow, nullptr, CursorSource::AtCurrentMessage);
  Tick(IsPauseChecked(mainWindow), requests);
}

// A paint of another look than the one last asked for (the state changed
// before a paint of a part, a window moved off a corner of the bar, say)
// leaves the bar showing more than one look: the next request repaints it.
template <typename Look>
void NotePainted(std::optional<Look>& shown, const Look& painted) {
  if (shown && *shown != painted) shown.reset();
}

void OnPaintPhaseBar(MainWindow& mainWindow, HDC dc, int width, int height) {
  NotePainted(mainWindow.phaseBarShown,
              PaintPhaseBar(dc, width, height, mainWindow.PhaseBar.Font()));
}

void OnPaintOverallBar(MainWindow& mainWindow, HDC dc, int width, int height) {
  NotePainted(mainWindow.overallBarShown, PaintOverallBar(dc, width, height));
}

// Invalidates the bar unless the look it would show now, `lookAt` its client
// size, is the one it was last invalidated for.
template <typename Look, typename LookAt>
void RequestRepaint(kit::PaintBox& bar, std::optional<Look>& shown, LookAt lookAt) {
  // InvalidateRect with no window would invalidate every window.
  HWND window = bar.Handle();
  if (!window) return;
  RECT client{};
  GetClientRect(window, &client);
  const Look now = lookAt(client.right - client.left, client.bottom - client.top);
  if (shown && *shown == now) return;
  bar.Invalidate();
  shown = now;
}

LOGFONTA PhaseBarFont() {
  LOGFONTA font{};
  font.lfHeight = kInitialFontHeight;
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(font.lfFaceName, kFontFace, LF_FACESIZE);
  return font;
}

// The client area becomes exactly the wanted size, whatever the frame of the
// current style takes.
void SetClientSize(HWND window, int width, int height) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const int extraWidth = (outer.right - outer.left) - (client.right - client.left);
  const int extraHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  SetWindowPos(window, nullptr, 0, 0, width + extraWidth, height + extraHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Steps one style change of the caption removal: applied, then redrawn.
void Restyle(HWND window, int index, LONG value) {
  SetWindowLongA(window, index, value);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kRestyleFlags);
  InvalidateRect(window, nullptr, TRUE);
}

void RemoveCaption(HWND window) {
  Restyle(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  Restyle(window, GWL_STYLE,
          (style & ~static_cast<LONG>(WS_CAPTION | WS_SYSMENU)) | static_cast<LONG>(WS_POPUP));
}

// The sizing frame of the captionless style, which WM_NCCALCSIZE gives to the
// client area.
RECT ComputeFrameMargins(HWND window) {
  constexpr DWORD kWithoutCaption = 0xFF3FFFFF;  // WS_CAPTION cleared
  RECT margins;
  SetRectEmpty(&margins);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & kWithoutCaption;
  if (!AdjustWindowRectEx(&margins, style, FALSE, 0)) SetRectEmpty(&margins);
  return margins;
}

}  // namespace

MainWindow::MainWindow() = default;
// The accelerator filter of the message loop points at this record.
MainWindow::~MainWindow() { ReleaseCommands(*this); }

void CreateMainWindow(std::unique_ptr<MainWindow>& slot, HWND owner,
                      const MainWindowEvents& events) {
  // The record first, owned through the slot: every handler attached below
  // gets it as its context, and the window it will own is made next.
  slot = std::make_unique<MainWindow>();
  MainWindow& mainWindow = *slot;
  mainWindow.events = events;
  kit::Form& form = mainWindow.window;

  // Created hidden at its place with a caption and no minimise or maximise
  // box, then sized for its client area while the caption still counts: the
  // outer size is fixed by that captioned frame.
  kit::FormArgs args;
  args.text = "Nolu";
  args.style = kInitialStyle & ~static_cast<DWORD>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  args.left = kInitialLeft;
  args.top = kInitialTop;
  args.owner = owner;
  form.Create(args);
  HWND window = form.Handle();
  SetClientSize(window, kInitialClientWidth, kInitialClientHeight);

  SetMainWindowAlpha(mainWindow, kInitialAlpha);
  // The outer rectangle stays, so the client area grows by the caption.
  RemoveCaption(window);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  // The ring: the background shows in the margin around the bars.
  form.SetBackgroundColor(kInitialRingColor);
  // The bars follow the inner area, 1 pixel inside the client edge.
  form.onAlign = kit::Bind<&OnAlign>(mainWindow);
  form.SetMargins(kit::Margins{1, 1, 1, 1});
  // The bar closes only through "Exit", which saves: the system menu offers
  // no Close.
  DeleteMenu(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND);
  form.hook = kit::Bind<&HandleMainWindowMessage>(mainWindow);
  form.onClose = kit::Bind<&OnClose>(mainWindow);
  form.onShow = kit::Bind<&OnShown>(mainWindow);
  // No placeholder menu bar: the popup menu is made as a popup menu from
  // the start, so the window needs no empty main menu ahead of it.
  // The timer is attached here and started only once the bars it repaints
  // exist.
  mainWindow.TickTimer.Attach(window, kTickIntervalMs);
  mainWindow.TickTimer.onTimer = kit::Bind<&OnTickTimer>(mainWindow);
  BuildPopupMenu(mainWindow);
  CreateTrayIcon(mainWindow, owner);
  // The phase bar fills what the overall bar leaves; the alignment lays both
  // out once the second exists.
  const RECT inner = form.InnerRect();
  mainWindow.PhaseBar.Create(window, inner);
  mainWindow.PhaseBar.SetFont(PhaseBarFont());
  mainWindow.OverallBar.Create(window, inner);
  form.Realign();
  // The bars are transparent to the hit test: the pointer reaches the body
  // beneath, so a drag on a bar moves the window.
  mainWindow.PhaseBar.hook = kit::Bind<&BarHook>();
  mainWindow.PhaseBar.onPaint = kit::Bind<&OnPaintPhaseBar>(mainWindow);
  mainWindow.TickTimer.Start();
  // Into the notification area once the menu its right-click opens and the
  // window its double-click shows are complete.
  ActivateTrayIcon(mainWindow);
  mainWindow.OverallBar.hook = kit::Bind<&BarHook>();
  mainWindow.OverallBar.onPaint = kit::Bind<&OnPaintOverallBar>(mainWindow);
  CheckVisibleMenuItem(mainWindow);
  // Last, so the frame calculations made while the window was built still
  // saw no margins; from the next one on, the client area covers the frame.
  mainWindow.FrameMargins = ComputeFrameMargins(window);
}

WindowBounds GetMainWindowBounds(const MainWindow& mainWindow) {
  RECT outer{};
  GetWindowRect(mainWindow.window.Handle(), &outer);
  return WindowBounds{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

void SetMainWindowBounds(MainWindow& mainWindow, const WindowBounds& bounds) {
  const WindowBounds current = GetMainWindowBounds(mainWindow);
  if (current.left == bounds.left && current.top == bounds.top && current.width == bounds.width &&
      current.height == bounds.height)
    return;
  SetWindowPos(mainWindow.window.Handle(), nullptr, bounds.left, bounds.top, bounds.width,
               bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::int32_t GetPhaseBarFontHeight(const MainWindow& mainWindow) {
  return mainWindow.PhaseBar.FontDescription().lfHeight;
}

void SetPhaseBarFontHeight(MainWindow& mainWindow, std::int32_t height) {
  mainWindow.PhaseBar.SetFontHeight(height);
}

std::int32_t GetMainWindowAlpha(const MainWindow& mainWindow) { return mainWindow.alpha; }

void SetMainWindowAlpha(MainWindow& mainWindow, std::int32_t value) {
  const BYTE alpha = static_cast<BYTE>(static_cast<std::uint32_t>(value) & 0xFFu);
  if (alpha == mainWindow.alpha) return;
  mainWindow.alpha = alpha;
  const SetLayeredWindowAttributesFunction setAttributes = LayeredAttributesFunction();
  if (!setAttributes) return;
  HWND window = mainWindow.window.Handle();
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  if (alpha < 255) {
    SetWindowLongA(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    setAttributes(window, 0, alpha, LWA_ALPHA);
  } else {
    SetWindowLongA(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG>(WS_EX_LAYERED));
    // An opaque window draws itself again from scratch.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void RequestBarsRepaint(MainWindow& mainWindow) {
  const HFONT font = mainWindow.PhaseBar.Font();
  RequestRepaint(mainWindow.PhaseBar, mainWindow.phaseBarShown, [font](int width, int height) {
    return CurrentPhaseBarLook(width, height, font);
  });
  RequestRepaint(mainWindow.OverallBar, mainWindow.overallBarShown, &CurrentOverallBarLook);
}

void SetOverallBarVisible(MainWindow& mainWindow, bool visible) {
  mainWindow.OverallBar.SetVisible(visible);
  mainWindow.window.Realign();
}
