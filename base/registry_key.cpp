/*
 * Wraps one registry key handle, held as the element's handle: Odpri or Ustvari store it, Zapri
 * and the destructor release it, and every other call works on Kljuc(). Each reader first asks
 * Poizvej for the value's type and byte size, then sizes a buffer and queries again. BeriNiz and
 * BeriStevilo call each other to turn a number into text or text into a number. Every system
 * failure goes through Napaka, which maps the code and otherwise falls back to the call's own
 * error.
 */
#include "base/registry_key.h"

#include <vector>

#include "base/characters.h"
#include "platform/environment.h"

namespace {

// Text values longer than this are refused rather than expanded further.
constexpr DWORD kNajvecZnakov = 1u << 24;

// A failed call whose code maps to success (code 0) still returns privzeto, so no failure path
// reports success.
T_REZULTAT Napaka(LONG napaka, T_REZULTAT privzeto) {
  T_REZULTAT r = PretvoriNapako(static_cast<DWORD>(napaka), privzeto);
  return JeNapaka(r) ? r : privzeto;
}

}  // namespace

// Closing here is what lets an owner leave early without leaking the key; the result of the close
// is dropped.
RRegister::~RRegister() {
  if (ImaRocaj()) plat::RegCloseKey(Kljuc());
}

// An open key is closed first, so if the open then fails, the object is left with no key rather
// than with the old one.
T_REZULTAT RRegister::Odpri(HKEY stars, const char16_t* podkljuc, REGSAM dostop) {
  if (ImaRocaj()) Zapri();
  HKEY kljuc = nullptr;
  LONG r = plat::RegOpenKeyExW(stars, podkljuc, 0, dostop, &kljuc);
  if (r != plat::ERROR_SUCCESS) return Napaka(r, NAP_ODPIRANJE);
  m_Rocaj = kljuc;
  return REZ_V_REDU;
}

T_REZULTAT RRegister::Ustvari(HKEY stars, const char16_t* podkljuc) {
  if (ImaRocaj()) Zapri();
  HKEY kljuc = nullptr;
  LONG r = plat::RegCreateKeyExW(stars, podkljuc, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                 nullptr, &kljuc, nullptr);
  if (r != plat::ERROR_SUCCESS) return Napaka(r, NAP_USTVARJANJE);
  m_Rocaj = kljuc;
  return REZ_V_REDU;
}

// m_Rocaj is cleared before the result is chosen, so a failed close never leaves a handle that the
// destructor would close a second time.
T_REZULTAT RRegister::Zapri() {
  if (!ImaRocaj()) return REZ_NI_DELA;
  LONG r = plat::RegCloseKey(Kljuc());
  m_Rocaj = nullptr;
  return r == plat::ERROR_SUCCESS ? REZ_V_REDU : Napaka(r, NAP_ZAPIRANJE);
}

T_REZULTAT RRegister::Podvoji(BYTE, HANDLE* kopija) {
  HKEY nov = nullptr;
  // Opening the key itself with a null sub-key yields a separate handle; it goes only to the
  // caller and is never stored here, and INVALID_HANDLE_VALUE marks failure.
  LONG r = plat::RegOpenKeyExW(Kljuc(), nullptr, 0, KEY_ALL_ACCESS, &nov);
  if (kopija) *kopija = r == plat::ERROR_SUCCESS ? nov : INVALID_HANDLE_VALUE;
  return r == plat::ERROR_SUCCESS ? REZ_V_REDU : Napaka(r, NAP_PODVAJANJE);
}

T_REZULTAT RRegister::Izprazni() {
  LONG r = plat::RegFlushKey(Kljuc());
  return r == plat::ERROR_SUCCESS ? REZ_V_REDU : Napaka(r, NAP_PRAZNJENJE);
}

T_REZULTAT RRegister::Poizvej(const char16_t* ime, DWORD* vrsta, DWORD* velikost) {
  *velikost = 0;
  // With no data buffer the query reports only the type and the size in bytes; the size is zeroed
  // first so that a failed query leaves 0.
  LONG r = plat::RegQueryValueExW(Kljuc(), ime, nullptr, vrsta, nullptr, velikost);
  return r == plat::ERROR_SUCCESS ? REZ_V_REDU : Napaka(r, NAP_NI_DATOTEKE);
}

