// Text through FreeType: the letters' pixels and advances as the dialog and the box draw them,
// bold, what happens when no font can be had, and that nothing is loaded before it is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/freetype/FreeTypeText.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Font;
using platform::kBlack;
using platform::kWhite;
using platform::Surface;
using platform::freetype::FontPlaces;
using platform::freetype::FreeTypeText;

// `text` drawn in white on black on a surface of its own line's size.
Surface Drawn(const Font& f, const std::string& text) {
  Surface s(f.TextWidth(text), f.Height());
  s.Fill(s.bounds(), kBlack);
  f.Draw(s, text, {0, 0}, kWhite, s.bounds());
  return s;
}

std::vector<std::string> Rows(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string row;
    for (int x = 0; x < s.width(); ++x) row += s.pixel(x, y) == kWhite ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

int Ink(const Surface& s) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == kWhite;
  return n;
}

TEST(FreeTypeText, ALineIsDrawnPixelForPixelAsSdlTtfsSolidRenderingDrewIt) {
  // Drawn by SDL_ttf 2.20 (TTF_RenderUTF8_Solid, style bold for the second) from the same files.
  struct Case {
    const char* family;
    bool bold;
    int ascent;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"MS Sans Serif",
       false,
       11,
       {".......................", ".......................", ".#####.#..............#", ".#....................#",
        ".#....................#", ".#.....#..###..##..####", ".####..#.#...#.#..#...#", ".#.....#.#...#.#..#...#",
        ".#.....#.#...#.#..#...#", ".#.....#.#...#.#..#...#", ".#.....#..###..#...####", ".......#...............",
        "......#................"}},
      {"MS Sans Serif",
       true,
       11,
       {"........................", "........................", ".########.............##", ".##...................##",
        ".##...................##", ".##....##.####.###.#####", ".#####.####..####.##..##", ".##....####..####.##..##",
        ".##....####..####.##..##", ".##....####..####.##..##", ".##....##.####.##..#####", ".......##...............",
        "......##................"}},
      {"DejaVu Sans",
       false,
       11,
       {"............................", "............................", "..........................#.",
        ".#####.#..................#.", ".#........................#.", ".#.....#...###...####..####.",
        ".####..#..#...#..#....#...#.", ".#.....#..#...#..#....#...#.", ".#.....#..#...#..#....#...#.",
        ".#.....#..#...#..#....#...#.", ".#.....#...###...#.....####.", ".......#....................",
        "......##...................."}},
  };
  FreeTypeText text;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : ""));
    const auto f = text.OpenFont(c.family, 11, c.bold);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Height(), 13);
    EXPECT_EQ(f->Ascent(), c.ascent);
    EXPECT_EQ(Rows(Drawn(*f, "Fjord")), c.rows);
  }
}

TEST(FreeTypeText, EachLetterMovesThePenByItsOwnWholePixelAdvance) {
  FreeTypeText text;
  const auto f = text.OpenFont("MS Sans Serif", 11, false);
  ASSERT_TRUE(f);
  // The font's bitmaps at its 8-point size: H 8, e 6, l 2, p 6 pixels.
  EXPECT_EQ(f->TextWidth("H"), 8);
  EXPECT_EQ(f->TextWidth("Hel"), 16);
  EXPECT_EQ(f->TextWidth("Help"), 22);
  EXPECT_EQ(f->TextWidth(""), 0);
  // A line of spaces covers their advances though nothing of it is drawn.
  const int space = f->TextWidth(" ");
  EXPECT_GT(space, 0);
  EXPECT_EQ(f->TextWidth("   "), 3 * space);
  EXPECT_EQ(Ink(Drawn(*f, "   ")), 0);
  // The same letters at a scalable font's two sizes: twice the em, about twice the width.
  const auto small = text.OpenFont("DejaVu Sans", 12, false), large = text.OpenFont("DejaVu Sans", 24, false);
  ASSERT_TRUE(small && large);
  EXPECT_TRUE(small->Scalable());
  EXPECT_NEAR(large->TextWidth("Fjordvue"), 2 * small->TextWidth("Fjordvue"), 4);
  EXPECT_GT(large->Height(), small->Height() * 3 / 2);
}

