// The pieces of this machine's desktop backend that the tests use on the headless display.
#include "support/Harness.h"

#ifdef _WIN32
#include "backends/win32/Win32Text.h"
#else
#include "backends/freetype/FreeTypeText.h"
#include "backends/posix/PosixFileReader.h"
#endif

namespace fjv::testing {

std::shared_ptr<platform::TextRasteriser> DesktopText() {
#ifdef _WIN32
  return std::make_shared<platform::win32::GdiText>();
#else
  return std::make_shared<platform::freetype::FreeTypeText>();
#endif
}

const platform::FileReader& MachineFiles() {
#ifdef _WIN32
  static const platform::PortableFileReader files;
#else
  static const platform::PosixFileReader files;
#endif
  return files;
}

}  // namespace fjv::testing
