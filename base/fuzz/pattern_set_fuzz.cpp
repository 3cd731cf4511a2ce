// Drives the tokenizer's pattern set over arbitrary 8-bit text, as the
// tokenizer asks it (flags 0): every member at every position and one past
// the end. A match must lie in the text, every part that took part inside
// its match, and what a member read in range (days and months, minutes and
// seconds, octets, ports).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/pattern_set.h"

namespace {

// Reports the broken rule on stderr and aborts, so the fuzzer records the input as a crash.
void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// Asks with flags 0 and checks the span either way: a match is non-empty and ends by e, and a
// failure leaves start at p + 1 and end at p. Since a match needs p < m_Konec <= e, any member
// that matches at p == e or p == e + 1 stops the run. The answer is returned so that callers
// inspect parts only after a match.
bool Vprasaj(RRegElementP<char>& el, const char* t, std::uint64_t p, std::uint64_t e) {
  const bool ujema = el.Ujemi(t, p, e, 0);
  if (ujema)
    Preveri(el.m_Zacetek == p && el.m_Konec > p && el.m_Konec <= e, "a match lies in the text");
  else
    Preveri(el.m_Zacetek == p + 1 && el.m_Konec == p, "a failure has the failed span");
  return ujema;
}

// A part that took part lies inside its recogniser's match.
void Del(const RRegElementP<char>& celota, const RRegElementP<char>& del) {
  // Parts that did not take part carry no meaningful span, so they are skipped.
  if (!del.Sodeluje()) return;
  Preveri(del.m_Zacetek >= celota.m_Zacetek && del.m_Konec <= celota.m_Konec,
          "a part lies inside the match");
}

// Takes any octet type that answers VrednostPod, so the address octets and the mask octets share
// one check.
template <class C>
void Oktet(const C& oktet) {
  Preveri(oktet.VrednostPod(256), "an octet below 256");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // Every member is asked everywhere: longer texts add only time.
  if (n > 32) return 0;
  // Built once and reused for every input, so each member still holds the state of its last ask.
  // That is why each part check follows directly after its own Vprasaj.
  static LnVzorciRezalnika* s = LnVzorciRezalnika::Ustvari();
  Preveri(s != nullptr, "the set is built");
  // Exactly n bytes with no terminator, so a read past the text is caught by the sanitizer. An
  // empty input still gets one byte so the pointer is valid, while e stays 0.
  std::unique_ptr<char[]> besedilo(new char[n == 0 ? 1 : n]);
  if (n != 0) std::memcpy(besedilo.get(), podatki, n);
  const char* t = besedilo.get();
  const std::uint64_t e = n;

  // Covers e + 2 positions, one past the end included. For n = 3 the loop asks p = 0, 1, 2, 3 and
  // 4.
  for (std::uint64_t p = 0; p <= e + 1; ++p) {
    if (Vprasaj(s->m_RimskiStevnik, t, p, e))
      Preveri(s->m_RimskiStevnik.m_Vrednost > 0, "a numeral has a value");

    // The sign, integer part and fraction must each lie inside the match, and at least one of the
    // integer part or the fraction must be present. The fraction's own three parts are checked
    // against the fraction, not against the whole match.
    if (Vprasaj(s->m_RacionalnoStevilo, t, p, e)) {
      const auto& r = s->m_RacionalnoStevilo;
      Del(r, r.m_Predznak);
      Del(r, r.m_CeliDel);
      Del(r, r.m_Ulomek);
      Preveri(r.m_CeliDel.Sodeluje() || r.m_Ulomek.Sodeluje(), "a number or a fraction");
      if (r.m_Ulomek.Sodeluje()) {
        Del(r.m_Ulomek, r.m_Ulomek.m_Stevec);
        Del(r.m_Ulomek, r.m_Ulomek.m_Crta);
        Del(r.m_Ulomek, r.m_Ulomek.m_Imenovalec);
      }
    }

    // The decimal separator and the decimals appear together or not at all. The same holds for the
    // exponent mark and the exponent.
    if (Vprasaj(s->m_DecimalnoStevilo, t, p, e)) {
      const auto& d = s->m_DecimalnoStevilo;
      const RRegElementP<char>* deli[] = {&d.m_Predznak,         &d.m_CeliDel,
                                          &d.m_DecimalnoLocilo,  &d.m_Decimalke,
                                          &d.m_OznakaEksponenta, &d.m_PredznakEksponenta,
                                          &d.m_Eksponent};
      for (const RRegElementP<char>* del : deli) Del(d, *del);
      Preveri(d.m_CeliDel.Sodeluje() || d.m_Decimalke.Sodeluje(), "digits before or after");
      Preveri(d.m_DecimalnoLocilo.Sodeluje() == d.m_Decimalke.Sodeluje(), "a separator, decimals");
      Preveri(d.m_OznakaEksponenta.Sodeluje() == d.m_Eksponent.Sodeluje(), "a mark, an exponent");
    }

    if (Vprasaj(s->m_MonetarnoStevilo, t, p, e)) {
      const auto& m = s->m_MonetarnoStevilo;
      Del(m, m.m_Valuta);
      Del(m, m.m_CeliDel);
      Del(m, m.m_Decimalke);
      // The winning alternative's index must lie in 0 to 10.
      Preveri(m.m_Valuta.Zmagovalec() >= 0 && m.m_Valuta.Zmagovalec() < 11, "one currency");
    }

    if (Vprasaj(s->m_NaslovIPv4, t, p, e)) {
      const auto& ip = s->m_NaslovIPv4;
      for (const auto& oktet : ip.m_Oktet) Oktet(oktet);
      // Mask octets are checked only when the mask took part.
      if (ip.m_Maska.Sodeluje())
        for (const auto& oktet : ip.m_OktetMaske) Oktet(oktet);
      Preveri(!ip.m_DolzinaPredpone.Sodeluje() || ip.m_DolzinaPredpone.VrednostPod(33),
              "a prefix length below 33");
      Del(ip, ip.m_Naslov);
      Del(ip, ip.m_Maska);
      Del(ip, ip.m_DolzinaPredpone);
    }

    if (Vprasaj(s->m_NaslovDNS, t, p, e)) {
      Del(s->m_NaslovDNS, s->m_NaslovDNS.m_Oznake);
      Del(s->m_NaslovDNS, s->m_NaslovDNS.m_VrhnjaDomena);
    }

    if (Vprasaj(s->m_NaslovURL, t, p, e)) {
      const auto& u = s->m_NaslovURL;
      const RRegElementP<char>* deli[] = {
          &u.m_Shema1, &u.m_Shema2,        &u.m_Shema3, &u.m_Shema4, &u.m_Uporabnik, &u.m_Geslo,
          &u.m_IPv4,   &u.m_ImeGostitelja, &u.m_Vrata,  &u.m_Pot,    &u.m_Poizvedba, &u.m_Fragment};
      for (const RRegElementP<char>* del : deli) Del(u, *del);
      // Ujema() values are summed as bools, so at most one of the four scheme alternatives may
      // have matched.
      Preveri(
          u.m_Shema1.Ujema() + u.m_Shema2.Ujema() + u.m_Shema3.Ujema() + u.m_Shema4.Ujema() <= 1,
          "one scheme at most");
      Preveri(!(u.m_IPv4.Sodeluje() && u.m_ImeGostitelja.Sodeluje()), "one host");
      Preveri(!u.m_Vrata.Sodeluje() || u.m_Vrata.VrednostPod(65536), "a port below 65536");
      if (u.m_IPv4.Sodeluje())
        for (const auto& oktet : u.m_IPv4.m_Oktet) Oktet(oktet);
    }

    if (Vprasaj(s->m_NaslovEPosta, t, p, e)) {
      const auto& m = s->m_NaslovEPosta;
      Del(m, m.m_LokalniDel);
      Del(m, m.m_IPv4);
      Del(m, m.m_ImeGostitelja);
      // The != requires exactly one host form, never both and never neither.
      Preveri(m.m_IPv4.Sodeluje() != m.m_ImeGostitelja.Sodeluje(), "one host");
    }

    if (Vprasaj(s->m_Smesko, t, p, e)) {
      const auto& m = s->m_Smesko;
      // A symbol stands instead of a face: with it, eyes and mouth must be absent. Otherwise the
      // face parts lie inside the match and the mouth ends it.
      if (m.m_Simbol.Sodeluje()) {
        Preveri(!m.m_Oci.Sodeluje() && !m.m_Usta.Sodeluje(), "a symbol stands alone");
      } else {
        Del(m, m.m_Avreola);
        Del(m, m.m_Oci);
        Del(m, m.m_Nos);
        Preveri(m.m_Usta.m_Konec == m.m_Konec, "a smiley ends with its mouth");
      }
    }

    if (Vprasaj(s->m_Datum, t, p, e)) {
      const auto& d = s->m_Datum;
      Del(d, d.m_Dan);
      Del(d, d.m_Mesec);
      Del(d, d.m_Leto);
      Preveri(d.m_Mesec.VrednostMed(1, 12), "a month");
      Preveri(!d.m_Dan.Sodeluje() || d.m_Dan.VrednostMed(1, 31), "a day");
      // A zero order would mean the date matched without settling which field is which.
      Preveri(d.m_NajdeniRed != 0, "an order found");
    }

    if (Vprasaj(s->m_Cas, t, p, e)) {
      const auto& c = s->m_Cas;
      Del(c, c.m_Ure);
      Del(c, c.m_Minute);
      Del(c, c.m_Sekunde);
      Del(c, c.m_DelecSekunde);
      Preveri(c.m_Minute.VrednostPod(60), "minutes");
      Preveri(!c.m_Sekunde.Sodeluje() || c.m_Sekunde.VrednostPod(60), "seconds");
      Preveri(!c.m_DelecSekunde.Sodeluje() || c.m_DelecSekunde.VrednostPod(1000), "a fraction");
    }

    if (Vprasaj(s->m_Kot, t, p, e)) {
      const auto& k = s->m_Kot;
      Del(k, k.m_Stopinje);
      Del(k, k.m_Minute);
      Del(k, k.m_Sekunde);
      Del(k, k.m_Rep);
      Preveri(!k.m_Minute.Sodeluje() || k.m_Minute.VrednostPod(60), "angle minutes");
      Preveri(!k.m_Sekunde.Sodeluje() || k.m_Sekunde.VrednostPod(60), "angle seconds");
    }

    // The number read must be non-empty and no longer than the matched span, m_Konec - p.
    if (Vprasaj(s->m_TelefonskaStevilka, t, p, e))
      Preveri(
          !s->m_TelefonskaStevilka.m_Stevilka.Prazen() &&
              s->m_TelefonskaStevilka.m_Stevilka.Dolzina() <= s->m_TelefonskaStevilka.m_Konec - p,
          "the number is what was read");

    // Only the span rules apply; the compound exposes no parts that are checked here.
    Vprasaj(s->m_KemijskaSpojina, t, p, e);
  }
  return 0;
}
