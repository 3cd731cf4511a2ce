// Drives the address recognisers over arbitrary bytes. The first byte
// chooses the flags; the rest is the text, read as 8-bit SGML text by all
// seven 8-bit recognisers and, one byte a unit, as UTF-16 text by the wide
// IPv4 address and telephone number. Each is asked at every position: it
// must stay inside the text, keep a consistent span, keep every part that
// took part inside its match, hold the range of what it read, and answer
// the same when asked again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/pattern_addresses.h"
#include "base/pattern_sgml.h"

namespace {

// Aborts with the broken property named, so the fuzzer reports the input.
void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

template <class T>
void PreveriRazpon(const RRegElementP<T>& el, bool ujema, std::uint64_t p, std::uint64_t e) {
  // A match starts at p, is not empty and ends within e; a failure leaves start p + 1 and end p,
  // an empty reversed span.
  if (ujema)
    Preveri(el.m_Zacetek == p && el.m_Konec > p && el.m_Konec <= e, "a match lies in the text");
  else
    Preveri(el.m_Zacetek == p + 1 && el.m_Konec == p, "a failure has the failed span");
}

// A part that took part lies inside its recogniser's match.
template <class T>
void PreveriDel(const RRegElementP<T>& celota, const RRegElementP<T>& del) {
  // A recogniser without a match, or a part that did not take part, is not checked.
  if (!celota.Ujema() || !del.Sodeluje()) return;
  Preveri(del.m_Zacetek >= celota.m_Zacetek && del.m_Konec <= celota.m_Konec,
          "a part lies inside the match");
}

// Asked again at the same place (at some places: asking costs), an element
// answers the same.
template <class T>
bool Vprasaj(RRegElementP<T>& el, const T* t, std::uint64_t p, std::uint64_t e,
             std::uint32_t zast) {
  const bool prvic = el.Ujemi(t, p, e, zast);
  PreveriRazpon(el, prvic, p, e);
  // Every eighth position is asked again after Ponastavi, which must give start 1, end 0; the
  // second answer and end must equal the first. Example: in a 20-byte text positions 0, 8 and 16
  // are asked twice.
  if (p % 8 != 0) return prvic;
  const std::uint64_t konec = el.m_Konec;
  el.Ponastavi();
  Preveri(el.m_Zacetek == 1 && el.m_Konec == 0, "a reset element is reset");
  Preveri(el.Ujemi(t, p, e, zast) == prvic && el.m_Konec == konec, "asked again, the same");
  return prvic;
}

template <class T, class M>
void PreveriIPv4(const RRegElNaslovIPv4P<T, M>& ip) {
  if (!ip.Ujema()) return;
  // Address octets are below 256; mask octets are checked only when a mask took part.
  for (const auto& oktet : ip.m_Oktet) Preveri(oktet.VrednostPod(256), "octets below 256");
  if (ip.m_Maska.Sodeluje())
    for (const auto& oktet : ip.m_OktetMaske) Preveri(oktet.VrednostPod(256), "netmask octets");
  // A prefix length, when present, lies in 0 to 32, and a mask and a prefix never both take part.
  Preveri(!ip.m_DolzinaPredpone.Sodeluje() || ip.m_DolzinaPredpone.VrednostPod(33),
          "a prefix length below 33");
  Preveri(!(ip.m_Maska.Sodeluje() && ip.m_DolzinaPredpone.Sodeluje()), "one suffix at most");
  // Unless m_DovoljenaPripona is 1, the match ends where the address ends, so nothing after it was
  // read.
  Preveri(ip.m_DovoljenaPripona == 1 || ip.m_Konec == ip.m_Naslov.m_Konec, "no suffix allowed");
  PreveriDel(ip, ip.m_Naslov);
  PreveriDel(ip, ip.m_Maska);
  PreveriDel(ip, ip.m_DolzinaPredpone);
}

template <class T, class M, class P>
void PreveriTelefon(const RRegElTelefonskaStevilkaP<T, M, P>& tel) {
  // Without a match, no number may be left over from an earlier call.
  if (!tel.Ujema()) {
    Preveri(tel.m_Stevilka.Prazen(), "no number without a match");
    return;
  }
  // The collected number is nonempty and no longer than the span read.
  Preveri(!tel.m_Stevilka.Prazen(), "a number holds a digit at least");
  Preveri(tel.m_Stevilka.Dolzina() <= tel.m_Konec - tel.m_Zacetek, "the number is what was read");
}

// Ten digit sets, one for each value 0 to 9, each the ASCII digit followed by further characters
// written as SGML numeric references.
#define STEVKE8                                                             \
  "0&#x24ea;&#xff10;", "1&#x2460;&#x2474;&#x2776;&#x2780;&#x278a;&#xff11;", \
      "2&#x2461;&#x2475;&#x2777;&#x2781;&#x278b;&#xff12;",                  \
      "3&#x2462;&#x2476;&#x2778;&#x2782;&#x278c;&#xff13;",                  \
      "4&#x2463;&#x2477;&#x2779;&#x2783;&#x278d;&#xff14;",                  \
      "5&#x2464;&#x2478;&#x277a;&#x2784;&#x278e;&#xff15;",                  \
      "6&#x2465;&#x2479;&#x277b;&#x2785;&#x278f;&#xff16;",                  \
      "7&#x2466;&#x247a;&#x277c;&#x2786;&#x2790;&#xff17;",                  \
      "8&#x2467;&#x247b;&#x277d;&#x2787;&#x2791;&#xff18;",                  \
      "9&#x2468;&#x247c;&#x277e;&#x2788;&#x2792;&#xff19;"
// Label characters include the hyphen; the top-level set that follows is the same without it.
#define ZNAKI_OZNAKE "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"
#define ZNAKI_VRHNJE "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
// Reused by several URL part sets below, some with further characters appended.
#define ZNAKI_UPORABNIKA \
  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%!$&amp;'()*+,&semi;="

using M8 = RRegElMaskaSGML;

// Built once: the recognisers keep no state between inputs that matters.
struct Recognisers {
  RRegElNaslovIPv4P<char, M8> ip{1, STEVKE8, ".", "/"};
  RRegElTelefonskaStevilkaP<char, M8, RRegElPresledekSGML> telefon{"+", "0123456789*#",
                                                                   "()-&shy;&dash;&ndash;&mdash;/"};
  RRegElNaslovDNSP<char, M8> ime{ZNAKI_OZNAKE, ".", ZNAKI_VRHNJE};
  // Scheme alternatives are NUL-separated lists, in four groups, as four scheme elements are
  // counted below.
  RRegElNaslovURLP<char, M8, RRegElNizSGML> url{"https\0http\0",
                                                "ftp\0",
                                                "mailto\0",
                                                "file\0",
                                                ":",
                                                "/",
                                                ZNAKI_UPORABNIKA,
                                                ":",
                                                ZNAKI_UPORABNIKA ":",
                                                "@",
                                                STEVKE8,
                                                ".",
                                                ZNAKI_OZNAKE,
                                                ZNAKI_VRHNJE,
                                                ":",
                                                "/",
                                                ZNAKI_UPORABNIKA ":@/",
                                                "?",
                                                ZNAKI_UPORABNIKA ":@/?",
                                                "#",
                                                ZNAKI_UPORABNIKA ":@/?#"};
  RRegElNaslovEPostaP<char, M8> posta{
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._",
      "@",
      STEVKE8,
      ".",
      ZNAKI_OZNAKE,
      ZNAKI_VRHNJE};
  RRegElSmeskoP<char, M8> smesko{"O0", ":&semi;=>|8BP", "-'oxOX", "[(\\|/)]pdPD",
                                 "&#x2639;&#x263a;&#x263b;"};
  // Element symbols as a NUL-separated list: three letters first, then two, then one.
  RRegElKemijskaSpojinaP<char, M8, RRegElNizSGML> spojina{
      "Uub\0Uuo\0He\0Na\0Cl\0Fe\0H\0C\0N\0O\0S\0", "0123456789", "+-&minus;"};
  RRegElNaslovIPv4P<char16_t, RRegElMaskaP<char16_t>> ip16{1};
  RRegElTelefonskaStevilkaP<char16_t, RRegElMaskaP<char16_t>, RRegElPresledekP<char16_t>> telefon16{
      REG_TELEFON_PLUS};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // Longer texts add nothing but time: every recogniser is asked everywhere.
  if (n < 1 || n > 64) return 0;
  // Static, so construction is paid once per process.
  static Recognisers r;
  // The two low bits of the first byte go to every recogniser as zast.
  const std::uint32_t zast = podatki[0] & 3u;
  const std::size_t e = n - 1;
  // Exactly the text with no terminator, at least one unit so an empty text still has a pointer; a
  // read past e leaves the allocation, where memory tools see it.
  std::unique_ptr<char[]> t8(new char[e == 0 ? 1 : e]);
  std::unique_ptr<char16_t[]> t16(new char16_t[e == 0 ? 1 : e]);
  if (e != 0) std::memcpy(t8.get(), podatki + 1, e);
  // Each byte widens to one UTF-16 unit, so the wide recognisers see the same values below 256.
  for (std::size_t i = 0; i < e; ++i) t16[i] = podatki[1 + i];

