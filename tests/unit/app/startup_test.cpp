// How the program starts: the switches, the blank start, the error path and the launcher.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Launcher.h"
#include "app/Main.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using testing::RunHeadless;
using testing::RunResult;
using testing::Script;
using testing::TempDir;

// The action is compared as well, because closing a form leaves a "form" event too, with the
// action "unload".
bool ShowsForm(const RunResult& r, const std::string& name) {
  for (const auto& e : r.Named("form"))
    if (e.str("name") == name && e.str("action") == "show") return true;
  return false;
}

// A switch is a slash with its letter directly behind it, so "-S" and "/ S" do not count. A last
// event at time 0 shows that the run waited for nothing.
TEST(CommandLine, WithoutASwitchTheProgramEndsAtOnceWithoutAWindow) {
  for (const char* cmd : {"", "-S", "/X", "S", "-C", "/ S"}) {
    const RunResult r = RunHeadless(cmd, {});
    EXPECT_EQ(r.status, 0) << cmd;
    EXPECT_TRUE(r.Named("form").empty()) << cmd;
    EXPECT_TRUE(r.Named("cursor").empty()) << cmd;
    EXPECT_EQ(r.events.back().t, 0) << cmd;
  }
}

// In "x/Sx" the switch stands inside a word. No input is scripted that would end the show, so the
// run is cut off at 100 ms.
TEST(CommandLine, TheShowSwitchIsFoundAnywhereInEitherCase) {
  for (const char* cmd : {"/S", "/s", "x/Sx", "/p 1234 /s"}) {
    const RunResult r = RunHeadless(cmd, {.until = 100});
    EXPECT_TRUE(ShowsForm(r, "Form1")) << cmd;
    EXPECT_FALSE(ShowsForm(r, "SetupForm")) << cmd;
  }
}

// Both orders are tried, so that a switch cannot win by its place alone.
TEST(CommandLine, TheSetupSwitchWinsOverTheShowSwitch) {
  for (const char* cmd : {"/C", "/c", "/C /S", "/S /C"}) {
    const RunResult r = RunHeadless(cmd, {.until = 100});
    EXPECT_TRUE(ShowsForm(r, "SetupForm")) << cmd;
    EXPECT_FALSE(ShowsForm(r, "Form1")) << cmd;
    EXPECT_EQ(r.status, 0) << cmd;
  }
}

TEST(CommandLine, SetupDialogIsCentredAndOkEndsTheProgram) {
  // Enter presses the focused OK button.
  const RunResult r = RunHeadless("/C", {.events = Script("300 ok")});
  EXPECT_EQ(r.status, 0);
  const auto forms = r.Named("form");
  ASSERT_EQ(forms.size(), 2u);
  const auto& shown = forms[0];
  // Centred on the 1024 x 768 screen (15360 x 11520 twips), exact division by 2.
  EXPECT_EQ(shown.num("left"), std::llround((15360 - shown.num("width")) / 2.0));
  // Dividing by 2.0 keeps the half for llround: a height of 4001 twips would give 7519 / 2.0 =
  // 3759.5, so 3760.
  EXPECT_EQ(shown.num("top"), std::llround((11520 - shown.num("height")) / 2.0));
  EXPECT_EQ(forms[1].str("action"), "unload");
  EXPECT_EQ(r.events.back().t, 300);
}

TEST(Launcher, OptionsAndTheirValuesNeverReachTheCommandLine) {
  // The trace path holds "/s", and the show switch is found anywhere in the command line, so a
  // value left in there could be taken for it.
  const auto p = ParseArgs({"--trace", "/tmp/s/x", "--headless", "/c", "--until", "5"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.command_line, "/c");
  EXPECT_EQ(p.options.trace_file, "/tmp/s/x");
  const auto q = ParseArgs({"--headless", "--trace", "/S"});
  EXPECT_EQ(q.error, "");  // "/S" is the trace file here
  EXPECT_EQ(q.options.command_line, "");
  EXPECT_EQ(ParseArgs({"a", "b", "/S"}).options.command_line, "a b /S");
}

// The cases are an unknown option, missing values, values of the wrong form, a zoom of 0, and
// options that do not fit the mode: --until needs --headless, while --zoom is refused with it.
// "0x10" has the form of a size, but with a width of 0.
TEST(Launcher, BadOptionsAreRefused) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--frobnicate"},
                                                                                    {"--until"},
                                                                                    {"--headless", "--until", "soon"},
                                                                                    {"--headless", "--screen", "1024"},
                                                                                    {"--headless", "--screen", "0x10"},
                                                                                    {"--headless", "--snapshot", "12"},
                                                                                    {"--until", "100"},
                                                                                    {"--zoom", "0"},
                                                                                    {"--headless", "--zoom", "2"}}) {
    EXPECT_NE(ParseArgs(args).error, "") << args[0];
  }
  const auto ok = ParseArgs(
      {"--headless", "--screen", "2560x1440", "--snapshot", "1000:a.png", "--snapshot", "2000:b.png"});
  ASSERT_EQ(ok.error, "");
  EXPECT_EQ(ok.options.screen_width, 2560);
  EXPECT_EQ(ok.options.snapshots.size(), 2u);
}

