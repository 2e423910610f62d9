#include "app/Main.h"

#include <optional>
#include <string>

#include "platform/machine/Output.h"
#include "app/CommandWords.h"
#include "app/ShowStart.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"
#include "setup/SetupForm.h"

namespace fjv {
// Something went wrong during the setup or the show: say so and end. The box brings the cursor
// back, so the user can see where to click, and the run ends as failed.
void ErrorPath(platform::Runtime& rt, const platform::RuntimeError& e) {
  platform::WriteErr("fjordvue: error " + std::to_string(e.number()) + ": " + e.what() + '\n');
  rt.MsgBox(kPicturesMessage);
  rt.End(platform::status::kFailed);
}

void Main(platform::Runtime& rt) {
  if (rt.PrevInstance()) rt.End();

  // Both windows outlive the handler below, so the message shows over the saver window.
  ProgramState st(rt);
  std::optional<SetupForm> setup;
  try {
    const std::string command = rt.Command();
    if (HasSwitch(command, 'C')) {
      setup.emplace(rt);
      setup->Load();
      setup->SetTop((rt.ScreenHeight() - setup->Height()) / 2);
      setup->SetLeft((rt.ScreenWidth() - setup->Width()) / 2);
      setup->Show();
      while (rt.WaitEvents() > 0) {
      }
      rt.End();
    }
    if (!HasSwitch(command, 'S')) rt.End();

    RunShow(st);
  } catch (const platform::RuntimeError& e) {
    ErrorPath(rt, e);
  }
}

}  // namespace fjv
