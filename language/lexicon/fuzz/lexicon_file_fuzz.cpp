// Runs the header check, the tag block reader, the whole start-up load and
// then the look-ups of a lexicon over arbitrary lexicon data files held in
// memory: a damaged file must be refused or answered within bounds, never
// read past, and no answer may write past what it was given.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/file.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_file.h"
#include "language/lexicon/lexicon_format.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"
#include "language/lexicon/user_dictionaries.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// Every slot up to the end mark holds a tag that ends inside it.
void PreveriTabelo(const char* t) {
  const std::size_t n = SteviloOznak(t);
  Preveri(n <= LN_NAJVEC_OZNAK, "at most 10999 tags");
  for (std::size_t i = 0; i < n; ++i) {
    Preveri(t[i * LN_REZA_OZNAKE + LN_DOLZINA_OZNAKE] == 0, "each slot ends with NUL");
  }
}

// Words of the seeds and of the program tables, asked of every file.
const char* const kBesede[] = {"pet",   "petih", "5",     "5.",         "peti", "&scaron;ola",
                               "&Scaron;olo", "jaz", "minus", "dober", "dan", "vsem",
                               "je",    "&scaron;e", "zame", "slovenska", "a", "pet peti"};

// A text of one NUL-terminated length at most n.
void PreveriBesedilo(const char* t, std::size_t n, const char* kaj) {
  if (!t) return;
  Preveri(strnlen(t, n) < n, kaj);
}

// Records of exactly the asked number (at most four), so that a write past
// them shows. Each size's array is made once and cleared after each use:
// fresh arrays every look-up took a large part of a run.
class Zapisi {
 public:
  explicit Zapisi(std::size_t n) : n(n) {
    Preveri(n <= kNajvec, "at most four records");
    static T_LNANALIZABESEDE* const polja[kNajvec + 1] = {Novo(1), Novo(1), Novo(2), Novo(3), Novo(4)};
    static bool zasedeno[kNajvec + 1];
    Preveri(!zasedeno[n], "one array of a size at a time");
    zasedeno[n] = true;
    m_Zasedeno = &zasedeno[n];
    a = polja[n];
  }
  ~Zapisi() {
    for (std::size_t i = 0; i < (n ? n : 1); ++i) PocistiAnalizo(a[i]);
    *m_Zasedeno = false;
  }
  Zapisi(const Zapisi&) = delete;
  Zapisi& operator=(const Zapisi&) = delete;

  T_LNANALIZABESEDE* a;
  std::size_t n;

 private:
  static constexpr std::size_t kNajvec = 4;
  static T_LNANALIZABESEDE* Novo(std::size_t n) {
    auto* a = new T_LNANALIZABESEDE[n];
    std::memset(static_cast<void*>(a), 0, n * sizeof(T_LNANALIZABESEDE));
    return a;
  }
  bool* m_Zasedeno;
};

// The paradigms walked in this run: the words' analyses share a few, and
// walking each again took a large part of a run.
std::vector<DWORD> g_Paradigme;

// The paradigm accessors on a reference, wherever it came from.
void Paradigma(LnZbirka& z, DWORD p) {
  if (std::find(g_Paradigme.begin(), g_Paradigme.end(), p) != g_Paradigme.end()) return;
  g_Paradigme.push_back(p);
  for (const char* vzorec : {static_cast<const char*>(nullptr), "Kgm-rb", "S", "Somer", "G",
                             "Gpppte-------------", "P", "---------d", "0123456789"}) {
    DWORD oznaka = 0;
    PreveriBesedilo(z.DajObliko(p, vzorec, &oznaka), LN_VELIKOST_PARADIGME, "a form in its buffer");
    PreveriBesedilo(z.DajOznako(oznaka), LN_REZA_OZNAKE, "a tag of its slot");
  }
  char oblike[64];
  DWORD oznake[4];
  const std::int32_t r = z.DajOblike(p, "S", oblike, sizeof oblike, oznake, 4);
  Preveri(r == 0 || r == -1 || r == -2 || r == -4 || r == -5, "a known answer of the forms");
  DWORD prve[LN_NAJVEC_KOMPONENT], druge[LN_NAJVEC_KOMPONENT];
  Preveri(z.DajPare(p, prve, druge) <= static_cast<std::int32_t>(LN_NAJVEC_KOMPONENT),
          "at most ten pairs");
  BYTE bajti[3];
  Preveri(z.DajParePregibanja(p, prve, bajti, 3) <= 3, "pairs within room");
  T_LNVLADANJE v;
  if (z.DajVladanje(p, &v) == 0) Preveri(v.stevilo <= LN_NAJVEC_VLADANJ, "at most ten items");
}

