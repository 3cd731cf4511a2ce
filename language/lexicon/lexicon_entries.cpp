// The entry and feature accessors of the lexicon over the data file.
#include <cstring>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_internal.h"
#include "language/lexicon/lexicon_keys.h"

namespace {

bool JeGeslo(DWORD geslo) { return geslo != 0 && !(geslo & LN_GESLO_UGIBANO); }

}  // namespace

// Reads an entry's header from its place in the entries section. The order is fixed: a flags byte
// and a text-length byte, then the extra byte and word only with the extra flag, the expression
// count only for multi-word entries, and the paradigm only when the collection's flags say entries
// carry one. The text position comes last. Fields that are absent keep whatever the caller's Glava
// held. Returns false for a non-entry or when the reader reports it is not in order.
bool LnZbirka2::BeriGlavoGesla(DWORD geslo, Glava* glava) {
  if (!JeGeslo(geslo)) return false;
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_GESLA, geslo));
  glava->zastavice = b.U8();
  glava->dolzina = b.U8();
  if (glava->zastavice & LN_GESLO_DODATEK) {
    glava->dodatek = b.U8();
    glava->dodatnaBeseda = b.U32();
  }
  if (glava->zastavice & LN_GESLO_VECBESEDNO) glava->izrazov = b.U16();
  if (m_Zastavice & LN_ZLZ_GESLA_S_PARADIGMO) glava->paradigma = b.U32();
  glava->besedilo = b.Polozaj();
  return b.VRedu();
}

// Writes the entry's text into the caller's buffer, never past velikost bytes. Returns 0 on
// success and -1 for a missing buffer, an entry of zero or a failed read. There are three cases: a
// guessed entry without a lemma gives "*", a guessed entry gives a lemma built from the word and
// the ending table, and any other entry gives the text stored in the file.
std::int32_t LnZbirka2::DajBesediloGesla(DWORD geslo, char* besedilo, std::int32_t velikost,
                                         const char* beseda, std::int32_t dolzina) {
  if (!besedilo || velikost <= 0) return -1;
  const std::size_t kapaciteta = static_cast<std::size_t>(velikost);
  // Cleared first, so every later -1 leaves an empty string rather than stale bytes.
  besedilo[0] = 0;
  if (geslo == 0) return -1;
  if ((geslo & (LN_GESLO_UGIBANO | LN_GESLO_BREZ_LEME)) == (LN_GESLO_UGIBANO | LN_GESLO_BREZ_LEME)) {
    LnKopirajOmejeno(besedilo, kapaciteta, "*");
    return 0;
  }
  if (geslo & LN_GESLO_UGIBANO) {
    // The word with the row's ending replaced by the lemma ending, "+", the
    // tag's category and "*". Without the row (a language with no ending
    // table, a row out of range) the reading has no lemma.
    const T_LNKONCNICA* tabela = TabelaUgibanja();
    // Without the guessed flag, the value is the row number in the ending table.
    const std::size_t r = geslo & ~LN_GESLO_UGIBANO;
    if (!tabela || r >= SteviloKoncnic(tabela)) {
      LnKopirajOmejeno(besedilo, kapaciteta, "*");
      return 0;
    }
    const T_LNKONCNICA& k = tabela[r];
    std::size_t d = 0;
    // A negative length means the word is read up to its terminating null.
    if (beseda) d = dolzina < 0 ? std::strlen(beseda) : static_cast<std::size_t>(dolzina);
    const std::size_t koncnica = std::strlen(k.koncnica);
    // Example: a 7-character word and a 2-character row ending keep 5 characters of the word. A
    // word no longer than the ending keeps none.
    d = d > koncnica ? d - koncnica : 0;
    // A missing or empty tag gives '-' as the category.
    const char kategorija[] = {'+', k.oznaka && k.oznaka[0] ? k.oznaka[0] : '-', '*', 0};
    std::size_t n = 0;
    auto Dodaj = [&](const char* t, std::size_t m) {
      // Stops one short of capacity, so the terminator written after the three pieces always fits.
      // Each piece also stops at its own length or at its null.
      for (std::size_t i = 0; i < m && t[i] && n + 1 < kapaciteta; ++i) besedilo[n++] = t[i];
    };
    if (beseda) Dodaj(beseda, d);
    // SIZE_MAX leaves the null as the only end of these copies.
    Dodaj(k.lemaKoncnica ? k.lemaKoncnica : "", SIZE_MAX);
    Dodaj(kategorija, SIZE_MAX);
    besedilo[n] = 0;
    return 0;
  }
  Glava g;
  char t[256];
  if (!BeriGlavoGesla(geslo, &g)) return -1;
  LnBralnikZbirke b(m_Datoteka, g.besedilo);
  // The stored text has the length given in the header. It passes through PremesajSKljucem with
  // key A before being terminated.
  if (!b.Beri(t, g.dolzina)) return -1;
  PremesajSKljucem(reinterpret_cast<BYTE*>(t), g.dolzina, LN_KLJUC_A);
  t[g.dolzina] = 0;
  LnKopirajOmejeno(besedilo, kapaciteta, t);
  return 0;
}

