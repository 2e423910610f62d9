#pragma once
// The file reader of Windows: one open by the file's UTF-16 name, then a look at what was opened.
#include "platform/machine/FileReader.h"

namespace fjv::platform::win32 {

class Win32FileReader final : public FileReader {
 public:
  FileBytes Read(const std::string& path, std::size_t limit) const override;
};

}  // namespace fjv::platform::win32
