// The benchmark driver: starts nolu.exe and the floor program in turn, several
// times each, measures what the user pays for each, and prints and writes the
// figures side by side. Runs on Windows or under Wine.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/report.h"
#include "measure/backdrop.h"
#include "measure/performance_clock.h"
#include "measure/process_figures.h"
#include "measure/timed_launch.h"

namespace {

// Launches two programs by turns in three kinds of run (short, CPU and tick), gathers what each
// run yields in one Measurements object, and reduces that to a table and CSV files. main parses
// the options, copies both programs into folders of their own, and then runs the three phases in
// sequence. Each run function owns its screen reader and launch, adds values under a subject label
// and a figure key, and ends with a checked close. MakeFigure later looks the values up by the
// same labels and keys, so a key must be spelled alike in both places. A figure nobody measured
// stays empty.
constexpr double kFrameTimeoutMs = 20000;
constexpr double kCloseTimeoutMs = 10000;
// Added to the nominal one second per tick, so a wait for 60 ticks gives up after 60000 + 15000 =
// 75000 ms.
constexpr double kTickTimeoutSlackMs = 15000;
// Start-up work is left out of the steady part. CpuRun shortens this for runs under ten seconds.
constexpr double kSteadyFromMs = 5000;
constexpr int kMemoryTicks = 2;
constexpr double kMsPerSecond = 1000;
constexpr double kBytesPerKiB = 1024;
// The targets: nolu against the floor, and nolu alone.
constexpr double kWakeUpRatio = 1.05;
// A ratio target is nolu's value over the floor's: with the floor at 200 ms, nolu may take up to
// 210 ms.
constexpr double kStartupRatio = 1.05;
constexpr double kCpuRatio = 1.02;
constexpr double kMemoryRatio = 1.02;
// Counted over a whole tick run, from the first tick to the last, not per tick.
constexpr double kDriftMs = 5;
// The limit is given in bytes. The divisor is a double, so a limit that is no multiple of 1024
// keeps its fraction.
constexpr double kSizeKiB = NOLU_EXE_SIZE_LIMIT / kBytesPerKiB;
// Nolu ends its exercise after NumOfCycles cycles and then stops changing its
// bar; 0 means no limit, so every tick of a long run shows.
constexpr char kNoluSettings[] = "[Main]\r\nNumOfCycles=0\r\n";

// Only the two program paths are required. An empty runsCsv, paintCsv or ticksCsv means that file
// plays no part, while csv has a default and is written on every complete run.
struct Options {
  std::string nolu, floor;
  std::string csv = "results.csv";
  std::string runsCsv;
  std::string paintCsv;
  std::string ticksCsv;
  std::vector<std::string> noluSettings;  // extra "Key=value" lines for nolu.ini
  int runs = 5;
  int cpuRuns = 1;
  int cpuSeconds = 60;
  int tickRuns = 1;
  int ticks = 60;
  int pollMs = 2;
};

void Usage() {
  std::fprintf(stderr,
               "usage: bench_driver --nolu EXE --floor EXE [--runs N] [--cpu-runs N]\n"
               "       [--cpu-seconds S] [--tick-runs N] [--ticks N] [--poll-ms MS]\n"
               "       [--csv FILE] [--runs-csv FILE] [--paint-csv FILE] [--ticks-csv FILE]\n"
               "       [--nolu-setting KEY=VALUE]...\n");
}

// Looks each name up in two tables that point straight into options, so a new text or number
// option needs only a table entry and its field. The pointers are used only within this call. On
// false, options may already be partly filled in, and main then stops with the usage text.
bool ParseOptions(int argc, char** argv, Options& options) {
  const std::map<std::string, std::string*> texts = {{"--nolu", &options.nolu},
                                                     {"--floor", &options.floor},
                                                     {"--csv", &options.csv},
                                                     {"--runs-csv", &options.runsCsv},
                                                     {"--paint-csv", &options.paintCsv},
                                                     {"--ticks-csv", &options.ticksCsv}};
  const std::map<std::string, int*> numbers = {{"--runs", &options.runs},
                                               {"--cpu-runs", &options.cpuRuns},
                                               {"--cpu-seconds", &options.cpuSeconds},
                                               {"--tick-runs", &options.tickRuns},
                                               {"--ticks", &options.ticks},
                                               {"--poll-ms", &options.pollMs}};
  for (int i = 1; i < argc; ++i) {
    // Every option takes a value, so a name in last place is an error. It also makes the argv[++i]
    // reads below stay within argc.
    if (i + 1 >= argc) return false;
    const std::string name = argv[i];
    if (name == "--nolu-setting") {
      options.noluSettings.emplace_back(argv[++i]);
    } else if (auto text = texts.find(name); text != texts.end()) {
      *text->second = argv[++i];
    } else if (auto number = numbers.find(name); number != numbers.end()) {
      *number->second = std::atoi(argv[++i]);
      // atoi gives 0 for text that is not a number, so such text counts as 0 here. Zero is allowed
      // for the run counts, where it skips that kind of run.
      if (*number->second < 0) return false;
    } else {
      return false;
    }
  }
  // pollMs alone must be above zero; the loop has let 0 through.
  return !options.nolu.empty() && !options.floor.empty() && options.pollMs > 0;
}

// Empty when the file's attributes cannot be read, which leaves the figure without a value instead
// of showing a size of 0.
std::optional<double> FileSizeKiB(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // The high half is widened before the shift, because a DWORD has only 32 bits. A high half of 0
  // and a low half of 1536 give 1536 bytes, or 1.5 KiB.
  const auto size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return static_cast<double>(size) / kBytesPerKiB;
}

// Copies the program into a folder of its own in the temporary folder.
bool PrepareSubject(const std::string& source, const std::string& label, Subject& subject) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp) + "nolu-bench\\";
  // The result is ignored because the folder normally exists from an earlier run. If it really
  // cannot be made, the copy below fails and reports it.
  CreateDirectoryA(folder.c_str(), nullptr);
  folder += label + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const auto slash = source.find_last_of("\\/");
  subject.label = label;
  // Keeps only the file name: for "build\nolu.exe" the last separator is at 5, so the name starts
  // at 6. Without a separator the whole source is the name. The label folder keeps two programs of
  // the same file name apart.
  subject.executable = folder + source.substr(slash == std::string::npos ? 0 : slash + 1);
  // FALSE lets the copy replace one left by an earlier run, so the program measured is the current
  // one.
  if (!CopyFileA(source.c_str(), subject.executable.c_str(), FALSE)) {
    std::fprintf(stderr, "bench: cannot copy %s to %s (error %lu)\n", source.c_str(),
                 subject.executable.c_str(), GetLastError());
    return false;
  }
  return true;
}

