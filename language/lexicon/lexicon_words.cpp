// The lexicon over the data file: opening, the word trie search and the
// contractions.
#include <cstring>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_internal.h"
#include "language/lexicon/lexicon_keys.h"

LnZbirka2::LnZbirka2(const T_ZJTNASTAVITVE* nastavitve, std::int32_t izvorniJezik,
                     std::int32_t ciljniJezik, const char* const* pogosteBesede,
                     std::uint64_t* pogostePrve, std::uint64_t* pogosteStevilo,
                     T_LNANALIZABESEDE* pogosteAnalize, T_LNKONCNICA* koncnice, const void* slika,
                     std::uint64_t velikostSlike)
    : LnZbirka0(nastavitve, izvorniJezik, ciljniJezik, pogosteBesede, pogostePrve, pogosteStevilo,
                pogosteAnalize, koncnice) {
  m_Stanje = LN_STANJE_PREVERJANJE;
  T_LNGLAVAZBIRKE glava;
  // OdpriZbirko opens the file, or reads from the preloaded image when one is given. The header's
  // flags, offsets and values are copied only when it returns 0.
  m_Stanje = OdpriZbirko(nastavitve, izvorniJezik, ciljniJezik, slika, velikostSlike, &m_Datoteka,
                         &glava);
  if (m_Stanje != 0) return;
  m_Zastavice = glava.zastavice;
  std::memcpy(m_Oddelki, glava.odmiki, sizeof m_Oddelki);
  std::memcpy(m_VrednostiGlave, glava.vrednosti, sizeof m_VrednostiGlave);
}

// The file is closed and deleted only when opening succeeded.
LnZbirka2::~LnZbirka2() {
  if (m_Stanje == 0 && m_Datoteka) {
    m_Datoteka->Zapri();
    delete m_Datoteka;
  }
}

std::int32_t LnZbirka2::NepodprtaOperacija(void*, void*, void*, void*, void*) { return -1; }

std::int64_t LnZbirka2::DajCasSpremembe() {
  return m_Datoteka ? m_Datoteka->CasSpremembe() : 0;
}

