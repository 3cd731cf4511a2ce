/*
 * Turns one element into a single UTF-8 line for inspection and comparison. ImeRazredaElementa
 * names the exact dynamic class. OpisiElement starts from that name and the range, then appends
 * the fields of each class the element belongs to, found by dynamic_cast. The helpers quote UTF-16
 * strings after converting them, spell phonemes with their notation symbols, and print floating
 * values with %g.
 */
#include "synthesis/model/element_text.h"

#include <cstdio>
#include <typeinfo>

#include "platform/utf8.h"
#include "synthesis/model/phonemes.h"

namespace {

std::string Besedilo(const RNizU& niz) { return "\"" + plat::Utf8FromUtf16(niz.Pogled()) + "\""; }

// Phonemes are joined by single spaces; a code with no symbol in ZapisFonema is printed as its
// number instead.
std::string Fonemi(const RNizF& fonemi) {
  std::string s;
  for (std::uint64_t i = 0; i < fonemi.Dolzina(); ++i) {
    if (i) s += ' ';
    const char* z = ZapisFonema(fonemi[i]);
    s += z ? z : std::to_string(fonemi[i]);
  }
  return s;
}

std::string Stevilo(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

const char* ImeRazredaElementa(const RLyrElement& e) {
  // typeid compares the most derived type exactly, so the order of the tests does not matter. A
  // class not listed here, even one derived from a listed class, falls back to Element.
  const std::type_info& t = typeid(e);
  if (t == typeid(RLyrElZvocniZapis)) return "ZvocniZapis";
  if (t == typeid(RLyrElZvokFonema)) return "ZvokFonema";
  if (t == typeid(RLyrElFonem)) return "Fonem";
  if (t == typeid(RLyrElZlog)) return "Zlog";
  if (t == typeid(RLyrElStavek)) return "Stavek";
  if (t == typeid(RLyrElBesednaVrsta)) return "BesednaVrsta";
  if (t == typeid(RLyrElIzgovarjava)) return "Izgovarjava";
  if (t == typeid(RLyrElTon)) return "Ton";
  if (t == typeid(RLyrElGlasnost)) return "Glasnost";
  if (t == typeid(RLyrElHitrost)) return "Hitrost";
  if (t == typeid(RLyrElJezik)) return "Jezik";
  if (t == typeid(RLyrElPremor)) return "Premor";
  if (t == typeid(RLyrElAktiven)) return "Aktiven";
  if (t == typeid(RLyrElPoudarek)) return "Poudarek";
  if (t == typeid(RLyrElBeriLocila)) return "BeriLocila";
  if (t == typeid(RLyrElCrkovanje)) return "Crkovanje";
  if (t == typeid(RLyrElBinBlok)) return "BinBlok";
  if (t == typeid(RLyrElZaznamek)) return "Zaznamek";
  if (t == typeid(RLyrElBesedilo)) return "Besedilo";
  if (t == typeid(RLyrElLocilo)) return "Locilo";
  if (t == typeid(RLyrElBeseda)) return "Beseda";
  return "Element";
}

std::string OpisiElement(const RLyrElement& e) {
  std::string s = ImeRazredaElementa(e);
  s += ' ' + std::to_string(e.Zacetek) + '-' + std::to_string(e.Konec);
  // Sound elements, a phoneme's sound unit among them, get a sample count and a hash of their
  // samples. Each step multiplies by 31 and adds the sample read as unsigned 16-bit, wrapping
  // modulo 2^64; samples 1 and -1 give 1 * 31 + 65535 = 65566.
  if (auto* z = dynamic_cast<const RLyrElZvocniZapis*>(&e)) {
    s += " vzorcev=" + std::to_string(z->Vzorci.Stevilo());
    std::uint64_t vsota = 0;
    for (std::uint64_t i = 0; i < z->Vzorci.Stevilo(); ++i) vsota = vsota * 31 + static_cast<std::uint16_t>(z->Vzorci[i]);
    s += " vsota=" + std::to_string(vsota);
  }
  // This chain is separate from the test above, so a phoneme's sound unit shows its samples as
  // well as its period and marks.
  if (auto* z = dynamic_cast<const RLyrElZvokFonema*>(&e)) {
    s += " perioda=" + Stevilo(z->Perioda) + " tock=" + std::to_string(z->Tocke.Stevilo());
    for (std::uint64_t i = 0; i < z->Tocke.Stevilo(); ++i) s += ' ' + std::to_string(z->Tocke[i]);
  } else if (auto* f = dynamic_cast<const RLyrElFonem*>(&e)) {
    const char* zapis = ZapisFonema(f->Fonem);
    // The temporary from to_string lives until the end of the whole expression, so its c_str is
    // still valid when it is appended.
    s += std::string(" ") + (zapis ? zapis : std::to_string(f->Fonem).c_str()) +
         " visina=" + Stevilo(f->Visina) + " trajanje=" + Stevilo(f->Trajanje);
  } else if (auto* k = dynamic_cast<const RLyrElStavek*>(&e)) {
    s += " opisan=" + std::to_string(k->Zastavica);
  } else if (auto* v = dynamic_cast<const RLyrElBesednaVrsta*>(&e)) {
    s += std::string(" ") + v->Oznaka;
  } else if (auto* i = dynamic_cast<const RLyrElIzgovarjava*>(&e)) {
    s += " " + Fonemi(i->Fonemi);
  } else if (auto* t = dynamic_cast<const RLyrElTon*>(&e)) {
    s += " sredina=" + Stevilo(t->Sredina) + " razpon=" + Stevilo(t->Razpon);
  } else if (auto* g = dynamic_cast<const RLyrElGlasnost*>(&e)) {
    s += " " + Stevilo(g->Faktor);
  } else if (auto* h = dynamic_cast<const RLyrElHitrost*>(&e)) {
    s += " " + Stevilo(h->Faktor);
  } else if (auto* j = dynamic_cast<const RLyrElJezik*>(&e)) {
    s += " " + std::to_string(j->Jezik);
  } else if (auto* p = dynamic_cast<const RLyrElPremor*>(&e)) {
    s += " " + Stevilo(p->Trajanje) + " ms";
  } else if (auto* a = dynamic_cast<const RLyrElAktiven*>(&e)) {
    s += a->Vklopljen ? " vklop" : " izklop";
  } else if (auto* b = dynamic_cast<const RLyrElBinBlok*>(&e)) {
    auto& blok = const_cast<RPomDatoteka&>(b->Blok);
    s += " bajtov=" + std::to_string(blok.Velikost()) + " polozaj=" + std::to_string(blok.Polozaj());
    for (std::uint64_t i = 0; i < blok.Velikost(); ++i) s += ' ' + std::to_string(blok.Blok()[i]);
  } else if (auto* z = dynamic_cast<const RLyrElZaznamek*>(&e)) {
    s += " " + Besedilo(z->Ime);
  } else if (auto* t = dynamic_cast<const RLyrElBesedilo*>(&e)) {
    s += " " + Besedilo(t->Besedilo);
    // Punctuation and words are printed as text first; their own fields are then added inside the
    // text branch.
    if (auto* l = dynamic_cast<const RLyrElLocilo*>(&e)) {
      s += " razred=" + std::to_string(l->Razred);
    } else if (auto* w = dynamic_cast<const RLyrElBeseda*>(&e)) {
      s += " analiza=" + std::to_string(w->Analiza) + " " + std::string(w->Oznaka);
      if (!w->Oblika.Prazen()) s += " oblika=" + Besedilo(w->Oblika);
      if (!w->Fonemi.Prazen()) s += " fonemi=" + Fonemi(w->Fonemi);
      s += " vir=" + std::to_string(w->VirOblike) + "/" + std::to_string(w->VirFonemov);
    }
  }
  return s;
}
