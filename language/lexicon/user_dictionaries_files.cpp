// The user dictionaries' section files: reading them and adding entries,
// which writes a section file anew.
#include "language/lexicon/user_dictionaries.h"

#include <algorithm>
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
#include "platform/sync.h"

using lnslovar::Kopiraj;
using lnslovar::Povecaj;

namespace {

// A stamp that no file time equals: the section is read again next time.
constexpr std::int64_t kNezanesljivCas = INT64_MAX;
// A file written less than this long ago may be written again within the
// same tick of its time stamp; its stamp is not trusted.
constexpr std::int64_t kVarenRazmik = 2000;

// The number of exclusive-open attempts OdpriSPonovitvami makes before giving up.
constexpr int kPoskusov = 10;

// ---- reading lines ----------------------------------------------------------

// Bytes of a stream through a buffer of its own.
class BralnikBajtov {
 public:
  explicit BralnikBajtov(RTokPodatkov* tok) : m_Tok(tok) {}

  // The next byte, -1 at the end of the data or after a failed read.
  int Naslednji() {
    // Bytes come back as 0..255, so -1 never collides with data.
    if (m_Polozaj == m_Polno && !Napolni()) return -1;
    return m_Medpomnilnik[m_Polozaj++];
  }
  bool Napaka() const { return m_Napaka; }

 private:
  bool Napolni() {
    // Once the end or an error has been seen, no further read is made.
    if (m_Konec) return false;
    const std::uint64_t n = m_Tok->Beri(m_Medpomnilnik, sizeof m_Medpomnilnik);
    const T_REZULTAT stanje = m_Tok->Stanje();
    // End of data is reported as a state but not counted as an error; Napaka lets callers tell a
    // failed read from a plain end.
    if (stanje < 0 && stanje != ZOSN_E_KONECPODATKOV) m_Napaka = true;
    // Fewer bytes than asked for come only at the end or with an error.
    if (n < sizeof m_Medpomnilnik || stanje < 0) m_Konec = true;
    // The clamp keeps m_Polno within the buffer even if Beri reports more than was asked.
    m_Polno = static_cast<std::size_t>(std::min<std::uint64_t>(n, sizeof m_Medpomnilnik));
    m_Polozaj = 0;
    return m_Polno != 0;
  }

  RTokPodatkov* m_Tok;
  BYTE m_Medpomnilnik[4096];
  std::size_t m_Polno = 0, m_Polozaj = 0;
  bool m_Konec = false, m_Napaka = false;
};

// A line of the ZV, SK and AN files: carriage returns and NULs dropped, at
// most LN_NAJDALJSE_POLJE bytes kept (the rest of the line is dropped).
struct Vrstica {
  char b[LN_NAJDALJSE_POLJE + 1];
  std::size_t n = 0;

  std::string_view Pogled() const { return {b, n}; }
};

// False when the data ended before any byte of a line.
bool BeriVrstico(BralnikBajtov& bralnik, Vrstica* v) {
  // Bytes past the limit are still consumed up to the newline, so the next call starts at the next
  // line. "ab\r\n" gives "ab" with n 2, an empty line gives true with n 0, and a last line without
  // a newline is still returned.
  v->n = 0;
  int c = bralnik.Naslednji();
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = bralnik.Naslednji()) {
    if (c == '\r' || c == 0) continue;
    if (v->n < LN_NAJDALJSE_POLJE) v->b[v->n++] = static_cast<char>(c);
  }
  v->b[v->n] = 0;
  return true;
}

// A NUL-terminated copy of part of a line, for the lexicon's look-ups.
struct Kljuc {
  explicit Kljuc(std::string_view s) {
    // Cuts to LN_NAJDALJSE_POLJE bytes, the same limit as a line, and always ends with a NUL.
    n = std::min(s.size(), LN_NAJDALJSE_POLJE);
    if (n) std::memcpy(b, s.data(), n);
    b[n] = 0;
  }
  char b[LN_NAJDALJSE_POLJE + 1];
  std::size_t n;
};

void PoisciKljuc(LnZbirkaZaSlovar* zbirka, std::string_view kljuc, DWORD* geslo,
                 std::int32_t* oznaka) {
  *geslo = 0;
  *oznaka = -1;
  // geslo 0 and oznaka -1 mean not found. A null zbirka or a failed look-up leaves exactly these
  // values, because the outputs are written only after a successful look-up.
  if (!zbirka) return;
  const Kljuc k(kljuc);
  DWORD g = 0;
  std::int32_t o = -1;
  if (zbirka->PoisciLemoOznako(k.b, &g, &o) == 0) {
    *geslo = g;
    *oznaka = o;
  }
}

DWORD DodajOznakoPrek(LnZbirkaZaSlovar* zbirka, std::string_view oznaka) {
  const Kljuc k(oznaka);
  // With a zbirka the tag goes through it; without one, it is added straight to LnTabelaOznak,
  // passing the lock from LnZaklepOznak().
  if (zbirka) return zbirka->DodajOznako(k.b);
  return DodajOznako(LnTabelaOznak, LnZaklepOznak(), k.b);
}

// A line starting with "$" ends the section, and the rest of the file is not read.
bool JeKonecOddelka(const Vrstica& v) { return v.n > 0 && v.b[0] == '$'; }

// ---- file names -------------------------------------------------------------

const char* const kKodeOddelkov[] = {"ST", "BE", "GE", "ZV", "SI", "SK", "AN"};

