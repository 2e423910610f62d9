#pragma once
// The program's text is UTF-8; Windows' wide calls want UTF-16.
#include <string>
#include <string_view>

namespace fjv::platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// The classic character code (Windows-1252) of one UTF-16 unit; '?' where it has none.
int AnsiCode(wchar_t c);

}  // namespace fjv::platform::win32
