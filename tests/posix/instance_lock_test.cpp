// One copy per user and display: the lock, its folder, and a holder that dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "backends/posix/InstanceLock.h"

#include "support/Harness.h"

namespace fjv::platform::posix {
namespace {

// The key alone decides who collides: the same folder with another display's key stays free. a and
// b live in one process, so the lock must belong to the object and not to the process.
TEST(InstanceLock, SecondHolderOfTheSameKeyIsRefusedUntilTheFirstLetsGo) {
  const std::string dir = testing::TempDir("lock");
  InstanceLock a, b, c;
  EXPECT_TRUE(a.Acquire(dir, "x11::0"));
  EXPECT_FALSE(b.Acquire(dir, "x11::0"));
  EXPECT_TRUE(c.Acquire(dir, "x11::1"));  // another display
  a.Release();
  EXPECT_TRUE(b.Acquire(dir, "x11::0"));
}

TEST(InstanceLock, AKilledHolderLeavesNoStaleLock) {
  const std::string dir = testing::TempDir("lock");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held;
    // Taken after the fork, so the lock is the child's own. The byte sent next tells the parent
    // that the attempt is over; without it the parent could try first and win.
    const char ok = held.Acquire(dir, "k") ? '1' : '0';
    (void)!::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, '1');
  InstanceLock mine;
  EXPECT_FALSE(mine.Acquire(dir, "k"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // SIGKILL lets no destructor run, so only the process's death can free the lock. The waitpid
  // before this makes sure the child has ended, as kill merely sends the signal.
  EXPECT_TRUE(mine.Acquire(dir, "k"));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(InstanceLock, FolderIsTheUsersOwnAndNeverAShared) {
  namespace fs = std::filesystem;
  const std::string home = testing::TempDir("home");
  const std::string shared = testing::TempDir("shared");
  ::chmod(shared.c_str(), 01777);  // like /tmp: anyone may create names in it
  const char* old_home = std::getenv("HOME");
  const char* old_xdg = std::getenv("XDG_RUNTIME_DIR");
  // Copied because setenv may invalidate what getenv returned; afterwards the old pointers serve
  // only to tell set from unset.
  const std::string saved_home = old_home ? old_home : "", saved_xdg = old_xdg ? old_xdg : "";
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", shared.c_str(), 1);
  const std::string chosen = PrivateLockDirectory();
  // The runtime folder has mode 01777 here, so it is passed over for one under HOME.
  EXPECT_EQ(chosen, home + "/.cache/fjordvue");
  struct stat st {};
  ASSERT_EQ(::stat(chosen.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::string xdg = testing::TempDir("xdg");
  ::chmod(xdg.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", xdg.c_str(), 1);
  // With mode 0700 the runtime folder itself is chosen.
  EXPECT_EQ(PrivateLockDirectory(), xdg);
  if (old_home) ::setenv("HOME", saved_home.c_str(), 1);
  if (old_xdg) ::setenv("XDG_RUNTIME_DIR", saved_xdg.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace fjv::platform::posix