// folder + "LN" + source + target + section + extension, into `pot`
// (LN_DOLZINA_POTI units); an empty path when it does not fit.
void ImeOddelka(const char16_t* mapa, int izvorni, int ciljni, LnOddelekSlovarja oddelek,
                const char16_t* koncnica, char16_t* pot) {
  // Callers get an empty path for a null folder or for a language index out of range.
  pot[0] = 0;
  if (!mapa || izvorni < 0 || izvorni >= LN_STEVILO_JEZIKOV || ciljni < 0 ||
      ciljni >= LN_STEVILO_JEZIKOV) {
    return;
  }
  std::size_t n = 0;
  auto Dodaj16 = [&](const char16_t* s) {
    for (; *s; ++s) {
      // A unit is added only while a place is left for the NUL. On overflow the whole path is
      // dropped rather than cut, through the pot[0] store below.
      if (n + 1 >= LN_DOLZINA_POTI) return false;
      pot[n++] = *s;
    }
    return true;
  };
  auto Dodaj8 = [&](const char* s) {
    for (; *s; ++s) {
      if (n + 1 >= LN_DOLZINA_POTI) return false;
      pot[n++] = static_cast<char16_t>(static_cast<unsigned char>(*s));
    }
    return true;
  };
  // The section code is indexed by the enum's value, so kKodeOddelkov must list the sections in
  // the enum's order. Byte codes are widened one by one, without any conversion.
  const bool gre = Dodaj16(mapa) && Dodaj8("LN") && Dodaj8(LnKodeJezikov[izvorni]) &&
                   Dodaj8(LnKodeJezikov[ciljni]) &&
                   Dodaj8(kKodeOddelkov[static_cast<int>(oddelek)]) && Dodaj16(koncnica);
  pot[gre ? n : 0] = 0;
}

std::int64_t ZanesljivCas(std::int64_t cas) {
  if (cas == kNeznanCas) return kNezanesljivCas;
  const std::int64_t zdaj = TrenutniCas();
  // A stamp is kept only when it is known and at least kVarenRazmik old: with zdaj at 10000, a
  // file time of 9000 gives kNezanesljivCas, while 7000 is kept. A time in the future is not
  // trusted either. An untrusted stamp never equals a file time, so PreberiOddelek reads the
  // section again next time.
  if (zdaj < cas || zdaj - cas < kVarenRazmik) return kNezanesljivCas;
  return cas;
}

// Whether the key or value can stand in a line of the section file and read
// back the same: no byte below 32, at most 4095 bytes; a key neither holds
// the separator nor begins with "$".
bool JeZapisljivo(const char* s, char locilo, bool kljuc) {
  // These limits match what BeriPar keeps, so a written entry reads back unchanged. A key starting
  // with "$" would read as the section's end, a byte below 32 would be dropped, and a separator in
  // a key would split it. A value may hold the separator, because only the first one splits a
  // line. A null string is not writable.
  if (!s) return false;
  const std::size_t n = std::strlen(s);
  if (n > LN_NAJDALJSE_POLJE) return false;
  if (kljuc && n > 0 && s[0] == '$') return false;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 32) return false;
    if (kljuc && c == static_cast<unsigned char>(locilo)) return false;
  }
  return true;
}

// ST splits at "#", while BE and GE split at ":", the same separators PreberiOddelek passes to the
// readers.
char Locilo(LnOddelekSlovarja oddelek) { return oddelek == LnOddelekSlovarja::ST ? '#' : ':'; }

}  // namespace

// ---- loading from section files ------------------------------------------------

int LnUporabniskiSlovar::Rezerviraj(int tip) {
  // A user's dictionary gets only ST, BE and GE; the shipped one also gets ZV, SI, SK, BesedeSK,
  // RezultatiSK and AN. The capacities are set even when an allocation fails, and on -3
  // PreberiDatoteke empties the dictionary.
  bool gre = Povecaj(m_ST.kljuci, 0, LN_KAPACITETA_ST) &&
             Povecaj(m_ST.vrednosti, 0, LN_KAPACITETA_ST) &&
             Povecaj(m_BE.kljuci, 0, LN_KAPACITETA_BE) &&
             Povecaj(m_BE.vrednosti, 0, LN_KAPACITETA_BE) &&
             Povecaj(m_GE.gesla, 0, LN_KAPACITETA_GE) && Povecaj(m_GE.oznake, 0, LN_KAPACITETA_GE) &&
             Povecaj(m_GE.kljuci, 0, LN_KAPACITETA_GE) &&
             Povecaj(m_GE.vrednosti, 0, LN_KAPACITETA_GE);
  m_ST.kapaciteta = LN_KAPACITETA_ST;
  m_BE.kapaciteta = LN_KAPACITETA_BE;
  m_GE.kapaciteta = LN_KAPACITETA_GE;
  if (gre && tip == LN_SLOVAR_PRILOZEN) {
    gre = Povecaj(m_ZV.steviloPostavk, 0, LN_KAPACITETA_ZV) &&
          Povecaj(m_ZV.postavke, 0, LN_KAPACITETA_ZV) &&
          Povecaj(m_ZV.besedila, 0, LN_KAPACITETA_ZV) &&
          Povecaj(m_ZV.oznake, 0, LN_KAPACITETA_ZV) && Povecaj(m_SI.bajti, 0, LN_KAPACITETA_SI) &&
          Povecaj(m_SI.kljuci, 0, LN_KAPACITETA_SI) &&
          Povecaj(m_SI.vrednosti, 0, LN_KAPACITETA_SI) &&
          Povecaj(m_SK.prvaBeseda, 0, LN_KAPACITETA_SK) &&
          Povecaj(m_SK.steviloBesed, 0, LN_KAPACITETA_SK) &&
          Povecaj(m_SK.prviRezultat, 0, LN_KAPACITETA_SK) &&
          Povecaj(m_SK.steviloRezultatov, 0, LN_KAPACITETA_SK) &&
          Povecaj(m_BesedeSK.natancno, 0, LN_KAPACITETA_BESED_SK) &&
          Povecaj(m_BesedeSK.besedila, 0, LN_KAPACITETA_BESED_SK) &&
          Povecaj(m_RezultatiSK.vrste, 0, LN_KAPACITETA_REZULTATOV_SK) &&
          Povecaj(m_RezultatiSK.stevke, 0, LN_KAPACITETA_REZULTATOV_SK) &&
          Povecaj(m_RezultatiSK.vrednosti, 0, LN_KAPACITETA_REZULTATOV_SK) &&
          Povecaj(m_AN.vzorci, 0, LN_KAPACITETA_AN);
    m_ZV.kapaciteta = LN_KAPACITETA_ZV;
    m_SI.kapaciteta = LN_KAPACITETA_SI;
    m_SK.kapaciteta = LN_KAPACITETA_SK;
    m_BesedeSK.kapaciteta = LN_KAPACITETA_BESED_SK;
    m_RezultatiSK.kapaciteta = LN_KAPACITETA_REZULTATOV_SK;
    m_AN.kapaciteta = LN_KAPACITETA_AN;
  }
  return gre ? 0 : -3;
}

