#include "backends/win32/Win32Session.h"

#include <vector>

#include "backends/win32/Win32Strings.h"

namespace fjv::platform::win32 {

InstanceMutex::~InstanceMutex() {
  if (mutex_) CloseHandle(mutex_);
}

bool InstanceMutex::Acquire(const std::string& name) {
  if (mutex_) return true;
  // "Local\" is the user's session: another user's saver on the same machine is not ours.
  const std::wstring full = L"Local\\" + Widen(name);
  HANDLE m = CreateMutexW(nullptr, FALSE, full.c_str());
  if (!m) return GetLastError() != ERROR_ACCESS_DENIED;  // denied: it exists, someone else's
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(m);
    return false;
  }
  mutex_ = m;
  return true;
}

std::string ProgramFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".";
    if (n < path.size()) {
      std::wstring p(path.data(), n);
      const auto slash = p.find_last_of(L"\\/");
      if (slash == std::wstring::npos) return ".";
      return Narrow(p.substr(0, slash == 2 && p[1] == L':' ? 3 : slash));
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace fjv::platform::win32
