#pragma once
// How the runtime reads a file it was asked to load, whole or streamed piece by piece. A
// machine's reader opens the file once and looks at what it opened before reading: a FIFO, a
// device or a folder put where a file was expected is refused at once instead of blocking the
// program or feeding it for ever.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fjv::platform {

struct FileBytes {
  std::vector<unsigned char> bytes;
  std::string error;       // "" when the file was read; otherwise why not
  bool missing = false;    // nothing could be opened under the name (absent, or not allowed)
  bool too_large = false;  // the file holds more than the reader was allowed to take
};

// The answer for a file of more than the limit, the same from every reader.
FileBytes TooLarge();

// Where a streamed read puts the file's bytes as they come.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // The size the file said it had when it was opened, before any of its bytes; it may still
  // grow or shrink while it is read.
  virtual void Expect(std::size_t size) = 0;
  // The file's next `size` bytes.
  virtual void Take(const unsigned char* bytes, std::size_t size) = 0;
};

class FileReader {
 public:
  virtual ~FileReader() = default;
  // The bytes of the regular file at `path`; a file of more than `limit` bytes is refused.
  virtual FileBytes Read(const std::string& path, std::size_t limit) const = 0;
  // The same read, its bytes given to `sink` as they are read instead of kept: the answer holds
  // no bytes, and what the sink was given counts only when the answer has no error. This one
  // reads the file whole and gives it in one piece.
  virtual FileBytes Stream(const std::string& path, std::size_t limit, ByteSink& sink) const;
};

// Reads an opened file to its end, whatever size it said it had a moment ago (`expected`), but
// never more than one byte past `limit`: that byte tells a file that grew too large. `read_some`
// fills what it can of the room it is given and returns how many bytes it read, 0 at the end,
// or nothing after a failure, whose cause it puts in `error`.
using ReadSome = std::function<std::optional<std::size_t>(unsigned char* into, std::size_t room, std::string& error)>;
FileBytes ReadToEnd(std::size_t expected, std::size_t limit, const ReadSome& read_some);
// The same, the bytes given to `sink` a piece at a time (up to kStreamPiece bytes each) as they
// are read; `expected` is told to the sink first.
constexpr std::size_t kStreamPiece = std::size_t{64} * 1024;
FileBytes StreamToEnd(std::size_t expected, std::size_t limit, const ReadSome& read_some, ByteSink& sink);

// Standard C++ only, for machines without a reader of their own: it looks at the file by name
// before opening it, so it refuses what is not a regular file at that moment, but a FIFO put in
// its place between the look and the open would block it.
class PortableFileReader final : public FileReader {
 public:
  FileBytes Read(const std::string& path, std::size_t limit) const override;
  FileBytes Stream(const std::string& path, std::size_t limit, ByteSink& sink) const override;
};

}  // namespace fjv::platform