void Znacilka(LnZbirka& z, DWORD f) {
  PreveriBesedilo(z.DajBesediloZnacilke(f), 256, "a feature text of 255 bytes at most");
  DWORD a[3], b[3];
  Preveri(z.DajSeznamZnacilke(f, a, 3) <= 3, "a list within room");
  Preveri(z.DajPareZnacilke(f, a, b, 3) <= 3, "pairs within room");
  DWORD u = 0;
  BYTE c = 0;
  z.DajPodatkeZnacilke(f, &u, &c, &c, &u, &u, &u);
}

void Geslo(LnZbirka& z, DWORD g, const char* beseda) {
  PreveriBesedilo(z.DajLemo(g, beseda, -1), LN_VELIKOST_LEME, "a lemma in its buffer");
  char t[8];
  std::memset(t, 1, sizeof t);
  if (z.DajBesediloGesla(g, t, 5, beseda, -1) == 0) {
    Preveri(strnlen(t, 5) < 5 && t[5] == 1, "an entry text within its size");
  }
  const std::int32_t znake = z.DajZnakeGesla(g);
  Preveri(znake >= 0 && znake <= 7, "marks 0 to 7");
  const std::int32_t razred = z.DajRazredGesla(g);
  Preveri(razred >= 0 && razred <= 3, "class 0 to 3");
  DWORD w;
  z.DajDodatekGesla(g, &w);
  T_LNVLADANJE v;
  if (z.DajVladanjeGesla(g, &v) == 0) Preveri(v.stevilo <= LN_NAJVEC_VLADANJ, "at most ten items");
  Paradigma(z, z.DajParadigmoGesla(g));
}

// The Slovene ending table in slices, each ended by the end row: a
// lexicon object prepares the tags of every row it is given against the
// file's tag table (hundreds of tags, each walking the table), which took
// most of a run; a run takes one slice, chosen by the input's size, so that
// every row has its turn over the runs. Made once.
constexpr std::size_t kRezin = 12;
std::vector<T_LNKONCNICA>& Rezina(std::size_t n) {
  static std::vector<std::vector<T_LNKONCNICA>>* rezine = [] {
    auto* r = new std::vector<std::vector<T_LNKONCNICA>>(kRezin);
    const std::size_t vrstic = SteviloKoncnic(LnKoncniceSL);
    for (std::size_t i = 0; i < vrstic; ++i) (*r)[i * kRezin / vrstic].push_back(LnKoncniceSL[i]);
    for (auto& v : *r) v.push_back(LnKoncniceSL[vrstic]);
    return r;
  }();
  return (*rezine)[n % kRezin];
}

