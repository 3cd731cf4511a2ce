// The user dictionaries in the compiled block of the lexicon data file:
// reading and checking it, and writing it.
#include "language/lexicon/user_dictionaries.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/system.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon_format.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"
#include "language/lexicon/user_dictionaries_internal.h"
#include "platform/file.h"
#include "platform/lexicon_file_problem.h"
#include "platform/sync.h"

using lnslovar::Povecaj;

// The compiled block's integers are read and written as the arrays hold them.
static_assert(std::endian::native == std::endian::little);
// The load's bounds check walks the block by these entry sizes.
static_assert(lnmeje::kSlovarTabele[4] == 4 + sizeof(T_LNPOSTAVKEZV) + 8 &&
              lnmeje::kSlovarTabele[9] == sizeof(T_LNVZORECAN));

// ---- the compiled block -----------------------------------------------------------

// Reads and checks the block's parts against the bytes that are there.
class LnBralnikSlovarja {
 public:
  // Keeps a reference to the dictionary it fills and the stream it reads from; Preberi sets
  // m_Ostane from the stream's size and position before the first read.
  LnBralnikSlovarja(LnUporabniskiSlovar& s, RDatoteka* tok) : m_S(s), m_Tok(tok) {}

  // 0, -3 out of memory, -4 damaged.
  int Preberi();

 private:
  // Reads exactly n bytes or fails. The request is first checked against m_Ostane, so a damaged
  // count can never make it read past the stream's end. The loop then accepts short reads until
  // all n bytes are in, and treats a zero return or a return larger than asked as failure.
  // m_Ostane drops only after the whole read has succeeded.
  bool Bajti(void* cilj, std::uint64_t n) {
    if (n > m_Ostane) return false;
    auto* p = static_cast<BYTE*>(cilj);
    std::uint64_t prebrano = 0;
    while (prebrano < n) {
      const std::uint64_t k = m_Tok->Beri(p + prebrano, n - prebrano);
      if (k == 0 || k > n - prebrano) return false;
      prebrano += k;
    }
    m_Ostane -= n;
    return true;
  }
  // A count whose entries of `bajtov` bytes each are all there.
  bool Stevec(std::int32_t* n, std::uint64_t bajtov) {
    DWORD v;
    if (!Bajti(&v, 4)) return false;
    // The count is read as 32 bits and must stay below INT32_MAX so that n + 1 still fits an int32
    // for the allocation. The entries it announces must also fit in what is left. v * bajtov is
    // computed in 64 bits: a count of 3 with bajtov 8 needs 24 bytes left. Callers pass the summed
    // entry size of all of a table's parallel arrays, so the whole table is checked before any of
    // it is allocated.
    if (v > static_cast<DWORD>(INT32_MAX - 1) || v * bajtov > m_Ostane) return false;
    *n = static_cast<std::int32_t>(v);
    return true;
  }
  // n + 1 entries for the table, then its n entries.
  template <class T>
  int Polje(T*& p, std::int32_t n) {
    // Allocates one entry more than the count, so an empty table still gets a buffer; callers set
    // kapaciteta to n + 1 to match. A failed allocation gives -3, and too few bytes gives -4.
    if (!Povecaj(p, 0, n + 1)) return -3;
    return Bajti(p, static_cast<std::uint64_t>(n) * sizeof(T)) ? 0 : -4;
  }
  // -1 stands for no string; any other offset must fall within the pool's used bytes. The pool's
  // last byte is a NUL, so a string read from any accepted offset ends inside the pool. With an
  // empty pool only -1 passes.
  bool Odmik(std::int32_t o) const { return o == -1 || (o >= 0 && o < m_S.m_NizUporabljeno); }
  bool Odmiki(const std::int32_t* p, std::int32_t n) const {
    for (std::int32_t i = 0; i < n; ++i) {
      if (!Odmik(p[i])) return false;
    }
    return true;
  }
  // Checks whether entries prvi .. prvi + stevilo - 1 lie within a table of vseh entries. It tests
  // by subtraction so that no sum can overflow. prvi 3, stevilo 2, vseh 5 passes; prvi 4, stevilo
  // 2 fails because 2 > 1. An empty range starting at prvi == vseh passes.
  static bool Obseg(std::int32_t prvi, std::int32_t stevilo, std::int32_t vseh) {
    return prvi >= 0 && stevilo >= 0 && prvi <= vseh && stevilo <= vseh - prvi;
  }

