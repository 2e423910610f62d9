#include "app/Main.h"

#include <cctype>
#include <iostream>
#include <optional>

#include "app/ShowStart.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"
#include "setup/SetupForm.h"

namespace fjv {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Something went wrong during the setup or the show: say so and end. The box brings the cursor
// back, so the user can see where to click, and the run ends as failed.
void ErrorPath(platform::Runtime& rt, const platform::RuntimeError& e) {
  std::cerr << "fjordvue: error " << e.number() << ": " << e.what() << '\n';
  rt.MsgBox(kPicturesMessage);
  rt.End(platform::status::kFailed);
}

int InStr(const std::string& text, const std::string& what) {
  const auto pos = text.find(what);
  return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

void Main(platform::Runtime& rt) {
  if (rt.PrevInstance()) rt.End();

  // Both windows outlive the handler below, so the message shows over the saver window.
  ProgramState st(rt);
  std::optional<SetupForm> setup;
  try {
    // Hosts send the switches in either case.
    const std::string command = Upper(rt.Command());
    if (InStr(command, "/C") != 0) {
      setup.emplace(rt);
      setup->Load();
      setup->SetTop((rt.ScreenHeight() - setup->Height()) / 2);
      setup->SetLeft((rt.ScreenWidth() - setup->Width()) / 2);
      setup->Show();
      while (rt.WaitEvents() > 0) {
      }
      rt.End();
    }
    if (InStr(command, "/S") == 0) rt.End();

    RunShow(st);
  } catch (const platform::RuntimeError& e) {
    ErrorPath(rt, e);
  }
}

}  // namespace fjv
