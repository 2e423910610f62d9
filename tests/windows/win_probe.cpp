// win_probe: what the Windows desktop tests need to see and do from inside Windows (Wine).
//
//   win_probe client TITLE
//     Prints "X Y WIDTH HEIGHT", the client area on the screen of the top-level window captioned
//     TITLE; status 1 when there is none.
//   win_probe owner TITLE
//     Prints the handle, in decimal, of the window that owns the top-level window captioned
//     TITLE (0 when none owns it); status 1 when there is no such window.
//   win_probe host [WIDTHxHEIGHT]
//     A stand-in for the screen-saver host's settings window: opens a top-level window whose
//     client area is WIDTH x HEIGHT pixels (152 x 112, the size of the host's preview, by
//     default) and prints its handle in decimal. Then answers lines on its standard input:
//     "children" prints "children N" (the windows inside it), "destroy" destroys the window (as
//     the host does when it closes its preview), prints "destroyed" and ends; so does the end of
//     the input.
//   win_probe windows CLASS
//     Prints "X Y WIDTH HEIGHT" for each shown top-level window of the window class CLASS.
//   win_probe focus
//     Prints the window class of the top-level window that holds Windows' keyboard focus (the
//     focus of the foreground window's thread); status 1 when none does.
//   win_probe displaychange
//     Tells every top-level window that the monitors changed, as Windows does when one is
//     switched on or off, and waits until each has taken the word.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr UINT kCountChildren = WM_APP;
constexpr UINT kDestroy = WM_APP + 1;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kCountChildren: {
      int n = 0;
      EnumChildWindows(
          hwnd,
          [](HWND, LPARAM count) -> BOOL {
            ++*reinterpret_cast<int*>(count);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&n));
      std::printf("children %d\n", n);
      std::fflush(stdout);
      return 0;
    }
    case kDestroy: DestroyWindow(hwnd); return 0;
    case WM_DESTROY:
      std::printf("destroyed\n");
      std::fflush(stdout);
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int Client(const char* title) {
  std::wstring wide(title, title + std::strlen(title));
  HWND hwnd = FindWindowW(nullptr, wide.c_str());
  if (!hwnd) return 1;
  RECT r{};
  GetClientRect(hwnd, &r);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, r.right - r.left, r.bottom - r.top);
  return 0;
}

int Owner(const char* title) {
  std::wstring wide(title, title + std::strlen(title));
  HWND hwnd = FindWindowW(nullptr, wide.c_str());
  if (!hwnd) return 1;
  std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(hwnd, GW_OWNER))));
  return 0;
}

int Windows(const char* class_name) {
  struct Search {
    std::wstring wanted;
  } search{std::wstring(class_name, class_name + std::strlen(class_name))};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        wchar_t name[64]{};
        GetClassNameW(hwnd, name, 64);
        if (IsWindowVisible(hwnd) && reinterpret_cast<Search*>(data)->wanted == name) {
          RECT r{};
          GetWindowRect(hwnd, &r);
          std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return 0;
}

int Focus() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(0, &info) || !info.hwndFocus) return 1;
  HWND top = GetAncestor(info.hwndFocus, GA_ROOT);
  char name[256]{};
  if (!top || GetClassNameA(top, name, sizeof name) <= 0) return 1;
  std::printf("%s\n", name);
  return 0;
}

int DisplayChange() {
  DWORD_PTR answer = 0;
  const LPARAM size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, 32, size, SMTO_ABORTIFHUNG, 5000, &answer) ? 0 : 1;
}

int Host(int argc, char** argv) {
  int w = 152, h = 112;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: win_probe host [WIDTHxHEIGHT]\n");
    return 2;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"FjordvueTestHost";
  RegisterClassW(&wc);
  RECT r{0, 0, w, h};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowW(wc.lpszClassName, L"fjv test host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) {
    std::fprintf(stderr, "win_probe: cannot make the window\n");
    return 1;
  }
  ShowWindow(hwnd, SW_SHOW);
  std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
  std::fflush(stdout);

  std::thread([hwnd] {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line == "children") PostMessageW(hwnd, kCountChildren, 0, 0);
      if (line == "destroy") break;
    }
    PostMessageW(hwnd, kDestroy, 0, 0);
  }).detach();

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "client") == 0) return Client(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "owner") == 0) return Owner(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "host") == 0) return Host(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "windows") == 0) return Windows(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "focus") == 0) return Focus();
  if (argc >= 2 && std::strcmp(argv[1], "displaychange") == 0) return DisplayChange();
  std::fprintf(stderr,
               "usage: win_probe client TITLE | win_probe owner TITLE | win_probe host [WIDTHxHEIGHT] |"
               " win_probe windows CLASS | win_probe focus | win_probe displaychange\n");
  return 2;
}
