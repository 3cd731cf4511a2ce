// A bare number at a sentence's end after "do", "od", "okoli" or "okrog"
// ("do 26."): the day of a month, whose dot the full stop took, or a count.
// Its clause decides, by the lemmas of its words: a count where the number
// is what is counted ("Prišlo jih je okoli 25.", "se je povečala do 25.",
// "Štej do 10."), a day where the clause says that something lasts, holds,
// is open, closed, valid or due until then ("Turnir poteka do 26.", "Cesta
// bo zaprta do 15.") or names a day or a month. Words are matched whole by
// lemma: "danes" is no "dan", "roko" no "rok".
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/characters.h"
#include "language/analysis/analysis_interface.h"
#include "synthesis/normaliser/normaliser.h"

namespace {

using T_VOZEL = RLyrStopnja::T_VOZEL;
using Leme = std::initializer_list<std::u16string_view>;

// A lemma text of the lexicon holds one lemma or several, each but the
// first after ';' and a digit ("rezerviran;5rezervirati": the participle's
// adjective and its verb), each perhaps with a note in brackets ("biti
// (v)"): whether one of them is among `leme`.
bool Med(std::u16string_view lema, Leme leme) {
  while (!lema.empty()) {
    std::size_t konec = lema.find(u';');
    std::u16string_view del = lema.substr(0, konec);
    if (const std::size_t oklepaj = del.find(u" ("); oklepaj != std::u16string_view::npos)
      del = del.substr(0, oklepaj);
    if (std::find(leme.begin(), leme.end(), del) != leme.end()) return true;
    if (konec == std::u16string_view::npos) break;
    ++konec;
    while (konec < lema.size() && lema[konec] >= u'0' && lema[konec] <= u'9') ++konec;
    lema.remove_prefix(konec);
  }
  return false;
}

// Nouns that name a day, a month or a deadline.
constexpr Leme kDnevi = {
    u"dan",        u"dne",     u"datum",  u"rok",       u"termin",  u"mesec",    u"teden",
    u"vikend",     u"praznik", u"januar", u"februar",   u"marec",   u"april",    u"maj",
    u"junij",      u"julij",   u"avgust", u"september", u"oktober", u"november", u"december",
    u"ponedeljek", u"torek",   u"sreda",  u"četrtek",   u"petek",   u"sobota",   u"nedelja",
};

// Adjectives of a state that holds until a day: open, closed, taken, free,
// valid, passable, limited, forbidden, away.
constexpr Leme kStanja = {
    u"odprt",     u"zaprt",      u"rezerviran", u"zaseden",    u"prost",      u"neprevozen",
    u"prevozen",  u"veljaven",   u"neveljaven", u"dostopen",   u"nedostopen", u"omejen",
    u"oviran",    u"prepovedan", u"odsoten",    u"zamrznjen",  u"onemogočen", u"ustavljen",
    u"prekinjen", u"razprodan",  u"dovoljen",   u"zaključen",  u"podaljšan",  u"odložen",
    u"preložen",  u"odpovedan",  u"ukinjen",    u"neprehoden",
};

// Adverbs of a deadline.
constexpr Leme kRoki = {u"najkasneje", u"najpozneje", u"vključno"};

// Verbs of lasting, staying, ending, working, validity, a deadline, and of
// coming and going: the number after them is when.
constexpr Leme kGlagoliTrajanja = {
    u"trajati",     u"potekati",     u"teči",         u"obratovati", u"delovati",
    u"ostati",      u"ostajati",     u"nadaljevati",  u"veljati",    u"čakati",
    u"počakati",    u"bivati",       u"prebivati",    u"stavkati",   u"dežurati",
    u"gostovati",   u"zaključiti",   u"zaključevati", u"končati",    u"končevati",
    u"podaljšati",  u"podaljševati", u"odložiti",     u"preložiti",  u"prestaviti",
    u"odpasti",     u"mirovati",     u"zapreti",      u"zapirati",   u"odpreti",
    u"odpirati",    u"prijaviti",    u"prijavljati",  u"oddati",     u"oddajati",
    u"plačati",     u"plačevati",    u"poravnati",    u"poslati",    u"pošiljati",
    u"vrniti",      u"vračati",      u"priti",        u"prihajati",  u"prispeti",
    u"oditi",       u"odhajati",     u"odpotovati",   u"potovati",   u"letovati",
    u"dopustovati", u"počivati",     u"bolovati",     u"zbirati",    u"sprejemati",
    u"rezervirati", u"naročiti",     u"vpisati",      u"vpisovati",  u"prevzeti",
    u"izvajati",    u"zdržati",      u"razstavljati", u"predvajati", u"prikazovati",
    u"omejiti",     u"prepovedati",  u"ukiniti",      u"zamrzniti",  u"počitnikovati",
    u"obnavljati",  u"prenavljati",  u"graditi",      u"zadržati",
};

// Nouns of something that lasts, holds or is due until a day: an event, an
// offer, a closure, a term.
constexpr Leme kDogodki = {
    u"razstava",   u"festival",  u"sejem",      u"akcija",      u"ponudba",   u"razpis",
    u"sezona",     u"zapora",    u"stavka",     u"prireditev",  u"turnir",    u"obnova",
    u"popust",     u"vpis",      u"prijava",    u"veljavnost",  u"veljava",   u"dopust",
    u"počitnice",  u"bolniška",  u"zaprtje",    u"rezervacija", u"garancija", u"pogodba",
    u"dovoljenje", u"prepoved",  u"ukrep",      u"omejitev",    u"tabor",     u"gradnja",
    u"dela",       u"predstava", u"razprodaja", u"natečaj",     u"kampanja",  u"ogled",
    u"volja",      u"karantena", u"pouk",       u"šola",        u"dobava",    u"rok",
};

// Verbs of a quantity: growth and fall, counting, cost and measure; the
// number after them is how many.
constexpr Leme kGlagoliKolicine = {
    u"povečati",  u"povečevati", u"narasti",   u"naraščati", u"povzpeti",    u"vzpenjati",
    u"zrasti",    u"rasti",      u"porasti",   u"dvigniti",  u"dvigati",     u"zvišati",
    u"zviševati", u"znižati",    u"zniževati", u"zmanjšati", u"zmanjševati", u"upasti",
    u"upadati",   u"pasti",      u"padati",    u"segreti",   u"ogreti",      u"ohladiti",
    u"doseči",    u"dosegati",   u"šteti",     u"prešteti",  u"našteti",     u"stati",
    u"znašati",   u"tehtati",    u"meriti",    u"izmeriti",  u"poskočiti",   u"skočiti",
    u"zapasti",   u"odštevati",  u"odšteti",
};

// An age's adjective ("stari do 12"), the adjectives of a quantity's verbs
// the tagger may read for their l-participles ("je narasel"), and adverbs
// of an amount.
constexpr Leme kMere = {u"star",   u"narasel",  u"zapadel", u"povečan",   u"zvišan",
                        u"znižan", u"zmanjšan", u"največ",  u"približno", u"povprečno",
                        u"skupno", u"skupaj",   u"vsega",   u"kvečjemu"};

// Nouns of an amount or a measure as the clause's subject.
constexpr Leme kKolicine = {u"temperatura", u"cena",     u"število",  u"vrednost", u"hitrost",
                            u"plača",       u"znesek",   u"stopnja",  u"delež",    u"vodostaj",
                            u"gladina",     u"tlak",     u"napetost", u"ocena",    u"količina",
                            u"obisk",       u"udeležba", u"teža",     u"višina",   u"starost",
                            u"sneg",        u"dež",      u"padavine"};

// Words of a quantity's owner: "jih", "nas", "vas" (the genitive or the
// accusative the tagger may take for it).
bool JeKolicinskiZaimek(const RLyrElBeseda& b, std::u16string_view lema) {
  return b.Oznaka[0] == 'Z' && b.Oznaka[4] == 'm' && (b.Oznaka[5] == 'r' || b.Oznaka[5] == 't') &&
         Med(lema, {u"on", u"jaz", u"ti", u"mi", u"vi"});
}

struct T_BESEDA {
  const RLyrElBeseda* b;
  std::u16string lema;
  bool vPredlogu;  // governed by a preposition before it ("na morju")
  bool vsak;       // after "vsak" or "na": a rate ("vsak dan", "na dan")
};

}  // namespace

