#include "synthesis/model/state.h"

#include <type_traits>
#include <typeinfo>
#include <utility>

namespace {

void Obseg(RLyrElement& cilj, const RLyrElement& izvor) {
  cilj.Zacetek = izvor.Zacetek;
  cilj.Konec = izvor.Konec;
}

void Prevzemi(RLyrElAktiven& c, const RLyrElAktiven& i) {
  Obseg(c, i);
  c.Vklopljen = i.Vklopljen;
}
void Prevzemi(RLyrElJezik& c, const RLyrElJezik& i) {
  Obseg(c, i);
  c.Jezik = i.Jezik;
}
void Prevzemi(RLyrElHitrost& c, const RLyrElHitrost& i) {
  Obseg(c, i);
  c.Faktor = i.Faktor;
}
void Prevzemi(RLyrElGlasnost& c, const RLyrElGlasnost& i) {
  Obseg(c, i);
  c.Faktor = i.Faktor;
}
void Prevzemi(RLyrElTon& c, const RLyrElTon& i) {
  Obseg(c, i);
  c.Sredina = i.Sredina;
  c.Razpon = i.Razpon;
}
void Prevzemi(RLyrElIzgovarjava& c, const RLyrElIzgovarjava& i) {
  Obseg(c, i);
  c.Fonemi.Nastavi(i.Fonemi);
}
void Prevzemi(RLyrElBesednaVrsta& c, const RLyrElBesednaVrsta& i) {
  Obseg(c, i);
  KopirajOznako(c.Oznaka, i.Oznaka);
}
void Prevzemi(RLyrElStavek& c, const RLyrElStavek& i) {
  Obseg(c, i);
  c.Zastavica = i.Zastavica;
}
// The word's form stays: the state tells what was said, not how it was
// written.
void Prevzemi(RLyrElBeseda& c, const RLyrElBeseda& i) {
  Obseg(c, i);
  c.Besedilo.Nastavi(i.Besedilo);
  c.Analiza = i.Analiza;
  KopirajOznako(c.Oznaka, i.Oznaka);
  c.Fonemi.Nastavi(i.Fonemi);
  c.VirFonemov = i.VirFonemov;
}
void Prevzemi(RLyrElLocilo& c, const RLyrElLocilo& i) {
  Obseg(c, i);
  c.Besedilo.Nastavi(i.Besedilo);
  c.Razred = i.Razred;
}
void Prevzemi(RLyrElZlog& c, const RLyrElZlog& i) { Obseg(c, i); }
void Prevzemi(RLyrElFonem& c, const RLyrElFonem& i) {
  Obseg(c, i);
  c.Fonem = i.Fonem;
  c.Visina = i.Visina;
  c.Trajanje = i.Trajanje;
}

// Records an element of the member's class (or a class derived from it).
template <auto Clan>
using RazredClana = std::remove_reference_t<decltype(std::declval<RLyrStanjeElementov&>().*Clan)>;
using T_ZAPIS = void (*)(RLyrStanjeElementov&, const RLyrElement&);
template <auto Clan>
void Zapisi(RLyrStanjeElementov& stanje, const RLyrElement& e) {
  Prevzemi(stanje.*Clan, static_cast<const RazredClana<Clan>&>(e));
}

// The first member, in the order listed, whose class the element is or
// derives from; null for none.
template <auto... Clani>
T_ZAPIS PrviZapis(const RLyrElement* e) {
  T_ZAPIS zapis = nullptr;
  static_cast<void>(
      ((dynamic_cast<const RazredClana<Clani>*>(e) && (zapis = &Zapisi<Clani>, true)) || ...));
  return zapis;
}

// How an element's class is recorded. A class always gives the same
// answer, so each thread remembers the answers for the classes it met: the
// chain of casts (a failed cast compares type names) is walked once per
// class instead of for every element of every stage.
T_ZAPIS ZapisZa(const RLyrElement* e) {
  struct Odgovor {
    const std::type_info* razred;
    T_ZAPIS zapis;
  };
  thread_local Odgovor odgovori[32];
  thread_local int znanih = 0;
  const std::type_info* razred = &typeid(*e);
  for (int i = 0; i < znanih; ++i)
    if (odgovori[i].razred == razred) return odgovori[i].zapis;
  using S = RLyrStanjeElementov;
  const T_ZAPIS zapis =
      PrviZapis<&S::Crkovanje, &S::BeriLocila, &S::Jezik, &S::Poudarek, &S::Hitrost, &S::Glasnost,
                &S::Ton, &S::Izgovarjava, &S::BesednaVrsta, &S::Stavek, &S::Beseda, &S::Locilo,
                &S::Zlog, &S::Fonem>(e);
  if (znanih < 32) odgovori[znanih++] = {razred, zapis};
  return zapis;
}

}  // namespace