// Returns the lemma in m_Lema, which the next call overwrites. The lemma is the text up to the
// first '+', with each '/' before it changed to ';'. For a guessed entry this cuts off the
// '+category*' tail and leaves the word with the lemma ending. An entry of zero gives "*" and a
// failure gives null.
const char* LnZbirka2::DajLemo(DWORD geslo, const char* beseda, std::int32_t dolzina) {
  if (geslo == 0) return "*";
  if (DajBesediloGesla(geslo, m_Lema, sizeof m_Lema, beseda, dolzina) != 0) return nullptr;
  for (char* c = m_Lema; *c; ++c) {
    if (*c == '+') {
      *c = 0;
      break;
    }
    if (*c == '/') *c = ';';
  }
  return m_Lema;
}

// Turns a text value into a string in m_Geslo. The bare guessed flag gives an empty string. The
// flag with low bits n gives LnSkrcenke entry n, counted from 1. Any other value is a
// length-prefixed text from the text section, passed through key B. Zero, an out-of-range n, an
// absent section or a failed read give null.
const char* LnZbirka2::DajGeslo(DWORD besedilo) {
  if (besedilo == 0) return nullptr;
  if (besedilo == LN_GESLO_UGIBANO) {
    m_Geslo[0] = 0;
    return m_Geslo;
  }
  if (besedilo & LN_GESLO_UGIBANO) {
    // Low bits of zero were handled above, so the flag with 1 maps to index 0 and the flag with 3
    // to index 2.
    const std::size_t r = (besedilo & ~LN_GESLO_UGIBANO) - 1;
    if (r >= LN_STEVILO_SKRCENK) return nullptr;
    LnKopirajOmejeno(m_Geslo, sizeof m_Geslo, LnSkrcenke[r].geslo);
    return m_Geslo;
  }
  if (m_Oddelki[LN_ODDELEK_BESEDILA] == 0) return nullptr;
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_BESEDILA, besedilo));
  const BYTE l = b.U8();
  if (!b.Beri(m_Geslo, l)) return nullptr;
  PremesajSKljucem(reinterpret_cast<BYTE*>(m_Geslo), l, LN_KLJUC_B);
  m_Geslo[l] = 0;
  return m_Geslo;
}

// This and the three methods below read the header again on every call. A failed read gives 0,
// which is also what a valid entry without the bit gives.
std::int32_t LnZbirka2::DajZnakeGesla(DWORD geslo) {
  Glava g;
  return BeriGlavoGesla(geslo, &g) ? g.zastavice & LN_GESLO_ZNAKE : 0;
}

std::int32_t LnZbirka2::DajRazredGesla(DWORD geslo) {
  Glava g;
  // The class is a bit field of the flags byte: it is masked, then shifted down so it starts at
  // zero.
  return BeriGlavoGesla(geslo, &g) ? (g.zastavice & LN_GESLO_RAZRED) >> LN_GESLO_RAZRED_PREMIK : 0;
}

// Gives the extra byte and, when beseda is non-null, the extra word. Gives 0 when there is no
// entry or the entry has no extra.
std::int32_t LnZbirka2::DajDodatekGesla(DWORD geslo, DWORD* beseda) {
  Glava g;
  if (!BeriGlavoGesla(geslo, &g) || !(g.zastavice & LN_GESLO_DODATEK)) return 0;
  if (beseda) *beseda = g.dodatnaBeseda;
  return g.dodatek;
}

