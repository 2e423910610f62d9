#include "backends/sdl/SdlSessionBus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace fjv::platform::sdl {

void GoWithoutAStartedBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  // The bus of a session that systemd runs, which the library finds without being told.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    struct stat st {};
    if (::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;
  }
  // Of no kind the library knows: it fails at once, where no address at all starts a bus.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "none:", 0);
}

}  // namespace fjv::platform::sdl
