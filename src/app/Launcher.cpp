#include "app/Launcher.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/machine/Output.h"
#include "scenes/Catalogue.h"
#include "backends/headless/HeadlessBackend.h"

namespace fjv {
namespace {

RunOutcome Refuse(const std::string& error) {
  platform::WriteErr("fjordvue: " + error + '\n');
  return {platform::status::kUsage};
}

// The scripted input of --events: a regular file of bounded size (a FIFO, a device or a folder
// is refused at once, without waiting on it), every line understood. An error or "".
std::string ReadEvents(const platform::FileReader& files, const std::string& path,
                       std::vector<platform::ScriptEvent>& events) {
  const platform::FileBytes read = files.Read(path, kMaxEventsFileBytes);
  if (!read.error.empty()) {
    if (read.too_large) return "--events " + path + ": larger than " + std::to_string(kMaxEventsFileBytes) + " bytes";
    return "--events " + path + ": " + read.error;
  }
  platform::ScriptParse script = platform::ParseEventScript(std::string(read.bytes.begin(), read.bytes.end()));
  if (!script.error.empty()) return "--events " + path + ": " + script.error;
  events = std::move(script.events);
  return {};
}

// Output the run could not write is said on stderr, and a run that ended well then ends with
// kOutputFailed: a trace or a picture asked for and silently missing is a failure. It is said
// by that status even when a signal stopped the run. The show itself goes on without it:
// `before` says what could not even be begun.
RunOutcome ReportOutput(RunOutcome outcome, const platform::Trace& trace, const platform::HeadlessBackend* headless,
                        const std::vector<std::string>& before = {}) {
  bool failed = false;
  for (const std::string& e : before) {
    platform::WriteErr("fjordvue: " + e + '\n');
    failed = true;
  }
  if (!trace.write_error().empty()) {
    platform::WriteErr("fjordvue: " + trace.write_error() + '\n');
    failed = true;
  }
  if (headless && headless->capture_failures() > 0) {
    for (const auto& e : headless->capture_errors()) platform::WriteErr("fjordvue: " + e + '\n');
    const int more = headless->capture_failures() - static_cast<int>(headless->capture_errors().size());
    if (more > 0) platform::WriteErr("fjordvue: and " + std::to_string(more) + " more pictures not written\n");
    failed = true;
  }
  if (failed && outcome.status == platform::status::kOk) outcome = {platform::status::kOutputFailed, 0};
  return outcome;
}

}  // namespace

RunOutcome Launch(int argc, char** argv, const Machine& machine) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseArgs(args);
  if (!parsed.error.empty()) {
    platform::WriteErr("fjordvue: " + parsed.error + "\n" + UsageText());
    return {platform::status::kUsage};
  }
  const Resolution resolved = ResolveLaunch(parsed.options, std::getenv("XSCREENSAVER_WINDOW"), machine.saver_switches);
  if (!resolved.error.empty()) return Refuse(resolved.error);
  const ResolvedLaunch& launch = resolved.launch;
  const LaunchOptions& o = launch.options;
  if (o.help) {
    platform::WriteOut(UsageText());
    return {platform::status::kOk};
  }
  if (o.version) {
    platform::WriteOut(std::string(kVersionText) + '\n');
    return {platform::status::kOk};
  }
  if (!o.set_host.empty()) {
    if (!machine.user) return Refuse("--enable and --disable are for the hosts of Linux desktops");
    const HostChange change = SetHost(o.set_host, o.enable_host, machine.user());
    if (change.status == platform::status::kOk) platform::WriteOut(change.message);
    else platform::WriteErr(change.message);
    return {change.status};
  }
  if (o.list_scenes) {
    std::string list;
    for (const scenes::Scene& s : scenes::AllScenes()) list += s.name + "  " + s.description + '\n';
    platform::WriteOut(list);
    return {platform::status::kOk};
  }
  Entry entry;
  if (!o.scenes.empty()) {
    ScenePreview preview;
    if (const std::string e = ChooseScenes(o, preview); !e.empty()) return Refuse(e);
    entry = [preview](platform::Runtime& rt) { PreviewScenes(rt, preview); };
  }

  const platform::PortableFileReader portable_files;
  const platform::FileReader& files = machine.files ? *machine.files : portable_files;
  platform::Trace trace;
  // A trace that cannot be opened is its write error, reported at the end like any other.
  if (!o.trace_file.empty()) trace.OpenFile(o.trace_file);

  if (o.headless) {
    const platform::RuntimeOptions ro{launch.command_line};
    platform::HeadlessOptions ho;
    ho.files = machine.files;
    ho.screen_width = o.screen_width;
    ho.screen_height = o.screen_height;
    ho.until = o.until;
    for (const SnapshotRequest& s : o.snapshots) ho.snapshots.push_back({s.at, s.file});
    ho.program_dir = machine.program_folder();
    ho.text = machine.text();
    std::vector<std::string> not_begun;
    if (!o.record_dir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(o.record_dir, ec);
      if (std::filesystem::is_directory(o.record_dir)) {
        ho.record_dir = o.record_dir;
        ho.record_fps = static_cast<int>(o.fps.value_or(25));
      } else {
        not_begun.push_back("cannot make the folder '" + o.record_dir + "' for --record" +
                            (ec ? ": " + ec.message() : std::string()));
      }
    }
    if (!o.events_file.empty())
      if (const std::string e = ReadEvents(files, o.events_file, ho.events); !e.empty()) return Refuse(e);
    platform::HeadlessBackend backend(std::move(ho));
    return ReportOutput(RunProgram(backend, ro, trace, entry), trace, &backend, not_begun);
  }

  std::string error;
  auto backend = machine.desktop(launch, &error);
  if (!backend) {
    platform::WriteErr("fjordvue: cannot open the display: " + error + '\n');
    return {platform::status::kFailed};
  }
  const platform::RuntimeOptions ro{launch.command_line};
  return ReportOutput(RunProgram(*backend, ro, trace, entry), trace, nullptr);
}

}  // namespace fjv
