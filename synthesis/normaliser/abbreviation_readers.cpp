// Abbreviations read in their phrase: a title in the gender of the name it
// stands before and in the phrase's case, an abbreviated noun in the case
// and number of the adjective before it, abbreviations of several parts
// written with blanks ("d. o. o.", "Ur. l.") read whole, and the signs of
// vulgar fractions ("½", "¾").
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "base/characters.h"
#include "language/analysis/analysis_interface.h"
#include "synthesis/model/symbol_classes.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/normaliser/reader_tables.h"

namespace {

bool JeSklon(char c) { return c && std::strchr("irdtmo", c) != nullptr; }
bool JeSpol(char c) { return c == 'm' || c == 'z' || c == 's'; }

RLyrElBeseda* BesedaVozla(const RLyrStopnja::T_VOZEL* v) {
  return v ? dynamic_cast<RLyrElBeseda*>(v->Vrednost) : nullptr;
}

// The text of a word in small letters, up to its NUL.
std::u16string Male(const RLyrElBesedilo& b) {
  std::u16string m;
  for (std::uint64_t i = 0; i < b.Besedilo.Dolzina() && b.Besedilo[i]; ++i) m += MalaCrka(b.Besedilo[i]);
  return m;
}

// Whether `b` is written one blank after `pred`.
bool ZaPresledkom(const RLyrElement& pred, const RLyrElement& b) { return b.Zacetek == pred.Konec + 1; }

// A title's full words: the man's and the woman's lemma (null where the
// title is of one gender only).
struct T_NAZIV {
  std::u16string_view Kratica;
  const char16_t* Moski;
  const char16_t* Zenski;
};

constexpr T_NAZIV NAZIVI[] = {
    {u"dr.", u"doktor", u"doktorica"},      {u"prof.", u"profesor", u"profesorica"},
    {u"doc.", u"docent", u"docentka"},      {u"mag.", u"magister", u"magistra"},
    {u"inž.", u"inženir", u"inženirka"},    {u"ing.", u"inženir", u"inženirka"},
    {u"tov.", u"tovariš", u"tovarišica"},   {u"g.", u"gospod", nullptr},
    {u"ga.", nullptr, u"gospa"},            {u"gdč.", nullptr, u"gospodična"},
};

const T_NAZIV* NajdiNaziv(const RLyrElBesedilo* b) {
  if (!b) return nullptr;
  const std::u16string m = Male(*b);
  for (const T_NAZIV& n : NAZIVI)
    if (m == n.Kratica) return &n;
  return nullptr;
}

// Words between a title and the name that belong to the title: the second
// parts of "dr. med.", "dr. dent. med.", and "dipl.", "univ.".
bool JeDelNaziva(const RLyrElBesedilo* b) {
  if (!b) return false;
  const std::u16string m = Male(*b);
  return m == u"med." || m == u"dent." || m == u"dipl." || m == u"univ.";
}

// The tag of a noun or an adjective in the singular: the accusative of a
// masculine shows its animacy ("doktorja", "list").
std::u16string Oznaka(char16_t vrsta, char16_t podvrsta, char spol, char sklon, bool zivo, bool dolocno) {
  std::u16string o{vrsta, podvrsta};
  if (vrsta == u'P') o += u'o';
  o += static_cast<char16_t>(spol);
  o += u'e';
  o += static_cast<char16_t>(sklon);
  const bool tozilnik = spol == 'm' && sklon == 't';
  if (vrsta == u'S') {
    if (tozilnik) o += zivo ? u"--d" : u"--n";
  } else if (tozilnik) {
    o += zivo ? u"--d" : dolocno ? u"d-n" : u"--n";
  } else if (dolocno && spol == 'm' && sklon == 'i') {
    o += u'd';
  }
  return o;
}

// Abbreviations of several parts, each part with its dot and one blank
// after the one before, read as the words of their full form.
struct T_BESEDA {
  const char16_t* Lema;
  char16_t Vrsta, Podvrsta;
  char Spol;
  bool Zivo, Dolocno;
};
struct T_VECDELNA {
  std::u16string_view Deli[3];
  std::size_t Delov;
  T_BESEDA Besede[2];
  std::size_t Besed;
};

constexpr T_VECDELNA VECDELNE[] = {
    // Uradni list (the official gazette)
    {{u"ur.", u"l."}, 2, {{u"uraden", u'P', u'k', 'm', false, true}, {u"list", u'S', u'o', 'm', false, false}}, 2},
    {{u"d.", u"o.", u"o."}, 3, {{u"družba z omejeno odgovornostjo", u'S', u'o', 'z', false, false}}, 1},
    {{u"d.", u"d."}, 2, {{u"delniški", u'P', u'v', 'z', false, false}, {u"družba", u'S', u'o', 'z', false, false}}, 2},
    {{u"s.", u"p."}, 2, {{u"samostojen", u'P', u'k', 'm', true, true}, {u"podjetnik", u'S', u'o', 'm', true, false}}, 2},
};

// Vulgar fractions: the sign, its numerator and denominator.
struct T_ZNAKULOMKA {
  char16_t Znak;
  std::uint32_t Stevec, Imenovalec;
};
constexpr T_ZNAKULOMKA ZNAKI_ULOMKOV[] = {
    {u'\u00BC', 1, 4}, {u'\u00BD', 1, 2}, {u'\u00BE', 3, 4}, {u'\u2150', 1, 7},  {u'\u2151', 1, 9},
    {u'\u2152', 1, 10}, {u'\u2153', 1, 3}, {u'\u2154', 2, 3}, {u'\u2155', 1, 5}, {u'\u2156', 2, 5},
    {u'\u2157', 3, 5}, {u'\u2158', 4, 5}, {u'\u2159', 1, 6}, {u'\u215A', 5, 6}, {u'\u215B', 1, 8},
    {u'\u215C', 3, 8}, {u'\u215D', 5, 8}, {u'\u215E', 7, 8}, {u'\u2189', 0, 3},
};

// "pol" as the sounds of the word: the lexicon's look-up of "pol" finds the
// noun (pole), whose entry has no adverb.
constexpr char16_t BESEDA_IN[] = u"in (n)+Vnei\0";
constexpr char16_t BESEDA_POL[] = u"p \"O: w\0";

}  // namespace

