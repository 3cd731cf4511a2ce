// Any fragment list into the analyser's text, pending elements and forced
// spans (RLyrAnalizatorMS::PretvoriFragmente), with the context categories'
// tags (OznakaKategorije). The input describes the list: actions, states,
// categories (known names in any case, "msd_" names, unknown ones, none,
// the same text again), offsets that skip ahead or go back, texts, missing
// text pointers, pronunciations. A list whose texts never start before the
// end of the text before them converts, the texts one after the other (a
// blank between two that a gap in the offsets separates and that would
// otherwise touch), each run
// mapping back to its offset; any other is refused as a bad parameter.
// Elements and forced spans lie inside the text, a span's tag is a tag.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "base/characters.h"
#include "base/codepage.h"
#include "engine/fragment_conversion.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

constexpr const char* kNames[] = {
    "date_mdy", "date_dmy", "date_ymd",        "date_ym",         "date_my",        "date_dm",
    "date_md",  "time",     "number_cardinal", "number_fraction", "number_decimal", "number_roman",
    "phone_number", "currency", "web_url", "email_address"};

// The input, read byte by byte; 0 past its end.
struct Reader {
  const std::uint8_t* p;
  std::size_t n, at = 0;
  bool More() const { return at < n; }
  std::uint8_t Byte() { return at < n ? p[at++] : 0; }
};

// Characters of texts and names: letters, digits, blanks, punctuation and
// a few beyond ASCII.
char16_t Character(std::uint8_t b) {
  static constexpr char16_t kOther[] = {u' ', u'.', u',', u'-', u'\u010D', u'\u0161', u'\u017E',
                                        u'\u00A0', u'\u20AC', u'\uFFFF', char16_t(0xD800), u'<'};
  if (b < 0x60) return static_cast<char16_t>(0x20 + b);
  return kOther[b % (sizeof kOther / sizeof kOther[0])];
}