void LnUporabniskiSlovar::ZgradiPoti(const char16_t* mapa, LnZbirkaZaSlovar* zbirka,
                                     const char16_t* koncnica) {
  // Without a zbirka both language indexes are 0. Only the ST, BE and GE paths are stored, since
  // those are the sections Dodaj rewrites.
  const int izvorni = zbirka ? zbirka->IzvorniJezik() : 0;
  const int ciljni = zbirka ? zbirka->CiljniJezik() : 0;
  ImeOddelka(mapa, izvorni, ciljni, LnOddelekSlovarja::ST, koncnica, m_PotST);
  ImeOddelka(mapa, izvorni, ciljni, LnOddelekSlovarja::BE, koncnica, m_PotBE);
  ImeOddelka(mapa, izvorni, ciljni, LnOddelekSlovarja::GE, koncnica, m_PotGE);
}

int LnUporabniskiSlovar::PreberiDatoteke(const T_ZJTNASTAVITVE* nastavitve,
                                         LnZbirkaZaSlovar* zbirka, int tip) {
  // Returns -1 for an unknown type, -2 when already loaded, -3 when the tables cannot be reserved,
  // or the first negative section result.
  if (tip != LN_SLOVAR_PRILOZEN && tip != LN_SLOVAR_UPORABNIKOV) return -1;
  // A loaded dictionary keeps its type as well as its tables.
  if (ImaKapaciteto()) return -2;
  m_Tip = tip;
  m_Stanje = LN_SLOVAR_NALAGANJE;
  if (Rezerviraj(tip) != 0) {
    Izprazni();
    return -3;
  }
  const char16_t* mapa = nullptr;
  if (nastavitve) {
    // The shipped dictionary is read from the settings' osnovnaMapa as .TXT files, and the user's
    // from podatkovnaMapa as .DIC files. Without settings the folder stays null, and ImeOddelka
    // leaves every path empty.
    mapa = tip == LN_SLOVAR_PRILOZEN ? nastavitve->osnovnaMapa : nastavitve->podatkovnaMapa;
  }
  const char16_t* koncnica = tip == LN_SLOVAR_PRILOZEN ? u".TXT" : u".DIC";
  ZgradiPoti(mapa, zbirka, koncnica);

  auto Preberi = [&](LnOddelekSlovarja oddelek, const char16_t* pot) {
    RMedFizDatoteka datoteka;
    // A section whose file does not open counts as empty, not as a failure.
    if (OdpriSPonovitvami(&datoteka, pot, false) != 0) return 0;
    const int r = PreberiOddelek(oddelek, &datoteka, zbirka, false);
    datoteka.Zapri();
    return r;
  };
  int r;
  // Sections are read in the order ST, BE, GE, followed by ZV, SK and AN for the shipped
  // dictionary. The first negative result stops loading and is returned. SI has no section file
  // here.
  if ((r = Preberi(LnOddelekSlovarja::ST, m_PotST)) < 0 ||
      (r = Preberi(LnOddelekSlovarja::BE, m_PotBE)) < 0 ||
      (r = Preberi(LnOddelekSlovarja::GE, m_PotGE)) < 0) {
    return r;
  }
  if (tip == LN_SLOVAR_PRILOZEN) {
    const int izvorni = zbirka ? zbirka->IzvorniJezik() : 0;
    const int ciljni = zbirka ? zbirka->CiljniJezik() : 0;
    char16_t pot[LN_DOLZINA_POTI];
    for (LnOddelekSlovarja oddelek :
         {LnOddelekSlovarja::ZV, LnOddelekSlovarja::SK, LnOddelekSlovarja::AN}) {
      ImeOddelka(mapa, izvorni, ciljni, oddelek, koncnica, pot);
      if ((r = Preberi(oddelek, pot)) < 0) return r;
    }
  }
  m_Stanje = LN_SLOVAR_NALOZEN;
  return 0;
}