  // p reaches e + 1 to ask at the end and one past it as well.
  for (std::uint64_t p = 0; p <= e + 1; ++p) {
    Vprasaj<char>(r.ip, t8.get(), p, e, zast);
    PreveriIPv4(r.ip);
    Vprasaj<char16_t>(r.ip16, t16.get(), p, e, zast);
    PreveriIPv4(r.ip16);
    Vprasaj<char>(r.telefon, t8.get(), p, e, zast);
    PreveriTelefon(r.telefon);
    Vprasaj<char16_t>(r.telefon16, t16.get(), p, e, zast);
    PreveriTelefon(r.telefon16);

    // A host name's labels and top-level domain take part together or not at all.
    if (Vprasaj<char>(r.ime, t8.get(), p, e, zast)) {
      PreveriDel(r.ime, r.ime.m_Oznake);
      PreveriDel(r.ime, r.ime.m_VrhnjaDomena);
      Preveri(r.ime.m_VrhnjaDomena.Sodeluje() == r.ime.m_Oznake.Sodeluje(),
              "labels only with a top level");
    }

    // All eight URL parts lie inside the match, a port is below 65536, IPv4 and a host name never
    // both take part, at most one scheme element matches, and an IPv4 host obeys the IPv4 rules.
    if (Vprasaj<char>(r.url, t8.get(), p, e, zast)) {
      const RRegElementP<char>* deli[] = {&r.url.m_Uporabnik,     &r.url.m_Geslo,   &r.url.m_IPv4,
                                          &r.url.m_ImeGostitelja, &r.url.m_Vrata,   &r.url.m_Pot,
                                          &r.url.m_Poizvedba,     &r.url.m_Fragment};
      for (const RRegElementP<char>* del : deli) PreveriDel(r.url, *del);
      Preveri(!r.url.m_Vrata.Sodeluje() || r.url.m_Vrata.VrednostPod(65536), "a port fits");
      Preveri(!(r.url.m_IPv4.Sodeluje() && r.url.m_ImeGostitelja.Sodeluje()), "one host");
      int sheme = r.url.m_Shema1.Ujema() + r.url.m_Shema2.Ujema() + r.url.m_Shema3.Ujema() +
                  r.url.m_Shema4.Ujema();
      Preveri(sheme <= 1, "one scheme at most");
      PreveriIPv4(r.url.m_IPv4);
    }

    // An e-mail address has exactly one host: an IPv4 address or a host name.
    if (Vprasaj<char>(r.posta, t8.get(), p, e, zast)) {
      PreveriDel(r.posta, r.posta.m_LokalniDel);
      PreveriDel(r.posta, r.posta.m_IPv4);
      PreveriDel(r.posta, r.posta.m_ImeGostitelja);
      Preveri(r.posta.m_IPv4.Sodeluje() != r.posta.m_ImeGostitelja.Sodeluje(), "one host");
    }

    // A smiley without a symbol part ends with its mouth.
    if (Vprasaj<char>(r.smesko, t8.get(), p, e, zast) && !r.smesko.m_Simbol.Sodeluje())
      Preveri(r.smesko.m_Usta.m_Konec == r.smesko.m_Konec, "a smiley ends with its mouth");

    // The compound gets only the span checks of Vprasaj.
    Vprasaj<char>(r.spojina, t8.get(), p, e, zast);
  }
  return 0;
}
