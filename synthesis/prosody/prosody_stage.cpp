// The prosody stage's frame: loading the model block, the order of the
// steps, the sentence tables, the word classes and the pause conversion.
// Durations are in durations.cpp, pitches in pitch.cpp.
#include "synthesis/prosody/prosody_stage.h"

#include <cstring>
#include <iterator>
#include <new>

#include "synthesis/model/synthesis_codes.h"
#include "synthesis/prosody/model_fields.h"
#include "synthesis/voice/model_check.h"

using namespace prozodija;

RLyrStProzodija::RLyrStProzodija() { PrivzetaPotGlasu(Pot); }

RLyrStProzodija::~RLyrStProzodija() = default;

T_REZULTAT RLyrStProzodija::Odpri() {
  const T_REZULTAT r = RLyrStopnja::Odpri();
  if (JeNapaka(r)) return r;
  const T_REZULTAT nalozeno = PreberiModelProzodije(Pot.Podatki(), Model);
  if (JeNapaka(nalozeno)) return nalozeno;
  // A damaged block (values that are no numbers, negative durations) would
  // speak, but as nonsense: the voice is refused instead.
  if (PreveriModelProzodije(Model, false, nullptr) > 0) {
    std::memset(Model, 0, sizeof Model);
    return LYR_POKVARJENI_GLASOVNI_PODATKI;
  }
  return nalozeno;
}

void RLyrStProzodija::PocistiTabele() {
  Fonemi.Rezerviraj(0, true);
  Zlogi.Rezerviraj(0, true);
  Besede.Rezerviraj(0, true);
  Obmocja.Rezerviraj(0, true);
}

bool RLyrStProzodija::Prekinjeno() { return Obvestilnik && Obvestilnik->JePrekinjeno(); }

float RLyrStProzodija::HitrostBesede(const T_LYRPROBESEDA& beseda) const {
  return (Obvestilnik ? Obvestilnik->Hitrost.Faktor : 1.0f) * beseda.Hitrost;
}

int RLyrStProzodija::PolozajBesede(const T_LYRPROBESEDA& beseda) {
  if (beseda.ZacetekPovedi && !beseda.KonecPovedi) return 0;
  if (beseda.KonecPovedi && !beseda.ZacetekPovedi) return 2;
  return 1;
}

void RLyrStProzodija::FonemiBesede(const T_LYRPROBESEDA& beseda, std::uint64_t& od,
                                   std::uint64_t& do_) const {
  od = do_ = 0;
  if (beseda.Prvi >= beseda.Konec) return;
  od = Zlogi[beseda.Prvi].Prvi;
  do_ = Zlogi[beseda.Konec - 1].Konec;
}

// ---------------------------------------------------------------------------
// The steps in order

T_REZULTAT RLyrStProzodija::Obdelaj() {
  using T_KORAK = T_REZULTAT (RLyrStProzodija::*)();
  T_KORAK intonacija = nullptr;
  switch (Model[model_prozodije::kIntonacija]) {
    case 1: intonacija = &RLyrStProzodija::Intonacija1; break;
    case 2: intonacija = &RLyrStProzodija::Intonacija2; break;
    default: break;
  }
  const T_KORAK koraki[] = {
      &RLyrStProzodija::ZgradiTabele,    &RLyrStProzodija::RazvrstiBesede,
      &RLyrStProzodija::NastaviTrajanja, &RLyrStProzodija::StisniBesede,
      &RLyrStProzodija::UpostevajHitrost, &RLyrStProzodija::NastaviTon,
      &RLyrStProzodija::OmejiTrajanja,   &RLyrStProzodija::ZgladiTon,
      &RLyrStProzodija::InterpolirajTon, intonacija,
      &RLyrStProzodija::PretvoriPremore,
  };
  static_assert(std::size(koraki) == 11);

  PocistiTabele();
  if (Obvestilnik) {
    Obvestilnik->NastaviObseg(0, static_cast<LONGLONG>(std::size(koraki)));
    Obvestilnik->NastaviPolozaj(0);
  }
  T_REZULTAT r = REZ_V_REDU;
  LONGLONG polozaj = 0;
  for (T_KORAK korak : koraki) {
    if (korak) r = (this->*korak)();
    if (JeNapaka(r)) break;
    // After the last pitch step (the contour's place, whatever the select
    // byte chose): no pitch lies under what the voice recorded.
    if (korak == intonacija) DrziNadTlemi();
    if (Obvestilnik) Obvestilnik->NastaviPolozaj(++polozaj);
  }
  PocistiTabele();
  if (!JeNapaka(r)) Trenutni = nullptr;
  return r;
}

