/*
 * Reads a file whole or in pieces under a size limit. The portable reader has OpenPortable check
 * and open the file, wraps the handle with ReadFrom, and lets ReadToEnd or StreamToEnd pull from
 * it until a read returns 0. The size found at the opening is only a hint, so both loops hold the
 * bytes that really come against the limit again.
 */
#include "platform/machine/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fjv::platform {

FileBytes TooLarge() {
  FileBytes out;
  out.error = "file too large";
  out.too_large = true;
  return out;
}

FileBytes FileReader::Stream(const std::string& path, std::size_t limit, ByteSink& sink) const {
  FileBytes out = Read(path, limit);
  if (!out.error.empty()) return out;
  sink.Expect(out.bytes.size());
  if (!out.bytes.empty()) sink.Take(out.bytes.data(), out.bytes.size());
  out.bytes = {};
  return out;
}

FileBytes ReadToEnd(std::size_t expected, std::size_t limit, const ReadSome& read_some) {
  FileBytes out;
  // The spare byte lets a file of the expected size end without growing the buffer: 100 bytes get
  // room for 101, and the last read is offered 1 and returns 0.
  out.bytes.resize(std::min(expected, limit) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == out.bytes.size()) {
      if (have > limit) break;
      // Doubling stops at one past the limit: with a limit of 10 and 3 bytes expected the buffer
      // goes 4, 8, 11, and a full 11 means too large.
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

FileBytes StreamToEnd(std::size_t expected, std::size_t limit, const ReadSome& read_some, ByteSink& sink) {
  FileBytes out;
  sink.Expect(expected);
  // On the heap: a browser's stack is small.
  std::vector<unsigned char> piece(std::min(kStreamPiece, limit + 1));
  std::size_t have = 0;
  for (;;) {
    // One byte past the limit at most: it tells a file that grew too large.
    const std::size_t room = std::min(piece.size(), limit + 1 - have);
    const std::optional<std::size_t> n = read_some(piece.data(), room, out.error);
    if (!n) return out;
    if (*n == 0) return out;
    // The total so far never passes the limit, so the subtraction cannot wrap. The piece that
    // crosses it is withheld from the sink, though earlier ones were already given.
    if (*n > limit - have) return TooLarge();
    have += *n;
    sink.Take(piece.data(), *n);
  }
}

namespace {

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// The file at `path` opened for reading, its size in `size` (0 when unknown), or nothing with
// the cause in `out`.
File OpenPortable(const std::string& path, std::size_t limit, std::size_t& size, FileBytes& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    out.missing = true;
    out.error = ec ? ec.message() : "no such file";
    return nullptr;
  }
  if (!fs::is_regular_file(st)) {
    out.error = "not a regular file";
    return nullptr;
  }
  const std::uintmax_t bytes = fs::file_size(path, ec);
  if (!ec && bytes > limit) {
    out = TooLarge();
    return nullptr;
  }
  // An unknown size is no failure: ReadToEnd then starts with one byte and doubles.
  size = ec ? 0 : static_cast<std::size_t>(bytes);
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    out.missing = true;
    out.error = "cannot be opened for reading";
  }
  return f;
}

// Borrows the handle, so the caller's File has to outlive the returned function.
ReadSome ReadFrom(std::FILE* f) {
  return [f](unsigned char* into, std::size_t room, std::string& error) -> std::optional<std::size_t> {
    const std::size_t n = std::fread(into, 1, room, f);
    // A count of 0 is the end or a failure, and ferror tells which.
    if (n == 0 && std::ferror(f)) {
      error = std::strerror(errno);
      return std::nullopt;
    }
    return n;
  };
}

}  // namespace

FileBytes PortableFileReader::Read(const std::string& path, std::size_t limit) const {
  FileBytes out;
  std::size_t size = 0;
  const File f = OpenPortable(path, limit, size, out);
  if (!f) return out;
  return ReadToEnd(size, limit, ReadFrom(f.get()));
}

FileBytes PortableFileReader::Stream(const std::string& path, std::size_t limit, ByteSink& sink) const {
  FileBytes out;
  std::size_t size = 0;
  const File f = OpenPortable(path, limit, size, out);
  if (!f) return out;
  return StreamToEnd(size, limit, ReadFrom(f.get()), sink);
}

}  // namespace fjv::platform