// Replaces a file that is already there. Lines come without their line end, which is added here.
bool WriteLines(const std::string& path, const char* header,
                const std::vector<std::string>& lines) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::fprintf(file, "%s\n", header);
  for (const auto& line : lines) std::fprintf(file, "%s\n", line.c_str());
  // Output is buffered, so a full disk may show only when the file is closed; that is why the
  // result of fclose decides.
  return std::fclose(file) == 0;
}

// Every measured value, by subject and figure, every run in order, and the
// time of every tick seen.
class Measurements {
 public:
  // Stores the value twice: grouped for the lowest and the median, and as a text line that keeps
  // the order of the runs for the log.
  void Add(const std::string& label, const std::string& figure, double value, int run) {
    values_[label][figure].push_back(value);
    log_.push_back(label + "," + std::to_string(run) + "," + figure + "," + std::to_string(value));
  }
  // Goes to stderr at once, to be seen during a long benchmark, and is kept so that main can
  // repeat it below the table.
  void Note(const std::string& text) {
    std::fprintf(stderr, "bench: %s\n", text.c_str());
    notes_.push_back(text);
  }
  void AddTicks(const std::string& label, int run, const std::vector<double>& ticks) {
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      // Drift is measured from the first tick, not from the launch. Ticks at 1010, 2013 and 3009
      // ms give drifts of 0, 3 and -1 ms. With no ticks the loop body never runs, so front() is
      // not called on an empty vector.
      const double drift = ticks[i] - ticks.front() - static_cast<double>(i) * kMsPerSecond;
      char line[96];
      std::snprintf(line, sizeof line, "%s,%d,%u,%.3f,%.3f", label.c_str(), run,
                    static_cast<unsigned>(i + 1), ticks[i], drift);
      ticks_.emplace_back(line);
    }
  }
  std::optional<double> LowestOf(const std::string& label, const std::string& figure,
                                 bool bySize) const {
    const auto* values = ValuesOf(label, figure);
    return values ? Lowest(*values, bySize) : std::nullopt;
  }
  std::optional<double> MedianOf(const std::string& label, const std::string& figure) const {
    const auto* values = ValuesOf(label, figure);
    return values ? Median(*values) : std::nullopt;
  }
  // Counts the values stored, not the runs attempted, so runs that failed early lower it.
  int Count(const std::string& label, const std::string& figure) const {
    const auto* values = ValuesOf(label, figure);
    return values ? static_cast<int>(values->size()) : 0;
  }
  bool WriteLog(const std::string& path) const {
    return WriteLines(path, "subject,run,figure,value", log_);
  }
  bool WriteTicks(const std::string& path) const {
    return WriteLines(path, "subject,run,tick,time_ms,drift_ms", ticks_);
  }
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  // Uses find, not operator[], which would insert an empty entry and could not be called in a
  // const method. A non-null result has at least one value, since Add creates an entry only to
  // push into it. The pointer refers into values_, so use it at once and do not keep it.
  const std::vector<double>* ValuesOf(const std::string& label, const std::string& figure) const {
    auto subject = values_.find(label);
    if (subject == values_.end()) return nullptr;
    auto found = subject->second.find(figure);
    return found == subject->second.end() ? nullptr : &found->second;
  }

  std::map<std::string, std::map<std::string, std::vector<double>>> values_;
  std::vector<std::string> log_;
  std::vector<std::string> ticks_;
  std::vector<std::string> notes_;
};

