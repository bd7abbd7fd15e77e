/*
 * Checks keyboard movement in the dialog as two separate steps. NavigationFor turns a key, the
 * kind of control in focus and the modifiers into a direction; FindTabStop then walks an
 * availability array in that direction and gives the index to focus, or -1. The tests feed each
 * step from tables and never chain them. DialogStops supplies the array for most of the search
 * cases, indexed by the Control values, so the enumerators' order decides the expected results.
 */
#include "ui/params/logic/tab_order.h"

#include <gtest/gtest.h>

namespace {

using Direction = NavigationDirection;

TEST(NavigationFor, FollowsTheKeyTableForEachKindOfControl) {
  struct Case {
    NavigationKey key;
    bool shift;
    Direction inEditBox;
    Direction inCheckBox;
  };
  // Right and Left are the rows where the two columns differ: they move from a check box but give
  // None in an edit box. Shift reverses Tab, yet leaves Down going forward.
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
    // Bit 0 is Ctrl and bit 1 is Alt, so 1 to 3 cover Ctrl, Alt and both. Zero is left out because
    // without modifiers these keys do move from a check box.
    for (int held = 1; held <= 3; ++held) {
      KeyModifiers modifiers;
      modifiers.control = (held & 1) != 0;
      modifiers.alt = (held & 2) != 0;
      EXPECT_EQ(NavigationFor(key, FocusKind::CheckBox, modifiers), Direction::None)
          << static_cast<int>(key) << " held " << held;
    }
  }
}

// The dialog's controls in creation order (the order of its record); only
// the edit boxes and the check boxes are tab stops, the swatches between them.
enum Control {
  P1Label,
  P2Label,
  P3Label,
  P4Label,
  CyclesLabel,
  TransparencyLabel,
  FontsizeLabel,
  BackgroundColorLabel,
  P1Edit,
  ColorbSwatch,
  P2Edit,
  Color4Swatch,
  P3Edit,
  Color3Swatch,
  P4Edit,
  Color2Swatch,
  CyclesEdit,
  FontSizeEdit,
  TransparencyEdit,
  ShowCmnProgressCheck,
  ShowSummaryCheck,
  PlaySoundCheck,
  Color1Swatch,
  // Must stay last: it sizes the availability array, here 23, and is the count passed to the
  // search.
  kControlCount
};

struct DialogStops {
  // The member initialiser has already cleared the array, so whatever is not listed here stays
  // unavailable.
  DialogStops() {
    const Control tabStops[] = {
        P1Edit,           P2Edit,        P3Edit,           P4Edit,
        CyclesEdit,       FontSizeEdit,  TransparencyEdit, ShowCmnProgressCheck,
        ShowSummaryCheck, PlaySoundCheck};
    for (Control stop : tabStops) available[stop] = true;
  }
  int Find(int current, Direction direction) const {
    return FindTabStop(available, kControlCount, current, direction);
  }
  bool available[kControlCount] = {};
};

constexpr int kBeforeTheFirst = -1;
// Lies beyond the 23 controls, so the search must not use the starting index to read the array.
constexpr int kPastTheLast = 99;

TEST(FindTabStop, SkipsWhatCannotTakeTheFocusAndWrapsAtBothEnds) {
  struct Case {
    int current;
    Direction direction;
    int expected;
  };
  const Case cases[] = {
      {P1Edit, Direction::Next, P2Edit},  // over a swatch
      {P4Edit, Direction::Next, CyclesEdit},
      {PlaySoundCheck, Direction::Next, P1Edit},      // wraps
      {P1Edit, Direction::Previous, PlaySoundCheck},  // wraps
      {ShowSummaryCheck, Direction::Previous, ShowCmnProgressCheck},
      {CyclesEdit, Direction::Previous, P4Edit},
      {P1Label, Direction::Next, P1Edit},  // from a control that is no tab stop
      {Color1Swatch, Direction::Next, P1Edit},
      {Color1Swatch, Direction::Previous, PlaySoundCheck},
      {kBeforeTheFirst, Direction::Next, P1Edit},
      {kPastTheLast, Direction::Previous, PlaySoundCheck},
      {P1Edit, Direction::None, -1},
  };
  const DialogStops dialog;
  for (const Case& c : cases) {
    EXPECT_EQ(dialog.Find(c.current, c.direction), c.expected)
        << "from " << c.current << " direction " << static_cast<int>(c.direction);
  }
}

TEST(FindTabStop, DisabledOrHiddenStopsAreSkippedAndALoneStopFindsItself) {
  DialogStops dialog;
  dialog.available[P2Edit] = false;  // disabled
  dialog.available[P1Edit] = false;  // hidden
  // From 21 the search passes the swatch at 22, wraps to 0, and skips 8 and 10 to land on 12.
  EXPECT_EQ(dialog.Find(PlaySoundCheck, Direction::Next), P3Edit);
  EXPECT_EQ(dialog.Find(P3Edit, Direction::Previous), PlaySoundCheck);

  // The search comes full circle and tries the starting index last, so a lone stop gives 2, not
  // -1.
  bool lone[5] = {false, false, true, false, false};
  EXPECT_EQ(FindTabStop(lone, 5, 2, Direction::Next), 2);
  EXPECT_EQ(FindTabStop(lone, 5, 2, Direction::Previous), 2);

  const bool none[3] = {false, false, false};
  EXPECT_EQ(FindTabStop(none, 3, 1, Direction::Next), -1);
  // A count of 0 leaves nothing to wrap around, and the answer is still -1.
  EXPECT_EQ(FindTabStop(none, 0, 0, Direction::Previous), -1);
}

}  // namespace