// ---------------------------------------------------------------------------
// Tables

namespace {

// What ZgradiTabele keeps open while it walks the elements.
struct T_ODPRTO {
  bool ImaZlog = false;
  bool ImaBesedo = false;
  bool ImaObmocje = false;
  T_LYRPROZLOG Zlog;
  T_LYRPROBESEDA Beseda;
  T_LYRPROOBMOCJE Obmocje;
  char PrejsnjaOznaka[LYR_DOLZINA_OZNAKE] = {};
};

}  // namespace

T_REZULTAT RLyrStProzodija::ZgradiTabele() {
  PocistiTabele();
  T_ODPRTO o;
  KopirajOznako(o.PrejsnjaOznaka, nullptr);

  // Closes the open syllable. Without a nucleus it is closed only when
  // forced; `zaprt` says whether it was.
  auto zapriZlog = [&](bool prisilno, bool* zaprt = nullptr) -> T_REZULTAT {
    if (zaprt) *zaprt = false;
    if (!o.ImaZlog) return REZ_V_REDU;
    T_LYRPROZLOG& z = o.Zlog;
    z.Konec = Fonemi.Stevilo();
    for (std::uint64_t i = z.Prvi; z.Jedro < 0 && i < z.Konec; ++i)
      if (JeSamoglasnik(Fonemi[i]->Fonem)) z.Jedro = static_cast<std::int64_t>(i);
    for (std::uint64_t i = z.Prvi; z.Jedro < 0 && i < z.Konec; ++i)
      if (Fonemi[i]->Fonem == FON_r) z.Jedro = static_cast<std::int64_t>(i);
    if (z.Jedro < 0 && !prisilno) return REZ_V_REDU;
    if (z.Naglasen && o.ImaBesedo) o.Beseda.Naglaseni = static_cast<std::int64_t>(Zlogi.Stevilo());
    if (JeNapaka(Zlogi.Dodaj(z))) return LYR_NAPAKA_POMNILNIK;
    o.ImaZlog = false;
    if (zaprt) *zaprt = true;
    return REZ_V_REDU;
  };
  auto odpriZlog = [&](T_VOZEL* vozel) {
    o.Zlog = T_LYRPROZLOG{};
    o.Zlog.Prvi = Fonemi.Stevilo();
    o.Zlog.Vozel = vozel;
    o.ImaZlog = true;
  };
  auto zapriBesedo = [&]() -> T_REZULTAT {
    if (!o.ImaBesedo) return REZ_V_REDU;
    o.Beseda.Konec = Zlogi.Stevilo();
    o.ImaBesedo = false;
    return JeNapaka(Besede.Dodaj(o.Beseda)) ? LYR_NAPAKA_POMNILNIK : REZ_V_REDU;
  };
  auto zapriObmocje = [&]() -> T_REZULTAT {
    if (!o.ImaObmocje) return REZ_V_REDU;
    o.Obmocje.Konec = Besede.Stevilo();
    o.ImaObmocje = false;
    return JeNapaka(Obmocja.Dodaj(o.Obmocje)) ? LYR_NAPAKA_POMNILNIK : REZ_V_REDU;
  };
  auto zapriVse = [&](bool obmocje) -> T_REZULTAT {
    T_REZULTAT r = zapriZlog(true);
    if (!JeNapaka(r)) r = zapriBesedo();
    if (!JeNapaka(r) && obmocje) r = zapriObmocje();
    return r;
  };

  for (T_VOZEL* v = Elementi ? Elementi->Prvi() : nullptr; v; v = v->Naslednji) {
    if (Prekinjeno()) return LYR_PREKINJENO;
    RLyrElement* e = v->Vrednost;
    if (!e) continue;
    T_REZULTAT r = REZ_V_REDU;
    if (dynamic_cast<RLyrElStavek*>(e)) {
      r = zapriVse(true);
      KopirajOznako(o.PrejsnjaOznaka, nullptr);
      o.Obmocje = T_LYRPROOBMOCJE{Besede.Stevilo(), 0, v};
      o.ImaObmocje = true;
    } else if (auto* b = dynamic_cast<RLyrElBeseda*>(e)) {
      // A preposition is spoken as one word with what follows it.
      if (!(o.PrejsnjaOznaka[0] == 'D' && o.ImaBesedo)) {
        r = zapriVse(false);
        o.Beseda = T_LYRPROBESEDA{};
        o.Beseda.Prvi = Zlogi.Stevilo();
        o.Beseda.Vozel = v;
        o.Beseda.Prava = 1;
        o.ImaBesedo = true;
      }
      o.Beseda.Hitrost = Stanje.Hitrost.Faktor;
      o.Beseda.Ton = Stanje.Ton.Sredina;
      o.Beseda.Razpon = Stanje.Ton.Razpon;
      o.Beseda.Poudarek = Stanje.Poudarek.Vklopljen;
      KopirajOznako(o.Beseda.Oznaka, b->Oznaka);
      KopirajOznako(o.PrejsnjaOznaka, b->Oznaka);
      o.Beseda.Vprasalna = JeVprasalnica(*b) ? 1 : 0;
      if (b->Oznaka[0] == 'G') o.Beseda.Glagol = 1;
    } else if (auto* l = dynamic_cast<RLyrElLocilo*>(e)) {
      r = zapriVse(false);
      o.Beseda = T_LYRPROBESEDA{};
      o.Beseda.Prvi = Zlogi.Stevilo();
      o.Beseda.Vozel = v;
      o.Beseda.RazredLocila = l->Razred;
      o.Beseda.Hitrost = Stanje.Hitrost.Faktor;
      o.ImaBesedo = true;
      KopirajOznako(o.Beseda.Oznaka, nullptr);
      KopirajOznako(o.PrejsnjaOznaka, nullptr);
    } else if (dynamic_cast<RLyrElZlog*>(e)) {
      // A syllable without a vowel (or r) is not closed: it takes in the
      // phonemes of the next one.
      bool zaprt = !o.ImaZlog;
      if (o.ImaZlog) r = zapriZlog(false, &zaprt);
      if (zaprt) odpriZlog(v);
    } else if (auto* f = dynamic_cast<RLyrElFonem*>(e)) {
      const auto indeks = static_cast<std::int64_t>(Fonemi.Stevilo());
      if (o.ImaZlog) {
        if (JeNaglasenSamoglasnik(f->Fonem)) {
          o.Zlog.Naglasen = 1;
          o.Zlog.Jedro = indeks;
        } else if (o.Zlog.Jedro < 0 && JeSamoglasnik(f->Fonem)) {
          o.Zlog.Jedro = indeks;
        }
      }
      if (JeNapaka(Fonemi.Dodaj(f))) r = LYR_NAPAKA_POMNILNIK;
    }
    if (JeNapaka(r)) return r;
    Stanje.Posodobi(e);
  }
  const T_REZULTAT r = zapriVse(true);
  if (JeNapaka(r)) return r;
  OznaciKonce();
  return REZ_V_REDU;
}

