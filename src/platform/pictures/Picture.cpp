/*
 * Makes pictures from bitmap bytes in memory or from a file streamed through a reader, turning
 * each refusal into a RuntimeError that starts with the picture's name or path.
 */
#include "platform/pictures/Picture.h"

#include "platform/machine/Errors.h"
#include "platform/pictures/BitmapCheck.h"
#include "platform/pictures/BitmapDecode.h"
#include "platform/pictures/BitmapStream.h"

namespace fjv::platform {

Picture DecodeBitmap(const unsigned char* data, std::size_t size, const std::string& name) {
  BitmapInfo info;
  if (const std::string why = CheckBitmap(data, size, &info); !why.empty())
    throw RuntimeError(err::kInvalidPicture, name + ": " + why);
  // `info` is filled only when the check passes, so decoding must come after it.
  return Picture(DecodeBitmapPixels(data, size, info));
}

Picture LoadPictureFile(const std::string& path, const FileReader& files) {
  // An empty path means an empty picture, not an error, and the reader is never asked.
  if (path.empty()) return Picture();
  // What is checked and decoded is what this one read returned: the name is not looked at again.
  BitmapStream stream;
  const FileBytes outcome = files.Stream(path, kMaxPictureFileBytes, stream);
  return PictureFromStream(path, outcome, stream);
}

Picture PictureFromStream(const std::string& path, const FileBytes& outcome, BitmapStream& stream) {
  // The reader's error goes first: Finish would judge whatever bytes had come and could blame the
  // bitmap instead.
  if (!outcome.error.empty())
    throw RuntimeError(outcome.missing ? err::kFileNotFound : err::kInvalidPicture, path + ": " + outcome.error);
  return stream.Finish(path);
}

Picture LoadPictureFile(const std::string& path) { return LoadPictureFile(path, PortableFileReader()); }

}  // namespace fjv::platform
