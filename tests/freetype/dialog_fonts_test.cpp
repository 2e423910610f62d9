// The dialog's font, its text broken into lines, and the pictures built into the program.
#include <gtest/gtest.h>

#include <set>

#include "platform/machine/Text.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/Resources.h"
#include "setup/SetupForm.h"
#include "backends/freetype/FreeTypeText.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Font;

// The desktop's fonts, as the launcher hands them to the headless display too.
std::unique_ptr<Font> OpenFont(const std::string& family, int pixels) {
  return platform::freetype::FreeTypeText().OpenFont(family, pixels, false);
}

TEST(Fonts, TheDialogFontIsItsFreeLookAlikeAndUnknownFamiliesFallBackToDejaVuSans) {
  EXPECT_EQ(platform::PointsToPixels(8.25), 11);
  platform::freetype::FreeTypeText text;
  const auto ms = text.FindFont("MS Sans Serif");
  ASSERT_TRUE(ms);
  EXPECT_NE(ms->path.find("ms_sans_serif.ttf"), std::string::npos) << ms->path;
  EXPECT_FALSE(ms->scalable);
  const auto other = text.FindFont("No Such Family Anywhere");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->family, "DejaVu Sans");
  EXPECT_TRUE(other->scalable);
}

TEST(Fonts, TheBitmapSizeNearestTheRequestedEmIsChosen) {
  // The look-alike holds lines of 13, 16 and 20 pixels: the 8, 10 and 12 point sizes.
  struct Case {
    double points;
    int line;
  };
  for (const Case c : {Case{8.25, 13}, Case{10, 16}, Case{12, 20}, Case{4, 13}, Case{30, 20}}) {
    const auto f = OpenFont("MS Sans Serif", platform::PointsToPixels(c.points));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Height(), c.line) << c.points;
  }
}

TEST(Fonts, WordsAreWrappedAtSpacesToTheWidth) {
  const auto f = OpenFont("MS Sans Serif", 11);
  ASSERT_TRUE(f);
  const int word = f->TextWidth("abcdefgh");
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 100, {}},
      {"abcdefgh", 1, {"abcdefgh"}},  // too wide, yet whole on its own line
      {"abcdefgh abcdefgh", word, {"abcdefgh", "abcdefgh"}},
      {"abcdefgh abcdefgh", 3 * word, {"abcdefgh abcdefgh"}},
      {"  abcdefgh   abcdefgh ", word, {"abcdefgh", "abcdefgh"}},
      {"abcdefgh  abcdefgh", 3 * word, {"abcdefgh  abcdefgh"}},  // two spaces stay two
      {"ab.  Cd e", 3 * word, {"ab.  Cd e"}},
      {"abcdefgh   abcdefgh abcdefgh", 2 * word + f->TextWidth(" "), {"abcdefgh", "abcdefgh abcdefgh"}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::WrapWords(*f, c.text, c.width), c.lines) << c.text;
}

TEST(SetupLabel, TheTextFitsTheLabelLineByLineCentredInEveryFont) {
  platform::HeadlessBackend backend(testing::Headless());
  platform::Trace trace;
  platform::Runtime rt(backend, {"/C"}, trace);
  SetupForm dialog(rt);
  EXPECT_EQ(dialog.Label1.PixelRect(), (platform::Rect{8, 124, 161, 57}));
  EXPECT_EQ(dialog.Label1.font().name, "MS Sans Serif");
  // The dialog's font, its fallback (whose letters are wider) and a family nobody has.
  for (const char* family : {"MS Sans Serif", "DejaVu Sans", "No Such Family Anywhere"}) {
    SCOPED_TRACE(family);
    platform::Form form(rt, "F", {.width = 3000, .height = 3000});
    platform::Label label(form, "L", {120, 1860, 2415, 855}, dialog.Label1.Caption(),
                          {.name = family, .points = 8.25, .bold = false});
    const platform::Rect r = label.PixelRect();
    const auto lines = label.Layout();
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
      joined += (joined.empty() ? "" : " ") + line.text;
      EXPECT_GE(line.height, 8);
      EXPECT_LE(line.width, r.w) << line.text;
      EXPECT_LE(std::abs((line.at.x - r.x) - (r.right() - (line.at.x + line.width))), 1) << line.text;
    }
    EXPECT_EQ(joined, label.Caption());
    EXPECT_EQ(lines.front().at.y, r.y);
    EXPECT_LE(lines.back().at.y + lines.back().height, r.bottom());
    // The font of the time keeps its size.
    if (std::string(family) == "MS Sans Serif") {
      EXPECT_EQ(lines.front().height, 13);
    }
  }
}

TEST(Resources, TheBuiltInPicturesAreThoseThePaintToolPaints) {
  // A stale copy in resources/ would show here.
  const platform::Picture setup = platform::SetupPicture();
  const platform::Picture painted = platform::LoadPictureFile(testing::BinDir() + "/setup.bmp");
  EXPECT_EQ(setup.image(), painted.image());
  const platform::Surface& icon = platform::ProgramIcon();
  EXPECT_EQ(icon, platform::LoadPictureFile(testing::BinDir() + "/icon.bmp").image());
  ASSERT_EQ(icon.width(), 32);
  ASSERT_EQ(icon.height(), 32);
  std::set<platform::Color> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) colours.insert(icon.pixel(x, y));
  EXPECT_LE(colours.size(), 16u);
}

}  // namespace
}  // namespace fjv
