#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-16 text as UTF-8 that also carries unpaired surrogates (WTF-8), and
// back: every sequence of 16-bit units, a file name with a lone surrogate
// included, has exactly one such form, so nothing is lost on the way.
std::string Wtf8FromUtf16(std::u16string_view text);

// Nothing when the text is not WTF-8 (a malformed or overlong sequence).
std::optional<std::u16string> Utf16FromWtf8(std::string_view text);
