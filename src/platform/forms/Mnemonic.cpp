/*
 * Copies the caption without its marks in one pass: "E&xit" gives "Exit" with underline 1; a
 * trailing '&' stays as text.
 */
#include "platform/forms/Mnemonic.h"

namespace fjv::platform {

Mnemonic ParseMnemonic(const std::string& caption) {
  Mnemonic m;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && m.underline == std::string::npos) m.underline = m.text.size();
    }
    m.text += caption[i];
  }
  return m;
}

}  // namespace fjv::platform
