// Cuts arbitrary 8-bit text with arbitrary marked spans under each source
// language. The text lies in a block of exactly its bytes (no NUL), so any
// read past its length is caught. Every token must lie inside the text, in
// order and without overlap, with a kind the tokenizer gives (a marked
// span's token exactly its clipped span); every sentence one clause; the
// clauses must cover the tokens in order; the clause limit must hold; and a
// second cut of the same text must give the same container.
//
// Input: language, clause limit, span count, per span start and length
// (one signed byte each), then the text (at most 128 bytes used).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/text/tokenizer.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

bool JeVrsta(std::int32_t v) {
  return v == 0 || v == LN_VRSTA_URL || v == LN_VRSTA_IPV4 || v == LN_VRSTA_EPOSTA ||
         v == LN_VRSTA_SMESKO || v == LN_VRSTA_ULOMEK || v == LN_VRSTA_DECIMALNO ||
         v == LN_VRSTA_CAS || v == LN_VRSTA_SPOJINA;
}

struct Zeton {
  std::int32_t zacetek, dolzina, locilo, vrsta;
  bool operator==(const Zeton&) const = default;
};

std::vector<Zeton> Zetoni(const LnPodatkiBesedila& p) {
  std::vector<Zeton> z;
  for (std::int32_t i = 0; i < p.m_SteviloBesed; ++i)
    z.push_back(
        {p.m_BesedaZacetek[i], p.m_BesedaDolzina[i], p.m_BesedaLocilo[i], p.m_BesedaVrsta[i]});
  return z;
}

// A tokenizer over a lexicon without words in each language whose rules
// differ, and one without a lexicon.
class Rezalniki {
 public:
  Rezalniki() {
    std::memset(&m_Nastavitve, 0, sizeof m_Nastavitve);
    m_Nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
    m_Rezalniki.push_back(std::make_unique<LnRezalnikSL>(nullptr));
    for (std::int32_t jezik : {LN_JEZIK_SLOVENSKI, LN_JEZIK_NEMSKI, LN_JEZIK_ANGLESKI,
                               LN_JEZIK_FRANCOSKI, LN_JEZIK_ALBANSKI}) {
      T_ZLZVSEBINA vsebina;
      vsebina.izvorniJezik = static_cast<DWORD>(jezik);
      std::vector<BYTE>& slika = m_Slike.emplace_back();
      LnPisecZbirke pisec;
      Preveri(pisec.Sestavi(vsebina, &slika) == 0, "lexicon image");
      m_Zbirke.push_back(std::make_unique<LnZbirka2>(&m_Nastavitve, jezik, 0, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, slika.data(),
                                                     slika.size()));
      Preveri(m_Zbirke.back()->Stanje() == 0, "lexicon opens");
      m_Rezalniki.push_back(std::make_unique<LnRezalnikSL>(m_Zbirke.back().get()));
    }
    for (const auto& r : m_Rezalniki) Preveri(r->Stanje() == 0, "tokenizer ready");
  }

  LnRezalnikSL& operator[](std::size_t i) { return *m_Rezalniki[i % m_Rezalniki.size()]; }

 private:
  T_ZJTNASTAVITVE m_Nastavitve;
  std::vector<std::vector<BYTE>> m_Slike;
  std::vector<std::unique_ptr<LnZbirka2>> m_Zbirke;
  std::vector<std::unique_ptr<LnRezalnikSL>> m_Rezalniki;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // Made once: the pattern sets and the containers' analysis records are
  // slow to make.
  static Rezalniki rezalniki;
  static LnPodatkiBesedila p;
  static LnPodatkiBesedila p2;

