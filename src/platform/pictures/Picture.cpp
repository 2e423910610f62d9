#include "platform/pictures/Picture.h"

#include "platform/machine/Errors.h"
#include "platform/pictures/BitmapCheck.h"
#include "platform/pictures/BitmapDecode.h"

namespace fjv::platform {

Picture DecodeBitmap(const unsigned char* data, std::size_t size, const std::string& name) {
  BitmapInfo info;
  if (const std::string why = CheckBitmap(data, size, &info); !why.empty())
    throw RuntimeError(err::kInvalidPicture, name + ": " + why);
  return Picture(DecodeBitmapPixels(data, size, info));
}

Picture LoadPictureFile(const std::string& path, const FileReader& files) {
  if (path.empty()) return Picture();
  // What is checked and decoded is what this one read returned: the name is not looked at again.
  return PictureFromFile(path, files.Read(path, kMaxPictureFileBytes));
}

Picture PictureFromFile(const std::string& path, const FileBytes& file) {
  if (!file.error.empty())
    throw RuntimeError(file.missing ? err::kFileNotFound : err::kInvalidPicture, path + ": " + file.error);
  return DecodeBitmap(file.bytes.data(), file.bytes.size(), path);
}

Picture LoadPictureFile(const std::string& path) { return LoadPictureFile(path, PortableFileReader()); }

}  // namespace fjv::platform
