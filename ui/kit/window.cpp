#include "ui/kit/window.h"

#include "ui/kit/message_loop.h"

namespace kit {
namespace {

// The procedures of the system classes that components are built on, so that
// a message that arrives before WM_NCCREATE still reaches the right procedure.
struct SuperclassEntry {
  ATOM atom = 0;
  WNDPROC baseProcedure = nullptr;
};
constexpr int kMaxSuperclasses = 16;
SuperclassEntry superclasses[kMaxSuperclasses];

WNDPROC BaseProcedureOf(ATOM atom) {
  for (const SuperclassEntry& entry : superclasses) {
    if (entry.atom != 0 && entry.atom == atom) return entry.baseProcedure;
  }
  return DefWindowProcA;
}

void RememberSuperclass(ATOM atom, WNDPROC baseProcedure) {
  for (SuperclassEntry& entry : superclasses) {
    if (entry.atom == 0) {
      entry.atom = atom;
      entry.baseProcedure = baseProcedure;
      return;
    }
  }
}

bool IsReflectedNotification(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return true;
    default:
      return false;
  }
}

// WM_NOTIFY names its sender inside the NMHDR, the other reflected messages in lParam itself. A
// WM_COMMAND from a menu or accelerator has lParam 0, so the result is null and FromHandle finds
// no child.
HWND NotifyingChild(UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_NOTIFY) return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
  return reinterpret_cast<HWND>(lParam);
}

}  // namespace

Window::~Window() { Destroy(); }

void Window::Destroy() {
  if (!hwnd_) return;
  HWND window = hwnd_;
  // Detach first: the messages of the destruction must not reach an object
  // whose derived part may already be gone.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  // Procedure no longer finds the object, so its WM_NCDESTROY branch cannot clear this. Clearing
  // it before DestroyWindow also makes a nested Destroy return at once.
  hwnd_ = nullptr;
  DestroyWindow(window);
}

Window* Window::FromHandle(HWND window) {
  if (!window) return nullptr;
  // Another window's user data may hold anything, so it is read as a Window only when the window
  // runs this procedure. A window subclassed later therefore gives nullptr too.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) != &Window::Procedure)
    return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool Window::Create(const ClassArgs& windowClass, const WindowArgs& args) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  // GetClassInfoEx answers with the class atom.
  const ATOM registered = static_cast<ATOM>(GetClassInfoExA(instance, windowClass.name, &info));
  if (registered) {
    baseProcedure_ = BaseProcedureOf(registered);
  } else {
    WNDCLASSEXA fresh{};
    fresh.cbSize = sizeof fresh;
    WNDPROC base = DefWindowProcA;
    if (windowClass.superclassOf) {
      // Superclassing keeps the system class's styles and extra bytes.
      if (!GetClassInfoExA(nullptr, windowClass.superclassOf, &fresh)) return false;
      fresh.cbSize = sizeof fresh;
      base = fresh.lpfnWndProc;
      fresh.style |= windowClass.style;
    } else {
      fresh.style = windowClass.style;
      fresh.hbrBackground = windowClass.background;
      fresh.hCursor = windowClass.cursor ? windowClass.cursor : LoadCursor(nullptr, IDC_ARROW);
    }
    fresh.lpfnWndProc = &Window::Procedure;
    fresh.hInstance = instance;
    fresh.lpszClassName = windowClass.name;
    const ATOM atom = RegisterClassExA(&fresh);
    if (!atom) return false;
    if (base != DefWindowProcA) RememberSuperclass(atom, base);
    baseProcedure_ = base;
  }

  HWND window =
      CreateWindowExA(args.exStyle, windowClass.name, args.text, args.style, args.left, args.top,
                      args.width, args.height, args.parent, args.menu, instance, this);
  return window != nullptr && window == hwnd_;
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    self = static_cast<Window*>(create->lpCreateParams);
    if (self) {
      self->hwnd_ = window;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  if (!self) {
    const ATOM atom = static_cast<ATOM>(GetClassWord(window, GCW_ATOM));
    return CallWindowProcA(BaseProcedureOf(atom), window, message, wParam, lParam);
  }

  LRESULT result = 0;
  // No exception may unwind through user32. Where the build has no
  // exceptions, a failing allocation ends the program instead.
#if defined(__cpp_exceptions) || defined(_CPPUNWIND)
  try {
    result = self->Dispatch(message, wParam, lParam);
  } catch (...) {
    result = 0;
  }
#else
  result = self->Dispatch(message, wParam, lParam);
#endif
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  const MessageHandling handling;
  shownPlace_.Watch(hwnd_, message, lParam, handling.BySystem());
  if (hook) {
    LRESULT result = 0;
    if (hook(hwnd_, message, wParam, lParam, result)) return result;
  }
  return OnMessage(message, wParam, lParam);
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsReflectedNotification(message)) {
    if (Window* child = FromHandle(NotifyingChild(message, wParam, lParam))) {
      LRESULT result = 0;
      // A child that declines the message, as the base OnReflected does, leaves it to this
      // window's default handling.
      if (child != this && child->OnReflected(message, wParam, lParam, result)) return result;
    }
  }
  return CallDefault(message, wParam, lParam);
}

bool Window::OnReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Window::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  // A procedure taken from a system class may be a special handle instead of an address, so it
  // must be called through CallWindowProcA.
  return CallWindowProcA(baseProcedure_, hwnd_, message, wParam, lParam);
}

}  // namespace kit
