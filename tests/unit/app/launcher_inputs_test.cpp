// What the launcher takes from its user: option values within their limits, the scripted input
// only from a regular file of bounded size, and output that could not be written reported.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

#include "platform/machine/Errors.h"
#include "app/Launcher.h"

#include "support/Harness.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;

// One run's outcome as a test sees it: the exit status and the text sent to stderr. The -1 is only
// a starting value, replaced once Launch returns.
struct Launched {
  int status = -1;
  std::string err;
};

// Runs Launch inside the test process, with the program's name put first as argv[0]. The arguments
// come by value because Launch is handed pointers to writable characters.
Launched LaunchWith(std::vector<std::string> args) {
  args.insert(args.begin(), "fjordvue");
  // These pointers refer to the strings inside args, so the name must be inserted before they are
  // taken. Growing args afterwards could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Launched r;
  r.status = Launch(static_cast<int>(argv.size()), argv.data(), testing::TestMachine()).status;
  // Both captures have to be ended here, although the stdout text is dropped: GoogleTest allows
  // only one capture of each stream at a time, so the next call could not start its own.
  r.err = ::testing::internal::GetCapturedStderr();
  ::testing::internal::GetCapturedStdout();
  return r;
}

// Binary mode keeps each newline as one byte, so the file is exactly as long as the text. The
// temporary stream closes at the end of the statement, so the file is complete before a launch
// reads it.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(LauncherInputs, EveryBadOptionValueIsRefusedWithItsNameAndStatus2) {
  struct Case {
    std::vector<std::string> args;
    std::string said;  // the message names the option
  };
  // Numbers lie just outside a limit (33, 4097, 1001) or are too large for 64 bits (the 20 nines).
  // "+2" and " 64x64" are forms that strtol-like parsing would let through. Some rows have a valid
  // value but a combination that is refused, such as --headless with x11.
  const Case cases[] = {
      {{"--headless", "--scene", "SceneIn56", "--hold", "0", "/S"}, "--hold"},
      {{"--headless", "--scene", "SceneIn56", "--hold", "-1"}, "--hold"},
      {{"--headless", "--scene", "SceneIn56", "--hold", "33"}, "--hold"},
      {{"--headless", "--scene", "SceneIn56", "--hold", "+2"}, "--hold"},
      {{"--headless", "--screen", "4097x768"}, "--screen"},
      {{"--headless", "--screen", "1024x4097"}, "--screen"},
      {{"--headless", "--screen", "16384x16384"}, "--screen"},
      {{"--headless", "--screen", " 64x64"}, "--screen"},
      {{"--headless", "--screen", "64x"}, "--screen"},
      {{"--headless", "--until", "99999999999999999999"}, "--until"},
      {{"--headless", "--until", "-5"}, "--until"},
      {{"--headless", "--record", "r", "--fps", "0"}, "--fps"},
      {{"--headless", "--record", "r", "--fps", "1001"}, "--fps"},
      {{"--zoom", "17"}, "--zoom"},
      {{"--window-system", "sdl"}, "--window-system"},
      {{"--headless", "--window-system", "x11"}, "--window-system"},
      {{"--window-system", "wayland", "--root"}, "--root"},
      {{"--window-id", "0"}, "--window-id"},
      {{"--headless", "--snapshot", "soon:a.png"}, "--snapshot"},
      {{"--headless", "--events", ""}, "--events"},
      {{"--trace", ""}, "--trace"},
      {{"--headless", "--record", ""}, "--record"},
  };
  for (const Case& c : cases) {
    const Launched r = LaunchWith(c.args);
    EXPECT_EQ(r.status, platform::status::kUsage) << ::testing::PrintToString(c.args);
    // The option must follow the program's name directly, so a message that blames another option
    // fails. With wayland and --root together, it is --root that must be named.
    EXPECT_NE(r.err.find("fjordvue: " + c.said), std::string::npos) << ::testing::PrintToString(c.args) << r.err;
  }
}

// Only the parser is called, so the rows without --headless need no display.
TEST(LauncherInputs, TheLimitsThemselvesAreTaken) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--headless", "--screen", "4096x4096"},
                                             {"--headless", "--screen", "1x1"},
                                             {"--scene", "SceneIn56", "--hold", "1"},
                                             {"--scene", "SceneIn56", "--hold", "32"}}) {
    EXPECT_EQ(ParseArgs(args).error, "") << ::testing::PrintToString(args);
  }
}

TEST(LauncherInputs, AOneSecondHoldHoldsOneSecond) {
  const std::string dir = testing::TempDir("hold");
  const std::string trace = dir + "/trace.jsonl";
  // The trace counts in milliseconds: 9 x 20 + 1 x 1000 gives the 1180 expected below.
  const Launched r = LaunchWith({"--headless", "--scene", "SceneOut44", "--hold", "1", "--trace", trace});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(trace);
  // If the trace is missing or empty, last stays empty and the comparison fails.
  std::string line, last;
  while (std::getline(in, line)) last = line;
  // Nine tiles of 20 ms, then the hold, then the end.
  EXPECT_EQ(last, R"({"t":1180,"ev":"end","status":0})");
}

