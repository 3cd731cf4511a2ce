// The sentence analyser: one sentence of the language analysis per call,
// turned into clause markers, punctuation and words with their chosen
// analyses, forms and phonemes, the pending elements put between them.
#include "synthesis/analysis/sentence_analyser.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "base/characters.h"
#include "synthesis/model/character_tests.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/sentence_words.h"
#include "synthesis/model/syllable_marks.h"
#include "synthesis/model/symbol_classes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// The language library's stop question answered by the notifier; every
// other event is of no interest here.
void OdgovoriNaUstavitev(T_ZJTDOGODEK* dogodek) {
  if (!dogodek || dogodek->koda != ZJT_DOGODEK_USTAVI) return;
  auto* kazalnik = static_cast<RAnalizatorKazalnikNapredka*>(dogodek->uporabniskiPodatki);
  const bool ustavi = kazalnik && kazalnik->JePrekinjeno();
  dogodek->vrednost = (dogodek->vrednost & ~ULONGLONG{0xFF}) | (ustavi ? 1 : 0);
}

// The callback points at an indicator on the stack: it goes when the call
// ends, whichever way.
class NamestiNapredek {
 public:
  NamestiNapredek(RZJTAnalizator* objekt, RAnalizatorKazalnikNapredka* kazalnik)
      : m_Objekt(objekt) {
    ZJTNastaviNapredek(m_Objekt, OdgovoriNaUstavitev, kazalnik);
  }
  ~NamestiNapredek() { ZJTNastaviNapredek(m_Objekt, nullptr, nullptr); }
  NamestiNapredek(const NamestiNapredek&) = delete;
  NamestiNapredek& operator=(const NamestiNapredek&) = delete;

 private:
  RZJTAnalizator* m_Objekt;
};

// Sets the part of the notifier's 0..1000 the indicator's own range maps to.
void Rezina(RAnalizatorKazalnikNapredka& k, LONGLONG od, LONGLONG konec) {
  k.m_ZunanjiMin = 0;
  k.m_ZunanjiMax = 1000;
  k.m_ZacetekRezine = od;
  k.m_KonecRezine = konec;
}

std::uint64_t Najdi(const RNizF& f, T_LYRFONEM koda) {
  for (std::uint64_t i = 0; i < f.Dolzina(); ++i) {
    if (f[i] == koda) return i;
  }
  return f.Dolzina();
}

std::uint64_t Najdi(const RNizU& s, char16_t znak) {
  for (std::uint64_t i = 0; i < s.Dolzina(); ++i) {
    if (s[i] == znak) return i;
  }
  return s.Dolzina();
}

// Replaces a string with its part from `od` on (the part may lie in it).
template <class S>
bool Odrezi(S& niz, std::uint64_t od) {
  S ostanek;
  if (od < niz.Dolzina() && ostanek.Nastavi(niz.Podatki() + od, niz.Dolzina() - od) !=
                                niz.Dolzina() - od) {
    return false;
  }
  niz.Nastavi(ostanek);
  return niz.Dolzina() == ostanek.Dolzina();
}

// A word's text without soft hyphens, each combining mark joined with the
// letter before it (or left out where no precomposed letter exists). Its
// positions in the text stay those of the written word.
bool OcistiBesedo(RNizU& besedilo) {
  std::u16string cisto;
  bool spremenjeno = false;
  for (std::uint64_t i = 0; i < besedilo.Dolzina(); ++i) {
    const char16_t z = besedilo[i];
    if (JeMehkiVezaj(z)) {
      spremenjeno = true;
    } else if (JeKombiniranaOznaka(z) && !cisto.empty()) {
      spremenjeno = true;
      if (const char16_t s = SestaviZnak(cisto.back(), z)) cisto.back() = s;
    } else {
      cisto.push_back(z);
    }
  }
  if (!spremenjeno) return true;
  return besedilo.Nastavi(cisto.data(), cisto.size()) == cisto.size();
}

// The first position at or after `od` that is no white space (or the end).
std::uint64_t PrekoPresledkov(const RNizU& besedilo, std::uint64_t od) {
  while (od < besedilo.Dolzina() && JePresledek(besedilo[od])) ++od;
  return od;
}

}  // namespace

RLyrAnalizator::RLyrAnalizator() { ZJTUstvariRezultat(&Rezultat); }

