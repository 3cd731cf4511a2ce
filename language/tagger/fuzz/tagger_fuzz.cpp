// Runs the Slovene tokenizer and tagger over arbitrary text on the fixture
// lexicon, and the tagger alone over containers filled from the text as
// the tokenizer fills them (tokens at blanks, a sentence after each full
// stop, one-mark tokens as punctuation) but with small capacities. Input: a
// flags byte (bit 0 spelling-variant levels on texts of at most 61 bytes,
// bit 1 a pre-marked first token, bits 2-3 token kinds of filled
// containers, bit 5 leaves out the second container, bit 6 a filled
// container instead of the tokenizer (always on texts over 45 bytes), bit 7
// leaves out the words alone: a run of every part took several
// milliseconds; the seeds, with both bits clear, run all of them), a byte
// that sizes the filled container's analysis array and one that sizes its
// token arrays, then the text (at most 93 bytes).
//
// What must hold: the run succeeds; no count passes its capacity; every
// token's analyses lie inside the counted ones, none shared, none spanning
// past the last token; the clauses still cover the tokens in order; tokens
// stay inside the text; a fresh container gives the same analyses; and the
// analyses of each word fit an output of exactly the room given.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../tests/tagger_fixture.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/tagger/tagger.h"
#include "language/text/tokenizer.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

struct Okolje {
  TestnaZbirka zbirka{ZbirkaOznacevalnika()};
  std::unique_ptr<LnOznacevalnikSL> oznacevalnik;
  std::unique_ptr<LnRezalnikSL> rezalnik;
  // Kept from run to run, as an analysis object keeps its own: a reset
  // with the same capacities keeps the arrays (40000 analyses are large).
  // The tokenizer's pair and the small filled pair apart, so that runs of
  // either kind never make the other's arrays again.
  LnPodatkiBesedila p, q, malP, malQ;
  Okolje() {
    Preveri(zbirka.Zbirka() != nullptr, "the fixture lexicon opens");
    oznacevalnik = std::make_unique<LnOznacevalnikSL>(zbirka.Zbirka());
    rezalnik = std::make_unique<LnRezalnikSL>(zbirka.Zbirka());
    Preveri(rezalnik->Stanje() == 0, "the tokenizer is made");
  }
};

// Kinds the tokenizer gives, picked by the token's first byte.
std::int32_t Vrsta(char c, int izbira) {
  static constexpr std::int32_t kVrste[] = {0, 1, 2, 3, 9, 10, 11, 30, 41, 42};
  if (izbira == 0) return 0;
  return kVrste[static_cast<unsigned char>(c) % (sizeof kVrste / sizeof kVrste[0])];
}

std::vector<DWORD> Analize(const LnPodatkiBesedila& p) {
  std::vector<DWORD> a;
  for (std::int32_t b = 0; b < p.m_SteviloBesed; ++b) {
    a.push_back(static_cast<DWORD>(p.m_BesedaSteviloAnaliz[b]));
    for (std::int32_t i = 0; i < p.m_BesedaSteviloAnaliz[b]; ++i) {
      const T_LNANALIZABESEDE& z = p.m_Analize[p.m_BesedaPrvaAnaliza[b] + i];
      a.push_back(z.geslo);
      a.push_back(z.oznaka);
      a.push_back(z.steviloBesed);
    }
  }
  return a;
}

void PreveriVsebnik(const LnPodatkiBesedila& p, std::size_t dolzina) {
  Preveri(p.m_SteviloAnaliz >= 0 && p.m_SteviloAnaliz <= p.m_KapacitetaAnaliz,
          "analyses within their capacity");
  Preveri(p.m_SteviloBesed >= 0 && p.m_SteviloBesed < p.m_KapacitetaBesed,
          "tokens within their capacity");
  std::vector<char> uporabljeno(static_cast<std::size_t>(p.m_SteviloAnaliz));
  for (std::int32_t b = 0; b < p.m_SteviloBesed; ++b) {
    Preveri(p.m_BesedaZacetek[b] >= 0 &&
                static_cast<std::size_t>(p.m_BesedaZacetek[b]) + p.m_BesedaDolzina[b] <= dolzina,
            "tokens inside the text");
    for (std::int32_t i = 0; i < p.m_BesedaSteviloAnaliz[b]; ++i) {
      const std::int32_t a = p.m_BesedaPrvaAnaliza[b] + i;
      Preveri(a >= 0 && a < p.m_SteviloAnaliz, "a token's analyses are counted ones");
      Preveri(!uporabljeno[static_cast<std::size_t>(a)]++, "no analysis is two tokens'");
      const std::uint32_t razpon = p.m_Analize[a].steviloBesed;
      Preveri(razpon >= 1 && b + static_cast<std::int64_t>(razpon) <= p.m_SteviloBesed,
              "analyses span tokens that exist");
    }
  }
  std::int32_t naslednja = 0;
  for (std::int32_t s = 0; s < p.m_SteviloStavkov; ++s) {
    Preveri(p.m_StavekPrvaBeseda[s] == naslednja, "clauses follow one another");
    naslednja += p.m_StavekSteviloBesed[s];
  }
  Preveri(naslednja == p.m_SteviloBesed, "clauses cover every token");
}