bool RLyrStBesednik::ZamenjajZGeslom(const std::u16string& kljuc) {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  if (!Zbirka) return false;
  std::uint32_t geslo = 0, oznaka = 0;
  if (JeNapaka(ZJTPoisciLemoOznako(Zbirka, kljuc.c_str(), &geslo, &oznaka))) return false;
  char16_t oblika[ZJT_DOLZINA_ZAPISA + 1] = {};
  T_LNANALIZABESEDE analiza{};
  if (JeNapaka(ZJTTvoriObliko(Zbirka, geslo, oznaka, oblika, &analiza)) || !oblika[0]) return false;
  const std::uint64_t n = std::u16string_view(w.Besedilo.Podatki(), w.Besedilo.Dolzina()).find(u'\0');
  auto* b = new (std::nothrow)
      RLyrElBeseda(Zbirka, static_cast<std::int32_t>(geslo), oznaka, analiza.besedila[0], Obvestilnik,
                   w.Besedilo.Podatki(), n == std::u16string_view::npos ? w.Besedilo.Dolzina() : n,
                   w.Zacetek, w.Konec);
  if (!Vstavi(b)) return false;
  OdstraniTrenutni();
  return true;
}

std::u16string RLyrStBesednik::LemaKratice() {
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  if (!Zbirka || w.Besedilo.Prazen()) return {};
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  if (JeNapaka(ZJTAnalizirajBesedo(Zbirka, w.Besedilo.Podatki(), w.Besedilo.Dolzina(), analize))) return {};
  for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
    const char* o = nullptr;
    if (static_cast<std::int32_t>(analize[i].geslo) != w.Analiza ||
        JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) || !o || std::strlen(o) < 5 ||
        o[0] != 'S' || o[3] != 'e' || o[4] != 'i')
      continue;
    char16_t oblika[ZJT_DOLZINA_ZAPISA + 1] = {};
    if (JeNapaka(ZJTTvoriObliko(Zbirka, analize[i].geslo, analize[i].oznaka & 0x3FFFFFFFu, oblika, nullptr)))
      return {};
    return oblika[0] == u'=' ? std::u16string(oblika + 1) : std::u16string(oblika);
  }
  return {};
}

