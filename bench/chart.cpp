// Draws the benchmark's results.csv as a bar chart of nolu / floor per figure
// and saves it as a PNG. GDI does the drawing, so the labels get a real font.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/png_writer.h"

namespace {

constexpr int kWidth = 900;
constexpr int kRowHeight = 30;
constexpr int kTop = 56;
constexpr int kBottom = 64;
constexpr int kLabelWidth = 220;
// The bars run from x = 230 to x = 580, 350 pixels in all; the 320 pixels right of them hold each
// bar's figures.
constexpr int kBarLeft = kLabelWidth + 10;
constexpr int kBarRight = kWidth - 320;
constexpr int kBarThickness = 18;
// Places the target line only. A bar's colour comes from the met column, so changing this does not
// judge the figures anew.
constexpr double kTargetRatio = 1.2;
constexpr COLORREF kInk = RGB(32, 32, 32);
constexpr COLORREF kGrid = RGB(160, 160, 160);
constexpr COLORREF kMet = RGB(26, 140, 255);
constexpr COLORREF kMissed = RGB(220, 60, 60);
constexpr COLORREF kUnjudged = RGB(150, 150, 150);
constexpr COLORREF kTargetLine = RGB(240, 140, 0);

// The figures stay as text, because an empty cell means something different from a 0; only the
// ratio is needed as a number. ReadRows fills the members by position, so their order matters.
struct Row {
  std::string name, unit, nolu, floor, target, met;
  double ratio = 0;
};

// Starts with one empty field, so an empty line yields one field, not none. A comma inside quotes
// is text and a doubled quote is one quote: a,"b ""c"", d" gives the two fields a and b "c", d.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Tested before the single quote: otherwise a doubled quote would toggle the state twice and
    // vanish from the text.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r' && c != '\n') {
      fields.back() += c;
    }
  }
  return fields;
}

// Rows of figure,unit,nolu,floor,ratio,target,met,...: those with a ratio are
// bars; those with only a target of their own are written below them.
std::vector<Row> ReadRows(const std::string& path, std::vector<Row>& bounded) {
  std::vector<Row> rows;
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return rows;
  char buffer[1024];
  bool header = true;
  while (std::fgets(buffer, sizeof buffer, file)) {
    if (header) {
      header = false;
      continue;
    }
    const auto fields = SplitCsvLine(buffer);
    // Index 6 is read below, so shorter lines, blank ones included, are passed over.
    if (fields.size() < 7) continue;
    Row row{fields[0],
            fields[1],
            fields[2],
            fields[3],
            fields[5],
            fields[6],
            std::atof(fields[4].c_str())};
    // A row with neither a ratio nor a target is dropped from the chart.
    if (!fields[4].empty()) {
      rows.push_back(row);
    } else if (!fields[5].empty()) {
      bounded.push_back(row);
    }
  }
  std::fclose(file);
  return rows;
}

// Four significant digits, but never an exponent for the figures a chart shows.
std::string Short(const std::string& csvValue) {
  const double value = std::atof(csvValue.c_str());
  char text[32];
  // With %.4g alone, 12346 would print as 1.235e+04; from 1000 up it prints whole. An empty cell
  // reads as 0.
  std::snprintf(text, sizeof text, value >= 1000 || value <= -1000 ? "%.0f" : "%.4g", value);
  return text;
}

