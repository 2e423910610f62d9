#pragma once
// What an X server is, whatever its display is called: ":1", ":1.0", "unix:1" and
// "localhost:1" all name the same server, and one name can stand for two servers in turn.
#include <string>

namespace fjv::platform::sdl {

// A name for the X server that DISPLAY reaches, the same for every way of reaching it: a random
// token the first copy of the program leaves on the server's root window (under a server grab,
// so that two copies starting together agree), read back by every later one. It lasts as long as
// the server. "" when the server cannot be reached or will not keep the token.
std::string X11ServerIdentity();

}  // namespace fjv::platform::sdl
