#pragma once
// The file reader of POSIX machines: one open that cannot block, then a look at what was opened.
#include "platform/FileReader.h"

namespace fjv::platform {

class PosixFileReader final : public FileReader {
 public:
  FileBytes Read(const std::string& path, std::size_t limit) const override;
};

}  // namespace fjv::platform
