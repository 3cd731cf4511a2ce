// langdemo analyse: a text run through the language-analysis interface as
// the engine runs it: the library started over a lexicon folder, an
// analyser made, the whole text analysed into a result record.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers.h"
#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/analysis_interface.h"
#include "language/analysis/run_helpers.h"
#include "language/langdemo/langdemo_commands.h"
#include "language/langdemo/langdemo_text.h"
#include "language/lexicon/lexicon.h"
#include "language/parser/parser.h"
#include "platform/utf8.h"

namespace {

// Reads the whole file as bytes. It fails only when the file cannot be opened or a read sets
// badbit; reaching the end of the file is not a failure, so an empty file gives an empty string
// and true.
bool PreberiDatoteko(const char* ime, std::string* vsebina) {
  std::ifstream f(ime, std::ios::binary);
  if (!f) return false;
  vsebina->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// Starts the library and stops it on every way out.
class Knjiznica {
 public:
  // The status that ZJTZacni returns is not checked here. A start that failed shows up later, when
  // ZJTUstvariAnalizator fails.
  explicit Knjiznica(const std::u16string& mapa) { ZJTZacni(nullptr, mapa.c_str(), 1); }
  Knjiznica(const Knjiznica&) = delete;
  Knjiznica& operator=(const Knjiznica&) = delete;
  ~Knjiznica() { ZJTKoncaj(); }
};

// The result is walked as nested half-open ranges: a sentence names its clauses [prviStavek,
// konecStavkov), a clause its words, and a word its analyses. Word spans are UTF-16 indices into
// `besedilo`.
void Izpisi(RZJTAnalizator* objekt, const std::u16string& besedilo, const T_ZJTREZULTAT& r,
            const std::vector<std::string>& opisi) {
  LnZbirka2SLSL* zbirka = objekt->m_pZbirka;
  for (std::uint64_t p = 0; p < r.steviloPovedi; ++p) {
    std::printf("sentence %llu\n", static_cast<unsigned long long>(p + 1));
    const T_ZJTPOVED& poved = r.povedi[p];
    for (std::uint64_t c = poved.prviStavek; c < poved.konecStavkov; ++c) {
      const T_ZJTSTAVEK& stavek = r.stavki[c];
      std::printf("  clause %llu%s\n", static_cast<unsigned long long>(c - poved.prviStavek + 1),
                  (stavek.zastavice & ZJT_STAVEK_OPISAN) ? " (described)" : "");
      // Descriptions are looked up by the clause's index in the whole result. A clause past the
      // end of the vector, or one with an empty string, prints no description line.
      if (c < opisi.size() && !opisi[c].empty()) std::printf("    description %s\n", LangdemoUtf8(opisi[c].c_str()).c_str());
      for (std::uint64_t b = stavek.prvaBeseda; b < stavek.konecBesed; ++b) {
        const T_ZJTBESEDA& w = r.besede[b];
        // The start is clamped to the text's size, and substr clamps the count too. For a 10-unit
        // text and a span [12,14), od is 10 and the word is empty, so substr never throws.
        const std::uint64_t od = std::min<std::uint64_t>(w.zacetek, besedilo.size());
        const std::u16string_view beseda = std::u16string_view(besedilo).substr(od, w.konec - od);
        const char* vrsta = (w.zastavice & ZJT_BESEDA_LOCILO)          ? "  punctuation"
                            : (w.zastavice & ZJT_BESEDA_BREZ_ANALIZE) ? "  not in the lexicon"
                                                                        : "";
        std::printf("    [%llu,%llu) %s%s\n", static_cast<unsigned long long>(w.zacetek),
                    static_cast<unsigned long long>(w.konec),
                    plat::Utf8FromUtf16(beseda).c_str(), vrsta);
        // The lexicon makes lemmas of guessed readings from the word form.
        RNizA oblika;
        RDinTabela<T_DoLoCeNiRaZrEz> brez;
        // The word's UTF-16 span is turned back into the library's 8-bit form. That form, with the
        // length this call returns, is what DajLemo gets.
        const std::uint64_t dolzina = PretvoriVSgml(oblika, brez, besedilo.c_str(), w.zacetek,
                                                    w.konec, nullptr, 0);
        const char* o = oblika.Podatki() ? oblika.Podatki() : "";
        for (std::uint64_t i = w.prvaAnaliza; i < w.konecAnaliz; ++i) {
          const T_ZJTANALIZA& a = r.analize[i];
          const char* lema =
              zbirka ? zbirka->DajLemo(a.geslo, o, static_cast<std::int32_t>(dolzina)) : nullptr;
          const char* oznaka = nullptr;
          // Only the bits under LN_OZNAKA_ODMIK are passed as the tag reference. A tag that cannot
          // be read prints as "?" instead of stopping the output.
          if (ZJTDajOznako(objekt, a.oznaka & LN_OZNAKA_ODMIK, &oznaka) != REZ_V_REDU) {
            oznaka = "?";
          }
          // The lemma, or "-" when there is none, is padded to 20 columns so that the tags line
          // up.
          std::printf("      %s %s %s", i == w.prvaAnaliza ? "*" : " ",
                      LangdemoPoravnaj(lema ? LangdemoUtf8(lema) : "-", 20).c_str(), oznaka);
          if (a.steviloBesed > 1) {
            std::printf("  (%llu words)", static_cast<unsigned long long>(a.steviloBesed));
          }
          std::printf("\n");
        }
      }
    }
  }
}

}  // namespace

// Analyses the text through the interface (no sentence limit) and prints
// each sentence's clauses, each word's UTF-16 span [start,end) and text,
// and its analyses, the chosen one first (*), with lemma and tag.
int LangdemoAnaliziraj(std::span<char*> argumenti) {
  std::string mapa = ".";
  std::uint32_t nacin = LN_NACIN_VSE;
  std::string vhod;
  bool izDatoteke = false;
  // An option takes its value only when another argument follows it. Otherwise it falls through
  // and joins the text. For example, `-l lex a b --mode` gives the folder "lex" and the text "a b
  // --mode". After -f, the remaining plain words are ignored.
  for (std::size_t i = 0; i < argumenti.size(); ++i) {
    const char* a = argumenti[i];
    const bool imaVrednost = i + 1 < argumenti.size();
    if ((std::strcmp(a, "--lexicon") == 0 || std::strcmp(a, "-l") == 0) && imaVrednost) {
      mapa = argumenti[++i];
    } else if (std::strcmp(a, "--mode") == 0 && imaVrednost) {
      const std::string m = argumenti[++i];
      if (m != "0" && m != "1" && m != "3") {
        std::fputs("analyse: the mode is 0 (full), 1 (clauses only) or 3 (without the\n"
                   "subordinate clauses)\n",
                   stderr);
        return 2;
      }
      // The check above allows only "0", "1" or "3", so the first character gives the mode number.
      nacin = static_cast<std::uint32_t>(m[0] - '0');
    } else if (std::strcmp(a, "-f") == 0 && imaVrednost) {
      if (!PreberiDatoteko(argumenti[++i], &vhod)) {
        std::fprintf(stderr, "analyse: cannot read %s\n", argumenti[i]);
        return 1;
      }
      izDatoteke = true;
    } else if (!izDatoteke) {
      vhod += (vhod.empty() ? "" : " ") + std::string(a);
    }
  }
  // An empty file passes this check: only a run with neither words nor -f is refused.
  if (vhod.empty() && !izDatoteke) {
    std::fputs("analyse: no text given\n", stderr);
    return 2;
  }

  // The folder must end with a slash, so "lex" becomes "lex/" and an empty value becomes "/".
  if (mapa.empty() || mapa.back() != '/') mapa += '/';
  Knjiznica knjiznica(plat::Utf16FromUtf8(mapa));
  RZJTAnalizator* objekt = nullptr;
  T_REZULTAT r = ZJTUstvariAnalizator(&objekt);
  // A lexicon failure gets its own message so that the folder searched can be named.
  if (r == ZJT_NAPAKA_LEKSIKON) {
    std::fprintf(stderr, "analyse: no usable lexicon LYSLSL.ZLZ in %s (0x%08X)\n", mapa.c_str(),
                 static_cast<unsigned>(r));
    return 1;
  }
  if (r != REZ_V_REDU) {
    std::fprintf(stderr, "analyse: the analyser cannot be made (0x%08X)\n",
                 static_cast<unsigned>(r));
    return 1;
  }
  ZJTNastaviNacin(objekt, nacin);
  std::vector<std::string> opisi;
  // The vector must outlive the analysis, since Izpisi reads it afterwards.
  objekt->m_pOpisiStavkov = &opisi;

  const std::u16string besedilo = plat::Utf16FromUtf8(vhod);
  T_ZJTREZULTAT rezultat;
  ZJTUstvariRezultat(&rezultat);
  T_ZJTVHOD vnos{};
  vnos.besedilo = besedilo.c_str();
  vnos.zacetek = 0;
  vnos.konec = besedilo.size();
  vnos.najvecPovedi = -1;
  r = ZJTAnalizirajBesedilo(objekt, &rezultat, &vnos);
  int izid = 0;
  // An error does not return at once. Its status is kept for the exit code, and the partial result
  // is still printed.
  if (r != REZ_V_REDU) {
    std::fprintf(stderr, "analyse: the analysis ended with 0x%08X\n", static_cast<unsigned>(r));
    izid = 1;
  }
  // What was analysed before an error is shown too.
  Izpisi(objekt, besedilo, rezultat, opisi);
  // The result is freed before the analyser. The library stops afterwards, when `knjiznica` leaves
  // scope.
  ZJTSprostiRezultat(&rezultat);
  ZJTSprosti(objekt);
  return izid;
}
