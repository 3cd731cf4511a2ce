// The first disambiguation pass over a whole sentence, before it is cut into
// clauses: word-level rules on the tagger's analyses (marked tags, verb
// pairs, the language's pair and triple hooks, the user dictionary's
// rejections, capitals and proper names, name sequences, words before
// punctuation, multi-word entries). It only marks analyses rejected and,
// except for two fixed expressions, never a token's last surviving one.
#include <cstring>

#include "language/common/character_helpers.h"
#include "language/parser/parser.h"
#include "language/parser/parser_internal.h"

namespace {

using lnp::Zavrnjena;

// The number of characters when every character that begins before the
// limit (bytes of the text) is a capital letter; an entity is one character.
std::int32_t DolzinaVelikih(const char* t, std::int32_t meja) {
  if (!t || meja <= 0) return 0;
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < meja && t[i];) {
    if (!JeVelikaCrka(t + i)) return 0;
    ++n;
    if (t[i] == '&') {
      ++i;
      while (i < meja && t[i] && t[i] != ';') ++i;
      if (i < meja && t[i] == ';') ++i;
    } else {
      ++i;
    }
  }
  return n;
}

// A token of the whole container and its analyses (none outside it), for
// the rule that looks at the tokens in front of a sentence.
const T_LNANALIZABESEDE* AnalizeVsebnika(const LnPodatkiBesedila& v, std::int32_t t,
                                         std::int32_t* stevilo) {
  *stevilo = 0;
  if (t < 0 || t >= v.m_SteviloBesed) return nullptr;
  const std::int32_t prva = v.m_BesedaPrvaAnaliza[t];
  const std::int32_t n = v.m_BesedaSteviloAnaliz[t];
  if (n <= 0 || prva < 0 || prva >= v.m_SteviloAnaliz) return nullptr;
  *stevilo = n < v.m_SteviloAnaliz - prva ? n : v.m_SteviloAnaliz - prva;
  return v.m_Analize + prva;
}

bool BesedaVsebnika(const LnPodatkiBesedila& v, std::int32_t t) {
  return t >= 0 && t < v.m_SteviloBesed && v.m_BesedaLocilo[t] == 0;
}

// The sentence's tokens that the container holds.
std::int32_t Besed(const LnAnaliza1& p) {
  const std::int64_t v = static_cast<std::int64_t>(p.m_pVhod->m_SteviloBesed) - p.m_PrvaBeseda;
  if (p.m_PrvaBeseda < 0 || v <= 0) return 0;
  return p.m_SteviloBesed < v ? p.m_SteviloBesed : static_cast<std::int32_t>(v);
}

// The rules of the pass, in their order, over parser p's current sentence.
class PrviPrehod {
 public:
  explicit PrviPrehod(LnAnaliza1& p) : p_(p), n_(Besed(p)) {}

  void Izvedi() {
    OznaceneOznake();
    if (n_ >= 2) GlagoliBrezKasnejsih();
    ParniGlagoli();
    GlagoliBrezPodatkov();
    ZetoniPoVrsti();
    if (p_.m_pBesedilo) {
      VelikeZacetnice();
      ImenaInPriimki();
    }
    PredLocili();
    PoBesedi();
    if (n_ > 3 && p_.m_pBesedilo) VelikiPar();
    if (n_ >= 2) SamostalnikiPoStevnikih();
    VecbesednaGesla();
  }

 private:
  std::int32_t Stevilo(std::int32_t w) const { return p_.SteviloAnaliz(w); }
  T_LNANALIZABESEDE* Analize(std::int32_t w) const { return p_.Analize(w); }
  LnOznaka Oznaka(const T_LNANALIZABESEDE& a) const { return p_.OznakaAnalize(a); }
  bool Beseda(std::int32_t w) const { return p_.JeNavadnaBeseda(w); }
  bool Je(std::int32_t w, const char* s) const { return p_.JeBeseda(w, s) != 0; }
  bool Velika(std::int32_t w) const {
    std::int32_t d = 0;
    const char* t = p_.BesediloZetona(w, &d);
    return t && d > 0 && JeVelikaCrka(t);
  }
  bool VseVelike(std::int32_t w) const {
    std::int32_t d = 0;
    const char* t = p_.BesediloZetona(w, &d);
    return DolzinaVelikih(t, d) != 0;
  }
  // A proper entry: written with a capital initial or in capitals.
  bool Lastno(const T_LNANALIZABESEDE& a) const { return (p_.m_pZbirka->DajRazredGesla(a.geslo) & 3) != 0; }
  // The first extra value: the link of an analysis to its lexicon record.
  static std::uint32_t Povezava(const T_LNANALIZABESEDE& a) { return DajZnacilko(a, 0); }

