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

class RPretvornik {
 public:
  RPretvornik(RLyrAnalizatorMS& analizator, RKazalnikNapredka* kazalnik)
      : a_(analizator), kazalnik_(kazalnik) {}

  T_REZULTAT Pretvori(DWORD zastavice, const SPVTEXTFRAG* fragment);

 private:
  // Appends an element; an element that could not be made or linked is
  // out of memory, never an empty node.
  T_REZULTAT Dodaj(RLyrElement* element) {
    if (!element) return LYR_NAPAKA_POMNILNIK;
    return a_.Cakajoci.DodajElement(element) ? 0 : LYR_NAPAKA_POMNILNIK;
  }
  bool Prekini() { return kazalnik_ && kazalnik_->JePrekinjeno(); }
  T_REZULTAT Stanje(const SPVTEXTFRAG& f, std::uint64_t odmik);
  T_REZULTAT Kontekst(const SPVTEXTFRAG& f, std::uint64_t odmik);
  T_REZULTAT Dejanje(const SPVTEXTFRAG& f, std::uint64_t odmik, std::uint64_t dolzina);
  T_REZULTAT Besedilo(const WCHAR* besedilo, std::uint64_t dolzina, std::uint64_t odmik) {
    auto* e = Nov<RLyrElBesedilo>(besedilo, dolzina, odmik, odmik + dolzina);
    return Dodaj(Cel(e, e && e->Besedilo.Dolzina() == dolzina));
  }
  T_REZULTAT ZgradiBesedilo();

  RLyrAnalizatorMS& a_;
  RKazalnikNapredka* kazalnik_;
  // What the last fragment said, to see what changes.
  LANGID jezik_ = 0;
  LONG poudarek_ = 0;
  LONG hitrost_ = 0;
  ULONG glasnost_ = 100;
  LONG sredina_ = 0;
  LONG razpon_ = 0;
  SPPARTOFSPEECH vrsta_ = SPPS_Unknown;
  const WCHAR* kategorija_ = nullptr;
  std::uint64_t konecPrejsnjega_ = 0;
};

