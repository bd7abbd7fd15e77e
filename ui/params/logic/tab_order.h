#pragma once

#include <cstddef>

// The keys that can move the focus between the dialog's tab stops.
enum class NavigationKey { Tab, Right, Left, Down, PageDown, Up, PageUp, Other };
enum class FocusKind { EditBox, CheckBox };
enum class NavigationDirection { None, Next, Previous };

struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// Where a key pressed in a control of the given kind moves the focus. Ctrl
// or Alt held makes every key an ordinary one; Right and Left move the caret
// of an edit box instead of the focus.
NavigationDirection NavigationFor(NavigationKey key, FocusKind kind, KeyModifiers modifiers);

// The index, in creation order, of the tab stop after (Next) or before
// (Previous) `current` among the `count` controls whose `available` entry is
// true, wrapping around at the ends; -1 when none is available. `current`
// may be any index, also one outside 0..count-1.
int FindTabStop(const bool* available, std::size_t count, int current,
                NavigationDirection direction);