RLyrAnalizator::~RLyrAnalizator() { ZJTSprostiRezultat(&Rezultat); }

T_REZULTAT RLyrAnalizator::Odpri() {
  Zapri();
  const T_REZULTAT r = ZJTUstvariAnalizator(&Analizator);
  if (JeNapaka(r)) {
    Analizator = nullptr;
    return r;
  }
  ZJTPocistiMoznosti(Analizator);
  return REZ_V_REDU;
}

T_REZULTAT RLyrAnalizator::Zapri() {
  if (Analizator) {
    ZJTSprosti(Analizator);
    Analizator = nullptr;
  }
  return REZ_V_REDU;
}

void RLyrAnalizator::Ponastavi() {
  Cakajoci.Pocisti();
  Stanje.Ponastavi();
  Besedilo.Nastavi(static_cast<const char16_t*>(nullptr));
  Predpisani.NastaviStevilo(0);
  KoncaPovedi.NastaviStevilo(0);
  Polozaj = 0;
}

T_REZULTAT RLyrAnalizator::Dodaj(RLyrElement* element, RLyrPoved* poved) {
  if (!element) return LYR_NAPAKA_POMNILNIK;
  if (!poved->Elementi.DodajElement(element)) return LYR_NAPAKA_POMNILNIK;
  Stanje.Posodobi(element);
  return REZ_V_REDU;
}

T_REZULTAT RLyrAnalizator::DopolniCakajoce(std::uint64_t) { return REZ_V_REDU; }

T_REZULTAT RLyrAnalizator::VstaviCakajoce(std::uint64_t polozaj, RLyrPoved* poved) {
  if (const T_REZULTAT r = DopolniCakajoce(polozaj); JeNapaka(r)) return r;
  while (auto* vozel = Cakajoci.Prvi()) {
    RLyrElement* e = vozel->Vrednost;
    if (!e) {
      Cakajoci.Odstrani(vozel);
      continue;
    }
    if (e->Konec > polozaj) break;
    if (typeid(*e) == typeid(RLyrElBesedilo)) {
      Cakajoci.Odstrani(vozel);
    } else if (dynamic_cast<RLyrElIzgovarjava*>(e) || dynamic_cast<RLyrElBesednaVrsta*>(e)) {
      // They act through the state, on the words that follow.
      Stanje.Posodobi(e);
      Cakajoci.Odstrani(vozel);
    } else {
      const T_REZULTAT r = Dodaj(Cakajoci.Izloci(vozel), poved);
      if (JeNapaka(r)) return r;
    }
  }
  return REZ_V_REDU;
}

T_REZULTAT RLyrAnalizator::DodajLocilo(std::uint64_t t, std::uint64_t prvaBesedaPovedi,
                                       std::uint64_t konecStavka, RLyrPoved* poved) {
  const T_ZJTBESEDA* besede = Rezultat.besede;
  const T_ZJTBESEDA& b = besede[t];
  const char16_t* besedilo = Besedilo.Podatki() + b.zacetek;
  const std::uint64_t dolzina = b.konec - b.zacetek;
  std::int32_t razred = RazredLocila(besedilo, dolzina);
  // A dash keeps its class only inside a clause with a gap on both sides;
  // written against a neighbour, or at an edge, it joins: a hyphen.
  if (razred == RAZ_POMISLJAJ) {
    const bool prva = t == prvaBesedaPovedi || besede[t - 1].konec == b.zacetek;
    const bool zadnja = t + 1 >= konecStavka || besede[t + 1].zacetek == b.konec;
    if (prva || zadnja) razred = RAZ_VEZAJ;
  }
  return Dodaj(new (std::nothrow) RLyrElLocilo(besedilo, dolzina, razred, b.zacetek, b.konec),
               poved);
}

