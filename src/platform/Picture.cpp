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

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Refuses files whose header asks for an absurd amount of memory, before the decoder allocates.
void CheckHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 26> h{};
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  const auto got = in.gcount();
  if (got < 2 || h[0] != 'B' || h[1] != 'M')
    throw RuntimeError(err::kInvalidPicture, path + ": not a bitmap file (no BM signature)");
  if (got < 26) throw RuntimeError(err::kInvalidPicture, path + ": truncated bitmap header");
  long long w = 0, hgt = 0;
  const std::uint32_t info = Le32(&h[14]);
  if (info == 12) {  // OS/2 core header: 16-bit sizes
    w = Le16(&h[18]);
    hgt = Le16(&h[20]);
  } else {
    w = static_cast<std::int32_t>(Le32(&h[18]));
    hgt = static_cast<std::int32_t>(Le32(&h[22]));
  }
  if (hgt < 0) hgt = -hgt;
  if (w <= 0 || hgt <= 0) throw RuntimeError(err::kInvalidPicture, path + ": bitmap has no pixels");
  if (w * hgt * 4 > kMaxPicturePixelBytes)
    throw RuntimeError(err::kInvalidPicture, path + ": bitmap too large (" + std::to_string(w) + " x " +
                                                 std::to_string(hgt) + ")");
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

Picture LoadPictureFile(const std::string& path) {
  if (path.empty()) return Picture();
  const std::string real = ResolvePicturePath(path);
  struct stat st {};
  if (::stat(real.c_str(), &st) != 0)
    throw RuntimeError(err::kFileNotFound, real + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw RuntimeError(err::kInvalidPicture, real + ": not a regular file");
  {
    std::ifstream probe(real, std::ios::binary);
    if (!probe) throw RuntimeError(err::kFileNotFound, real + ": cannot be opened for reading");
  }
  CheckHeader(real);

  SDL_Surface* loaded = SDL_LoadBMP(real.c_str());
  if (!loaded) throw RuntimeError(err::kInvalidPicture, real + ": " + SDL_GetError());
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) throw RuntimeError(err::kInvalidPicture, real + ": " + SDL_GetError());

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
  return Picture(std::move(image));
}

}  // namespace fjv::platform