char RLyrStBesednik::StevnostZa(const T_VOZEL* v) {
  // "1–120" in one token, or a dash or "do" and a number: several; "in" or
  // "ali" and a number: two.
  const RLyrElBeseda* s = BesedaVozla(v);
  if (!s || s->Besedilo.Prazen()) return 0;
  const std::u16string_view t = s->Besedilo.Pogled();
  for (std::size_t i = 1; i + 1 < t.size(); ++i)
    if ((t[i] == u'-' || t[i] == u'\u2013') && JeStevka(t[i - 1]) && JeStevka(t[i + 1])) return 'm';
  const T_VOZEL* vez = NaslednjeBesedilo(v->Naslednji);
  if (!vez) return 0;
  const auto* b = dynamic_cast<const RLyrElBesedilo*>(vez->Vrednost);
  const std::u16string m = Male(*b);
  const bool vezaj = dynamic_cast<const RLyrElLocilo*>(b) && (m == u"-" || m == u"\u2013");
  const bool dva = m == u"in" || m == u"ali";
  if (!vezaj && !dva && m != u"do") return 0;
  const RLyrElBeseda* d = BesedaVozla(NaslednjeBesedilo(vez->Naslednji));
  if (!d || d->Besedilo.Prazen() || !JeStevka(d->Besedilo[0])) return 0;
  return dva ? 'd' : 'm';
}

std::string RLyrStBesednik::SkloniZenskegaPriimka(const RLyrElBeseda& b) const {
  const std::u16string m = Male(b);
  if (m.size() < 6 || b.Besedilo.Prazen() || !JeVelika(b.Besedilo[0])) return {};
  const std::u16string_view konec = std::u16string_view(m).substr(m.size() - 3);
  if (konec[1] != u'v' || (konec[0] != u'o' && konec[0] != u'e')) return {};
  // A man's surname in -ov the lexicon knows ("Petrova" his genitive).
  if (Zbirka) {
    T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
    if (!JeNapaka(ZJTAnalizirajBesedo(Zbirka, b.Besedilo.Podatki(), b.Besedilo.Dolzina(), analize)))
      for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
        const char* o = nullptr;
        if (!JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) && o && std::strlen(o) >= 3 &&
            o[0] == 'S' && (o[1] == 'i' || o[1] == 'm') && o[2] == 'm')
          return {};
      }
  }
  switch (konec[2]) {
    case u'a': return "i";
    case u'e': return "r";
    case u'i': return "dm";
    case u'o': return "to";
    default: return {};
  }
}