void RLyrStProzodija::OznaciKonce() {
  // The analyser marks a clause at its first token, which is often the
  // comma or other mark that ends the clause before: such marks belong to
  // the end of the domain before, whose contour they choose.
  for (std::uint64_t d = 1; d < Obmocja.Stevilo(); ++d) {
    T_LYRPROOBMOCJE& ob = Obmocja[d];
    if (Obmocja[d - 1].Konec != ob.Prvi) continue;
    std::uint64_t i = ob.Prvi;
    while (i < ob.Konec && !Besede[i].Prava) ++i;
    Obmocja[d - 1].Konec = ob.Prvi = i;
  }

  // Flags of the sentence's and the domains' ends.
  const std::uint64_t n = Besede.Stevilo();
  if (n == 0) return;
  // As for the domains, the marks before the first real word and after the
  // last one share its flag: the closing "?" or "." does not take the
  // sentence's last word's place, whose pitches and final accent would
  // otherwise only reach sentences without final punctuation.
  for (std::uint64_t i = 0; i < n; ++i) {
    Besede[i].ZacetekPovedi = 1;
    if (Besede[i].Prava) break;
  }
  for (std::uint64_t i = n; i-- > 0;) {
    Besede[i].KonecPovedi = 1;
    if (Besede[i].Prava) break;
  }
  for (std::uint64_t d = 0; d < Obmocja.Stevilo(); ++d) {
    const T_LYRPROOBMOCJE& ob = Obmocja[d];
    for (std::uint64_t i = ob.Prvi; i < ob.Konec; ++i) {
      Besede[i].ZacetekObmocja = 1;
      if (Besede[i].Prava) break;
    }
    if (ob.Konec <= ob.Prvi) continue;
    for (std::uint64_t i = ob.Konec; i-- > 0;) {
      Besede[i].KonecObmocja = 1;
      if (Besede[i].Prava) break;
    }
  }
}