int LnUporabniskiSlovar::PreberiOddelek(LnOddelekSlovarja oddelek, RDatoteka* tok,
                                        LnZbirkaZaSlovar* zbirka, bool leSpremenjeno) {
  if (!tok) return -1;
  // Only ST, BE and GE keep a modification stamp; the other sections are read in full every time.
  std::int64_t* cas = nullptr;
  switch (oddelek) {
    case LnOddelekSlovarja::ST: cas = &m_CasST; break;
    case LnOddelekSlovarja::BE: cas = &m_CasBE; break;
    case LnOddelekSlovarja::GE: cas = &m_CasGE; break;
    default: break;
  }
  if (cas) {
    const std::int64_t zdaj = tok->CasSpremembe();
    // With leSpremenjeno, a file whose known time equals the stored stamp is skipped: the call
    // returns 0 and the table stays as it was. In every other case the new stamp is stored, made
    // untrusted if it is too recent, and the section is read again.
    if (leSpremenjeno && zdaj != kNeznanCas && zdaj == *cas) return 0;
    *cas = ZanesljivCas(zdaj);
  }
  switch (oddelek) {
    case LnOddelekSlovarja::ST: return PreberiPare(m_ST, '#', tok);
    case LnOddelekSlovarja::BE: return PreberiPare(m_BE, ':', tok);
    case LnOddelekSlovarja::GE: return PreberiGE(tok, zbirka);
    case LnOddelekSlovarja::ZV: return PreberiZV(tok, zbirka);
    case LnOddelekSlovarja::SK: return PreberiSK(tok, zbirka);
    case LnOddelekSlovarja::AN: return PreberiAN(tok, zbirka);
    default: return -1;
  }
}

namespace {

// One line of ST, BE or GE: key and value each cut to 4095 bytes, bytes
// below 32 dropped.
struct VrsticaPara {
  char kljuc[LN_NAJDALJSE_POLJE + 1];
  char vrednost[LN_NAJDALJSE_POLJE + 1];
  std::size_t k = 0, v = 0;
  // Whether the separator appeared; a line without it gets no value string.
  bool locena = false;
};

// Vrstica is a line with at least one byte of 32 or above, and Prazna a line without one. Konec is
// the end of the data or a line starting with "$".
enum class Izid { Vrstica, Prazna, Konec };

Izid BeriPar(BralnikBajtov& bralnik, char locilo, VrsticaPara* p) {
  p->k = p->v = 0;
  p->locena = false;
  int c = bralnik.Naslednji();
  // "$" counts only as the first byte of a line; JeZapisljivo keeps keys from starting with it.
  if (c < 0 || c == '$') return Izid::Konec;
  bool nekaj = false;
  for (; c >= 0 && c != '\n'; c = bralnik.Naslednji()) {
    if (c < 32) continue;
    nekaj = true;
    // Only the first separator splits: with "#", "a#b#c" gives key "a" and value "b#c".
    if (!p->locena && c == static_cast<unsigned char>(locilo)) {
      p->locena = true;
    } else if (!p->locena) {
      if (p->k < LN_NAJDALJSE_POLJE) p->kljuc[p->k++] = static_cast<char>(c);
    } else if (p->v < LN_NAJDALJSE_POLJE) {
      p->vrednost[p->v++] = static_cast<char>(c);
    }
  }
  p->kljuc[p->k] = 0;
  p->vrednost[p->v] = 0;
  return nekaj ? Izid::Vrstica : Izid::Prazna;
}

// Room for one more entry of a growing table; false when it cannot grow.
bool ProstorPara(T_LNTABELAPAROV& t) {
  // The table grows by LN_RAST_SLOVARJA entries at a time. kapaciteta rises only after both arrays
  // have grown, so after a failure it still names a size that both arrays have.
  if (t.stevilo < t.kapaciteta) return true;
  if (t.kapaciteta > INT32_MAX - LN_RAST_SLOVARJA) return false;
  const std::int32_t nova = t.kapaciteta + LN_RAST_SLOVARJA;
  if (!Povecaj(t.kljuci, t.kapaciteta, nova) || !Povecaj(t.vrednosti, t.kapaciteta, nova)) {
    return false;
  }
  t.kapaciteta = nova;
  return true;
}

bool ProstorGE(T_LNTABELAGE& t) {
  if (t.stevilo < t.kapaciteta) return true;
  // Grows GE's four parallel arrays the same way ProstorPara grows a pair table.
  if (t.kapaciteta > INT32_MAX - LN_RAST_SLOVARJA) return false;
  const std::int32_t nova = t.kapaciteta + LN_RAST_SLOVARJA;
  if (!Povecaj(t.gesla, t.kapaciteta, nova) || !Povecaj(t.oznake, t.kapaciteta, nova) ||
      !Povecaj(t.kljuci, t.kapaciteta, nova) || !Povecaj(t.vrednosti, t.kapaciteta, nova)) {
    return false;
  }
  t.kapaciteta = nova;
  return true;
}

// Splits at every `locilo`.
template <class F>
void Razdeli(std::string_view s, char locilo, F&& f) {
  // Every separator makes a cut, and empty pieces are kept: "a##b" gives "a", "" and "b"; "" gives
  // one empty piece; "a#" gives "a" and "".
  for (;;) {
    const std::size_t i = s.find(locilo);
    f(s.substr(0, i));
    if (i == std::string_view::npos) return;
    s.remove_prefix(i + 1);
  }
}

}  // namespace

int LnUporabniskiSlovar::PreberiPare(T_LNTABELAPAROV& t, char locilo, RDatoteka* tok) {
  // The table is rebuilt from the file by resetting its count. A full table that cannot grow ends
  // reading with 0 and keeps the entries read so far; a pool failure gives -5.
  t.stevilo = 0;
  BralnikBajtov bralnik(tok);
  VrsticaPara p;
  for (;;) {
    const Izid izid = BeriPar(bralnik, locilo, &p);
    if (izid == Izid::Konec) break;
    if (izid == Izid::Prazna) continue;
    if (!ProstorPara(t)) break;
    const std::int32_t kljuc = DodajNiz(p.kljuc, p.k);
    if (kljuc < 0) return -5;
    std::int32_t vrednost = -1;
    // A line without the separator stores value -1, which PrepisiDatoteko writes back as the bare
    // key.
    if (p.locena && (vrednost = DodajNiz(p.vrednost, p.v)) < 0) return -5;
    t.kljuci[t.stevilo] = kljuc;
    t.vrednosti[t.stevilo] = vrednost;
    ++t.stevilo;
  }
  return 0;
}