char RLyrStBesednik::SpolDeleznika(const T_VOZEL& ime) {
  auto meja = [](const T_VOZEL* v) {
    return dynamic_cast<const RLyrElStavek*>(v->Vrednost) || dynamic_cast<const RLyrElLocilo*>(v->Vrednost);
  };
  // The nearest word before the title or after the name, in its clause.
  auto deleznik = [&](const T_VOZEL* v, bool naprej) -> const T_VOZEL* {
    for (int korakov = 0; v && korakov < 6 && !meja(v); v = naprej ? v->Naslednji : v->Prejsnji) {
      const RLyrElBeseda* b = BesedaVozla(v);
      if (!b) continue;
      ++korakov;
      if (b->Analiza != 0 && b->Oznaka[0] == 'G' && b->Oznaka[2] == 'd' && b->Oznaka[5] == 'e' &&
          (b->Oznaka[6] == 'm' || b->Oznaka[6] == 'z'))
        return v;
    }
    return nullptr;
  };
  const T_VOZEL* za = ime.Naslednji;
  // Past the surname.
  if (const RLyrElBeseda* p = BesedaVozla(za); p && !p->Besedilo.Prazen() && JeVelika(p->Besedilo[0])) za = za->Naslednji;
  const T_VOZEL* d = deleznik(Trenutni->Prejsnji, false);
  if (!d) d = deleznik(za, true);
  if (!d) return 0;
  const char spol = BesedaVozla(d)->Oznaka[6];
  // The participle is another word's where a noun or personal pronoun in
  // the nominative singular of its gender comes before it or between it
  // and the title ("Mama je poklicala dr. Petra", "Oče je poklical dr.
  // Petra": "Petra" the object). A word that may also be an accusative
  // ("pomoč", "stvar") may be the object itself and tells nothing.
  auto osebek = [&](const T_VOZEL* v) {
    const RLyrElBeseda* b = BesedaVozla(v);
    if (!b || v == d || b->Analiza == 0 || b->Besedilo.Prazen() || NajdiNaziv(b) || JeDelNaziva(b)) return false;
    const char* o = b->Oznaka;
    const bool samostalnik = o[0] == 'S' && o[2] == spol && o[3] == 'e' && o[4] == 'i';
    const bool zaimek = o[0] == 'Z' && o[1] == 'o' && o[3] == spol && o[4] == 'e' && o[5] == 'i';
    if (!samostalnik && !zaimek) return false;
    return samostalnik ? SkloniOblike(b, spol, 'e').find('t') == std::string::npos : true;
  };
  for (const T_VOZEL* v = Trenutni->Prejsnji; v && !meja(v); v = v->Prejsnji)
    if (osebek(v)) return 0;
  for (const T_VOZEL* v = za; v && v != d && !meja(v); v = v->Naslednji)
    if (osebek(v)) return 0;
  return spol;
}