// The longest hold the option takes is one the pacing timer can hold: 33 s would overflow.
TEST(LauncherInputs, TheLongestHoldHoldsWithoutOverflow) {
  const std::string dir = testing::TempDir("longhold");
  const std::string trace = dir + "/trace.jsonl";
  const Launched r = LaunchWith(
      {"--headless", "--scene", "SceneOut44", "--hold", std::to_string(kMaxHoldSeconds), "--trace", trace});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  // The 180 is the nine tiles again; a limit of 32 seconds gives 180 + 32000 = 32180.
  EXPECT_EQ(last, R"({"t":)" + std::to_string(180 + kMaxHoldSeconds * 1000) + R"(,"ev":"end","status":0})");
}

TEST(LauncherInputs, ScriptedInputComesOnlyFromARegularFileOfBoundedSize) {
  const std::string dir = testing::TempDir("events");
  // One byte over the limit. The content is a single comment line, so only its size can have it
  // refused.
  WriteText(fs::path(dir) / "big", std::string(kMaxEventsFileBytes + 1, '#'));
  WriteText(fs::path(dir) / "bad", "# a script\n100 key 65\n200 jump 1 2\n");
  WriteText(fs::path(dir) / "good", "100 key 65\n");
  struct Case {
    std::string file;
    int status;
    std::string said;
  };
  std::vector<Case> cases = {
      {dir, platform::status::kUsage, "not a regular file"},
      {dir + "/big", platform::status::kUsage, "larger than 1048576 bytes"},
      {dir + "/bad", platform::status::kUsage, "line 3: unknown event kind 'jump'"},
      {dir + "/missing", platform::status::kUsage, "--events " + dir + "/missing"},
      {dir + "/good", platform::status::kOk, ""},
  };
#ifndef _WIN32
  const fs::path fifo = fs::path(dir) / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo.string(), platform::status::kUsage, "not a regular file"});  // no writer is waited for
  // A device that never runs out of bytes: reading it to its end would not finish.
  cases.push_back({"/dev/zero", platform::status::kUsage, "not a regular file"});
#endif
  for (const Case& c : cases) {
    // --until bounds the run when a script is accepted.
    const Launched r = LaunchWith({"--headless", "--until", "3000", "--events", c.file, "/S"});
    EXPECT_EQ(r.status, c.status) << c.file << ": " << r.err;
    if (!c.said.empty()) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << c.file << ": " << r.err;
    }
  }
}

TEST(LauncherInputs, OutputThatCannotBeWrittenIsReportedAndFailsTheRun) {
  // The folder in the frame's place has something in it because an empty one could be cleared by a
  // plain delete.
  const std::string dir = testing::TempDir("output");
  // A folder, not empty, where the first recorded frame would go.
  fs::create_directories(fs::path(dir) / "rec" / "frame000000.png" / "in-the-way");
  // A file where a folder for the frames would have to be made.
  std::ofstream(dir + "/plain") << "not a folder";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string said;
  };
  std::vector<Case> cases = {
      {"a snapshot into no folder",
       {"--snapshot", "50:" + dir + "/none/s.png"},
       platform::status::kOutputFailed,
       dir + "/none/s.png"},
      {"a recorded frame", {"--record", dir + "/rec"}, platform::status::kOutputFailed, "frame000000.png"},
      {"a trace into no folder",
       {"--trace", dir + "/none/t.jsonl"},
       platform::status::kOutputFailed,
       "cannot write the trace to '" + dir + "/none/t.jsonl'"},
      {"recorded frames where no folder can be made",
       {"--record", dir + "/plain/rec"},
       platform::status::kOutputFailed,
       "cannot make the folder '" + dir + "/plain/rec' for --record"},
      {"all written", {"--trace", dir + "/t.jsonl", "--snapshot", "50:" + dir + "/s.png"}, platform::status::kOk, ""},
  };
#ifndef _WIN32
  // /dev/full opens normally and fails only when written to. With buffered output the error may
  // not show until the flush or close, so checking the open alone would miss it.
  cases.push_back(
      {"a trace to a full disk", {"--trace", "/dev/full"}, platform::status::kOutputFailed, "cannot write the trace"});
  cases.push_back(
      {"a snapshot to a full disk", {"--snapshot", "50:/dev/full"}, platform::status::kOutputFailed, "/dev/full"});
#endif
  for (const Case& c : cases) {
    // The run stops at 100 ms, after the snapshots asked for at 50 ms.
    std::vector<std::string> args = {"--headless", "--until", "100"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("/S");
    const Launched r = LaunchWith(args);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    if (!c.said.empty()) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    } else {
      // A run that wrote everything must also leave stderr empty, so a false report of failure is
      // caught even when the status is right.
      EXPECT_EQ(r.err, "") << c.what;
    }
  }
}

}  // namespace
}  // namespace fjv
