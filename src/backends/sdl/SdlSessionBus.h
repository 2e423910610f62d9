#pragma once
// SDL talks to the user's session bus (for input methods). Where the session has none, the bus
// library would start one through dbus-launch: a daemon that outlives the show, which a screen
// saver has no business leaving behind. There the program goes without a bus.

namespace fjv::platform::sdl {

// Before SDL starts: with no session bus to be found, an address that reaches none.
void GoWithoutAStartedBus();

}  // namespace fjv::platform::sdl
