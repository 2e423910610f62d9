#pragma once
// The pictures built into the program: its icon and the setup dialog's picture.
#include "platform/machine/Pixels.h"
#include "platform/pictures/Picture.h"

namespace fjv::platform {

// The setup dialog's picture, 121 x 89 pixels.
Picture SetupPicture();
// The program icon, 32 x 32 pixels; decoded once, it lives as long as the program.
const Surface& ProgramIcon();

}  // namespace fjv::platform
