// The program in the browser: the launcher with the page's display. Under Node the same program
// runs on the headless display (the build for Node reaches the machine's files); in a page, the
// page calls fjv_play with a command line and awaits the run's end.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/Launcher.h"
#include "backends/web/Page.h"
#include "backends/web/StbText.h"
#include "backends/web/WebBackend.h"

namespace {

// The font the program carries: it lies in the program's folder.
constexpr const char* kFontFile = "/DejaVuSans.ttf";

int Run(int argc, char** argv) {
  fjv::Machine machine;
  const std::string folder = fjv::platform::web::ProgramFolder();
  machine.program_folder = [folder] { return folder; };
  machine.text = [folder] { return std::make_shared<fjv::platform::web::StbText>(folder + kFontFile); };
  machine.desktop = [folder](const fjv::ResolvedLaunch&, std::string* error) {
    fjv::platform::WebOptions wo;
    wo.program_dir = folder;
    wo.text = std::make_shared<fjv::platform::web::StbText>(folder + kFontFile);
    return fjv::platform::MakeWebBackend(std::move(wo), error);
  };
  // No signal reaches the program here: a run ends with its status alone.
  return fjv::Launch(argc, argv, machine).status;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }

// The page's way in: the arguments one a line, as after the program's name on a command line.
extern "C" int fjv_play(const char* arguments) {
  std::vector<std::string> args{"fjordvue"};
  const std::string_view text = arguments ? arguments : "";
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t newline = std::min(text.find('\n', start), text.size());
    if (newline > start) args.emplace_back(text.substr(start, newline - start));
    start = newline + 1;
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return Run(static_cast<int>(args.size()), argv.data());
}
