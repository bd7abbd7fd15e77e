/*
 * Reads the CPU time, wake-ups and memory of a process from Win32 calls and, given a Linux pid,
 * from text files under /proc. A pid is found by listing the numbered folders there, passing each
 * to a match function and keeping the match that started last. The figures then come from that
 * pid's stat file and from the files of its threads. The readers answer an unreadable file or a
 * missing field with an empty optional or list, not with a zero. No state is kept between calls.
 */
#include "measure/process_figures.h"

#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "measure/folder_entries.h"

namespace {

constexpr char kProcRoot[] = "Z:\\proc\\";
// Linux reports /proc times in USER_HZ, which is 100 on every architecture.
constexpr double kMsPerClockTick = 10.0;
constexpr double kBytesPerKiB = 1024.0;
// FILETIME counts in units of 100 ns, so 10000 of them make 1 ms.
constexpr double kHundredNsPerMs = 10000.0;
constexpr double kNsPerMs = 1e6;

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string, and a
// read that fails midway gives the text up to there. Write sharing lets it open a file that
// another process is writing.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text;
  char buffer[4096];
  // At the end of the file ReadFile succeeds with 0 bytes, so the loop has to test `got` as well
  // as the result.
  DWORD got = 0;
  // /proc files report size 0, so read until the end rather than by size.
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return text;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a char above 127 can be; hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsNumber(const char* name) {
  // Without this test an empty name would pass the loop below and count as a number.
  if (!*name) return false;
  for (; *name; ++name)
    if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
  return true;
}

// The entries of a /proc folder named by a number: processes or threads.
std::vector<std::string> NumberedEntries(const std::string& folder) {
  std::vector<std::string> names;
  // Names such as "self" are left out, so a process is not met a second time under an alias.
  for (const FolderEntry& entry : FolderEntries(folder))
    if (IsNumber(entry.name.c_str())) names.push_back(entry.name);
  return names;
}

// The fields of /proc/<pid>/stat after the command name, which may hold blanks.
std::vector<std::string> StatFields(const std::string& path) {
  std::vector<std::string> fields;
  auto text = ReadWholeFile(path);
  if (!text) return fields;
  // The last bracket ends the name, since the name may hold brackets too: "7 (a) b) S 1" gives the
  // fields "S" and "1".
  const auto close = text->rfind(')');
  if (close == std::string::npos) return fields;
  std::size_t at = close + 1;
  while (at < text->size()) {
    while (at < text->size() && (*text)[at] == ' ') ++at;
    // After the last blank find gives npos; the minimum turns that into the end of the text, so
    // the last field is kept.
    const std::size_t end = std::min(text->find(' ', at), text->size());
    if (end > at) fields.push_back(text->substr(at, end - at));
    at = end;
  }
  return fields;
}

// Field numbers as proc(5) counts them; the first field after the name is 3.
std::optional<std::uint64_t> StatField(const std::vector<std::string>& fields, std::size_t number) {
  // Field 14 is fields[11]. Numbers below 3 are tested first because the unsigned subtraction
  // would wrap.
  if (number < 3 || number - 3 >= fields.size()) return std::nullopt;
  return std::strtoull(fields[number - 3].c_str(), nullptr, 10);
}

// Takes the number after the first place where `key` occurs. The order of lines matters:
// "voluntary_ctxt_switches:" is also the end of "nonvoluntary_ctxt_switches:", which Linux writes
// after it.
std::optional<std::uint64_t> StatusValue(const std::string& status, const char* key) {
  const auto at = status.find(key);
  if (at == std::string::npos) return std::nullopt;
  return std::strtoull(status.c_str() + at + std::strlen(key), nullptr, 10);
}

std::string ProcFolder(long pid) { return kProcRoot + std::to_string(pid) + "\\"; }

// A status file counts the switches of one thread, so those of the threads are added: 12 and 30
// give 42. A thread that ends between the listing and the read is skipped. The sum stays empty
// until one value has been read.
std::optional<std::uint64_t> SumVoluntarySwitches(long pid) {
  const std::string tasks = ProcFolder(pid) + "task\\";
  std::optional<std::uint64_t> sum;
  for (const auto& task : NumberedEntries(tasks)) {
    auto status = ReadWholeFile(tasks + task + "\\status");
    if (!status) continue;
    if (auto value = StatusValue(*status, "voluntary_ctxt_switches:"))
      sum = sum.value_or(0) + *value;
  }
  return sum;
}

// Field 22 of stat is the start time in ticks since boot, so the larger value is the newer
// process: of starts 500 and 900 the second wins. An unreadable stat counts as 0 and loses to a
// later start; equal starts go to the entry listed last.
std::optional<long> FindPid(bool (*matches)(long pid, const std::string& argument),
                            const std::string& argument) {
  std::optional<long> best;
  std::uint64_t bestStart = 0;
  for (const auto& name : NumberedEntries(kProcRoot)) {
    const long pid = std::strtol(name.c_str(), nullptr, 10);
    if (!matches(pid, argument)) continue;
    // A leftover process of an earlier run may match too: take the newest.
    const auto start = StatField(StatFields(ProcFolder(pid) + "stat"), 22).value_or(0);
    if (!best || start >= bestStart) {
      best = pid;
      bestStart = start;
    }
  }
  return best;
}

std::string CommandLineOf(long pid) {
  auto text = ReadWholeFile(ProcFolder(pid) + "cmdline").value_or("");
  // In cmdline a NUL ends each argument; blanks in their place let a search run across arguments.
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

// `needle` must be in lower case already, as only the command line is lowered here; FindUnixPid
// sees to that.
bool CommandLineContains(long pid, const std::string& needle) {
  return Lower(CommandLineOf(pid)).find(needle) != std::string::npos;
}

bool IsXServerOf(long pid, const std::string& display) {
  const auto comm = ReadWholeFile(ProcFolder(pid) + "comm").value_or("");
  // rfind at position 0 is a prefix test. Equality would fail, because comm ends with a newline.
  if (comm.rfind("Xvfb", 0) != 0 && comm.rfind("Xorg", 0) != 0) return false;
  // Blanks on both sides make `display` match a whole argument, so ":1" is not found in ":10".
  const std::string line = CommandLineOf(pid) + " ";
  return line.find(" " + display + " ") != std::string::npos;
}

}  // namespace

std::optional<long> FindUnixPid(const std::string& needle) {
  return FindPid(CommandLineContains, Lower(needle));
}

std::optional<long> FindWineServerPid() {
  auto text = ReadWholeFile(std::string(kProcRoot) + "self\\stat");
  if (!text) return std::nullopt;
  // The text starts like "812 (wineserver) S", and strtol stops at the first blank. The name is
  // checked as well, so that another process behind "self" is not taken for the server.
  const long pid = std::strtol(text->c_str(), nullptr, 10);
  if (pid <= 0 || text->find("wineserver") == std::string::npos) return std::nullopt;
  return pid;
}

std::optional<long> FindXServerPid() {
  char display[64] = {};
  if (!GetEnvironmentVariableA("DISPLAY", display, sizeof display)) return std::nullopt;
  return FindPid(IsXServerOf, display);
}

std::optional<double> UnixCpuMs(long unixPid) {
  const auto fields = StatFields(ProcFolder(unixPid) + "stat");
  const auto user = StatField(fields, 14);
  const auto system = StatField(fields, 15);
  if (!user || !system) return std::nullopt;
  // 120 user and 30 system ticks give 1500 ms.
  const double ticks = static_cast<double>(*user + *system) * kMsPerClockTick;
  // The run time of each live thread in ns is finer than the 10 ms clock ticks,
  // but forgets the threads that have ended: each is a lower bound, take the larger.
  const std::string tasks = ProcFolder(unixPid) + "task\\";
  double threads = 0;
  for (const auto& task : NumberedEntries(tasks)) {
    const auto text = ReadWholeFile(tasks + task + "\\schedstat");
    // The first number in schedstat is the time spent running, in ns: 2500000 adds 2.5 ms.
    if (text) threads += static_cast<double>(std::strtoull(text->c_str(), nullptr, 10)) / kNsPerMs;
  }
  return std::max(ticks, threads);
}

ProcessSample SampleProcess(HANDLE process, std::optional<long> unixPid) {
  ProcessSample sample;
  FILETIME created{}, exited{}, kernel{}, user{};
  if (GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    const auto total = (ULARGE_INTEGER{{kernel.dwLowDateTime, kernel.dwHighDateTime}}.QuadPart +
                        ULARGE_INTEGER{{user.dwLowDateTime, user.dwHighDateTime}}.QuadPart);
    // A total of 0 counts as no reading, so cpuMs stays empty unless /proc fills it below.
    if (total > 0) {
      sample.cpuMs = static_cast<double>(total) / kHundredNsPerMs;
      sample.cpuSource = "GetProcessTimes";
    }
  }
  if (unixPid) {
    // The Linux figure replaces the Win32 one only if it could be read, and cpuSource changes with
    // it.
    if (auto cpu = UnixCpuMs(*unixPid)) {
      sample.cpuMs = cpu;
      sample.cpuSource = "/proc/<pid>/stat and task/*/schedstat";
    }
    sample.voluntarySwitches = SumVoluntarySwitches(*unixPid);
  }

  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  // The call is declared for the shorter structure; the size passed tells it that PrivateUsage is
  // there to fill.
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory)) {
    sample.peakWorkingSetKiB = static_cast<double>(memory.PeakWorkingSetSize) / kBytesPerKiB;
    if (memory.PrivateUsage > 0) {
      sample.privateKiB = static_cast<double>(memory.PrivateUsage) / kBytesPerKiB;
      sample.memorySource = "GetProcessMemoryInfo";
    } else {
      // Wine leaves PrivateUsage at 0 and fills PagefileUsage with RssAnon.
      sample.privateKiB = static_cast<double>(memory.PagefileUsage) / kBytesPerKiB;
      sample.memorySource = "GetProcessMemoryInfo (private = PagefileUsage)";
    }
  }
  return sample;
}