DWORD LnZbirka2::DajParadigmoGesla(DWORD geslo) {
  Glava g;
  // The collection flag is tested first, so collections without paradigms never touch the file
  // here.
  if (!(m_Zastavice & LN_ZLZ_GESLA_S_PARADIGMO) || !BeriGlavoGesla(geslo, &g)) return 0;
  return g.paradigma;
}

// Reads a government record: two words and a count byte, then two bytes and three words for each
// item. The record is zeroed first and zeroed again on a failed read, so a false return always
// leaves it all zero.
bool LnZbirka2::BeriVladanje(std::uint64_t polozaj, T_LNVLADANJE* vladanje) {
  std::memset(vladanje, 0, sizeof *vladanje);
  LnBralnikZbirke b(m_Datoteka, polozaj);
  vladanje->prva = b.U32();
  vladanje->druga = b.U32();
  // The record holds ten items; a longer list keeps its first ten.
  const BYTE n = b.U8();
  // Items past the kept count are never read, so a cut-off tail after them does not fail the read.
  const std::size_t obdrzi = n < LN_NAJVEC_VLADANJ ? n : LN_NAJVEC_VLADANJ;
  for (std::size_t i = 0; i < obdrzi; ++i) {
    vladanje->prviBajti[i] = b.U8();
    vladanje->drugiBajti[i] = b.U8();
    vladanje->prveBesede[i] = b.U32();
    vladanje->drugeBesede[i] = b.U32();
    vladanje->tretjeBesede[i] = b.U32();
  }
  vladanje->stevilo = static_cast<std::uint32_t>(obdrzi);
  if (!b.VRedu()) {
    std::memset(vladanje, 0, sizeof *vladanje);
    return false;
  }
  return true;
}

// Government data follows the entry's text directly, at text position plus text length. Returns -1
// when there is no entry or it lacks the components flag. With a null output it returns 0, which
// only reports that the data is there.
std::int32_t LnZbirka2::DajVladanjeGesla(DWORD geslo, T_LNVLADANJE* vladanje) {
  Glava g;
  if (!BeriGlavoGesla(geslo, &g) || !(g.zastavice & LN_GESLO_KOMPONENTE)) return -1;
  if (!vladanje) return 0;
  return BeriVladanje(g.besedilo + g.dolzina, vladanje) ? 0 : -1;
}

// ---- feature records ---------------------------------------------------------

namespace {

// Where the parts of a feature record lie, from its fixed part's length and
// its two counts.
struct T_ZNACILKA {
  std::uint64_t seznam;  // the single list
  // parov counts the pairs and vSeznamu the items of the single list. The two pair arrays and then
  // the text follow the list.
  BYTE parov, vSeznamu;
};

}  // namespace

// Reads a feature record's fixed part: 14 bytes, or 18 when the collection has the sixth field.
// There is a byte at 0, a u32 at 1, a byte at 5 and u32s at 6 and 10, plus one at 14 with the
// sixth field. Without that field, sesto receives the same value as u10. Each output is written
// only when non-null.
std::int32_t LnZbirka2::DajPodatkeZnacilke(DWORD znacilka, DWORD* u1, BYTE* b0, BYTE* b5,
                                           DWORD* u6, DWORD* u10, DWORD* sesto) {
  if (znacilka == 0) return -1;
  const bool sestoPolje = m_Zastavice & LN_ZLZ_SESTO_POLJE_ZNACILK;
  BYTE f[18];
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_ZNACILKE, znacilka));
  if (!b.Beri(f, sestoPolje ? 18 : 14)) return -1;
  if (b0) *b0 = f[0];
  if (u1) *u1 = U32IzBajtov(f + 1);
  if (b5) *b5 = f[5];
  if (u6) *u6 = U32IzBajtov(f + 6);
  if (u10) *u10 = U32IzBajtov(f + 10);
  if (sesto) *sesto = U32IzBajtov(f + (sestoPolje ? 14 : 10));
  return 0;
}