// The limit of 2500 ms lets the second scene begin at 2000, and the snapshot at 1000 falls in the
// middle of the black.
TEST(BlankStart, CursorHiddenThenTwoSecondsOfBlackThenTheFirstPicture) {
  const RunResult r = RunHeadless("/S", {.until = 2500, .snapshots = {{1000, ""}}});
  const auto cursor = r.Named("cursor");
  ASSERT_GE(cursor.size(), 2u);
  // The count drops by one with each hide, as with ShowCursor on Windows, where the cursor is
  // visible from 0 up. From -2 it takes two shows to bring it back.
  EXPECT_EQ(cursor[0].num("count"), -1);
  EXPECT_EQ(cursor[1].num("count"), -2);
  EXPECT_FALSE(cursor[1].flag("show"));
  const auto scenes = r.Named("scene");
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0].str("name"), "SceneOut01");
  EXPECT_EQ(scenes[0].t, 0);
  EXPECT_EQ(scenes[1].t, 2000);
  ASSERT_EQ(r.captures.size(), 1u);
  const auto& screen = r.captures[0];
  // Every seventh pixel each way samples the screen: 147 x 110 points on 1024 x 768.
  for (int y = 0; y < screen.height(); y += 7)
    for (int x = 0; x < screen.width(); x += 7) ASSERT_EQ(screen.pixel(x, y), platform::kBlack) << x << "," << y;
}

// The key comes 500 ms before the blank start would be over, and the run must end then, not at
// 2000. A count of 0 at the end means that the hides were undone one for one.
TEST(BlankStart, AKeyEndsTheShowWithTheCursorBack) {
  const RunResult r = RunHeadless("/S", {.events = Script("1500 key 65")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events.back().t, 1500);
  EXPECT_EQ(r.cursor_count_at_end, 0);
  EXPECT_TRUE(r.cursor_visible_at_end);
  // Nothing of the show ran after the key.
  for (const auto& e : r.events)
    if (e.ev != "end" && e.ev != "input" && e.ev != "cursor") {
      // The strict limit also catches events at 1500 itself. Left out are the kinds that belong to
      // the ending: the key, the cursor's return and the end.
      EXPECT_LT(e.t, 1500) << e.ToJson();
    }
}

TEST(ErrorPath, MissingPicturesShowTheMessageWithTheCursorRestoredAndFail) {
  const std::string empty = TempDir("nopictures");
  ::testing::internal::CaptureStderr();
  const RunResult r = RunHeadless("/S", {.events = Script("2600 ok")}, empty);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.status, 1);
  const auto boxes = r.Named("msgbox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].str("text"),
            "There was an error when trying to find the pictures.  Re-run SETUP, but for now, press OK to exit.");
  EXPECT_EQ(boxes[0].t, 2000);  // right after the blank start
  // The cursor came back before the box appeared.
  long long cursor_back = -1;
  // The address difference gives the event's place in the trace, so the loop has to run by
  // reference. Places are compared instead of times, because two events may carry the same time.
  // The last match counts, and -1 stays if there is none.
  for (const auto& e : r.events)
    if (e.ev == "cursor" && e.num("count") == 0) cursor_back = static_cast<long long>(&e - r.events.data());
  long long box_at = 0;
  for (const auto& e : r.events)
    if (e.ev == "msgbox") box_at = static_cast<long long>(&e - r.events.data());
  EXPECT_GE(cursor_back, 0);
  EXPECT_LT(cursor_back, box_at);
  EXPECT_EQ(r.events.back().t, 2600);  // ended when the box was dismissed
  // The box gives only the general message; the name of the file goes to stderr.
  EXPECT_NE(err.find("01cs01.bmp"), std::string::npos) << err;
}

TEST(ErrorPath, TheBoxShowsOverTheBlackSaverWindow) {
  const std::string empty = TempDir("nopictures");
  ::testing::internal::CaptureStderr();
  // The snapshot at 2300 lies between the box's appearance at 2000 and its dismissal at 2600.
  const RunResult r = RunHeadless("/S", {.events = Script("2600 ok"), .snapshots = {{2300, ""}}}, empty);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(r.captures.size(), 1u);
  const auto& screen = r.captures[0];
  // Inside the box (its window as the trace gives it), left of its button.
  const auto shown = std::find_if(r.events.begin(), r.events.end(),
                                  [](const auto& e) { return e.ev == "form" && e.str("name") == "MsgBox"; });
  ASSERT_NE(shown, r.events.end());
  // The trace gives twips and the capture has pixels: 15360 / 1024 = 15 twips to a pixel.
  const int box_left = static_cast<int>(shown->num("left") / 15), box_top = static_cast<int>(shown->num("top") / 15);
  const int box_bottom = box_top + static_cast<int>(shown->num("height") / 15);
  EXPECT_EQ(screen.pixel(box_left + 10, box_bottom - 20), platform::kLightGrey);
  EXPECT_EQ(screen.pixel(512, 200), platform::kBlack);  // the saver window around it
  EXPECT_EQ(screen.pixel(100, 384), platform::kBlack);
}