  std::size_t i = 0;
  auto Bajt = [&]() -> std::uint8_t { return i < n ? podatki[i++] : 0; };
  LnRezalnikSL& rezalnik = rezalniki[Bajt()];
  const std::uint8_t meja = Bajt();
  const std::int32_t najvec = meja >= 0x80 ? -1 : meja % 8;
  const unsigned steviloRazrezov = Bajt() % 5;
  std::vector<T_DoLoCeNiRaZrEz> razrezi(steviloRazrezov + 1);
  for (unsigned k = 0; k < steviloRazrezov; ++k) {
    razrezi[k].zacetek = static_cast<std::int8_t>(Bajt());
    razrezi[k].dolzina = static_cast<std::int8_t>(Bajt());
    std::memcpy(razrezi[k].oznaka, "Somei--ne-s-------x", ZJT_DOLZINA_OZNAKE);
  }
  razrezi[steviloRazrezov] = T_DoLoCeNiRaZrEz{};

  const std::size_t dolzina = std::min<std::size_t>(n - std::min(n, i), 128);
  std::unique_ptr<char[]> besedilo(new char[dolzina ? dolzina : 1]);
  if (dolzina) std::memcpy(besedilo.get(), podatki + i, dolzina);
  // The text ends at its first NUL.
  const auto konec = static_cast<std::int32_t>(
      std::find(besedilo.get(), besedilo.get() + dolzina, '\0') - besedilo.get());

  const T_DoLoCeNiRaZrEz* tabela = steviloRazrezov ? razrezi.data() : nullptr;
  const T_REZULTAT r =
      rezalnik.Razrezi(&p, besedilo.get(), static_cast<std::int32_t>(dolzina), najvec, 0, tabela);
  Preveri(r == REZ_V_REDU, "cut succeeds");

  std::int32_t prejsnjiKonec = 0;
  for (std::int32_t b = 0; b < p.m_SteviloBesed; ++b) {
    const std::int32_t z = p.m_BesedaZacetek[b], d = p.m_BesedaDolzina[b];
    Preveri(d > 0 && z >= prejsnjiKonec && z + d <= konec, "token inside the text, in order");
    prejsnjiKonec = z + d;
    const std::int32_t v = p.m_BesedaVrsta[b];
    Preveri(p.m_BesedaLocilo[b] == 0 || (p.m_BesedaLocilo[b] == 1 && v == 0), "mark flag");
    if (v < 0) {
      const std::int32_t k = ~v;
      Preveri(k < static_cast<std::int32_t>(steviloRazrezov), "span index");
      const std::int64_t zs = std::max<std::int64_t>(razrezi[k].zacetek, 0);
      const std::int64_t ks =
          std::min<std::int64_t>(std::int64_t{razrezi[k].zacetek} + razrezi[k].dolzina, konec);
      Preveri(z == zs && z + d == ks, "span token is its clipped span");
    } else {
      Preveri(JeVrsta(v), "token kind");
    }
  }

  Preveri(p.m_SteviloStavkov == p.m_SteviloPovedi, "one clause a sentence");
  Preveri(najvec < 0 || p.m_SteviloStavkov <= najvec, "clause limit");
  std::int32_t naslednja = 0;
  for (std::int32_t s = 0; s < p.m_SteviloPovedi; ++s) {
    Preveri(p.m_PovedPrviStavek[s] == s && p.m_PovedSteviloStavkov[s] == 1, "sentence's clause");
    Preveri(p.m_StavekPrvaBeseda[s] == naslednja && p.m_StavekSteviloBesed[s] > 0,
            "clauses cover the tokens in order");
    naslednja += p.m_StavekSteviloBesed[s];
  }
  Preveri(naslednja == p.m_SteviloBesed, "every token in a clause");

  Preveri(rezalnik.Razrezi(&p2, besedilo.get(), static_cast<std::int32_t>(dolzina), najvec, 0,
                           tabela) == REZ_V_REDU,
          "second cut succeeds");
  Preveri(Zetoni(p) == Zetoni(p2) && p.m_SteviloPovedi == p2.m_SteviloPovedi,
          "a second cut gives the same tokens");
  return 0;
}
