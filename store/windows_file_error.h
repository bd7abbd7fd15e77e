#pragma once

#include <cstdint>

#include "store/file_system.h"

// What a Windows error code (GetLastError) means to the store.
FileError FileErrorOfWindowsError(std::uint32_t code);