// Neither outcome discards the run's figures, which have been added before; an abnormal end only
// leaves a note beside them.
void CloseAndCheck(Launch& launch, const Subject& subject, int run, Measurements& out) {
  const auto code = launch.Close(kCloseTimeoutMs);
  if (!code) {
    out.Note(subject.label + " run " + std::to_string(run) +
             ": did not exit after WM_CLOSE, killed");
  } else if (*code != 0) {
    out.Note(subject.label + " run " + std::to_string(run) + ": exit code " +
             std::to_string(*code));
  }
}

// Start-up and memory: a start, the first frame, two ticks, the memory, a close.
void ShortRun(const Subject& subject, int run, const Options& options, Measurements& out) {
  ScreenReader screen;
  Launch launch(subject);
  if (!launch.Start()) return;
  if (!launch.WaitFirstFrame(screen, kFrameTimeoutMs, options.pollMs)) {
    out.Note(subject.label + " run " + std::to_string(run) + ": no frame within the deadline");
    return;
  }
  // Both times are dereferenced without a check, so they may be read only after WaitFirstFrame has
  // succeeded.
  out.Add(subject.label, "startup_window", *launch.WindowMs(), run);
  out.Add(subject.label, "startup_frame", *launch.FrameMs(), run);
  // The returned tick times are not needed. The wait brings both programs to the same point, two
  // ticks in, before memory is sampled; it is bounded at 2000 + 15000 = 17000 ms.
  launch.WaitTicks(screen, kMemoryTicks, kMemoryTicks * kMsPerSecond + kTickTimeoutSlackMs,
                   options.pollMs);
  // Must come before the close, while the process is still running. A value the system does not
  // provide is left out, not recorded as 0.
  const auto sample = SampleProcess(launch.Process(), launch.UnixPid());
  if (sample.peakWorkingSetKiB)
    out.Add(subject.label, "peak_working_set", *sample.peakWorkingSetKiB, run);
  if (sample.privateKiB) out.Add(subject.label, "private", *sample.privateKiB, run);
  // The source is printed once per subject. The flush makes it appear at once even when stdout is
  // redirected and therefore buffered.
  if (run == 0) {
    std::printf("%s: memory from %s\n", subject.label.c_str(), sample.memorySource.c_str());
    std::fflush(stdout);
  }
  CloseAndCheck(launch, subject, run, out);
}