std::uint64_t RLyrAnalizator::DodajBesedo(std::uint64_t t, std::uint64_t prvaBesedaPovedi,
                                          std::uint64_t konecStavka, RLyrPoved* poved,
                                          RLyrObvestilnik* obvestilnik, T_REZULTAT& rezultat) {
  const T_ZJTBESEDA& b = Rezultat.besede[t];
  rezultat = REZ_V_REDU;
  // Positions come from the analysis of this very text; one outside it
  // makes no element.
  if (b.zacetek > b.konec || b.konec > Besedilo.Dolzina()) return t + 1;
  if (b.zastavice & ZJT_BESEDA_LOCILO) {
    rezultat = DodajLocilo(t, prvaBesedaPovedi, konecStavka, poved);
    return t + 1;
  }

  // 1. The analysis: the first whose tag agrees with the tag hint.
  std::uint64_t naslednja = t + 1;
  std::uint32_t besediloGesla = 0;
  std::int32_t analiza = 0;
  char oznaka[LYR_DOLZINA_OZNAKE];
  KopirajOznako(oznaka, Stanje.BesednaVrsta.Oznaka);
  for (std::uint64_t a = b.prvaAnaliza; a < b.konecAnaliz && a < Rezultat.steviloAnaliz; ++a) {
    const T_ZJTANALIZA& an = Rezultat.analize[a];
    const char* tekst = nullptr;
    if (ZJTDajOznako(Analizator, an.oznaka, &tekst) != REZ_V_REDU) continue;
    if (PrimerjajOznaki(tekst, oznaka) != 0) continue;
    analiza = static_cast<std::int32_t>(an.geslo);
    KopirajOznako(oznaka, tekst);
    besediloGesla = an.besedilo;
    // A multi-word entry is one word over all its tokens.
    naslednja = std::min(t + std::max<std::uint64_t>(an.steviloBesed, 1), Rezultat.steviloBesed);
    break;
  }
  const std::uint64_t zacetek = b.zacetek;
  const std::uint64_t konec =
      std::clamp(Rezultat.besede[naslednja - 1].konec, zacetek, Besedilo.Dolzina());
  auto* w = new (std::nothrow)
      RLyrElBeseda(Besedilo.Podatki() + zacetek, konec - zacetek, zacetek, konec);
  if (!w || w->Besedilo.Dolzina() != konec - zacetek) {
    delete w;
    rezultat = LYR_NAPAKA_POMNILNIK;
    return naslednja;
  }
  if (!OcistiBesedo(w->Besedilo)) {
    delete w;
    rezultat = LYR_NAPAKA_POMNILNIK;
    return naslednja;
  }
  w->Analiza = analiza;
  KopirajOznako(w->Oznaka, oznaka);
  const bool rimsko = JeOznakaRimskegaStevila(w->Oznaka);

  // 2. The written form: the word's own when typed with accents.
  if (ImaNaglasneZnake(w->Besedilo.Podatki(), w->Besedilo.Dolzina())) {
    w->Oblika.Nastavi(w->Besedilo);
    if (Najdi(w->Oblika, u'|') == w->Oblika.Dolzina()) VstaviMejeZlogov(w->Oblika);
    w->VirOblike = VIR_NAGLASI;
  } else if ((!obvestilnik || JeNapaka(w->PoisciObliko(obvestilnik))) && besediloGesla != 0 &&
             !rimsko) {
    w->NaloziObliko(Analizator, besediloGesla);
  }

  // 3. The phonemes: an explicit pronunciation applies to this word only.
  if (!Stanje.Izgovarjava.Fonemi.Prazen()) {
    w->Fonemi.Nastavi(static_cast<const T_LYRFONEM*>(nullptr));
    for (std::uint64_t i = 0; i < Stanje.Izgovarjava.Fonemi.Dolzina(); ++i) {
      const T_LYRFONEM f = Stanje.Izgovarjava.Fonemi[i];
      if (!JeRazredFonemov(f)) w->Fonemi.DodajZnak(f);
    }
    Stanje.Izgovarjava.Fonemi.Nastavi(static_cast<const T_LYRFONEM*>(nullptr));
    w->VirFonemov = VIR_NAGLASI;
  } else if ((!obvestilnik || JeNapaka(w->PoisciFoneme(obvestilnik))) &&
             w->VirOblike != VIR_NAGLASI && besediloGesla != 0 && !rimsko) {
    w->NaloziFoneme(Analizator, besediloGesla);
  }

  // 4. A pause in the pronunciation splits the word: each part is a word
  // with its share of the phonemes and of the form.
  if (w->VirFonemov != VIR_NI) {
    for (std::uint64_t premor = Najdi(w->Fonemi, FON_PREMOR); premor < w->Fonemi.Dolzina();
         premor = Najdi(w->Fonemi, FON_PREMOR)) {
      auto* del = static_cast<RLyrElBeseda*>(w->Podvoji());
      bool cel = del != nullptr;
      if (cel) {
        del->Fonemi.Nastavi(w->Fonemi.Podatki(), premor);
        cel = del->Fonemi.Dolzina() == premor && Odrezi(w->Fonemi, premor + 1);
      }
      if (cel) {
        const std::uint64_t presledek = Najdi(w->Oblika, u' ');
        if (presledek < w->Oblika.Dolzina()) {
          del->Oblika.Nastavi(w->Oblika.Podatki(), presledek);
          cel = del->Oblika.Dolzina() == presledek && Odrezi(w->Oblika, presledek + 1);
        } else {
          w->Oblika.Nastavi(static_cast<const char16_t*>(nullptr));
        }
      }
      if (!cel) {
        delete del;
        delete w;
        rezultat = LYR_NAPAKA_POMNILNIK;
        return naslednja;
      }
      rezultat = Dodaj(del, poved);
      if (JeNapaka(rezultat)) {
        delete w;
        return naslednja;
      }
    }
  }
  rezultat = Dodaj(w, poved);
  return naslednja;
}

