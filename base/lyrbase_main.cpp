// lyrbase: shows the base library at work from the command line.
//   lyrbase demo        error mapping, formatting, code page 1250, characters and strings
//   lyrbase read FILE   reads a file through the 512-byte buffered file
#include <cstdio>
#include <cstring>
#include <string>

#include "base/characters.h"
#include "base/codepage.h"
#include "base/file.h"
#include "base/result.h"
#include "base/rstring.h"
#include "platform/utf8.h"

namespace {

// Turns the UTF-16 text into UTF-8 so that printf can show it.
std::string Utf8(const RNizU& niz) { return plat::Utf8FromUtf16(niz.Pogled()); }

// Goes through an RNizU built from the 8-bit data, the same conversion the code page demo relies
// on to show its bytes again as UTF-16.
std::string Utf8(const RNizA& niz) {
  RNizU u(niz.Podatki());
  return Utf8(u);
}

int Demo() {
  std::puts("Error mapping (Win32 number -> result code, default 0x80000007):");
  // Each number is mapped with NAP_ODPIRANJE as the fallback code, which is what the heading's
  // default refers to.
  const DWORD napake[] = {0, 2, 5, 32, 183, 1073, 12002, 7};
  for (DWORD n : napake) {
    RNizA vrstica(Oblikovano, "  %5lu -> 0x%08lX", n,
                  static_cast<DWORD>(PretvoriNapako(n, NAP_ODPIRANJE)));
    std::puts(vrstica.Podatki());
  }

  std::puts("\nFormatting (UTF-16 formats, C library conventions):");
  RNizU u(Oblikovano, u"[%-12s] [%#010x] [%I64d] [%hs]", u"Čebelica", 0xBEEFu,
          static_cast<long long>(-1234567890123), "ozko");
  std::printf("  %s\n", Utf8(u).c_str());
  // The length printed next is expected to equal the length that the first formatting produced.
  u.DodajOblikovano(u" + %5.1f%%", 0);  // %f is not a conversion of the library
  std::printf("  a format in error leaves the string as it was: length %llu\n",
              static_cast<unsigned long long>(u.Dolzina()));

  std::puts("\nCode page 1250:");
  RNizA a(u"Šuštarjev škrjanček žvrgoli €");
  std::printf("  %llu bytes:", static_cast<unsigned long long>(a.Dolzina()));
  // Dumps each byte of the code page form, one hexadecimal pair per character the code page could
  // encode.
  for (std::uint64_t i = 0; i < a.Dolzina(); ++i) {
    std::printf(" %02X", static_cast<unsigned char>(a[i]));
  }
  std::printf("\n  back to UTF-16 and out as UTF-8: %s\n", Utf8(a).c_str());
  RNizA b(u"漢字 ok");
  std::printf("  units the code page lacks become '?': %s\n", b.Podatki());

  std::puts("\nCharacters (the library's own tables, no locale):");
  std::printf("  compare \"ŠKOLJKA\" with \"školjka\" without case: %lld\n",
              static_cast<long long>(PrimerjajBrezVelikosti(u"ŠKOLJKA", u"školjka")));
  std::printf("  U+00A0 is white space: %s; \"€\" is punctuation: %s\n",
              JePresledek(0x00A0) ? "yes" : "no", JeLocilo(u'€') ? "yes" : "no");
  const char16_t* stevila[] = {u"  -12", u"0x1F", u"-9223372036854775808", u"99999999999999999999"};
  for (const char16_t* s : stevila) {
    // z is reset for every string, because PretvoriVStevilo writes its flags there and
    // PredznacenoStevilo reads them to turn the unsigned v into a signed value.
    BYTE z = 0;
    std::uint64_t v = PretvoriVStevilo(s, static_cast<std::size_t>(-1), 0, z);
    std::printf("  \"%s\" reads as %lld (flags %d)\n", plat::Utf8FromUtf16(s).c_str(),
                static_cast<long long>(PredznacenoStevilo(v, z)), z);
  }

  std::puts("\nString growth (appending one character at a time):");
  RNizA rast;
  // Single-character appends show how capacity grows beyond the length.
  for (int i = 0; i < 200; ++i) rast.DodajZnak('x');
  std::printf("  200 characters: length %llu, capacity %llu\n",
              static_cast<unsigned long long>(rast.Dolzina()),
              static_cast<unsigned long long>(rast.Kapaciteta()));
  return 0;
}

// Statuses that are not listed are told apart only by sign: negative ones are errors and the rest
// are notes.
const char* OpisStanja(T_REZULTAT stanje) {
  switch (stanje) {
    case REZ_V_REDU: return "success";
    case ZOSN_E_KONECPODATKOV: return "end of data";
    case NAP_NI_DATOTEKE: return "file not found";
    case NAP_NI_POTI: return "path not found";
    case NAP_DOSTOP: return "access denied";
    case NAP_SOUPORABA: return "sharing violation";
    case NAP_BRANJE: return "read failed";
    default: return stanje < 0 ? "error" : "note";
  }
}

// Reads the file in pieces of varying size (small ones through the window,
// some larger than the window, which go straight to the file) and checks
// that every byte of the size came.
int Beri(const char* ime) {
  const std::u16string ime16 = plat::Utf16FromUtf8(ime);
  RMedFizDatoteka datoteka(ime16.c_str());
  if (datoteka.Stanje() < 0) {
    std::printf("%s: cannot open: status 0x%08X (%s)\n", ime,
                static_cast<unsigned>(datoteka.Stanje()), OpisStanja(datoteka.Stanje()));
    return 1;
  }
  const std::uint64_t velikost = datoteka.Velikost();
  // The sizes repeat in a cycle; the largest, 2000, exactly fills medpomnilnik.
  static const std::uint64_t kosi[] = {1, 4, 7, 16, 100, 513, 4, 2000, 3};
  BYTE medpomnilnik[2000];
  std::uint64_t prebrano = 0;
  std::uint64_t vsota = 0;
  // The loop has no other exit, so it relies on the file setting a negative status once reading
  // ends or fails.
  for (std::size_t i = 0;; ++i) {
    const std::uint64_t n = datoteka.Beri(medpomnilnik, kosi[i % std::size(kosi)]);
    // A rolling checksum: for the bytes 65 and 66, vsota becomes 65, then 65*31+66 = 2081.
    for (std::uint64_t j = 0; j < n; ++j) vsota = (vsota * 31 + medpomnilnik[j]) % 4294967291u;
    // The bytes of a piece are counted before the status is checked, so a short last piece still
    // counts.
    prebrano += n;
    if (datoteka.Stanje() < 0) break;
  }
  const T_REZULTAT stanje = datoteka.Stanje();
  std::printf("%s: size %llu bytes, read %llu bytes, checksum %08llX, final status 0x%08X (%s)\n",
              ime, static_cast<unsigned long long>(velikost),
              static_cast<unsigned long long>(prebrano), static_cast<unsigned long long>(vsota),
              static_cast<unsigned>(stanje), OpisStanja(stanje));
  // Success needs both the end-of-data status and every byte of the size; the loop only stops on a
  // negative status, so that status is necessarily the one it ended on.
  return stanje == ZOSN_E_KONECPODATKOV && prebrano == velikost ? 0 : 1;
}

void Navodila() {
  std::fputs("usage: lyrbase demo\n       lyrbase read FILE\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
  // "demo" ignores any further arguments, while "read" needs exactly one file name; anything else
  // prints the usage and exits with 2.
  if (argc >= 2 && std::strcmp(argv[1], "demo") == 0) return Demo();
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Beri(argv[2]);
  Navodila();
  return 2;
}
