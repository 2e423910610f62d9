#pragma once
// The two signals by which a failed write would end the program silently.

namespace fjv::platform::posix {

// Ignores SIGPIPE (a write to a pipe nobody reads any more: a trace sent to `head`) and SIGXFSZ
// (a write past the file size limit): the write fails with EPIPE or EFBIG instead, and the
// program reports it as any output it cannot write, going on with the show.
void IgnoreOutputSignals();

}  // namespace fjv::platform::posix