// The look-ups over an image with its tag table: after the whole load the
// library's own, or else the input itself (its frequent words then looked
// up here, as the load does).
void Iskanja(const std::uint8_t* podatki, std::size_t n, const BYTE* slika, std::size_t velikost,
             char* oznake, bool pogoste) {
  // The Slovene lexicon as LnZbirka2SLSL makes it, on a slice of its endings.
  LnZbirka2 z(nullptr, 0, 0, LnPogosteBesede, LnPogostePrve(), LnPogosteStevilo(),
              LnPogosteAnalize(), Rezina(n / 3).data(), slika, velikost);
  if (z.Stanje() != 0) return;
  z.Povezi(LnPrviSlovar(), LnDrugiSlovar(), oznake, LnZaklepOznak());
  struct Pogoste {
    bool pripravljene;
    ~Pogoste() {
      if (pripravljene) LnZbirka0::SprostiPogosteBesede();
    }
  } pripravljene{pogoste};
  if (pogoste && z.PripraviPogosteBesede(LnPogosteBesede, LnPogostePrve(), LnPogosteStevilo(),
                                         LnPogosteAnalize()) != 0) {
    return;
  }
  z.PripraviOznakeKoncnic();

  g_Paradigme.clear();
  {
    // A quarter of the frequent words, chosen by the input's size, so that
    // every word has its turn over the runs.
    Zapisi a(4);
    for (std::size_t k = n % 4; k < LN_POGOSTIH_BESED; k += 4) {
      Preveri(z.PoisciPosebno(LnPogosteBesede[k], a.a, 4) <= 4, "frequent words within room");
      for (std::size_t i = 0; i < 4; ++i) PocistiAnalizo(a.a[i]);
    }
  }
  // Each word's analyses, and everything they refer to.
  // Made once (33 kB of fresh memory a run cost more than the look-ups).
  static std::vector<T_LNANALIZABESEDE> analize(64);
  std::memset(static_cast<void*>(analize.data()), 0, analize.size() * sizeof analize[0]);
  std::vector<std::int32_t> prve, stevila;
  std::size_t uporabljeno = 0;
  for (const char* b : kBesede) {
    const std::size_t prostor = std::min<std::size_t>(4, analize.size() - uporabljeno);
    Zapisi a(prostor);
    const std::int32_t m = z.PoisciBesedo(b, a.a, prostor, 0);
    Preveri(m >= 0 && static_cast<std::size_t>(m) <= prostor, "analyses within room");
    prve.push_back(static_cast<std::int32_t>(uporabljeno));
    stevila.push_back(m);
    for (std::int32_t i = 0; i < m; ++i) {
      const T_LNANALIZABESEDE& r = a.a[i];
      Preveri(r.steviloBesed == 1, "a word spans one token");
      PreveriBesedilo(z.DajOznako(r.oznaka), LN_REZA_OZNAKE, "a tag of its slot");
      PreveriBesedilo(z.DajGeslo(r.besedila[0]), LN_VELIKOST_GESLA, "an entry text in its buffer");
      Geslo(z, r.geslo, b);
      for (std::size_t k = 0; k < SteviloZnacilk(r); ++k) Znacilka(z, DajZnacilko(r, k));
      KopirajAnalizo(analize[uporabljeno++], r);
    }
  }
  // The look-ups that fill large tables of their own (hundreds of zeroed
  // records a call) for two of the words, chosen by the input's size, so
  // that every word has its turn over the runs.
  for (std::size_t k = 0; k < 2; ++k) {
    const char* b = kBesede[(n + 7 * k) % (sizeof kBesede / sizeof kBesede[0])];
    DWORD gesla[2];
    Preveri(z.DajGeslaBesede(b, gesla, 2) <= 2, "entries within room");
    Zapisi u(2);
    Preveri(z.UgibajPoKoncnici(b, u.a, 2) <= 2, "guesses within room");
    T_LNSKRCENKA s[LN_NAJVEC_SKRCENK];
    Preveri(z.PoisciSkrcenko(b, s) <= static_cast<std::int32_t>(LN_NAJVEC_SKRCENK),
            "contractions within the records");
  }

  // Expressions from each token on, over the words in order.
  std::string besedilo;
  LnPodatkiBesedila p;
  p.NastaviZmogljivosti(1, 1, 32, 0, 16);
  for (const char* b : kBesede) {
    p.m_BesedaZacetek[p.m_SteviloBesed] = static_cast<std::int32_t>(besedilo.size());
    p.m_BesedaDolzina[p.m_SteviloBesed] = static_cast<std::int32_t>(std::strlen(b));
    p.DodajBesedo();
    besedilo += b;
    besedilo += ' ';
  }
  for (std::size_t t = 0; t < prve.size(); ++t) {
    Zapisi iz(3);
    const std::int32_t m = z.PoisciVecbesedne(
        static_cast<std::uint32_t>(prve.size() - t), analize.data(), prve.data() + t,
        stevila.data() + t, iz.a, 3, static_cast<std::int32_t>(t), &p, besedilo.c_str());
    Preveri(m >= 0 && m <= 3, "expressions within room");
    for (std::int32_t i = 0; i < m; ++i) {
      Preveri(iz.a[i].steviloBesed >= 1 && iz.a[i].steviloBesed <= LN_BESED_IZRAZA &&
                  iz.a[i].steviloBesed <= prve.size() - t,
              "an expression over the tokens left");
    }
  }
  for (T_LNANALIZABESEDE& a : analize) PocistiAnalizo(a);

  {
    const char* const kljuci[] = {"pet'5+Kgmeib----mr", "jaz+Zo*", "minus+Somei", "&scaron;ola+S*"};
    DWORD g = 0, o = 0;
    if (z.PoisciLemoOznako(kljuci[n % 4], &g, &o) == 0) Geslo(z, g, nullptr);
  }
  for (const char* lema : {"pet", "biti", "&scaron;ola", "dober dan"}) {
    for (char kategorija : {'K', 'G', 'S'}) Paradigma(z, z.PoisciParadigmo(lema, kategorija));
  }
  // Any number at all as a reference: the input's last bytes.
  for (std::size_t i = 0; i + 4 <= n && i < 64; i += 4) {
    const DWORD r = U32IzBajtov(podatki + n - 4 - i);
    Geslo(z, r, "slovenska");
    Znacilka(z, r);
    PreveriBesedilo(z.DajGeslo(r), LN_VELIKOST_GESLA, "an entry text in its buffer");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // A buffer of exactly the input's size, so that any read past it shows.
  std::unique_ptr<BYTE[]> f(new BYTE[n ? n : 1]);
  if (n) std::memcpy(f.get(), podatki, n);

  T_ZJTNASTAVITVE nastavitve;
  std::memset(&nastavitve, 0, sizeof nastavitve);
  nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  nastavitve.osnovnaMapa = u"/nonexistent/lyr-fuzz/";
  nastavitve.predhodnoNalozi = 1;

  // The header check over the image.
  RDatoteka* datoteka = nullptr;
  T_LNGLAVAZBIRKE glava;
  const int stanje = OdpriZbirko(&nastavitve, 0, 0, f.get(), n, &datoteka, &glava);
  Preveri(stanje == 0 || stanje == LN_STANJE_NI_DATOTEKE || stanje == LN_STANJE_MAGIJA ||
              stanje == LN_STANJE_RAZLICICA || stanje == LN_STANJE_ODDELEK || stanje == LN_STANJE_MEJE,
          "a known state");
  Preveri((stanje == 0) == (datoteka != nullptr), "a file only on success");
  Preveri(glava.steviloVrednosti <= LN_NAJVEC_VREDNOSTI_GLAVE, "header values bounded");
  if (stanje == 0) {
    Preveri(glava.odmiki[LN_ODDELEK_OZNAKE] && glava.odmiki[LN_ODDELEK_LEME], "required offsets");
    // An accepted file holds every section it names and what the counts
    // the load reads ask for: a cut is never accepted.
    for (DWORD o : glava.odmiki) Preveri(o == 0 || (o >= LN_ZLZ_VELIKOST_GLAVE && o <= n), "sections inside the file");
    const DWORD oznake = glava.odmiki[LN_ODDELEK_OZNAKE];
    Preveri(oznake + 4ull <= n && oznake + 4ull + U32IzBajtov(f.get() + oznake) <= n, "the tag block whole");
    if (const DWORD v = glava.odmiki[LN_ODDELEK_VREDNOSTI]) {
      Preveri(v + 4ull <= n && v + 4ull + 4ull * U32IzBajtov(f.get() + v) <= n, "the header values whole");
    }
    delete datoteka;
  }

  // The tag block into a table of exactly its size.
  // Made once: a new one of 220 kB was mapped and unmapped every run.
  static char* const tabela = new char[LN_VELIKOST_TABELE_OZNAK];
  RPomDatoteka pom;
  pom.Pripni(f.get(), n);
  const DWORD odmik = n >= 152 ? U32IzBajtov(f.get() + 148) : 0;
  if (PreberiBlokOznak(&pom, odmik, tabela) == 0) {
    PreveriTabelo(tabela);
    Preveri(SteviloOznak(tabela) > 0, "a block holds a tag");
    // A new tag goes after the last one or, the table full, nowhere.
    const DWORD ref = DodajOznako(tabela, nullptr, "Zz-zz-zz-zz-zz-zz-z");
    Preveri(ref % LN_REZA_OZNAKE == 0 && ref < LN_VELIKOST_TABELE_OZNAK, "a reference in the table");
    PreveriTabelo(tabela);
  } else {
    Preveri(tabela[0] == 0, "a refused block leaves the table empty");
  }

  // The whole load, from memory with the preload option, in one run in
  // eight (by the input's bytes): most of it is the same for every input
  // (the user dictionaries' tables, hundreds of kilobytes, are reserved and
  // cleared at every load, and took most of a run). The other runs look up
  // over the input itself, with its tag table read as the load reads it.
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ podatki[i]) * 16777619u;
  if (h % 8 != 0) {
    static char* const oznake = new char[LN_VELIKOST_TABELE_OZNAK];
    IzprazniTabeloOznak(oznake);
    const std::size_t na = LN_ZLZ_ODMIKI_NA + 4 * LN_ODDELEK_OZNAKE;
    if (stanje == 0 && n >= na + 4 && PreberiBlokOznak(&pom, U32IzBajtov(f.get() + na), oznake) == 0) {
      Iskanja(f.get(), n, f.get(), n, oznake, true);
    }
    return 0;
  }
  RPomDatoteka cela;
  cela.Pripni(f.get(), n);
  const int nalozeno = ZJTNaloziIzDatoteke(&nastavitve, &cela);
  Preveri(nalozeno == 0 || nalozeno == -1, "0 or -1");
  PreveriTabelo(LnTabelaOznak);
  if (nalozeno == 0) {
    Preveri(LnFazaNalaganja() == LN_FAZA_NALOZENO, "loaded");
    Preveri(LnVelikostSlikeZbirke() == n && std::memcmp(LnSlikaZbirke(), f.get(), n) == 0,
            "the image is the file");
    Iskanja(f.get(), n, LnSlikaZbirke(), LnVelikostSlikeZbirke(), LnTabelaOznak, false);
  } else {
    Preveri(LnFazaNalaganja() != LN_FAZA_NALOZENO, "not loaded");
  }
  SprostiSlovarje();
  Preveri(LnSlikaZbirke() == nullptr && LnFazaNalaganja() == LN_FAZA_NENALOZENO, "released");
  return 0;
}