// CPU: a run of the given length with nobody polling the screen after the first
// frame; wake-ups and the servers' share over the steady part only.
void CpuRun(const Subject& subject, int run, const Options& options, Measurements& out) {
  // An empty id, as when there is no such server to find, carries through the samples below and
  // leaves that server's figure out.
  const auto wineServer = FindWineServerPid();
  const auto xServer = FindXServerPid();
  ScreenReader screen;
  Launch launch(subject);
  if (!launch.Start()) return;
  if (!launch.WaitFirstFrame(screen, kFrameTimeoutMs, options.pollMs)) {
    out.Note(subject.label + " cpu run " + std::to_string(run) + ": no frame within the deadline");
    return;
  }
  const double length = options.cpuSeconds * kMsPerSecond;
  // A 60 s run becomes steady after 5 s; a 6 s run after 3 s, so that half of a short run is still
  // measured.
  const double steadyFrom = launch.StartMs() + std::min(kSteadyFromMs, length / 2);
  SleepUntil(steadyFrom);
  const auto before = SampleProcess(launch.Process(), launch.UnixPid());
  const auto wineBefore = wineServer ? UnixCpuMs(*wineServer) : std::nullopt;
  const auto xBefore = xServer ? UnixCpuMs(*xServer) : std::nullopt;
  // Taken after the first samples, and compared below with the clock as really read, so the rates
  // divide by the time that passed and not by the length asked for.
  const double steadyStart = NowMs();
  // The length counts from the launch, not from the first frame, so both programs are charged for
  // the same span, start-up included.
  SleepUntil(launch.StartMs() + length);
  const auto after = SampleProcess(launch.Process(), launch.UnixPid());
  const auto wineAfter = wineServer ? UnixCpuMs(*wineServer) : std::nullopt;
  const auto xAfter = xServer ? UnixCpuMs(*xServer) : std::nullopt;
  const double steadyMinutes = (NowMs() - steadyStart) / (60 * kMsPerSecond);
  // Wake-ups are given per second and server time per minute. Over a steady part of 55 s, 110
  // voluntary switches make 2 per second, and 55 ms of server time make 60 ms per minute.
  const double steadySeconds = steadyMinutes * 60;

  // Uses the later sample alone, not a difference: this figure covers the whole run, unlike the
  // rates that follow.
  if (after.cpuMs) out.Add(subject.label, "cpu", *after.cpuMs, run);
  if (before.voluntarySwitches && after.voluntarySwitches)
    out.Add(
        subject.label, "wakeups",
        static_cast<double>(*after.voluntarySwitches - *before.voluntarySwitches) / steadySeconds,
        run);
  if (wineBefore && wineAfter)
    out.Add(subject.label, "wineserver_cpu", (*wineAfter - *wineBefore) / steadyMinutes, run);
  if (xBefore && xAfter)
    out.Add(subject.label, "xserver_cpu", (*xAfter - *xBefore) / steadyMinutes, run);
  if (run == 0) {
    std::printf("%s: cpu from %s\n", subject.label.c_str(),
                after.cpuSource.empty() ? "nowhere" : after.cpuSource.c_str());
    std::fflush(stdout);
  }
  CloseAndCheck(launch, subject, run, out);
}

// Tick accuracy: the time of each visible change of the bars, one per tick.
void TickRun(const Subject& subject, int run, const Options& options, Measurements& out) {
  ScreenReader screen;
  Launch launch(subject);
  if (!launch.Start()) return;
  if (!launch.WaitFirstFrame(screen, kFrameTimeoutMs, options.pollMs)) {
    out.Note(subject.label + " tick run " + std::to_string(run) + ": no frame within the deadline");
    return;
  }
  const auto ticks = launch.WaitTicks(
      screen, options.ticks, options.ticks * kMsPerSecond + kTickTimeoutSlackMs, options.pollMs);
  // Recorded before the count is checked, so an incomplete run still shows its ticks in the ticks
  // file.
  out.AddTicks(subject.label, run, ticks);
  // Drift needs two ticks and a full count; a missed tick would shift the last one by a whole
  // second and spoil the figure. Sixty ticks span 59 intervals: a first tick at 1012 ms and a last
  // at 60015 ms give 59003 - 59000 = 3 ms. An incomplete run leaves a note instead.
  if (static_cast<int>(ticks.size()) == options.ticks && options.ticks >= 2) {
    out.Add(subject.label, "tick_drift",
            ticks.back() - ticks.front() - (options.ticks - 1) * kMsPerSecond, run);
    out.Add(subject.label, "tick_last", ticks.back() / kMsPerSecond, run);
  } else {
    out.Note(subject.label + " tick run " + std::to_string(run) + ": saw " +
             std::to_string(ticks.size()) + " of " + std::to_string(options.ticks) + " ticks");
  }
  CloseAndCheck(launch, subject, run, out);
}