void Text(HDC dc, int x, int y, const std::string& text, UINT align) {
  SetTextAlign(dc, align);
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// FillRect leaves out the right and bottom edges, so a rectangle from x to x + 1 is exactly one
// pixel wide; VerticalLine relies on that.
void Fill(HDC dc, const RECT& area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF colour) {
  Fill(dc, RECT{x, top, x + 1, bottom}, colour);
}

void Draw(HDC dc, const std::vector<Row>& rows, const std::vector<Row>& bounded, int height) {
  Fill(dc, RECT{0, 0, kWidth, height}, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kInk);
  LOGFONTA face{};
  // A negative height asks for the character height, without the internal leading, in pixels here.
  face.lfHeight = -14;
  face.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(face.lfFaceName, "Arial", LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&face);
  face.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectA(&face);
  // The font that came with the DC is kept, to be selected again before the two created here are
  // deleted.
  HGDIOBJ old = SelectObject(dc, bold);
  Text(dc, 12, 12, "Nolu against the floor program (ratio nolu / floor, medians)",
       TA_LEFT | TA_TOP);
  SelectObject(dc, font);

  // The axis reaches at least 2.0, so the lines at 1.0 and 1.2 stay inside it; a longer bar
  // stretches it and leaves about a tenth free. A highest ratio of 3 gives a scale of 3.3, and
  // that bar ends at x = 548.
  double scale = 2.0;
  for (const auto& row : rows) scale = std::max(scale, row.ratio * 1.1);
  // At scale 2.0, ratio 0 lies at x = 230, 1.0 at 405 and 1.2 at 440.
  const auto xOf = [scale](double ratio) {
    return kBarLeft + static_cast<int>((kBarRight - kBarLeft) * ratio / scale);
  };
  const int gridTop = kTop - 8;
  const int gridBottom = kTop + static_cast<int>(rows.size()) * kRowHeight;
  VerticalLine(dc, xOf(0), gridTop, gridBottom, kGrid);
  VerticalLine(dc, xOf(1.0), gridTop, gridBottom, kInk);
  VerticalLine(dc, xOf(kTargetRatio), gridTop, gridBottom, kTargetLine);
  Text(dc, xOf(1.0) - 4, gridBottom + 4, "1.0 = floor", TA_RIGHT | TA_TOP);
  SetTextColor(dc, kTargetLine);
  Text(dc, xOf(kTargetRatio) + 4, gridBottom + 4, "1.2 target", TA_LEFT | TA_TOP);
  SetTextColor(dc, kInk);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const int top = kTop + static_cast<int>(i) * kRowHeight;
    Text(dc, kLabelWidth, top + 2, row.name, TA_RIGHT | TA_TOP);
    const COLORREF colour = row.met == "yes" ? kMet : row.met == "no" ? kMissed : kUnjudged;
    // Begins right of the zero line so as not to cover it, and is at least one pixel wide, so a
    // ratio near 0 still shows.
    Fill(dc, RECT{xOf(0) + 1, top, std::max(xOf(row.ratio), xOf(0) + 2), top + kBarThickness},
         colour);
    // A bound on nolu's own figure is not a ratio, so it is written out.
    const bool ownBound = !row.target.empty() && row.target.back() != 'x';
    // A target ending in x is a ratio bound and adds nothing here.
    const std::string bound = ownBound ? "; target " + row.target : "";
    char label[200];
    std::snprintf(label, sizeof label, "%.2f  (%s / %s %s%s)", row.ratio, Short(row.nolu).c_str(),
                  Short(row.floor).c_str(), row.unit.c_str(), bound.c_str());
    // The text starts beyond both the bar's end and the target line, so neither runs through it:
    // at scale 2.0 a bar of 0.9 has its label at x = 446.
    Text(dc, std::max(xOf(row.ratio), xOf(kTargetRatio)) + 6, top + 2, label, TA_LEFT | TA_TOP);
  }
  const int legendTop = gridBottom + 28;
  int x = kBarLeft;
  for (const auto& [colour, text] :
       {std::pair{kMet, "target met"}, std::pair{kMissed, "target missed"},
        std::pair{kUnjudged, "no target"}}) {
    Fill(dc, RECT{x, legendTop + 3, x + 12, legendTop + 15}, colour);
    Text(dc, x + 16, legendTop, text, TA_LEFT | TA_TOP);
    x += 140;
  }
  // From here down each bounded row takes kRowHeight - 8 = 22 pixels. The image height in main
  // counts on the same step, so the two must change together.
  int y = legendTop + kRowHeight;
  for (const Row& row : bounded) {
    const std::string line = row.name + ": nolu " + Short(row.nolu) + " " + row.unit + ", floor " +
                             Short(row.floor) + " " + row.unit + " (target " + row.target + ": " +
                             (row.met.empty() ? "n/a" : row.met) + ")";
    SetTextColor(dc, row.met == "yes" ? kMet : row.met == "no" ? kMissed : kInk);
    Text(dc, kBarLeft, y, line, TA_LEFT | TA_TOP);
    y += kRowHeight - 8;
  }
  SetTextColor(dc, kInk);
  // A GDI object must not be deleted while it is selected, so the old font goes back first.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteObject(bold);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_chart RESULTS.csv CHART.png\n");
    return 2;
  }
  std::vector<Row> bounded;
  const auto rows = ReadRows(argv[1], bounded);
  // Rows with only their own target do not make a chart by themselves. A file that cannot be
  // opened ends here too, since ReadRows then returns no rows.
  if (rows.empty()) {
    std::fprintf(stderr, "bench_chart: no figure with a ratio in %s\n", argv[1]);
    return 1;
  }
  // Must cover all that Draw places: 10 bars and 2 bounded rows need 56 + 300 + 64 + 44 = 464
  // pixels, and the last line of text starts at 436.
  const int height = kTop + static_cast<int>(rows.size()) * kRowHeight + kBottom +
                     static_cast<int>(bounded.size()) * (kRowHeight - 8);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  // A negative height makes the bitmap top-down, so the pixel loop below meets the top row first.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows have no padding, so the whole image can be read as one array.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  Draw(dc, rows, bounded, height);
  // GDI may hold drawing calls back in a batch; they must be finished before the bits are read
  // directly.
  GdiFlush();

  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height) * 3);
  // This memory belongs to the bitmap, so the copying must end before DeleteObject.
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < kWidth * height; ++i) {
    // A pixel holds blue in its lowest byte, the reverse of a COLORREF: kMet is stored as 0x1A8CFF
    // and gives the bytes 26, 140, 255.
    rgb.push_back(static_cast<std::uint8_t>(pixels[i] >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixels[i] >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixels[i]));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (!WritePng(argv[2], kWidth, static_cast<std::uint32_t>(height), rgb)) {
    std::fprintf(stderr, "bench_chart: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