bool RLyrAnalizator::OznakaBesede(std::uint64_t t, char (&oznaka)[LYR_DOLZINA_OZNAKE]) const {
  const T_ZJTBESEDA& b = Rezultat.besede[t];
  if (b.zastavice & ZJT_BESEDA_LOCILO) return false;
  for (std::uint64_t a = b.prvaAnaliza; a < b.konecAnaliz && a < Rezultat.steviloAnaliz; ++a) {
    const char* tekst = nullptr;
    if (ZJTDajOznako(Analizator, Rezultat.analize[a].oznaka, &tekst) != REZ_V_REDU) continue;
    if (PrimerjajOznaki(tekst, Stanje.BesednaVrsta.Oznaka) != 0) continue;
    KopirajOznako(oznaka, tekst);
    return true;
  }
  return false;
}

T_ZJTVHOD RLyrAnalizator::VhodPovedi(std::uint64_t zacetek) const {
  const std::uint64_t dolzina = Besedilo.Dolzina();
  T_ZJTVHOD vhod{};
  vhod.besedilo = Besedilo.Podatki();
  vhod.zacetek = zacetek;
  vhod.konec = zacetek + std::min(LYR_OKNO_ANALIZE, dolzina - zacetek);
  if (KoncaPovedi.Stevilo() > 0) {
    const std::uint64_t* meje = KoncaPovedi.Podatki();
    const std::uint64_t* meja = std::upper_bound(meje, meje + KoncaPovedi.Stevilo(), zacetek);
    if (meja != meje + KoncaPovedi.Stevilo()) vhod.konec = std::min(vhod.konec, *meja);
  }
  vhod.razrezi = Predpisani.Stevilo() ? Predpisani.Podatki() : nullptr;
  vhod.steviloRazrezov = Predpisani.Stevilo();
  vhod.vrstaRezalnika = 0;
  vhod.najvecPovedi = 1;
  vhod.uporabniskaVrednost = 0;
  return vhod;
}

bool RLyrAnalizator::OznakaNaZacetku(std::uint64_t zacetek, char (&oznaka)[LYR_DOLZINA_OZNAKE]) {
  const std::uint64_t dolzina = Besedilo.Dolzina();
  if (zacetek >= dolzina) return false;
  T_ZJTREZULTAT rezultat;
  ZJTUstvariRezultat(&rezultat);
  T_ZJTVHOD vhod = VhodPovedi(zacetek);
  bool najdena = false;
  if (!JeNapaka(ZJTAnaliziraj(Analizator, &rezultat, &vhod)) && rezultat.steviloPovedi > 0) {
    for (std::uint64_t t = 0; t < rezultat.steviloBesed && !najdena; ++t) {
      const T_ZJTBESEDA& b = rezultat.besede[t];
      if (b.zastavice & ZJT_BESEDA_LOCILO) continue;
      if (b.zacetek != zacetek) break;
      const char* tekst = nullptr;
      if (b.prvaAnaliza < b.konecAnaliz && b.prvaAnaliza < rezultat.steviloAnaliz &&
          ZJTDajOznako(Analizator, rezultat.analize[b.prvaAnaliza].oznaka, &tekst) == REZ_V_REDU) {
        KopirajOznako(oznaka, tekst);
        najdena = true;
      }
      break;
    }
  }
  ZJTSprostiRezultat(&rezultat);
  return najdena;
}