bool RLyrStBesednik::BeriNaziv() {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const T_NAZIV* naziv = NajdiNaziv(&w);
  if (!naziv || !Zbirka) return false;
  // The name: a capitalised word after the title and the titles that
  // follow it, each one blank after the one before.
  const RLyrElement* pred = &w;
  const RLyrElBeseda* ime = nullptr;
  for (const T_VOZEL* v = Trenutni->Naslednji; v; v = v->Naslednji) {
    const RLyrElBeseda* b = BesedaVozla(v);
    if (!b || !ZaPresledkom(*pred, *b) || b->Besedilo.Prazen()) return false;
    if (NajdiNaziv(b) || JeDelNaziva(b)) {
      pred = b;
      continue;
    }
    if (!JeCrka(b->Besedilo[0]) || !JeVelika(b->Besedilo[0])) return false;
    ime = b;
    break;
  }
  if (!ime) return false;
  // A capitalised word after it, one blank on, is the surname, and the word
  // before it the first name.
  const T_VOZEL* vi = Trenutni;
  while (vi && vi->Vrednost != ime) vi = vi->Naslednji;
  const RLyrElBeseda* priimek = vi ? BesedaVozla(vi->Naslednji) : nullptr;
  if (priimek && (!ZaPresledkom(*ime, *priimek) || priimek->Besedilo.Prazen() || !JeCrka(priimek->Besedilo[0]) ||
                  !JeVelika(priimek->Besedilo[0])))
    priimek = nullptr;
  // The cases of the first name as a woman's and as a man's name in the
  // singular ("Petra" a woman's nominative, a man's genitive; "Maja" also
  // the month's genitive, which is no name). A surname alone tells nothing
  // ("Novak" is also a woman's): the title keeps the man's.
  const bool znano = ime->Analiza != 0 && ime->Oznaka[0] == 'S';
  std::string zenski, moski;
  bool moskoIme = false;  // a man's first name before a surname
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  if (!JeNapaka(ZJTAnalizirajBesedo(Zbirka, ime->Besedilo.Podatki(), ime->Besedilo.Dolzina(), analize)))
    for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
      const char* o = nullptr;
      if (JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) || !o || std::strlen(o) < 5 ||
          o[0] != 'S' || o[3] != 'e' || !JeSklon(o[4]))
        continue;
      if (o[1] == 'i' && o[2] == 'z' && zenski.find(o[4]) == std::string::npos) zenski += o[4];
      if (o[2] == 'm' && (o[1] == 'i' || (o[1] == 'm' && !priimek)) && moski.find(o[4]) == std::string::npos)
        moski += o[4];
      moskoIme = moskoIme || (o[1] == 'i' && o[2] == 'm' && priimek);
    }
  const std::string moskiVsi = moski;
  // A woman's surname of a man's in -ov, -ev ("Novakova", "z dr.
  // Novakovo"): the case its ending shows.
  const std::string zenskiPriimek = SkloniZenskegaPriimka(priimek ? *priimek : *ime);
  if (!zenskiPriimek.empty()) {
    if (priimek) {
      std::string oba;
      for (const char c : zenski)
        if (zenskiPriimek.find(c) != std::string::npos) oba += c;
      zenski = oba.empty() ? zenskiPriimek : oba;
    } else {
      zenski = zenskiPriimek;
    }
    moski.clear();
  } else if (priimek && !zenski.empty()) {
    // A woman's surname keeps the man's nominative ("Petra Zupan", "Maji
    // Novak"); a man's follows his first name's case ("Petra Zupana").
    const std::string skloni = SkloniOblike(priimek, 'm', 'e');
    std::string oba;
    for (const char c : moski)
      if (skloni.empty() || skloni.find(c) != std::string::npos) oba += c;
    moski = oba;
    if (!skloni.empty() && skloni.find('i') == std::string::npos) zenski.clear();
  }
  // "gospa dr. Kos", "ga. prof. Novak": the word before says a woman.
  const RLyrElBeseda* gospa = BesedaVozla(Trenutni->Prejsnji);
  bool zenska = !zenski.empty() && moski.empty();
  if (gospa && ZaPresledkom(*gospa, w) && gospa->Analiza != 0 && gospa->Oznaka[0] == 'S' &&
      gospa->Oznaka[2] == 'z' && (Male(*gospa).rfind(u"gosp", 0) == 0 || Male(*gospa) == u"ga.")) {
    zenska = true;
  } else {
    gospa = nullptr;
    // Where the name may be the subject, the clause's l-participle in the
    // singular tells ("Pregledala me je dr. Petra Zupan", "Dr. Novak je
    // prišla", "Operiral ga je dr. Miha Kralj"), unless the name is of the
    // other gender alone ("Marko").
    const bool imenovalnik = zenski.find('i') != std::string::npos || moskiVsi.find('i') != std::string::npos ||
                             (zenski.empty() && moskiVsi.empty());
    if (imenovalnik && zenskiPriimek.empty()) {
      const char spolGlagola = SpolDeleznika(*vi);
      if (spolGlagola == 'z' && (!zenski.empty() || !moskoIme)) {
        zenska = true;
        zenski = "i";
      } else if (spolGlagola == 'm' && (moskiVsi.find('i') != std::string::npos || zenski.empty() || priimek)) {
        zenska = false;
        moski = "i";
      } else if (spolGlagola == 'm' && !moskiVsi.empty()) {
        // A woman's nominative cannot be his subject: a man's name in its
        // other case ("Poklical je dr. Petra", the object).
        zenska = false;
      }
    }
  }
  char spol = zenska ? 'z' : 'm';
  const char16_t* lema = spol == 'z' && naziv->Zenski ? naziv->Zenski : naziv->Moski ? naziv->Moski : naziv->Zenski;
  spol = lema == naziv->Zenski ? 'z' : 'm';
  // The case: the preposition's before the title, one the name can be in;
  // else the name's own in that gender.
  std::string skloniImena = spol == 'z' && !zenski.empty() ? zenski
                            : spol == 'm' && !moski.empty() ? moski
                            : znano                          ? SkloniOblike(ime, spol, 'e')
                                                             : std::string();
  // A surname after the first name is in the same case ("dr. Luka Kos":
  // "Luka" may be a genitive, "Kos" is not); a woman's keeps its form.
  if (priimek && priimek->Analiza != 0 && priimek->Oznaka[0] == 'S' && spol == 'm') {
    const std::string skloniPriimka = SkloniOblike(priimek, spol, 'e');
    std::string oba;
    for (const char c : skloniImena)
      if (skloniPriimka.find(c) != std::string::npos) oba += c;
    if (!oba.empty()) {
      skloniImena = oba;
    } else if (!skloniPriimka.empty()) {
      // "dr. Miha Kralj": the lexicon may know the first name only as
      // another name's form ("Miha" as the genitive of "Mih"); the surname
      // tells.
      skloniImena = skloniPriimka;
      ime = priimek;
    }
  }
  const RLyrElBeseda* predlog = BesedaVozla(Trenutni->Prejsnji);
  char sklon = 0;
  if (gospa && JeSklon(gospa->Oznaka[4])) {
    sklon = gospa->Oznaka[4];  // in apposition, the case of "gospa"
  } else if (predlog && predlog->Analiza != 0 && predlog->Oznaka[0] == 'D' && ZaPresledkom(*predlog, w)) {
    std::string vodi = SkloniOblike(predlog);
    if (JeSklon(predlog->Oznaka[3])) vodi.insert(vodi.begin(), predlog->Oznaka[3]);
    for (const char c : vodi)
      if (c != 'i' && (skloniImena.empty() || skloniImena.find(c) != std::string::npos)) {
        sklon = c;
        break;
      }
  } else if (znano && JeSklon(ime->Oznaka[4]) && skloniImena.find(ime->Oznaka[4]) != std::string::npos) {
    sklon = ime->Oznaka[4];
  } else if (!skloniImena.empty()) {
    sklon = skloniImena[0];
  }
  if (!sklon) sklon = JeSklon(w.Oznaka[4]) ? w.Oznaka[4] : 'i';
  const std::u16string kljuc = std::u16string(lema) + u'+' + Oznaka(u'S', u'o', spol, sklon, true, false);
  return ZamenjajZGeslom(kljuc);
}

