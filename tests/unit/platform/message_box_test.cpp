// The message box as the screen shows it: a dialog of the program's own with its caption bar,
// the prompt as written and one bevelled OK button, sized to the prompt, centred over the saver
// window; the inputs that dismiss it and those that do not; what waits while it is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/forms/MessageBox.h"
#include "app/Main.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Color;
using platform::kBlack;
using platform::kGrey;
using platform::kLightGrey;
using platform::kWhite;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Surface;
using testing::RunHeadless;
using testing::RunResult;
using testing::Script;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr Color kNavy = platform::Rgb(0, 0, 128);

// The fonts of the headless display the runs use.
std::unique_ptr<platform::Font> PromptFont() { return testing::DesktopText()->OpenFont("MS Sans Serif", 11, false); }
std::unique_ptr<platform::Font> CaptionFont() { return testing::DesktopText()->OpenFont("MS Sans Serif", 11, true); }

// Where the box's window went, from the trace: its whole window, and its client area.
struct BoxPlace {
  Rect window, client;
};
std::optional<BoxPlace> PlaceOf(const RunResult& r) {
  for (const auto& e : r.Named("form")) {
    if (e.str("name") != "MsgBox" || e.str("action") != "show") continue;
    const auto px = [&](const char* k) { return static_cast<int>(std::lround(static_cast<double>(e.num(k)) / 15.0)); };
    const Rect w{px("left"), px("top"), px("width"), px("height")};
    const platform::FrameMetrics f = platform::kDialogFrame;
    return BoxPlace{w, {w.x + f.left, w.y + f.top, w.w - f.left - f.right, w.h - f.top - f.bottom}};
  }
  return std::nullopt;
}

bool BoxUnloaded(const RunResult& r) {
  for (const auto& e : r.Named("form"))
    if (e.str("name") == "MsgBox" && e.str("action") == "unload") return true;
  return false;
}

// A show without its pictures: the box comes up after the blank start.
RunResult ShowWithoutPictures(platform::HeadlessOptions options) {
  static const std::string empty = testing::TempDir("nopictures");
  ::testing::internal::CaptureStderr();
  RunResult r = RunHeadless("/S", std::move(options), empty);
  ::testing::internal::GetCapturedStderr();
  return r;
}

class BoxOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const RunResult r = ShowWithoutPictures({.events = Script("2600 ok"), .snapshots = {{2300, ""}}});
    ASSERT_EQ(r.status, 1);
    ASSERT_EQ(r.captures.size(), 1u);
    const auto place = PlaceOf(r);
    ASSERT_TRUE(place);
    shot_ = new Surface(r.captures[0]);
    place_ = *place;
    layout_ = platform::LayOutMessageBox(PromptFont().get(), kPicturesMessage, {0, 0, kScreenW, kScreenH},
                                         {kScreenW, kScreenH}, platform::kDialogFrame);
  }
  static void TearDownTestSuite() {
    delete shot_;
    shot_ = nullptr;
  }
  // A pixel of the box's client area.
  static Color At(int x, int y) { return shot_->pixel(place_.client.x + x, place_.client.y + y); }
  static Surface Crop(const Rect& r) {
    Surface out(r.w, r.h);
    out.Draw(*shot_, {-r.x, -r.y});
    return out;
  }
  static Surface* shot_;
  static BoxPlace place_;
  static platform::MessageBoxLayout layout_;
};
Surface* BoxOnScreen::shot_ = nullptr;
BoxPlace BoxOnScreen::place_;
platform::MessageBoxLayout BoxOnScreen::layout_;