std::uint64_t RLyrAnalizator::KonecPovedi(std::uint64_t prva, std::uint64_t konec) {
  // "Glej točko I. Henrik V. Vladal je ...": the tokenizer keeps the dot
  // of what looks like an initial and goes on; the tags tell a label or a
  // ruler's number, whose dot also ends the sentence before a capital.
  const std::uint64_t dolzina = Besedilo.Dolzina();
  auto besedilo = [&](std::uint64_t t) {
    const T_ZJTBESEDA& b = Rezultat.besede[t];
    return std::u16string_view(Besedilo.Podatki() + b.zacetek, b.konec - b.zacetek);
  };
  // Only white space between two tokens, at least one character of it.
  auto presledek = [&](std::uint64_t a, std::uint64_t b) {
    const std::uint64_t od = Rezultat.besede[a].konec, do_ = Rezultat.besede[b].zacetek;
    if (od >= do_) return false;
    for (std::uint64_t i = od; i < do_; ++i)
      if (!JePresledek(Besedilo[i])) return false;
    return true;
  };
  for (std::uint64_t t = prva + 1; t + 1 < konec; ++t) {
    const T_ZJTBESEDA& b = Rezultat.besede[t];
    if ((b.zastavice & ZJT_BESEDA_LOCILO) || b.zacetek >= b.konec || b.konec > dolzina) continue;
    const std::u16string_view s = besedilo(t);
    if (!JeKraticaStetja(s) && !(s.size() == 2 && VrednostEnocrkovnegaRimskega(s))) continue;
    const T_ZJTBESEDA& p = Rezultat.besede[t - 1];
    const T_ZJTBESEDA& z = Rezultat.besede[t + 1];
    if ((p.zastavice & ZJT_BESEDA_LOCILO) || (z.zastavice & ZJT_BESEDA_LOCILO) ||
        p.zacetek >= p.konec || p.konec > dolzina || z.zacetek >= z.konec || z.konec > dolzina ||
        !presledek(t - 1, t) || !presledek(t, t + 1))
      continue;
    char oznakaP[LYR_DOLZINA_OZNAKE], oznakaB[LYR_DOLZINA_OZNAKE], oznakaZ[LYR_DOLZINA_OZNAKE];
    const T_LYRBESEDAPOVEDI pred{besedilo(t - 1), OznakaBesede(t - 1, oznakaP) ? oznakaP : nullptr};
    const T_LYRBESEDAPOVEDI beseda{s, OznakaBesede(t, oznakaB) ? oznakaB : nullptr};
    const T_LYRBESEDAPOVEDI za{besedilo(t + 1), OznakaBesede(t + 1, oznakaZ) ? oznakaZ : nullptr};
    if (KonecPovediZa(pred, beseda, za)) return t + 1;
    // "Karel V. Nato je ...": inside the sentence the capital made a name
    // of "Nato"; the word as a sentence's first decides.
    char oznakaZacetek[LYR_DOLZINA_OZNAKE];
    if (JeStevilkaVladarja(pred, beseda) && OznakaNaZacetku(z.zacetek, oznakaZacetek) &&
        KonecPovediZa(pred, beseda, {za.Besedilo, oznakaZacetek}))
      return t + 1;
  }
  return konec;
}

