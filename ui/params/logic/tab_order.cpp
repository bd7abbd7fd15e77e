/*
 * Decides keyboard navigation from plain values, without touching a window. NavigationFor turns a
 * key, the control's kind and the modifiers into a direction; FindTabStop turns that direction
 * into an index.
 */
#include "ui/params/logic/tab_order.h"

NavigationDirection NavigationFor(NavigationKey key, FocusKind kind, KeyModifiers modifiers) {
  if (modifiers.control || modifiers.alt) return NavigationDirection::None;
  switch (key) {
    case NavigationKey::Tab:
      // Shift reverses Tab alone; Shift+Down still moves to the next stop.
      return modifiers.shift ? NavigationDirection::Previous : NavigationDirection::Next;
    case NavigationKey::Right:
      return kind == FocusKind::CheckBox ? NavigationDirection::Next : NavigationDirection::None;
    case NavigationKey::Left:
      return kind == FocusKind::CheckBox ? NavigationDirection::Previous
                                         : NavigationDirection::None;
    case NavigationKey::Down:
    case NavigationKey::PageDown:
      return NavigationDirection::Next;
    case NavigationKey::Up:
    case NavigationKey::PageUp:
      return NavigationDirection::Previous;
    case NavigationKey::Other:
      break;
  }
  return NavigationDirection::None;
}

int FindTabStop(const bool* available, std::size_t count, int current,
                NavigationDirection direction) {
  if (direction == NavigationDirection::None || count == 0) return -1;
  const int last = static_cast<int>(count) - 1;
  int first = -1;    // the smallest available index
  int largest = -1;  // the largest available index
  int after = -1;    // the smallest available index above current
  int before = -1;   // the largest available index below current
  // One pass finds the neighbours and the wrap-around targets. With stops 0, 2 and 3 available and
  // current 2, after is 3 and before is 0; with current 3, after stays -1 and Next wraps to 0.
  for (int index = 0; index <= last; ++index) {
    if (!available[index]) continue;
    if (first < 0) first = index;
    largest = index;
    if (index > current && after < 0) after = index;
    if (index < current) before = index;
  }
  // With current at -1, Next gives the first stop and Previous the last. A lone available stop is
  // its own neighbour.
  if (direction == NavigationDirection::Next) return after >= 0 ? after : first;
  return before >= 0 ? before : largest;
}