  LnUporabniskiSlovar& m_S;
  RDatoteka* m_Tok;
  // Bytes from the stream's position to its end that have not been read yet; every read is checked
  // against it.
  std::uint64_t m_Ostane = 0;
};

int LnBralnikSlovarja::Preberi() {
  const std::uint64_t velikost = m_Tok->Velikost();
  const std::uint64_t polozaj = m_Tok->Polozaj();
  // The remaining byte count bounds every read below. An unknown size or position, or a position
  // past the end, would leave it undefined, so the block counts as damaged.
  if (velikost == kNeveljavenPolozaj || polozaj == kNeveljavenPolozaj || polozaj > velikost) {
    return -4;
  }
  m_Ostane = velikost - polozaj;
  LnUporabniskiSlovar& s = m_S;

  // The pool: its last byte ends its last string.
  std::int32_t l;
  // The pool is given 1000 bytes beyond its used length as m_NizKapaciteta; this limit keeps l +
  // 1000 within an int32.
  if (!Stevec(&l, 1) || l > INT32_MAX - 1000) return -4;
  s.m_Niz = static_cast<char*>(std::malloc(static_cast<std::size_t>(l) + 1000));
  if (!s.m_Niz) return -3;
  s.m_NizKapaciteta = l + 1000;
  if (!Bajti(s.m_Niz, static_cast<std::uint64_t>(l))) return -4;
  // PremesajNizeSlovarja runs over the pool before the NUL check, so the check applies to its
  // result, not to the bytes as stored.
  PremesajNizeSlovarja(reinterpret_cast<BYTE*>(s.m_Niz), static_cast<std::size_t>(l));
  if (l > 0 && s.m_Niz[l - 1] != 0) return -4;
  s.m_NizUporabljeno = l;

  // ST and BE share one layout: a count, then int32 keys and values at 8 bytes per entry. Every
  // key and value must be -1 or a pool offset.
  for (T_LNTABELAPAROV* t : {&s.m_ST, &s.m_BE}) {
    std::int32_t n;
    if (!Stevec(&n, 8)) return -4;
    t->kapaciteta = n + 1;
    if (const int r = Polje(t->kljuci, n)) return r;
    if (const int r = Polje(t->vrednosti, n)) return r;
    t->stevilo = n;
    if (!Odmiki(t->kljuci, n) || !Odmiki(t->vrednosti, n)) return -4;
  }

  std::int32_t n;
  if (!Stevec(&n, 16)) return -4;
  s.m_GE.kapaciteta = n + 1;
  if (const int r = Polje(s.m_GE.gesla, n)) return r;
  if (const int r = Polje(s.m_GE.oznake, n)) return r;
  if (const int r = Polje(s.m_GE.kljuci, n)) return r;
  if (const int r = Polje(s.m_GE.vrednosti, n)) return r;
  s.m_GE.stevilo = n;
  // GE's four arrays share one count. Only its keys and values are pool offsets; gesla and oznake
  // are taken as they stand.
  if (!Odmiki(s.m_GE.kljuci, n) || !Odmiki(s.m_GE.vrednosti, n)) return -4;

  // A ZV entry is its item count, one T_LNPOSTAVKEZV and two offsets, which the static_assert at
  // the top ties to the bounds check. Item counts outside 0 .. LN_NAJVEC_POSTAVK mark the block
  // damaged.
  if (!Stevec(&n, 4 + sizeof(T_LNPOSTAVKEZV) + 8)) return -4;
  s.m_ZV.kapaciteta = n + 1;
  if (const int r = Polje(s.m_ZV.steviloPostavk, n)) return r;
  if (const int r = Polje(s.m_ZV.postavke, n)) return r;
  if (const int r = Polje(s.m_ZV.besedila, n)) return r;
  if (const int r = Polje(s.m_ZV.oznake, n)) return r;
  s.m_ZV.stevilo = n;
  for (std::int32_t i = 0; i < n; ++i) {
    if (s.m_ZV.steviloPostavk[i] < 0 || s.m_ZV.steviloPostavk[i] > LN_NAJVEC_POSTAVK) return -4;
  }
  if (!Odmiki(s.m_ZV.besedila, n) || !Odmiki(s.m_ZV.oznake, n)) return -4;

  // SI's three arrays are taken without offset checks.
  if (!Stevec(&n, 9)) return -4;
  s.m_SI.kapaciteta = n + 1;
  if (const int r = Polje(s.m_SI.bajti, n)) return r;
  if (const int r = Polje(s.m_SI.kljuci, n)) return r;
  if (const int r = Polje(s.m_SI.vrednosti, n)) return r;
  s.m_SI.stevilo = n;

  // SK entries point into BesedeSK and RezultatiSK, which come after SK in the block. Their ranges
  // can therefore only be checked once both of those tables are read.
  if (!Stevec(&n, 16)) return -4;
  s.m_SK.kapaciteta = n + 1;
  if (const int r = Polje(s.m_SK.prvaBeseda, n)) return r;
  if (const int r = Polje(s.m_SK.steviloBesed, n)) return r;
  if (const int r = Polje(s.m_SK.prviRezultat, n)) return r;
  if (const int r = Polje(s.m_SK.steviloRezultatov, n)) return r;
  s.m_SK.stevilo = n;

  if (!Stevec(&n, 8)) return -4;
  s.m_BesedeSK.kapaciteta = n + 1;
  if (const int r = Polje(s.m_BesedeSK.natancno, n)) return r;
  if (const int r = Polje(s.m_BesedeSK.besedila, n)) return r;
  s.m_BesedeSK.stevilo = n;
  if (!Odmiki(s.m_BesedeSK.besedila, n)) return -4;

  if (!Stevec(&n, 12)) return -4;
  s.m_RezultatiSK.kapaciteta = n + 1;
  if (const int r = Polje(s.m_RezultatiSK.vrste, n)) return r;
  if (const int r = Polje(s.m_RezultatiSK.stevke, n)) return r;
  if (const int r = Polje(s.m_RezultatiSK.vrednosti, n)) return r;
  s.m_RezultatiSK.stevilo = n;

  // Every entry's words and results lie within their tables.
  for (std::int32_t i = 0; i < s.m_SK.stevilo; ++i) {
    if (!Obseg(s.m_SK.prvaBeseda[i], s.m_SK.steviloBesed[i], s.m_BesedeSK.stevilo) ||
        !Obseg(s.m_SK.prviRezultat[i], s.m_SK.steviloRezultatov[i], s.m_RezultatiSK.stevilo)) {
      return -4;
    }
  }

  // Each AN pattern needs 1 .. LN_NAJVEC_POSTAVK items. Its name and every text slot must hold a
  // NUL within the array, so that they can be read as C strings.
  if (!Stevec(&n, sizeof(T_LNVZORECAN))) return -4;
  s.m_AN.kapaciteta = n + 1;
  if (const int r = Polje(s.m_AN.vzorci, n)) return r;
  s.m_AN.stevilo = n;
  for (std::int32_t i = 0; i < n; ++i) {
    const T_LNVZORECAN& v = s.m_AN.vzorci[i];
    if (v.stevilo < 1 || v.stevilo > LN_NAJVEC_POSTAVK) return -4;
    if (!std::memchr(v.ime, 0, sizeof v.ime)) return -4;
    for (const auto& b : v.besedila) {
      if (!std::memchr(b, 0, sizeof b)) return -4;
    }
  }
  // On success the stream stands just past the block's last byte; LnBlokSlovarjaJeBerljiv compares
  // that position with the block's size.
  return 0;
}

