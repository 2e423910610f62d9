#include "platform/machine/BackgroundRead.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fjv::platform {

// A thread for each read, which ends with it: between reads, and so at the program's end, there
// is no thread to wake and end, and none that would make its memory arena on its way out while
// the program frees its own. The reading thread only reads the name and hands the bytes over a
// piece at a time; the program's thread gives them to the sink and makes and frees everything
// else, so that the memory each read leaves behind is the same whichever thread is quicker.
struct BackgroundReader::Queue {
  explicit Queue(const FileReader& f) : files(f) {}
  const FileReader& files;
  std::mutex m;
  std::condition_variable changed;
  std::string path;
  std::size_t limit = 0;
  bool ended = false;    // the read has ended: its outcome or its failure is here
  bool reading = false;  // begun and not yet ended: the thread uses `files`
  // What the reading thread hands over: the size the file said it had, and a piece of it.
  // The piece's memory is made by the program's thread, once.
  std::optional<std::size_t> expected;
  std::vector<unsigned char> piece;
  std::size_t piece_size = 0;
  bool piece_full = false;
  FileBytes outcome;
  std::exception_ptr failure;
  bool quit = false;  // given up on, or the reader gone: what comes is dropped
};

// The reading thread's sink: each piece waits until the program's thread has taken the one
// before it.
class BackgroundReader::Handover final : public ByteSink {
 public:
  explicit Handover(Queue& q) : q_(q) {}
  void Expect(std::size_t size) override {
    {
      const std::lock_guard lock(q_.m);
      q_.expected = size;
    }
    q_.changed.notify_all();
  }
  void Take(const unsigned char* bytes, std::size_t size) override {
    while (size > 0) {
      std::unique_lock lock(q_.m);
      q_.changed.wait(lock, [&] { return q_.quit || !q_.piece_full; });
      if (q_.quit) return;
      const std::size_t n = std::min(size, q_.piece.size());
      std::memcpy(q_.piece.data(), bytes, n);
      q_.piece_size = n;
      q_.piece_full = true;
      lock.unlock();
      q_.changed.notify_all();
      bytes += n;
      size -= n;
    }
  }

 private:
  Queue& q_;
};

void BackgroundReader::Work(const std::shared_ptr<Queue>& queue) {
  Handover handover(*queue);
  // The name and the limit stay as they are until this read has ended.
  FileBytes outcome;
  std::exception_ptr failure;
  try {
    outcome = queue->files.Stream(queue->path, queue->limit, handover);
  } catch (...) {
    failure = std::current_exception();
  }
  {
    std::lock_guard lock(queue->m);
    queue->outcome = std::move(outcome);
    queue->failure = failure;
    queue->ended = true;
    queue->reading = false;
  }
  queue->changed.notify_all();
}

void BackgroundReader::Start(const std::string& path, std::size_t limit, ByteSink& sink) {
  sink_ = &sink;
  // The queue outlives the threads of the reads before: each is done with it but for its last
  // word (and one given up on has taken its queue along).
  if (!queue_) {
    queue_ = std::make_shared<Queue>(files_);
    queue_->piece.resize(kStreamPiece);
  }
  {
    std::lock_guard lock(queue_->m);
    queue_->path = path;
    queue_->limit = limit;
    queue_->ended = false;
    queue_->reading = true;
  }
  // (A read that ended in its sink's failure was never taken: its thread is done.)
  if (thread_.joinable()) thread_.join();
  try {
    thread_ = std::thread(Work, queue_);
  } catch (const std::system_error&) {
    // No thread to be had (the process at its limit, or a machine without threads, the
    // browser): the read is done here, as a plain one.
    FileBytes outcome;
    std::exception_ptr failure;
    try {
      outcome = files_.Stream(path, limit, sink);
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard lock(queue_->m);
    queue_->outcome = std::move(outcome);
    queue_->failure = failure;
    queue_->ended = true;
    queue_->reading = false;
  }
}

bool BackgroundReader::Wait(std::chrono::milliseconds most) {
  const auto until = std::chrono::steady_clock::now() + most;
  std::unique_lock lock(queue_->m);
  for (;;) {
    queue_->changed.wait_until(lock, until, [&] { return queue_->ended || queue_->expected || queue_->piece_full; });
    if (const std::optional<std::size_t> expected = std::exchange(queue_->expected, std::nullopt)) {
      lock.unlock();
      sink_->Expect(*expected);
      lock.lock();
      continue;
    }
    if (queue_->piece_full) {
      // The piece is this thread's until it is marked empty again.
      lock.unlock();
      sink_->Take(queue_->piece.data(), queue_->piece_size);
      lock.lock();
      queue_->piece_full = false;
      queue_->changed.notify_all();
      continue;
    }
    if (queue_->ended || std::chrono::steady_clock::now() >= until) return queue_->ended;
  }
}

bool BackgroundReader::Ended() {
  if (!queue_) return true;
  const std::lock_guard lock(queue_->m);
  return queue_->ended && !queue_->piece_full && !queue_->expected;
}

FileBytes BackgroundReader::Take() {
  // The thread has handed everything over and is on its way out.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(queue_->m);
  queue_->ended = false;
  sink_ = nullptr;
  if (std::exception_ptr failure = std::exchange(queue_->failure, nullptr)) std::rethrow_exception(failure);
  return std::move(queue_->outcome);
}

void BackgroundReader::Abandon() {
  sink_ = nullptr;
  if (thread_.joinable()) thread_.detach();
  if (!queue_) return;
  {
    std::lock_guard lock(queue_->m);
    queue_->quit = true;
  }
  queue_->changed.notify_all();
  queue_.reset();
}

BackgroundReader::~BackgroundReader() {
  if (!queue_) return;
  {
    std::unique_lock lock(queue_->m);
    // What comes from now on is dropped; the thread is done with `files` once its read has ended.
    queue_->quit = true;
    queue_->changed.notify_all();
    queue_->changed.wait(lock, [&] { return !queue_->reading; });
  }
  if (thread_.joinable()) thread_.join();
}

}  // namespace fjv::platform
