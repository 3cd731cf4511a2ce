/*
 * Leaves for 8-bit text in which an SGML entity stands for one character: they read characters
 * forward or backward with ZnakNaprej/ZnakNazaj and compare them, case-folded when the flags ask.
 * Constructors decode their string or set once and keep the status; a string, mask or
 * word-boundary leaf whose decoding failed never matches. Most Ujemi methods count a step with
 * vzorci::Korak and report their span through Uspeh or Neuspeh, Neuspeh(p) leaving an empty span
 * at p.
 */
#include "base/pattern_sgml.h"

#include <cstddef>

#include "base/characters.h"
#include "base/entities.h"

namespace {

// Both sides of a comparison are folded with the same flags, so a case-free match is symmetric.
char16_t Zlozi(char16_t znak, std::uint32_t zastavice) {
  return (zastavice & REG_BREZ_VELIKOSTI) != 0 ? ZnakBrezVelikosti(znak) : znak;
}

// Decodes 8-bit text with entities into a leaf's string; anything but
// success leaves the leaf unable to match.
T_REZULTAT Dekodiraj(RNizU& niz, const char* besedilo, std::uint64_t n) {
  // Every failure of DodeliSgml is reported as NAP_POMNILNIK.
  return DodeliSgml(niz, besedilo, static_cast<std::size_t>(n)) == REZ_V_REDU ? REZ_V_REDU
                                                                               : NAP_POMNILNIK;
}

}  // namespace

// ------------------------------------------------------------------ string

RRegElNizSGML::RRegElNizSGML(const char* niz, std::uint64_t n)
    : m_Stanje(Dekodiraj(m_Niz, niz, n)) {}

// The text is compared one decoded character at a time, so an entity such as &euro; in the text
// can match one stored character while konec moves past all of its bytes.
bool RRegElNizSGML::Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
                          std::uint32_t zastavice) {
  vzorci::Korak();
  if (JeNapaka(m_Stanje) || p > e) return Neuspeh(p);
  const std::uint64_t n = m_Niz.Dolzina();
  // An empty string matches the empty span at p, even at the end and before any test of besedilo.
  if (n == 0) return Uspeh(p, p);
  if (!besedilo) return Neuspeh(p);
  std::size_t konec = p;
  for (std::uint64_t i = 0; i < n; ++i) {
    // Text that ends before all n characters are read fails the whole match.
    if (konec >= e) return Neuspeh(p);
    const char16_t znak = ZnakNaprej(besedilo, konec, e, konec);
    if (Zlozi(znak, zastavice) != Zlozi(m_Niz[i], zastavice)) return Neuspeh(p);
  }
  return Uspeh(p, konec);
}

char16_t RRegElNizSGML::PrviZnak(const char* besedilo, std::uint64_t p, std::uint64_t e,
                                 std::uint32_t zastavice) {
  // Yields 0 at the end, already folded, in the form HitriNeuspeh compares against.
  return p < e ? Zlozi(ZnakNaprej(besedilo, p, e), zastavice) : 0;
}

// False means "cannot reject from the first character": a failed leaf, a position beyond the end
// or an empty string are left to Ujemi. At p == e a non-empty string cannot match, so it is
// rejected here.
bool RRegElNizSGML::HitriNeuspeh(std::uint64_t p, std::uint64_t e, char16_t znak,
                                 std::uint32_t zastavice) {
  if (JeNapaka(m_Stanje) || p > e || m_Niz.Dolzina() == 0) return false;
  if (p < e && Zlozi(m_Niz[0], zastavice) == znak) return false;
  // What Ujemi would have counted and left.
  vzorci::Korak();
  Neuspeh(p);
  return true;
}

// -------------------------------------------------------------------- mask

RRegElMaskaSGML::RRegElMaskaSGML(const char* mnozica, BYTE zanikano)
    : m_Zanikano(zanikano), m_Stanje(Dekodiraj(m_Mnozica, mnozica, REG_BREZ_MEJE)) {}

bool RRegElMaskaSGML::Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
                            std::uint32_t zastavice) {
  // The step is counted and the index cleared even here, so a stale index from an earlier match is
  // never read.
  if (!besedilo || p >= e) {
    vzorci::Korak();
    m_Indeks = -1;
    return Neuspeh(p);
  }
  std::uint64_t konec;
  const char16_t znak = PreberiZnak(besedilo, p, e, konec);
  return UjemiZnak(p, znak, konec, zastavice);
}

char16_t RRegElMaskaSGML::PreberiZnak(const char* besedilo, std::uint64_t p, std::uint64_t e,
                                      std::uint64_t& konec) {
  std::size_t naslednji;
  const char16_t znak = ZnakNaprej(besedilo, p, e, naslednji);
  konec = naslednji;
  return znak;
}

