#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// What the benchmark reads about a running process. Under Wine, GetProcessTimes
// of another process gives 0 and PrivateUsage is 0, so the figures come from the
// Linux process behind it (/proc, reached through Wine's Z: drive) where that
// exists, and from the Win32 calls on Windows.
struct ProcessSample {
  std::optional<double> cpuMs;                     // user + system since the process started
  std::optional<std::uint64_t> voluntarySwitches;  // sleeps that ended in a wake-up, all threads
  std::optional<double> peakWorkingSetKiB;
  std::optional<double> privateKiB;
  std::string cpuSource, memorySource;
};

// The Linux pid of a Wine process whose command line contains `needle`
// (case-insensitive), or nothing when there is no /proc to read.
std::optional<long> FindUnixPid(const std::string& needle);

// The Linux pid of the Wine server: the server opens files for its clients,
// so /proc/self read through Z: is the server itself.
std::optional<long> FindWineServerPid();

// The Linux pid of the X server that shows DISPLAY (Xvfb or Xorg).
std::optional<long> FindXServerPid();

// CPU time of a Linux process, in ms, from /proc/<pid>/stat.
std::optional<double> UnixCpuMs(long unixPid);

ProcessSample SampleProcess(HANDLE process, std::optional<long> unixPid);