TEST_F(BoxOnScreen, ItIsSizedToThePromptAndCentredOverTheBlackSaverWindow) {
  EXPECT_EQ(place_.client, layout_.client);
  // What the screen shows: the first and last pixels that are not the saver window's black,
  // across and down through the box's middle.
  const auto extent = [&](bool across) {
    const int n = across ? kScreenW : kScreenH;
    const auto at = [&](int i) {
      return across ? shot_->pixel(i, place_.window.y + place_.window.h / 2) : shot_->pixel(place_.window.x + 60, i);
    };
    int first = 0, last = n - 1;
    while (first < n && at(first) == kBlack) ++first;
    while (last > 0 && at(last) == kBlack) --last;
    return std::pair{first, last};
  };
  const auto [left, right] = extent(true);
  const auto [top, bottom] = extent(false);
  EXPECT_LE(std::abs(left - (kScreenW - 1 - right)), 1) << left << " " << right;
  EXPECT_LE(std::abs(top - (kScreenH - 1 - bottom)), 1) << top << " " << bottom;
  // Grey inside, black saver window all around.
  EXPECT_EQ(At(2, place_.client.h / 2), kLightGrey);
  for (const Point p : {Point{0, 0}, Point{kScreenW - 1, kScreenH - 1}, Point{left - 2, kScreenH / 2},
                        Point{right + 2, kScreenH / 2}, Point{kScreenW / 2, top - 2}, Point{kScreenW / 2, bottom + 2}})
    EXPECT_EQ(shot_->pixel(p.x, p.y), kBlack) << p.x << "," << p.y;
  // As wide as the prompt's one line and its margins; far narrower than the screen.
  const auto font = PromptFont();
  ASSERT_TRUE(font);
  EXPECT_EQ(place_.client.w, font->TextWidth(kPicturesMessage) + 32);
}

TEST_F(BoxOnScreen, TheCaptionBarIsNavyWithTheProgramsNameInWhiteCentred) {
  const Rect w = place_.window;
  const Rect bar{place_.client.x, w.y + 4, place_.client.w, place_.client.y - w.y - 5};
  int white = 0, navy = 0, other = 0, left = w.right(), right = w.x;
  for (int y = bar.y; y < bar.bottom(); ++y)
    for (int x = bar.x; x < bar.right(); ++x) {
      const Color c = shot_->pixel(x, y);
      if (c == kWhite) {
        ++white;
        left = std::min(left, x), right = std::max(right, x);
      } else if (c == kNavy) {
        ++navy;
      } else {
        ++other;
      }
    }
  EXPECT_EQ(other, 0);
  EXPECT_GT(navy, bar.w * bar.h / 2);
  EXPECT_LE(std::abs((left - bar.x) - (bar.right() - 1 - right)), 1);
  // Exactly the letters of "FJORDVUE" in the caption font.
  const auto font = CaptionFont();
  ASSERT_TRUE(font);
  Surface letters(200, 40, kBlack);
  font->Draw(letters, platform::kMessageBoxCaption, {0, 0}, kWhite, letters.bounds());
  EXPECT_EQ(white, static_cast<int>(std::count(letters.row(0), letters.row(0) + 200 * 40, kWhite)));
  EXPECT_EQ(std::string(platform::kMessageBoxCaption), "FJORDVUE");
}

TEST_F(BoxOnScreen, ThePromptStandsAsWrittenWithBothSpacesAfterTheFirstFullStop) {
  const auto font = PromptFont();
  ASSERT_TRUE(font);
  const Rect text = layout_.text.translated(place_.client.x, place_.client.y);
  // The prompt drawn as written, and with one space: the screen shows the first.
  const auto drawn = [&](const std::string& prompt) {
    Surface s(text.w, text.h, kLightGrey);
    int y = 0;
    for (const std::string& line : platform::WrapWords(*font, prompt, kScreenW * 5 / 8)) {
      font->Draw(s, line, {(text.w - font->TextWidth(line)) / 2, y}, kBlack, s.bounds());
      y += font->Height();
    }
    return s;
  };
  const std::string one_space =
      "There was an error when trying to find the pictures. Re-run SETUP, but for now, press OK to exit.";
  ASSERT_FALSE(drawn(kPicturesMessage) == drawn(one_space));
  EXPECT_TRUE(Crop(text) == drawn(kPicturesMessage));
  // Nothing else is drawn between the caption bar and the button.
  for (int x = 0; x < place_.client.w; ++x) {
    EXPECT_EQ(At(x, text.y - place_.client.y - 1), kLightGrey) << x;
    EXPECT_EQ(At(x, text.bottom() - place_.client.y), kLightGrey) << x;
  }
}

