/*
 * Turns measured figures into a printed table and a CSV file, and holds the small statistics that
 * reduce several runs to one value. Both outputs take the ratio, target and verdict from the same
 * methods of Figure, so they cannot disagree. A missing value stays an empty optional until it is
 * formatted: the table shows it as n/a and the CSV leaves the field empty.
 */
#include "bench/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Number(const std::optional<double>& value, const char* format = nullptr) {
  if (!value) return "n/a";
  // Three digits, but a large figure whole rather than with an exponent.
  if (!format) format = std::fabs(*value) >= 1000 ? "%.0f" : "%.3g";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

// Plain numbers keep their digits, so the CSV stays exact enough for the chart.
std::string CsvNumber(const std::optional<double>& value) {
  if (!value) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", *value);
  return text;
}

// A field with a comma or a quote is wrapped in quotes and its own quotes are doubled: a"b,c
// becomes "a""b,c".
std::string CsvText(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::optional<double> Figure::Ratio() const {
  // A floor of zero cannot divide, and a negative figure, such as a drift, has no meaningful
  // ratio.
  if (!hasRatio || !nolu || !floor || *floor <= 0 || *nolu < 0) return std::nullopt;
  return *nolu / *floor;
}

std::string Figure::TargetText() const {
  switch (targetKind) {
    case TargetKind::RatioAtMost:
      return "<= " + Number(targetValue) + "x";
    case TargetKind::ValueBelow:
      return "< " + Number(targetValue) + " " + unit;
    case TargetKind::ValueAtMost:
      return "<= " + Number(targetValue) + " " + unit;
    case TargetKind::None:
      break;
  }
  return "";
}

std::string Figure::MetText() const {
  switch (targetKind) {
    case TargetKind::RatioAtMost: {
      const auto ratio = Ratio();
      // A missing measurement is n/a and not a miss, so a failed run is not mistaken for a slow
      // one.
      if (!ratio) return "n/a";
      return *ratio <= targetValue ? "yes" : "no";
    }
    case TargetKind::ValueBelow:
      if (!nolu) return "n/a";
      // A drift of -60 ms misses a bound of 50 ms as one of +60 ms does.
      return std::fabs(*nolu) < targetValue ? "yes" : "no";
    case TargetKind::ValueAtMost:
      if (!nolu) return "n/a";
      return std::fabs(*nolu) <= targetValue ? "yes" : "no";
    case TargetKind::None:
      break;
  }
  return "";
}

// By size, values are compared without their sign but returned with it: of -60 and 20 it gives 20,
// where the plain minimum is -60.
std::optional<double> Lowest(const std::vector<double>& values, bool bySize) {
  if (values.empty()) return std::nullopt;
  if (!bySize) return *std::min_element(values.begin(), values.end());
  return *std::min_element(values.begin(), values.end(),
                           [](double a, double b) { return std::fabs(a) < std::fabs(b); });
}

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: 4, 1, 3, 2 gives 2.5.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

void PrintTable(const std::vector<Figure>& figures) {
  std::printf("%-26s %-8s %10s %10s %10s  %-12s %-4s %4s  %s\n", "figure", "unit", "nolu", "floor",
              "nolu/floor", "target", "met", "runs", "note");
  for (const auto& figure : figures) {
    // The temporary strings behind these pointers live until the call ends, so they must be made
    // inside it.
    std::printf("%-26s %-8s %10s %10s %10s  %-12s %-4s %4d  %s\n", figure.name.c_str(),
                figure.unit.c_str(), Number(figure.nolu).c_str(), Number(figure.floor).c_str(),
                Number(figure.Ratio(), "%.2f").c_str(), figure.TargetText().c_str(),
                figure.MetText().c_str(), figure.runs, figure.note.c_str());
  }
  std::fflush(stdout);
}

bool WriteCsv(const std::vector<Figure>& figures, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::fprintf(file, "figure,unit,nolu,floor,ratio,target,met,runs,note\n");
  for (const auto& figure : figures) {
    // The verdict needs no quoting, as MetText returns only yes, no, n/a or nothing.
    std::fprintf(file, "%s,%s,%s,%s,%s,%s,%s,%d,%s\n", CsvText(figure.name).c_str(),
                 CsvText(figure.unit).c_str(), CsvNumber(figure.nolu).c_str(),
                 CsvNumber(figure.floor).c_str(), CsvNumber(figure.Ratio()).c_str(),
                 CsvText(figure.TargetText()).c_str(), figure.MetText().c_str(), figure.runs,
                 CsvText(figure.note).c_str());
  }
  // Closing writes out what is still buffered, so a full disk may show only here.
  return std::fclose(file) == 0;
}
