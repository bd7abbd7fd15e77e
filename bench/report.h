#pragma once
#include <optional>
#include <string>
#include <vector>

// How a figure is judged: nolu against the floor, or nolu alone against a
// bound. A signed figure, such as a drift, is judged by its size.
enum class TargetKind { RatioAtMost, ValueBelow, ValueAtMost, None };

struct Figure {
  std::string name;
  std::string unit;
  std::optional<double> nolu, floor;
  TargetKind targetKind = TargetKind::None;
  double targetValue = 0;
  int runs = 0;
  std::string note;
  bool hasRatio = true;  // false for a signed figure, such as a drift, whose ratio means nothing

  std::optional<double> Ratio() const;
  std::string TargetText() const;
  std::string MetText() const;  // "yes", "no" or "n/a"
};

// The least of the values; by size: the one nearest to 0, sign kept.
std::optional<double> Lowest(const std::vector<double>& values, bool bySize);
// The middle value, or the mean of the two middle ones.
std::optional<double> Median(std::vector<double> values);

void PrintTable(const std::vector<Figure>& figures);
bool WriteCsv(const std::vector<Figure>& figures, const std::string& path);