TEST(FreeTypeText, BoldIsWiderAndDarkerAndKeepsTheLinesHeight) {
  FreeTypeText text;
  for (const char* family : {"MS Sans Serif", "DejaVu Sans"}) {
    SCOPED_TRACE(family);
    const auto regular = text.OpenFont(family, 11, false), bold = text.OpenFont(family, 11, true);
    ASSERT_TRUE(regular && bold);
    const std::string line = "Setup of the slide show";
    EXPECT_GT(bold->TextWidth(line), regular->TextWidth(line));
    EXPECT_GT(Ink(Drawn(*bold, line)), Ink(Drawn(*regular, line)) * 5 / 4);
    EXPECT_EQ(bold->Height(), regular->Height());
  }
}

TEST(FreeTypeText, ALetterOnlyChangesPixelsInsideTheClipAndTheSurface) {
  FreeTypeText text;
  const auto f = text.OpenFont("MS Sans Serif", 11, false);
  ASSERT_TRUE(f);
  Surface s(40, 20);
  s.Fill(s.bounds(), kBlack);
  f->Draw(s, "WWWWWWWWWW", {-5, 10}, kWhite, {0, 0, 20, 15});  // also past the surface's left and bottom
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      if (x >= 20 || y >= 15) {
        EXPECT_EQ(s.pixel(x, y), kBlack) << x << "," << y;
      }
    }
  EXPECT_GT(Ink(s), 0);
}

// A rasteriser with no fonts at all, as the headless display has where nobody hands it one.
class NoText final : public platform::TextRasteriser {
 public:
  std::unique_ptr<Font> OpenFont(const std::string&, int, bool) override { return nullptr; }
};

TEST(FreeTypeText, WithNoFontToBeHadThereIsNoFontAndTheDialogIsDrawnWithoutText) {
  const std::string missing = testing::TempDir("nofonts") + "/none.ttf";
  const std::string not_a_font = testing::BinDir() + "/01cs01.bmp";
  struct Case {
    const char* what;
    FontPlaces places;
  };
  const Case cases[] = {
      {"no file anywhere", {.installed = false, .lookalikes = {{"MS Sans Serif", missing}}, .fallback_path = missing}},
      {"files that hold no font",
       {.installed = false, .lookalikes = {{"MS Sans Serif", not_a_font}}, .fallback_path = not_a_font}},
  };
  const auto run = [](std::shared_ptr<platform::TextRasteriser> text) {
    return testing::RunHeadless("/C", {.until = 1000, .snapshots = {{500, ""}}, .text = std::move(text)});
  };
  const auto untexted = run(std::make_shared<NoText>());
  ASSERT_EQ(untexted.captures.size(), 1u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto text = std::make_shared<FreeTypeText>(c.places);
    EXPECT_FALSE(text->FindFont("MS Sans Serif"));
    EXPECT_FALSE(text->OpenFont("MS Sans Serif", 11, false));
    EXPECT_FALSE(text->OpenFont("DejaVu Sans", 11, true));
    const auto r = run(text);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_TRUE(r.captures[0] == untexted.captures[0]);
  }
  // The look-alike alone is enough for the dialog's font, and the fallback for any other.
  FreeTypeText lookalike_only({.installed = false, .fallback_path = missing});
  EXPECT_TRUE(lookalike_only.OpenFont("MS Sans Serif", 11, false));
  EXPECT_FALSE(lookalike_only.OpenFont("Arial", 11, false));
  // A dialog with its text differs from one without: the comparison above can fail.
  EXPECT_FALSE(run(std::make_shared<FreeTypeText>()).captures.at(0) == untexted.captures[0]);
}

TEST(FreeTypeText, NothingIsLoadedUntilAFontIsAskedFor) {
  auto text = std::make_shared<FreeTypeText>();
  EXPECT_FALSE(text->Started());
  // A show that puts up no dialog nor box.
  const auto show = testing::RunHeadless("/S", {.events = testing::Script("1500 key 32"), .until = 3000, .text = text});
  EXPECT_EQ(show.status, 0);
  EXPECT_FALSE(text->Started());
  const auto dialog = testing::RunHeadless("/C", {.until = 600, .text = text});
  EXPECT_EQ(dialog.status, 0);
  EXPECT_TRUE(text->Started());
}

TEST(FreeTypeText, AFontOutlivesTheRasteriserThatOpenedIt) {
  std::unique_ptr<Font> f;
  {
    FreeTypeText text;
    f = text.OpenFont("DejaVu Sans", 11, false);
  }
  ASSERT_TRUE(f);
  EXPECT_GT(Ink(Drawn(*f, "Fjord")), 20);
}

}  // namespace
}  // namespace fjv
