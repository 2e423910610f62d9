/*
 * Converts text between UTF-8 and UTF-16, and single UTF-16 units to one-byte codes, through the
 * Windows conversion calls.
 */
#include "backends/win32/Win32Strings.h"

#include "backends/win32/WinApi.h"

namespace fjv::platform::win32 {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  // With no buffer the call only measures; the length is explicit, so no terminator is counted.
  // The two UTF-8 bytes of é give 1.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

int AnsiCode(wchar_t c) {
  if (c < 0x80) return c;
  char out = '?';
  BOOL lossy = FALSE;
  // A unit with no exact match sets `lossy` instead of becoming a lookalike; the euro sign,
  // 0x20AC, gives 0x80, returned as 128.
  if (WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &c, 1, &out, 1, nullptr, &lossy) != 1 || lossy) return '?';
  return static_cast<unsigned char>(out);
}

}  // namespace fjv::platform::win32