int LnUporabniskiSlovar::PreberiGE(RDatoteka* tok, LnZbirkaZaSlovar* zbirka) {
  m_GE.stevilo = 0;
  BralnikBajtov bralnik(tok);
  VrsticaPara p;
  for (;;) {
    const Izid izid = BeriPar(bralnik, ':', &p);
    if (izid == Izid::Konec) break;
    if (izid == Izid::Prazna) continue;
    if (!ProstorGE(m_GE)) break;
    DWORD geslo = 0;
    std::int32_t oznaka = -1, kljuc = -1, vrednost = -1;
    // The lemma and its tag are looked up only for lines with a separator; a line without one
    // keeps geslo 0 and oznaka -1.
    if (p.locena) PoisciKljuc(zbirka, {p.kljuc, p.k}, &geslo, &oznaka);
    // Only the user's entries are written back, and only they need their key.
    if (m_Tip == LN_SLOVAR_UPORABNIKOV && (kljuc = DodajNiz(p.kljuc, p.k)) < 0) return -5;
    if (p.locena && (vrednost = DodajNiz(p.vrednost, p.v)) < 0) return -5;
    const std::int32_t i = m_GE.stevilo++;
    m_GE.gesla[i] = geslo;
    m_GE.oznake[i] = oznaka;
    m_GE.kljuci[i] = kljuc;
    m_GE.vrednosti[i] = vrednost;
  }
  return 0;
}

int LnUporabniskiSlovar::PreberiZV(RDatoteka* tok, LnZbirkaZaSlovar* zbirka) {
  // Each line has the form "item#item...=tag+text". Items are looked up as lemmas, and the tag and
  // text go into the pool. "a#b=N+x" gives two items, tag "N" and text "x". Without "=" the entry
  // has no tag or text, and without "+" it has no text. The table never grows: reading stops once
  // it is full.
  m_ZV.stevilo = 0;
  if (m_ZV.kapaciteta <= 0) return -1;
  BralnikBajtov bralnik(tok);
  Vrstica v;
  while (m_ZV.stevilo < m_ZV.kapaciteta && BeriVrstico(bralnik, &v) && !JeKonecOddelka(v)) {
    if (v.n == 0) continue;
    std::string_view vrstica = v.Pogled();
    const std::size_t enako = vrstica.find('=');
    const std::string_view postavke = vrstica.substr(0, enako);
    std::string_view oznaka, besedilo;
    if (enako != std::string_view::npos) {
      const std::string_view rezultat = vrstica.substr(enako + 1);
      const std::size_t plus = rezultat.find('+');
      oznaka = rezultat.substr(0, plus);
      if (plus != std::string_view::npos) besedilo = rezultat.substr(plus + 1);
    }
    // Value-initialised, so the item slots past n stay zero.
    T_LNPOSTAVKEZV zapis{};
    int n = 0;
    bool prevec = false;
    Razdeli(postavke, '#', [&](std::string_view postavka) {
      // Empty pieces from doubled, leading or trailing "#" are skipped and do not count as items.
      if (postavka.empty()) return;
      if (n == LN_NAJVEC_POSTAVK) {
        prevec = true;
        return;
      }
      PoisciKljuc(zbirka, postavka, &zapis.p[n].geslo, &zapis.p[n].oznaka);
      ++n;
    });
    // Five of six words would match a shorter sequence than the entry means.
    if (prevec) continue;
    std::int32_t odmikBesedila = -1, odmikOznake = -1;
    // An empty text or tag is stored as -1, not as an empty pool string.
    if (!besedilo.empty() && (odmikBesedila = DodajNiz(besedilo.data(), besedilo.size())) < 0) {
      return -5;
    }
    if (!oznaka.empty() && (odmikOznake = DodajNiz(oznaka.data(), oznaka.size())) < 0) return -5;
    const std::int32_t i = m_ZV.stevilo++;
    m_ZV.steviloPostavk[i] = n;
    m_ZV.postavke[i] = zapis;
    m_ZV.besedila[i] = odmikBesedila;
    m_ZV.oznake[i] = odmikOznake;
  }
  return 0;
}

