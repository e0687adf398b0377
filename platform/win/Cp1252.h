// The game's 8-bit text is Windows-1252; the host speaks UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tfxwin {

std::string Utf8FromCp1252(std::string_view text);
// Characters without a Windows-1252 form are dropped.
std::string Cp1252FromUtf8(std::string_view text);
// The Unicode code point of one Windows-1252 byte (0 for the five unused).
uint32_t CodePointOfCp1252(uint8_t byte);

}  // namespace tfxwin
