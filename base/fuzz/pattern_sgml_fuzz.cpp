// Drives the 8-bit pattern leaves over arbitrary bytes. The first byte
// chooses the flags, the second the length of a pattern text taken from
// what follows (a set, a string and extra separators); the rest is the text.
// Every leaf is asked at every position: it must stay inside the text, keep
// a consistent span, agree with its negation and with the character walker,
// and a string built from the characters read must match them again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/entities.h"
#include "base/pattern_sgml.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// The answer agrees with the span: [p, konec) on a match, the failed state
// at p otherwise.
void PreveriRazpon(const RRegElementP<char>& el, bool ujema, std::uint64_t p, std::uint64_t e) {
  if (ujema) {
    Preveri(el.m_Zacetek == p && el.m_Konec >= p && el.m_Konec <= e, "a match lies in the text");
  } else {
    Preveri(el.m_Zacetek == p + 1 && el.m_Konec == p, "a failure has the failed span");
  }
}

// Numeric references for the characters of a UTF-16 text, so that decoding
// gives back exactly those units.
std::string KotReference(const char16_t* znaki, std::size_t n) {
  std::string s;
  char buf[16];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "&#%u;", static_cast<unsigned>(znaki[i]));
    s += buf;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  if (n < 2) return 0;
  const std::uint32_t zast = podatki[0] & 3u;
  std::size_t dolzinaVzorca = podatki[1] % 32;
  if (dolzinaVzorca > n - 2) dolzinaVzorca = n - 2;
  // The pattern as a counted text of exactly its bytes, and zero-terminated
  // for the set constructors.
  std::unique_ptr<char[]> vzorec(new char[dolzinaVzorca == 0 ? 1 : dolzinaVzorca]);
  if (dolzinaVzorca != 0) std::memcpy(vzorec.get(), podatki + 2, dolzinaVzorca);
  const std::string vzorecZ(reinterpret_cast<const char*>(podatki + 2), dolzinaVzorca);

  const std::size_t e = n - 2 - dolzinaVzorca;
  std::unique_ptr<char[]> hramba(new char[e == 0 ? 1 : e]);
  if (e != 0) std::memcpy(hramba.get(), podatki + 2 + dolzinaVzorca, e);
  const char* t = hramba.get();

  RRegElNizSGML niz(vzorec.get(), dolzinaVzorca);
  RRegElMaskaSGML maska(vzorecZ.c_str());
  RRegElMaskaSGML nimaska(vzorecZ.c_str(), 1);
  RRegElPresledekSGML presledek;
  RRegElPresledekSGML nipresledek(1);
  RRegElKonecBesedeSGML konec(podatki[0] >> 2, vzorecZ.c_str());
  RRegElKonecBesedeSGML nikonec(podatki[0] >> 2, vzorecZ.c_str(), 1);
  RRegElZacetekBesedeSGML zacetek(podatki[0] >> 2, vzorecZ.c_str());
  RRegElPoljubenZnakSGML poljuben;
  RRegElZnakSGML znak(vzorecZ.c_str());
  Preveri(!JeNapaka(niz.Stanje()) && !JeNapaka(maska.Stanje()) && !JeNapaka(konec.Stanje()),
          "small leaves are built");

  // A leaf tree over all of them must run without reading outside the text.
  RRegElPonavljanjeP<char> presledki(&presledek);
  RRegElVejitevP<char> ena;
  ena.Dodaj(&niz);
  ena.Dodaj(&maska);
  ena.Dodaj(&poljuben);
  RRegElZaporedjeP<char> zap(&presledki, &ena, &konec);
  RRegElPonavljanjeP<char> vse(&zap);

  for (std::uint64_t p = 0; p <= e + 1; ++p) {
    std::size_t naslednji = p;
    ZnakNaprej(t, p, e, naslednji);

    const bool m = maska.Ujemi(t, p, e, zast);
    PreveriRazpon(maska, m, p, e);
    const bool nm = nimaska.Ujemi(t, p, e, zast);
    PreveriRazpon(nimaska, nm, p, e);
    if (p < e) {
      Preveri(m != nm, "a mask and its negation disagree before the end");
      Preveri((m ? maska.m_Konec : nimaska.m_Konec) == naslednji, "a mask takes one character");
    } else {
      Preveri(!m && !nm, "no mask matches at or past the end");
    }
    Preveri(m ? maska.m_Indeks >= 0 && static_cast<std::uint64_t>(maska.m_Indeks) <
                                           maska.m_Mnozica.Dolzina()
              : maska.m_Indeks == -1,
            "the index lies in the set");

    const bool s = presledek.Ujemi(t, p, e, zast);
    PreveriRazpon(presledek, s, p, e);
    const bool ns = nipresledek.Ujemi(t, p, e, zast);
    PreveriRazpon(nipresledek, ns, p, e);
    if (p < e) {
      Preveri(s != ns, "white space and its negation disagree before the end");
      Preveri((s ? presledek.m_Konec : nipresledek.m_Konec) == naslednji,
              "white space takes one character");
    }

    const bool k = konec.Ujemi(t, p, e, zast);
    const bool nk = nikonec.Ujemi(t, p, e, zast);
    const bool z = zacetek.Ujemi(t, p, e, zast);
    if (p <= e) {
      Preveri(k != nk, "a word end and its negation disagree");
      Preveri(!(k && z), "no position both starts and ends a word");
      Preveri(!k || konec.m_Konec == p, "a word end is zero width");
    } else {
      Preveri(!k && !nk && !z, "no word boundary past the end");
    }

    const bool a = poljuben.Ujemi(t, p, e, zast);
    PreveriRazpon(poljuben, a, p, e);
    Preveri(a == (p < e && t[p] != 0), "any character but a zero byte");
    Preveri(!a || poljuben.m_Konec > p, "any character takes a byte at least");

    PreveriRazpon(niz, niz.Ujemi(t, p, e, zast), p, e);
    PreveriRazpon(znak, znak.Ujemi(t, p, e, zast), p, e);
    // The whole tree walks on to the end: only a few starts, so that a long
    // input costs linear time.
    if (p == 0 || p == e / 2) PreveriRazpon(vse, vse.Ujemi(t, p, e, zast), p, e);

    // The characters read from p, written as references: that string
    // matches them again, with and without case, and ends where they end.
    if (p < e && p % 7 == 0) {
      char16_t znaki[6];
      std::size_t stevilo = 0, q = p;
      while (stevilo < 6 && q < e) {
        std::size_t za = q;
        const char16_t x = ZnakNaprej(t, q, e, za);
        if (x == 0) break;  // a zero byte: no string holds it
        znaki[stevilo++] = x;
        q = za;
      }
      if (stevilo != 0) {
        const std::string reference = KotReference(znaki, stevilo);
        RRegElNizSGML nazaj(reference.c_str());
        Preveri(nazaj.Ujemi(t, p, e, zast), "a string of the characters read matches them");
        Preveri(nazaj.m_Konec == q, "and ends where they end");
        RRegElMaskaSGML mnozica(reference.c_str());
        Preveri(mnozica.Ujemi(t, p, e, zast) && mnozica.m_Konec == naslednji,
                "a set of those characters matches the first");
      }
    }
  }
  return 0;
}
