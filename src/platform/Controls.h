#pragma once
// The dialog controls: a push button, a text label, an image and a rectangle shape.
#include <functional>
#include <string>

#include "platform/Forms.h"

namespace fjv::platform {

struct Geometry {
  double left = 0, top = 0, width = 0, height = 0;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, const Geometry& g, std::string caption,
                std::function<void()> on_click);

  const std::string& Caption() const { return caption_; }
  // The access letter: the character after '&' in the caption, upper case; 0 when none.
  int AccessKey() const;
  bool pressed() const { return pressed_; }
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
  std::function<void()> on_click_;
  bool pressed_ = false;
  bool mouse_held_ = false;
  bool space_held_ = false;
};

class Label : public Control {
 public:
  struct Font {
    std::string name = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
  };
  Label(Form& form, std::string name, const Geometry& g, std::string text, Font font);

  const std::string& Caption() const { return text_; }
  const Font& font() const { return font_; }
  void Paint(Surface& client, const Rect& clip) override;

 private:
  std::string text_;
  Font font_;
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
