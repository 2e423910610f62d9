#pragma once
// Our surfaces are 0x00RRGGBB a pixel, which is what a 32-bit DIB holds.
#include "backends/win32/WinApi.h"

namespace fjv::platform::win32 {

// A DIB of `rows` rows of `width` pixels, top row first (the negative height).
inline BITMAPINFO DibInfo(int width, int rows) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -rows;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace fjv::platform::win32
