// Words in the library's entity text exactly as the tokenizer writes them,
// since a lexicon word in any other spelling is never found.
#include "tools/lexicon/entity_text.h"

#include <gtest/gtest.h>

#include "base/containers.h"
#include "base/rstring.h"
#include "language/analysis/run_helpers.h"
#include "platform/utf8.h"

namespace lexcompile {
namespace {

std::string AsTheTokenizerWrites(const std::string& utf8) {
  const std::u16string text = plat::Utf16FromUtf8(utf8);
  RNizA out;
  RDinTabela<T_DoLoCeNiRaZrEz> spans;
  PretvoriVSgml(out, spans, text.c_str(), 0, text.size(), nullptr, 0);
  return out.Podatki() ? out.Podatki() : "";
}

TEST(EntityTextTest, WritesWordsAsTheTokenizerDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"čšž", "&ccaron;&scaron;&zcaron;"},
      {"ČŠŽ", "&Ccaron;&Scaron;&Zcaron;"},
      {"Đurđić", "&Dstrok;ur&dstrok;i&cacute;"},
      {"pr\u00e8cej", "pr&egrave;cej"},
      {"\"e:na", "\"e:na"},  // the phonetic notation stays as it is
      {"sr\u0155ce", "sr&racute;ce"},
      {"s\ue000", "s&schwagrave;"},  // the stressed schwa of the accented forms
      {"speti {za PR6} KAM@", "speti {za PR6} KAM@"},
      {"pet'5", "pet'5"},
  };
  for (const auto& [utf8, entity] : cases) {
    EXPECT_EQ(EntityText(utf8), std::string(entity)) << utf8;
    EXPECT_EQ(AsTheTokenizerWrites(utf8), entity) << utf8;
    EXPECT_EQ(Utf8FromEntityText(entity), utf8);
  }
  // "$", "%" and "&" are written as entities too.
  for (const char* s : {"5$", "10%", "A&B"}) {
    const auto text = EntityText(s);
    ASSERT_TRUE(text) << s;
    EXPECT_EQ(*text, AsTheTokenizerWrites(s));
    EXPECT_NE(*text, s);
  }
}

TEST(EntityTextTest, RefusesWhatHasNoEntityName) {
  // The tokenizer would write these as numeric entities, which the word
  // trie cannot hold; ill-formed UTF-8 is no text at all.
  for (const char* s : {"\xf0\x9f\x98\x80", "a\u0378b", "\xc3", "a\xff"}) {
    EXPECT_EQ(EntityText(s), std::nullopt) << s;
  }
  EXPECT_EQ(EntityText(""), std::string());
}

}  // namespace
}  // namespace lexcompile
