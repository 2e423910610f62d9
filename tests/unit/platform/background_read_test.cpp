// The thread a read is done on ends with the read: a reader between reads has no thread that the
// program, on its way out, would have to wake and end. The reader here notes the end of each
// thread it was called on, and what each read brought is still what was read.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/machine/BackgroundRead.h"
#include "platform/machine/FileReader.h"

namespace fjv::platform {
namespace {

// Counts the threads it read on that have ended since.
class ThreadNotingReader final : public FileReader {
 public:
  FileBytes Read(const std::string& path, std::size_t) const override {
    // Made on the first read of each thread, gone with the thread.
    thread_local const Sentinel sentinel(*this);
    (void)sentinel;
    FileBytes out;
    out.bytes.assign(path.begin(), path.end());
    return out;
  }

  // Whether `n` of the threads read on have ended, waiting a while for them.
  bool AwaitEnded(int n) const {
    std::unique_lock lock(m_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return ended_ >= n; });
  }

 private:
  struct Sentinel {
    explicit Sentinel(const ThreadNotingReader& r) : reader(r) {}
    ~Sentinel() {
      {
        const std::lock_guard lock(reader.m_);
        ++reader.ended_;
      }
      reader.changed_.notify_all();
    }
    const ThreadNotingReader& reader;
  };

  mutable std::mutex m_;
  mutable std::condition_variable changed_;
  mutable int ended_ = 0;
};

class Collect final : public ByteSink {
 public:
  void Expect(std::size_t) override {}
  void Take(const unsigned char* bytes, std::size_t size) override { got.insert(got.end(), bytes, bytes + size); }
  std::vector<unsigned char> got;
};

TEST(BackgroundRead, EachReadsThreadEndsOnceTheReadIsTaken) {
  ThreadNotingReader files;
  BackgroundReader reader(files);
  const char* names[] = {"first", "second", "third"};
  int read = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Collect sink;
    reader.Start(name, 1024, sink);
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) ended = reader.Wait(std::chrono::milliseconds(10));
    ASSERT_TRUE(ended) << "the read never ended";
    const FileBytes outcome = reader.Take();
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(std::string(sink.got.begin(), sink.got.end()), name);
    ++read;
    // Nothing is read now: the thread that read is gone, while the reader lives on.
    ASSERT_TRUE(files.AwaitEnded(read)) << "the thread of a read that was taken lives on";
  }
}

}  // namespace
}  // namespace fjv::platform
