#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/busy_wait.h"
#include "store/file_system.h"

// A save killed before its new file took the target's place leaves that file
// behind. Only a file that is certainly such a stray is ever removed: its
// name is exactly of our temporary form (temp_name.h), it was last written
// more than kStrayAgeSeconds ago (a save takes milliseconds), nobody has it
// open, and it holds what a save writes (IsSaveText) or, while the target is
// there, the bytes its name was made for. Anything else is the user's,
// whatever its name: notes saved under such a name, or the live file of a
// save on another computer writing to the same network folder.
constexpr std::int64_t kStrayAgeSeconds = 60 * 60;

// What a save of ours writes, whole or cut short: in the 8-bit, UTF-8 or
// UTF-16 form the store writes, nothing but "[Main]" headers and lines of the
// program's own keys with decimal integers (letter case free, as the keys of
// a rewritten file keep the case they had), each line ended by CR LF or LF,
// the last one possibly cut anywhere; or nothing at all.
bool IsSaveText(std::string_view bytes);

void RemoveStrays(FileSystem& files, const std::string& target, bool targetThere);

// A save whose replacement took the old file away and could not give the new
// one its name (Windows documents that outcome), or that was killed there,
// leaves the settings only in its temporary file. With the target missing,
// the newest copy beside it whose bytes agree with its name (IsWholeAsNamed)
// takes the name; one cut short never does. True when one did.
bool PutBackWholeCopy(BusyWait& wait, const std::string& target);