// The paint timing comes from paint_bench, which writes "paint,us,<nolu>,<floor>".
void ReadPaintFigure(const std::string& path, Figure& figure) {
  // A file that cannot be opened leaves the figure as it was, without values.
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return;
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    double nolu = 0, floor = 0;
    // Other lines, such as a header, do not match and are skipped. If several lines match, the
    // last one counts.
    if (std::sscanf(line, "paint,us,%lf,%lf", &nolu, &floor) == 2) {
      figure.nolu = nolu;
      figure.floor = floor;
      figure.runs = 1;
    }
  }
  std::fclose(file);
}

Figure MakeFigure(const Measurements& in, const std::string& key, const std::string& name,
                  const std::string& unit, TargetKind kind, double target, const std::string& note,
                  bool isSigned = false) {
  // The lowest of the runs: what the program costs when nothing else on the
  // machine gets in its way. A signed figure counts its run nearest to 0.
  Figure figure;
  figure.name = name;
  figure.unit = unit;
  // Drifts lie near 0 and may differ in sign, so their quotient would say nothing.
  figure.hasRatio = !isSigned;
  figure.nolu = in.LowestOf("nolu", key, isSigned);
  figure.floor = in.LowestOf("floor", key, isSigned);
  figure.targetKind = kind;
  figure.targetValue = target;
  // The smaller count, so the table does not claim more runs than both programs completed. If
  // either has none, this is 0.
  figure.runs = std::min(in.Count("nolu", key), in.Count("floor", key));
  figure.note = note;
  return figure;
}

}  // namespace

