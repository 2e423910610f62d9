/*
 * Sizes a message box around its wrapped prompt, centres it over a given rectangle and builds it
 * as a form with one label and one button. Measure opens the prompt font and LayOutMessageBox does
 * the arithmetic in pixels. The results become twips for the form's settings and the controls'
 * geometry.
 */
#include "platform/forms/MessageBox.h"

#include <algorithm>

#include "platform/pictures/Resources.h"
#include "platform/runtime/Runtime.h"

namespace fjv::platform {
namespace {

// The box's insides, in pixels: the margins around the prompt, the room between the prompt and
// the button, and the button of that desktop's message boxes.
constexpr int kSide = 16, kTop = 14, kGap = 14, kBottom = 12;
constexpr int kButtonWidth = 75, kButtonHeight = 23;

// The prompt in the dialogs' text font, the button in the controls' default one.
const FontSettings kPromptFont{.bold = false};

// Works outwards from the client area, adding the frame on each side, because a form's geometry
// covers the whole window and ClientRect takes the frame off again.
Form::Settings BoxSettings(Runtime& rt, const Rect& client, std::optional<WindowId> owner) {
  const FrameMetrics f = rt.backend().Frame(WindowStyle::Dialog);
  Form::Settings s;
  s.caption = kMessageBoxCaption;
  s.back_color = kLightGrey;
  s.style = WindowStyle::Dialog;
  s.left = PixelsToTwips(client.x - f.left);
  s.top = PixelsToTwips(client.y - f.top);
  s.width = PixelsToTwips(client.w + f.left + f.right);
  s.height = PixelsToTwips(client.h + f.top + f.bottom);
  s.key_preview = true;
  s.icon = &ProgramIcon();
  s.owner = owner;
  return s;
}

Geometry InTwips(const Rect& r) {
  return {PixelsToTwips(r.x), PixelsToTwips(r.y), PixelsToTwips(r.w), PixelsToTwips(r.h)};
}

MessageBoxLayout Measure(Runtime& rt, const std::string& prompt, const Rect& over) {
  const std::unique_ptr<Font> font = rt.backend().OpenFont(kPromptFont.name, PointsToPixels(kPromptFont.points),
                                                           kPromptFont.bold);
  return LayOutMessageBox(font.get(), prompt, over, rt.backend().ScreenSize(), rt.backend().Frame(WindowStyle::Dialog));
}

}  // namespace

MessageBoxLayout LayOutMessageBox(const Font* font, std::string_view prompt, const Rect& over, Size screen,
                                  const FrameMetrics& frame) {
  int text_w = 0, text_h = 0;
  if (font) {
    // Lines may take five eighths of the screen: 400 pixels of 640.
    const auto lines = WrapWords(*font, prompt, std::max(1, screen.w * 5 / 8));
    for (const std::string& line : lines) text_w = std::max(text_w, font->TextWidth(line));
    text_h = static_cast<int>(lines.size()) * font->Height();
  }
  MessageBoxLayout l;
  const int w = std::max(text_w, kButtonWidth) + 2 * kSide;
  // A prompt 26 high gives 14 + 26 + 14 + 23 + 12 = 89; without text the gap goes too, leaving 49.
  const int h = kTop + text_h + (text_h > 0 ? kGap : 0) + kButtonHeight + kBottom;
  l.text = {(w - text_w) / 2, kTop, text_w, text_h};
  l.button = {(w - kButtonWidth) / 2, h - kBottom - kButtonHeight, kButtonWidth, kButtonHeight};
  // The whole window, frame and all, is centred and kept on the screen.
  const auto place = [](int from, int room_over, int before, int size, int after, int room) {
    const int outer = before + size + after;
    // A window 200 wide over a 100 wide area at 600 would start at 550; on a 640 screen it is held
    // at 440. The outer max wins for a window larger than the screen, which then starts at 0.
    // Adding the leading frame turns the window's edge into the client's.
    return std::max(0, std::min(from + (room_over - outer) / 2, room - outer)) + before;
  };
  const int x = place(over.x, over.w, frame.left, w, frame.right, screen.w);
  const int y = place(over.y, over.h, frame.top, h, frame.bottom, screen.h);
  l.client = {x, y, w, h};
  return l;
}

// Measures first and delegates, since the form and both controls need the same layout.
MessageBoxForm::MessageBoxForm(Runtime& rt, const std::string& prompt, const Rect& over, std::optional<WindowId> owner)
    : MessageBoxForm(rt, prompt, owner, Measure(rt, prompt, over)) {}

MessageBoxForm::MessageBoxForm(Runtime& rt, const std::string& prompt, std::optional<WindowId> owner,
                               const MessageBoxLayout& at)
    : Form(rt, "MsgBox", BoxSettings(rt, at.client, owner)),
      Prompt(*this, "Prompt", InTwips(at.text), prompt, kPromptFont),
      OK(*this, "OK", InTwips(at.button), "OK", [this] { Unload(); }) {}

void MessageBoxForm::Form_KeyDown(std::int16_t KeyCode, std::int16_t /*Shift*/) {
  // Arrives here because BoxSettings turns key_preview on. Return is left to the focused button,
  // which is a default one.
  if (KeyCode == key::kEscape) Unload();
}

}  // namespace fjv::platform
