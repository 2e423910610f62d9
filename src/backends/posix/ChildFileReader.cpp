#include "backends/posix/ChildFileReader.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace fjv::platform {

// A reader process and the program's end of the socket to it. It goes when the socket closes,
// and at the latest when the program does.
struct ChildFileReader::Process {
  Process(pid_t p, int f) : pid(p), fd(f), piece(kStreamPiece) {}
  ~Process() {
    ::close(fd);
    ::kill(pid, SIGKILL);
    if (!reap) return;
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  pid_t pid;
  int fd;
  // Where the answers' bytes land on their way to the sink: made once, with the process.
  std::vector<unsigned char> piece;
  // Waited for when it goes, but at the program's end: the program need not wait for the
  // process's teardown (its parent's successor reaps it), and every millisecond of waiting
  // there is a millisecond the screen stays saved after the user's key.
  bool reap = true;
};

struct ChildFileReader::Idle {
  std::mutex m;
  std::shared_ptr<Process> process;
};

namespace {

// What the program asks: the limit, the path's length, then the path.
struct Request {
  std::uint64_t limit = 0;
  std::uint64_t path_size = 0;
};
constexpr std::uint64_t kMostPath = 1 << 16;

// What the reader answers, frame by frame: the size the file said it had, its bytes in pieces
// (each frame followed by `size` bytes), and last the outcome (followed by the error's text).
enum Kind : std::uint32_t { kExpect = 1, kBytes = 2, kEnd = 3 };
struct Frame {
  std::uint32_t kind = 0;
  std::uint8_t missing = 0;
  std::uint8_t too_large = 0;
  std::uint16_t unused = 0;
  std::uint64_t size = 0;
};
constexpr std::uint64_t kMostError = 4096;

// Never SIGPIPE: the other end may be gone.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes every descriptor from 3 on but `a` and `b`.
void CloseAllBut(int a, int b) {
  if (a > b) std::swap(a, b);
  unsigned from = 3;
  for (const int keep : {a, b}) {
    if (keep < static_cast<int>(from)) continue;
    if (static_cast<unsigned>(keep) > from) ::close_range(from, static_cast<unsigned>(keep) - 1, 0);
    from = static_cast<unsigned>(keep) + 1;
  }
  ::close_range(from, ~0U, 0);
}

// In the reader process: a read's bytes sent on as they come. A program gone ends the process.
class Sender final : public ByteSink {
 public:
  explicit Sender(int fd) : fd_(fd) {}
  void Expect(std::size_t size) override { Send(kExpect, size, nullptr); }
  void Take(const unsigned char* bytes, std::size_t size) override { Send(kBytes, size, bytes); }

 private:
  void Send(Kind kind, std::size_t size, const unsigned char* bytes) const {
    Frame f;
    f.kind = kind;
    f.size = size;
    if (!WriteAll(fd_, &f, sizeof f) || (bytes && !WriteAll(fd_, bytes, size))) ::_exit(0);
  }
  int fd_;
};

// The reader process's life: one read after another until the program closes its end. No exit
// handlers on the way out: they are the program's.
[[noreturn]] void Serve(const FileReader& inner, int fd) {
  for (;;) {
    Request r;
    if (!ReadAll(fd, &r, sizeof r) || r.path_size > kMostPath) ::_exit(0);
    std::string path(r.path_size, '\0');
    if (!ReadAll(fd, path.data(), path.size())) ::_exit(0);
    Sender sink(fd);
    FileBytes answer;
    try {
      answer = inner.Stream(path, static_cast<std::size_t>(r.limit), sink);
    } catch (...) {
      answer = FileBytes{};
      answer.error = "out of memory";
    }
    Frame end;
    end.kind = kEnd;
    end.size = std::min<std::uint64_t>(answer.error.size(), kMostError);
    end.missing = answer.missing ? 1 : 0;
    end.too_large = answer.too_large ? 1 : 0;
    if (!WriteAll(fd, &end, sizeof end) || !WriteAll(fd, answer.error.data(), end.size)) ::_exit(0);
  }
}

std::shared_ptr<ChildFileReader::Process> StartProcess(const FileReader& inner, int keep) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  const pid_t program = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return nullptr;
  }
  if (child == 0) {
    // Gone with the program (with the thread that made it, strictly); the check after it
    // catches a program that ended before the line above.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != program) ::_exit(0);
    ::prctl(PR_SET_NAME, "fjv-reader");
    CloseAllBut(ends[1], keep);
    Serve(inner, ends[1]);
  }
  ::close(ends[1]);
  try {
    return std::make_shared<ChildFileReader::Process>(child, ends[0]);
  } catch (...) {
    ::close(ends[0]);
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    throw;
  }
}