  template <class Test>
  void Zavrzi(std::int32_t w, Test test, bool odZadaj = false) {
    lnp::ZavrziIzbrane(p_, w, test, odZadaj);
  }
  template <class Test>
  bool Ima(std::int32_t w, Test test) const {
    return lnp::ImaZivo(p_, w, test);
  }

  // R1: tags marked "z" at 18.
  void OznaceneOznake() {
    for (std::int32_t w = 0; w < n_; ++w) {
      Zavrzi(w, [](const T_LNANALIZABESEDE&, const LnOznaka& o) { return o[18] == 'z'; });
    }
  }

  // R2: a verb reading "x" at 2 needs a later "u" reading, or a "z" one
  // after "zu".
  void GlagoliBrezKasnejsih() {
    for (std::int32_t v = 0; v + 1 < n_; ++v) {
      const std::int32_t n = Stevilo(v);
      T_LNANALIZABESEDE* a = Analize(v);
      for (std::int32_t i = 0; i < n; ++i) {
        if (Zavrnjena(a[i])) continue;
        const LnOznaka o = Oznaka(a[i]);
        if (o[0] != 'G' || o[2] != 'x') continue;
        const std::int64_t e = static_cast<std::int64_t>(v) + a[i].steviloBesed;
        bool ohrani = false;
        for (std::int64_t t = e; !ohrani && t < n_; ++t) {
          const std::int32_t w = static_cast<std::int32_t>(t);
          ohrani = Ima(w, [&](const T_LNANALIZABESEDE&, const LnOznaka& b) {
            return b[0] == 'G' && (b[2] == 'u' || (b[2] == 'z' && w > 0 && Je(w - 1, "zu")));
          });
        }
        if (ohrani || e >= n_) continue;
        const std::int32_t w = static_cast<std::int32_t>(e);
        if (Beseda(w) && !Je(w, "und") && !Je(w, "oder")) p_.ZavrziAnalizo(v, i);
      }
    }
  }

  // R3: readings "x" at 2 and "p" at 10 of one verb go in pairs.
  void ParniGlagoli() {
    for (std::int32_t t = 0; t < n_; ++t) {
      const std::int32_t n = Stevilo(t);
      T_LNANALIZABESEDE* a = Analize(t);
      for (std::int32_t i = 0; i < n; ++i) {
        if (Zavrnjena(a[i])) continue;
        const LnOznaka o = Oznaka(a[i]);
        if (o[0] != 'G' || (o[2] != 'x' && o[10] != 'p')) continue;
        const bool prvi = o[2] == 'x';
        const std::uint32_t geslo = a[i].geslo;
        bool par = false;
        const std::int32_t od = prvi ? 0 : t + 1;
        const std::int32_t do_ = prvi ? t : n_;
        for (std::int32_t w = od; !par && w < do_; ++w) {
          par = Ima(w, [&](const T_LNANALIZABESEDE& b, const LnOznaka& ob) {
            return b.geslo == geslo && ob[0] == 'G' && (prvi ? ob[10] == 'p' : ob[2] == 'x');
          });
        }
        if (!par) p_.ZavrziAnalizo(t, i);
      }
    }
  }

  // R4: after a verb reading with a link, the token's other verb readings
  // without one need the user dictionary's data.
  void GlagoliBrezPodatkov() {
    for (std::int32_t t = 0; t < n_; ++t) {
      const std::int32_t n = Stevilo(t);
      T_LNANALIZABESEDE* a = Analize(t);
      bool videna = false;
      for (std::int32_t i = 0; i < n; ++i) {
        if (Zavrnjena(a[i])) continue;
        const LnOznaka o = Oznaka(a[i]);
        if (o[0] != 'G') continue;
        const std::uint32_t povezava = Povezava(a[i]);
        if (povezava != 0) {
          videna = true;
          continue;
        }
        if (videna && o[1] != 'v' &&
            !p_.m_pZbirka->PoisciGE(a[i].geslo, a[i].oznaka & LN_OZNAKA_ODMIK)) {
          p_.ZavrziAnalizo(t, i);
        }
      }
    }
  }

