#include "platform/Picture.h"

#include <SDL.h>
#include <dirent.h>
#include <strings.h>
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

bool Exists(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` ignoring case, or "" when there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (const dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

Surface ToSurface(SDL_Surface* loaded, const std::string& name) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) throw RuntimeError(err::kInvalidPicture, name + ": " + SDL_GetError());
  Surface image(rgb->w, rgb->h);
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    const auto* src = reinterpret_cast<const Color*>(static_cast<const unsigned char*>(rgb->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * rgb->pitch);
    Color* dst = image.row(y);
    for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0x00FFFFFFu;
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return image;
}

}  // namespace

std::string ResolvePicturePath(const std::string& dos) {
  std::string path = dos;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty() || Exists(path)) return path;
  // Walk the components, correcting the case of each one that does not exist as written.
  std::string out = path[0] == '/' ? "/" : "";
  std::size_t pos = path[0] == '/' ? 1 : 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(pos, next - pos);
    if (!part.empty()) {
      std::string candidate = out + part;
      if (!Exists(candidate)) {
        const std::string real = FindIgnoringCase(out, part);
        if (!real.empty()) candidate = out + real;
      }
      out = candidate;
      if (next < path.size()) out += '/';
    }
    pos = next + 1;
  }
  return out;
}

Picture DecodeBitmap(const unsigned char* data, std::size_t size, const std::string& name) {
  if (const std::string why = CheckBitmap(data, size); !why.empty())
    throw RuntimeError(err::kInvalidPicture, name + ": " + why);
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) throw RuntimeError(err::kInvalidPicture, name + ": " + SDL_GetError());
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) throw RuntimeError(err::kInvalidPicture, name + ": " + SDL_GetError());
  return Picture(ToSurface(loaded, name));
}

Picture LoadPictureFile(const std::string& path) {
  if (path.empty()) return Picture();
  const std::string real = ResolvePicturePath(path);
  struct stat st {};
  if (::stat(real.c_str(), &st) != 0)
    throw RuntimeError(err::kFileNotFound, real + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw RuntimeError(err::kInvalidPicture, real + ": not a regular file");
  if (st.st_size > kMaxPictureFileBytes) throw RuntimeError(err::kInvalidPicture, real + ": file too large");
  std::ifstream in(real, std::ios::binary);
  if (!in) throw RuntimeError(err::kFileNotFound, real + ": cannot be opened for reading");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));  // the file may have shrunk meanwhile
  return DecodeBitmap(bytes.data(), bytes.size(), real);
}

}  // namespace fjv::platform
