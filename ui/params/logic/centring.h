#pragma once

// The offset that centres a window of `windowSize` on a screen of
// `screenSize`, rounded down also when the window is the larger one.
constexpr int CentredOffset(int screenSize, int windowSize) {
  const long long difference = static_cast<long long>(screenSize) - windowSize;
  const long long half = difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
  return static_cast<int>(half);
}
