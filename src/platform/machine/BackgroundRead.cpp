#include "platform/machine/BackgroundRead.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>

namespace fjv::platform {

// One thread for all the reads of a run. Everything but the file's bytes is made and freed by
// the program's thread: the reading thread only reads the name and hands back the bytes, so
// the memory each read leaves behind is the same whichever thread is quicker.
struct BackgroundReader::Queue {
  explicit Queue(const FileReader& f) : files(f) {}
  const FileReader& files;
  std::mutex m;
  std::condition_variable changed;
  std::string path;
  std::size_t limit = 0;
  bool asked = false;    // a read is waiting to begin
  bool ended = false;    // the read has ended: its bytes or its failure are here
  bool reading = false;  // asked for and not yet ended: the thread uses `files`
  FileBytes bytes;
  std::exception_ptr failure;
  bool quit = false;
};

void BackgroundReader::Work(std::shared_ptr<Queue> queue) {
  for (;;) {
    {
      std::unique_lock lock(queue->m);
      queue->changed.wait(lock, [&] { return queue->quit || queue->asked; });
      if (!queue->asked) return;
      queue->asked = false;
    }
    // The name and the limit stay as they are until this read has ended.
    FileBytes bytes;
    std::exception_ptr failure;
    try {
      bytes = queue->files.Read(queue->path, queue->limit);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard lock(queue->m);
      queue->bytes = std::move(bytes);
      queue->failure = failure;
      queue->ended = true;
      queue->reading = false;
    }
    queue->changed.notify_all();
  }
}

void BackgroundReader::Start(const std::string& path, std::size_t limit) {
  // A reader whose thread could not be had tries again for each read.
  if (!queue_ || !thread_.joinable()) {
    auto queue = std::make_shared<Queue>(files_);
    try {
      thread_ = std::thread(Work, queue);
      queue_ = std::move(queue);
    } catch (const std::system_error&) {
      // No thread to be had (the process at its limit, or a machine without threads, the
      // browser): the read is done here, as a plain one.
      try {
        queue->bytes = files_.Read(path, limit);
      } catch (...) {
        queue->failure = std::current_exception();
      }
      queue->ended = true;
      queue_ = std::move(queue);
      return;
    }
  }
  {
    std::lock_guard lock(queue_->m);
    queue_->path = path;
    queue_->limit = limit;
    queue_->ended = false;
    queue_->asked = true;
    queue_->reading = true;
  }
  queue_->changed.notify_all();
}

bool BackgroundReader::Wait(std::chrono::milliseconds most) {
  std::unique_lock lock(queue_->m);
  return queue_->changed.wait_for(lock, most, [&] { return queue_->ended; });
}

FileBytes BackgroundReader::Take() {
  std::lock_guard lock(queue_->m);
  queue_->ended = false;
  if (std::exception_ptr failure = std::exchange(queue_->failure, nullptr)) std::rethrow_exception(failure);
  return std::move(queue_->bytes);
}

void BackgroundReader::Abandon() {
  if (!queue_) return;
  {
    std::lock_guard lock(queue_->m);
    queue_->quit = true;
  }
  queue_->changed.notify_all();
  if (thread_.joinable()) thread_.detach();
  queue_.reset();
}

BackgroundReader::~BackgroundReader() {
  if (!queue_) return;
  bool reading = false;
  {
    std::lock_guard lock(queue_->m);
    queue_->quit = true;
    reading = queue_->reading;
  }
  queue_->changed.notify_all();
  if (!thread_.joinable()) return;
  // A thread between reads touches nothing but its queue, which it keeps alive: it is left to
  // end on its own, so that a program on its way out does not wait until the thread has been
  // given a processor to wake on.
  if (reading) thread_.join();
  else thread_.detach();
}

}  // namespace fjv::platform
