#include "saver/Form1.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/Scale.h"
#include "platform/pictures/Resources.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv {
namespace {

// The picture boxes are the show's size.
constexpr double kShowWidth = platform::PixelsToTwips(platform::kShowSize.w);
constexpr double kShowHeight = platform::PixelsToTwips(platform::kShowSize.h);

platform::Form::Settings Form1Settings() {
  platform::Form::Settings s;
  s.caption = "";
  s.back_color = platform::kBlack;
  s.left = 60;
  s.top = 345;
  s.width = 9480;
  s.height = 6375;
  s.style = platform::WindowStyle::Saver;
  s.auto_redraw = true;
  s.key_preview = true;
  // Movement over the picture must end the show as movement anywhere else does.
  s.mouse_preview = true;
  s.icon = &platform::ProgramIcon();
  return s;
}

platform::PictureBox::Settings Buffer() {
  return {.left = 0,
          .top = 0,
          .width = kShowWidth,
          .height = kShowHeight,
          .back_color = platform::kBlack,
          .visible = true,
          .auto_redraw = true};
}

platform::PictureBox::Settings Display() {
  return {.left = 180,
          .top = 240,
          .width = kShowWidth,
          .height = kShowHeight,
          .back_color = platform::kBlack,
          .visible = false,
          .auto_redraw = false};
}

}  // namespace

Form1::Form1(ProgramState& st)
    : platform::Form(st.rt, "Form1", Form1Settings()),
      Picture3(*this, "Picture3", Buffer()),
      Picture2(*this, "Picture2", Buffer()),
      Timer1(*this, "Timer1", [&st] { st.TickFlag = 1; }),
      Picture1(*this, "Picture1", Display()),
      st_(st) {}

double ParkingLeft(platform::Runtime& rt, double at_least) { return std::max(at_least, rt.ScreenWidth()); }

void Form1::Form_Load() {
  platform::Runtime& rt = st_.rt;
  rt.ShowCursor(false);
  while (rt.ShowCursor(false) >= 0) {
  }
  SetWindowState(platform::WindowState::Maximized);
  SetHeight(rt.ScreenHeight());
  SetWidth(rt.ScreenWidth());
  CenterIn(Picture1, *this);
  // Parked off the right edge of the screen, however wide the screen is.
  Picture2.SetLeft(ParkingLeft(rt, 30000));
  Picture3.SetLeft(ParkingLeft(rt, 30000));
}

void Form1::Form_KeyDown(std::int16_t KeyCode, std::int16_t /*Shift*/) {
  if (KeyCode != 0) EndSaver(st_);
}

void Form1::Form_KeyPress(std::int16_t KeyAscii) {
  if (KeyAscii != 0) EndSaver(st_);
}

void Form1::Form_MouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/, float X, float Y) {
  if (!last_x_ || !last_y_) {
    last_x_ = X;
    last_y_ = Y;
  }
  if (std::fabs(*last_x_ - X) > 45 || std::fabs(*last_y_ - Y) > 45) EndSaver(st_);
  last_x_ = X;
  last_y_ = Y;
}

// The window manager closing the full-screen window is the user leaving the show.
void Form1::Form_QueryClose() { EndSaver(st_); }

}  // namespace fjv
