#include "synthesis/model/state.h"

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

// Records the element in the member when it is of the member's kind.
template <class T>
bool Zabelezi(T& clan, const RLyrElement* element) {
  const T* e = dynamic_cast<const T*>(element);
  if (!e) return false;
  Prevzemi(clan, *e);
  return true;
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
  static_cast<void>(Zabelezi(Crkovanje, e) || Zabelezi(BeriLocila, e) || Zabelezi(Jezik, e) ||
      Zabelezi(Poudarek, e) || Zabelezi(Hitrost, e) || Zabelezi(Glasnost, e) ||
      Zabelezi(Ton, e) || Zabelezi(Izgovarjava, e) || Zabelezi(BesednaVrsta, e) ||
      Zabelezi(Stavek, e) || Zabelezi(Beseda, e) || Zabelezi(Locilo, e) || Zabelezi(Zlog, e) ||
      Zabelezi(Fonem, e));
}
