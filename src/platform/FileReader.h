#pragma once
// How the runtime reads a whole file it was asked to load. A machine's reader opens the file
// once and looks at what it opened before reading: a FIFO, a device or a folder put where a
// file was expected is refused at once instead of blocking the program or feeding it for ever.
#include <cstddef>
#include <string>
#include <vector>

namespace fjv::platform {

struct FileBytes {
  std::vector<unsigned char> bytes;
  std::string error;     // "" when the file was read; otherwise why not
  bool missing = false;  // nothing could be opened under the name (absent, or not allowed)
};

class FileReader {
 public:
  virtual ~FileReader() = default;
  // The bytes of the regular file at `path`; a file of more than `limit` bytes is refused.
  virtual FileBytes Read(const std::string& path, std::size_t limit) const = 0;
};

// Standard C++ only, for machines without a reader of their own: it looks at the file by name
// before opening it, so it refuses what is not a regular file at that moment, but a FIFO put in
// its place between the look and the open would block it.
class PortableFileReader final : public FileReader {
 public:
  FileBytes Read(const std::string& path, std::size_t limit) const override;
};

}  // namespace fjv::platform