bool RLyrStBesednik::BeriDelNaziva() {
  // "dr. med.", "dr. dent. med.": doktor medicine, doktor dentalne medicine.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const std::u16string m = Male(w);
  if (m != u"med." && m != u"dent.") return false;
  const RLyrElBeseda* pred = BesedaVozla(Trenutni->Prejsnji);
  if (!pred || !ZaPresledkom(*pred, w)) return false;
  const std::u16string p = Male(*pred);
  if (p != u"dr." && p != u"dent.") return false;
  const std::uint64_t konec = w.Konec;
  if (!ZamenjajZGeslom(m == u"med." ? u"medicina+Sozer" : u"dentalen+Pkozer")) return false;
  // Its dot also ends a sentence that nothing follows.
  DodajKoncnoPiko(konec - 1, konec);
  return true;
}

bool RLyrStBesednik::KraticaZaPridevnikom() {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const std::u16string_view t = w.Besedilo.Pogled();
  if (!Zbirka || t.size() < 2 || t.back() != u'.' || w.Analiza == 0 || w.Oznaka[0] != 'S' ||
      !JeSpol(w.Oznaka[2]) || NajdiNaziv(&w))
    return false;
  const RLyrElBeseda* p = BesedaVozla(Trenutni->Prejsnji);
  if (!p || !ZaPresledkom(*p, w) || p->Analiza == 0 || p->Oznaka[0] != 'P') return false;
  const RLyrElBeseda* predlog = BesedaVozla(Trenutni->Prejsnji->Prejsnji);
  const bool zPredlogom =
      predlog && predlog->Analiza != 0 && predlog->Oznaka[0] == 'D' && ZaPresledkom(*predlog, *p);
  // "v Trubarjevi ul. 3": the tagger may have read the adjective in
  // another gender ("Trubarjevi" also a masculine plural); after a
  // preposition its form in the abbreviation's gender counts.
  const bool spolUjema = p->Oznaka[3] == w.Oznaka[2];
  if (!spolUjema && !zPredlogom) return false;
  const char stevilo =
      spolUjema && (p->Oznaka[4] == 'd' || p->Oznaka[4] == 'm') ? p->Oznaka[4] : 'e';
  char sklon = spolUjema ? p->Oznaka[5] : 0;
  // "na Prešernovi ul.": the preposition before the adjective decides
  // between the cases its form allows.
  if (zPredlogom) {
    std::string vodi = SkloniOblike(predlog);
    if (JeSklon(predlog->Oznaka[3])) vodi.insert(vodi.begin(), predlog->Oznaka[3]);
    const std::string oblike = SkloniOblike(p, w.Oznaka[2], stevilo);
    if (!spolUjema && oblike.empty()) return false;
    if (vodi.find(sklon) == std::string::npos)
      for (const char c : vodi)
        if (c != 'i' && oblike.find(c) != std::string::npos) {
          sklon = c;
          break;
        }
  }
  if (!JeSklon(sklon)) return false;
  // In agreement already, or without the form: it passes on as it is, and
  // no later rule reads it in another case.
  const char svoje = w.Oznaka[3] == 'd' || w.Oznaka[3] == 'm' ? w.Oznaka[3] : 'e';
  if ((sklon == w.Oznaka[4] && stevilo == svoje) || !KraticaVSklonu(sklon, stevilo))
    RLyrStopnja::ObdelajElement();
  return true;
}

