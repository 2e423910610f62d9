/*
 * Reads a whole regular file into memory, reporting failure through the result's `error` instead
 * of throwing.
 */
#include "platform/FileReader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fjv::platform {

FileBytes PortableFileReader::Read(const std::string& path, std::size_t limit) const {
  namespace fs = std::filesystem;
  FileBytes out;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    out.missing = true;
    out.error = ec ? ec.message() : "no such file";
    return out;
  }
  if (!fs::is_regular_file(st)) {
    out.error = "not a regular file";
    return out;
  }
  // This only refuses early; if the size can't be had, the loop still enforces the limit.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > limit) {
    out.error = "file too large";
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.missing = true;
    out.error = "cannot be opened for reading";
    return out;
  }
  // Read to the end, whatever the size said a moment ago, but never past the limit.
  char chunk[1 << 16];
  // The last short read sets the fail state yet delivers bytes, hence the gcount test: 70000 bytes
  // arrive as 65536 and then 4464.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    out.bytes.insert(out.bytes.end(), chunk, chunk + in.gcount());
    if (out.bytes.size() > limit) {
      out.bytes.clear();
      out.error = "file too large";
      return out;
    }
  }
  return out;
}

}  // namespace fjv::platform
