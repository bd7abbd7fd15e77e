/*
 * Runs the fixed-size window that carries the Parameters controls and does its own keyboard
 * navigation. Create builds and measures the window, then locks its size; only afterwards are
 * children registered, in the order that Tab follows. Key messages of the tab stops come in
 * through ChildHook, which asks the tab order logic for a direction and moves the focus. The
 * remembered focus target ties both sides together: children update it, and the form hands the
 * focus back to it.
 */
#include "ui/params/parameters_form.h"

#include "ui/params/logic/centring.h"

namespace {

constexpr char kParametersFormClass[] = "NoluParametersForm";
// No sizing frame: the size is fixed, and Wine tells a window manager the
// size limits only of a window without one (with it, the window manager
// offers maximise and a resizing frame, and leaves the rest unpainted).
constexpr DWORD kFormStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOPMOST;

constexpr char kFontFace[] = "MS Sans Serif";
// Positive, so it is the height of the whole character cell and not of the letters alone.
constexpr int kFontHeight = 14;

kit::Font MakeDialogFont() {
  return kit::Font(CreateFontA(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFontFace));
}

NavigationKey KeyOf(WPARAM key) {
  switch (key) {
    case VK_TAB:
      return NavigationKey::Tab;
    case VK_RIGHT:
      return NavigationKey::Right;
    case VK_LEFT:
      return NavigationKey::Left;
    case VK_DOWN:
      return NavigationKey::Down;
    case VK_NEXT:
      return NavigationKey::PageDown;
    case VK_UP:
      return NavigationKey::Up;
    case VK_PRIOR:
      return NavigationKey::PageUp;
    default:
      return NavigationKey::Other;
  }
}

// GetKeyState sets the top bit of its SHORT while the key is down, which makes the value negative.
bool IsHeld(int key) { return GetKeyState(key) < 0; }

KeyModifiers HeldModifiers() {
  KeyModifiers modifiers;
  modifiers.shift = IsHeld(VK_SHIFT);
  modifiers.control = IsHeld(VK_CONTROL);
  modifiers.alt = IsHeld(VK_MENU);
  return modifiers;
}

// The eight sizing hits are consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17).
bool IsFrameEdge(LRESULT hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

SIZE OuterSize(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

bool ParametersForm::Create(HWND owner, const char* caption, int clientWidth, int clientHeight) {
  font_ = MakeDialogFont();
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, kFormStyle, FALSE, kFormExStyle);

  kit::ClassArgs windowClass;
  windowClass.name = kParametersFormClass;
  windowClass.background = GetSysColorBrush(COLOR_BTNFACE);
  kit::WindowArgs window;
  window.text = caption;
  window.style = kFormStyle;
  window.exStyle = kFormExStyle;
  window.left = 0;
  window.top = 0;
  window.width = outer.right - outer.left;
  window.height = outer.bottom - outer.top;
  window.parent = owner;
  if (!kit::Window::Create(windowClass, window)) return false;

  SendMessageA(Handle(), WM_SETICON, ICON_BIG, 0);
  FitClientArea(clientWidth, clientHeight);
  // Locked only after the fit: from here on OnGetMinMaxInfo pins the window to its present size,
  // which would hold back the correction in FitClientArea.
  sizeLocked_ = true;
  GreySizeCommand();
  CentreOnPrimaryScreen();
  return true;
}

void ParametersForm::FitClientArea(int clientWidth, int clientHeight) {
  // The frame the system draws may differ from what AdjustWindowRectEx
  // predicts; correct by what the client area really got.
  RECT client{};
  GetClientRect(Handle(), &client);
  const SIZE outer = OuterSize(Handle());
  // Adds the shortfall to the outer size. With 150 wanted, an outer width of 156 and a client
  // width of 148, the window becomes 156 + 150 - 148 = 158 wide.
  SetWindowPos(Handle(), nullptr, 0, 0, outer.cx + clientWidth - (client.right - client.left),
               outer.cy + clientHeight - (client.bottom - client.top),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ParametersForm::CentreOnPrimaryScreen() {
  const SIZE outer = OuterSize(Handle());
  SetWindowPos(Handle(), nullptr, CentredOffset(GetSystemMetrics(SM_CXSCREEN), outer.cx),
               CentredOffset(GetSystemMetrics(SM_CYSCREEN), outer.cy), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ParametersForm::AddChild(HWND child) {
  // A full table or a missing window is skipped silently; such a child exists on screen but takes
  // no part in navigation.
  if (childCount_ == kMaxChildren || !child) return;
  // The kind is only a filler here, because without the hook no key of this child reaches
  // OnChildKeyDown.
  children_[childCount_++] = Child{child, false, FocusKind::EditBox};
}

void ParametersForm::AddTabStop(kit::Window& child, FocusKind kind) {
  if (childCount_ == kMaxChildren || !child.Handle()) return;
  children_[childCount_++] = Child{child.Handle(), true, kind};
  child.hook = kit::Bind<&ParametersForm::ChildHook>(*this);
  // The first tab stop registered gets the focus until another one has had it.
  if (!focusTarget_) focusTarget_ = child.Handle();
}

const ParametersForm::Child* ParametersForm::FindChild(HWND window) const {
  for (std::size_t index = 0; index < childCount_; ++index) {
    if (children_[index].window == window) return &children_[index];
  }
  return nullptr;
}

HWND ParametersForm::NeighbourTabStop(HWND from, NavigationDirection direction) const {
  bool available[kMaxChildren] = {};
  // Stays -1 when `from` was never registered, which FindTabStop accepts as a starting point.
  int current = -1;
  for (std::size_t index = 0; index < childCount_; ++index) {
    const Child& child = children_[index];
    // Checked at each key press, so controls disabled or hidden meanwhile are passed over. Labels
    // and swatches keep their index but are never available.
    available[index] =
        child.isTabStop && IsWindowEnabled(child.window) && IsWindowVisible(child.window);
    if (child.window == from) current = static_cast<int>(index);
  }
  const int found = ::FindTabStop(available, childCount_, current, direction);
  return found < 0 ? nullptr : children_[found].window;
}

bool ParametersForm::ChildHook(ParametersForm& self, HWND window, UINT message, WPARAM wParam,
                               LPARAM, LRESULT& result) {
  switch (message) {
    case WM_SETFOCUS:
      // Only noted; returning false leaves the message to the control, which still needs it.
      self.focusTarget_ = window;
      return false;
    case WM_KEYDOWN:
      if (!self.OnChildKeyDown(window, wParam)) return false;
      result = 0;
      return true;
    case WM_CHAR: {
      // The tab character that TranslateMessage makes of a consumed Tab.
      const KeyModifiers held = HeldModifiers();
      if (wParam != '\t' || held.control || held.alt) return false;
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

bool ParametersForm::OnChildKeyDown(HWND child, WPARAM key) {
  const Child* entry = FindChild(child);
  if (!entry) return false;
  const NavigationDirection direction = NavigationFor(KeyOf(key), entry->kind, HeldModifiers());
  if (direction == NavigationDirection::None) return false;
  // The key counts as handled even when no tab stop is available, so the control does not act on
  // it.
  if (HWND target = NeighbourTabStop(child, direction)) SetFocus(target);
  return true;
}

void ParametersForm::GreySizeCommand() {
  EnableMenuItem(GetSystemMenu(Handle(), FALSE), SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
}

LRESULT ParametersForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO:
      // Windows sends this message during creation too, before there is a final size to pin.
      if (!sizeLocked_) break;
      return OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_NCHITTEST:
      return OnNcHitTest(wParam, lParam);
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
      return OnInitMenu(message, wParam, lParam);
    case WM_CLOSE:
      return OnClose();
    case WM_ACTIVATE:
      return OnActivate(wParam, lParam);
    case WM_SHOWWINDOW:
      // Being shown ends the put-away state; a hide leaves the flag alone. The base class still
      // gets the message.
      if (wParam) putAwayUnseen_ = false;
      break;
    case WM_SETFOCUS:
      return OnSetFocus(wParam, lParam);
    case WM_CTLCOLOREDIT:
      return OnControlColor(reinterpret_cast<HDC>(wParam), COLOR_WINDOW);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnControlColor(reinterpret_cast<HDC>(wParam), COLOR_BTNFACE);
    default:
      break;
  }
  return kit::Window::OnMessage(message, wParam, lParam);
}

LRESULT ParametersForm::OnGetMinMaxInfo(MINMAXINFO& info) {
  const SIZE size = OuterSize(Handle());
  // Equal minimum and maximum leave no room for resizing by any route that respects the tracking
  // limits.
  info.ptMinTrackSize = POINT{size.cx, size.cy};
  info.ptMaxTrackSize = POINT{size.cx, size.cy};
  return 0;
}

LRESULT ParametersForm::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
  const LRESULT hit = CallDefault(WM_NCHITTEST, wParam, lParam);
  // Over an edge the mouse then finds nothing to drag and shows no sizing cursor. Caption and
  // close button hits pass unchanged.
  return IsFrameEdge(hit) ? HTNOWHERE : hit;
}

LRESULT ParametersForm::OnInitMenu(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallDefault(message, wParam, lParam);
  // Comes after the default handling, so that the greyed state has the last word before the menu
  // is seen.
  GreySizeCommand();
  return result;
}

LRESULT ParametersForm::OnClose() {
  // Hides instead of destroying, so the controls keep their values and the same window can be
  // shown again.
  ShowWindow(Handle(), SW_HIDE);
  return 0;
}

// Deactivated in favour of no window at all: what Wine reports when a window
// manager puts the dialog away (and when the user goes to a program outside
// Wine). On Windows some window always takes the activation (the taskbar's,
// the desktop's), so there the dialog keeps counting as shown.
LRESULT ParametersForm::OnActivate(WPARAM wParam, LPARAM lParam) {
  // Rewritten at every activation change, so becoming active again clears it.
  putAwayUnseen_ = LOWORD(wParam) == WA_INACTIVE && lParam == 0;
  return CallDefault(WM_ACTIVATE, wParam, lParam);
}

LRESULT ParametersForm::OnSetFocus(WPARAM wParam, LPARAM lParam) {
  CallDefault(WM_SETFOCUS, wParam, lParam);
  // The target is null until a tab stop is registered, and may have been disabled or hidden since;
  // the form then keeps the focus itself.
  if (focusTarget_ && IsWindowEnabled(focusTarget_) && IsWindowVisible(focusTarget_)) {
    SetFocus(focusTarget_);
  }
  return 0;
}

LRESULT ParametersForm::OnControlColor(HDC dc, int background) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  // The brush matches the text background set above, so text shows no differently coloured boxes.
  // It belongs to the system and must not be deleted.
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}