T_REZULTAT RRegister::BeriNiz(const char16_t* ime, RNizU& niz) {
  DWORD vrsta = 0, velikost = 0;
  if (T_REZULTAT r = Poizvej(ime, &vrsta, &velikost); JeNapaka(r)) return r;
  switch (vrsta) {
    case REG_SZ:
    case REG_MULTI_SZ: {
      // Sizes in bytes become UTF-16 units: a 10-byte value gives 5 units to reserve.
      const std::uint64_t znakov = velikost / 2;
      if (JeNapaka(niz.Rezerviraj(znakov, znakov >= niz.Dolzina()))) return NAP_POMNILNIK;
      // The buffer holds one unit more than the data: a text without its
      // terminator still ends inside it.
      DWORD prostor = static_cast<DWORD>(niz.Kapaciteta() * 2);
      LONG r = plat::RegQueryValueExW(Kljuc(), ime, nullptr, &vrsta,
                                      reinterpret_cast<BYTE*>(niz.Podatki()), &prostor);
      if (r != plat::ERROR_SUCCESS) return Napaka(r, NAP_BRANJE);
      // The length comes from the bytes this second query actually wrote, which may be fewer than
      // the first query reported.
      niz.PrilagodiDolzino(prostor / 2);
      return vrsta == REG_MULTI_SZ ? REZ_PRETVORJENO : REZ_V_REDU;
    }
    case REG_EXPAND_SZ: {
      // One unit more than the data, always zero, so the expansion never
      // reads past an unterminated value.
      std::vector<char16_t> vir(velikost / 2 + 1, u'\0');
      DWORD prostor = velikost;
      LONG r = plat::RegQueryValueExW(Kljuc(), ime, nullptr, &vrsta,
                                      reinterpret_cast<BYTE*>(vir.data()), &prostor);
      if (r != plat::ERROR_SUCCESS) return Napaka(r, NAP_BRANJE);
      // prostor / 2 never exceeds velikost / 2, so this index is inside vir and ends the text
      // where the data ended.
      vir[prostor / 2] = u'\0';
      // Starts with 4096 units of slack; for a 20-byte value that is 10 + 4096 = 4106 units.
      std::vector<char16_t> razsirjeno(velikost / 2 + 4096);
      while (true) {
        // Returns the units needed including the terminator, or 0 on failure; looping rather than
        // retrying once covers a result that grows between calls.
        DWORD potrebno = plat::ExpandEnvironmentStringsW(
            vir.data(), razsirjeno.data(), static_cast<DWORD>(razsirjeno.size()));
        if (potrebno == 0) return NAP_BRANJE;
        if (potrebno <= razsirjeno.size()) {
          // potrebno - 1 leaves the terminator out of the length.
          niz.Nastavi(razsirjeno.data(), potrebno - 1);
          return REZ_V_REDU;
        }
        // Refuses any expansion above 2^24 units instead of growing without bound.
        if (potrebno > kNajvecZnakov) return NAP_POMNILNIK;
        razsirjeno.resize(potrebno);
      }
    }
    case REG_DWORD: {
      std::uint32_t stevilo = 0;
      // BeriStevilo reads REG_DWORD without calling back into BeriNiz, so the two readers cannot
      // recurse endlessly.
      if (T_REZULTAT r = BeriStevilo(ime, stevilo); JeNapaka(r)) return r;
      niz.Oblikuj(u"%I32u", stevilo);
      return REZ_PRETVORJENO;
    }
    default: return NAP_VRSTA_VREDNOSTI;
  }
}