int LnUporabniskiSlovar::PreberiSK(RDatoteka* tok, LnZbirkaZaSlovar* zbirka) {
  // Each line has the form "word_word...:result#result...". Words and results are appended to
  // BesedeSK and RezultatiSK, and the SK entry records where its two runs start and how long they
  // are. A line without ":" ends reading, and what was read so far is kept.
  m_SK.stevilo = m_BesedeSK.stevilo = m_RezultatiSK.stevilo = 0;
  if (m_SK.kapaciteta <= 0) return -1;
  BralnikBajtov bralnik(tok);
  Vrstica v;
  while (BeriVrstico(bralnik, &v) && !JeKonecOddelka(v)) {
    if (v.n == 0) continue;
    const std::string_view vrstica = v.Pogled();
    const std::size_t dvopicje = vrstica.find(':');
    if (dvopicje == std::string_view::npos) break;
    const std::string_view besede = vrstica.substr(0, dvopicje);
    const std::string_view rezultati = vrstica.substr(dvopicje + 1);
    // The pieces are counted first, so an entry goes in whole or not at all: if any of the three
    // fixed tables lacks room, reading stops. Every word piece counts, empty ones too, but only
    // non-empty results do. The 64-bit counts are compared with the free room without risk of
    // overflow.
    std::int64_t steviloBesed = 0, steviloRezultatov = 0;
    Razdeli(besede, '_', [&](std::string_view) { ++steviloBesed; });
    Razdeli(rezultati, '#', [&](std::string_view r) { steviloRezultatov += !r.empty(); });
    if (m_SK.stevilo >= m_SK.kapaciteta ||
        steviloBesed > m_BesedeSK.kapaciteta - m_BesedeSK.stevilo ||
        steviloRezultatov > m_RezultatiSK.kapaciteta - m_RezultatiSK.stevilo) {
      break;
    }
    const std::int32_t prvaBeseda = m_BesedeSK.stevilo, prviRezultat = m_RezultatiSK.stevilo;
    bool pomnilnik = true;
    Razdeli(besede, '_', [&](std::string_view beseda) {
      // A leading "!" marks a word to be matched exactly; the "!" itself is not stored.
      const bool natancno = !beseda.empty() && beseda[0] == '!';
      if (natancno) beseda.remove_prefix(1);
      const std::int32_t odmik = DodajNiz(beseda.data(), beseda.size());
      // A pool failure is noted, but the word is still stored with offset -1, so the counts
      // checked above stay true; the section then fails with -5.
      if (odmik < 0) pomnilnik = false;
      const std::int32_t i = m_BesedeSK.stevilo++;
      m_BesedeSK.natancno[i] = natancno;
      m_BesedeSK.besedila[i] = odmik;
    });
    if (!pomnilnik) return -5;
    Razdeli(rezultati, '#', [&](std::string_view r) {
      if (r.empty()) return;
      const std::int32_t i = m_RezultatiSK.stevilo++;
      // The digit is whatever follows the kind letter, less "0".
      m_RezultatiSK.stevke[i] = (r.size() > 1 ? static_cast<unsigned char>(r[1]) : 0) - '0';
      const std::string_view besedilo = r.size() > 2 ? r.substr(2) : std::string_view();
      std::int32_t vrsta = LN_SK_NIC, vrednost = 0;
      if (r[0] == 'm') {
        vrsta = LN_SK_OZNAKA;
        vrednost = static_cast<std::int32_t>(DodajOznakoPrek(zbirka, besedilo));
      } else if (r[0] == 'l') {
        vrsta = LN_SK_LEMA;
        DWORD geslo;
        std::int32_t oznaka;
        PoisciKljuc(zbirka, besedilo, &geslo, &oznaka);
        vrednost = static_cast<std::int32_t>(geslo);
      }
      m_RezultatiSK.vrste[i] = vrsta;
      m_RezultatiSK.vrednosti[i] = vrednost;
    });
    const std::int32_t i = m_SK.stevilo++;
    m_SK.prvaBeseda[i] = prvaBeseda;
    m_SK.steviloBesed[i] = static_cast<std::int32_t>(steviloBesed);
    m_SK.prviRezultat[i] = prviRezultat;
    m_SK.steviloRezultatov[i] = static_cast<std::int32_t>(steviloRezultatov);
  }
  return 0;
}

int LnUporabniskiSlovar::PreberiAN(RDatoteka* tok, LnZbirkaZaSlovar* zbirka) {
  // Line kinds: "/" starts a comment, "#name" starts a pattern and "$" ends the section. Any other
  // line adds an item to the current pattern: "*lemma:text" looks the lemma up, "!text" stores
  // geslo -1, and a plain line carries only text. Malformed input rejects the whole section.
  m_AN.stevilo = 0;
  if (m_AN.kapaciteta <= 0) return -1;
  BralnikBajtov bralnik(tok);
  Vrstica v;
  // Items before the first "#" line go into a pattern that line starts over.
  T_LNVZORECAN vzorec{};
  bool zacet = false;
  auto Zavrni = [&] {
    // Rejection clears every pattern read so far and still returns 0, so a faulty file leaves AN
    // empty rather than failing the load.
    m_AN.stevilo = 0;
    return 0;
  };
  // False when the table is full: reading stops, what was read stays.
  auto Shrani = [&] {
    if (m_AN.stevilo >= m_AN.kapaciteta) return false;
    m_AN.vzorci[m_AN.stevilo++] = vzorec;
    return true;
  };
  while (BeriVrstico(bralnik, &v)) {
    const std::string_view vrstica = v.Pogled();
    if (vrstica.empty() || vrstica[0] == '/') continue;
    if (vrstica[0] == '$') {
      // A "$" line with no pattern begun, or with an empty last pattern, rejects the file.
      // Otherwise the last pattern is stored if there is room, and reading stops.
      if (!zacet || vzorec.stevilo == 0) return Zavrni();
      Shrani();
      return 0;
    }
    if (vrstica[0] == '#') {
      const std::string_view ime = vrstica.substr(1);
      // A name must fit the name field together with its NUL; a longer name rejects the file
      // rather than being cut.
      if (ime.size() > sizeof vzorec.ime - 1) return Zavrni();
      if (zacet) {
        if (vzorec.stevilo == 0) return Zavrni();
        if (!Shrani()) return 0;
      }
      vzorec = T_LNVZORECAN{};
      Kopiraj(vzorec.ime, ime, sizeof vzorec.ime - 1);
      zacet = true;
      continue;
    }
    // A pattern with more than LN_NAJVEC_POSTAVK items rejects the file.
    if (vzorec.stevilo >= LN_NAJVEC_POSTAVK) return Zavrni();
    const int j = vzorec.stevilo;
    std::string_view besedilo;
    DWORD geslo = 0;
    std::int32_t oznaka = -1;
    if (vrstica[0] == '*') {
      const std::string_view ostalo = vrstica.substr(1);
      const std::size_t dvopicje = ostalo.find(':');
      if (dvopicje != std::string_view::npos) besedilo = ostalo.substr(dvopicje + 1);
      // The text after ":" may be at most 23 bytes long. Without ":" the whole rest of the line is
      // the lemma, and the text is empty.
      if (besedilo.size() > 23) return Zavrni();
      PoisciKljuc(zbirka, ostalo.substr(0, dvopicje), &geslo, &oznaka);
    } else if (vrstica[0] == '!') {
      // A "!" line needs some text after the "!", and at most 18 bytes of it.
      if (vrstica.size() > 19 || vrstica.size() == 1) return Zavrni();
      besedilo = vrstica.substr(1);
      geslo = static_cast<DWORD>(-1);
    } else {
      if (vrstica.size() > 23) return Zavrni();
      besedilo = vrstica;
    }
    // The slot holds 19 characters and the NUL.
    Kopiraj(vzorec.besedila[j], besedilo, sizeof vzorec.besedila[j] - 1);
    vzorec.gesla[j] = static_cast<std::int32_t>(geslo);
    vzorec.oznake[j] = oznaka;
    vzorec.vrednosti[j] = 0;
    ++vzorec.stevilo;
  }
  // A read error rejects the whole section, including patterns already stored.
  if (bralnik.Napaka()) return Zavrni();
  // Without its "$" line the file ends like at one, an empty last pattern
  // dropped.
  if (zacet && vzorec.stevilo > 0) Shrani();
  return 0;
}

