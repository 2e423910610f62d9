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
  // Waits for the read under way to end. Each read has a thread of its own, which ends once it
  // has handed its read over: a reader between reads has no thread to end.
  ~BackgroundReader();
  BackgroundReader(const BackgroundReader&) = delete;
  BackgroundReader& operator=(const BackgroundReader&) = delete;

  // Starts streaming `path` into `sink`, which must live until the read has been taken or given
  // up on; the read before it has been taken or given up on. The sink is given the bytes on
  // this thread, in Wait, never on the reading thread.
  void Start(const std::string& path, std::size_t limit, ByteSink& sink);
  // Gives the sink what has come, until the read has ended or `most` has passed; true once it
  // has ended and the sink has had everything. Throws what the sink throws.
  bool Wait(std::chrono::milliseconds most);
  // How the read ended, once Wait said so (no bytes: the sink has had them); rethrows what the
  // reader threw.
  FileBytes Take();
  // Gives up on the read under way: its thread is left to it.
  void Abandon();
  // True once the read has ended and the sink has had everything.
  bool Ended();

 private:
  struct Queue;
  class Handover;
  // The thread keeps its own copy of the queue, which this refers to, for as long as it runs.
  static void Work(const std::shared_ptr<Queue>& queue);

  const FileReader& files_;
  // Shared with the reading thread, which may outlive this reader.
  std::shared_ptr<Queue> queue_;
  // The read's thread, joined as its read is taken: what it leaves in memory is gone by then,
  // the same on every run however quick the thread is to end.
  std::thread thread_;
  ByteSink* sink_ = nullptr;  // the read's, while it is under way
};

}  // namespace fjv::platform
