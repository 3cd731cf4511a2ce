// Reads arbitrary section files and compiled blocks into user dictionaries.
// The first byte chooses: 0 to 5 a section file (ST, BE, GE, ZV, SK, AN;
// bit 3 the user's dictionary for ST, BE and GE), 6 and 7 a compiled block.
// Every table must stay within its capacity and every offset within the
// pool; a dictionary read from files must write a block that reads back the
// same; a block that is accepted must write back as the bytes it was read
// from; the look-ups must answer over any tables.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "language/common/text_data.h"
#include "language/lexicon/user_dictionaries.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

std::uint32_t Razprsi(const char* s) {
  std::uint32_t h = 2166136261u;
  for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 16777619u;
  return h;
}

// A lexicon that knows every key with a "+" and answers by its hash.
class Leksikon : public LnZbirkaZaSlovar {
 public:
  int PoisciLemoOznako(const char* besedilo, DWORD* geslo, std::int32_t* oznaka) override {
    *geslo = 0;
    *oznaka = -1;
    if (!std::strchr(besedilo, '+')) return -1;
    const std::uint32_t h = Razprsi(besedilo);
    *geslo = (h & 0x7FFFFFFF) | 1;
    if (!std::strchr(besedilo, '*')) *oznaka = static_cast<std::int32_t>(h % 1000 * 20);
    return 0;
  }
  DWORD DodajOznako(const char* oznaka) override { return Razprsi(oznaka) % 1000 * 20; }
  const char* DajOznako(DWORD oznaka) override {
    return oznaka % 40 ? "Sozeid--a----------" : "Gp-----------------";
  }
  int DajBesediloGesla(DWORD, char* besedilo, int velikost) override {
    std::snprintf(besedilo, static_cast<std::size_t>(velikost), "lema+Sozei");
    return 0;
  }
};

void Niz(const LnUporabniskiSlovar& s, std::int32_t odmik) {
  if (odmik == -1) return;
  Preveri(odmik >= 0 && odmik < s.NizUporabljeno(), "an offset inside the pool");
  Preveri(std::memchr(s.Niz() + odmik, 0, static_cast<std::size_t>(s.NizUporabljeno() - odmik)),
          "a string ends inside the pool");
}

template <class T>
void Tabela(const T& t) {
  Preveri(t.stevilo >= 0 && t.stevilo <= t.kapaciteta, "a count within its capacity");
}

void PreveriSlovar(const LnUporabniskiSlovar& s) {
  Preveri(s.NizUporabljeno() == 0 || s.Niz()[s.NizUporabljeno() - 1] == 0, "the pool's last NUL");
  Tabela(s.ST());
  Tabela(s.BE());
  Tabela(s.GE());
  Tabela(s.ZV());
  Tabela(s.SI());
  Tabela(s.SK());
  Tabela(s.BesedeSK());
  Tabela(s.RezultatiSK());
  Tabela(s.AN());
  for (const T_LNTABELAPAROV* t : {&s.ST(), &s.BE()}) {
    for (std::int32_t i = 0; i < t->stevilo; ++i) {
      Niz(s, t->kljuci[i]);
      Niz(s, t->vrednosti[i]);
    }
  }
  for (std::int32_t i = 0; i < s.GE().stevilo; ++i) {
    Niz(s, s.GE().kljuci[i]);
    Niz(s, s.GE().vrednosti[i]);
  }
  for (std::int32_t i = 0; i < s.ZV().stevilo; ++i) {
    Preveri(s.ZV().steviloPostavk[i] >= 0 && s.ZV().steviloPostavk[i] <= 5, "ZV items");
    Niz(s, s.ZV().besedila[i]);
    Niz(s, s.ZV().oznake[i]);
  }
  for (std::int32_t i = 0; i < s.SK().stevilo; ++i) {
    const std::int64_t w = s.SK().prvaBeseda[i], nw = s.SK().steviloBesed[i];
    const std::int64_t r = s.SK().prviRezultat[i], nr = s.SK().steviloRezultatov[i];
    Preveri(w >= 0 && nw >= 0 && w + nw <= s.BesedeSK().stevilo, "SK words in their table");
    Preveri(r >= 0 && nr >= 0 && r + nr <= s.RezultatiSK().stevilo, "SK results in their table");
  }
  for (std::int32_t i = 0; i < s.BesedeSK().stevilo; ++i) Niz(s, s.BesedeSK().besedila[i]);
  const T_LNVZORECAN* v = nullptr;
  const int n = s.DajAN(&v);
  Preveri(n == s.AN().stevilo, "DajAN gives the count");
  for (int i = 0; i < n; ++i) {
    Preveri(v[i].stevilo >= 1 && v[i].stevilo <= 5, "AN items");
    Preveri(std::memchr(v[i].ime, 0, sizeof v[i].ime), "an AN name ends in its slot");
    for (const auto& b : v[i].besedila) Preveri(std::memchr(b, 0, sizeof b), "an AN text ends in its slot");
  }
}

std::vector<BYTE> Zapisi(LnUporabniskiSlovar& s) {
  RPomDatoteka d;
  Preveri(s.ZapisiVZbirko(&d) == 0, "a shipped dictionary writes its block");
  return std::vector<BYTE>(d.Blok(), d.Blok() + d.Velikost());
}