// ---- adding entries ----------------------------------------------------------------

int OdpriSPonovitvami(RMedFizDatoteka* datoteka, const char16_t* pot, bool ponovi) {
  if (!datoteka || !pot) return -1;
  // Without retries the file is opened once, for sequential reading, as loading needs.
  if (!ponovi) return datoteka->Datoteka().Odpri(pot, DAT_BERI_ZAPOREDNO) == REZ_V_REDU ? 0 : -1;
  for (int poskus = 0; poskus < kPoskusov; ++poskus) {
    // Retries use an exclusive open, so another process in Dodaj waits until this one closes. Each
    // failed try sleeps a random 0 to 90 milliseconds, in steps of 10.
    if (datoteka->Datoteka().Odpri(pot, DAT_IZKLJUCNO) == REZ_V_REDU) {
      // A writer that held the file before renamed a new one over it: this
      // open has the old file, which nobody reads any more.
      plat::BY_HANDLE_FILE_INFORMATION podatki;
      // If the link count cannot be read, the open is accepted. A count of 0 means the handle is
      // not on the file the name now holds, so the handle is closed and the open retried.
      if (!plat::GetFileInformationByHandle(datoteka->Datoteka().Rocaj(), &podatki) ||
          podatki.nNumberOfLinks != 0) {
        return 0;
      }
      datoteka->Zapri();
    }
    plat::SleepEx(static_cast<DWORD>(std::rand() % 10 * 10), FALSE);
  }
  // -1 after kPoskusov failed attempts.
  return -1;
}

int LnUporabniskiSlovar::DodajVnos(LnOddelekSlovarja oddelek, const char* kljuc,
                                   const char* vrednost, LnZbirkaZaSlovar* zbirka) {
  // Only ST and BE are keyed by text; GE entries go through the lemma overload.
  if (oddelek != LnOddelekSlovarja::ST && oddelek != LnOddelekSlovarja::BE) return -1;
  return Dodaj(oddelek, kljuc, 0, vrednost, zbirka);
}

int LnUporabniskiSlovar::DodajVnos(DWORD geslo, const char* vrednost, LnZbirkaZaSlovar* zbirka) {
  return Dodaj(LnOddelekSlovarja::GE, nullptr, geslo, vrednost, zbirka);
}

