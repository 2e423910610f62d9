// The catalogue of 180 scenes: every scene runs, takes its time and leaves the boxes as its
// family does; names, order and look-up.
#include "scenes/Catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pictures/Picture.h"
#include "saver/SaverControl.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Surface;
using scenes::AllScenes;
using scenes::FindScene;
using scenes::Scene;
using scenes::Series;
using testing::BinDir;
using testing::Show;

// Milliseconds each slot's transition takes, from its tick counts: box-size values x 10 ms;
// corner steps x 10 ms; wipes 2 passes x 34 ticks x 5 ms; tiles cols^2 x their interval; slides
// 41 frames (sides) or 40 (corners) of 5 ms.
constexpr long long kTransitionMs[61] = {
    0,
    0,                                                                     // 01
    241 * 10, 24 * 10, 321 * 10, 33 * 10,                                  // 02-05
    500,      1000,    500,      1000,     500,      1000,     500, 1000,  // 06-13
    340,      340,     340,      340,      340,      340,                  // 14-19
    340,      340,     340,      340,      340,      340,                  // 20-25
    9 * 20,   25 * 20, 49 * 20,  9 * 200,  25 * 200, 49 * 100,             // 26-31
    9 * 20,   25 * 20, 49 * 20,  9 * 200,  25 * 200, 49 * 200,             // 32-37
    25 * 20,  49 * 20, 81 * 20,  25 * 100, 49 * 100, 81 * 100,             // 38-43
    9 * 20,   25 * 20, 49 * 20,                                            // 44-46
    25 * 20,  49 * 20, 81 * 20,  25 * 100, 49 * 100, 81 * 100,             // 47-52
    205,      205,     205,      205,      200,      200,      200, 200,   // 53-60
};

std::string Name(const char* series, int slot) {
  return std::string(series) + (slot < 10 ? "0" : "") + std::to_string(slot);
}

Surface Bitmap(const char* file) { return platform::LoadPictureFile(BinDir() + "/" + file).image(); }

// The top-left w x h of `s`.
Surface Crop(const Surface& s, int w, int h) {
  Surface out(w, h);
  out.Draw(s, {0, 0});
  return out;
}

bool AllBlack(const Surface& s) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != platform::kBlack) return false;
  return true;
}

// A show in which the previous scene left picture 1 on the display.
struct AfterAPicture : Show {
  explicit AfterAPicture(platform::HeadlessOptions options = {}) : Show(std::move(options)) {
    Load(st.form1.Picture1, "01cs01.bmp");
    st.form1.Picture1.SetVisible(true);
    WaitSeconds(st, 1);
  }
  const std::string path = BinDir() + "\\01cs02.bmp";
};

