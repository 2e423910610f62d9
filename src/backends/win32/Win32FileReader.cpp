/*
 * Reads a disk file into memory through one Win32 handle, given a UTF-8 path and a byte limit. The
 * path is widened and opened, the open handle is checked for type and size, and ReadToEnd then
 * pulls the bytes through a callback around ReadFile. Open and read failures come back as text,
 * with Why wording the system codes.
 */
#include "backends/win32/Win32FileReader.h"

#include <algorithm>

#include "backends/win32/Win32Strings.h"

#include "backends/win32/WinApi.h"

namespace fjv::platform::win32 {
namespace {

// Closes the handle on every way out.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

std::string Why(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no such file";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_SHARING_VIOLATION: return "in use by another program";
    default: return "cannot be opened (error " + std::to_string(error) + ")";
  }
}

}  // namespace

FileBytes Win32FileReader::Read(const std::string& path, std::size_t limit) const {
  FileBytes out;
  const std::wstring name = Widen(path);
  // A folder cannot be opened this way (that takes FILE_FLAG_BACKUP_SEMANTICS); a pipe or a
  // device opens at once and is refused by its type below, before anything is read from it.
  const Handle f{CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) {
    // Taken first, because GetFileAttributesW may overwrite the thread's last error.
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      out.error = "not a regular file";
    } else {
      out.missing = true;
      out.error = Why(error);
    }
    return out;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(f.h) != FILE_TYPE_DISK || !GetFileInformationByHandle(f.h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    out.error = "not a regular file";
    return out;
  }
  // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296. It is compared with the
  // limit at 64 bits, so the narrowing to size_t below cannot lose anything.
  const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > limit) return TooLarge();
  return ReadToEnd(static_cast<std::size_t>(size), limit,
                   [&](unsigned char* into, std::size_t room, std::string& error) -> std::optional<std::size_t> {
                     // ReadFile counts in a DWORD, so one request is capped at 1 GiB: room for 5
                     // GiB asks for 1073741824 bytes, not a truncated count.
                     const DWORD want = static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
                     DWORD got = 0;
                     if (!ReadFile(f.h, into, want, &got, nullptr)) {
                       error = Why(GetLastError());
                       return std::nullopt;
                     }
                     return got;
                   });
}

}  // namespace fjv::platform::win32
