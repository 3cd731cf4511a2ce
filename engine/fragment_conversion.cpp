// Fragment lists into the analyser's text, pending elements and forced
// spans.
#include "engine/fragment_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "base/characters.h"
#include "base/codepage.h"
#include "base/containers.h"
#include "engine/phone_ids.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

constexpr std::uint64_t kOdprt = ~std::uint64_t{0};

char MalaCrka(char16_t c) { return c >= u'A' && c <= u'Z' ? char(c - u'A' + 'a') : char(c); }

// Whether `besedilo` begins with the ASCII text `predpona`, without regard
// to case; the whole text when `cel`.
bool Enako(const WCHAR* besedilo, std::string_view predpona, bool cel) {
  std::size_t i = 0;
  for (; i < predpona.size(); ++i) {
    if (!besedilo[i] || besedilo[i] > 0x7F || MalaCrka(besedilo[i]) != predpona[i]) return false;
  }
  return !cel || besedilo[i] == 0;
}

struct T_KATEGORIJA {
  std::string_view ime;
  std::size_t mesto;       // where the characters go, from 0
  std::string_view znaki;
  std::size_t mesto2 = 0;  // a second group (number kinds), or none
  std::string_view znaki2 = {};
};

constexpr T_KATEGORIJA kKategorije[] = {
    {"date_mdy", 0, "Odm"},         {"date_dmy", 0, "Odd"},
    {"date_ymd", 0, "Odl"},         {"date_ym", 0, "Odf"},
    {"date_my", 0, "Odb"},          {"date_dm", 0, "Oda"},
    {"date_md", 0, "Odc"},          {"time", 0, "Or"},
    {"number_cardinal", 0, "K", 5, "a"}, {"number_fraction", 0, "K", 5, "a"},
    {"number_decimal", 0, "K", 5, "a"},  {"number_roman", 0, "K", 5, "r"},
    {"phone_number", 0, "Ot"},      {"currency", 0, "Oo"},
    {"web_url", 0, "Onu"},          {"email_address", 0, "One"},
};

// A new element, or null when memory runs out (also when a text or
// phoneme string it copies could not be had whole).
template <class T, class... A>
T* Nov(A&&... argumenti) {
  if (zbirke::DodelitevZavrnjena()) return nullptr;
  return new (std::nothrow) T(std::forward<A>(argumenti)...);
}

template <class T>
T* Cel(T* element, bool cel) {
  if (element && !cel) {
    delete element;
    return nullptr;
  }
  return element;
}

bool JeBesedilo(SPVACTIONS dejanje) {
  return dejanje == SPVA_Speak || dejanje == SPVA_SpellOut || dejanje == SPVA_Pronounce;
}

// The text of a request: the fragments' texts one after the other, each
// where the one before it ends, with a blank between two that markup
// separates and that would otherwise touch; every text a run. The forced
// spans move into the buffer and a long silence records where its
// sentence ends. No element is made.
class RBesediloZahteve {
 public:
  RBesediloZahteve(RLyrAnalizatorMS& analizator, RKazalnikNapredka* kazalnik)
      : a_(analizator), kazalnik_(kazalnik) {}

  T_REZULTAT Zgradi(const SPVTEXTFRAG* fragment);

 private:
  bool Prekini() { return kazalnik_ && kazalnik_->JePrekinjeno(); }
  T_REZULTAT Kontekst(const SPVTEXTFRAG& f, std::uint64_t odmik);

  RLyrAnalizatorMS& a_;
  RKazalnikNapredka* kazalnik_;
  const WCHAR* kategorija_ = nullptr;
  std::uint64_t konecPrejsnjega_ = 0;
};

T_REZULTAT RBesediloZahteve::Kontekst(const SPVTEXTFRAG& f, std::uint64_t odmik) {
  // Fragments of one context element share the very same category text.
  if (f.State.Context.pCategory == kategorija_) return 0;
  kategorija_ = f.State.Context.pCategory;
  RDinTabela<T_ZJTRAZREZ>& razrezi = a_.Predpisani;
  if (razrezi.Stevilo() > 0 && razrezi[razrezi.Stevilo() - 1].konec == kOdprt) {
    razrezi[razrezi.Stevilo() - 1].konec = konecPrejsnjega_;
  }
  T_ZJTRAZREZ razrez{odmik, kOdprt, {}};
  if (!OznakaKategorije(kategorija_, razrez.oznaka)) return 0;
  return razrezi.Dodaj(razrez) < 0 ? LYR_NAPAKA_POMNILNIK : 0;
}

