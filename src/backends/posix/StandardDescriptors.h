#pragma once
// The three standard descriptors, made sure of before anything else opens a file.

namespace fjv::platform::posix {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with one
// of them closed would otherwise hand that number to the next file it opens (the display's
// connection, the trace), and its error messages would be written into that file.
void OpenClosedStandardDescriptors();

}  // namespace fjv::platform::posix