TEST_F(BoxOnScreen, TheOkButtonHasTheBevelledFrameOfThatDesktop) {
  const Rect b = layout_.button;
  EXPECT_LE(std::abs(b.x + b.w / 2 - place_.client.w / 2), 1);  // centred across
  struct Px {
    int x, y;  // in the button
    Color c;
    const char* what;
  };
  const int r = b.w - 1, d = b.h - 1;
  const Px pixels[] = {
      {0, 0, kLightGrey, "the outline leaves its corners out"},
      {r, d, kLightGrey, "the outline leaves its corners out"},
      {b.w / 2, 0, kBlack, "outline top"},
      {0, b.h / 2, kBlack, "outline left"},
      {b.w / 2, d, kBlack, "outline bottom"},
      {r, b.h / 2, kBlack, "outline right"},
      {b.w / 2, 1, kBlack, "the default button's second outline"},
      {1, b.h / 2, kBlack, "the default button's second outline"},
      {b.w / 2, 2, kWhite, "highlight top"},
      {2, b.h / 2, kWhite, "highlight left"},
      {b.w / 2, d - 2, kGrey, "shadow bottom"},
      {b.w / 2, d - 3, kGrey, "shadow bottom, second row"},
      {r - 2, b.h / 2, kGrey, "shadow right"},
      {r - 3, b.h / 2, kGrey, "shadow right, second column"},
      {4, 4, kLightGrey, "face"},
      {-1, b.h / 2, kLightGrey, "the box around it"},
  };
  for (const Px& p : pixels) EXPECT_EQ(At(b.x + p.x, b.y + p.y), p.c) << p.what << " " << p.x << "," << p.y;
  // Its caption in black on the face.
  int ink = 0;
  for (int y = b.y + 4; y < b.bottom() - 4; ++y)
    for (int x = b.x + 4; x < b.right() - 4; ++x) ink += At(x, y) == kBlack;
  EXPECT_GT(ink, 30);
}

// ---------------------------------------------------------------------------------------------