T_REZULTAT RBesediloZahteve::Zgradi(const SPVTEXTFRAG* fragment) {
  RNizU& buffer = a_.Besedilo;
  RDinTabela<RLyrOdsekiBesedila::T_ODSEK>& odseki = a_.Odseki.Odseki;
  std::uint64_t konecIzvora = 0;  // where the last text ends in the client's text
  for (const SPVTEXTFRAG* f = fragment; f; f = f->pNext) {
    if (Prekini()) return LYR_PREKINJENO;
    const std::uint64_t odmik = f->ulTextSrcOffset;
    // A fragment without a text has none, whatever its length says.
    const std::uint64_t dolzina = f->pTextStart ? f->ulTextLen : 0;
    const T_REZULTAT r = Kontekst(*f, odmik);
    if (r < 0) return r;
    konecPrejsnjega_ = odmik + dolzina;
    const SPVACTIONS dejanje = f->State.eAction;
    if (dejanje == SPVA_Silence) {
      RDinTabela<std::uint64_t>& meje = a_.KoncaPovedi;
      const std::uint64_t kje =
          odseki.Stevilo() ? a_.Odseki.VBesedilo(odmik, odseki.Stevilo() - 1) : 0;
      if (float(f->State.SilenceMSecs) >= a_.PremorKonca &&
          (meje.Stevilo() == 0 || meje[meje.Stevilo() - 1] != kje) && meje.Dodaj(kje) < 0)
        return LYR_NAPAKA_POMNILNIK;
    }
    if (!JeBesedilo(dejanje)) continue;
    // Source offsets only grow: a text that starts inside or before the
    // text before it has no place.
    if (odmik < konecIzvora || odmik + dolzina < odmik) return NAP_NEVELJAVEN_PARAMETER;
    // Markup between two texts is a boundary between words: where neither
    // side has white space (the blanks between elements are no fragment
    // of their own), one blank keeps them apart.
    const bool locen = odmik > konecIzvora && dolzina > 0 && buffer.Dolzina() > 0 &&
                       !JePresledek(buffer[buffer.Dolzina() - 1]) && !JePresledek(f->pTextStart[0]);
    const std::uint64_t zacetek = buffer.Dolzina() + (locen ? 1 : 0);
    if (zacetek + dolzina < zacetek) return NAP_NEVELJAVEN_PARAMETER;
    if (buffer.Rezerviraj(zacetek + dolzina, false) < 0) return LYR_NAPAKA_POMNILNIK;
    if (locen) buffer.DodajZnak(u' ');
    if (dolzina) buffer.Dodaj(f->pTextStart, dolzina);
    if (buffer.Dolzina() != zacetek + dolzina) return LYR_NAPAKA_POMNILNIK;
    if (odseki.Dodaj({zacetek, odmik, dolzina}) < 0) return LYR_NAPAKA_POMNILNIK;
    konecIzvora = odmik + dolzina;
  }
  // The spans: a client's offset anywhere, by the last text that starts at
  // or before it; the last one open to the end.
  const RLyrOdsekiBesedila::T_ODSEK* prvi = odseki.Stevilo() ? &odseki[0] : nullptr;
  const RLyrOdsekiBesedila::T_ODSEK* konec = prvi ? prvi + odseki.Stevilo() : nullptr;
  auto Kjerkoli = [&](std::uint64_t izvor) -> std::uint64_t {
    const auto* za = std::upper_bound(prvi, konec, izvor,
                                      [](std::uint64_t i, const auto& o) { return i < o.Izvor; });
    if (za == prvi) return 0;
    const RLyrOdsekiBesedila::T_ODSEK& o = *(za - 1);
    return o.Besedilo + std::min(izvor - o.Izvor, o.Dolzina);
  };
  RDinTabela<T_ZJTRAZREZ>& razrezi = a_.Predpisani;
  for (std::uint64_t i = 0; i < razrezi.Stevilo(); ++i) {
    razrezi[i].zacetek = Kjerkoli(razrezi[i].zacetek);
    razrezi[i].konec = razrezi[i].konec == kOdprt ? buffer.Dolzina() : Kjerkoli(razrezi[i].konec);
  }
  return 0;
}

// The pending elements of the fragments from where the conversion stands,
// made as the analysis comes near them: a fragment's state changes where
// it begins, a text's element over its run (its text is the buffer's).
class RPretvornik {
 public:
  explicit RPretvornik(RLyrAnalizatorMS& analizator) : a_(analizator), k_(analizator.Pretvorba) {}

  // Converts the fragments whose first element lies at or before
  // `polozaj`.
  T_REZULTAT Do(std::uint64_t polozaj);