// Returns 2 for bad options, 1 when a program cannot be copied or a results file cannot be
// written, and 0 otherwise. A missed target or a failed run does not change the exit code.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  // Asks Windows for a timer resolution of 1 ms, since polling by default every 2 ms would be too
  // coarse at the usual resolution.
  timeBeginPeriod(1);
  Subject nolu, floor;
  if (!PrepareSubject(options.nolu, "nolu", nolu) || !PrepareSubject(options.floor, "floor", floor))
    return 1;
  nolu.settingsText = kNoluSettings;
  // The extra lines follow the [Main] header in kNoluSettings and so belong to that section.
  for (const auto& line : options.noluSettings) nolu.settingsText += line + "\r\n";
  floor.settingsText = nolu.settingsText;  // the floor reads PlaySound from it

  // The cursor away from the bars, so Nolu shows its count, not the summary.
  SetCursorPos(0, 0);
  Backdrop backdrop;
  Measurements out;
  // Alternating, and each run with the other one first, so neither program
  // always meets the machine just after the other.
  const Subject* const orders[2][2] = {{&nolu, &floor}, {&floor, &nolu}};
  // With five runs, nolu goes first in runs 0, 2 and 4 and the floor in 1 and 3.
  for (int run = 0; run < options.runs; ++run)
    for (const Subject* subject : orders[run % 2]) ShortRun(*subject, run, options, out);
  for (int run = 0; run < options.cpuRuns; ++run)
    for (const Subject* subject : orders[run % 2]) CpuRun(*subject, run, options, out);
  for (int run = 0; run < options.tickRuns; ++run)
    for (const Subject* subject : orders[run % 2]) TickRun(*subject, run, options, out);

  const std::string cpuLength = std::to_string(options.cpuSeconds) + " s";
  const std::string tickCount = std::to_string(options.ticks) + " ticks";
  // Start-up varies most from run to run, so its median is shown beside the
  // lowest, to judge the ratio by.
  Figure startupMedian = MakeFigure(out, "startup_frame", "start-up median", "ms", TargetKind::None,
                                    0, "the same runs' median");
  // Replaces the lowest values that MakeFigure filled in. This must happen before the list below
  // is built, because the list takes a copy.
  startupMedian.nolu = out.MedianOf("nolu", "startup_frame");
  startupMedian.floor = out.MedianOf("floor", "startup_frame");
  std::vector<Figure> figures = {
      MakeFigure(out, "startup_frame", "start-up to first frame", "ms", TargetKind::RatioAtMost,
                 kStartupRatio, "CreateProcess to the first changed pixel"),
      startupMedian,
      MakeFigure(out, "startup_window", "start-up to visible window", "ms", TargetKind::None, 0,
                 ""),
      MakeFigure(out, "cpu", "CPU user+system", "ms", TargetKind::RatioAtMost, kCpuRatio,
                 "whole run of " + cpuLength),
      MakeFigure(out, "wakeups", "wake-ups", "1/s", TargetKind::RatioAtMost, kWakeUpRatio,
                 "voluntary context switches (each blocking wineserver call counts), steady part"),
      MakeFigure(out, "wineserver_cpu", "wineserver CPU", "ms/min", TargetKind::None, 0,
                 "work done for the program, steady part"),
      MakeFigure(out, "xserver_cpu", "X server CPU", "ms/min", TargetKind::None, 0,
                 "drawing for the program, steady part"),
      MakeFigure(out, "peak_working_set", "peak working set", "KiB", TargetKind::RatioAtMost,
                 kMemoryRatio, "includes Wine's own runtime"),
      MakeFigure(out, "private", "private bytes", "KiB", TargetKind::RatioAtMost, kMemoryRatio,
                 "includes Wine's own runtime"),
      MakeFigure(out, "tick_drift", "tick drift", "ms", TargetKind::ValueBelow, kDriftMs,
                 "tick 1 to tick " + std::to_string(options.ticks) + " against " +
                     std::to_string(options.ticks - 1) + " s",
                 true),
      MakeFigure(out, "tick_last", "last tick after start", "s", TargetKind::None, 0, tickCount),
  };
  Figure size;
  size.name = "executable size";
  size.unit = "KiB";
  // Measured on the file named in the options, which the copy matches byte for byte.
  size.nolu = FileSizeKiB(options.nolu);
  size.floor = FileSizeKiB(options.floor);
  size.targetKind = TargetKind::ValueAtMost;
  size.targetValue = kSizeKiB;
  size.runs = 1;
  size.note = "with its resources";
  figures.push_back(size);
  // Unlike the other CSV options this names an input. The row appears whenever the option is
  // given, even if the file yields no values.
  if (!options.paintCsv.empty()) {
    Figure paint;
    paint.name = "paint both bars";
    paint.unit = "us";
    paint.targetKind = TargetKind::ValueBelow;
    paint.targetValue = 100;
    paint.note = "memory DC, median of batches";
    ReadPaintFigure(options.paintCsv, paint);
    figures.push_back(paint);
  }

  std::printf("\n");
  PrintTable(figures);
  for (const auto& note : out.Notes()) std::printf("note: %s\n", note.c_str());
  // The table has been printed by now, so a file that cannot be written does not lose the results
  // of a long benchmark.
  if (!WriteCsv(figures, options.csv)) {
    std::fprintf(stderr, "bench: cannot write %s\n", options.csv.c_str());
    return 1;
  }
  if (!options.runsCsv.empty() && !out.WriteLog(options.runsCsv)) {
    std::fprintf(stderr, "bench: cannot write %s\n", options.runsCsv.c_str());
    return 1;
  }
  if (!options.ticksCsv.empty() && !out.WriteTicks(options.ticksCsv)) {
    std::fprintf(stderr, "bench: cannot write %s\n", options.ticksCsv.c_str());
    return 1;
  }
  // Pairs with timeBeginPeriod and must pass the same value.
  timeEndPeriod(1);
  return 0;
}
