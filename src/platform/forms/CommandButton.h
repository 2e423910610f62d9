#pragma once
// The push button.
#include <functional>
#include <string>

#include "platform/forms/ControlFont.h"
#include "platform/forms/ControlGeometry.h"
#include "platform/forms/Forms.h"

namespace fjv::platform {

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, const Geometry& g, std::string caption, std::function<void()> on_click);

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

}  // namespace fjv::platform
