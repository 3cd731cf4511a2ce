#include "base/entities.h"

#include <cstring>

#include "base/characters.h"
#include "base/codepage.h"
#include "base/rstring.h"

constexpr T_ENTITETA TabelaEntitet[STEVILO_ENTITET + 1] = {
    {nullptr, 0},
#include "base/entity_table.inc"
};

namespace {

constexpr std::array<std::uint16_t, 65536> ZgradiIndeks() {
  std::array<std::uint16_t, 65536> indeks{};
  for (std::size_t v = STEVILO_ENTITET; v >= 1; --v) {
    // Going backwards leaves the first row of each code in place.
    indeks[TabelaEntitet[v].znak] = static_cast<std::uint16_t>(v);
  }
  return indeks;
}

// Orders a row's name against the n bytes of a name: negative when the row
// sorts first, positive when it sorts after, 0 when they are equal. Bytes
// compare unsigned; a name that is a prefix of the other sorts first.
int PrimerjajVrstico(const char* vrstica, const char* ime, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    const auto r = static_cast<unsigned char>(vrstica[k]);
    if (r == 0) return -1;
    const auto c = static_cast<unsigned char>(ime[k]);
    if (r != c) return r < c ? -1 : 1;
  }
  return vrstica[n] == 0 ? 0 : 1;
}

char16_t Bajt(char b) { return ZnakIzCp1250(static_cast<unsigned char>(b)); }

}  // namespace

constexpr std::array<std::uint16_t, 65536> IndeksEntitet = ZgradiIndeks();

char16_t DajZnakEntitete(const char* ime, std::size_t n) {
  if (ime == nullptr || n == 0) return 0;

  if (n >= 2 && ime[0] == '#') {
    BYTE zastavice = 0;
    std::uint64_t vrednost;
    if (ime[1] == 'x' || ime[1] == 'X') {
      vrednost = PretvoriVStevilo(ime + 2, n - 2, 16, zastavice);
    } else {
      vrednost = PretvoriVStevilo(ime + 1, n - 1, 10, zastavice);
    }
    // A reference to a unit that does not exist is no entity; cutting it to
    // 16 bits would turn "&#65601;" into "A".
    const std::int64_t znak = PredznacenoStevilo(vrednost, zastavice);
    return znak >= 1 && znak <= 0xFFFF ? static_cast<char16_t>(znak) : 0;
  }

  std::size_t lo = 1, hi = STEVILO_ENTITET + 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const int r = PrimerjajVrstico(TabelaEntitet[mid].ime, ime, n);
    if (r == 0) return TabelaEntitet[mid].znak;
    if (r > 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return 0;
}

char16_t ZnakNaprej(const char* besedilo, std::size_t p, std::size_t e, std::size_t& naslednji) {
  if (p >= e) {
    naslednji = p;
    return 0;
  }
  naslednji = p + 1;
  if (besedilo[p] != '&') return Bajt(besedilo[p]);
  for (std::size_t i = p + 1; i < e; ++i) {
    const char b = besedilo[i];
    if (b == 0 || b == '&') break;
    if (b == ';') {
      const char16_t znak = DajZnakEntitete(besedilo + p + 1, i - p - 1);
      if (znak == 0) break;
      naslednji = i + 1;
      return znak;
    }
  }
  return u'&';
}

char16_t ZnakNaprej(const char* besedilo, std::size_t p, std::size_t e) {
  std::size_t naslednji;
  return ZnakNaprej(besedilo, p, e, naslednji);
}

char16_t ZnakNazaj(const char* besedilo, std::size_t p, std::size_t e, std::size_t& zacetek) {
  if (p == 0 || p > e) {
    zacetek = p;
    return 0;
  }
  zacetek = p - 1;
  if (besedilo[p - 1] != ';') return Bajt(besedilo[p - 1]);
  // A zero byte ends the scan as it ends ZnakNaprej's, so that both
  // directions see the same entities.
  for (std::size_t q = p - 1; q-- > 0;) {
    const char b = besedilo[q];
    if (b == 0 || b == ';') break;
    if (b == '&') {
      const char16_t znak = DajZnakEntitete(besedilo + q + 1, p - 2 - q);
      if (znak == 0) break;
      zacetek = q;
      return znak;
    }
  }
  return u';';
}

char16_t ZnakNazaj(const char* besedilo, std::size_t p, std::size_t e) {
  std::size_t zacetek;
  return ZnakNazaj(besedilo, p, e, zacetek);
}

std::size_t DekodirajSgml(char16_t* izhod, std::size_t kapaciteta, const char* besedilo,
                          std::size_t dolzina) {
  if (besedilo == nullptr) dolzina = 0;
  std::size_t i = 0, s = 0;
  // The end of the last search for ";": the ";" itself, a zero byte or the
  // end of the text. It holds for every "&" before it, so a run of "&"
  // without ";" is searched once, not once per "&".
  std::size_t meja = 0;
  while (i < kapaciteta) {
    if (s >= dolzina || besedilo[s] == 0) {
      izhod[i] = 0;
      break;
    }
    if (besedilo[s] == '&') {
      if (meja <= s) {
        meja = s + 1;
        while (meja < dolzina && besedilo[meja] != 0 && besedilo[meja] != ';') ++meja;
      }
      if (meja < dolzina && besedilo[meja] == ';') {
        const char16_t znak = DajZnakEntitete(besedilo + s + 1, meja - s - 1);
        if (znak != 0) {
          izhod[i++] = znak;
          s = meja + 1;
          continue;
        }
      }
    }
    izhod[i++] = Bajt(besedilo[s++]);
  }
  return i;
}

bool SgmlKotJe(const char* besedilo, std::size_t dolzina) {
  if (besedilo == nullptr) return dolzina == 0;
  // The ";" looked for is the one the decoder takes, the first after the
  // "&" (a text with a zero byte is refused anyway). As in the decoder, one
  // search serves every "&" in front of the ";" it found, and once none is
  // left no "&" can open an entity.
  std::size_t meja = 0;
  bool podpicje = true;
  for (std::size_t i = 0; i < dolzina; ++i) {
    const char c = besedilo[i];
    if (c == 0 || static_cast<unsigned char>(c) >= 0x80) return false;
    if (c != '&' || !podpicje) continue;
    if (meja <= i) {
      const void* konec = std::memchr(besedilo + i + 1, ';', dolzina - i - 1);
      podpicje = konec != nullptr;
      if (!podpicje) continue;
      meja = static_cast<std::size_t>(static_cast<const char*>(konec) - besedilo);
    }
    if (DajZnakEntitete(besedilo + i + 1, meja - i - 1) != 0) return false;
  }
  return true;
}

T_REZULTAT DodeliSgml(RNizU& niz, const char* besedilo, std::size_t dolzina) {
  std::size_t n = 0;
  if (besedilo != nullptr) {
    while (n < dolzina && besedilo[n] != 0) ++n;
  }
  const T_REZULTAT r = niz.Rezerviraj(n, true);
  if (r != 0) return r;
  // Decoding writes no zero unit, so the length is the count written.
  niz.PrilagodiDolzino(DekodirajSgml(niz.Podatki(), n + 1, besedilo, n));
  return 0;
}