T_REZULTAT RRegister::BeriStevilo(const char16_t* ime, std::uint32_t& stevilo) {
  DWORD vrsta = 0, velikost = 0;
  if (T_REZULTAT r = Poizvej(ime, &vrsta, &velikost); JeNapaka(r)) return r;
  switch (vrsta) {
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      // Exactly four bytes: a shorter value would leave part of the number
      // unset, a longer one does not fit.
      if (velikost < 4) return NAP_BRANJE;
      std::uint32_t vrednost = 0;
      // A four-byte buffer makes the query fail for a longer value; the check after the query
      // rejects a read shorter than four bytes.
      DWORD prostor = 4;
      LONG r = plat::RegQueryValueExW(Kljuc(), ime, nullptr, &vrsta,
                                      reinterpret_cast<BYTE*>(&vrednost), &prostor);
      if (r != plat::ERROR_SUCCESS) return Napaka(r, NAP_BRANJE);
      if (prostor != 4) return NAP_BRANJE;
      if (vrsta == REG_DWORD_BIG_ENDIAN) {
        // Reverses the byte order: 0x12345678 becomes 0x78563412.
        vrednost = (vrednost >> 24) | ((vrednost >> 8) & 0xFF00) | ((vrednost << 8) & 0xFF0000) |
                   (vrednost << 24);
      }
      stevilo = vrednost;
      return REZ_V_REDU;
    }
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
      RNizU besedilo;
      if (T_REZULTAT r = BeriNiz(ime, besedilo); JeNapaka(r)) return r;
      BYTE zastavice = 0;
      std::uint32_t velikostStevila =
          PretvoriVStevilo32(besedilo.Podatki(), besedilo.Dolzina(), 0, zastavice);
      if (zastavice & ST_PREKORACITEV) {
        // Overflow: all ones, or 0 with a minus sign.
        stevilo = (zastavice & ST_MINUS) ? 0u : 0xFFFFFFFFu;
      } else {
        // True negation kept in the low 32 bits: "-1" is 0xFFFFFFFF, and
        // "-4294967295" is 1, as an unsigned slot keeps any negative value.
        stevilo = static_cast<std::uint32_t>(PredznacenoStevilo(velikostStevila, zastavice));
      }
      return REZ_PRETVORJENO;
    }
    default: return NAP_VRSTA_VREDNOSTI;
  }
}

T_REZULTAT RRegister::BeriVTok(const char16_t* ime, RTokPodatkov& tok) {
  DWORD vrsta = 0, velikost = 0;
  if (T_REZULTAT r = Poizvej(ime, &vrsta, &velikost); JeNapaka(r)) return r;
  // The buffer is sized by the first query; if the value grows before the second query, that query
  // fails and its mapped error is returned.
  std::vector<BYTE> podatki(velikost);
  DWORD prostor = velikost;
  LONG r = plat::RegQueryValueExW(Kljuc(), ime, nullptr, &vrsta, podatki.data(), &prostor);
  if (r != plat::ERROR_SUCCESS) return Napaka(r, NAP_BRANJE);
  // Only the bytes the second query wrote are passed on, and the stream's own status becomes the
  // result, so a write error in the stream surfaces here.
  tok.Pisi(podatki.data(), prostor);
  return tok.Stanje();
}

T_REZULTAT RRegister::PisiVrednost(const char16_t* ime, const void* podatki,
                                   std::uint32_t velikost) {
  // The type is always REG_BINARY, whatever the bytes hold.
  LONG r = plat::RegSetValueExW(Kljuc(), ime, 0, REG_BINARY, static_cast<const BYTE*>(podatki),
                                velikost);
  return r == plat::ERROR_SUCCESS ? REZ_V_REDU : Napaka(r, NAP_PISANJE);
}

T_REZULTAT RRegister::BrisiVrednost(const char16_t* ime) {
  LONG r = plat::RegDeleteValueW(Kljuc(), ime);
  return r == plat::ERROR_SUCCESS ? REZ_V_REDU : Napaka(r, NAP_BRISANJE_VREDNOSTI);
}

T_REZULTAT RRegister::NastejKljuce(std::uint32_t indeks, RNizU& ime) {
  constexpr std::uint64_t kProstor = 4096;
  // Reserves 4096 units for the name; dolzina goes in as that capacity and comes back as the
  // name's length without its terminator.
  if (JeNapaka(ime.Rezerviraj(kProstor, ime.Dolzina() <= kProstor))) return NAP_POMNILNIK;
  DWORD dolzina = static_cast<DWORD>(ime.Kapaciteta());
  LONG r = plat::RegEnumKeyExW(Kljuc(), indeks, ime.Podatki(), &dolzina, nullptr, nullptr,
                               nullptr, nullptr);
  if (r != plat::ERROR_SUCCESS) {
    // On any failure, including a position past the last sub-key, the name is emptied and its
    // reservation brought down to 0.
    ime.Nastavi(u"");
    ime.Rezerviraj(0, true);
    return Napaka(r, NAP_NASTEVANJE_KLJUCEV);
  }
  ime.PrilagodiDolzino(dolzina);
  return REZ_V_REDU;
}
