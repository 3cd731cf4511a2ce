#include <gtest/gtest.h>

#include "platform/utf8.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/file_search.h"

namespace {

TEST(Utf8, RoundTripsAndReplacesIllFormedInput) {
  const std::u16string text = u"Čas ž€ \U0001F600";
  EXPECT_EQ(plat::Utf16FromUtf8(plat::Utf8FromUtf16(text)), text);
  EXPECT_EQ(plat::Utf8FromUtf16(u"\u010D"), "\xC4\x8D");
  EXPECT_EQ(plat::Utf8FromUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(plat::Utf16FromUtf8("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(plat::Utf16FromUtf8("\xC0\xAF"), u"\uFFFD");  // an overlong "/" stays no slash
}

TEST(Utf8, PathsUseForwardSlashes) {
  EXPECT_EQ(plat::PathFromUtf16(u"data\\slovar\\lex.bin"), "data/slovar/lex.bin");
  EXPECT_EQ(plat::PathFromUtf16(u"/nowhere\\Podatki\\"), "/nowhere/Podatki/");
  EXPECT_EQ(plat::PathFromUtf16(u"a\\\\b/c"), "a//b/c");
}

// A backslash stays in a name where the name with it exists on disk (a
// folder made by the system); elsewhere it separates, as in the data
// folder the engine joins with "Podatki\".
class BackslashPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lyr_paths_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* folder : {"a\\b/Podatki", "Podatki", "p\\q\\r", "p"})
      std::filesystem::create_directories(dir_ + "/" + folder);
    for (const char* file :
         {"a\\b/BralkoSL.zjv", "a\\b/Podatki/ana.dic", "Podatki/ana.dic", "n\\m"})
      std::ofstream(dir_ + "/" + file) << "x";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(BackslashPaths, KeepsABackslashOnlyWhereTheNameExists) {
  const struct {
    const char16_t* given;  // after the temporary folder
    const char* expected;
  } cases[] = {
      {u"/a\\b/BralkoSL.zjv", "/a\\b/BralkoSL.zjv"},
      {u"/a\\b\\BralkoSL.zjv", "/a\\b/BralkoSL.zjv"},
      {u"/a\\b/Podatki\\ana.dic", "/a\\b/Podatki/ana.dic"},
      {u"/a\\b\\Podatki\\", "/a\\b/Podatki/"},
      {u"/Podatki\\ana.dic", "/Podatki/ana.dic"},
      {u"\\Podatki\\novi.dic", "/Podatki/novi.dic"},  // not there yet: as before
      {u"/a\\c\\nov.txt", "/a/c/nov.txt"},
      {u"/p\\q\\r\\f", "/p\\q\\r/f"},                  // the longest name that exists
      {u"/p\\x", "/p/x"},
      {u"/n\\m", "/n\\m"},                              // a file at the end
      {u"/n\\m\\z", "/n/m/z"},                          // a file is no folder to go into
  };
  for (const auto& c : cases) {
    const std::u16string given = plat::Utf16FromUtf8(dir_) + c.given;
    EXPECT_EQ(plat::PathFromUtf16(given), dir_ + c.expected) << plat::Utf8FromUtf16(c.given);
  }
}

TEST_F(BackslashPaths, FolderSearchesFindFilesInAFolderNamedWithABackslash) {
  for (const char16_t* pattern : {u"/a\\b/*.zjv", u"/a\\b\\*.zjv"}) {
    plat::FIND_DATA found{};
    const std::u16string whole = plat::Utf16FromUtf8(dir_) + pattern;
    const HANDLE search = plat::FindFirstFile(whole.c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << plat::Utf8FromUtf16(pattern);
    EXPECT_EQ(std::u16string(found.name), u"BralkoSL.zjv");
    plat::FindClose(search);
  }
}

}  // namespace