  // R5: the language's pair and triple rules, the user dictionary's
  // rejections, noun classes, and two fixed expressions.
  void ZetoniPoVrsti() {
    const bool anglescina = p_.m_pZbirka->IzvorniJezik() == 2;
    for (std::int32_t c = 0; c < n_; ++c) {
      if (c + 1 < n_ && Beseda(c) && Beseda(c + 1)) {
        p_.RazdvoumiPar(c);
        if (c + 2 < n_ && (Beseda(c + 2) || anglescina)) p_.RazdvoumiTrojico(c);
        ZavrnitveSlovarja(c);
        RazrediSamostalnikov(c);
      } else if (c + 2 < n_) {
        if (Beseda(c) && !Beseda(c + 1) && Beseda(c + 2) && Je(c, "pravi") && Je(c + 1, ",") &&
            Je(c + 2, "da")) {
          p_.ZavrziGeslo(c, 22);  // "pravi+P*"
        }
        if (!Beseda(c) && Beseda(c + 1) && Beseda(c + 2) && Je(c, ",") && Je(c + 1, "da") &&
            Je(c + 2, "je")) {
          p_.ZavrziGeslo(c + 1, 23);  // "dati+G*"
        }
      }
    }
  }

  void ZavrnitveSlovarja(std::int32_t c) {
    if (!p_.m_pBesedilo) return;
    const std::int32_t* vrste = nullptr;
    const std::int32_t* stevke = nullptr;
    const std::int32_t* vrednosti = nullptr;
    const std::int32_t k =
        p_.m_pZbirka->PoisciSK(p_.m_pBesedilo, p_.m_pVhod, p_.m_Poved, c, &vrste, &stevke, &vrednosti);
    if (k <= 0 || !vrste || !stevke || !vrednosti) return;
    for (std::int32_t j = 0; j < k; ++j) {
      // A rule's position may point anywhere: only tokens of the sentence
      // are touched.
      const std::int64_t w64 = static_cast<std::int64_t>(c) + stevke[j];
      if (w64 < 0 || w64 >= n_) continue;
      const std::int32_t w = static_cast<std::int32_t>(w64);
      const std::uint32_t v = static_cast<std::uint32_t>(vrednosti[j]);
      if (vrste[j] == 1) {
        Zavrzi(w, [v](const T_LNANALIZABESEDE& a, const LnOznaka&) {
          return (a.oznaka & LN_OZNAKA_ODMIK) == v;
        });
      } else if (vrste[j] == 2) {
        Zavrzi(w, [v](const T_LNANALIZABESEDE& a, const LnOznaka&) { return a.geslo == v; });
      }
    }
  }

