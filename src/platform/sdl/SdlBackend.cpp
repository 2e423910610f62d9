/*
 * Makes no backend: the result is null, with a message if `error` is given.
 */
#include "platform/sdl/SdlBackend.h"

namespace fjv::platform {

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& /*options*/, std::string* error) {
  if (error) *error = "the desktop display is not available yet";
  return nullptr;
}

}  // namespace fjv::platform
