#pragma once
// Files read on a thread of their own, so that the program can go on taking input while a slow
// file system (a disk spinning up, a network share that hangs) keeps it waiting.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "platform/machine/FileReader.h"

namespace fjv::platform {

class BackgroundReader {
 public:
  // Reads with `files`, which must outlive every read: a read given up on goes on alone to its
  // end (or hangs on for ever), and what it brings is dropped.
  explicit BackgroundReader(const FileReader& files) : files_(files) {}
  // Ends the thread, once it is done with its read.
  ~BackgroundReader();
  BackgroundReader(const BackgroundReader&) = delete;
  BackgroundReader& operator=(const BackgroundReader&) = delete;

  // Starts reading `path`; the read before it has been taken or given up on.
  void Start(const std::string& path, std::size_t limit);
  // True once the read has ended, after waiting for it at most `most`.
  bool Wait(std::chrono::milliseconds most);
  // What the read brought, once it has ended; rethrows what the reader threw.
  FileBytes Take();
  // Gives up on the read under way: the thread is left to it, and the next read gets a thread
  // of its own.
  void Abandon();

 private:
  struct Queue;
  static void Work(std::shared_ptr<Queue> queue);

  const FileReader& files_;
  // Shared with the thread, which may outlive this reader.
  std::shared_ptr<Queue> queue_;
  std::thread thread_;
};

}  // namespace fjv::platform