  // Before a word that is only "Smm" readings (none singular nominative),
  // the "Siz" readings go.
  void RazrediSamostalnikov(std::int32_t c) {
    const std::int32_t n = Stevilo(c + 1);
    const T_LNANALIZABESEDE* a = Analize(c + 1);
    std::int32_t zivih = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      if (Zavrnjena(a[i])) continue;
      const LnOznaka o = Oznaka(a[i]);
      if (!o.Zacne("Smm") || (o[3] == 'e' && o[4] == 'i')) return;
      ++zivih;
    }
    if (zivih == 0) return;
    Zavrzi(c, [](const T_LNANALIZABESEDE&, const LnOznaka& o) { return o.Zacne("Siz"); });
  }

  // R6: capitals and proper entries.
  void VelikeZacetnice() {
    static const char* const kIzjeme[] = {
        "!Vas",         "!Vam",        "!Vi",          "!Otok",       "!Otoku",
        "!Va&scaron;",  "!Slovensko",  "!Slovenskem",  "!Slovenskega", "!Slovenskemu",
        "!Slovenskim",  "!Nizozemski", "!Hrva&scaron;ki", "!Angle&scaron;ki", "!Va&scaron;e",
        "!Bo&zcaron;i&ccaron;", "!Silvestrovo", "!Martinovo", "!Mali",
    };
    for (std::int32_t d = 0; d < n_; ++d) {
      if (!Beseda(d) || Stevilo(d) == 0) continue;
      const bool velika = Velika(d);
      const bool vseVelike = VseVelike(d);
      // A small word with an ordinary reading is not a name.
      if (!velika && !Je(d, "bled") &&
          Ima(d, [this](const T_LNANALIZABESEDE& a, const LnOznaka& o) {
            return !Lastno(a) && o[18] != 'y' && o[18] != 'Y';
          })) {
        Zavrzi(d, [this](const T_LNANALIZABESEDE& a, const LnOznaka&) { return Lastno(a); });
      }
      // A capital inside the sentence marks a name when there is one.
      if (d > 0 && velika && !vseVelike && (Beseda(d - 1) || ZacneZ(d - 1, ",;"))) {
        bool izjema = false;
        for (const char* z : kIzjeme) izjema = izjema || Je(d, z);
        if (!izjema &&
            Ima(d, [this](const T_LNANALIZABESEDE& a, const LnOznaka&) { return Lastno(a); })) {
          Zavrzi(d, [this](const T_LNANALIZABESEDE& a, const LnOznaka&) { return !Lastno(a); });
        }
      }
      // Entries written in capitals need a word in capitals, or capitals in
      // front of a hyphen.
      if (!vseVelike && !VelikePredVezajem(d)) {
        Zavrzi(d, [this](const T_LNANALIZABESEDE& a, const LnOznaka&) {
          return (p_.m_pZbirka->DajRazredGesla(a.geslo) & 2) != 0;
        });
      }
    }
  }

  bool ZacneZ(std::int32_t w, const char* znaki) const {
    std::int32_t d = 0;
    const char* t = p_.BesediloZetona(w, &d);
    return t && d > 0 && t[0] && std::strchr(znaki, t[0]) != nullptr;
  }

  // The first "-" at byte h >= 2 with capitals in the first h - 1 bytes.
  bool VelikePredVezajem(std::int32_t w) const {
    std::int32_t d = 0;
    const char* t = p_.BesediloZetona(w, &d);
    if (!t) return false;
    std::int32_t h = 0;
    while (h < d && t[h] && t[h] != '-') ++h;
    if (h >= d || t[h] != '-' || h < 2) return false;
    return DolzinaVelikih(t, h - 1) != 0;
  }

  // R7: a first name before a surname, or two first names before one.
  void ImenaInPriimki() {
    auto ime = [this](std::int32_t w, char vrsta) {
      return Ima(w, [vrsta](const T_LNANALIZABESEDE&, const LnOznaka& o) {
        return (o[0] == 'S' || o[0] == 'O') && o[1] == vrsta;
      });
    };
    auto obdrzi = [this](std::int32_t w, char vrsta) {
      Zavrzi(w, [vrsta](const T_LNANALIZABESEDE& a, const LnOznaka& o) {
        return !((o[0] == 'S' || o[0] == 'O') && o[1] == vrsta) && a.steviloBesed < 2;
      });
    };
    auto kandidat = [this](std::int32_t w) { return Beseda(w) && Stevilo(w) > 0 && Velika(w); };
    for (std::int32_t d = 0; d + 1 < n_; ++d) {
      if (!kandidat(d) || !kandidat(d + 1)) continue;
      if (d == 0 && (Je(0, "Dragi") || Je(0, "Draga"))) continue;
      if (d + 2 < n_ && kandidat(d + 2) && ime(d, 'i') && ime(d + 1, 'i') && ime(d + 2, 'm')) {
        obdrzi(d, 'i');
        obdrzi(d + 1, 'i');
        obdrzi(d + 2, 'm');
        continue;
      }
      if (ime(d, 'i') && ime(d + 1, 'm')) {
        obdrzi(d, 'i');
        obdrzi(d + 1, 'm');
      }
    }
  }

  // R8: no preposition in front of ".", "," or "!".
  void PredLocili() {
    for (std::int32_t m = 0; m + 1 < n_; ++m) {
      if (!Beseda(m) || Stevilo(m) == 0 || Beseda(m + 1)) continue;
      if (!Je(m + 1, ".") && !Je(m + 1, ",") && !Je(m + 1, "!!")) continue;
      if (!Ima(m, [](const T_LNANALIZABESEDE&, const LnOznaka& o) { return o[0] != 'D'; })) {
        continue;
      }
      Zavrzi(m, [](const T_LNANALIZABESEDE&, const LnOznaka& o) {
        return o[0] == 'D' && o[1] != 'z';
      });
    }
  }

  // R9: "d" readings of conjunctions only after certain words. The tokens
  // in front may belong to the sentence before; they are only read.
  void PoBesedi() {
    const LnPodatkiBesedila& v = *p_.m_pVhod;
    for (std::int32_t d = 0; d < n_; ++d) {
      const std::int32_t t = p_.Zeton(d);
      if (t < 1 || !Beseda(d) || !BesedaVsebnika(v, t - 1)) continue;
      std::int32_t n = 0;
      const T_LNANALIZABESEDE* a = AnalizeVsebnika(v, t - 1, &n);
      bool zavrzi = true;
      for (std::int32_t i = 0; i < n; ++i) {
        if (Zavrnjena(a[i])) continue;
        const LnOznaka o = Oznaka(a[i]);
        if (o[0] == 'V' && o[1] == 'p') {
          zavrzi = false;
          break;
        }
        if ((o[0] == 'R' && o[2] == 'c') || o[0] == 'L') {
          zavrzi = t >= 2 && BesedaVsebnika(v, t - 2);
          break;
        }
      }
      if (!zavrzi) continue;
      Zavrzi(d, [](const T_LNANALIZABESEDE&, const LnOznaka& o) {
        return o[0] == 'V' && o[5] == 'd';
      });
    }
  }

  // R10: a word in capitals, "-", a capitalised word: the first is a
  // place rather than a common noun.
  void VelikiPar() {
    if (!Beseda(0) || !VseVelike(0) || Beseda(1) || !p_.VObsegu(1) || !Je(1, "-") ||
        !Beseda(2) || !Velika(2)) {
      return;
    }
    if (!Ima(0, [](const T_LNANALIZABESEDE&, const LnOznaka& o) {
          return o[0] == 'S' && (o[1] == 'a' || o[1] == 'n' || o[1] == 's');
        })) {
      return;
    }
    Zavrzi(0, [](const T_LNANALIZABESEDE&, const LnOznaka& o) {
      return o[0] == 'S' && o[1] == 'o';
    });
  }

  // R11: nouns of class "q" only after a numeral.
  void SamostalnikiPoStevnikih() {
    for (std::int32_t e = 0; e < n_; ++e) {
      if (e > 0 && Ima(e - 1, [](const T_LNANALIZABESEDE&, const LnOznaka& o) {
            return o[0] == 'K';
          })) {
        continue;
      }
      Zavrzi(
          e, [](const T_LNANALIZABESEDE&, const LnOznaka& o) { return o[0] == 'S' && o[1] == 'q'; },
          true);
    }
  }

  // R12: a multi-word entry over several tokens drops their one-word
  // readings.
  void VecbesednaGesla() {
    for (std::int32_t e = 0; e < n_; ++e) {
      if (Stevilo(e) == 0 || Je(e, "dela") || Je(e, "prihodnji") || Je(e, "prihodnje")) continue;
      const bool in = Je(e, "in");
      std::int64_t m = 0;
      const std::int32_t n = Stevilo(e);
      const T_LNANALIZABESEDE* a = Analize(e);
      for (std::int32_t i = 0; i < n; ++i) {
        if (Zavrnjena(a[i])) continue;
        const LnOznaka o = Oznaka(a[i]);
        const std::uint32_t povezava = Povezava(a[i]);
        bool velja = a[i].steviloBesed == 3 && povezava == 0 && o[0] == 'O' && o[1] == 'd';
        if (!velja && povezava != 0 && o[0] != 'R' && o[18] != 'y' && o[18] != 'Y' &&
            (o[0] != 'V' || in)) {
          DWORD zastavice = 0;
          if (p_.m_pZbirka->DajPodatkeZnacilke(povezava, nullptr, nullptr, nullptr, &zastavice,
                                               nullptr, nullptr) < 0) {
            zastavice = 0;
          }
          velja = (zastavice & 4) == 0;
        }
        if (velja && a[i].steviloBesed > m) m = a[i].steviloBesed;
      }
      if (m <= 1) continue;
      // Tokens that share a start were cut from one written word.
      const LnPodatkiBesedila& v = *p_.m_pVhod;
      const std::int32_t t = p_.Zeton(e);
      if (t + 1 < v.m_SteviloBesed && v.m_BesedaZacetek[t + 1] == v.m_BesedaZacetek[t]) continue;
      // An analysis that reaches past the sentence touches only its tokens.
      const std::int64_t konec = e + m < n_ ? e + m : n_;
      for (std::int32_t w = e; w < konec; ++w) {
        Zavrzi(
            w, [](const T_LNANALIZABESEDE& b, const LnOznaka&) { return b.steviloBesed == 1; },
            true);
      }
    }
  }

  LnAnaliza1& p_;
  const std::int32_t n_;
};

}  // namespace

std::int32_t LnAnaliza1::Razdvoumi() {
  if (!m_pVhod || !m_pZbirka || m_SteviloBesed <= 0) return 0;
  PrviPrehod(*this).Izvedi();
  return 0;
}
