#pragma once
// A reader whose reads happen in a child process. A read that a hung file system keeps waiting
// (a FUSE file system, an NFS share) holds the thread that made it in the kernel, where no
// signal reaches it, and a process cannot end while one of its threads is held there: with the
// read in a child, the program can end whenever it is asked to, and the child goes once the
// file system answers.
#include "platform/machine/FileReader.h"

namespace fjv::platform {

class ChildFileReader final : public FileReader {
 public:
  // Reads with `inner` (which must outlive this reader) in a child process made for each read,
  // which keeps of the program's descriptors only `keep` (one the inner reader reads with, or
  // -1): a lock or a connection of the program's must not live on in a child that hangs.
  ChildFileReader(const FileReader& inner, int keep) : inner_(inner), keep_(keep) {}

  FileBytes Read(const std::string& path, std::size_t limit) const override;

 private:
  const FileReader& inner_;
  int keep_;
};

}  // namespace fjv::platform
