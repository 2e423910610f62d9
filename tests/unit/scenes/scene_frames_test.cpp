// The scene frames on the screen: the box-size loop of the unfold, the fold and the curtain,
// where the curtain parks Picture2, what a failing load leaves behind, and a buffered in-scene
// after a fold.
#include <gtest/gtest.h>

#include <string>

#include "platform/pictures/Picture.h"
#include "saver/SaverControl.h"
#include "scenes/Catalogue.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Rect;
using platform::Surface;
using scenes::FindScene;
using testing::BinDir;
using testing::Show;

Surface Bitmap(const char* file) { return platform::LoadPictureFile(BinDir() + "/" + file).image(); }

// Picture1's place on the 1024 x 768 screen.
constexpr int kLeft = (1024 - 641) / 2, kTop = (768 - 481) / 2;

Surface Picture1Area(const Surface& screen) {
  Surface out(641, 481);
  out.Draw(screen, {-kLeft, -kTop});
  return out;
}

// A show in which the previous scene left picture 1 on the display; scenes start at 1000 ms.
struct AfterAPicture : Show {
  explicit AfterAPicture(platform::HeadlessOptions options = {}) : Show(std::move(options)) {
    Load(st.form1.Picture1, "01cs01.bmp");
    st.form1.Picture1.SetVisible(true);
    WaitSeconds(st, 1);
  }
  void Run(const char* scene, const char* file = "01cs02.bmp") { FindScene(scene)->Run(st, BinDir() + "\\" + file, 1); }
};
constexpr long long kSceneStart = 1000;

TEST(BoxSizeScenes, TheMovingEdgeAfterSomeTicks) {
  const Surface old_picture = Bitmap("01cs01.bmp"), new_picture = Bitmap("01cs02.bmp");
  struct Case {
    const char* scene;
    int ticks;      // values set so far, one per 10 ms tick
    Rect old_part;  // of Picture1's area, in pixels; the new picture shows in new_part
    Rect new_part;
  };
  const Case cases[] = {
      // 160 steps of 30 twips: 4800 twips, 320 pixels of the new picture from the left.
      {"SceneIn04", 161, {}, {0, 0, 320, 481}},
      // 7215 - 11 x 301 = 3904 twips: 260 pixel rows of the old picture over black.
      {"SceneOut03", 12, {0, 0, 641, 260}, {}},
      // 7215 - 120 x 30 = 3615 twips: 241 rows of the old picture over the new one.
      {"SceneAlt02", 121, {0, 0, 641, 241}, {0, 0, 641, 481}},
      // 9615 - 16 x 300 = 4815 twips: 321 columns of the old picture over the new one.
      {"SceneAlt05", 17, {0, 0, 321, 481}, {0, 0, 641, 481}},
  };
  for (const Case& c : cases) {
    AfterAPicture s({.snapshots = {{kSceneStart + c.ticks * 10 + 2, ""}}});
    s.Run(c.scene);
    ASSERT_EQ(s.backend.captures().size(), 1u) << c.scene;
    Surface expected(641, 481, platform::kBlack);
    expected.Draw(new_picture, {0, 0}, c.new_part);
    expected.Draw(old_picture, {0, 0}, c.old_part);
    EXPECT_TRUE(Picture1Area(s.backend.captures()[0]) == expected) << c.scene;
  }
}

TEST(BoxSizeScenes, TheCurtainParksPicture2OffEvenAWideScreen) {
  struct Case {
    int screen_width;
    double left;
  };
  for (const Case c : {Case{1024, 32000}, Case{2133, 32000}, Case{2400, 36000}, Case{3840, 57600}}) {
    AfterAPicture s({.screen_width = c.screen_width});
    s.Run("SceneAlt04");
    auto& f = s.st.form1;
    EXPECT_EQ(f.Picture2.Left(), c.left) << c.screen_width;
    EXPECT_TRUE(f.Picture2.Visible());
    // Nothing of Picture2 shows: the screen is black around the new picture.
    const Rect p1 = f.Picture1.PixelRect();
    Surface expected(c.screen_width, 768, platform::kBlack);
    expected.Draw(Bitmap("01cs02.bmp"), {p1.x, p1.y}, p1);
    EXPECT_TRUE(f.client() == expected) << c.screen_width;
  }
}