// The dialog waits for a press, but there is neither a script nor a time limit. The run must stop
// with a failing status and a message instead of hanging.
TEST(Headless, ARunWithNothingLeftToWaitForEndsWithAMessage) {
  ::testing::internal::CaptureStderr();
  const RunResult r = RunHeadless("/C", {});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(r.status, 0);
  EXPECT_NE(err.find("nothing left to wait for"), std::string::npos);
}

TEST(Headless, EventScriptsAreCheckedLineByLine) {
  EXPECT_EQ(platform::ParseEventScript("# comment\n\n10 key 65\n20 move 1 2 # trailing\n30 ok\n").error, "");
  for (const char* bad : {"x key 1", "10", "10 jump", "10 key", "10 move 1", "10 key 1 2 3", "-5 key 1"})
    EXPECT_NE(platform::ParseEventScript(bad).error, "") << bad;
  // The keys come out as 2, 1, 3: the sort by time has to be stable, or 1 and 3, both at 30, could
  // change places.
  const auto p = platform::ParseEventScript("30 key 1\n10 key 2\n30 key 3\n");
  ASSERT_EQ(p.events.size(), 3u);
  EXPECT_EQ(p.events[0].a, 2);  // in time order, ties in file order
  EXPECT_EQ(p.events[1].a, 1);
  EXPECT_EQ(p.events[2].a, 3);
}

// The words of a line are split at any blank, and a number ends where its digits end: what
// follows it is the next word, and the error names that word and the line.
TEST(Headless, EventScriptWordsAndNumbersEndWhereTheyEnd) {
  struct Case {
    const char* text;
    const char* error;
    int a, b;  // of the one event, when it parses
  };
  // In "65abc" the number ends at the a, so "abc" is read as the next word, the modifiers. In "1.5
  // 2" the first number is 1, and ".5" is refused as the second. The time is different: "10x" is
  // refused as a whole. Empty lines and comments count towards the line number.
  const Case cases[] = {
      {"10 key 65\r\n", "", 65, 0},
      {"\t10\tmove\v+3 \f-4\r", "", 3, -4},
      {"10 key 007 +5", "", 7, 5},
      {"10 key 65\n", "", 65, 0},
      {"\n\n10 move 1 2x", "line 3: unexpected 'x'", 0, 0},
      {"10 key 65abc", "line 1: bad modifiers 'abc' (0 to 7)", 0, 0},
      {"10 key 65 8", "line 1: bad modifiers '8' (0 to 7)", 0, 0},
      {"10 move 1.5 2", "line 1: missing or bad number after 'move'", 0, 0},
      {"10 key +", "line 1: missing or bad number after 'key'", 0, 0},
      {"10 key 99999999999", "line 1: missing or bad number after 'key'", 0, 0},
      {"10 char", "line 1: missing or bad number after 'char'", 0, 0},
      {"10x key 1", "line 1: bad time '10x'", 0, 0},
      {"99999999999999999999 key 1", "line 1: bad time '99999999999999999999'", 0, 0},
      {"10 ok now", "line 1: unexpected 'now'", 0, 0},
      {"10 Key 1", "line 1: unknown event kind 'Key'", 0, 0},
      {"# 10 key 1\n   \n10", "line 3: missing event kind", 0, 0},
  };
  for (const Case& c : cases) {
    const platform::ScriptParse p = platform::ParseEventScript(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    if (*c.error) continue;
    ASSERT_EQ(p.events.size(), 1u) << c.text;
    EXPECT_EQ(p.events[0].ms, 10);
    EXPECT_EQ(p.events[0].a, c.a) << c.text;
    EXPECT_EQ(p.events[0].b, c.b) << c.text;
  }
}

// The time and the kind come first, then the fields in the order given. A newline inside a value
// must come out escaped, or it would split the object over two lines.
TEST(Trace, EventsAreOneJsonObjectALine) {
  platform::TraceEvent e{12, "load", {{"path", std::string("C:\\a\"b\n")}, {"ok", true}, {"n", -3LL}}};
  EXPECT_EQ(e.ToJson(), R"({"t":12,"ev":"load","path":"C:\\a\"b\n","ok":true,"n":-3})");
}

}  // namespace
}  // namespace fjv
