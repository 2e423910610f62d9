#pragma once
// What the program writes out: its words on the standard output and error, and the files it
// writes itself (the trace, a settings file). Through C's stdio, never the C++ streams: their
// start-up and locale would cost every run half a megabyte of resident memory.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace fjv::platform {

// `text` as it is, on the standard output (buffered as C's stdout is) or the standard error.
void WriteOut(std::string_view text);
void WriteErr(std::string_view text);

// A file written from its start, in binary ("\n" stays one byte on every system).
class OutputFile {
 public:
  // Creates the file or empties it; false when it cannot be, errno saying why.
  bool Open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  // Writes `text` and hands it to the system at once, so that it is on disk whenever the
  // program ends; false when not all of it got there, errno saying why.
  bool Write(std::string_view text);
  // False when what was written did not all reach the file.
  bool Close();

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace fjv::platform
