// Speed and memory of the parser alone, mode 0 (phrase structure) against
// mode 3 (clause rules without it), over a text that the tokenizer and the
// tagger prepare before every run (outside the time). Words per second count the words of the text (not
// punctuation); memory is the parser's working memory as its construction
// allocates it and after the runs (the phrase store and its pools grow for
// long sentences), and how much the runs touched (the resident set's
// growth).
//
// Mode 0 needs the multi-word patterns of the lexicon's user data; a
// lexicon without them is run with a small set of our own (nouns,
// adjectives, adverbs, prepositions, conjunctions, punctuation and three
// verb classes), the "own patterns" counter then 1.
//
//   LYR_LEXICON_DIR  the folder holding LYSLSL.ZLZ (default: the one the
//                    build was configured with)
//   LYR_BENCH_TEXT   a UTF-8 text file; without it about 20000 words of
//                    generated Slovene sentences
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/rstring.h"
#include "language/analysis/run_helpers.h"
#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/parser/parser.h"
#include "language/tagger/tagger.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"

namespace {

std::string Mapa() {
  const char* mapa = std::getenv("LYR_LEXICON_DIR");
  std::string m = mapa && *mapa ? mapa : LYR_LEXICON_DIR;
  if (m.back() != '/') m += '/';
  return m;
}

// Resident set in bytes (/proc/self/statm), 0 when unknown.
std::uint64_t Rezidencno() {
  std::ifstream f("/proc/self/statm");
  std::uint64_t vse = 0, rezidencno = 0;
  if (!(f >> vse >> rezidencno)) return 0;
  return rezidencno * 4096;
}

// Sentences a reader meets: subject, verb, objects, adverbials.
std::string IzmisljenoBesedilo(std::size_t besed) {
  static const char* const kStavki[] = {
      "Janez je včeraj kupil novo hišo.",
      "Stara hiša stoji v vasi brez cerkve na hribu.",
      "Otroci se igrajo na travniku za šolo.",
      "Marija piše pismo svoji sestri v Maribor.",
      "Danes zelo lepo sije sonce.",
      "Knjigo, ki jo bereš, sem kupil pred tremi leti.",
      "Vem, da bo jutri deževalo.",
      "Moj oče in mati sta šla v mesto, ker sta hotela kupiti kruh.",
      "Ali greš jutri z nami na izlet?",
      "Velika reka teče skozi mesto.",
  };
  constexpr std::size_t kStevilo = sizeof kStavki / sizeof kStavki[0];
  std::string t;
  std::size_t b = 0;
  for (std::size_t i = 0; b < besed; ++i) {
    const char* s = kStavki[(i * 7) % kStevilo];
    for (const char* p = s; *p; ++p) b += *p == ' ';
    ++b;
    t += s;
    t += i % 5 == 4 ? "\n" : " ";
  }
  return t;
}

T_LNVZORECAN Vzorec(const char* ime, const char* predloga, std::int32_t geslo = 0) {
  T_LNVZORECAN v{};
  std::strncpy(v.ime, ime, sizeof v.ime - 1);
  v.stevilo = 1;
  std::strncpy(v.besedila[0], predloga, sizeof v.besedila[0] - 1);
  for (std::int32_t& o : v.oznake) o = -1;
  v.gesla[0] = geslo;
  return v;
}

const std::vector<T_LNVZORECAN>& LastniVzorci() {
  static const std::vector<T_LNVZORECAN> v = {
      Vzorec("JED012--1------s-", "So012"), Vzorec("JED012--1------n-", "Si012"),
      Vzorec("PRV012---------o-", "P??012"), Vzorec("PRS------------o-----o", "Rs"),
      Vzorec("PRE--0-----------", "Dpe0"),  Vzorec("VEZ------------v---b-", "Vp"),
      Vzorec("LOC------------vp", ",", -1), Vzorec("LOC------------k-", ".", -1),
      Vzorec("GOS-1-0-1------", "Gpp?01"),  Vzorec("GPO-1-0-1-------pb", "Gvp?01"),
      Vzorec("GDE10---0------l-", "Gpd??01"),
  };
  return v;
}

// The lexicon and the tagged text, made once.
struct Priprava {
  Priprava() {
    const std::string mapa = Mapa();
    if (!std::filesystem::exists(mapa + "LYSLSL.ZLZ")) return;
    osnovna = plat::Utf16FromUtf8(mapa);
    podatkovna = plat::Utf16FromUtf8(mapa + "Podatki/");
    std::memset(&nastavitve, 0, sizeof nastavitve);
    nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
    nastavitve.osnovnaMapa = osnovna.c_str();
    nastavitve.podatkovnaMapa = podatkovna.c_str();
    nastavitve.podatkovnaMapa2 = podatkovna.c_str();
    nastavitve.predhodnoNalozi = 1;
    if (ZJTNaloziPodatke(&nastavitve) != 0) return;
    zbirka = std::make_unique<LnZbirka2SLSL>(&nastavitve);

    std::string utf8;
    if (const char* pot = std::getenv("LYR_BENCH_TEXT"); pot && *pot) {
      std::ifstream f(pot, std::ios::binary);
      utf8.assign(std::istreambuf_iterator<char>(f), {});
    } else {
      utf8 = IzmisljenoBesedilo(20000);
    }
    const std::u16string besedilo = plat::Utf16FromUtf8(utf8);
    RDinTabela<T_DoLoCeNiRaZrEz> razrezi;
    T_REZULTAT r = REZ_V_REDU;
    dolzina = PretvoriVSgml(sgml, razrezi, besedilo.c_str(), 0, UINT64_MAX, nullptr, 0, &r);
    rezalnik = std::make_unique<LnRezalnikSL>(zbirka.get());
    oznacevalnik = std::make_unique<LnOznacevalnikSL>(zbirka.get());
    LnPodatkiBesedila oznaceno;
    if (!Oznaci(&oznaceno)) return;
    for (std::int32_t i = 0; i < oznaceno.m_SteviloBesed; ++i) besed += !oznaceno.m_BesedaLocilo[i];
    pripravljeno = true;
  }
  const char* Besedilo() const { return sgml.Podatki() ? sgml.Podatki() : ""; }
  // The parser marks the tagged text, so every run tags it anew.
  bool Oznaci(LnPodatkiBesedila* oznaceno) {
    T_REZULTAT r = rezalnik->Razrezi(oznaceno, Besedilo(), static_cast<std::int32_t>(dolzina), -1, 0, nullptr);
    if (r == REZ_V_REDU) r = oznacevalnik->Oznaci(oznaceno, Besedilo(), nullptr);
    return r == REZ_V_REDU;
  }