 private:
  // Appends an element; an element that could not be made or linked is
  // out of memory, never an empty node.
  T_REZULTAT Dodaj(RLyrElement* element) {
    if (!element) return LYR_NAPAKA_POMNILNIK;
    return a_.Cakajoci.DodajElement(element) ? 0 : LYR_NAPAKA_POMNILNIK;
  }
  // A client's offset in the buffer, by the last run reached: where the
  // markup stood between the texts.
  std::uint64_t VBesedilo(std::uint64_t izvor) const {
    return k_.Odsekov == 0 ? 0 : a_.Odseki.VBesedilo(izvor, k_.Odsekov - 1);
  }
  // The next run, for the fragment's text.
  const RLyrOdsekiBesedila::T_ODSEK* Odsek() {
    return k_.Odsekov < a_.Odseki.Odseki.Stevilo() ? &a_.Odseki.Odseki[k_.Odsekov++] : nullptr;
  }
  T_REZULTAT Stanje(const SPVTEXTFRAG& f, std::uint64_t odmik);
  T_REZULTAT Dejanje(const SPVTEXTFRAG& f, std::uint64_t odmik, std::uint64_t dolzina);

  RLyrAnalizatorMS& a_;
  RLyrAnalizatorMS::T_PRETVORBA& k_;
};

T_REZULTAT RPretvornik::Do(std::uint64_t polozaj) {
  while (k_.Fragment) {
    const SPVTEXTFRAG& f = *k_.Fragment;
    const std::uint64_t odmik = VBesedilo(f.ulTextSrcOffset);
    if (odmik > polozaj) break;
    const std::uint64_t dolzina = f.pTextStart ? f.ulTextLen : 0;
    T_REZULTAT r = Stanje(f, odmik);
    if (r >= 0) r = Dejanje(f, odmik, dolzina);
    if (r < 0) return r;
    k_.Fragment = f.pNext;
  }
  return 0;
}

T_REZULTAT RPretvornik::Stanje(const SPVTEXTFRAG& f, std::uint64_t odmik) {
  const SPVSTATE& s = f.State;
  T_REZULTAT r = 0;
  if (r >= 0 && s.LangID != k_.Jezik) {
    k_.Jezik = s.LangID;
    r = Dodaj(Nov<RLyrElJezik>(std::int32_t{s.LangID}, odmik, odmik));
  }
  if (r >= 0 && s.EmphAdj != k_.Poudarek) {
    k_.Poudarek = s.EmphAdj;
    r = Dodaj(Nov<RLyrElPoudarek>(BYTE(s.EmphAdj != 0), odmik, odmik));
  }
  if (r >= 0 && s.RateAdj != k_.Hitrost) {
    k_.Hitrost = s.RateAdj;
    r = Dodaj(Nov<RLyrElHitrost>(std::pow(3.0f, float(s.RateAdj) / 10.0f), odmik, odmik));
  }
  if (r >= 0 && s.Volume != k_.Glasnost) {
    k_.Glasnost = s.Volume;
    r = Dodaj(Nov<RLyrElGlasnost>(float(s.Volume) / 100.0f, odmik, odmik));
  }
  if (r >= 0 && (s.PitchAdj.MiddleAdj != k_.Sredina || s.PitchAdj.RangeAdj != k_.Razpon)) {
    k_.Sredina = s.PitchAdj.MiddleAdj;
    k_.Razpon = s.PitchAdj.RangeAdj;
    r = Dodaj(Nov<RLyrElTon>(std::exp2(float(k_.Sredina) / 24.0f),
                             std::exp2(float(k_.Razpon) / 24.0f), odmik, odmik));
  }
  if (r >= 0 && s.ePartOfSpeech != k_.Vrsta) {
    k_.Vrsta = s.ePartOfSpeech;
    char oznaka[LYR_DOLZINA_OZNAKE];
    std::memcpy(oznaka, LYR_PRAZNA_OZNAKA, sizeof oznaka);
    switch (k_.Vrsta) {
      case SPPS_Noun: oznaka[0] = 'S'; break;
      case SPPS_Verb: oznaka[0] = 'G'; break;
      case SPPS_Modifier: oznaka[0] = 'R'; break;
      case SPPS_Interjection: oznaka[0] = 'M'; break;
      default: break;  // all '-': lifts an earlier hint
    }
    r = Dodaj(Nov<RLyrElBesednaVrsta>(oznaka, odmik, odmik));
  }
  return r;
}