TEST(SlideScenes, EachEntersFromAndLeavesTowardsItsOwnSide) {
  // 20 x 20 blocks of Picture1's area at each side and corner, by direction 1 to 8.
  const Rect block[] = {{},
                        {310, 5, 20, 20},
                        {310, 456, 20, 20},
                        {5, 230, 20, 20},
                        {616, 230, 20, 20},
                        {616, 456, 20, 20},
                        {5, 456, 20, 20},
                        {616, 5, 20, 20},
                        {5, 5, 20, 20}};
  const int opposite[] = {0, 2, 1, 4, 3, 8, 7, 6, 5};
  const Surface old_picture = Bitmap("01cs01.bmp");
  const auto differing = [](const Surface& a, const Surface& b, const Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  };
  const Surface black(641, 481, platform::kBlack);
  for (int direction = 1; direction <= 8; ++direction) {
    for (const char* series : {"SceneIn", "SceneOut"}) {
      const std::string name = series + std::to_string(52 + direction);
      // Frame 21 of 40 or 41, 5 ms apart: the picture is about half-way.
      AfterAPicture s({.snapshots = {{kSceneStart + 20 * 5 + 2, ""}}});
      s.Run(name.c_str());
      ASSERT_EQ(s.backend.captures().size(), 1u);
      const Surface shown = Picture1Area(s.backend.captures()[0]);
      const Rect near = block[direction], far = block[opposite[direction]];
      if (name.starts_with("SceneIn")) {
        // The new picture has come in at its side; the old one is still there opposite.
        EXPECT_GT(differing(shown, old_picture, near), 200) << name;
        EXPECT_EQ(differing(shown, old_picture, far), 0) << name;
      } else {
        // The picture has moved towards its side, leaving black behind.
        EXPECT_GT(differing(shown, black, near), 200) << name;
        EXPECT_EQ(differing(shown, black, far), 0) << name;
      }
    }
  }
}

TEST(SceneFrames, AFailingLoadLeavesWhatTheStepsBeforeItDid) {
  struct Case {
    const char* scene;
    bool picture1_shown;  // Picture1 starts hidden
    bool curtain;
  };
  const Case cases[] = {
      {"SceneIn28", true, false},  {"SceneIn56", true, false},  {"SceneIn10", true, false},
      {"SceneIn01", false, false}, {"SceneIn03", false, false}, {"SceneAlt01", false, false},
      {"SceneAlt03", false, true},
  };
  for (const Case& c : cases) {
    Show s;
    auto& f = s.st.form1;
    try {
      FindScene(c.scene)->Run(s.st, BinDir() + "\\01cs09.bmp", 30);
      ADD_FAILURE() << c.scene << " ran without its picture";
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), platform::err::kFileNotFound) << c.scene;
    }
    EXPECT_EQ(s.now(), 0) << c.scene;
    EXPECT_EQ(f.Picture1.Visible(), c.picture1_shown) << c.scene;
    EXPECT_EQ(f.Picture1.Height(), 7215) << c.scene;
    if (c.curtain) {
      EXPECT_FALSE(f.Picture2.Visible());
      EXPECT_EQ(f.Picture2.Left(), f.Picture1.Left());
      EXPECT_EQ(f.Picture2.Top(), f.Picture1.Top());
    }
  }
}

TEST(SceneFrames, AfterAFoldTheNextPictureIsPaintedOverTheFoldedOneAtFullSize) {
  // The fold takes 241 ticks of 10 ms and its hold; the first tile of the next scene then shows.
  const long long next = kSceneStart + 2410 + 1000;
  AfterAPicture s({.snapshots = {{next + 2, ""}}});
  s.Run("SceneOut02");
  s.Run("SceneIn44");
  ASSERT_EQ(s.backend.captures().size(), 1u);
  Surface expected = Bitmap("01cs01.bmp");
  expected.Draw(Bitmap("01cs02.bmp"), {0, 0}, {0, 0, 214, 161});
  EXPECT_TRUE(Picture1Area(s.backend.captures()[0]) == expected);
}

}  // namespace
}  // namespace fjv
