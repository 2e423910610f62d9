#pragma once
// The dialog controls: a push button, a text label, an image and a rectangle shape.
#include <functional>
#include <memory>
#include <string>

#include "platform/Forms.h"
#include "platform/Text.h"

namespace fjv::platform {

struct Geometry {
  double left = 0, top = 0, width = 0, height = 0;
};

struct FontSettings {
  std::string name = "MS Sans Serif";
  double points = 8.25;
  bool bold = true;  // the forms' default font is bold
};

// The font of a control, opened when it is first needed; null when no font can be had, and
// the control then shows no text.
class ControlFont {
 public:
  explicit ControlFont(FontSettings settings) : settings_(std::move(settings)) {}
  const FontSettings& settings() const { return settings_; }
  const Font* get(Backend& backend);

 private:
  FontSettings settings_;
  std::unique_ptr<Font> font_;
  bool tried_ = false;
};

// A caption with its access letter marked by '&' ("&&" stands for one '&').
struct Mnemonic {
  std::string text;              // as shown, without the marks
  std::size_t underline = std::string::npos;  // index in `text` of the access letter
};
Mnemonic ParseMnemonic(const std::string& caption);

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, const Geometry& g, std::string caption,
                std::function<void()> on_click);

  const std::string& Caption() const { return caption_; }
  // The access letter: the character after '&' in the caption, upper case; 0 when none.
  int AccessKey() const;
  bool pressed() const { return pressed_; }
  bool Default = true;  // Enter presses it, and it wears the thick outline
  bool HasFocus() const { return form().Focus() == this; }
  void Click();

  void Paint(Surface& client, const Rect& clip) override;
  void KeyDown(int code, int shift) override;
  void KeyUp(int code, int shift) override;
  void MouseDown(int button, int x, int y) override;
  void MouseUp(int button, int x, int y) override;
  void MouseMove(int button, int x, int y) override;

 private:
  void SetPressed(bool on);
  std::string caption_;
  ControlFont font_{FontSettings{}};
  std::function<void()> on_click_;
  bool pressed_ = false;
  bool mouse_held_ = false;
  bool space_held_ = false;
};

// Text on a transparent background, centred, broken into lines at spaces to fit the width.
// A scalable font standing in for a missing one is made smaller until the text fits the height
// too, as it did in the font it replaces.
class Label : public Control {
 public:
  Label(Form& form, std::string name, const Geometry& g, std::string text, FontSettings font);

  const std::string& Caption() const { return text_; }
  const FontSettings& font() const { return font_.settings(); }
  // The lines as shown, the top-left corner of each in the form's client pixels, and their size.
  struct Line {
    std::string text;
    Point at;
    int width = 0, height = 0;
  };
  std::vector<Line> Layout();
  void Paint(Surface& client, const Rect& clip) override;

 private:
  const Font* FittingFont();
  std::string text_;
  ControlFont font_;
  std::unique_ptr<Font> smaller_;
  Point fitted_for_{-1, -1};
};

class Image : public Control {
 public:
  Image(Form& form, std::string name, const Geometry& g, Picture picture, bool border);
  const Picture& GetPicture() const { return picture_; }
  void Paint(Surface& client, const Rect& clip) override;

 private:
  Picture picture_;
  bool border_;
};

class Shape : public Control {
 public:
  Shape(Form& form, std::string name, const Geometry& g, Color border_color);
  void Paint(Surface& client, const Rect& clip) override;

 private:
  Color border_color_;
};

// Draws a one-pixel outline just inside `r`, clipped to `clip`.
void DrawOutline(Surface& s, const Rect& r, Color c, const Rect& clip);

}  // namespace fjv::platform
