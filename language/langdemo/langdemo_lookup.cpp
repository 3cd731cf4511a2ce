// langdemo lookup: the lexicon's analyses of words given in UTF-8. Apart
// from the other commands because the lexicon's and word division's headers
// each have their own longest-word constant.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/run_helpers.h"
#include "language/langdemo/langdemo_text.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "platform/utf8.h"

namespace {

// The library's entity text as UTF-8, "-" for none.
std::string Utf8(const char* besedilo) { return besedilo ? LangdemoUtf8(besedilo) : "-"; }

}  // namespace

// Looks each word up as the tagger does: the frequent-word cache, the
// lexicon, then a guess by its ending; and lists its contractions. Prints
// each analysis's lemma, tag and entry text.
int LangdemoPoisci(std::span<char*> argumenti) {
  std::string mapa = ".";
  std::vector<const char*> besede;
  // A -l or --lexicon with nothing after it is taken as a word to look up. Everything else is a
  // word, and a later folder option overrides an earlier one.
  for (std::size_t i = 0; i < argumenti.size(); ++i) {
    if ((std::strcmp(argumenti[i], "--lexicon") == 0 || std::strcmp(argumenti[i], "-l") == 0) &&
        i + 1 < argumenti.size()) {
      mapa = argumenti[++i];
    } else {
      besede.push_back(argumenti[i]);
    }
  }
  if (besede.empty()) {
    std::fputs("lookup: no word given\n", stderr);
    return 2;
  }
  // mapa must not be empty for back(). "data" becomes "data/", so the data folder becomes
  // "data/Podatki/".
  if (mapa.back() != '/') mapa += '/';
  const std::u16string osnovna = plat::Utf16FromUtf8(mapa);
  const std::u16string podatkovna = plat::Utf16FromUtf8(mapa + "Podatki/");
  T_ZJTNASTAVITVE nastavitve;
  std::memset(&nastavitve, 0, sizeof nastavitve);
  nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  nastavitve.osnovnaMapa = osnovna.c_str();
  nastavitve.podatkovnaMapa = podatkovna.c_str();
  nastavitve.podatkovnaMapa2 = podatkovna.c_str();
  nastavitve.predhodnoNalozi = 1;
  if (ZJTNaloziPodatke(&nastavitve) != 0) {
    std::fprintf(stderr, "lookup: no usable lexicon LYSLSL.ZLZ in %s\n", mapa.c_str());
    // The dictionaries are released on this failed path as well, before exit code 1.
    SprostiSlovarje();
    return 1;
  }
  int izid = 0;
  {
    LnZbirka2SLSL zbirka(&nastavitve);
    constexpr std::size_t kProstor = 256;
    // One buffer of 256 analyses serves every word. It is zeroed once here and cleared with
    // PocistiAnalizo only after the loop over all words.
    std::vector<T_LNANALIZABESEDE> analize(kProstor);
    std::memset(static_cast<void*>(analize.data()), 0, kProstor * sizeof analize[0]);
    for (const char* arg : besede) {
      const std::u16string besedilo = plat::Utf16FromUtf8(arg);
      RNizA beseda;
      RDinTabela<T_DoLoCeNiRaZrEz> razrezi;
      // The word becomes the 8-bit entity text the lookups take. A null result is looked up as "".
      PretvoriVSgml(beseda, razrezi, besedilo.c_str(), 0, UINT64_MAX, nullptr, 0);
      const char* b = beseda.Podatki() ? beseda.Podatki() : "";
      const char* vir = "frequent word";
      // Each source is tried only when the one before gave no analysis, so vir names the first
      // source that answered.
      std::int32_t n = zbirka.PoisciPosebno(b, analize.data(), kProstor);
      if (n == 0) {
        vir = "lexicon";
        n = zbirka.PoisciBesedo(b, analize.data(), kProstor, 0);
      }
      if (n == 0) {
        vir = "guessed by its ending";
        n = zbirka.UgibajPoKoncnici(b, analize.data(), kProstor);
      }
      T_LNSKRCENKA skrcenke[LN_NAJVEC_SKRCENK];
      // Contractions are looked up whatever the analyses found.
      const std::int32_t k = zbirka.PoisciSkrcenko(b, skrcenke);
      // A word fails only when it has neither analyses nor contractions. The exit code becomes 1,
      // but the remaining words are still looked up.
      if (n == 0 && k == 0) {
        std::printf("%s: no analysis\n", arg);
        izid = 1;
        continue;
      }
      // A word with only contractions prints no heading line, just its contraction lines.
      if (n > 0) std::printf("%s (%s):\n", arg, vir);
      for (std::int32_t i = 0; i < n; ++i) {
        const T_LNANALIZABESEDE& a = analize[static_cast<std::size_t>(i)];
        std::printf("  %s %s  %s\n", LangdemoPoravnaj(Utf8(zbirka.DajLemo(a.geslo, b, -1)), 24).c_str(),
                    zbirka.DajOznako(a.oznaka), Utf8(zbirka.DajGeslo(a.besedila[0])).c_str());
      }
      for (std::int32_t i = 0; i < k; ++i) {
        const T_LNSKRCENKA& s = skrcenke[i];
        std::printf("%s (contraction): %s %s  %s =", arg, Utf8(s.lema).c_str(),
                    zbirka.DajOznako(s.oznaka), Utf8(zbirka.DajGeslo(s.geslo)).c_str());
        // After "=", each part of the contraction is printed as its lemma and tag.
        for (std::int32_t d = 0; d < s.steviloDelov; ++d) {
          std::printf(" %s %s", Utf8(s.leme[d]).c_str(), zbirka.DajOznako(s.oznake[d]));
        }
        std::printf("\n");
      }
    }
    for (T_LNANALIZABESEDE& a : analize) PocistiAnalizo(a);
  }
  SprostiSlovarje();
  // 0 when every word had an analysis or a contraction, otherwise 1. A load failure returns
  // earlier with 1.
  return izid;
}
