#pragma once
// The setup dialog: a picture, an information text and an OK button inside a framed panel.
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

namespace fjv {

class SetupForm : public platform::Form {
 public:
  explicit SetupForm(platform::Runtime& rt);

  // In tab order the label comes first, but only the button can take the focus.
  platform::CommandButton Command1;
  platform::Shape Shape1;
  platform::Label Label1;
  platform::Image Image1;

  void Form_Paint() override;
  void Command1_Click();
};

}  // namespace fjv
