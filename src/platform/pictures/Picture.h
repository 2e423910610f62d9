#pragma once
// A picture as the program's picture boxes hold it: an immutable image, or nothing at all.
#include <memory>
#include <string>

#include "platform/machine/FileReader.h"
#include "platform/machine/Pixels.h"
#include "platform/pictures/BitmapCheck.h"

namespace fjv::platform {

class Picture {
 public:
  Picture() = default;  // the empty picture
  explicit Picture(Surface image) : image_(std::make_shared<const Surface>(std::move(image))) {}

  bool empty() const { return !image_ || image_->empty(); }
  // Only valid when not empty.
  const Surface& image() const { return *image_; }
  int width() const { return empty() ? 0 : image_->width(); }
  int height() const { return empty() ? 0 : image_->height(); }

 private:
  // Pictures never change once made, so copies may share the pixels; every holder still has
  // a picture of its own that no later load or clear of another holder can touch.
  std::shared_ptr<const Surface> image_;
};

// Decodes a bitmap held in memory; `name` names it in errors. Throws RuntimeError.
Picture DecodeBitmap(const unsigned char* data, std::size_t size, const std::string& name);

class BitmapStream;
// The picture the bitmap file at `path` gave to `stream` in a streamed read that ended as
// `outcome` said. Throws RuntimeError (file not found, or invalid picture) with the cause.
Picture PictureFromStream(const std::string& path, const FileBytes& outcome, BitmapStream& stream);

// Decodes the bitmap file at `path`, a path of this file system (the runtime finds it with
// Backend::FindFile), read with `files`. Throws RuntimeError (file not found, or invalid
// picture) with the cause.
// The empty path gives the empty picture.
Picture LoadPictureFile(const std::string& path, const FileReader& files);
// The same with the portable reader.
Picture LoadPictureFile(const std::string& path);

}  // namespace fjv::platform