// Returns how many analyses were written, at most `prostor`. It returns 0 when the word is longer
// than LN_NAJDALJSA_BESEDA, cannot be converted, is absent, or sits on damaged data. A null output
// also gives 0, even when the word is found.
std::int32_t LnZbirka2::PoisciBesedo(const char* beseda, T_LNANALIZABESEDE* izhod,
                                     std::uint64_t prostor, std::int32_t brezZnacilk) {
  if (!beseda || !m_Datoteka) return 0;
  if (!izhod) prostor = 0;
  // Longer words are not looked up at all.
  if (strnlen(beseda, LN_NAJDALJSA_BESEDA + 1) > LN_NAJDALJSA_BESEDA) return 0;
  BYTE kode[LN_NAJDALJSA_BESEDA];
  const int n = PretvoriVKode(beseda, kode, sizeof kode);
  if (n < 0) return 0;

  // Down the child tables while there are codes; each step takes one, so
  // even a trie whose children point back ends after the word.
  std::uint64_t vozel = 0;
  int i = 0;
  BYTE zastavice;
  for (;;) {
    // A fresh reader at each node, positioned by the node's offset within the words section.
    LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_BESEDE, vozel));
    zastavice = b.U8();
    if (!b.VRedu()) return 0;
    // The walk stops at a bucket node with no children, or when every code has been used.
    if (!(zastavice & LN_VOZEL_OTROCI) || i == n) break;
    // A table without the digit flag has no slot for codes above LN_KODA_PRESLEDEK, so such a word
    // cannot be there.
    if (!(zastavice & LN_VOZEL_STEVKE) && kode[i] > LN_KODA_PRESLEDEK) return 0;
    // Code c is in slot c - 1; code 3, for example, skips 8 bytes to reach the third offset.
    b.Preskoci(4ull * (kode[i] - 1u));
    const DWORD otrok = b.U32();
    // An offset of 0 means no form continues with this code.
    if (!b.VRedu() || otrok == 0) return 0;
    vozel = otrok;
    ++i;
  }

  // The +1 steps past the flags byte.
  std::uint64_t polozaj = Polozaj(LN_ODDELEK_BESEDE, vozel) + 1;
  std::size_t vnosov = zastavice & LN_VOZEL_STEVILO;
  // A node with children can also hold the leaf of the form that ends at it, stored after its
  // child table.
  if (zastavice & LN_VOZEL_OTROCI) {
    vnosov = zastavice & LN_VOZEL_LIST;
    polozaj += 4ull * ((zastavice & LN_VOZEL_STEVKE) ? LN_OTROCI_S_STEVKAMI : LN_OTROCI_CRK);
  }
  const bool zBesedilom = m_Zastavice & LN_ZLZ_ANALIZE_Z_BESEDILOM;
  const std::size_t velikostAnalize = zBesedilom ? 12 : 8;
  // Only the codes the walk did not use are compared against each leaf's suffix.
  const int ostanek = n - i;

  LnBralnikZbirke b(m_Datoteka, polozaj);
  for (std::size_t v = 0; v < vnosov; ++v) {
    const BYTE l = b.U8();
    BYTE pripona[255];
    b.Beri(pripona, l);
    bool enako = l == ostanek;
    for (int j = 0; enako && j < l; ++j) {
      // Undoes the writer's encoding, (code + LN_PREMIK_PRIPONE) ^ LN_KLJUC_A.
      enako = static_cast<BYTE>((pripona[j] ^ LN_KLJUC_A) - LN_PREMIK_PRIPONE) == kode[i + j];
    }
    const BYTE info = b.U8();
    // A count of 0 in the info byte means a 16-bit count follows.
    std::uint64_t stevilo = info & LN_LIST_STEVILO;
    if (stevilo == 0) stevilo = b.U16();
    if (!b.VRedu()) return 0;

    if (!enako) {
      // Without features the analyses have one size: one step over them
      // (a damaged count asks for 65535).
      if (!(info & LN_LIST_ZNACILKE)) {
        b.Preskoci(stevilo * velikostAnalize);
        continue;
      }
      for (std::uint64_t a = 0; a < stevilo && b.VRedu(); ++a) {
        b.Preskoci(velikostAnalize);
        // Each analysis carries its own feature count byte and 4 bytes per feature, so they are
        // skipped one at a time.
        if (info & LN_LIST_ZNACILKE) b.Preskoci(4ull * b.U8());
      }
      if (!b.VRedu()) return 0;
      continue;
    }

    std::uint64_t zapisano = 0;
    // Only analyses that fit in `prostor` are read; the rest are left unread.
    for (std::uint64_t a = 0; a < stevilo && zapisano < prostor; ++a) {
      const DWORD geslo = b.U32();
      const DWORD oznaka = b.U32();
      const DWORD besedilo = zBesedilom ? b.U32() : 0;
      BYTE m = 0;
      BYTE znacilke[4 * 255];
      if (info & LN_LIST_ZNACILKE) {
        m = b.U8();
        b.Beri(znacilke, 4u * m);
      }
      // A cut-off analysis is not handed out.
      if (!b.VRedu()) break;
      T_LNANALIZABESEDE& z = izhod[zapisano++];
      PocistiAnalizo(z);
      z.geslo = geslo;
      z.oznaka = oznaka;
      z.besedila[0] = besedilo;
      z.steviloBesed = 1;
      if (brezZnacilk) continue;
      for (BYTE k = 0; k < m; ++k) {
        // A 0 would end the list early; it names no feature anyway. Without
        // memory the list ends where it is.
        const DWORD f = U32IzBajtov(znacilke + 4 * k);
        if (f != 0 && DodajZnacilko(z, f) != REZ_V_REDU) break;
      }
    }
    // The first leaf whose suffix matches decides. The writer merges equal forms into one leaf, so
    // no second match exists.
    return static_cast<std::int32_t>(zapisano);
  }
  return 0;
}

// Counts every row of the source language whose form matches the word, ignoring ASCII case. With a
// null array it only counts, so a caller can size the array first. Each row gets the entry number
// LN_GESLO_UGIBANO plus its row index plus 1.
std::int32_t LnZbirka2::PoisciSkrcenko(const char* beseda, T_LNSKRCENKA* skrcenke) {
  if (!beseda) return 0;
  std::int32_t n = 0;
  for (std::size_t r = 0; r < LN_STEVILO_SKRCENK; ++r) {
    const T_LNSKRCENKAVRSTA& v = LnSkrcenke[r];
    if (v.jezik != m_IzvorniJezik || !LnEnakoBrezVelikosti(v.oblika, beseda)) continue;
    if (skrcenke) {
      T_LNSKRCENKA& s = skrcenke[n];
      std::memset(&s, 0, sizeof s);
      s.geslo = LN_GESLO_UGIBANO + static_cast<DWORD>(r + 1);
      s.oznaka = DodajOznako(v.oznaka);
      LnKopirajOmejeno(s.lema, sizeof s.lema, v.lema);
      // At most two parts are copied, stopping at the first null lemma.
      for (std::size_t d = 0; d < 2 && v.leme[d]; ++d) {
        LnKopirajOmejeno(s.leme[s.steviloDelov], LN_DOLZINA_DELA, v.leme[d]);
        s.oznake[s.steviloDelov] = DodajOznako(v.oznake[d]);
        ++s.steviloDelov;
      }
    }
    ++n;
  }
  return n;
}