// Loads the shipped dictionary from the compiled block at the stream's position. It returns 0, -2
// when the dictionary already holds tables, -3 when out of memory, and -4 for a null stream or a
// damaged block. m_Stanje is LN_SLOVAR_NALAGANJE while reading and LN_SLOVAR_NALOZEN after
// success.
int LnUporabniskiSlovar::PreberiIzZbirke(RDatoteka* tok) {
  // A loaded dictionary keeps its type as well as its tables.
  if (ImaKapaciteto()) return -2;
  m_Tip = LN_SLOVAR_PRILOZEN;
  if (!tok) return -4;
  m_Stanje = LN_SLOVAR_NALAGANJE;
  LnBralnikSlovarja bralnik(*this, tok);
  const int r = bralnik.Preberi();
  if (r != 0) {
    // Nothing half-read stays; the shipped dictionary stays shipped.
    Izprazni();
    m_Tip = LN_SLOVAR_PRILOZEN;
    return r;
  }
  m_Stanje = LN_SLOVAR_NALOZEN;
  return 0;
}

int LnUporabniskiSlovar::ZapisiVZbirko(RTokPodatkov* tok) {
  // Only the shipped dictionary goes into the block; any other type gives -1, and a null stream or
  // a failed write gives -2.
  if (m_Tip != LN_SLOVAR_PRILOZEN) return -1;
  if (!tok) return -2;
  bool gre = true;
  // Pisi stops writing after the first failure, so a single check at the end covers every write;
  // zero-length writes are skipped.
  auto Pisi = [&](const void* p, std::uint64_t n) {
    if (gre && n != 0) gre = tok->Pisi(p, n) == n && tok->Stanje() >= 0;
  };
  auto Stevec = [&](std::int32_t n) {
    // A negative count goes out as 0, and Polje then writes no entries for it, so the reader sees
    // an empty table.
    const DWORD v = static_cast<DWORD>(std::max(n, 0));
    Pisi(&v, 4);
  };
  auto Polje = [&](const auto* p, std::int32_t n) {
    if (n > 0) Pisi(p, static_cast<std::uint64_t>(n) * sizeof(*p));
  };

  // The pool is scrambled through a buffer of its own: the dictionary may be
  // read on other threads meanwhile.
  Stevec(m_NizUporabljeno);
  BYTE kos[4096];
  // The key byte changes once per pool byte and carries across chunks, so the output does not
  // depend on the chunk size. A 10000-byte pool goes out as 4096, 4096 and 1808 bytes, scrambled
  // as one run.
  BYTE kljuc = LN_SLOVAR_ZACETEK;
  for (std::int32_t i = 0; i < m_NizUporabljeno;) {
    const std::int32_t n = std::min<std::int32_t>(sizeof kos, m_NizUporabljeno - i);
    for (std::int32_t j = 0; j < n; ++j) {
      kos[j] = static_cast<BYTE>(m_Niz[i + j]) ^ kljuc;
      kljuc = static_cast<BYTE>(kljuc * LN_SLOVAR_MNOZITELJ + LN_SLOVAR_PRISTEVEK);
    }
    Pisi(kos, static_cast<std::uint64_t>(n));
    i += n;
  }
  // The tables follow in exactly the order LnBralnikSlovarja::Preberi reads them; changing one
  // side alone would misalign every later table.
  for (const T_LNTABELAPAROV* t : {&m_ST, &m_BE}) {
    Stevec(t->stevilo);
    Polje(t->kljuci, t->stevilo);
    Polje(t->vrednosti, t->stevilo);
  }
  Stevec(m_GE.stevilo);
  Polje(m_GE.gesla, m_GE.stevilo);
  Polje(m_GE.oznake, m_GE.stevilo);
  Polje(m_GE.kljuci, m_GE.stevilo);
  Polje(m_GE.vrednosti, m_GE.stevilo);
  Stevec(m_ZV.stevilo);
  Polje(m_ZV.steviloPostavk, m_ZV.stevilo);
  Polje(m_ZV.postavke, m_ZV.stevilo);
  Polje(m_ZV.besedila, m_ZV.stevilo);
  Polje(m_ZV.oznake, m_ZV.stevilo);
  Stevec(m_SI.stevilo);
  Polje(m_SI.bajti, m_SI.stevilo);
  Polje(m_SI.kljuci, m_SI.stevilo);
  Polje(m_SI.vrednosti, m_SI.stevilo);
  Stevec(m_SK.stevilo);
  Polje(m_SK.prvaBeseda, m_SK.stevilo);
  Polje(m_SK.steviloBesed, m_SK.stevilo);
  Polje(m_SK.prviRezultat, m_SK.stevilo);
  Polje(m_SK.steviloRezultatov, m_SK.stevilo);
  Stevec(m_BesedeSK.stevilo);
  Polje(m_BesedeSK.natancno, m_BesedeSK.stevilo);
  Polje(m_BesedeSK.besedila, m_BesedeSK.stevilo);
  Stevec(m_RezultatiSK.stevilo);
  Polje(m_RezultatiSK.vrste, m_RezultatiSK.stevilo);
  Polje(m_RezultatiSK.stevke, m_RezultatiSK.stevilo);
  Polje(m_RezultatiSK.vrednosti, m_RezultatiSK.stevilo);
  Stevec(m_AN.stevilo);
  Polje(m_AN.vzorci, m_AN.stevilo);
  return gre ? 0 : -2;
}

// Tells whether blok holds exactly one readable compiled block. The block is loaded into a
// throw-away dictionary; the read must succeed and must end at the block's last byte, so trailing
// bytes make the check fail.
bool LnBlokSlovarjaJeBerljiv(const BYTE* blok, std::size_t velikost) {
  RPomDatoteka datoteka;
  // Only read: the block is never written through the file.
  if (datoteka.Pripni(const_cast<BYTE*>(blok), velikost) != REZ_V_REDU) return false;
  LnUporabniskiSlovar slovar;
  return slovar.PreberiIzZbirke(&datoteka) == 0 && datoteka.Polozaj() == velikost;
}
