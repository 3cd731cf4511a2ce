// The speech markup's subset as a table of texts and fragment lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/speech/speech_xml.h"

namespace {

using plat::speech::BaseState;
using plat::speech::FragmentList;
using plat::speech::ParseSpeechXml;

// A fragment in short: action, text, source offset and the state that
// changed from the base.
std::string Describe(const SPVTEXTFRAG& f) {
  static const char* kActions[] = {"speak", "silence", "pron", "mark", "spell", "section", "unknown"};
  std::string s = kActions[f.State.eAction];
  s += " '";
  for (ULONG i = 0; i < f.ulTextLen; ++i) s += static_cast<char>(f.pTextStart[i] < 128 ? f.pTextStart[i] : '?');
  s += "'@" + std::to_string(f.ulTextSrcOffset);
  if (f.State.Volume != 100) s += " vol=" + std::to_string(f.State.Volume);
  if (f.State.RateAdj) s += " rate=" + std::to_string(f.State.RateAdj);
  if (f.State.PitchAdj.MiddleAdj) s += " pitch=" + std::to_string(f.State.PitchAdj.MiddleAdj);
  if (f.State.PitchAdj.RangeAdj) s += " range=" + std::to_string(f.State.PitchAdj.RangeAdj);
  if (f.State.EmphAdj) s += " emph";
  if (f.State.SilenceMSecs) s += " ms=" + std::to_string(f.State.SilenceMSecs);
  if (f.State.LangID != 0x424) s += " lang=" + std::to_string(f.State.LangID);
  if (f.State.ePartOfSpeech) s += " pos=" + std::to_string(f.State.ePartOfSpeech);
  if (f.State.Context.pCategory) {
    s += " ctx=";
    for (const WCHAR* c = f.State.Context.pCategory; *c; ++c) s += static_cast<char>(*c);
  }
  if (f.State.pPhoneIds) {
    s += " ph=";
    for (const SPPHONEID* p = f.State.pPhoneIds; *p; ++p) s += std::to_string(*p) + ",";
  }
  return s;
}

TEST(SpeechXml, SubsetBecomesFragmentsWithSourceOffsets) {
  struct Case {
    std::u16string text;
    std::vector<std::string> fragments;
  } cases[] = {
      {u"Dober dan.", {"speak 'Dober dan.'@0"}},
      {u"<volume level=\"50\">Dober</volume> dan", {"speak 'Dober'@19 vol=50", "speak ' dan'@33"}},
      {u"<volume level=\"250\">a</volume>", {"speak 'a'@20"}},
      {u"<volume level=\"-5\">a</volume>", {"speak 'a'@19 vol=0"}},
      {u"<rate absspeed=\"-30\">a</rate>", {"speak 'a'@21 rate=-10"}},
      {u"<rate speed=\"3\"><rate speed=\"9\">a</rate></rate>", {"speak 'a'@32 rate=10"}},
      {u"<pitch absmiddle=\"4\" absrange=\"-2\">a</pitch>", {"speak 'a'@35 pitch=4 range=-2"}},
      {u"x<emph>y</emph>", {"speak 'x'@0", "speak 'y'@7 emph"}},
      {u"a<silence msec=\"300\"/>b", {"speak 'a'@0", "silence ''@1 ms=300", "speak 'b'@22"}},
      {u"<silence msec=\"999999\"/>", {"silence ''@0 ms=65535"}},
      {u"a <bookmark mark=\"7\"/>b", {"speak 'a '@0", "mark '7'@2", "speak 'b'@22"}},
      {u"<spell>ABC</spell>", {"spell 'ABC'@7"}},
      {u"<pron sym=\"12 5 33\">avto</pron>", {"pron 'avto'@20 ph=12,5,33,"}},
      {u"<pron sym=\"7\"/>", {"pron ''@0 ph=7,"}},
      {u"<partofspeech part=\"noun\">miza</partofspeech>", {"speak 'miza'@26 pos=4096"}},
      {u"<context id=\"date_dmy\">1.2.2009</context>", {"speak '1.2.2009'@23 ctx=date_dmy"}},
      {u"<lang langid=\"409\">hello</lang>", {"speak 'hello'@19 lang=1033"}},
      {u"<volume level=\"40\"/>a", {"speak 'a'@20 vol=40"}},
      {u"<sapi><voice required=\"x\">a &amp; b</voice></sapi>", {"speak 'a & b'@26"}},
      {u"<?xml version=\"1.0\"?><!-- c -->a", {"speak 'a'@31"}},
      {u"a&#x41;&#66;", {"speak 'aAB'@0"}},
      // Blank text between elements is no fragment, written or decoded;
      // what a pron encloses is its own.
      {u"<emph>a</emph> <bookmark mark=\"1\"/>\n<emph>b</emph>",
       {"speak 'a'@6 emph", "mark '1'@15", "speak 'b'@42 emph"}},
      {u"<emph>a</emph>&#32;<emph>b</emph>", {"speak 'a'@6 emph", "speak 'b'@25 emph"}},
      {u"<spell>a<emph> </emph>b</spell>", {"spell 'a'@7", "spell 'b'@22"}},
      {u"<pron sym=\"7\"> </pron>", {"pron ' '@14 ph=7,"}},
  };
  for (const Case& c : cases) {
    FragmentList list;
    ASSERT_TRUE(ParseSpeechXml(c.text, BaseState(0x424), &list)) << c.fragments[0];
    std::vector<std::string> got;
    for (const SPVTEXTFRAG& f : list.fragments) got.push_back(Describe(f));
    EXPECT_EQ(got, c.fragments);
    const SPVTEXTFRAG* first = list.First();
    std::size_t n = 0;
    for (const SPVTEXTFRAG* f = first; f; f = f->pNext) ++n;
    EXPECT_EQ(n, list.fragments.size());
  }
  // A decoded blank leaves no map of its units behind either.
  FragmentList blank;
  ASSERT_TRUE(ParseSpeechXml(u"<emph>a</emph>&#32;<emph>b</emph>", BaseState(0x424), &blank));
  EXPECT_TRUE(blank.decoded.empty());
}

TEST(SpeechXml, MalformedMarkupIsAParseError) {
  for (std::u16string text : {u"<volume level=\"50\">a", u"a</emph>", u"<emph>a</volume>", u"<volume level=\"x\">a</volume>",
                              u"<bookmark/>", u"a & b", u"<pron sym=\"ah\">a</pron>", u"<lang langid=\"zz\">a</lang>",
                              u"<", u"<a b=\"c>d</a>", u"a > b", u"&#0;", u"&#xD800;"}) {
    FragmentList list;
    EXPECT_FALSE(ParseSpeechXml(text, BaseState(0x424), &list));
    EXPECT_TRUE(list.fragments.empty());
  }
  // Too deep a nesting is refused rather than followed: 256 levels are
  // read, 257 are not.
  auto Nested = [](int levels) {
    std::u16string text;
    for (int i = 0; i < levels; ++i) text += u"<emph>";
    text += u"a";
    for (int i = 0; i < levels; ++i) text += u"</emph>";
    return text;
  };
  FragmentList list;
  EXPECT_TRUE(ParseSpeechXml(Nested(256), BaseState(0x424), &list));
  EXPECT_FALSE(ParseSpeechXml(Nested(257), BaseState(0x424), &list));
  EXPECT_FALSE(ParseSpeechXml(Nested(1000), BaseState(0x424), &list));
}

// An engine places each fragment's text at the fragment's offset and
// reports a word by where it starts and its length in that text; mapped
// back, every word must cover what the caller wrote for it, entities as
// written.
TEST(SpeechXml, PositionsInDecodedTextMapBackToTheCallersText) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> words;  // as the caller wrote them
  } cases[] = {
      {u"<speak>Tom &amp; Jerry sta prijatelja.</speak>", {u"Tom", u"&amp;", u"Jerry", u"sta", u"prijatelja."}},
      {u"Pre&#353;eren in &#x10D;asopis&#x2E;", {u"Pre&#353;eren", u"in", u"&#x10D;asopis&#x2E;"}},
      {u"a&lt;&gt;&quot;&apos;b &amp;&amp; c", {u"a&lt;&gt;&quot;&apos;b", u"&amp;&amp;", u"c"}},
      {u"x <emph>&#269;e</emph> y&#33; <volume level=\"5\">z&amp;w</volume> konec",
       {u"x", u"&#269;e", u"y&#33;", u"z&amp;w", u"konec"}},
      {u"&#x1F600; ok", {u"&#x1F600;", u"ok"}},
      {u"brez entitet", {u"brez", u"entitet"}},
  };
  for (const Case& c : cases) {
    FragmentList list;
    ASSERT_TRUE(ParseSpeechXml(c.text, BaseState(0x424), &list));
    std::vector<std::u16string> words;
    ULONG first = ~0u, last = 0;
    for (const SPVTEXTFRAG& f : list.fragments) {
      const std::u16string_view piece(f.pTextStart, f.ulTextLen);
      for (std::size_t i = 0; i < piece.size();) {
        if (piece[i] == u' ') {
          ++i;
          continue;
        }
        std::size_t end = piece.find(u' ', i);
        if (end == std::u16string_view::npos) end = piece.size();
        const ULONG from = list.CallerPosition(f.ulTextSrcOffset + static_cast<ULONG>(i));
        const ULONG to = list.CallerPosition(f.ulTextSrcOffset + static_cast<ULONG>(end));
        ASSERT_LE(from, to);
        ASSERT_LE(to, c.text.size());
        words.push_back(c.text.substr(from, to - from));
        first = std::min(first, from);
        last = std::max(last, to);
        i = end;
      }
    }
    EXPECT_EQ(words, c.words) << std::string(c.text.begin(), c.text.end());
    // A sentence over all of them spans the caller's text from the first
    // word's start to the last word's end, tags between included.
    const std::u16string& a = c.words.front();
    const std::u16string& z = c.words.back();
    EXPECT_EQ(first, c.text.find(a));
    EXPECT_EQ(last, c.text.rfind(z) + z.size());
  }
  // Plain text maps to itself.
  FragmentList plain;
  plat::speech::PlainFragments(u"Tom &amp; Jerry", BaseState(0x424), &plain);
  EXPECT_EQ(plain.CallerPosition(10), 10u);
}

TEST(SpeechXml, PlainTextIsOneFragmentInTheVoicesLanguage) {
  FragmentList list;
  const std::u16string_view besedilo = u"<ni oznaka";
  plat::speech::PlainFragments(besedilo, BaseState(0x424), &list);
  ASSERT_EQ(list.fragments.size(), 1u);
  // The caller's text itself, not a copy held as long as it is spoken.
  EXPECT_EQ(list.fragments[0].pTextStart, besedilo.data());
  EXPECT_EQ(list.fragments[0].ulTextLen, besedilo.size());
  EXPECT_EQ(list.fragments[0].State.LangID, 1060);
  EXPECT_EQ(list.fragments[0].State.Volume, 100u);
  EXPECT_TRUE(plat::speech::LooksLikeXml(u"  <emph>a</emph>"));
  EXPECT_FALSE(plat::speech::LooksLikeXml(u"a <emph>"));
}

}  // namespace
