#include "platform/machine/FileReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fjv::platform {

FileBytes TooLarge() {
  FileBytes out;
  out.error = "file too large";
  out.too_large = true;
  return out;
}

FileBytes ReadToEnd(std::size_t expected, std::size_t limit, const ReadSome& read_some) {
  FileBytes out;
  out.bytes.resize(std::min(expected, limit) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == out.bytes.size()) {
      if (have > limit) break;
      out.bytes.resize(std::min(2 * have, limit + 1));
    }
    const std::optional<std::size_t> n = read_some(out.bytes.data() + have, out.bytes.size() - have, out.error);
    if (!n) {
      out.bytes.clear();
      return out;
    }
    if (*n == 0) break;
    have += *n;
  }
  if (have > limit) return TooLarge();
  out.bytes.resize(have);
  return out;
}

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
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > limit) return TooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.missing = true;
    out.error = "cannot be opened for reading";
    return out;
  }
  return ReadToEnd(ec ? 0 : static_cast<std::size_t>(size), limit,
                   [&](unsigned char* into, std::size_t room, std::string&) -> std::optional<std::size_t> {
                     in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(room));
                     return static_cast<std::size_t>(in.gcount());
                   });
}

}  // namespace fjv::platform
