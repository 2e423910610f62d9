#pragma once
#include <cstddef>
#include <string>

namespace fjv::platform {

// A caption with its access letter marked by '&' ("&&" stands for one '&').
struct Mnemonic {
  std::string text;                           // as shown, without the marks
  std::size_t underline = std::string::npos;  // index in `text` of the access letter
};
Mnemonic ParseMnemonic(const std::string& caption);

}  // namespace fjv::platform