T_REZULTAT RLyrAnalizator::Analiziraj(RLyrPoved* poved, RLyrObvestilnik* obvestilnik) {
  if (!poved || !Analizator) return NAP_NEVELJAVEN_PARAMETER;

  // 1. Progress: the analysis fills 0 to 800 of the notifier's 0 to 1000.
  RAnalizatorKazalnikNapredka kazalnik(obvestilnik);
  if (obvestilnik) obvestilnik->NastaviObseg(0, 1000);
  Rezina(kazalnik, 0, 800);
  kazalnik.NastaviObseg(0, 1);
  kazalnik.NastaviPolozaj(0);
  NamestiNapredek namesti(Analizator, &kazalnik);

  // 2. The language analysis of the next window. A window without a
  // sentence that is not the end of the text (white space only) is passed
  // over: the text after it must still be read. A window starts at its
  // first character that is no white space, so a long run of blanks never
  // puts its edge inside the word that follows.
  const std::uint64_t dolzina = Besedilo.Dolzina();
  T_REZULTAT r = REZ_V_REDU;
  std::uint64_t zacetek = PrekoPresledkov(Besedilo, std::min(Polozaj, dolzina));
  for (;;) {
    T_ZJTVHOD vhod = VhodPovedi(zacetek);
    ZJTPocistiRezultat(&Rezultat);
    ZJTNastaviNacin(Analizator, Nacin ? 3 : 0);
    r = ZJTAnaliziraj(Analizator, &Rezultat, &vhod);
    if (JeNapaka(r)) return r;
    if (Rezultat.steviloPovedi != 0 || r == ZJT_USTAVLJENO || vhod.konec >= dolzina) break;
    zacetek = PrekoPresledkov(Besedilo, vhod.konec);
  }
  kazalnik.NastaviPolozaj(1);
  Rezina(kazalnik, 800, 1000);

  // 3. No sentence: the text is used up, or the analysis was stopped.
  if (Rezultat.steviloPovedi == 0) {
    if (r == ZJT_USTAVLJENO) return LYR_PREKINJENO;
    Polozaj = dolzina;
    // Trailing elements (bookmarks, pauses, state) make a last sentence
    // that starts in the state they follow.
    poved->Stanje.Kopiraj(Stanje);
    const T_REZULTAT v = VstaviCakajoce(dolzina, poved);
    Ponastavi();
    if (JeNapaka(v)) return v;
    return poved->Elementi.Prazen() ? LYR_KONEC_BESEDILA : REZ_V_REDU;
  }

  // 4. The sentence starts in the running state.
  poved->Stanje.Kopiraj(Stanje);
  if (obvestilnik && obvestilnik->JePrekinjeno()) return LYR_PREKINJENO;
  const T_ZJTPOVED& p = Rezultat.povedi[0];
  const std::uint64_t konecStavkov = std::min(p.konecStavkov, Rezultat.steviloStavkov);
  if (p.prviStavek >= konecStavkov) {
    Polozaj = std::max(Polozaj + 1, zacetek + 1);
    return REZ_V_REDU;
  }
  const std::uint64_t prvaBeseda = Rezultat.stavki[p.prviStavek].prvaBeseda;
  // A sentence that the tags end early ("Henrik V. | Vladal je ...")
  // ends there; the next call starts after it.
  const std::uint64_t konecBesed = KonecPovedi(
      prvaBeseda, std::min(Rezultat.stavki[konecStavkov - 1].konecBesed, Rezultat.steviloBesed));
  kazalnik.NastaviObseg(static_cast<LONGLONG>(prvaBeseda), static_cast<LONGLONG>(konecBesed));

  // 5. Clause by clause, token by token.
  std::uint64_t naslednja = prvaBeseda;  // a multi-word entry may reach into the next clause
  std::uint64_t konecZadnje = Polozaj;
  for (std::uint64_t s = p.prviStavek; s < konecStavkov; ++s) {
    const T_ZJTSTAVEK& stavek = Rezultat.stavki[s];
    const std::uint64_t konecStavka = std::min({stavek.konecBesed, Rezultat.steviloBesed, konecBesed});
    std::uint64_t t = std::max(stavek.prvaBeseda, naslednja);
    if (t >= konecStavka) continue;
    const std::uint64_t zacetekStavka = Rezultat.besede[t].zacetek;
    T_REZULTAT v = VstaviCakajoce(zacetekStavka, poved);
    if (!JeNapaka(v)) {
      v = Dodaj(new (std::nothrow) RLyrElStavek(stavek.zastavice & ZJT_STAVEK_OPISAN,
                                                zacetekStavka, zacetekStavka),
                poved);
    }
    while (!JeNapaka(v) && t < konecStavka) {
      kazalnik.NastaviPolozaj(static_cast<LONGLONG>(t));
      v = VstaviCakajoce(Rezultat.besede[t].zacetek, poved);
      if (JeNapaka(v)) break;
      const std::uint64_t nova = DodajBesedo(t, prvaBeseda, konecStavka, poved, obvestilnik, v);
      konecZadnje = Rezultat.besede[nova - 1].konec;
      t = nova;
    }
    naslednja = t;
    if (!JeNapaka(v)) v = VstaviCakajoce(konecZadnje, poved);
    if (JeNapaka(v)) return v;
  }

  // 6. The next call starts after the sentence's last token, and always
  // further on than this one did.
  Polozaj = std::max(konecZadnje, std::min(Polozaj + 1, dolzina));
  return REZ_V_REDU;
}