// The look-ups over a small analysed clause.
void Poisci(const LnUporabniskiSlovar& s, Leksikon* lex) {
  static const char kBesedilo[] = "Novi mesto lema stol";
  LnPodatkiBesedila p;
  if (p.NastaviZmogljivosti(1, 1, 8, 8, 64) != REZ_V_REDU) return;
  const std::int32_t zacetki[] = {0, 5, 11, 16}, dolzine[] = {4, 5, 4, 4};
  for (int t = 0; t < 4; ++t) {
    p.m_BesedaZacetek[t] = zacetki[t];
    p.m_BesedaDolzina[t] = dolzine[t];
    p.m_BesedaPrvaAnaliza[t] = t;
    p.m_BesedaSteviloAnaliz[t] = 1;
    DWORD g;
    std::int32_t o;
    lex->PoisciLemoOznako(t % 2 ? "lema+Sozei" : "stol+S", &g, &o);
    p.m_Analize[t] = T_LNANALIZABESEDE{g, static_cast<DWORD>(o), 1, {}, {}, {}, {}, nullptr};
    p.m_SteviloAnaliz++;
    p.DodajBesedo();
  }
  p.m_StavekPrvaBeseda[0] = 0;
  p.m_StavekSteviloBesed[0] = 4;
  p.m_SteviloStavkov = 1;
  for (int polozaj = 0; polozaj < 4; ++polozaj) {
    char besedilo[8], oznaka[20];
    const int n = s.PoisciZV(&p, 0, polozaj, besedilo, sizeof besedilo, oznaka, lex);
    Preveri(n >= 0 && n <= 4 - polozaj, "ZV matches tokens that are there");
    const std::int32_t *vrste, *stevke, *vrednosti;
    const int r = s.PoisciSK(kBesedilo, &p, 0, polozaj, &vrste, &stevke, &vrednosti);
    Preveri(r >= 0 && r <= s.RezultatiSK().stevilo, "SK results within the table");
  }
  for (std::int32_t i = 0; i < s.ST().stevilo; ++i) {
    if (s.ST().kljuci[i] >= 0) s.PoisciST(s.Niz() + s.ST().kljuci[i]);
  }
  for (std::int32_t i = 0; i < s.GE().stevilo; ++i) s.PoisciGE(s.GE().gesla[i], 0);
  s.PoisciSI(5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  if (n == 0) return 0;
  const BYTE izbira = podatki[0];
  // A buffer of exactly the rest's size, so that any read past it shows.
  const std::size_t m = n - 1;
  std::unique_ptr<BYTE[]> f(new BYTE[m ? m : 1]);
  if (m) std::memcpy(f.get(), podatki + 1, m);
  RPomDatoteka datoteka;
  datoteka.Pripni(f.get(), m);
  Leksikon lex;

  const int vrsta = izbira % 8;
  if (vrsta >= 6) {
    LnUporabniskiSlovar s;
    const int r = s.PreberiIzZbirke(&datoteka);
    Preveri(r == 0 || r == -3 || r == -4, "0, -3 or -4");
    Preveri(s.Tip() == LN_SLOVAR_PRILOZEN, "always the shipped dictionary");
    PreveriSlovar(s);
    if (r != 0) {
      Preveri(s.NizUporabljeno() == 0 && s.ST().kapaciteta == 0, "a refused block leaves nothing");
      return 0;
    }
    const std::uint64_t prebrano = datoteka.Polozaj();
    Preveri(Zapisi(s) == std::vector<BYTE>(f.get(), f.get() + prebrano), "the block writes back as read");
    Poisci(s, &lex);
    return 0;
  }

  static const LnOddelekSlovarja kOddelki[] = {LnOddelekSlovarja::ST, LnOddelekSlovarja::BE,
                                               LnOddelekSlovarja::GE, LnOddelekSlovarja::ZV,
                                               LnOddelekSlovarja::SK, LnOddelekSlovarja::AN};
  const int tip = vrsta <= 2 && (izbira & 8) ? LN_SLOVAR_UPORABNIKOV : LN_SLOVAR_PRILOZEN;
  LnUporabniskiSlovar s;
  // No folder: nothing is read but the tables are made.
  Preveri(s.PreberiDatoteke(nullptr, &lex, tip) == 0, "an empty load");
  const int r = s.PreberiOddelek(kOddelki[vrsta], &datoteka, &lex, (izbira & 16) != 0);
  Preveri(r == 0 || r == -5, "0 or -5");
  PreveriSlovar(s);
  Poisci(s, &lex);
  if (tip == LN_SLOVAR_PRILOZEN) {
    // What the files gave goes through the block and comes back the same.
    const std::vector<BYTE> blok = Zapisi(s);
    Preveri(LnBlokSlovarjaJeBerljiv(blok.data(), blok.size()), "its block reads back");
    std::vector<BYTE> kopija = blok;
    RPomDatoteka d;
    d.Pripni(kopija.data(), kopija.size());
    LnUporabniskiSlovar znova;
    Preveri(znova.PreberiIzZbirke(&d) == 0, "its block is accepted");
    PreveriSlovar(znova);
    Preveri(Zapisi(znova) == blok, "and writes the same bytes");
  }
  return 0;
}