namespace {

bool BeriZnacilko(RDatoteka* datoteka, std::uint64_t polozaj, bool sestoPolje, T_ZNACILKA* z) {
  // The counts come right after the fixed part. This must use the same 14 or 18 choice as
  // DajPodatkeZnacilke.
  LnBralnikZbirke b(datoteka, polozaj + (sestoPolje ? 18 : 14));
  z->parov = b.U8();
  z->vSeznamu = b.U8();
  z->seznam = b.Polozaj();
  return b.VRedu();
}

// Reads n u32 values into the array; false when they are not all there.
bool BeriVrednosti(RDatoteka* datoteka, std::uint64_t polozaj, DWORD* cilj, std::size_t n) {
  LnBralnikZbirke b(datoteka, polozaj);
  for (std::size_t i = 0; i < n; ++i) cilj[i] = b.U32();
  return b.VRedu();
}

}  // namespace

// Returns "*" for zero or a failed read, and "**" when the collection's features carry no text.
// Otherwise the text, passed through key D, is kept in m_BesediloZnacilke.
const char* LnZbirka2::DajBesediloZnacilke(DWORD znacilka) {
  if (znacilka == 0) return "*";
  if (!(m_Zastavice & LN_ZLZ_ZNACILKE_Z_BESEDILOM)) return "**";
  T_ZNACILKA z;
  if (!BeriZnacilko(m_Datoteka, Polozaj(LN_ODDELEK_ZNACILKE, znacilka),
                    m_Zastavice & LN_ZLZ_SESTO_POLJE_ZNACILK, &z)) {
    return "*";
  }
  // The text lies past the list and both pair arrays: 4 bytes per list item and 8 per pair. With 3
  // items and 2 pairs it starts 28 bytes after the list.
  LnBralnikZbirke b(m_Datoteka, z.seznam + 4ull * z.vSeznamu + 8ull * z.parov);
  const BYTE l = b.U8();
  if (!b.Beri(m_BesediloZnacilke, l)) return "*";
  PremesajSKljucem(reinterpret_cast<BYTE*>(m_BesediloZnacilke), l, LN_KLJUC_D);
  m_BesediloZnacilke[l] = 0;
  return m_BesediloZnacilke;
}

std::int32_t LnZbirka2::DajSeznamZnacilke(DWORD znacilka, DWORD* vrednosti, std::int32_t prostor) {
  T_ZNACILKA z;
  if (znacilka == 0 || !vrednosti || prostor <= 0 ||
      !BeriZnacilko(m_Datoteka, Polozaj(LN_ODDELEK_ZNACILKE, znacilka),
                    m_Zastavice & LN_ZLZ_SESTO_POLJE_ZNACILK, &z)) {
    return 0;
  }
  // Copies at most prostor values and returns how many were copied. Any failure gives 0.
  const std::size_t n = z.vSeznamu < prostor ? z.vSeznamu : static_cast<std::size_t>(prostor);
  return BeriVrednosti(m_Datoteka, z.seznam, vrednosti, n) ? static_cast<std::int32_t>(n) : 0;
}

std::int32_t LnZbirka2::DajPareZnacilke(DWORD znacilka, DWORD* prve, DWORD* druge,
                                        std::int32_t prostor) {
  T_ZNACILKA z;
  if (znacilka == 0 || !prve || !druge || prostor <= 0 ||
      !BeriZnacilko(m_Datoteka, Polozaj(LN_ODDELEK_ZNACILKE, znacilka),
                    m_Zastavice & LN_ZLZ_SESTO_POLJE_ZNACILK, &z)) {
    return 0;
  }
  const std::size_t n = z.parov < prostor ? z.parov : static_cast<std::size_t>(prostor);
  // The pairs are two parallel arrays of parov words each. The second array starts after the whole
  // first array even when fewer values are wanted. Example: 3 items, 5 pairs and prostor 2 read
  // two firsts from list+12 and two seconds from list+32.
  const std::uint64_t prvi = z.seznam + 4ull * z.vSeznamu;
  if (!BeriVrednosti(m_Datoteka, prvi, prve, n) ||
      !BeriVrednosti(m_Datoteka, prvi + 4ull * z.parov, druge, n)) {
    return 0;
  }
  return static_cast<std::int32_t>(n);
}