bool RLyrStBesednik::BeriVecdelnoKratico() {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const std::u16string prvi = Male(w);
  for (const T_VECDELNA& k : VECDELNE) {
    if (prvi != k.Deli[0]) continue;
    // The parts after the first, each one blank after the one before or
    // written onto it ("s.p."); the last may have lost its dot to the
    // sentence's full stop.
    T_VOZEL* deli[3] = {Trenutni, nullptr, nullptr};
    bool pikaKoncna = false;
    std::size_t i = 1;
    for (; i < k.Delov; ++i) {
      T_VOZEL* v = deli[i - 1]->Naslednji;
      const RLyrElBeseda* b = BesedaVozla(v);
      const RLyrElement* pred = deli[i - 1]->Vrednost;
      if (!b || (!ZaPresledkom(*pred, *b) && b->Zacetek != pred->Konec)) break;
      const std::u16string m = Male(*b);
      if (m != k.Deli[i]) {
        const auto* pika = v->Naslednji ? dynamic_cast<const RLyrElLocilo*>(v->Naslednji->Vrednost) : nullptr;
        if (i + 1 != k.Delov || m + u'.' != k.Deli[i] || !pika || pika->Razred != RAZ_PIKA ||
            pika->Zacetek != b->Konec)
          break;
        pikaKoncna = true;
      }
      deli[i] = v;
    }
    if (i != k.Delov) continue;
    const RLyrElBeseda* predlog = BesedaVozla(Trenutni->Prejsnji);
    char sklon = 'i';
    if (predlog && predlog->Analiza != 0 && predlog->Oznaka[0] == 'D' && ZaPresledkom(*predlog, w) &&
        JeSklon(predlog->Oznaka[3]))
      sklon = predlog->Oznaka[3];
    for (std::size_t b = 0; b < k.Besed; ++b) {
      const T_BESEDA& s = k.Besede[b];
      const RLyrElement& od = *deli[b]->Vrednost;
      const RLyrElement& doKonca = *deli[b + 1 < k.Besed ? b : k.Delov - 1]->Vrednost;
      std::u16string kljuc = std::u16string(s.Lema) + u'+' +
                             Oznaka(s.Vrsta, s.Podvrsta, s.Spol, sklon, s.Zivo, s.Dolocno);
      kljuc += u'\0';
      DodajBesedo(kljuc.c_str(), od.Zacetek, doKonca.Konec);
    }
    const std::uint64_t konec = deli[k.Delov - 1]->Vrednost->Konec;
    for (std::size_t d = k.Delov - 1; d > 0; --d) Elementi->Odstrani(deli[d]);
    if (!pikaKoncna) DodajKoncnoPiko(konec - 1, konec);
    OdstraniTrenutni();
    return true;
  }
  return false;
}

