#include <gtest/gtest.h>

#include "app/CommandWords.h"
#include "app/ResolvedLaunch.h"
#include "app/SaverSwitches.h"

namespace fjv {
namespace {

using Mode = SaverSwitches::Mode;

struct Case {
  const char* arguments;
  Mode mode;
  std::uintptr_t window;
  const char* program_command;
};

TEST(SaverSwitches, TheHostsRequestsInEitherCase) {
  const Case cases[] = {
      {"/s", Mode::Show, 0, "/S"},
      {"/S", Mode::Show, 0, "/S"},
      {"x/Sy", Mode::Show, 0, "/S"},
      {"/c", Mode::Setup, 0, "/C"},
      {"/C", Mode::Setup, 0, "/C"},
      {"/c:1234", Mode::Setup, 1234, "/C"},
      {"/C:65602", Mode::Setup, 65602, "/C"},
      {"/c 1234", Mode::Setup, 0, "/C"},  // only the colon form names an owner
      {"/c:0", Mode::Setup, 0, "/C"},
      {"/s /c", Mode::Setup, 0, "/C"},
      {"/c /s", Mode::Setup, 0, "/C"},
      {"/p 4567", Mode::Preview, 4567, "/S"},
      {"/P 4567", Mode::Preview, 4567, "/S"},
      {"/p:4567", Mode::Preview, 4567, "/S"},
      {"/p\t\t99", Mode::Preview, 99, "/S"},
      {"/p 99 /s", Mode::Show, 0, "/S"},
      // Windows' "Configure" verb starts a saver with no arguments at all.
      {"", Mode::Setup, 0, "/C"},
      {"   ", Mode::Setup, 0, "/C"},
      {"\t", Mode::Setup, 0, "/C"},
  };
  for (const Case& c : cases) {
    const SaverSwitches s = ParseSaverSwitches(c.arguments);
    EXPECT_EQ(s.mode, c.mode) << c.arguments;
    EXPECT_EQ(s.window, c.window) << c.arguments;
    EXPECT_EQ(s.ProgramCommand(), c.program_command) << c.arguments;
  }
}

TEST(SaverSwitches, EverythingElseAsksForNothing) {
  for (const char* arguments : {"/a", "/A 1234", "-s", "-c", "-p 1234", "s", "/", "/p", "/p 0", "/p x", "/p:", "/p1234",
                                "/p 99999999999999999999999", "/x"}) {
    const SaverSwitches s = ParseSaverSwitches(arguments);
    EXPECT_EQ(s.mode, Mode::None) << '"' << arguments << '"';
    EXPECT_EQ(s.ProgramCommand(), "") << arguments;
  }
}

// The one search for a switch, which the program, the host's window and the Windows host's
// switches all go by.
TEST(SaverSwitches, ASwitchIsASlashAndItsLetterInEitherCase) {
  struct Switch {
    const char* text;
    char letter;
    std::size_t after;  // just past the switch, or npos
  };
  constexpr std::size_t no = std::string_view::npos;
  const Switch cases[] = {
      {"/s", 'S', 2}, {"/S", 's', 2},  {"ab/c:12", 'c', 4}, {"/p /P", 'P', 2}, {"x /C", 'C', 4}, {"", 'S', no},
      {"/", 'S', no}, {"s/", 'S', no}, {"-s", 'S', no},     {"/ s", 'S', no},  {"/x", 'S', no},  {"\\s", 'S', no},
  };
  for (const Switch& c : cases) {
    EXPECT_EQ(FindSwitch(c.text, c.letter), c.after) << c.text << " " << c.letter;
    EXPECT_EQ(HasSwitch(c.text, c.letter), c.after != no) << c.text << " " << c.letter;
  }
}

// Where the desktop is started by a Windows host's switches, a desktop run reads them once, into
// the host's request and the command line the program reads; the headless display and a host's
// window of X take the words as they come.
TEST(SaverSwitches, AreReadOnceForTheDesktopWhereTheMachineHasThem) {
  struct Case {
    std::vector<std::string> args;
    bool saver_switches;
    SaverSwitches::Mode mode;
    std::uintptr_t window;
    std::string command_line;
  };
  const Case cases[] = {
      {{"/p", "4567"}, true, Mode::Preview, 4567, "/S"},
      {{"/c:1234"}, true, Mode::Setup, 1234, "/C"},
      {{}, true, Mode::Setup, 0, "/C"},
      {{"/a"}, true, Mode::None, 0, ""},
      {{"--root"}, true, Mode::Show, 0, "/S"},
      {{"--headless", "/p", "4567"}, true, Mode::None, 0, "/p 4567"},
      {{"--headless"}, true, Mode::None, 0, ""},
      {{"/p", "4567"}, false, Mode::None, 0, "/p 4567"},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseArgs(c.args);
    ASSERT_EQ(parsed.error, "") << testing::PrintToString(c.args);
    const Resolution r = ResolveLaunch(parsed.options, nullptr, c.saver_switches);
    EXPECT_EQ(r.error, "") << testing::PrintToString(c.args);
    EXPECT_EQ(r.launch.saver.mode, c.mode) << testing::PrintToString(c.args);
    EXPECT_EQ(r.launch.saver.window, c.window) << testing::PrintToString(c.args);
    EXPECT_EQ(r.launch.command_line, c.command_line) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace fjv
