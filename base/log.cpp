/*
 * Formats a message and sends it either to the event log through a registered event source or to a
 * stream as one time-stamped line. Both Zapisi overrides first build the text with
 * OblikujSporocilo, then hand it on. RDnevnik keeps a heap copy of the source name, which is
 * replaced only once a new copy exists. RDnevnikDogodkov holds the source handle between Odpri and
 * Zapri. RDnevnikToka guards its stream pointer with a lock that is held only around the write and
 * flush.
 */
#include "base/log.h"

#include "base/block.h"
#include "base/rstring.h"
#include "base/system.h"
#include "platform/event_log.h"

namespace {

// The message of a format and its arguments; NAP_NEVELJAVEN_PARAMETER for a
// trusted format in error, NAP_POMNILNIK when the text cannot be held.
T_REZULTAT OblikujSporocilo(RNizU& sporocilo, const char16_t* oblika,
                            std::span<const ArgOblike> argumenti, NacinOblike nacin) {
  if (!oblika) return NAP_NEVELJAVEN_PARAMETER;
  // A measuring call with no buffer gives the needed length, or a negative value when the format
  // is refused in the given mode.
  const std::int64_t n = OblikujV<char16_t>(nullptr, 0, oblika, argumenti, nacin);
  if (n < 0) return NAP_NEVELJAVEN_PARAMETER;
  sporocilo.OblikujSeznam(oblika, argumenti, nacin);
  // A length that differs from the measured one is taken as failed storage. For example, 12 units
  // measured but 0 held gives NAP_POMNILNIK.
  return sporocilo.Dolzina() == static_cast<std::uint64_t>(n) ? REZ_V_REDU : NAP_POMNILNIK;
}

}  // namespace

// ---- RDnevnik -------------------------------------------------------------

RDnevnik::RDnevnik(const char16_t* vir, HMODULE modul, LANGID jezik)
    : m_Modul(modul), m_Jezik(jezik) {
  // The result is ignored; if the copy fails, m_Vir stays null and Vir() yields an empty name.
  NastaviVir(vir);
}

RDnevnik::~RDnevnik() { SprostiBlok(m_Vir); }

// Copies the text with its terminator (n + 1 units). The old name is freed only after the copy
// succeeds, and a null vir clears the name.
T_REZULTAT RDnevnik::NastaviVir(const char16_t* vir) {
  char16_t* nov = nullptr;
  if (vir) {
    std::size_t n = 0;
    while (vir[n]) ++n;
    nov = PodvojiBesedilo(vir, n + 1);
    if (!nov) return NAP_POMNILNIK;
  }
  SprostiBlok(m_Vir);
  m_Vir = nov;
  return REZ_V_REDU;
}

T_REZULTAT RDnevnik::ZapisiVir(LONG raven, UINT identifikator,
                               std::span<const ArgOblike> argumenti) {
  RNizU oblika;
  if (oblika.PreberiVir(m_Modul, identifikator, m_Jezik) == 0) return NAP_NI_VIRA;
  return Zapisi(raven, oblika.Podatki(), argumenti, NacinOblike::Preverjeno);
}

// ---- RDnevnikDogodkov -----------------------------------------------------

RDnevnikDogodkov::RDnevnikDogodkov(const char16_t* vir, WORD kategorija, HMODULE modul,
                                   LANGID jezik)
    : RDnevnik(vir, modul, jezik), m_Kategorija(kategorija) {}

// Calls this class's Zapri explicitly and ignores its result.
RDnevnikDogodkov::~RDnevnikDogodkov() { RDnevnikDogodkov::Zapri(); }

// For example, level 2 maps to an error and level 7 to a success.
WORD RDnevnikDogodkov::VrstaDogodka(LONG raven) {
  if (raven <= 3) return plat::EVENTLOG_ERROR_TYPE;
  if (raven == 4) return plat::EVENTLOG_WARNING_TYPE;
  if (raven == 5) return plat::EVENTLOG_INFORMATION_TYPE;
  return plat::EVENTLOG_SUCCESS;
}

T_REZULTAT RDnevnikDogodkov::Odpri() {
  if (ImaVir()) Zapri();
  HANDLE rocaj = plat::RegisterEventSourceW(nullptr, Vir());
  if (!rocaj) return NapakaSistema(NAP_ODPIRANJE);
  m_Rocaj = rocaj;
  return REZ_V_REDU;
}