namespace {
const T_ZNAKULOMKA* ZnakUlomka(char16_t c) {
  for (const T_ZNAKULOMKA& u : ZNAKI_ULOMKOV)
    if (u.Znak == c) return &u;
  return nullptr;
}
}  // namespace

bool RLyrStBesednik::JeZnakUlomka(const RLyrElBesedilo& e) {
  return (e.Besedilo.Dolzina() == 1 || (e.Besedilo.Dolzina() > 1 && e.Besedilo[1] == 0)) &&
         ZnakUlomka(e.Besedilo[0]);
}

bool RLyrStBesednik::RazdeliUlomek() {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const std::u16string_view t = w.Besedilo.Pogled();
  if (t.size() < 2 || t.size() > 10 || !ZnakUlomka(t.back()) || w.Konec - w.Zacetek != t.size()) return false;
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  auto* u = new (std::nothrow) RLyrElBeseda(&t.back(), 1, w.Konec - 1, w.Konec);
  if (!u || u->Besedilo.Dolzina() != 1) {
    delete u;
    return false;
  }
  if (!Elementi->VstaviElementZa(u, Trenutni)) return false;  // the list deleted it
  const std::u16string stevke(t.substr(0, t.size() - 1));
  w.Besedilo.Nastavi(stevke.data(), stevke.size());
  w.Konec = w.Zacetek + stevke.size();
  m_KonecTrenutnega = w.Konec;
  KopirajOznako(w.Oznaka, "Kg---a-------------");
  return true;
}

bool RLyrStBesednik::BeriZnakUlomka() {
  const auto& e = *static_cast<const RLyrElBesedilo*>(Trenutni->Vrednost);
  if (!JeZnakUlomka(e)) return false;
  const T_ZNAKULOMKA* z = ZnakUlomka(e.Besedilo[0]);
  // "z ¼ skodelice", "Dodajte ¼ skodelice": the case of an amount (the
  // preposition's, the accusative after a main verb).
  const char sklon = SklonKolicine();
  const T_IMENOVALEC* ime = NajdiImenovalec(z->Imenovalec);
  if (!ime) return false;
  // After a whole number it is a mixed number: "ena in pol", "dva in tri
  // četrtine".
  if (m_PrejsnjeStevilo.Velja && !m_PrejsnjeStevilo.Decimalno && !m_PrejsnjeStevilo.Red &&
      m_KonecPrejsnjega != UINT64_MAX && (m_KonecPrejsnjega == e.Zacetek || m_KonecPrejsnjega + 1 == e.Zacetek))
    DodajBesedo(BESEDA_IN, e.Zacetek, e.Zacetek);
  if (z->Stevec == 1 && z->Imenovalec == 2) {
    // One half is "pol", in every case.
    DodajBesedo(BESEDA_POL, e.Zacetek, e.Konec);
  } else {
    char oznaka[LYR_DOLZINA_OZNAKE] = "Kg-eib----mr-------";
    oznaka[2] = ime->seznami.Spol;
    if (z->Stevec != 1) oznaka[3] = '-';
    SklonStevnika(oznaka, z->Stevec, sklon);
    DodajStevnik(z->Stevec, oznaka, e.Zacetek, e.Konec);
    std::u16string hramba;
    DodajBesedo(SeznamVSklonu(ime->seznami, z->Stevec, sklon, hramba), e.Zacetek, e.Konec);
  }
  // What it measures is in the genitive singular, as after a decimal
  // number ("pol litra", "tri četrtine skodelice").
  m_ZadnjeStevilo = T_ZADNJESTEVILO{};
  m_ZadnjeStevilo.Velja = true;
  m_ZadnjeStevilo.Vrednost = z->Stevec;
  m_ZadnjeStevilo.Decimalno = true;
  m_ZadnjeStevilo.Sklon = sklon ? sklon : 'i';
  OdstraniTrenutni();
  return true;
}