std::u16string RLyrStBesednik::LemaBesede(const RLyrElBeseda& b) {
  if (!Zbirka || b.Analiza == 0 || b.Besedilo.Prazen()) return {};
  std::u16string lema(ZJT_DOLZINA_ZAPISA, u'\0');
  if (JeNapaka(ZJTDajLemo(Zbirka, static_cast<std::uint32_t>(b.Analiza), b.Besedilo.Podatki(),
                          b.Besedilo.Dolzina(), lema.data())))
    return {};
  lema.resize(std::char_traits<char16_t>::length(lema.c_str()));
  for (char16_t& c : lema) c = MalaCrka(c);
  return lema;
}

bool RLyrStBesednik::DanVStavku(const T_VOZEL* v, bool priblizno) {
  // The clause of the number: back to the parser's clause mark, and on over
  // marks while no verb was found (a list of members without their own).
  std::vector<T_BESEDA> besede;
  bool glagol = false;
  for (const T_VOZEL* p = v ? v->Prejsnji : nullptr; p; p = p->Prejsnji) {
    if (dynamic_cast<const RLyrElStavek*>(p->Vrednost)) {
      if (glagol) break;
      continue;
    }
    const auto* b = dynamic_cast<const RLyrElBeseda*>(p->Vrednost);
    if (!b || b->Besedilo.Prazen()) continue;
    if (b->Oznaka[0] == 'G') glagol = true;
    besede.push_back({b, LemaBesede(*b), false, false});
  }
  std::reverse(besede.begin(), besede.end());
  // The preposition right before the number is no word of the clause.
  if (!besede.empty()) besede.pop_back();
  for (std::size_t i = 1; i < besede.size(); ++i) {
    const T_BESEDA& pred = besede[i - 1];
    const char k = besede[i].b->Oznaka[0];
    // A noun after a preposition, or after an adjective after one.
    besede[i].vPredlogu =
        pred.b->Oznaka[0] == 'D' || (k == 'S' && i >= 2 && besede[i - 2].b->Oznaka[0] == 'D' &&
                                     (pred.b->Oznaka[0] == 'P' || pred.b->Oznaka[0] == 'Z'));
    besede[i].vsak = Med(pred.lema, {u"vsak", u"na"});
  }

  // The clause's subject and verbs.
  bool osebek = false, sredniSpol = false, drugiDelezniki = false, tretjaOseba = false;
  bool drugaOseba = false, biti = false, samoBiti = true, mesto = false, stanje = false;
  // What is counted: "jih", "nas"; a plural genitive ("Gostov je bilo").
  bool zaimek = false, rodilnik = false;
  // Words of a count, of a day, of lasting; an amount's noun; a rate.
  bool stetje = false, dan = false, trajanje = false, kolicina = false, mera = false;
  bool glagolPred = false;  // a verb before the word
  for (const T_BESEDA& w : besede) {
    const RLyrElBeseda& b = *w.b;
    const char* o = b.Oznaka;
    const std::u16string& l = w.lema;
    if (o[0] == 'G') glagolPred = true;
    switch (o[0]) {
      case 'S':
        if (o[4] == 'm' && w.vPredlogu) mesto = true;
        // A name ("Rok", "Maja") is none of the words below.
        if (o[1] != 'o') {
          if (o[4] == 'i') osebek = true;
          break;
        }
        // The subject; also a neuter or masculine noun before the verb the
        // tagger read as the accusative, whose form is the nominative's
        // ("Snemanje bo trajalo").
        if (!w.vPredlogu && !w.vsak &&
            (o[4] == 'i' || (o[4] == 't' && !glagolPred && (o[2] == 's' || o[2] == 'm'))))
          osebek = true;
        if (Med(l, kKolicine)) kolicina = true;
        if (o[3] == 'm' && o[4] == 'r' && !w.vPredlogu) rodilnik = true;
        // "na ogled", "na voljo", "v veljavi": what holds.
        if (w.vPredlogu && Med(l, {u"ogled", u"volja", u"veljava", u"karantena", u"spored"}))
          trajanje = true;
        if (w.vsak) {
          // "vsak dan", "na teden": a rate, no date.
          if (Med(l, kDnevi) || Med(l, {u"leto"})) mera = true;
          break;
        }
        if (Med(l, kDnevi)) dan = true;
        if (Med(l, kDogodki) && (o[4] == 'i' || o[4] == 't')) trajanje = true;
        break;
      case 'P':
        // "Vsak dan" with "dan" read as the adjective (given).
        if (w.vsak && Med(l, kDnevi)) mera = true;
        if (Med(l, kStanja)) dan = true;
        if (Med(l, kMere)) stetje = true;
        // "ostal" read as the adjective of "ostati" ("bomo ostali").
        if (Med(l, {u"ostal"})) trajanje = true;
        if (!w.vPredlogu && o[5] == 'i') osebek = true;
        if (!w.vPredlogu && o[4] == 'm' && o[5] == 'r') rodilnik = true;
        // A state said of the subject ("Ceste bodo spolzke"), not a noun's
        // attribute.
        if (!w.vPredlogu && o[5] != 'r' && (&w == &besede.back() || (&w + 1)->b->Oznaka[0] != 'S'))
          stanje = true;
        break;
      case 'Z':
        if (JeKolicinskiZaimek(b, l)) {
          zaimek = true;
        } else if (o[5] == 'm' && w.vPredlogu) {
          mesto = true;
        } else if (o[5] == 'i' && !w.vPredlogu && !Med(l, {u"vsak"})) {
          osebek = true;
        }
        break;
      case 'R':
        if (Med(l, kRoki)) dan = true;
        if (Med(l, kMere)) stetje = true;
        break;
      case 'G':
        if (Med(l, kGlagoliKolicine)) stetje = true;
        if (Med(l, kGlagoliTrajanja)) trajanje = true;
        if (Med(l, {u"biti"}))
          biti = true;
        else
          samoBiti = false;
        if (o[2] == 'd') {
          if (o[5] == 'e' && o[6] == 's')
            sredniSpol = true;
          else
            drugiDelezniki = true;
        } else if (o[2] == 'p') {
          if (o[4] == 't' && o[5] == 'e')
            tretjaOseba = true;
          else
            drugaOseba = true;
        } else if (o[2] == 'v') {
          drugaOseba = true;
        }
        break;
      default:
        break;
    }
  }
  // The number can be the clause's subject: no subject of its own, a verb
  // in the third person singular, an l-participle only in the neuter
  // ("jih je prišlo", "nas je bilo", "Roko je dvignilo").
  const bool stevnikOsebek =
      !osebek && !drugiDelezniki && !drugaOseba && (sredniSpol || tretjaOseba);
  // Someone or something is somewhere until then ("Otroci bodo na taboru"),
  // or in a state ("Ceste bodo spolzke").
  if (biti && samoBiti && (mesto || stanje) && !stevnikOsebek) trajanje = true;
  // What is counted, or a quantity's verb, outweighs a day's word ("Vsak
  // dan jih pride okoli 20.", "Ostalo jih je okoli 15.").
  if (stevnikOsebek && (zaimek || rodilnik)) return false;
  if (stetje) return false;
  if (dan) return true;
  // The number as the subject of a neuter participle or of "biti" ("Roko
  // je dvignilo okoli 20.", "V razredu je okoli 25.") outweighs a verb of
  // lasting ("Prijavilo se je okoli 25.").
  if (stevnikOsebek && (sredniSpol || (biti && samoBiti))) return false;
  if (trajanje) return true;
  if (stevnikOsebek || kolicina || mera) return false;
  // Neither shows: "do" and "od" before a bare number more often speak of a
  // deadline or a term ("Tekme se bodo igrale do 22."), "okoli" and "okrog"
  // of how many ("Zbrali smo okoli 25.").
  return !priblizno;
}