TEST(MessageBoxLayout, TheBoxFitsItsPromptAndStaysOverItsOwnerAndOnTheScreen) {
  const auto font = PromptFont();
  ASSERT_TRUE(font);
  const platform::FrameMetrics f = platform::kDialogFrame;
  struct Case {
    const char* what;
    std::string prompt;
    Rect over;
    Size screen;
  };
  const std::string long_prompt(60, 'x');
  const Case cases[] = {
      {"one line", kPicturesMessage, {0, 0, 1024, 768}, {1024, 768}},
      {"broken on a small screen", kPicturesMessage, {0, 0, 640, 480}, {640, 480}},
      {"short: as wide as the button", "No.", {0, 0, 800, 600}, {800, 600}},
      {"no prompt", "", {0, 0, 800, 600}, {800, 600}},
      {"over a window off the middle", "Hello there", {100, 50, 300, 200}, {1024, 768}},
      {"over a window at the left edge", "Hello there", {-400, 0, 300, 200}, {1024, 768}},
      {"over a window past the bottom right", "Hello there", {900, 700, 400, 400}, {1024, 768}},
      {"many words on a narrow screen",
       long_prompt + " " + long_prompt + " " + long_prompt,
       {0, 0, 320, 240},
       {320, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto l = platform::LayOutMessageBox(font.get(), c.prompt, c.over, c.screen, f);
    const auto lines = platform::WrapWords(*font, c.prompt, c.screen.w * 5 / 8);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, font->TextWidth(line));
    EXPECT_EQ(l.text.w, widest);
    EXPECT_EQ(l.text.h, static_cast<int>(lines.size()) * font->Height());
    EXPECT_EQ(l.client.w, std::max(widest, l.button.w) + 32);
    EXPECT_LE(l.text.bottom(), l.button.y);
    if (!lines.empty()) {
      EXPECT_LT(l.text.bottom(), l.button.y);
    }
    EXPECT_LE(l.button.bottom(), l.client.h);
    EXPECT_LE(std::abs((l.text.x + l.text.w / 2) - l.client.w / 2), 1);
    EXPECT_LE(std::abs((l.button.x + l.button.w / 2) - l.client.w / 2), 1);
    // The window centred over the owner, unless that would take it off the screen.
    const Rect window{l.client.x - f.left, l.client.y - f.top, l.client.w + f.left + f.right,
                      l.client.h + f.top + f.bottom};
    const int want_x = c.over.x + (c.over.w - window.w) / 2, want_y = c.over.y + (c.over.h - window.h) / 2;
    EXPECT_EQ(window.x, std::clamp(want_x, 0, std::max(0, c.screen.w - window.w)));
    EXPECT_EQ(window.y, std::clamp(want_y, 0, std::max(0, c.screen.h - window.h)));
  }
  // The small screen breaks the one message onto two lines.
  const auto small = platform::LayOutMessageBox(font.get(), kPicturesMessage, {0, 0, 640, 480}, {640, 480}, f);
  EXPECT_EQ(small.text.h, 2 * font->Height());
  EXPECT_LE(small.text.w, 400);
}

TEST(MessageBoxLayout, WithoutAFontTheBoxHoldsItsButton) {
  const auto l = platform::LayOutMessageBox(nullptr, kPicturesMessage, {0, 0, 800, 600}, {800, 600}, {});
  EXPECT_TRUE(l.text.empty());
  EXPECT_GE(l.client.w, l.button.w);
  EXPECT_TRUE(Rect({0, 0, l.client.w, l.client.h}).intersected(l.button) == l.button);
}

// ---------------------------------------------------------------------------------------------

// The centre of the OK button on the screen, for a scripted click.
std::string OkButtonOnScreen() {
  const auto l = platform::LayOutMessageBox(PromptFont().get(), kPicturesMessage, {0, 0, kScreenW, kScreenH},
                                            {kScreenW, kScreenH}, platform::kDialogFrame);
  const Rect b = l.button.translated(l.client.x, l.client.y);
  return std::to_string(b.x + b.w / 2) + " " + std::to_string(b.y + b.h / 2);
}

TEST(MessageBoxInput, EachWayOfDismissingItEndsTheProgramAtOnce) {
  struct Case {
    const char* what;
    std::string input;
  };
  const Case cases[] = {
      {"Enter", "key 13"},
      {"the scripted OK", "ok"},
      {"Space", "key 32"},
      {"Esc", "key 27"},
      {"a click on OK", "click " + OkButtonOnScreen()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = ShowWithoutPictures({.events = Script("2600 " + c.input), .until = 9000});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(BoxUnloaded(r));
    EXPECT_EQ(r.events.back().ev, "end");
    EXPECT_EQ(r.events.back().t, 2600);
    EXPECT_TRUE(r.cursor_visible_at_end);
  }
}

TEST(MessageBoxInput, OtherInputLeavesItUp) {
  const std::string button = OkButtonOnScreen();
  const int button_y = std::stoi(button.substr(button.find(' ') + 1));
  struct Case {
    const char* what;
    std::string input;
  };
  const Case cases[] = {
      {"a letter", "key 65"},
      {"a character", "char 13"},
      {"Alt+O", "key 79 4"},
      {"a click beside the button", "click " + std::to_string(kScreenW / 2 - 60) + " " + std::to_string(button_y)},
      {"a click on the saver window", "click 10 10"},
      {"the mouse over the saver window", "move 10 10\n2610 move 300 300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = ShowWithoutPictures({.events = Script("2600 " + c.input + "\n5000 ok"), .until = 9000});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.events.back().t, 5000);  // still up until the OK
    EXPECT_EQ(r.Named("msgbox").size(), 1u);
  }
}

TEST(MessageBoxInput, UnansweredItWaitsForTheRunsStop) {
  const RunResult r = ShowWithoutPictures({.until = 7000});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events.back().t, 7000);
  EXPECT_FALSE(BoxUnloaded(r));
}

// ---------------------------------------------------------------------------------------------

// A display on which the keys go to the first window opened, as on a desktop where the
// keyboard stays with the window under the pointer.
class KeysToTheFirstWindow : public platform::HeadlessBackend {
 public:
  explicit KeysToTheFirstWindow(platform::HeadlessOptions o) : platform::HeadlessBackend(std::move(o)) {}
  std::optional<platform::InputEvent> PollEvent() override {
    auto ev = platform::HeadlessBackend::PollEvent();
    using K = platform::InputEvent::Kind;
    if (ev && (ev->kind == K::KeyDown || ev->kind == K::KeyUp || ev->kind == K::Char)) ev->window = 1;
    return ev;
  }
};

// A form of the program under the box, counting what reaches it.
class UnderTheBox : public ::testing::Test {
 protected:
  class Owner : public platform::Form {
   public:
    explicit Owner(platform::Runtime& rt)
        : platform::Form(rt, "Owner",
                         {.left = 0,
                          .top = 0,
                          .width = 15.0 * kScreenW,
                          .height = 15.0 * kScreenH,
                          .style = platform::WindowStyle::Saver,
                          .key_preview = true,
                          .mouse_preview = true}),
          ticker(*this, "Ticker", [this] { ++ticks; }) {}
    void Form_KeyDown(std::int16_t, std::int16_t) override { ++keys; }
    void Form_MouseMove(std::int16_t, std::int16_t, float, float) override { ++moves; }
    platform::Timer ticker;
    int ticks = 0, keys = 0, moves = 0;
  };
  explicit UnderTheBox(const std::string& script = "100 key 65\n200 move 5 5\n300 click 5 5\n1000 key 27")
      : backend({.events = Script(script)}), rt(backend, {"/S"}, (trace.KeepInMemory(true), trace)), owner(rt) {
    owner.Show();
    owner.ticker.SetInterval(50);
    owner.ticker.SetEnabled(true);
  }
  KeysToTheFirstWindow backend;
  platform::Trace trace;
  platform::Runtime rt;
  Owner owner;
};

TEST_F(UnderTheBox, TheOwnerTakesNoInputAndItsTimersWaitUntilTheBoxIsGone) {
  rt.MsgBox("Hello");
  EXPECT_EQ(rt.NowMs(), 1000);
  EXPECT_EQ(owner.keys, 0);
  EXPECT_EQ(owner.moves, 0);
  EXPECT_EQ(owner.ticks, 0);
  EXPECT_EQ(rt.OpenForms(), 1);  // the box is gone, its owner stays
  // Afterwards the owner's timer ticks again, the ticks it missed dropped.
  while (owner.ticks < 2) rt.WaitEvents();
  EXPECT_EQ(rt.NowMs(), 1050);
  // The keys reached the box, whichever window they were sent to: Esc closed it.
  EXPECT_EQ(std::count_if(trace.events().begin(), trace.events().end(),
                          [](const auto& e) { return e.ev == "input" && e.str("kind") == "key"; }),
            2);
}

TEST_F(UnderTheBox, TheCursorShowsWhileTheBoxIsUp) {
  rt.ShowCursor(false);
  rt.ShowCursor(false);
  EXPECT_FALSE(backend.cursor_visible());
  rt.MsgBox("Hello");
  EXPECT_GE(rt.CursorCount(), 0);
  EXPECT_TRUE(backend.cursor_visible());
  // It came back before the box.
  bool shown = false;
  for (const auto& e : trace.events()) {
    if (e.ev == "cursor") shown = e.num("count") >= 0;
    if (e.ev == "msgbox") break;
  }
  EXPECT_TRUE(shown);
}

// Where the program's windows cannot be seen (a host's window), the message goes to stderr.
class HiddenDialogs : public platform::HeadlessBackend {
 public:
  HiddenDialogs() : platform::HeadlessBackend({}) {}
  bool CanShowDialogs() const override { return false; }
};

TEST(MessageBoxHosted, WithoutDialogsThePromptGoesToStderrAndTheCallReturns) {
  HiddenDialogs backend;
  platform::Trace trace;
  trace.KeepInMemory(true);
  platform::Runtime rt(backend, {"/S"}, trace);
  ::testing::internal::CaptureStderr();
  rt.MsgBox(kPicturesMessage);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, std::string("FJORDVUE: ") + kPicturesMessage + "\n");
  EXPECT_EQ(rt.OpenForms(), 0);
  EXPECT_EQ(rt.NowMs(), 0);
}

}  // namespace
}  // namespace fjv
