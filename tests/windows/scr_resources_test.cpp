// The resources of the built fjordvue.scr, read the way Windows reads them: the name its
// screen-saver settings list (string 1), the icon, the version information with the module
// name, and the manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

class ScrResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Maps the file for its resources alone: none of its code runs, and its imports are not
    // loaded.
    module_ = LoadLibraryExW(FJV_SCR_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // The wide path is narrowed character by character for the message, which keeps an ASCII path
    // readable.
    ASSERT_NE(module_, nullptr) << "cannot open " << std::string(FJV_SCR_PATH, FJV_SCR_PATH + wcslen(FJV_SCR_PATH));
  }
  void TearDown() override {
    // gtest calls TearDown even after a fatal failure in SetUp, when there is no module to free.
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(ScrResources, StringOneIsTheNameTheSettingsList) {
  wchar_t name[64] = {};
  // LoadStringW returns the length without the closing zero, and 0 when the string is absent.
  ASSERT_GT(LoadStringW(module_, 1, name, 64), 0);
  EXPECT_STREQ(name, L"fjordvue");
}

TEST_F(ScrResources, TheIconIsThirtyTwoPixelsSquare) {
  HRSRC group = FindResourceW(module_, MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
  ASSERT_NE(group, nullptr);
  HICON icon = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP colour{};
  ASSERT_NE(info.hbmColor, nullptr);
  GetObjectW(info.hbmColor, sizeof colour, &colour);
  EXPECT_EQ(colour.bmWidth, 32);
  EXPECT_EQ(colour.bmHeight, 32);
  // GetIconInfo makes copies of both bitmaps, which belong to the caller and are deleted apart
  // from the icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

// 0409 is US English and 04B0 is code page 1200, Unicode. The value found points into `block`, so
// it is copied out; a missing name gives an empty string.
std::wstring VersionString(const std::vector<char>& block, const wchar_t* name) {
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  void* value = nullptr;
  UINT size = 0;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &size) || size == 0) return {};
  return static_cast<const wchar_t*>(value);
}

TEST(ScrVersion, TheModuleIsNamedFjordvue) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(FJV_SCR_PATH, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(FJV_SCR_PATH, 0, size, block.data()));
  EXPECT_EQ(VersionString(block, L"InternalName"), L"FJORDVUE");
  EXPECT_EQ(VersionString(block, L"ProductName"), L"FJORDVUE");
  EXPECT_EQ(VersionString(block, L"FileDescription"), L"SCRNSAVE fjordvue");
}

TEST_F(ScrResources, TheManifestAsksForPerMonitorDpiAwareness) {
  HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_MANIFEST));
  ASSERT_NE(found, nullptr);
  const char* text = static_cast<const char*>(LockResource(LoadResource(module_, found)));
  ASSERT_NE(text, nullptr);
  // A resource carries no closing zero, so its length comes from SizeofResource.
  const std::string manifest(text, SizeofResource(module_, found));
  // PerMonitorV2 is the newer dpiAwareness setting; true/pm is the older dpiAware one, for systems
  // that do not know the newer.
  EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
  EXPECT_NE(manifest.find("true/pm"), std::string::npos);
}

}  // namespace
