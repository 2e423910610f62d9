// The frames SDL hands to the X server travel through System V shared memory, in segments SDL
// makes readable and writable by every user of the machine (mode 0777): anyone could read the
// screen, or write into it. Every segment this process makes is its user's alone (0600). The X server
// is given the segment by this process, and the server may attach it (it runs as the user, or
// as root); where it may not, SDL sends the frames through the connection instead.
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int shmget(key_t key, size_t size, int flags) noexcept {
  const int mode = flags & (S_IRUSR | S_IWUSR);
  return static_cast<int>(::syscall(SYS_shmget, key, size, (flags & ~0777) | mode));
}