  std::u16string osnovna, podatkovna;
  T_ZJTNASTAVITVE nastavitve{};
  std::unique_ptr<LnZbirka2SLSL> zbirka;
  RNizA sgml;
  std::uint64_t dolzina = 0;
  std::unique_ptr<LnRezalnikSL> rezalnik;
  std::unique_ptr<LnOznacevalnikSL> oznacevalnik;
  std::uint64_t besed = 0;
  bool pripravljeno = false;
};

Priprava& DajPripravo() {
  static Priprava p;
  return p;
}

void BM_Razclenjevalnik(benchmark::State& stanje) {
  Priprava& p = DajPripravo();
  if (!p.pripravljeno) {
    stanje.SkipWithError(("no lexicon or no tagged text over " + Mapa()).c_str());
    return;
  }
  const std::uint32_t nacin = static_cast<std::uint32_t>(stanje.range(0));
  const std::uint64_t pred = Rezidencno();
  auto parser = std::make_unique<LnAnalizaSL>(p.zbirka.get());
  // What the parser allocated: the fixed records and the pools at their
  // present capacity.
  auto dodeljeno = [&]() {
    return static_cast<double>(LN_ZAPISOV_STAVKOV * sizeof(T_STAVEK) + LN_NAJVEC_ENOT * sizeof(T_ENOTA) +
                               LN_NAJVEC_RAZCLEMB * sizeof(T_RAZCLEMBA) +
                               static_cast<std::uint64_t>(parser->m_KapacitetaFraz) * sizeof(T_FRAZA) +
                               static_cast<std::uint64_t>(parser->m_KapacitetaZnakov) +
                               static_cast<std::uint64_t>(parser->m_KapacitetaStevil) * sizeof(std::int32_t)) /
           1e6;
  };
  const double zacetno = dodeljeno();
  bool lastni = false;
  if (parser->m_SteviloVzorcev == 0) {
    parser->m_pVzorci = LastniVzorci().data();
    parser->m_SteviloVzorcev = static_cast<std::int32_t>(LastniVzorci().size());
    lastni = true;
  }
  std::uint64_t najvec = Rezidencno();
  std::int64_t opisanih = 0;
  for (auto _ : stanje) {
    stanje.PauseTiming();
    LnPodatkiBesedila vhod, izhod;
    if (!p.Oznaci(&vhod)) {
      stanje.SkipWithError("the tagger failed");
      break;
    }
    stanje.ResumeTiming();
    if (parser->Analiziraj(p.Besedilo(), &vhod, &izhod, -1, nacin) != REZ_V_REDU) {
      stanje.SkipWithError("the parser failed");
      break;
    }
    stanje.PauseTiming();
    opisanih = 0;
    for (std::int32_t c = 0; c < izhod.m_SteviloStavkov; ++c) opisanih += izhod.m_StavekOpis[c] != 0;
    najvec = std::max(najvec, Rezidencno());
    stanje.ResumeTiming();
  }
  stanje.counters["words/s"] = benchmark::Counter(
      static_cast<double>(p.besed) * static_cast<double>(stanje.iterations()), benchmark::Counter::kIsRate);
  stanje.counters["words"] = static_cast<double>(p.besed);
  stanje.counters["described clauses"] = static_cast<double>(opisanih);
  stanje.counters["allocated MB"] = zacetno;
  stanje.counters["allocated after MB"] = dodeljeno();
  stanje.counters["resident growth MB"] = static_cast<double>(najvec - pred) / 1e6;
  stanje.counters["own patterns"] = lastni ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_Razclenjevalnik)->Arg(3)->Arg(0)->ArgName("mode")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
