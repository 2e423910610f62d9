// A picture on a file system that keeps the reader waiting (a disk spinning up, a network share
// that hangs) does not hold up the input: a key or a pointer step that comes while it is read
// ends the show at once, the read left behind and nothing of it shown. The slow disk here is a
// reader that waits until it is let go, as a hung file system does, before it reads the file.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/machine/FileReader.h"

#include "support/Harness.h"

namespace fjv {
namespace {

class HungReader final : public platform::FileReader {
 public:
  platform::FileBytes Read(const std::string& path, std::size_t limit) const override {
    std::unique_lock lock(m_);
    ++started_;
    changed_.notify_all();
    // Let go by the test, or at the latest after a while, so that a program that waits for the
    // read fails its test instead of hanging it.
    changed_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
    lock.unlock();
    platform::FileBytes out = testing::MachineFiles().Read(path, limit);
    lock.lock();
    ++ended_;
    changed_.notify_all();
    return out;
  }

  int started() const {
    std::lock_guard lock(m_);
    return started_;
  }
  // Whether a read has begun, waiting a while for one: the reading thread may start late.
  bool AwaitStart() const {
    std::unique_lock lock(m_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return started_ > 0; });
  }
  int ended() const {
    std::lock_guard lock(m_);
    return ended_;
  }
  // Lets every read go on and waits until they have ended: the reader outlives its reads.
  void ReleaseAndWait() {
    std::unique_lock lock(m_);
    released_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return ended_ == started_; });
  }

 private:
  mutable std::mutex m_;
  mutable std::condition_variable changed_;
  mutable int started_ = 0;
  mutable int ended_ = 0;
  bool released_ = false;
};

TEST(SlowPicture, InputDuringTheReadEndsTheShowAndLeavesTheReadBehind) {
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"a key", "0 key 65"},
      {"a pointer step", "0 move 100 100\n0 move 400 400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HungReader reader;
    {
      platform::HeadlessOptions o;
      o.files = &reader;
      o.events = testing::Script(c.script);
      testing::Show s(o);
      const int status = s.ExpectEnd([&] { s.Load(s.st.form1.Picture1, "01cs01.bmp"); });
      EXPECT_EQ(status, 0) << "the show did not end while the picture was read";
      EXPECT_TRUE(reader.AwaitStart()) << "the picture was never read";
      EXPECT_EQ(reader.ended(), 0) << "the show waited for the read";
      EXPECT_TRUE(s.Named("load").empty()) << "the picture was taken in";
      EXPECT_TRUE(s.st.form1.Picture1.GetPicture().empty()) << "the picture was shown";
    }
    reader.ReleaseAndWait();
  }
}

TEST(SlowPicture, WithoutInputTheShowWaitsForTheWholePicture) {
  HungReader reader;
  {
    platform::HeadlessOptions o;
    o.files = &reader;
    testing::Show s(o);
    std::thread release([&] {
      // Only once the read is under way.
      reader.AwaitStart();
      reader.ReleaseAndWait();
    });
    const long long before = s.now();
    s.Load(s.st.form1.Picture1, "01cs01.bmp");
    release.join();
    EXPECT_EQ(s.now(), before) << "the show's own time went on during the read";
    ASSERT_EQ(s.Named("load").size(), 1u);
    EXPECT_FALSE(s.st.form1.Picture1.GetPicture().empty());
  }
}

}  // namespace
}  // namespace fjv
