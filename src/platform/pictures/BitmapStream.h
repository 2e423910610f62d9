#pragma once
// A bitmap file decoded as its bytes come, so that the file is never held whole: the head
// (headers and palette) is kept, and each row of pixels goes straight into the picture. What
// it makes of a file, and every error, is what DecodeBitmap makes of the same bytes held whole.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/FileReader.h"
#include "platform/pictures/BitmapCheck.h"
#include "platform/pictures/BitmapDecode.h"
#include "platform/pictures/Picture.h"

namespace fjv::platform {

class BitmapStream final : public ByteSink {
 public:
  BitmapStream();
  ~BitmapStream() override;

  void Expect(std::size_t size) override {
    expected_ = size;
    told_ = true;
  }
  void Take(const unsigned char* bytes, std::size_t size) override;
  // The picture in all the bytes taken; `name` names it in errors. Throws RuntimeError.
  Picture Finish(const std::string& name);

 private:
  enum class Stage {
    Head,     // gathering the head
    Rows,     // the head is sound: rows go into the picture
    Whole,    // the file is kept whole and decoded at its end: run-length data, or a file
              // shorter than its headers say, which may not be given room for its pixels
    Refused,  // the head is unsound: the rest only counted, the error told at the end
  };
  void Begin();
  void Pixels(const unsigned char* bytes, std::size_t size, long long from);

  Stage stage_ = Stage::Head;
  std::vector<unsigned char> head_;  // the first kBitmapHeadBytes, or everything when Whole
  long long taken_ = 0;              // bytes taken so far
  std::size_t expected_ = 0;
  bool told_ = false;  // the size the file said it had has come
  BitmapInfo info_;
  std::unique_ptr<BitmapRows> rows_;
  long long last_ = 0;                // bytes of a row without its padding
  long long row_ = 0, in_row_ = 0;    // where the next pixel byte goes
  std::vector<unsigned char> split_;  // a row that came in more than one piece
};

}  // namespace fjv::platform
