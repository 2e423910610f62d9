#pragma once
// The saver window: black, covering the screen, with the display box Picture1, the two
// off-screen buffers Picture2 and Picture3 and the pacing timer Timer1.
#include <optional>

#include "platform/forms/Forms.h"

namespace fjv {

struct ProgramState;

class Form1 : public platform::Form {
 public:
  explicit Form1(ProgramState& st);

  // In the order of the window's definition; the first lies on top.
  platform::PictureBox Picture3;  // second off-screen buffer
  platform::PictureBox Picture2;  // first off-screen buffer
  platform::Timer Timer1;         // the pacing clock
  platform::PictureBox Picture1;  // the display surface

  void Form_Load() override;
  void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;
  void Form_KeyPress(std::int16_t KeyAscii) override;
  void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void Form_QueryClose() override;

 private:
  ProgramState& st_;
  // The previous mouse position, in twips; unset until the first movement.
  std::optional<float> last_x_, last_y_;
};

// Where the buffers wait outside the screen: far enough right to be off any screen.
double ParkingLeft(platform::Runtime& rt, double at_least);

}  // namespace fjv
