#pragma once
// --enable HOST and --disable HOST: the saver put into (or taken out of) the user's own settings
// of a screen-saver host. XScreenSaver is the one host whose list needs it (XScreenSaverFile.h);
// the others find the saver by the files the package installs.
#include <functional>
#include <string>

namespace fjv {

// What the machine tells of its user.
struct UserPlace {
  std::string home;                                      // the home folder; "" when unknown
  std::string xscreensaver_defaults;                     // XScreenSaver's own defaults (its app-defaults file)
  std::function<bool(const std::string& program)> runs;  // a program of this user's is running
};

// The hosts --enable and --disable know.
bool KnownHost(const std::string& host);

// What --enable or --disable did: one line, for the standard output when it was done, for the
// standard error when it could not be.
struct HostChange {
  int status = 0;  // the exit status: 0, or 1 when nothing could be done
  std::string message;
};

// Does what --enable (`enable`) or --disable asks for `host`.
HostChange SetHost(const std::string& host, bool enable, const UserPlace& user);

}  // namespace fjv