T_REZULTAT RPretvornik::Dejanje(const SPVTEXTFRAG& f, std::uint64_t odmik, std::uint64_t dolzina) {
  const bool besedilo = JeBesedilo(f.State.eAction);
  const RLyrOdsekiBesedila::T_ODSEK* o = besedilo ? Odsek() : nullptr;
  // Every text made its run when the request's text was built.
  if (besedilo && !o) return NAP_NEVELJAVEN_PARAMETER;
  auto Besedilo = [&]() {
    return Dodaj(Nov<RLyrElBesedilo>(nullptr, 0, o->Besedilo, o->Besedilo + o->Dolzina));
  };
  switch (f.State.eAction) {
    case SPVA_Speak:
      return Besedilo();
    case SPVA_Silence:
      return Dodaj(Nov<RLyrElPremor>(float(f.State.SilenceMSecs), odmik, odmik));
    case SPVA_Pronounce: {
      RNizFMS fonemi;
      if (fonemi.PretvoriFoneme(f.State.pPhoneIds) < 0) return LYR_NAPAKA_POMNILNIK;
      if (dolzina == 0) {
        // A word of phonemes alone, over its empty run.
        auto* beseda = Nov<RLyrElBeseda>(nullptr, 0, o->Besedilo, o->Besedilo);
        if (beseda) {
          beseda->Fonemi.Nastavi(fonemi);
          beseda->VirFonemov = VIR_NAGLASI;
          beseda = Cel(beseda, beseda->Fonemi.Dolzina() == fonemi.Dolzina());
        }
        return Dodaj(beseda);
      }
      // The empty pronunciation behind the text ends the explicit one
      // after this word.
      auto* izgovarjava = Nov<RLyrElIzgovarjava>(fonemi.Podatki(), fonemi.Dolzina(), odmik, odmik);
      T_REZULTAT r = Dodaj(
          Cel(izgovarjava, izgovarjava && izgovarjava->Fonemi.Dolzina() == fonemi.Dolzina()));
      if (r >= 0) r = Besedilo();
      if (r >= 0) r = Dodaj(Nov<RLyrElIzgovarjava>(nullptr, 0, o->Besedilo, o->Besedilo));
      return r;
    }
    case SPVA_Bookmark: {
      auto* e = Nov<RLyrElZaznamek>(f.pTextStart, dolzina, odmik, odmik);
      return Dodaj(Cel(e, e && e->Ime.Dolzina() == dolzina));
    }
    case SPVA_SpellOut: {
      T_REZULTAT r = Dodaj(Nov<RLyrElCrkovanje>(BYTE{1}, odmik, odmik));
      if (r >= 0) r = Besedilo();
      const std::uint64_t konec = o->Besedilo + o->Dolzina;
      if (r >= 0) r = Dodaj(Nov<RLyrElCrkovanje>(BYTE{0}, konec, konec));
      return r;
    }
    default:  // sections and unknown tags say nothing to speak
      return 0;
  }
}

}  // namespace

bool JeNemElement(const RLyrElement& e) {
  return dynamic_cast<const RLyrElZaznamek*>(&e) || dynamic_cast<const RLyrElPoudarek*>(&e) ||
         dynamic_cast<const RLyrElHitrost*>(&e) || dynamic_cast<const RLyrElGlasnost*>(&e) ||
         dynamic_cast<const RLyrElTon*>(&e) || dynamic_cast<const RLyrElJezik*>(&e) ||
         dynamic_cast<const RLyrElBesednaVrsta*>(&e);
}

// What the normaliser need not see: elements that say no word and change
// none, and pauses. Between two words they would hide one from the other
// ("do 29. <bookmark/>leta" would read a count, not a day), so the
// normaliser reads the words as the text without them has them.
namespace {
bool ZaBesednikaNem(const RLyrElement* e) {
  return e && (JeNemElement(*e) || dynamic_cast<const RLyrElPremor*>(e));
}

}  // namespace

T_REZULTAT IzlociNeme(RLyrSeznamElementov& elementi, RLyrSeznamElementov& neme) {
  for (auto* v = elementi.Prvi(); v;) {
    auto* naslednji = v->Naslednji;
    if (ZaBesednikaNem(v->Vrednost) && !neme.DodajElement(elementi.Izloci(v)))
      return LYR_NAPAKA_POMNILNIK;
    v = naslednji;
  }
  return REZ_V_REDU;
}

// Puts them back in their order, each before the first element that
// starts at or after its end: before the word it preceded, or the words
// the normaliser made of it.
T_REZULTAT VrniNeme(RLyrSeznamElementov& elementi, RLyrSeznamElementov& neme) {
  auto* v = elementi.Prvi();
  while (auto* n = neme.Prvi()) {
    const std::uint64_t konec = n->Vrednost ? n->Vrednost->Konec : 0;
    while (v && (!v->Vrednost || v->Vrednost->Zacetek < konec)) v = v->Naslednji;
    if (!elementi.VstaviElementPred(neme.Izloci(n), v)) return LYR_NAPAKA_POMNILNIK;
  }
  return REZ_V_REDU;
}