// m_Indeks is the character's place in the set, or -1. Negated, a character outside the set
// matches with m_Indeks left at -1; one inside fails.
bool RRegElMaskaSGML::UjemiZnak(std::uint64_t p, char16_t znak, std::uint64_t konec,
                                std::uint32_t zastavice) {
  vzorci::Korak();
  m_Indeks = -1;
  if (JeNapaka(m_Stanje)) return Neuspeh(p);
  m_Indeks = m_Znane.Indeks(m_Mnozica.Podatki(), m_Mnozica.Dolzina(), znak, zastavice);
  if ((m_Indeks >= 0) != (m_Zanikano != 0)) return Uspeh(p, konec);
  m_Indeks = -1;
  return Neuspeh(p);
}

// The base state and the index are cleared together.
void RRegElMaskaSGML::Ponastavi() {
  RRegElementP<char>::Ponastavi();
  m_Indeks = -1;
}

// ------------------------------------------------------------- white space

bool RRegElPresledekSGML::Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
                                std::uint32_t zastavice) {
  vzorci::Korak();
  if (!besedilo || p >= e) return Neuspeh(p);
  std::size_t konec;
  const char16_t znak = ZnakNaprej(besedilo, p, e, konec);
  if (vzorci::JePresledekZaZastavice(znak, zastavice) != (m_Zanikano != 0))
    return Uspeh(p, konec);
  return Neuspeh(p);
}

// ---------------------------------------------------------- word boundaries

RRegElMejaBesedeSGML::RRegElMejaBesedeSGML(std::uint64_t razredi, const char* dodatni,
                                           BYTE zanikano)
    : m_Razredi(razredi), m_Zanikano(zanikano),
      m_Stanje(Dekodiraj(m_Dodatni, dodatni, REG_BREZ_MEJE)) {}

// A 0, standing for the text's start or end, is always a separator.
bool RRegElMejaBesedeSGML::JeLocevalec(char16_t znak, std::uint32_t zastavice) {
  if (znak == 0) return true;
  if ((m_Razredi & REG_LOCI_PRESLEDEK) != 0 && JePresledek(znak)) return true;
  if ((m_Razredi & REG_LOCI_LOCILO) != 0 && JeLocilo(znak)) return true;
  if ((m_Razredi & REG_LOCI_STEVKA) != 0 && JeStevka(znak)) return true;
  return m_Znane.Indeks(m_Dodatni.Podatki(), m_Dodatni.Dolzina(), znak, zastavice) >= 0;
}

bool RRegElMejaBesedeSGML::Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
                                 std::uint32_t zastavice) {
  vzorci::Korak();
  // Beyond the end there is no position to test, negated or not.
  if (JeNapaka(m_Stanje) || !besedilo || p > e) return Neuspeh(p);
  // At p == 0 there is no character before, and 0 stands in for it.
  const char16_t pred = p > 0 ? ZnakNazaj(besedilo, p, e) : 0;
  const char16_t za = p < e ? ZnakNaprej(besedilo, p, e) : 0;
  const bool meja = JeMeja(JeLocevalec(pred, zastavice), JeLocevalec(za, zastavice));
  if (meja != (m_Zanikano != 0)) return Uspeh(p, p);
  return Neuspeh(p);
}

// ----------------------------------------------------------- any character

bool RRegElPoljubenZnakSGML::Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
                                   std::uint32_t) {
  // A plain byte is one character. An '&' starts an entity only if ';' follows before a zero byte,
  // another '&' or white space: "&amp;x" gives a span of five bytes, "& x" a span of one.
  if (!besedilo || p >= e || besedilo[p] == 0) return Neuspeh(p);
  if (besedilo[p] != '&') return Uspeh(p, p + 1);
  for (std::uint64_t i = p + 1; i < e; ++i) {
    const char bajt = besedilo[i];
    if (bajt == ';') return Uspeh(p, i + 1);
    // Our 8-bit classification, never the C library's on a signed char.
    if (bajt == 0 || bajt == '&' || JePresledekCp1250(bajt)) break;
  }
  return Uspeh(p, p + 1);
}

// -------------------------------------------------------- one character

RRegElZnakSGML::RRegElZnakSGML(const char* znak) {
  // Unless decoding yields exactly one character, m_Znak stays 0 and the leaf never matches.
  char16_t prvi = 0;
  if (znak && DekodirajSgml(&prvi, 1, znak, REG_BREZ_MEJE) == 1) m_Znak = prvi;
}

bool RRegElZnakSGML::Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
                           std::uint32_t zastavice) {
  if (!besedilo || p >= e || m_Znak == 0) return Neuspeh(p);
  std::size_t konec;
  const char16_t znak = ZnakNaprej(besedilo, p, e, konec);
  if (Zlozi(znak, zastavice) == Zlozi(m_Znak, zastavice)) return Uspeh(p, konec);
  return Neuspeh(p);
}

// The alternation of strings used for the currency list of the monetary number.
template class RRegElVejitevNizovP<char, RRegElNizSGML>;
