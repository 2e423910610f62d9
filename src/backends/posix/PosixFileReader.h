#pragma once
// The file reader of POSIX machines: one open that cannot block, then a look at what was opened.
#include <string>
#include <utility>

#include "platform/machine/FileReader.h"

namespace fjv::platform {

class PosixFileReader final : public FileReader {
 public:
  PosixFileReader() = default;
  // Reads a file named as lying directly in `folder` from the folder open as `folder_fd`
  // (kept open by the caller), whatever has become of the folder's name since it was opened:
  // a folder moved away is still read, one deleted or put in its place is not.
  PosixFileReader(std::string folder, int folder_fd) : folder_(std::move(folder)), folder_fd_(folder_fd) {}

  FileBytes Read(const std::string& path, std::size_t limit) const override;
  FileBytes Stream(const std::string& path, std::size_t limit, ByteSink& sink) const override;

 private:
  int Open(const std::string& path, int flags) const;
  int OpenRegular(const std::string& path, std::size_t limit, std::size_t& size, FileBytes& out) const;

  std::string folder_;
  int folder_fd_ = -1;
};

}  // namespace fjv::platform
