// The hive file's reader refuses damaged text and takes the writer's back.
#include "platform/com/registry_file.h"

#include <gtest/gtest.h>

namespace {

using namespace plat::reg;

const char kHead[] = "; Lyrovec registry 1\n; save 0000000000000001\n\n";

TEST(RegistryFileTest, RefusesDamagedFiles) {
  const char* bad[] = {
      "",                                                   // empty
      "; Lyrovec registry 2\n; save 0000000000000001\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n",                          // no end line
      "[HKEY_LOCAL_MACHINE\\A]\n; end",                     // end line not ended
      "\"x\"=dword:00000001\n; end\n",                      // value before a key
      "[HKEY_CURRENT_USER\\A]\n; end\n",                    // another root
      "[HKEY_LOCAL_MACHINE\\A\n; end\n",
      "[HKEY_LOCAL_MACHINE\\\\A]\n; end\n",                 // empty name
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=dword:1\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"open\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"a\\q\"\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex:1,2\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex(zz):01\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=multi:\"\"\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\n\"X\"=\"2\"\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"\"=\"1\"\n; end\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"\xC0\x80\"\n; end\n",  // overlong UTF-8
      "[HKEY_LOCAL_MACHINE\\A]\n; end\n[HKEY_LOCAL_MACHINE\\B]\n",
  };
  for (const char* text : bad) {
    std::string file = std::string(text).rfind("; Lyrovec", 0) == 0 ? text : kHead + std::string(text);
    Key root;
    root.AddChild(u"Kept");
    std::string error;
    EXPECT_FALSE(ParseHive(file, u"HKEY_LOCAL_MACHINE", root, &error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_NE(root.Child(u"kept"), nullptr) << "a refused file must not change the view";
  }
}

TEST(RegistryFileTest, ReadsHandWrittenText) {
  std::string file = kHead + std::string(
      "[hkey_local_machine\\A\\B]\r\n"
      "@=\"x\"\n"
      "\"v\"=hex(2):41,00,00,00\n"
      "; a comment\n"
      "[HKEY_LOCAL_MACHINE\\a]\n"
      "\"w\"=multi:\n"
      "; end\n\n");
  Key root;
  std::string error;
  ASSERT_TRUE(ParseHive(file, u"HKEY_LOCAL_MACHINE", root, &error)) << error;
  Key* a = root.Child(u"A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, u"A");
  ASSERT_NE(a->FindValue(u"W"), nullptr);
  EXPECT_EQ(a->FindValue(u"W")->data, (std::vector<BYTE>{0, 0}));
  const Value* v = a->Child(u"b")->FindValue(u"v");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->type, 2u);
  // Written back, it reads back the same.
  std::string again = SerializeHive(root, u"HKEY_LOCAL_MACHINE", 5);
  Key second;
  ASSERT_TRUE(ParseHive(again, u"HKEY_LOCAL_MACHINE", second, &error)) << error;
  EXPECT_EQ(SerializeHive(second, u"HKEY_LOCAL_MACHINE", 5), again);
}

}  // namespace
