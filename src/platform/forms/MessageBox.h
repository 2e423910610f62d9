#pragma once
// The message box: a prompt and one OK button in a small dialog of the program's own, sized to
// the prompt and centred over the window it belongs to. Enter, Space, Esc and a click on OK
// dismiss it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

namespace fjv::platform {

// The caption of every message box of the program.
constexpr const char* kMessageBoxCaption = "FJORDVUE";

// Where the parts of a box go, in pixels.
struct MessageBoxLayout {
  Rect client;  // the box's client area on the screen
  Rect text;    // the prompt's lines, within the client area
  Rect button;  // the OK button, within the client area
};

// The prompt is broken into lines no wider than 5/8 of the screen; the box is as wide as its
// widest line (or the button) with margins, its window centred over `over` and kept on the
// screen. Without a font the box holds the button only.
// `frame` is the dialog frame around the client area, which stays on the screen too.
MessageBoxLayout LayOutMessageBox(const Font* font, std::string_view prompt, const Rect& over, Size screen,
                                  const FrameMetrics& frame);

class MessageBoxForm : public Form {
 public:
  // `over` is the owner's client area on the screen (or the screen when there is no owner).
  MessageBoxForm(Runtime& rt, const std::string& prompt, const Rect& over, std::optional<WindowId> owner);

  Label Prompt;
  CommandButton OK;

  void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;

 private:
  MessageBoxForm(Runtime& rt, const std::string& prompt, std::optional<WindowId> owner, const MessageBoxLayout& at);
};

}  // namespace fjv::platform