bool OznakaKategorije(const WCHAR* kategorija, char (&oznaka)[ZJT_DOLZINA_OZNAKE]) {
  std::memset(oznaka, '-', ZJT_DOLZINA_OZNAKE - 1);
  oznaka[ZJT_DOLZINA_OZNAKE - 1] = 0;
  if (!kategorija) return false;
  for (const T_KATEGORIJA& k : kKategorije) {
    if (!Enako(kategorija, k.ime, true)) continue;
    std::memcpy(oznaka + k.mesto, k.znaki.data(), k.znaki.size());
    if (!k.znaki2.empty()) std::memcpy(oznaka + k.mesto2, k.znaki2.data(), k.znaki2.size());
    return true;
  }
  if (!Enako(kategorija, "msd_", false)) return false;
  // The caller names a tag itself; a longer name is cut to a tag's length.
  const WCHAR* ime = kategorija + 4;
  std::size_t n = 0;
  while (n < ZJT_DOLZINA_OZNAKE - 1 && ime[n]) ++n;
  if (n == 0) return false;
  Utf16VCp1250(ime, n, oznaka);
  oznaka[n] = 0;
  return true;
}

std::uint64_t RLyrOdsekiBesedila::IzvorZacetka(std::uint64_t p) const {
  if (Odseki.Stevilo() == 0) return p;
  const T_ODSEK* prvi = &Odseki[0];
  const T_ODSEK* za = std::upper_bound(prvi, prvi + Odseki.Stevilo(), p,
                                       [](std::uint64_t q, const T_ODSEK& o) { return q < o.Besedilo; });
  if (za == prvi) return prvi->Izvor;
  const T_ODSEK& o = *(za - 1);
  return o.Izvor + std::min(p - o.Besedilo, o.Dolzina);
}

std::uint64_t RLyrOdsekiBesedila::VBesedilo(std::uint64_t izvor, std::uint64_t i) const {
  const T_ODSEK& o = Odseki[i];
  const std::uint64_t konec = o.Izvor + o.Dolzina;
  if (izvor < konec) return o.Besedilo + (izvor > o.Izvor ? izvor - o.Izvor : 0);
  // Right at the run's end, or in the gap after it: before what follows.
  if (izvor == konec || i + 1 >= Odseki.Stevilo()) return o.Besedilo + o.Dolzina;
  return Odseki[i + 1].Besedilo;
}

std::uint64_t RLyrOdsekiBesedila::IzvorKonca(std::uint64_t p) const {
  if (Odseki.Stevilo() == 0) return p;
  // The run the range's last character is in: the last one starting
  // before p.
  const T_ODSEK* prvi = &Odseki[0];
  const T_ODSEK* za = std::lower_bound(prvi, prvi + Odseki.Stevilo(), p,
                                       [](const T_ODSEK& o, std::uint64_t q) { return o.Besedilo < q; });
  if (za == prvi) return IzvorZacetka(p);
  const T_ODSEK& o = *(za - 1);
  return p - o.Besedilo <= o.Dolzina ? o.Izvor + (p - o.Besedilo) : IzvorZacetka(p);
}

T_REZULTAT RLyrAnalizatorMS::PretvoriFragmente(DWORD zastavice, const SPVTEXTFRAG* fragment,
                                               RKazalnikNapredka* kazalnik) {
  Polozaj = 0;
  Odseki.Odseki.NastaviStevilo(0);
  Pretvorba = T_PRETVORBA{};
  if (zastavice & SPF_NLP_SPEAK_PUNC) {
    auto* e = Nov<RLyrElBeriLocila>(BYTE{1}, 0, 0);
    if (!e || !Cakajoci.DodajElement(e)) return LYR_NAPAKA_POMNILNIK;
  }
  const T_REZULTAT r = RBesediloZahteve(*this, kazalnik).Zgradi(fragment);
  if (r < 0) return r;
  Pretvorba.Fragment = fragment;
  return 0;
}

T_REZULTAT RLyrAnalizatorMS::DopolniCakajoce(std::uint64_t polozaj) {
  return RPretvornik(*this).Do(polozaj);
}

void RLyrAnalizatorMS::Ponastavi() {
  RLyrAnalizator::Ponastavi();
  Pretvorba = T_PRETVORBA{};
}