void CheckTag(const WCHAR* category, bool given, const char (&tag)[ZJT_DOLZINA_OZNAKE]) {
  Check(tag[ZJT_DOLZINA_OZNAKE - 1] == 0, "a tag ends in its room");
  if (!given) {
    for (std::size_t i = 0; i + 1 < ZJT_DOLZINA_OZNAKE; ++i) Check(tag[i] == '-', "no tag: all '-'");
    return;
  }
  // A name asked again in other ASCII case gives the same tag.
  std::u16string other(category);
  for (char16_t& c : other) {
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    else if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  }
  char again[ZJT_DOLZINA_OZNAKE];
  Check(OznakaKategorije(other.c_str(), again), "a name in other case is known");
  // "msd_" names keep their own case.
  const bool msd = (category[0] | 0x20) == 'm';
  if (!msd) Check(std::memcmp(tag, again, sizeof again) == 0, "the same tag in any case");
  if (msd) {
    const std::u16string rest(category + 4);
    const std::size_t n = rest.size() < ZJT_DOLZINA_OZNAKE - 1 ? rest.size() : ZJT_DOLZINA_OZNAKE - 1;
    Check(n > 0 && std::strlen(tag) == n, "an msd_ tag as long as its name, at most 19");
    char expected[ZJT_DOLZINA_OZNAKE] = {};
    Utf16VCp1250(rest.data(), n, expected);
    Check(std::memcmp(tag, expected, n) == 0, "an msd_ tag is its name in code page 1250");
  } else {
    Check(std::strlen(tag) == ZJT_DOLZINA_OZNAKE - 1, "a named category's tag is 19 characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1024) return 0;
  Reader in{data, size};
  const DWORD flags = (in.Byte() & 1) ? SPF_NLP_SPEAK_PUNC : 0;
  std::deque<SPVTEXTFRAG> list;
  std::deque<std::u16string> texts;
  std::deque<std::vector<SPPHONEID>> phones;
  const WCHAR* category = nullptr;

  std::u16string expected;  // the analyser's text as the contract gives it
  bool refused = false;
  std::uint64_t offset = 0, sourceEnd = 0;
  // Where each text stands in the analyser's text and in the client's.
  struct Run {
    std::uint64_t at, source, length;
  };
  std::vector<Run> runs;
  while (in.More() && list.size() < 24) {
    const std::uint8_t kind = in.Byte(), state = in.Byte(), how = in.Byte(), step = in.Byte();
    SPVTEXTFRAG f{};
    f.State.eAction = static_cast<SPVACTIONS>(kind % 8);
    f.State.LangID = (state & 3) == 0 ? 0x424 : (state & 3) == 1 ? 0x409 : 0;
    f.State.EmphAdj = (state >> 2) & 1;
    f.State.RateAdj = static_cast<LONG>((state >> 3) % 21) - 10;
    f.State.Volume = (kind >> 3) * 4;
    f.State.PitchAdj.MiddleAdj = static_cast<LONG>(how % 21) - 10;
    f.State.PitchAdj.RangeAdj = static_cast<LONG>((how >> 4) % 5) - 2;
    f.State.ePartOfSpeech = static_cast<SPPARTOFSPEECH>((state >> 6) * 0x1000);
    f.State.SilenceMSecs = step * 40u;
    // The category: none, the same text again, a known or unknown name.
    const std::uint8_t c = in.Byte();
    if (c % 4 == 1) {
      category = nullptr;
    } else if (c % 4 >= 2) {
      std::u16string name;
      if (c % 4 == 2) {
        for (const char* k = kNames[(c >> 2) % 16]; *k; ++k)
          name.push_back(char16_t((c & 0x40) && *k >= 'a' && *k <= 'z' ? *k - 'a' + 'A' : *k));
        if (c & 0x80) name.push_back(u'x');  // not a whole known name
      } else {
        name = (c & 0x40) ? u"MSD_" : u"msd_";
        for (std::uint8_t k = (c >> 2) & 0x1F; k > 0 && in.More(); --k) name.push_back(Character(in.Byte()));
      }
      texts.push_back(name);
      category = texts.back().c_str();
      char tag[ZJT_DOLZINA_OZNAKE];
      std::memset(tag, 'x', sizeof tag);
      const bool given = OznakaKategorije(category, tag);
      CheckTag(category, given, tag);
    }
    f.State.Context.pCategory = category;
    // The offset: on from the end of the text before, or back.
    offset = (step & 0x80) ? offset - std::min<std::uint64_t>(offset, step & 0x0F) : offset + (step & 0x0F);
    f.ulTextSrcOffset = static_cast<ULONG>(offset);
    const std::uint8_t length = in.Byte();
    std::u16string text;
    for (std::uint8_t k = length & 0x1F; k > 0 && in.More(); --k) text.push_back(Character(in.Byte()));
    texts.push_back(text);
    f.ulTextLen = static_cast<ULONG>(text.size());
    f.pTextStart = (length & 0x80) ? nullptr : texts.back().c_str();
    if (f.State.eAction == SPVA_Pronounce) {
      std::vector<SPPHONEID> ids;
      for (std::uint8_t k = (length >> 5) & 3; k > 0; --k) ids.push_back(static_cast<SPPHONEID>(0x250 + in.Byte()));
      ids.push_back(0);
      phones.push_back(ids);
      f.State.pPhoneIds = phones.back().data();
    }
    list.push_back(f);
    const std::uint64_t chars = f.pTextStart ? f.ulTextLen : 0;
    // What makes a text of the analyser (a pronounced word without a text
    // too, an empty one at its place).
    const auto action = f.State.eAction;
    if (action == SPVA_Speak || action == SPVA_SpellOut || action == SPVA_Pronounce) {
      if (offset < sourceEnd) refused = true;
      // A gap in the offsets between two texts is a boundary between
      // words: a blank where neither side has one.
      if (offset > sourceEnd && chars && !expected.empty() && !JePresledek(expected.back()) &&
          !JePresledek(f.pTextStart[0]))
        expected.push_back(u' ');
      if (chars) runs.push_back({expected.size(), offset, chars});
      if (chars) expected.append(f.pTextStart, chars);
      sourceEnd = offset + chars;
    }
    offset += chars;
  }
  for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i].pNext = &list[i + 1];

  RLyrAnalizatorMS a;
  const T_REZULTAT r = a.PretvoriFragmente(flags, list.empty() ? nullptr : &list[0]);
  if (refused) {
    Check(r == NAP_NEVELJAVEN_PARAMETER, "a text before the end of the text before it is refused");
    return 0;
  }
  Check(r == 0, "a list in order converts");
  Check(a.Besedilo.Pogled() == std::u16string_view(expected), "the texts one after the other");
  for (const Run& run : runs) {
    Check(a.Odseki.IzvorZacetka(run.at) == run.source, "a text's start maps to its offset");
    Check(a.Odseki.IzvorKonca(run.at + run.length) == run.source + run.length, "a text's end maps to its end");
  }
  Check(a.Polozaj == 0, "the analysis starts at the beginning");
  // The elements, all made at once.
  Check(a.DopolniCakajoce(UINT64_MAX) == 0, "the elements are made");
  for (auto* v = a.Cakajoci.Prvi(); v; v = v->Naslednji) {
    const RLyrElement* e = v->Vrednost;
    Check(e && e->Zacetek <= e->Konec && e->Konec <= expected.size(), "an element inside the text");
  }
  for (std::uint64_t i = 0; i < a.Predpisani.Stevilo(); ++i) {
    const T_ZJTRAZREZ& s = a.Predpisani[i];
    Check(s.oznaka[ZJT_DOLZINA_OZNAKE - 1] == 0 && std::strlen(s.oznaka) > 0, "a span's tag");
    // A span that starts past the text's end (a category on a silence
    // after the last text) ends at that end: the language analysis takes
    // no span that ends where it starts or before.
    Check(s.zacetek <= expected.size() && s.konec <= expected.size(), "a span inside the text");
  }
  return 0;
}