RLyrStanjeElementov::RLyrStanjeElementov() = default;

void RLyrStanjeElementov::Ponastavi() {
  Polozaj = RLyrElement();
  Crkovanje = RLyrElCrkovanje(0, 0, 0);
  BeriLocila = RLyrElBeriLocila(0, 0, 0);
  Jezik = RLyrElJezik(0, 0, 0);
  Poudarek = RLyrElPoudarek(0, 0, 0);
  Hitrost = RLyrElHitrost(1.0f, 0, 0);
  Glasnost = RLyrElGlasnost(1.0f, 0, 0);
  Ton = RLyrElTon(1.0f, 1.0f, 0, 0);
  Obseg(Izgovarjava, RLyrElement());
  Izgovarjava.Fonemi.Nastavi(static_cast<const T_LYRFONEM*>(nullptr));
  BesednaVrsta = RLyrElBesednaVrsta(nullptr, 0, 0);
  Stavek = RLyrElStavek(0, 0, 0);
  Obseg(Beseda, RLyrElement());
  Beseda.Besedilo.Nastavi(static_cast<const char16_t*>(nullptr));
  Beseda.Analiza = 0;
  KopirajOznako(Beseda.Oznaka, nullptr);
  Beseda.Oblika.Nastavi(static_cast<const char16_t*>(nullptr));
  Beseda.Fonemi.Nastavi(static_cast<const T_LYRFONEM*>(nullptr));
  Beseda.VirOblike = VIR_NI;
  Beseda.VirFonemov = VIR_NI;
  Obseg(Locilo, RLyrElement());
  Locilo.Besedilo.Nastavi(static_cast<const char16_t*>(nullptr));
  Locilo.Razred = LYR_BREZ_RAZREDA;
  Zlog = RLyrElZlog();
  Fonem = RLyrElFonem(128, 0.0f, 0.0f, 0, 0);
}

void RLyrStanjeElementov::Kopiraj(const RLyrStanjeElementov& d) {
  if (&d == this) return;
  Obseg(Polozaj, d.Polozaj);
  Prevzemi(Crkovanje, d.Crkovanje);
  Prevzemi(BeriLocila, d.BeriLocila);
  Prevzemi(Jezik, d.Jezik);
  Prevzemi(Poudarek, d.Poudarek);
  Prevzemi(Hitrost, d.Hitrost);
  Prevzemi(Glasnost, d.Glasnost);
  Prevzemi(Ton, d.Ton);
  Prevzemi(Izgovarjava, d.Izgovarjava);
  Prevzemi(BesednaVrsta, d.BesednaVrsta);
  Prevzemi(Stavek, d.Stavek);
  Prevzemi(Beseda, d.Beseda);
  Prevzemi(Locilo, d.Locilo);
  Prevzemi(Zlog, d.Zlog);
  Prevzemi(Fonem, d.Fonem);
}

void RLyrStanjeElementov::Posodobi(const RLyrElement* e) {
  if (!e) return;
  Obseg(Polozaj, *e);
  if (const T_ZAPIS zapis = ZapisZa(e)) zapis(*this, *e);
}
