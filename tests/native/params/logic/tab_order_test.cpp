/*
 * Checks the two steps of keyboard navigation in the dialog. NavigationFor turns a key, its
 * modifiers and the kind of focused control into a direction, and FindTabStop takes such a
 * direction and searches an array of flags for the next control that may get the focus. Both work
 * on plain values, so no window is created here.
 */
#include "ui/params/logic/tab_order.h"

#include <gtest/gtest.h>

namespace {

using Direction = NavigationDirection;

// Left and Right give None in an edit box, where they move the caret, but step between controls
// from a check box. Shift reverses Tab, while Down with Shift still gives Next.
TEST(NavigationFor, FollowsTheKeyTableForEachKindOfControl) {
  struct Case {
    NavigationKey key;
    bool shift;
    Direction inEditBox;
    Direction inCheckBox;
  };
  const Case cases[] = {
      {NavigationKey::Tab, false, Direction::Next, Direction::Next},
      {NavigationKey::Tab, true, Direction::Previous, Direction::Previous},
      {NavigationKey::Right, false, Direction::None, Direction::Next},
      {NavigationKey::Left, false, Direction::None, Direction::Previous},
      {NavigationKey::Down, false, Direction::Next, Direction::Next},
      {NavigationKey::PageDown, false, Direction::Next, Direction::Next},
      {NavigationKey::Up, false, Direction::Previous, Direction::Previous},
      {NavigationKey::PageUp, false, Direction::Previous, Direction::Previous},
      {NavigationKey::Down, true, Direction::Next, Direction::Next},
      {NavigationKey::Other, false, Direction::None, Direction::None},
  };
  for (const Case& c : cases) {
    // Control and alt keep their defaults, which have to be false: either one held would turn the
    // expected directions into None.
    KeyModifiers modifiers;
    modifiers.shift = c.shift;
    EXPECT_EQ(NavigationFor(c.key, FocusKind::EditBox, modifiers), c.inEditBox)
        << static_cast<int>(c.key) << " shift " << c.shift;
    EXPECT_EQ(NavigationFor(c.key, FocusKind::CheckBox, modifiers), c.inCheckBox)
        << static_cast<int>(c.key) << " shift " << c.shift;
  }
}

TEST(NavigationFor, CtrlOrAltMakesEveryKeyOrdinary) {
  const NavigationKey keys[] = {NavigationKey::Tab, NavigationKey::Right, NavigationKey::Down,
                                NavigationKey::PageUp};
  for (NavigationKey key : keys) {
    // The two low bits of held stand for Ctrl and Alt: 1 is Ctrl, 2 is Alt, 3 is both. The loop
    // starts at 1 because 0 would mean no modifier and give a real direction.
    for (int held = 1; held <= 3; ++held) {
      KeyModifiers modifiers;
      modifiers.control = (held & 1) != 0;
      modifiers.alt = (held & 2) != 0;
      EXPECT_EQ(NavigationFor(key, FocusKind::CheckBox, modifiers), Direction::None)
          << static_cast<int>(key) << " held " << held;
    }
  }
}

// The dialog's creation order: labels 0..7, then edit boxes, swatches and
// check boxes mixed; only the edit boxes and check boxes are tab stops.
constexpr bool kDialogStops[23] = {false, false, false, false, false, false, false, false,
                                   true,  false, true,  false, true,  false, true,  false,
                                   true,  true,  true,  true,  true,  true,  false};

// The start index need not be a tab stop or even lie in the array: -1 with Next enters at the
// front and finds 8, 99 with Previous enters at the back, passes 22 and finds 21. Direction None
// gives -1, the same result as finding no stop.
TEST(FindTabStop, SkipsWhatCannotTakeTheFocusAndWrapsAtBothEnds) {
  struct Case {
    int current;
    Direction direction;
    int expected;
  };
  const Case cases[] = {
      {8, Direction::Next, 10},       // P1Edit -> P2Edit over a swatch
      {14, Direction::Next, 16},      // P4Edit -> CyclesEdit
      {21, Direction::Next, 8},       // PlaySoundCheck -> P1Edit: wraps
      {8, Direction::Previous, 21},   // P1Edit -> PlaySoundCheck: wraps
      {20, Direction::Previous, 19},  // ShowSummaryCheck -> ShowCmnProgressCheck
      {16, Direction::Previous, 14},  // CyclesEdit -> P4Edit
      {0, Direction::Next, 8},        // from a control that is no tab stop
      {22, Direction::Next, 8},      {22, Direction::Previous, 21}, {-1, Direction::Next, 8},
      {99, Direction::Previous, 21}, {8, Direction::None, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindTabStop(kDialogStops, 23, c.current, c.direction), c.expected)
        << "from " << c.current << " direction " << static_cast<int>(c.direction);
  }
}

TEST(FindTabStop, DisabledOrHiddenStopsAreSkippedAndALoneStopFindsItself) {
  bool stops[23];
  for (int i = 0; i < 23; ++i) stops[i] = kDialogStops[i];
  stops[10] = false;  // P2Edit disabled
  stops[8] = false;   // P1Edit hidden
  // From 21 the search passes 22, wraps to 0 and goes by 8 and 10, now both off, to reach 12. The
  // next line walks the same way back.
  EXPECT_EQ(FindTabStop(stops, 23, 21, Direction::Next), 12);
  EXPECT_EQ(FindTabStop(stops, 23, 12, Direction::Previous), 21);

  // The search has to go the whole way round and try its own start last, or a lone stop would give
  // -1.
  bool lone[5] = {false, false, true, false, false};
  EXPECT_EQ(FindTabStop(lone, 5, 2, Direction::Next), 2);
  EXPECT_EQ(FindTabStop(lone, 5, 2, Direction::Previous), 2);

  // A count of 0 must end the search before any wrap, as there is no index to wrap to.
  const bool none[3] = {false, false, false};
  EXPECT_EQ(FindTabStop(none, 3, 1, Direction::Next), -1);
  EXPECT_EQ(FindTabStop(none, 0, 0, Direction::Previous), -1);
}

}  // namespace