T_REZULTAT RDnevnikDogodkov::Zapri() {
  if (!ImaVir()) return REZ_NI_DELA;
  // The handle is cleared only after deregistration succeeds, so a failed Zapri keeps it for a
  // later retry.
  if (!plat::DeregisterEventSource(m_Rocaj)) return NapakaSistema(NAP_ZAPIRANJE);
  m_Rocaj = nullptr;
  return REZ_V_REDU;
}

T_REZULTAT RDnevnikDogodkov::Porocaj(LONG raven, DWORD identifikator, const char16_t* const* nizi) {
  WORD stevilo = 0;
  while (nizi && nizi[stevilo] && stevilo < 0xFFFF) ++stevilo;
  if (!plat::ReportEventW(m_Rocaj, VrstaDogodka(raven), m_Kategorija, identifikator, nullptr,
                          stevilo, 0, nizi, nullptr)) {
    return NapakaSistema(NAP_PISANJE);
  }
  return REZ_V_REDU;
}

T_REZULTAT RDnevnikDogodkov::Zapisi(LONG raven, const char16_t* oblika,
                                    std::span<const ArgOblike> argumenti, NacinOblike nacin) {
  RNizU sporocilo;
  const T_REZULTAT r = OblikujSporocilo(sporocilo, oblika, argumenti, nacin);
  if (r < 0) return r;
  // The null entry ends the list, so Porocaj counts exactly one string.
  const char16_t* nizi[] = {sporocilo.Podatki(), nullptr};
  return Porocaj(raven, 0, nizi);
}

// ---- RDnevnikToka ---------------------------------------------------------

RDnevnikToka::RDnevnikToka(RTokPodatkov* tok, const char16_t* vir, HMODULE modul, LANGID jezik)
    : RDnevnik(vir, modul, jezik), m_Tok(tok) {}

void RDnevnikToka::Pripni(RTokPodatkov* tok) {
  RCakalnik drzi(&m_Zaklep);
  m_Tok = tok;
}

T_REZULTAT RDnevnikToka::Zapri() {
  RCakalnik drzi(&m_Zaklep);
  if (!m_Tok) return REZ_NI_DELA;
  m_Tok = nullptr;
  return REZ_V_REDU;
}

T_REZULTAT RDnevnikToka::Zapisi(LONG raven, const char16_t* oblika,
                                std::span<const ArgOblike> argumenti, NacinOblike nacin) {
  RNizU sporocilo;
  T_REZULTAT r = OblikujSporocilo(sporocilo, oblika, argumenti, nacin);
  if (r < 0) return r;

  BYTE dan, mesec, ura, minuta, sekunda;
  std::int32_t leto;
  RazstaviCas(TrenutniCas(), &dan, &mesec, &leto, &ura, &minuta, &sekunda, nullptr);
  RNizU vrstica;
  // Returns the line length in units. Because the line always holds its separators, 0 can only
  // mean the text was not built.
  const std::uint64_t dolzina = vrstica.Oblikuj(
      u"%04I32i-%02I32u-%02I32u\t%02I32u:%02I32u:%02I32u\t%I32u\t%s: %s\n", leto, mesec, dan, ura,
      minuta, sekunda, static_cast<DWORD>(raven), Vir(), sporocilo.Podatki());
  if (dolzina == 0) return NAP_POMNILNIK;

  // The lock is taken only after formatting, and m_Tok is re-checked under it because Zapri or
  // Pripni may have changed it meanwhile.
  RCakalnik drzi(&m_Zaklep);
  if (!m_Tok) return NAP_NEVELJAVEN_ROCAJ;
  // Pisi counts bytes, so a 30-unit line is 60 bytes.
  const std::uint64_t bajtov = dolzina * sizeof(char16_t);
  const std::uint64_t zapisano = m_Tok->Pisi(vrstica.Podatki(), bajtov);
  if (zapisano < bajtov) {
    // A short write is a failure even when the stream names none.
    r = m_Tok->Stanje();
    return r < 0 ? r : NAP_PISANJE;
  }
  // The flush result is not checked.
  m_Tok->Izprazni();
  return REZ_V_REDU;
}