TEST(SceneCatalogue, EveryScenesRunsAndEndsAsItsFamilyLeavesTheBoxes) {
  const Surface old_picture = Bitmap("01cs01.bmp"), new_picture = Bitmap("01cs02.bmp");
  ASSERT_EQ(AllScenes().size(), 180u);
  for (const Scene& scene : AllScenes()) {
    SCOPED_TRACE(scene.name);
    const int n = scene.slot;
    AfterAPicture s;
    auto& f = s.st.form1;
    const long long start = s.now();
    const std::size_t first_event = s.trace.events().size();
    scene.Run(s.st, s.path, 1);
    EXPECT_EQ(s.now() - start, kTransitionMs[n] + 1000);

    std::vector<std::string> entered;
    for (std::size_t i = first_event; i < s.trace.events().size(); ++i)
      if (s.trace.events()[i].ev == "scene") entered.push_back(s.trace.events()[i].str("name"));
    std::vector<std::string> expected_entered = {scene.name};
    if (scene.series == Series::Alt && n >= 6) expected_entered.push_back(Name("SceneIn", n));
    EXPECT_EQ(entered, expected_entered);

    const bool box_size = n >= 2 && n <= 5;
    // The unfold stops at its last value; everything else ends at the full 9615 x 7215.
    double width = 9615, height = 7215;
    if (scene.series == Series::In && box_size) {
      const double last[] = {7200, 6923, 9600, 9600};
      (n <= 3 ? height : width) = last[n - 2];
    }
    EXPECT_EQ(f.Picture1.Width(), width);
    EXPECT_EQ(f.Picture1.Height(), height);

    const platform::Surface& screen = f.client();
    if (scene.series == Series::Out) {
      EXPECT_FALSE(f.Picture1.Visible());
      // The fold keeps the picture in the hidden box; the others empty it.
      if (box_size) {
        ASSERT_FALSE(f.Picture1.GetPicture().empty());
        EXPECT_TRUE(f.Picture1.GetPicture().image() == old_picture);
      } else {
        EXPECT_TRUE(f.Picture1.GetPicture().empty());
      }
      EXPECT_TRUE(AllBlack(screen));
    } else {
      EXPECT_TRUE(f.Picture1.Visible());
      ASSERT_FALSE(f.Picture1.GetPicture().empty());
      EXPECT_TRUE(f.Picture1.GetPicture().image() == new_picture);
      const platform::Rect r = f.Picture1.PixelRect();
      EXPECT_TRUE(s.Picture1OnScreen() == Crop(new_picture, r.w, r.h));
    }
    if (scene.series == Series::Alt && box_size) {
      // The curtain parks the emptied Picture2, still visible, off the screen.
      EXPECT_TRUE(f.Picture2.Visible());
      EXPECT_TRUE(f.Picture2.GetPicture().empty());
      EXPECT_EQ(f.Picture2.Left(), 32000);
    }
    if (scene.series != Series::Out && n >= 53) {
      EXPECT_TRUE(f.Picture3.GetPicture().empty());
    }
    if (scene.series == Series::Out && n >= 26 && n <= 52) {
      EXPECT_TRUE(f.Picture2.GetPicture().empty());
      EXPECT_EQ(f.Picture2.BackColor(), platform::kBlack);
    }
  }
}

TEST(SceneCatalogue, ReplaceLeavesPicture1ShownOrHiddenAsItWas) {
  for (const bool shown : {true, false}) {
    AfterAPicture s;
    s.st.form1.Picture1.SetVisible(shown);
    FindScene("SceneAlt01")->Run(s.st, s.path, 1);
    EXPECT_EQ(s.st.form1.Picture1.Visible(), shown);
    EXPECT_TRUE(s.st.form1.Picture1.GetPicture().image() == Bitmap("01cs02.bmp"));
    // Hidden, the new picture is loaded without anything showing.
    EXPECT_EQ(AllBlack(s.st.form1.client()), !shown);
  }
}

TEST(SceneCatalogue, NamesAreFoundInAnyCaseAndInCatalogueOrder) {
  const auto all = AllScenes();
  const char* series[] = {"SceneIn", "SceneOut", "SceneAlt"};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].name, Name(series[i / 60], static_cast<int>(i % 60) + 1));
    EXPECT_EQ(all[i].slot, static_cast<int>(i % 60) + 1);
  }
  struct Case {
    const char* asked;
    const char* found;  // nullptr: none
  };
  for (const Case c : {Case{"SceneIn56", "SceneIn56"}, Case{"sceneout01", "SceneOut01"},
                       Case{"SCENEALT60", "SceneAlt60"}, Case{"SceneIn61", nullptr}, Case{"SceneIn00", nullptr},
                       Case{"SceneIn5", nullptr}, Case{"SceneIn056", nullptr}, Case{"", nullptr}}) {
    const Scene* s = FindScene(c.asked);
    if (!c.found) {
      EXPECT_EQ(s, nullptr) << c.asked;
    } else {
      ASSERT_NE(s, nullptr) << c.asked;
      EXPECT_EQ(s->name, c.found);
    }
  }
  EXPECT_EQ(FindScene("SceneIn38")->description,
            "in-scene 38: spiral tiles from the outside in, 5 columns, 20 ms a tile");
  EXPECT_FALSE(FindScene("SceneOut12")->TakesPicture());
  EXPECT_TRUE(FindScene("SceneAlt12")->TakesPicture());
}

TEST(SceneCatalogue, AnInSceneWithoutAPictureIsRefused) {
  AfterAPicture s;
  try {
    FindScene("SceneIn10")->Run(s.st, 1);
    FAIL() << "ran without a picture";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::err::kInvalidArgument);
  }
  // An out-scene needs none.
  FindScene("SceneOut10")->Run(s.st, 1);
  EXPECT_FALSE(s.st.form1.Picture1.Visible());
}

}  // namespace
}  // namespace fjv