int LnUporabniskiSlovar::Dodaj(LnOddelekSlovarja oddelek, const char* kljuc, DWORD geslo,
                               const char* vrednost, LnZbirkaZaSlovar* zbirka) {
  // Only a user's dictionary takes new entries. Results: 0 when the section file was rewritten,
  // and 1 when the entry is only in memory because the file could not be opened or rewritten. -1
  // means the shipped dictionary or a table that cannot grow, -2 or -3 a pool that cannot take the
  // key or the value, -4 a lemma whose text cannot be had, -6 text that a line cannot carry; any
  // other negative value is the read's result.
  if (m_Tip == LN_SLOVAR_PRILOZEN) return -1;
  const char locilo = Locilo(oddelek);
  const bool ge = oddelek == LnOddelekSlovarja::GE;
  // GE takes its key from the lemma's text further down, so only its value is checked here.
  if ((!ge && !JeZapisljivo(kljuc, locilo, true)) || !JeZapisljivo(vrednost, locilo, false)) {
    return -6;
  }

  RMedFizDatoteka datoteka;
  // The exclusive open lasts through reading, changing and rewriting, so no other process's
  // entries are lost between reading the file and replacing it. If the open fails, the entry is
  // still added in memory.
  const bool odprto = OdpriSPonovitvami(&datoteka, Pot(oddelek), true) == 0;
  if (odprto) {
    // Entries another process wrote meanwhile are taken in first.
    const int r = PreberiOddelek(oddelek, &datoteka, zbirka, true);
    if (r < 0) return r;
  }

  T_LNTABELAPAROV* par = oddelek == LnOddelekSlovarja::ST ? &m_ST : &m_BE;
  std::int32_t najden = -1;
  char besedilo[LN_NAJDALJSE_POLJE + 1];
  if (ge) {
    // An entry added earlier through this path has oznaka -1 and its lemma's geslo, so it is found
    // by geslo.
    for (std::int32_t i = 0; i < m_GE.stevilo && najden < 0; ++i) {
      if (m_GE.gesla[i] == geslo && m_GE.oznake[i] == -1) najden = i;
    }
    if (najden < 0) {
      // The lemma's text becomes the entry's key. It is cut to LN_NAJDALJSE_POLJE bytes and must
      // still be writable.
      if (!zbirka || zbirka->DajBesediloGesla(geslo, besedilo, sizeof besedilo) != 0) return -4;
      besedilo[LN_NAJDALJSE_POLJE] = 0;
      if (!JeZapisljivo(besedilo, locilo, true)) return -6;
      kljuc = besedilo;
      // Read back from the file, the entry's line has its key's own tag:
      // it is still the entry's line, and a second one would hide the new
      // value behind the old.
      for (std::int32_t i = 0; i < m_GE.stevilo && najden < 0; ++i) {
        const char* k = Besedilo(m_GE.kljuci[i]);
        if (k && std::strcmp(k, kljuc) == 0) najden = i;
      }
    }
  } else {
    for (std::int32_t i = 0; i < par->stevilo && najden < 0; ++i) {
      const char* k = Besedilo(par->kljuci[i]);
      if (k && std::strcmp(k, kljuc) == 0) najden = i;
    }
  }

  std::int32_t odmikKljuca = -1;
  if (najden < 0) {
    // Only a new entry needs room and a key string; an existing one keeps its key.
    if (ge ? !ProstorGE(m_GE) : !ProstorPara(*par)) return -1;
    odmikKljuca = DodajNiz(kljuc, std::strlen(kljuc));
    if (odmikKljuca < 0) return -2;
  }
  const std::int32_t odmikVrednosti = DodajNiz(vrednost, std::strlen(vrednost));
  if (odmikVrednosti < 0) return -3;

  if (najden >= 0 && ge) {
    // Setting geslo and oznaka -1 lets the next call find, by geslo, an entry first matched by its
    // key text.
    m_GE.gesla[najden] = geslo;
    m_GE.oznake[najden] = -1;
    m_GE.vrednosti[najden] = odmikVrednosti;
  } else if (najden >= 0) {
    par->vrednosti[najden] = odmikVrednosti;
  } else if (ge) {
    const std::int32_t i = m_GE.stevilo++;
    m_GE.gesla[i] = geslo;
    m_GE.oznake[i] = -1;
    m_GE.kljuci[i] = odmikKljuca;
    m_GE.vrednosti[i] = odmikVrednosti;
  } else {
    const std::int32_t i = par->stevilo++;
    par->kljuci[i] = odmikKljuca;
    par->vrednosti[i] = odmikVrednosti;
  }

  // With no open file there is nothing to rewrite, and the entry lives only in memory.
  if (!odprto) return 1;
  // The exclusive open is held until the new file has taken the name.
  const bool zapisano = PrepisiDatoteko(oddelek);
  datoteka.Zapri();
  return zapisano ? 0 : 1;
}

bool LnUporabniskiSlovar::PrepisiDatoteko(LnOddelekSlovarja oddelek) {
  const char16_t* pot = Pot(oddelek);
  // The section is written to the path plus ".nov" and then renamed over the original. nova has
  // room for the four added units and the NUL even when the path fills LN_DOLZINA_POTI.
  char16_t nova[LN_DOLZINA_POTI + 8];
  std::size_t n = 0;
  while (pot[n] && n < LN_DOLZINA_POTI) {
    nova[n] = pot[n];
    ++n;
  }
  // An empty path, which ImeOddelka leaves on failure, writes nothing.
  if (n == 0) return false;
  for (const char16_t* k = u".nov"; *k; ++k) nova[n++] = *k;
  nova[n] = 0;

  RMedFizDatoteka datoteka;
  // Read and write, no sharing, a new empty file.
  if (datoteka.Datoteka().Odpri(nova, DAT_NOVA) != REZ_V_REDU) return false;
  bool gre = true;
  auto Pisi = [&](const char* s) {
    const std::size_t d = std::strlen(s);
    if (gre && d) gre = datoteka.Pisi(s, d) == d && datoteka.Stanje() >= 0;
  };
  const char locilo[2] = {Locilo(oddelek), 0};
  const bool ge = oddelek == LnOddelekSlovarja::GE;
  const T_LNTABELAPAROV& par = oddelek == LnOddelekSlovarja::ST ? m_ST : m_BE;
  const std::int32_t stevilo = ge ? m_GE.stevilo : par.stevilo;
  // Writing stops at the first failed write. Each entry becomes the key, the separator, the value
  // and CRLF, which BeriPar reads back line by line.
  for (std::int32_t i = 0; i < stevilo && gre; ++i) {
    const char* kljuc = Besedilo(ge ? m_GE.kljuci[i] : par.kljuci[i]);
    const char* vrednost = Besedilo(ge ? m_GE.vrednosti[i] : par.vrednosti[i]);
    // Entries without a key string, such as GE lines read into the shipped dictionary, are not
    // written.
    if (!kljuc) continue;
    Pisi(kljuc);
    // A key without a value is written as it was read: without the separator.
    if (vrednost) {
      Pisi(locilo);
      Pisi(vrednost);
    }
    Pisi("\r\n");
  }
  // The "$" line ends the section for BeriPar, so nothing after it would be read.
  Pisi("$\r\n");
  if (gre) gre = datoteka.Izprazni() == REZ_V_REDU;
  // The file is closed whatever happened before, and a failed close fails the whole rewrite.
  gre = datoteka.Zapri() == REZ_V_REDU && gre;
  if (gre) gre = plat::MoveFileEx(nova, pot, plat::MOVEFILE_REPLACE_EXISTING) != FALSE;
  // After any failure the ".nov" file is deleted, and the section's own name is not replaced.
  if (!gre) plat::DeleteFile(nova);
  return gre;
}
