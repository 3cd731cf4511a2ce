// lyrbase: shows the base library at work from the command line.
//   lyrbase demo   error mapping, formatting, code page 1250, characters and strings
#include <cstdio>
#include <cstring>
#include <string>

#include "base/characters.h"
#include "base/codepage.h"
#include "base/result.h"
#include "base/rstring.h"
#include "platform/utf8.h"

namespace {

std::string Utf8(const RNizU& niz) { return plat::Utf8FromUtf16(niz.Pogled()); }

std::string Utf8(const RNizA& niz) {
  RNizU u(niz.Podatki());
  return Utf8(u);
}

int Demo() {
  std::puts("Error mapping (Win32 number -> result code, default 0x80000007):");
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
  u.DodajOblikovano(u" + %5.1f%%", 0);  // %f is not a conversion of the library
  std::printf("  a format in error leaves the string as it was: length %llu\n",
              static_cast<unsigned long long>(u.Dolzina()));

  std::puts("\nCode page 1250:");
  RNizA a(u"Šuštarjev škrjanček žvrgoli €");
  std::printf("  %llu bytes:", static_cast<unsigned long long>(a.Dolzina()));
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
    BYTE z = 0;
    std::uint64_t v = PretvoriVStevilo(s, static_cast<std::size_t>(-1), 0, z);
    std::printf("  \"%s\" reads as %lld (flags %d)\n", plat::Utf8FromUtf16(s).c_str(),
                static_cast<long long>(PredznacenoStevilo(v, z)), z);
  }

  std::puts("\nString growth (appending one character at a time):");
  RNizA rast;
  for (int i = 0; i < 200; ++i) rast.DodajZnak('x');
  std::printf("  200 characters: length %llu, capacity %llu\n",
              static_cast<unsigned long long>(rast.Dolzina()),
              static_cast<unsigned long long>(rast.Kapaciteta()));
  return 0;
}

void Navodila() {
  std::fputs("usage: lyrbase demo\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "demo") == 0) return Demo();
  Navodila();
  return 2;
}
