// FreeType's text as the program has it, through the module it loads at the first font: the
// same pixels as linked in, no font when the module cannot be loaded, nothing mapped before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backends/freetype/FreeTypeText.h"
#include "backends/freetype/ModuleText.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Font;
using platform::Surface;
using platform::freetype::FreeTypeText;
using platform::freetype::ModuleText;

std::string ModulePath() { return testing::BinDir() + "/fjordvue-text.so"; }

// Whether the process has mapped the file at `path`.
bool Mapped(const std::string& path) {
  std::ifstream in("/proc/self/maps");
  const std::string maps{std::istreambuf_iterator<char>(in), {}};
  return maps.find(path) != std::string::npos;
}

class NoText final : public platform::TextRasteriser {
 public:
  std::unique_ptr<Font> OpenFont(const std::string&, int, bool) override { return nullptr; }
};

// `text` drawn in black at `at`, clipped to `clip`, on a grey surface.
Surface Drawn(const Font& f, const std::string& text, platform::Point at, const platform::Rect& clip) {
  Surface s(80, 30, platform::kGrey);
  f.Draw(s, text, at, platform::kBlack, clip);
  return s;
}

TEST(ModuleText, TheModuleDrawsEveryLetterAsFreeTypeLinkedInDoes) {
  struct Case {
    const char* family;
    int pixels;
    bool bold;
    const char* text;
    platform::Point at;
    platform::Rect clip;
  };
  const Case cases[] = {
      {"MS Sans Serif", 11, false, "&Setup... Fjord", {2, 3}, {0, 0, 80, 30}},
      {"MS Sans Serif", 11, true, "Bold ÆØÅ", {-3, -2}, {0, 0, 80, 30}},
      {"DejaVu Sans", 16, false, "Wgjy|", {10, 5}, {14, 8, 20, 9}},
      {"Arial", 13, true, "j(){}", {50, 20}, {0, 0, 80, 30}},
  };
  std::vector<std::unique_ptr<Font>> through_module;
  {
    ModuleText module({ModulePath()});
    for (const Case& c : cases) through_module.push_back(module.OpenFont(c.family, c.pixels, c.bold));
  }  // the fonts outlive the rasteriser
  FreeTypeText linked;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text);
    const std::unique_ptr<Font> want = linked.OpenFont(c.family, c.pixels, c.bold);
    ASSERT_TRUE(want);
    const Font& got = *through_module[i];
    ASSERT_TRUE(through_module[i]);
    EXPECT_EQ(got.Scalable(), want->Scalable());
    EXPECT_EQ(got.Height(), want->Height());
    EXPECT_EQ(got.Ascent(), want->Ascent());
    EXPECT_EQ(got.TextWidth(c.text), want->TextWidth(c.text));
    const Surface expected = Drawn(*want, c.text, c.at, c.clip);
    EXPECT_TRUE(Drawn(got, c.text, c.at, c.clip) == expected);
    // The comparison can fail: the letters changed the surface.
    EXPECT_FALSE(expected == Surface(80, 30, platform::kGrey));
  }
}

TEST(ModuleText, WithNoModuleToBeLoadedThereIsNoFontAndTheDialogIsDrawnWithoutText) {
  const auto run = [](std::shared_ptr<platform::TextRasteriser> text) {
    return testing::RunHeadless("/C", {.until = 1000, .snapshots = {{500, ""}}, .text = std::move(text)});
  };
  const auto untexted = run(std::make_shared<NoText>());
  ASSERT_EQ(untexted.captures.size(), 1u);
  struct Case {
    const char* what;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {"no path", {}},
      {"no file", {testing::TempDir("nomodule") + "/fjordvue-text.so"}},
      {"a file that is no shared object", {testing::BinDir() + "/01cs01.bmp"}},
      {"a bare name, which the loader would search for", {"fjordvue-text.so"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto text = std::make_shared<ModuleText>(c.paths);
    EXPECT_FALSE(text->OpenFont("MS Sans Serif", 11, false));
    EXPECT_TRUE(text->Tried());
    EXPECT_FALSE(text->OpenFont("DejaVu Sans", 11, true));
    const auto r = run(text);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_TRUE(r.captures[0] == untexted.captures[0]);
  }
  // The first path that loads is taken, and a dialog with its text differs from one without.
  const auto texted = run(std::make_shared<ModuleText>(std::vector<std::string>{cases[1].paths[0], ModulePath()}));
  EXPECT_FALSE(texted.captures.at(0) == untexted.captures[0]);
}

TEST(ModuleText, TheModuleIsLoadedOnlyWhenAFontIsAskedFor) {
  // A copy of its own, which no other test has loaded (a module once loaded stays).
  const std::string copy = testing::TempDir("modulecopy") + "/fjordvue-text.so";
  std::filesystem::copy_file(ModulePath(), copy, std::filesystem::copy_options::overwrite_existing);
  auto text = std::make_shared<ModuleText>(std::vector<std::string>{copy});
  EXPECT_FALSE(Mapped(copy));
  // A show that puts up no dialog nor box.
  const auto show = testing::RunHeadless("/S", {.events = testing::Script("1500 key 32"), .until = 3000, .text = text});
  EXPECT_EQ(show.status, 0);
  EXPECT_FALSE(text->Tried());
  EXPECT_FALSE(Mapped(copy));
  const auto dialog = testing::RunHeadless("/C", {.until = 600, .text = text});
  EXPECT_EQ(dialog.status, 0);
  EXPECT_TRUE(text->Tried());
  EXPECT_TRUE(Mapped(copy));
}

}  // namespace
}  // namespace fjv
