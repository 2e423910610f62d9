#pragma once
// A reader whose reads happen in a process of its own. A read that a hung file system keeps
// waiting (a FUSE file system, an NFS share) holds the thread that made it in the kernel, where
// no signal reaches it, and a process cannot end while one of its threads is held there: with
// the read in another process, the program can end whenever it is asked to, and the reader
// goes once the file system answers.
#include <memory>

#include "platform/machine/FileReader.h"

namespace fjv::platform {

class ChildFileReader final : public FileReader {
 public:
  // Starts the reader process, a fork of the program as it is now: make this early, while the
  // program is small and holds nothing a reader must not (a lock, a display connection). The
  // process reads with `inner` (which must outlive every read) and keeps of the program's
  // descriptors only `keep` (one the inner reader reads with, or -1). It serves one read after
  // another; a read that hangs keeps it, and the next read gets a new one, forked then.
  ChildFileReader(const FileReader& inner, int keep);
  ~ChildFileReader() override;
  ChildFileReader(const ChildFileReader&) = delete;
  ChildFileReader& operator=(const ChildFileReader&) = delete;

  FileBytes Read(const std::string& path, std::size_t limit) const override;
  FileBytes Stream(const std::string& path, std::size_t limit, ByteSink& sink) const override;

  struct Process;
  struct Idle;

 private:
  const FileReader& inner_;
  int keep_;
  // The process waiting for a read; shared with the reads under way, which may outlive this reader.
  std::shared_ptr<Idle> idle_;
};

}  // namespace fjv::platform