T_REZULTAT RPretvornik::Stanje(const SPVTEXTFRAG& f, std::uint64_t odmik) {
  const SPVSTATE& s = f.State;
  T_REZULTAT r = 0;
  if (r >= 0 && s.LangID != jezik_) {
    jezik_ = s.LangID;
    r = Dodaj(Nov<RLyrElJezik>(std::int32_t{s.LangID}, odmik, odmik));
  }
  if (r >= 0 && s.EmphAdj != poudarek_) {
    poudarek_ = s.EmphAdj;
    r = Dodaj(Nov<RLyrElPoudarek>(BYTE(s.EmphAdj != 0), odmik, odmik));
  }
  if (r >= 0 && s.RateAdj != hitrost_) {
    hitrost_ = s.RateAdj;
    r = Dodaj(Nov<RLyrElHitrost>(std::pow(3.0f, float(s.RateAdj) / 10.0f), odmik, odmik));
  }
  if (r >= 0 && s.Volume != glasnost_) {
    glasnost_ = s.Volume;
    r = Dodaj(Nov<RLyrElGlasnost>(float(s.Volume) / 100.0f, odmik, odmik));
  }
  if (r >= 0 && (s.PitchAdj.MiddleAdj != sredina_ || s.PitchAdj.RangeAdj != razpon_)) {
    sredina_ = s.PitchAdj.MiddleAdj;
    razpon_ = s.PitchAdj.RangeAdj;
    r = Dodaj(Nov<RLyrElTon>(std::exp2(float(sredina_) / 24.0f), std::exp2(float(razpon_) / 24.0f),
                             odmik, odmik));
  }
  if (r >= 0 && s.ePartOfSpeech != vrsta_) {
    vrsta_ = s.ePartOfSpeech;
    char oznaka[LYR_DOLZINA_OZNAKE];
    std::memcpy(oznaka, LYR_PRAZNA_OZNAKA, sizeof oznaka);
    switch (vrsta_) {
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

T_REZULTAT RPretvornik::Kontekst(const SPVTEXTFRAG& f, std::uint64_t odmik) {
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

T_REZULTAT RPretvornik::Dejanje(const SPVTEXTFRAG& f, std::uint64_t odmik,
                                std::uint64_t dolzina) {
  const WCHAR* besedilo = f.pTextStart;
  switch (f.State.eAction) {
    case SPVA_Speak:
      return Besedilo(besedilo, dolzina, odmik);
    case SPVA_Silence:
      return Dodaj(Nov<RLyrElPremor>(float(f.State.SilenceMSecs), odmik, odmik));
    case SPVA_Pronounce: {
      RNizFMS fonemi;
      if (fonemi.PretvoriFoneme(f.State.pPhoneIds) < 0) return LYR_NAPAKA_POMNILNIK;
      if (dolzina == 0) {
        auto* beseda = Nov<RLyrElBeseda>(nullptr, 0, odmik, odmik);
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
      if (r >= 0) r = Besedilo(besedilo, dolzina, odmik);
      if (r >= 0) r = Dodaj(Nov<RLyrElIzgovarjava>(nullptr, 0, odmik, odmik));
      return r;
    }
    case SPVA_Bookmark: {
      auto* e = Nov<RLyrElZaznamek>(besedilo, dolzina, odmik, odmik);
      return Dodaj(Cel(e, e && e->Ime.Dolzina() == dolzina));
    }
    case SPVA_SpellOut: {
      T_REZULTAT r = Dodaj(Nov<RLyrElCrkovanje>(BYTE{1}, odmik, odmik));
      if (r >= 0) r = Besedilo(besedilo, dolzina, odmik);
      if (r >= 0) r = Dodaj(Nov<RLyrElCrkovanje>(BYTE{0}, odmik + dolzina, odmik + dolzina));
      return r;
    }
    default:  // sections and unknown tags say nothing to speak
      return 0;
  }
}

// The texts one after the other, each where the one before it ends; a
// blank between two texts that meet without white space where something
// that is no silent markup stands between them. Every pending
// element's range and every forced span moves from the client's offsets
// into the buffer; a long silence records where its sentence ends.
T_REZULTAT RPretvornik::ZgradiBesedilo() {
  RNizU& buffer = a_.Besedilo;
  RDinTabela<RLyrOdsekiBesedila::T_ODSEK>& odseki = a_.Odseki.Odseki;
  std::uint64_t konecIzvora = 0;  // where the last text ends in the client's text
  // A client's offset at or after the last text's start, in the buffer: the
  // part of that text before it, or the buffer's end.
  auto VBesedilo = [&](std::uint64_t izvor) -> std::uint64_t {
    if (odseki.Stevilo() == 0) return 0;
    const RLyrOdsekiBesedila::T_ODSEK& o = odseki[odseki.Stevilo() - 1];
    if (izvor >= o.Izvor + o.Dolzina) return buffer.Dolzina();
    return o.Besedilo + (izvor > o.Izvor ? izvor - o.Izvor : 0);
  };
  // Something since the last text that keeps it apart from the next one:
  // a pause, a spelled or pronounced text, a word of phonemes.
  bool locilo = false;
  for (auto* v = a_.Cakajoci.Prvi(); v; v = v->Naslednji) {
    if (Prekini()) return LYR_PREKINJENO;
    RLyrElement* e = v->Vrednost;
    auto* besedilo = dynamic_cast<RLyrElBesedilo*>(e);
    if (!besedilo) {
      const std::uint64_t zacetek = VBesedilo(e->Zacetek), konec = VBesedilo(e->Konec);
      e->Zacetek = zacetek;
      e->Konec = konec;
      if (!JeNemElement(*e)) locilo = true;
      const auto* premor = dynamic_cast<const RLyrElPremor*>(e);
      RDinTabela<std::uint64_t>& meje = a_.KoncaPovedi;
      if (premor && premor->Trajanje >= a_.PremorKonca &&
          (meje.Stevilo() == 0 || meje[meje.Stevilo() - 1] != zacetek) && meje.Dodaj(zacetek) < 0)
        return LYR_NAPAKA_POMNILNIK;
      continue;
    }
    // Source offsets only grow: a text that starts inside or before the
    // text before it has no place.
    const std::uint64_t izvor = besedilo->Zacetek;
    const std::uint64_t dolzina = besedilo->Besedilo.Dolzina();
    if (izvor < konecIzvora || izvor + dolzina < izvor) return NAP_NEVELJAVEN_PARAMETER;
    // Markup that says nothing between two texts leaves them as the text
    // without it reads ("7.<bookmark/>30" is 7.30); anything else between
    // them is a boundary between words.
    if (typeid(*besedilo) != typeid(RLyrElBesedilo)) locilo = true;
    const bool locen = locilo && dolzina > 0 && buffer.Dolzina() > 0 &&
                       !JePresledek(buffer[buffer.Dolzina() - 1]) &&
                       !JePresledek(besedilo->Besedilo[0]);
    if (typeid(*besedilo) != typeid(RLyrElBesedilo)) locilo = true;
    else if (dolzina > 0) locilo = false;
    const std::uint64_t zacetek = buffer.Dolzina() + (locen ? 1 : 0);
    if (zacetek + dolzina < zacetek) return NAP_NEVELJAVEN_PARAMETER;
    if (buffer.Rezerviraj(zacetek + dolzina, false) < 0) return LYR_NAPAKA_POMNILNIK;
    if (locen) buffer.DodajZnak(u' ');
    buffer.Dodaj(besedilo->Besedilo.Podatki(), dolzina);
    if (buffer.Dolzina() != zacetek + dolzina) return LYR_NAPAKA_POMNILNIK;
    if (odseki.Dodaj({zacetek, izvor, dolzina}) < 0) return LYR_NAPAKA_POMNILNIK;
    besedilo->Zacetek = zacetek;
    besedilo->Konec = zacetek + dolzina;
    konecIzvora = izvor + dolzina;
  }
  // The spans: a client's offset anywhere, by the last text that starts at
  // or before it.
  const RLyrOdsekiBesedila::T_ODSEK* prvi = odseki.Stevilo() ? &odseki[0] : nullptr;
  const RLyrOdsekiBesedila::T_ODSEK* konec = prvi ? prvi + odseki.Stevilo() : nullptr;
  auto Kjerkoli = [&](std::uint64_t izvor) -> std::uint64_t {
    const auto* za = std::upper_bound(prvi, konec, izvor, [](std::uint64_t i, const auto& o) { return i < o.Izvor; });
    if (za == prvi) return 0;
    const RLyrOdsekiBesedila::T_ODSEK& o = *(za - 1);
    return o.Besedilo + std::min(izvor - o.Izvor, o.Dolzina);
  };
  RDinTabela<T_ZJTRAZREZ>& razrezi = a_.Predpisani;
  for (std::uint64_t i = 0; i < razrezi.Stevilo(); ++i) {
    razrezi[i].zacetek = Kjerkoli(razrezi[i].zacetek);
    if (razrezi[i].konec != kOdprt) razrezi[i].konec = Kjerkoli(razrezi[i].konec);
  }
  return 0;
}

T_REZULTAT RPretvornik::Pretvori(DWORD zastavice, const SPVTEXTFRAG* fragment) {
  a_.Polozaj = 0;
  a_.Odseki.Odseki.NastaviStevilo(0);
  T_REZULTAT r = 0;
  if (zastavice & SPF_NLP_SPEAK_PUNC) r = Dodaj(Nov<RLyrElBeriLocila>(BYTE{1}, 0, 0));
  for (const SPVTEXTFRAG* f = fragment; r >= 0 && f; f = f->pNext) {
    if (Prekini()) return LYR_PREKINJENO;
    const std::uint64_t odmik = f->ulTextSrcOffset;
    // A fragment without a text has none, whatever its length says.
    const std::uint64_t dolzina = f->pTextStart ? f->ulTextLen : 0;
    r = Stanje(*f, odmik);
    if (r >= 0) r = Kontekst(*f, odmik);
    if (r >= 0) r = Dejanje(*f, odmik, dolzina);
    konecPrejsnjega_ = odmik + dolzina;
  }
  if (r >= 0) r = ZgradiBesedilo();
  if (r < 0) return r;
  RDinTabela<T_ZJTRAZREZ>& razrezi = a_.Predpisani;
  if (razrezi.Stevilo() > 0 && razrezi[razrezi.Stevilo() - 1].konec == kOdprt) {
    razrezi[razrezi.Stevilo() - 1].konec = a_.Besedilo.Dolzina();
  }
  return 0;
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
    if (ZaBesednikaNem(v->Vrednost) && !neme.DodajElement(elementi.Izloci(v))) return LYR_NAPAKA_POMNILNIK;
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
  return RPretvornik(*this, kazalnik).Pretvori(zastavice, fragment);
}