// Zeroed records of exactly `n` (1 to 24), so that a write past them
// shows; each size made once (fresh ones every word took a large part of a
// run) and cleared by its user.
T_LNANALIZABESEDE* Izhod(std::int32_t n) {
  static std::vector<std::unique_ptr<T_LNANALIZABESEDE[]>> izhodi(25);
  auto& i = izhodi[static_cast<std::size_t>(n)];
  if (!i) i.reset(new T_LNANALIZABESEDE[static_cast<std::size_t>(n)]());
  return i.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  static Okolje* okolje = new Okolje;
  // Texts of a few sentences: the tokenizer's recognisers at every
  // position took most of a run on longer ones, which are more of the same
  // tokens to the tagger (the tokenizer has a target of its own), and a few
  // dozen tokens fill the small containers many times over.
  if (velikost < 3 || velikost > 96) return 0;
  const std::uint8_t zastavice = podatki[0];
  const std::int32_t analiz = 1 + podatki[1] * 4;
  const std::int32_t besed = 1 + podatki[2] % 16;
  // The text in a buffer of exactly its size, so that a read past it shows.
  std::vector<char> besedilo(podatki + 3, podatki + velikost);
  for (char& c : besedilo) {
    if (c == 0) c = ' ';
  }
  besedilo.push_back(0);
  const std::size_t dolzina = besedilo.size() - 1;

  T_ZJTNASTAVITVE& n = okolje->zbirka.Nastavitve();
  // Spelling variants on texts of at most 64 bytes: each unknown word
  // fills the tagger's large lists of similar words and looks up their
  // thousands of entries, which took most of a run on long texts.
  const bool variante = (zastavice & 1) && velikost <= 64;
  for (auto& par : n.neznaneBesede) {
    for (std::int32_t& r : par) r = variante ? 1 + (zastavice >> 4) % 2 : 0;
  }

  T_DoLoCeNiRaZrEz razrezi[2] = {};
  razrezi[0].dolzina = 1;
  std::memcpy(razrezi[0].oznaka, podatki + 3, std::min<std::size_t>(velikost - 3, 19));
  // The tokenizer on texts of at most 48 bytes: its recognisers at every
  // position took most of a run on longer ones.
  const bool rezalnik = !(zastavice & 0x40) && velikost <= 48;

  // Fills a container, by the tokenizer or as the tokenizer would.
  auto napolni = [&](LnPodatkiBesedila& p) {
    if (rezalnik) {
      Preveri(okolje->rezalnik->Razrezi(&p, besedilo.data(), -1, -1, 0,
                                        (zastavice & 2) ? razrezi : nullptr) == REZ_V_REDU,
              "the text is cut");
      return;
    }
    Preveri(p.NastaviZmogljivosti(100, 100, besed, analiz, 1000) == REZ_V_REDU, "reset");
    std::int32_t prvaStavka = 0;
    auto koncajStavek = [&] {
      if (p.m_SteviloBesed == prvaStavka) return;
      p.m_StavekPrvaBeseda[p.m_SteviloStavkov] = prvaStavka;
      p.m_StavekSteviloBesed[p.m_SteviloStavkov] = p.m_SteviloBesed - prvaStavka;
      Preveri(p.DodajStavek() == REZ_V_REDU, "a clause");
      prvaStavka = p.m_SteviloBesed;
    };
    for (std::size_t i = 0; i < dolzina;) {
      if (besedilo[i] == ' ') {
        ++i;
        continue;
      }
      std::size_t k = i;
      while (k < dolzina && besedilo[k] != ' ') ++k;
      const std::int32_t b = p.m_SteviloBesed;
      p.m_BesedaZacetek[b] = static_cast<std::int32_t>(i);
      p.m_BesedaDolzina[b] = static_cast<std::int32_t>(k - i);
      p.m_BesedaLocilo[b] = k - i == 1 && std::strchr(".,;:!?", besedilo[i]) != nullptr;
      p.m_BesedaVrsta[b] =
          b == 0 && (zastavice & 2) ? ~0 : Vrsta(besedilo[i], (zastavice >> 2) & 3);
      Preveri(p.DodajBesedo() == REZ_V_REDU, "a token");
      if (k - i == 1 && besedilo[i] == '.') koncajStavek();
      i = k;
    }
    koncajStavek();
  };

  LnOznacevalnikSL& o = *okolje->oznacevalnik;
  LnPodatkiBesedila& p = rezalnik ? okolje->p : okolje->malP;
  LnPodatkiBesedila& q = rezalnik ? okolje->q : okolje->malQ;
  napolni(p);
  Preveri(o.Oznaci(&p, besedilo.data(), razrezi) == REZ_V_REDU, "the run succeeds");
  PreveriVsebnik(p, dolzina);
  if (!(zastavice & 0x20)) {
    napolni(q);
    Preveri(o.Oznaci(&q, besedilo.data(), razrezi) == REZ_V_REDU, "a second run succeeds");
    Preveri(Analize(q) == Analize(p), "the same container gives the same analyses");
    // Tagged again, split tokens and all: still whole.
    Preveri(o.Oznaci(&q, besedilo.data(), razrezi) == REZ_V_REDU, "a run over its own result");
    PreveriVsebnik(q, dolzina);
  }
  if (zastavice & 0x80) return 0;

  // Each word alone into an output of exactly the room asked.
  // (Four words: with spelling variants each asks for the large lists of
  // similar words.)
  for (std::int32_t b = 0; b < p.m_SteviloBesed && b < 4; ++b) {
    const std::string beseda(besedilo.data() + p.m_BesedaZacetek[b],
                             static_cast<std::size_t>(p.m_BesedaDolzina[b]));
    const std::int32_t prostor = 1 + (podatki[1] + b) % 24;
    T_LNANALIZABESEDE* izhod = Izhod(prostor);
    const std::int32_t r = o.AnalizirajBesedo(beseda.c_str(), izhod, prostor, b & 1);
    Preveri(r >= 0 && r <= prostor, "a word's analyses fit its room");
    for (std::int32_t i = 0; i < prostor; ++i) PocistiAnalizo(izhod[i]);
  }
  return 0;
}