// The answer of `p` to one read, its bytes given to `sink`; nothing when the process is gone or
// said something it should not. `heard` tells whether it answered anything at all.
std::optional<FileBytes> Ask(ChildFileReader::Process& p, const std::string& path, std::size_t limit, ByteSink& sink,
                             bool& heard) {
  Request r;
  r.limit = limit;
  r.path_size = path.size();
  if (r.path_size > kMostPath || !WriteAll(p.fd, &r, sizeof r) || !WriteAll(p.fd, path.data(), path.size()))
    return std::nullopt;
  std::vector<unsigned char>& piece = p.piece;
  std::size_t have = 0;
  for (;;) {
    Frame f;
    if (!ReadAll(p.fd, &f, sizeof f)) return std::nullopt;
    heard = true;
    if (f.kind == kExpect) {
      sink.Expect(static_cast<std::size_t>(std::min<std::uint64_t>(f.size, limit)));
    } else if (f.kind == kBytes) {
      if (f.size > limit - have) return std::nullopt;
      have += static_cast<std::size_t>(f.size);
      for (auto left = static_cast<std::size_t>(f.size); left > 0;) {
        const std::size_t n = std::min(left, piece.size());
        if (!ReadAll(p.fd, piece.data(), n)) return std::nullopt;
        sink.Take(piece.data(), n);
        left -= n;
      }
    } else if (f.kind == kEnd && f.size <= kMostError) {
      FileBytes out;
      out.error.resize(static_cast<std::size_t>(f.size));
      if (!ReadAll(p.fd, out.error.data(), out.error.size())) return std::nullopt;
      out.missing = f.missing != 0;
      out.too_large = f.too_large != 0;
      return out;
    } else {
      return std::nullopt;
    }
  }
}

// Keeps a whole file's bytes.
class Collector final : public ByteSink {
 public:
  Collector(std::vector<unsigned char>& bytes, std::size_t limit) : bytes_(bytes), limit_(limit) {}
  void Expect(std::size_t size) override { bytes_.reserve(std::min(size, limit_)); }
  void Take(const unsigned char* bytes, std::size_t size) override { bytes_.insert(bytes_.end(), bytes, bytes + size); }

 private:
  std::vector<unsigned char>& bytes_;
  std::size_t limit_;
};

}  // namespace

ChildFileReader::ChildFileReader(const FileReader& inner, int keep)
    : inner_(inner), keep_(keep), idle_(std::make_shared<Idle>()) {
  idle_->process = StartProcess(inner_, keep_);
}

ChildFileReader::~ChildFileReader() {
  const std::lock_guard lock(idle_->m);
  if (idle_->process) idle_->process->reap = false;
}

FileBytes ChildFileReader::Read(const std::string& path, std::size_t limit) const {
  std::vector<unsigned char> bytes;
  Collector sink(bytes, limit);
  FileBytes out = Stream(path, limit, sink);
  if (out.error.empty()) out.bytes = std::move(bytes);
  return out;
}

FileBytes ChildFileReader::Stream(const std::string& path, std::size_t limit, ByteSink& sink) const {
  const std::shared_ptr<Idle> idle = idle_;
  std::shared_ptr<Process> process;
  {
    const std::lock_guard lock(idle->m);
    process = std::move(idle->process);
  }
  bool fresh = !process;
  for (;;) {
    // Forked from the program as it is now: only when the first reader is busy with a read
    // that hangs, or gone.
    if (!process) process = StartProcess(inner_, keep_);
    if (!process) return inner_.Stream(path, limit, sink);  // no process to be had: read here
    bool heard = false;
    if (std::optional<FileBytes> answer = Ask(*process, path, limit, sink, heard)) {
      const std::lock_guard lock(idle->m);
      if (!idle->process) idle->process = std::move(process);
      return std::move(*answer);
    }
    process.reset();
    // A reader that had gone while it waited (a signal to the whole process group) is replaced
    // once; one that went during the read says so.
    if (heard || fresh) {
      FileBytes out;
      out.error = "the reading process ended without an answer";
      return out;
    }
    fresh = true;
  }
}

}  // namespace fjv::platform
