/*
 * Thin wrappers over C's stdio; OutputFile owns its stream and reports short writes and failed
 * flushes as false.
 */
#include "platform/machine/Output.h"

namespace fjv::platform {

void WriteOut(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void WriteErr(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

bool OutputFile::Open(const std::string& path) {
  file_.reset(std::fopen(path.c_str(), "wb"));
  return is_open();
}

bool OutputFile::Write(std::string_view text) {
  if (!file_) return false;
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) return false;
  return std::fflush(file_.get()) == 0;
}

bool OutputFile::Close() {
  if (!file_) return false;
  // Released first, so that the deleter does not close the stream a second time.
  return std::fclose(file_.release()) == 0;
}

}  // namespace fjv::platform
