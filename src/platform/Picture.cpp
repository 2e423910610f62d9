/*
 * Turns bitmap bytes, from memory or from a file, into a Picture. The file path checks and reads
 * the file, then joins the in-memory path, where the headers are checked before SDL decodes and
 * the pixels are copied into our own Surface. Failures are raised as RuntimeError with the name in
 * front of the cause.
 */
#include "platform/Picture.h"

#include <SDL.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/BitmapCheck.h"
#include "platform/Errors.h"

namespace fjv::platform {
namespace {

// Takes ownership of `loaded` and frees it even when the conversion fails.
Surface ToSurface(SDL_Surface* loaded, const std::string& name) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) throw RuntimeError(err::kInvalidPicture, name + ": " + SDL_GetError());
  Surface image(rgb->w, rgb->h);
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are stepped by `pitch`, in bytes, since SDL may pad them beyond the width.
    const auto* src = reinterpret_cast<const Color*>(static_cast<const unsigned char*>(rgb->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * rgb->pitch);
    Color* dst = image.row(y);
    // The mask clears the unused top byte, leaving only the 24 colour bits.
    for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0x00FFFFFFu;
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return image;
}

}  // namespace

Picture DecodeBitmap(const unsigned char* data, std::size_t size, const std::string& name) {
  if (const std::string why = CheckBitmap(data, size); !why.empty())
    throw RuntimeError(err::kInvalidPicture, name + ": " + why);
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) throw RuntimeError(err::kInvalidPicture, name + ": " + SDL_GetError());
  // The 1 makes SDL close `rw` itself, also on failure.
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) throw RuntimeError(err::kInvalidPicture, name + ": " + SDL_GetError());
  return Picture(ToSurface(loaded, name));
}

Picture LoadPictureFile(const std::string& path) {
  // An empty path is no error and yields an empty picture.
  if (path.empty()) return Picture();
  // Checked before opening, because opening a FIFO could block, and before the buffer is sized
  // from `st_size`.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    throw RuntimeError(err::kFileNotFound, path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw RuntimeError(err::kInvalidPicture, path + ": not a regular file");
  if (st.st_size > kMaxPictureFileBytes) throw RuntimeError(err::kInvalidPicture, path + ": file too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RuntimeError(err::kFileNotFound, path + ": cannot be opened for reading");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));  // the file may have shrunk meanwhile
  return DecodeBitmap(bytes.data(), bytes.size(), path);
}

}  // namespace fjv::platform
