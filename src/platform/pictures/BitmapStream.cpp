#include "platform/pictures/BitmapStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/machine/Errors.h"

namespace fjv::platform {

namespace {
// Larger than any file the reader takes.
constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max() / 4;
static_assert(static_cast<std::size_t>(kMaxPictureFileBytes) < kAnySize);
}  // namespace

BitmapStream::BitmapStream() { head_.reserve(kBitmapHeadBytes); }
BitmapStream::~BitmapStream() = default;

void BitmapStream::Take(const unsigned char* bytes, std::size_t size) {
  while (size > 0 && stage_ == Stage::Head) {
    const std::size_t n = std::min(size, kBitmapHeadBytes - head_.size());
    head_.insert(head_.end(), bytes, bytes + n);
    taken_ += static_cast<long long>(n);
    bytes += n;
    size -= n;
    if (head_.size() == kBitmapHeadBytes) Begin();
  }
  if (size == 0) return;
  if (stage_ == Stage::Whole) head_.insert(head_.end(), bytes, bytes + size);
  if (stage_ == Stage::Rows) Pixels(bytes, size, taken_);
  taken_ += static_cast<long long>(size);
}

void BitmapStream::Begin() {
  // A head refused for a file larger than any the reader takes is refused at the end too,
  // perhaps for an earlier cause that the size decides.
  BitmapInfo info;
  if (!CheckBitmapHead(head_.data(), kAnySize, &info).empty()) {
    stage_ = Stage::Refused;
    return;
  }
  // Room for the pixels only for a file that says it holds them all: a short file that claims a
  // large picture is refused at its end without it.
  const bool rle = info.compression == bmp::kRle8 || info.compression == bmp::kRle4;
  if (rle || !told_ || !CheckBitmapHead(head_.data(), expected_).empty()) {
    stage_ = Stage::Whole;
    head_.reserve(std::max(expected_, head_.size()));
    return;
  }
  info_ = info;
  rows_ = std::make_unique<BitmapRows>(head_.data(), info_);
  last_ = (info_.width * info_.bits + 7) / 8;
  stage_ = Stage::Rows;
  // The pixels may begin inside the head.
  const auto at = static_cast<std::size_t>(std::min<long long>(info_.pixels_at, taken_));
  Pixels(head_.data() + at, head_.size() - at, static_cast<long long>(at));
}

void BitmapStream::Pixels(const unsigned char* bytes, std::size_t size, long long from) {
  if (from < info_.pixels_at) {
    const auto skip = static_cast<std::size_t>(
        std::min<long long>(static_cast<long long>(size), info_.pixels_at - from));
    bytes += skip;
    size -= skip;
  }
  const long long stride = rows_->stride();
  while (size > 0 && row_ < info_.height) {
    std::size_t n = 0;
    if (in_row_ < last_) {
      n = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(size), last_ - in_row_));
      if (in_row_ == 0 && n == static_cast<std::size_t>(last_)) {
        rows_->Row(static_cast<int>(row_), bytes);  // the whole row in this piece: read in place
      } else {
        split_.resize(static_cast<std::size_t>(last_));
        std::memcpy(split_.data() + in_row_, bytes, n);
        if (in_row_ + static_cast<long long>(n) == last_) rows_->Row(static_cast<int>(row_), split_.data());
      }
    } else {
      n = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(size), stride - in_row_));  // padding
    }
    in_row_ += static_cast<long long>(n);
    bytes += n;
    size -= n;
    if (in_row_ == stride) {
      in_row_ = 0;
      ++row_;
    }
  }
}

Picture BitmapStream::Finish(const std::string& name) {
  if (stage_ == Stage::Head || stage_ == Stage::Whole) return DecodeBitmap(head_.data(), head_.size(), name);
  // Now that the file's size is known, the same checks as on the whole file. Once they pass,
  // every row has come.
  if (const std::string why = CheckBitmapHead(head_.data(), static_cast<std::size_t>(taken_)); !why.empty())
    throw RuntimeError(err::kInvalidPicture, name + ": " + why);
  if (stage_ == Stage::Refused)  // cannot be: a smaller size only fails more checks
    throw RuntimeError(err::kInvalidPicture, name + ": not a sound bitmap");
  return Picture(rows_->Take());
}

}  // namespace fjv::platform
