#pragma once
#include <string>

#include "platform/machine/Pixels.h"

namespace fjv::platform {

// Writes the surface as an 8-bit RGB PNG file; false (with `error` set) when that fails.
bool WritePng(const std::string& path, const Surface& image, std::string* error = nullptr);

// Reads an 8-bit RGB or RGBA PNG file (tests compare against them); empty surface on failure.
Surface ReadPng(const std::string& path);

}  // namespace fjv::platform
