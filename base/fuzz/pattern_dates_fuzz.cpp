// Asks the date, time and angle recognisers at every position of arbitrary
// text: a match stays inside the text, its parts inside the match, and
// every day, month, minute, second and fraction it reports lies in its
// range.
//
// The first byte chooses the orders asked of the date (an order code,
// with or without finding the order from the values); the other bytes are
// the text: 8-bit text with entities as it stands, and UTF-16 text of one
// unit per byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/pattern_dates.h"

namespace {

// Aborts with the broken property named, so the fuzzer reports the input.
void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// Start 1, end 0 is an element that was reset and not filled since.
template <class T>
bool Ponastavljen(const RRegElementP<T>& el) {
  return el.m_Zacetek == 1 && el.m_Konec == 0;
}

// A part of a match: reset, or a non-empty span inside [od, do).
template <class T>
bool Znotraj(const RRegElementP<T>& del, std::uint64_t od, std::uint64_t konec) {
  return Ponastavljen(del) || (del.Sodeluje() && del.m_Zacetek >= od && del.m_Konec <= konec);
}

template <class T, class M, class P>
void PreveriDatum(RRegElDatumP<T, M, P>& d, const T* t, std::uint64_t p, std::uint64_t n) {
  // Asked with zast 0; the answer must agree with Ujema.
  const bool ujema = d.Ujemi(t, p, n, 0);
  Preveri(ujema == d.Ujema(), "date: the answer agrees with the span");
  if (!ujema) {
    // A failure leaves start p + 1, end p, found order 0 and day, month and year reset, so no
    // value survives from an earlier position.
    Preveri(d.m_Zacetek == p + 1 && d.m_Konec == p, "date: failed at p");
    Preveri(d.m_NajdeniRed == 0 && Ponastavljen(d.m_Dan) && Ponastavljen(d.m_Mesec) &&
                Ponastavljen(d.m_Leto),
            "date: a failure resets the roles");
    return;
  }
  Preveri(d.m_Zacetek == p && d.m_Konec > p && d.m_Konec <= n, "date: the match is in the text");
  const std::uint64_t red = d.m_NajdeniRed;
  // The found order is one of seven single-bit codes.
  const bool znan =
      red == 1 || red == 2 || red == 4 || red == 8 || red == 16 || red == 32 || red == 64;
  Preveri(znan, "date: an order code is found");
  // Unless REG_DATUM_SAMODEJNO was asked, the found order equals the asked orders with the top bit
  // masked off.
  if ((d.m_ZahtevaniRedi & REG_DATUM_SAMODEJNO) == 0)
    Preveri(red == (d.m_ZahtevaniRedi & 0x7FFFFFFF), "date: the order asked is found");
  // Orders 1, 2 and 4 have day, month and year; 8 and 16 month and year; 32 and 64 day and month.
  // Every order has a month.
  const bool dan = red & (1 | 2 | 4 | 32 | 64);
  const bool leto = red & (1 | 2 | 4 | 8 | 16);
  Preveri(d.m_Mesec.Sodeluje() && d.m_Dan.Sodeluje() == dan && d.m_Leto.Sodeluje() == leto,
          "date: the roles of the order");
  Preveri(Znotraj(d.m_Dan, p, d.m_Konec) && Znotraj(d.m_Mesec, p, d.m_Konec) &&
              Znotraj(d.m_Leto, p, d.m_Konec),
          "date: the roles inside the match");
  // Months lie in 1 to 12 without overflow; a failure aborts here, so DNI below is indexed within
  // its bounds.
  Preveri(d.m_Mesec.m_Prekoracitev == 0 && d.m_Mesec.m_Vrednost >= 1 && d.m_Mesec.m_Vrednost <= 12,
          "date: a month");
  if (dan) {
    // February allows 29, as the day is not checked against the year; entry 0 is unused. Example:
    // month 4 allows days 1 to 30.
    static constexpr std::uint64_t DNI[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Preveri(d.m_Dan.m_Prekoracitev == 0 && d.m_Dan.m_Vrednost >= 1 &&
                d.m_Dan.m_Vrednost <= DNI[d.m_Mesec.m_Vrednost],
            "date: a day of that month");
  }
}

template <class T, class M>
void PreveriCas(RRegElCasP<T, M>& c, const T* t, std::uint64_t p, std::uint64_t n) {
  const bool ujema = c.Ujemi(t, p, n, 0);
  Preveri(ujema == c.Ujema(), "time: the answer agrees with the span");
  if (!ujema) {
    Preveri(c.m_Zacetek == p + 1 && c.m_Konec == p && Ponastavljen(c.m_Ure) &&
                Ponastavljen(c.m_Minute) && Ponastavljen(c.m_Sekunde) &&
                Ponastavljen(c.m_DelecSekunde),
            "time: failed at p, parts reset");
    return;
  }
  Preveri(c.m_Zacetek == p && c.m_Konec <= n, "time: the match is in the text");
  // Hours start the match; minutes take part and lie below 60.
  Preveri(c.m_Ure.m_Zacetek == p && c.m_Minute.Sodeluje() && c.m_Minute.VrednostPod(60),
          "time: hours and minutes");
  std::uint64_t konec = c.m_Minute.m_Konec;
  // Seconds and fraction are optional; konec follows the last present part, and a fraction needs
  // seconds and lies below 1000.
  if (!Ponastavljen(c.m_Sekunde)) {
    Preveri(c.m_Sekunde.Sodeluje() && c.m_Sekunde.VrednostPod(60), "time: seconds");
    konec = c.m_Sekunde.m_Konec;
  }
  if (!Ponastavljen(c.m_DelecSekunde)) {
    Preveri(
        c.m_Sekunde.Sodeluje() && c.m_DelecSekunde.Sodeluje() && c.m_DelecSekunde.VrednostPod(1000),
        "time: a fraction after seconds");
    konec = c.m_DelecSekunde.m_Konec;
  }
  // The match ends exactly where its last part ends, so no trailing text is taken.
  Preveri(c.m_Konec == konec, "time: the match ends with its last part");
}

template <class T, class M>
void PreveriKot(RRegElKotP<T, M>& k, const T* t, std::uint64_t p, std::uint64_t n) {
  const bool ujema = k.Ujemi(t, p, n, 0);
  Preveri(ujema == k.Ujema(), "angle: the answer agrees with the span");
  if (!ujema) {
    Preveri(k.m_Zacetek == p + 1 && k.m_Konec == p && Ponastavljen(k.m_Stopinje) &&
                Ponastavljen(k.m_Minute) && Ponastavljen(k.m_Sekunde) && Ponastavljen(k.m_Rep),
            "angle: failed at p, parts reset");
    return;
  }
  Preveri(k.m_Zacetek == p && k.m_Konec > p && k.m_Konec <= n, "angle: the match is in the text");
  // An angle needs degrees, minutes or seconds; m_Rep too must lie inside the match.
  Preveri(k.m_Stopinje.Sodeluje() || k.m_Minute.Sodeluje() || k.m_Sekunde.Sodeluje(),
          "angle: degrees, minutes or seconds");
  Preveri(Znotraj(k.m_Stopinje, p, k.m_Konec) && Znotraj(k.m_Minute, p, k.m_Konec) &&
              Znotraj(k.m_Sekunde, p, k.m_Konec) && Znotraj(k.m_Rep, p, k.m_Konec),
          "angle: the parts inside the match");
  // Minutes and seconds, when set, lie below 60.
  Preveri(Ponastavljen(k.m_Minute) || k.m_Minute.VrednostPod(60), "angle: minutes");
  Preveri(Ponastavljen(k.m_Sekunde) || k.m_Sekunde.VrednostPod(60), "angle: seconds");
}

// The tokenizer's digit sets.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // An empty input has no flag byte and is skipped.
  if (n == 0) return 0;
  // The low three bits pick the order code: one of the seven single codes, or 3, codes 1 and 2
  // together.
  static constexpr std::uint64_t REDI[8] = {1, 2, 4, 8, 16, 32, 64, 3};
  // The top bit adds REG_DATUM_SAMODEJNO. Example: byte 0x83 picks REDI[3] = 8 with it; byte 0x07
  // asks for 3 without it.
  const std::uint64_t redi =
      REDI[podatki[0] & 7] | ((podatki[0] & 0x80) != 0 ? REG_DATUM_SAMODEJNO : 0);
  // Every position is asked: a short text keeps the runs many.
  const std::size_t dolzina = n - 1 < 256 ? n - 1 : 256;
  // Exactly the text's units and no terminator, so that any read past it is seen.
  std::unique_ptr<char16_t[]> t(new char16_t[dolzina == 0 ? 1 : dolzina]);
  std::unique_ptr<char[]> t8(new char[dolzina == 0 ? 1 : dolzina]);
  // Both texts hold the same byte values, the UTF-16 one a unit per byte.
  for (std::size_t i = 0; i < dolzina; ++i) {
    t[i] = podatki[i + 1];
    t8[i] = static_cast<char>(podatki[i + 1]);
  }

  // Static recognisers are built once per process and reused for every input.
  static RRegElDatumP<char16_t, RRegElMaskaP<char16_t>, RRegElPresledekP<char16_t>> datum(0);
  static RRegElCasP<char16_t, RRegElMaskaP<char16_t>> cas;
  static RRegElDatumP<char, RRegElMaskaSGML, RRegElPresledekSGML> datum8(0, STEVKE8, ".-");
  static RRegElCasP<char, RRegElMaskaSGML> cas8(STEVKE8, ":", ",&#x066b;");
  static RRegElKotP<char, RRegElMaskaSGML> kot8(STEVKE8, "&deg;", "'", "&quot;");
  // The asked orders are set on each input, as the statics otherwise keep the previous input's
  // value.
  datum.m_ZahtevaniRedi = redi;
  datum8.m_ZahtevaniRedi = redi;
  // p runs through dolzina, so the position just past the text is asked too.
  for (std::uint64_t p = 0; p <= dolzina; ++p) {
    PreveriDatum(datum, t.get(), p, dolzina);
    PreveriCas(cas, t.get(), p, dolzina);
    PreveriDatum(datum8, t8.get(), p, dolzina);
    PreveriCas(cas8, t8.get(), p, dolzina);
    PreveriKot(kot8, t8.get(), p, dolzina);
  }
  return 0;
}