// ---------------------------------------------------------------------------
// Word classes

T_REZULTAT RLyrStProzodija::RazvrstiBesede() {
  const BYTE nacin = Model[mp::kNacinNaglasa];
  for (std::uint64_t i = 0; i < Besede.Stevilo(); ++i) {
    if (Prekinjeno()) return LYR_PREKINJENO;
    T_LYRPROBESEDA& b = Besede[i];
    const std::uint64_t n = b.Konec - b.Prvi;
    const std::int64_t s = b.Naglaseni;
    b.Razred = n < 2 || s == static_cast<std::int64_t>(b.Konec) - 1 ? 2 : 1;

    const T_LYRPROZLOG* zlog = s >= 0 ? &Zlogi[static_cast<std::uint64_t>(s)] : nullptr;
    const bool dolg = zlog && zlog->Jedro >= 0 &&
                      JeDolgNaglasen(Fonemi[static_cast<std::uint64_t>(zlog->Jedro)]->Fonem);
    // An open stressed syllable: its nucleus is its last phoneme.
    const bool odprt = zlog && zlog->Jedro >= 0 && zlog->Konec > zlog->Prvi &&
                       static_cast<std::uint64_t>(zlog->Jedro) == zlog->Konec - 1;
    switch (nacin) {
      case 0: b.TipNaglasa = dolg ? 1 : 2; break;
      case 1: b.TipNaglasa = odprt ? 1 : 2; break;
      case 2: b.TipNaglasa = 1; break;
      case 3: b.TipNaglasa = 2; break;
      case 4: b.TipNaglasa = n > 3 || odprt ? 1 : 2; break;
      default: b.TipNaglasa = 0; break;
    }
  }
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// Pauses

T_REZULTAT RLyrStProzodija::PretvoriPremore() {
  T_VOZEL* v = Elementi ? Elementi->Prvi() : nullptr;
  while (v) {
    if (Prekinjeno()) return LYR_PREKINJENO;
    T_VOZEL* naslednji = v->Naslednji;
    const auto* p = dynamic_cast<const RLyrElPremor*>(v->Vrednost);
    if (p) {
      // The length comes from the request: kept within what a pause may be.
      const float trajanje = OmejiTrajanje(p->Trajanje);
      RLyrElement* nova[3] = {
          new (std::nothrow) RLyrElLocilo(nullptr, 0, 1, p->Zacetek, p->Konec),
          new (std::nothrow) RLyrElZlog(p->Zacetek, p->Konec),
          new (std::nothrow) RLyrElFonem(FON_PREMOR, 0.0f, trajanje, p->Zacetek, p->Konec),
      };
      if (!nova[0] || !nova[1] || !nova[2]) {
        for (RLyrElement* e : nova) delete e;
        return LYR_NAPAKA_POMNILNIK;
      }
      T_VOZEL* vstavljeni[3] = {};
      for (int k = 0; k < 3; ++k) {
        // A failed insertion deletes its element; the ones after it are ours.
        vstavljeni[k] = Elementi->VstaviElementPred(nova[k], v);
        if (vstavljeni[k]) continue;
        for (int j = 0; j < k; ++j) Elementi->Odstrani(vstavljeni[j]);
        for (int j = k + 1; j < 3; ++j) delete nova[j];
        return LYR_NAPAKA_POMNILNIK;
      }
      Elementi->Odstrani(v);
    }
    v = naslednji;
  }
  return REZ_V_REDU;
}
