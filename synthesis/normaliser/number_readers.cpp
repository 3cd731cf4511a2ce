// Readers of numerals: numbers written with digits (integers with thousands
// groups, fractions and mixed numbers, decimal numbers with an exponent),
// Roman numerals and runs of digits with leading zeros.
//
// A numeral agrees with the words around it: an ordinal takes the gender,
// number and case of the noun or adjective after it ("5. maja" is "petega
// maja"; a Roman numeral after a name takes the name's: "Karel IV." is
// "Karel četrti"), a cardinal the gender of its noun and, where Slovene
// inflects the numeral, its case.
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "base/block.h"
#include "base/characters.h"
#include "language/analysis/analysis_interface.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/normaliser/reader_tables.h"

namespace {

constexpr char kOznakaNicel[] = "Kgzeib----mr-------";  // the count of a run of zeros

bool JeLociloNicel(char16_t c) { return c == u' ' || c == u'.' || c == u'\u066C'; }

// A 19-character tag with its NUL, '-' where the given one is short.
struct T_OZNAKA {
  char t[LYR_DOLZINA_OZNAKE];
  explicit T_OZNAKA(const char* o) {
    std::size_t i = 0;
    for (; o && i < LYR_DOLZINA_OZNAKE - 1 && o[i]; ++i) t[i] = o[i];
    for (; i < LYR_DOLZINA_OZNAKE - 1; ++i) t[i] = '-';
    t[LYR_DOLZINA_OZNAKE - 1] = 0;
  }
};

RLyrElBeseda* BesedaVozla(RLyrStopnja::T_VOZEL* v) {
  return v ? dynamic_cast<RLyrElBeseda*>(v->Vrednost) : nullptr;
}

// A word the lexicon analysed as a noun or an adjective: the positions of
// its gender, number, case and animacy.
bool DeliSamostalnika(const RLyrElBeseda* b, int& spol, int& stevilo, int& sklon, int& zivost) {
  if (!b || b->Analiza == 0) return false;
  if (b->Oznaka[0] == 'S') {
    spol = 2, stevilo = 3, sklon = 4, zivost = 7;
  } else if (b->Oznaka[0] == 'P') {
    spol = 3, stevilo = 4, sklon = 5, zivost = 8;
  } else {
    return false;
  }
  return true;
}

bool JeSpol(char c) { return c == 'm' || c == 'z' || c == 's'; }
bool JeSklon(char c) { return c && std::strchr("irdtmo", c) != nullptr; }

// A noun written abbreviated ("str.", "čl."): its form shows no case, so
// the tagger's case is a guess and the phrase decides.
bool JeKraticaSamostalnika(const RLyrElBeseda* b) {
  if (!b || b->Analiza == 0 || b->Oznaka[0] != 'S') return false;
  const std::u16string_view t = b->Besedilo.Pogled();
  return t.size() >= 2 && t.back() == u'.';
}

// A word's text in lower case.
std::u16string MaleCrke(const RLyrElBeseda& b) {
  std::u16string m;
  for (std::uint64_t i = 0; i < b.Besedilo.Dolzina(); ++i) m += MalaCrka(b.Besedilo[i]);
  return m;
}

// A word given by its stem and the longest ending a form adds to it.
struct T_DEBLO {
  std::u16string_view deblo;
  std::size_t konec;
};

bool ImaDeblo(std::u16string_view beseda, std::span<const T_DEBLO> debla) {
  for (const T_DEBLO& d : debla)
    if (beseda.starts_with(d.deblo) && beseda.size() - d.deblo.size() <= d.konec) return true;
  return false;
}

}  // namespace

std::int32_t RLyrStBesednik::RazredPredznaka(const char16_t* besedilo, std::uint64_t stevilo) {
  if (stevilo == 1 && besedilo[0] == u'\u2212') return RAZ_MINUS;  // the minus sign proper
  const std::int32_t r = RazredLocila(besedilo, stevilo);
  return r == RAZ_POMISLJAJ || r == RAZ_VEZAJ ? RAZ_MINUS : r;
}

void RLyrStBesednik::BeriPredznak(const char16_t* besedilo, std::uint64_t zacetekZnaka,
                                  std::uint64_t konecZnaka, std::uint64_t zacetek) {
  const std::int32_t r = RazredPredznaka(besedilo + zacetekZnaka, konecZnaka - zacetekZnaka);
  if (r != RAZ_BREZ) BeriSimbol(r, zacetek + zacetekZnaka, zacetek + konecZnaka);
}

void RLyrStBesednik::UskladiZBesedami(RLyrElBeseda* w, char* g, std::uint64_t vrednost,
                                      bool rimsko) {
  RLyrElBeseda* naslednja = BesedaVozla(Trenutni ? Trenutni->Naslednji : nullptr);
  const char sklonPredloga = SklonPredloga();
  int sp, st, sk, zi;
  if (g[1] == 'v') {
    // An ordinal agrees fully with the noun or adjective after it; a Roman
    // one without such a word with the name before it.
    const RLyrElBeseda* b = nullptr;
    // "od 15. dalje": the adverb, though the tagger may read the noun "dalja".
    if (naslednja &&
        (naslednja->Besedilo.Pogled() == u"dalje" || naslednja->Besedilo.Pogled() == u"naprej"))
      naslednja = nullptr;
    // "od 2. do 5. maja": the start of a range agrees with the noun at its end.
    const T_VOZEL* razpon = Trenutni ? ZaRazponom(NaslednjeBesedilo(Trenutni->Naslednji)) : nullptr;
    if (!DeliSamostalnika(naslednja, sp, st, sk, zi) && razpon &&
        DeliSamostalnika(BesedaVozla(const_cast<T_VOZEL*>(razpon)), sp, st, sk, zi))
      naslednja = BesedaVozla(const_cast<T_VOZEL*>(razpon));
    if (DeliSamostalnika(naslednja, sp, st, sk, zi))
      b = naslednja;
    else if (rimsko && Trenutni && Trenutni->Prejsnji) {
      const RLyrElBeseda* p = BesedaVozla(Trenutni->Prejsnji);
      if (p && p->Konec <= w->Zacetek && DeliSamostalnika(p, sp, st, sk, zi) && p->Oznaka[0] == 'S')
        b = p;
    }
    if (!b) {
      // "do 5. v mesecu", "od 1. do 15.": a day without its noun after a
      // preposition is "dan" left out, in the preposition's case ("do
      // petega").
      const char dan = SklonDneva(Trenutni);
      if ((dan || sklonPredloga) && !rimsko && vrednost >= 1 && vrednost <= 31) {
        g[2] = 'm';
        g[3] = 'e';
        g[4] = dan ? dan : sklonPredloga;
        g[6] = '-';
      }
      return;
    }
    if (JeSpol(b->Oznaka[sp])) g[2] = b->Oznaka[sp];
    if (b->Oznaka[st] == 'e' || b->Oznaka[st] == 'd' || b->Oznaka[st] == 'm') g[3] = b->Oznaka[st];
    if (JeSklon(b->Oznaka[sk])) g[4] = b->Oznaka[sk];
    if (!sklonPredloga && b == naslednja && JeKraticaSamostalnika(b))
      if (const char s = SklonBrezPredloga(Trenutni, true)) g[4] = s;  // "kršitev 8. čl." osmega
    if (sklonPredloga && b == naslednja)
      g[4] = b->Oznaka[sk] == 'r' && PredlogZRodilnikom() ? 'r' : SklonZaPredlogom(b, sklonPredloga);
    // Definite form only in the masculine singular nominative ("peti").
    g[6] = g[2] == 'm' && g[3] == 'e' && g[4] == 'i' ? 'd' : '-';
    g[9] = b->Oznaka[zi] == 'd' || b->Oznaka[zi] == 'n' ? b->Oznaka[zi] : '-';
    return;
  }
  if (g[1] != 'g') return;
  // A Roman cardinal is a label ("člen V zakona", "poglavje VI"), said as
  // one counts whatever follows it: it counts nothing.
  if (rimsko) return;
  if (naslednja && naslednja->Oznaka[0] == 'K' && naslednja->Oznaka[1] == 'g' &&
      naslednja->Oznaka[5] == 'b' && vrednost != LYR_NI_VREDNOSTI &&
      naslednja->Zacetek == w->Konec + 1) {
    // "2 tisoč": the count before a numeral written out is its multiplier,
    // said as in the whole number ("dva tisoč" as 2000, "en tisoč", "tri
    // tisoč"): one and two masculine, three and four as they are counted.
    const std::uint64_t ostanek = vrednost % 100;
    g[2] = ostanek == 1 || ostanek == 2 ? 'm' : 'z';
    return;
  }
  if (vrednost != LYR_NI_VREDNOSTI && vrednost >= 100 && vrednost <= 9999 && ZaImenomMeseca()) {
    // "17. junija 1945": the year of a date, a neuter cardinal in the
    // nominative as the date reader reads it, whatever case the tagger saw.
    for (std::size_t i = 1; i + 1 < LYR_DOLZINA_OZNAKE; ++i) g[i] = "Kgs-ibd--n---------"[i];
    return;
  }
  // The cardinal's number follows from its value; the lexicon picks it.
  g[3] = '-';
  char sklon = 0;
  char zivost = 0;
  // The counted word: right after the numeral, or after the end of a range
  // ("od 5 do 10 €": both numbers count the euros).
  const T_VOZEL* besedilo = Trenutni ? NaslednjeBesedilo(Trenutni->Naslednji) : nullptr;
  if (besedilo && JeZnakUlomka(*static_cast<const RLyrElBesedilo*>(besedilo->Vrednost))) {
    // "2 ½ litra", "1 ¾ skodelice": the whole part of a mixed number takes
    // the gender of what follows the fraction and the case of an amount;
    // what follows is in the genitive because of the fraction.
    const T_VOZEL* za = NaslednjeBesedilo(besedilo->Naslednji);
    const auto* e = za ? static_cast<const RLyrElBesedilo*>(za->Vrednost) : nullptr;
    const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(za));
    if (const T_LYRSEZNAMI* enota = e ? Enota(*e, za) : nullptr)
      g[2] = enota->Spol;
    else if (DeliSamostalnika(b, sp, st, sk, zi) && b->Oznaka[0] == 'S' && JeSpol(b->Oznaka[sp]))
      g[2] = SpolMerjenega(b);
    if (vrednost != LYR_NI_VREDNOSTI) SklonStevnika(g, vrednost, SklonKolicine());
    return;
  }
  if (const T_VOZEL* konecRazpona = ZaRazponom(besedilo)) {
    besedilo = konecRazpona;
    naslednja = BesedaVozla(const_cast<T_VOZEL*>(besedilo));
  }
  const RLyrElBesedilo* stetoBesedilo =
      besedilo ? static_cast<const RLyrElBesedilo*>(besedilo->Vrednost) : nullptr;
  const RLyrElBeseda* kratica = BesedaVozla(const_cast<T_VOZEL*>(besedilo));
  if (!JeKraticaSamostalnika(kratica)) kratica = nullptr;
  if (stetoBesedilo && (kratica || Enota(*stetoBesedilo, besedilo))) {
    // A unit ("3 m", "2 %") has its gender from its table (set before) and
    // no case of its own: the tagger's analysis of it is a guess ("m" as a
    // name). A preposition gives the case; after a main verb of its clause,
    // or before a comparative ("4 % več"), the count is the verb's object
    // or a measure ("imamo tri metre", "stane tri evre"), not a subject.
    // An abbreviated noun ("320 str.") is counted as a unit is, in its
    // gender; the tagger's case of it is no more than a guess.
    // "na 12 str." is a place (na dvanajstih straneh), no amount.
    const char predlog =
        kratica ? SklonPredloga() : SklonPredlogaZaKolicino(JeCasovnaEnota(*stetoBesedilo));
    const bool predmet = PredStevnikomGlagol() || JePrimernik(besedilo);
    if (kratica && JeSpol(kratica->Oznaka[2])) g[2] = kratica->Oznaka[2];
    // The preposition's case; else, after a main verb or before a
    // comparative, the accusative of an object or a measure (for a count
    // the tagger read in the nominative and for any abbreviated noun's);
    // else an abbreviated noun's count in the nominative; else none, and
    // the numeral keeps the tagger's case.
    if (predlog)
      sklon = predlog;
    else if ((g[4] == 'i' || kratica) && predmet)
      sklon = 't';
    else if (kratica)
      sklon = 'i';
  } else {
    if (const RLyrElBeseda* celota = SamostalnikCelote(besedilo)) {
      // "2 od 3 glasov": the part counts the noun that counts the whole,
      // in its gender; its case is its own place's.
      if (DeliSamostalnika(celota, sp, st, sk, zi) && JeSpol(celota->Oznaka[sp])) g[2] = celota->Oznaka[sp];
      return;
    }
    if (!DeliSamostalnika(naslednja, sp, st, sk, zi) || naslednja->Oznaka[0] != 'S') {
      // Nothing counted after it: the gender of what it counts, where the
      // sentence shows it.
      if (const char spol = SpolPosamostaljenega(Trenutni, vrednost)) g[2] = spol;
      return;
    }
    if (JeSpol(naslednja->Oznaka[sp])) g[2] = naslednja->Oznaka[sp];
    // "za 1 otroka": one in the masculine accusative has the animacy of its noun.
    if (naslednja->Oznaka[st] == 'e') zivost = ZivostSamostalnika(naslednja, zi);
    sklon = sklonPredloga ? sklonPredloga : naslednja->Oznaka[sk];
    const std::uint64_t ostanek = vrednost % 100;
    if (vrednost != LYR_NI_VREDNOSTI && ostanek >= 1 && ostanek <= 4) {
      // One to four agree with their noun, whose number the count fixes.
      sklon = SklonStetega(naslednja, ostanek == 1 ? 'e' : ostanek == 2 ? 'd' : 'm', sklonPredloga, g[2]);
      if (JeSklon(sklon)) SklonStevnika(g, vrednost, sklon);
      if (g[2] == 'm' && g[4] == 't' && ostanek == 1 && (zivost == 'd' || zivost == 'n')) g[9] = zivost;
      return;
    }
    const bool stetiRodilnik = naslednja->Oznaka[sk] == 'r' && naslednja->Oznaka[st] == 'm' &&
                               vrednost != LYR_NI_VREDNOSTI && (ostanek == 0 || ostanek >= 5);
    // A noun in the genitive after the count rules out the locative or the
    // instrumental the tagger chose for the preposition: "po" counts out in
    // the accusative ("po 1024 bajtov"), "s" and "z" mean "from" in the
    // genitive ("s 3. tira").
    if ((sklonPredloga == 'm' || sklonPredloga == 'o') && stetiRodilnik)
      sklon = sklonPredloga == 'm' ? 't' : 'r';
    else if (sklonPredloga == 'm' && JeSklon(naslednja->Oznaka[sk]) && naslednja->Oznaka[sk] != 'm' &&
             SklonPredlogaZaKolicino(false) == 't')
      // "po 2 evra": a noun that is not in the locative leaves "na" and
      // "po" their accusative.
      sklon = 't';
    else if (sklonPredloga == 'o' && naslednja->Oznaka[sk] == 'r' && PredlogZRodilnikom())
      sklon = 'r';
    // A noun in the genitive plural after five or more (or a scale word,
    // "tri milijone jabolk") is in that case because of the count; the
    // numeral itself is the subject, or the object of a main verb.
    const std::uint64_t konec = vrednost % 100;
    if (!sklonPredloga && sklon == 'r' && naslednja->Oznaka[st] == 'm' &&
        (konec == 0 || konec >= 5 || vrednost >= 100) && vrednost != LYR_NI_VREDNOSTI)
      sklon = PredStevnikomGlagol() || JePrimernik(besedilo) ? 't' : 'i';
  }
  if (!JeSklon(sklon) || vrednost == LYR_NI_VREDNOSTI) return;
  // From five on SklonStevnika keeps the tagger's case, which read the
  // abbreviation's; a genitive from a hundred on is said as the nominative.
  if (kratica && (sklon == 'i' || sklon == 'r')) g[4] = 'i';
  SklonStevnika(g, vrednost, sklon);
  if (g[2] == 'm' && g[4] == 't' && vrednost % 100 == 1 && (zivost == 'd' || zivost == 'n')) g[9] = zivost;
}

char RLyrStBesednik::SpolMerjenega(const RLyrElBeseda* b) {
  // "4½ leta": the noun is in the genitive singular, which may be the form
  // of nouns of two genders ("leta" of "leto" and of "let"). The one whose
  // form is also a plural of it is what is counted ("štiri leta" and "pol
  // leta"); else the tagger's, where it can be one.
  const char svoj = b->Oznaka[2];
  char prvi = 0, mnozina = 0;
  for (const char spol : {svoj, 'm', 'z', 's'}) {
    if (!JeSpol(spol) || SkloniOblike(b, spol, 'e').find('r') == std::string::npos) continue;
    if (!prvi) prvi = spol;
    const std::string m = SkloniOblike(b, spol, 'm');
    if (!mnozina && (m.find('i') != std::string::npos || m.find('t') != std::string::npos))
      mnozina = spol;
  }
  return mnozina ? mnozina : prvi ? prvi : svoj;
}

char RLyrStBesednik::ZivostSamostalnika(const RLyrElBeseda* b, int zi) {
  const char z = b->Oznaka[zi];
  if (z == 'd' || z == 'n') return z;
  // The tagger marks animacy only where the form is an accusative; "za 1
  // otroka" may have the genitive. The form's accusative analysis tells.
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  if (!Zbirka || JeNapaka(ZJTAnalizirajBesedo(Zbirka, b->Besedilo.Podatki(), b->Besedilo.Dolzina(), analize)))
    return 0;
  for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
    const char* o = nullptr;
    if (JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) || !o) continue;
    if (std::strlen(o) > 7 && o[0] == 'S' && o[2] == 'm' && o[3] == 'e' && o[4] == 't' &&
        (o[7] == 'd' || o[7] == 'n'))
      return o[7];
  }
  return 0;
}

std::string RLyrStBesednik::SkloniOblike(const RLyrElBeseda* b, char spol, char stevilo,
                                         std::string* spoli) {
  std::string skloni;
  if (!Zbirka || !b || b->Besedilo.Prazen()) return skloni;
  const char vrsta = b->Oznaka[0];
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  if (JeNapaka(ZJTAnalizirajBesedo(Zbirka, b->Besedilo.Podatki(), b->Besedilo.Dolzina(), analize)))
    return skloni;
  for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
    const char* o = nullptr;
    if (JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) || !o) continue;
    const std::size_t d = std::strlen(o);
    char sklon = 0, s = '-';
    if (vrsta == 'D' && o[0] == 'D' && d > 3) {
      sklon = o[3];
    } else if ((o[0] == 'S' || o[0] == 'P') && vrsta != 'D') {
      const std::size_t sp = o[0] == 'S' ? 2 : 3;
      if (d <= sp + 2) continue;
      if (spol != '-' && o[sp] != spol && o[sp] != '-') continue;
      if (stevilo != '-' && o[sp + 1] != stevilo) continue;
      sklon = o[sp + 2];
      s = o[sp];
    }
    if (JeSklon(sklon) && skloni.find(sklon) == std::string::npos) {
      skloni += sklon;
      if (spoli) *spoli += s;
    }
  }
  return skloni;
}

std::string RLyrStBesednik::SkloniPredloga(char sklonPredloga) {
  const RLyrElBeseda* p = BesedaVozla(Trenutni ? const_cast<T_VOZEL*>(PredlogStevnika(Trenutni)) : nullptr);
  std::string s = p && p->Oznaka[0] == 'D' ? SkloniOblike(p) : std::string();
  if (s.find(sklonPredloga) == std::string::npos) s.insert(s.begin(), sklonPredloga);
  return s;
}

char RLyrStBesednik::SklonZaPredlogom(const RLyrElBeseda* b, char sklonPredloga) {
  int sp, st, sk, zi;
  if (!DeliSamostalnika(b, sp, st, sk, zi)) return sklonPredloga;
  // "v 2. krog" is the accusative, "po II. svetovni vojni" the locative: the
  // tagger's case of the preposition may be one the noun's form cannot be.
  const std::string oblike = SkloniOblike(b, b->Oznaka[sp], b->Oznaka[st]);
  if (oblike.empty() || oblike.find(sklonPredloga) != std::string::npos) return sklonPredloga;
  const std::string predlog = SkloniPredloga(sklonPredloga);
  const char lastni = b->Oznaka[sk];
  if (JeSklon(lastni) && predlog.find(lastni) != std::string::npos) return lastni;
  for (const char c : predlog)
    if (oblike.find(c) != std::string::npos) return c;
  return sklonPredloga;
}

char RLyrStBesednik::SklonStetega(const RLyrElBeseda* b, char stevilo, char sklonPredloga, char& spol) {
  int sp, st, sk, zi;
  if (!DeliSamostalnika(b, sp, st, sk, zi)) return sklonPredloga;
  const char lastni = b->Oznaka[sk];
  const bool ustreza = b->Oznaka[st] == stevilo;
  // The cases the form has in the number the count asks for: the tagger
  // may have read "3 sobe" as a genitive singular, "3 leta" as a form of
  // another noun ("let", flight), whose gender the count then takes.
  std::string spoli;
  std::string oblike = SkloniOblike(b, b->Oznaka[sp], stevilo);
  if (oblike.empty() && !ustreza) {
    oblike = SkloniOblike(b, '-', stevilo, &spoli);
    if (!spoli.empty() && JeSpol(spoli[0]) &&
        spoli.find_first_not_of(spoli[0]) == std::string::npos)
      spol = spoli[0];
  }
  if (sklonPredloga) {
    if (oblike.empty() || oblike.find(sklonPredloga) != std::string::npos) {
      // "po 2 evra": a noun not in the locative leaves "na" and "po" their
      // accusative.
      if (sklonPredloga == 'm' && ustreza && JeSklon(lastni) && lastni != 'm' &&
          SklonPredlogaZaKolicino(false) == 't')
        return 't';
      return sklonPredloga;
    }
    if (lastni == 'r' && PredlogZRodilnikom() && oblike.find('r') != std::string::npos) return 'r';
    if (SklonPredlogaZaKolicino(false) == 't' && oblike.find('t') != std::string::npos) return 't';
    const std::string predlog = SkloniPredloga(sklonPredloga);
    if (JeSklon(lastni) && oblike.find(lastni) != std::string::npos &&
        predlog.find(lastni) != std::string::npos)
      return lastni;
    for (const char c : predlog)
      if (oblike.find(c) != std::string::npos) return c;
    return sklonPredloga;
  }
  // Without a preposition a count of one to four is rarely in the genitive
  // (a negation, "nima treh sob"): where the form can be the nominative or
  // the accusative of the count's number, it is the subject or, after a
  // main verb, the object ("ima tri sobe", "zamudil je tri dni").
  if (ustreza && lastni != 'r' && JeSklon(lastni)) return lastni;
  const char privzeti = PredStevnikomGlagol() ? 't' : 'i';
  if (oblike.find(privzeti) != std::string::npos) return privzeti;
  const char drugi = privzeti == 't' ? 'i' : 't';
  if (oblike.find(drugi) != std::string::npos) return drugi;
  if (ustreza) return lastni;
  return oblike.empty() ? privzeti : oblike[0];
}

namespace {
// The preposition written (two letters, any case).
bool JePredlog(const RLyrElBeseda* b, const char16_t (&predlog)[3]) {
  return b && b->Oznaka[0] == 'D' && b->Besedilo.Dolzina() == 2 &&
         MalaCrka(b->Besedilo[0]) == predlog[0] && MalaCrka(b->Besedilo[1]) == predlog[1];
}
}  // namespace

char RLyrStBesednik::SpolPosamostaljenega(const T_VOZEL* v, std::uint64_t vrednost) {
  const std::uint64_t ostanek = vrednost % 100;
  if (!v || vrednost == LYR_NI_VREDNOSTI || ostanek < 1 || ostanek > 4) return 0;
  // "Od 6 kandidatov sta bila izbrana 2.": the part of a whole that "od", a
  // number and a noun named before it counts that noun.
  for (const T_VOZEL* q = v->Prejsnji; q; q = q->Prejsnji) {
    const RLyrElBeseda* od = BesedaVozla(const_cast<T_VOZEL*>(q));
    if (!od || od->Besedilo.Dolzina() != 2 || MaleCrke(*od) != u"od") continue;
    const T_VOZEL* z = NaslednjeBesedilo(const_cast<T_VOZEL*>(q->Naslednji));
    const RLyrElBeseda* stevilo = BesedaVozla(const_cast<T_VOZEL*>(z));
    if (!stevilo || stevilo->Oznaka[0] != 'K' || stevilo->Oznaka[1] != 'g') continue;
    while (z && BesedaVozla(const_cast<T_VOZEL*>(z)) &&
           BesedaVozla(const_cast<T_VOZEL*>(z))->Oznaka[0] == 'K')
      z = NaslednjeBesedilo(const_cast<T_VOZEL*>(z->Naslednji));
    const RLyrElBeseda* celota = BesedaVozla(const_cast<T_VOZEL*>(z));
    if (celota && celota != BesedaVozla(const_cast<T_VOZEL*>(v)) && celota->Analiza != 0 &&
        celota->Oznaka[0] == 'S' && celota->Oznaka[3] == 'm' && celota->Oznaka[4] == 'r' &&
        JeSpol(celota->Oznaka[2]))
      return celota->Oznaka[2];
  }
  // "Izbrana sta bila 2.": two as the subject of a verb in the dual, whose
  // l-participle shows the gender: -a masculine, -i feminine or neuter.
  if (ostanek != 2) return 0;
  bool dvojina = false;
  char spol = 0;
  const T_VOZEL* q = v;
  while (q->Prejsnji) q = q->Prejsnji;
  for (; q; q = q->Naslednji) {
    const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(q));
    if (!b || b->Analiza == 0 || b->Oznaka[0] != 'G' || b->Besedilo.Prazen()) continue;
    const std::u16string m = MaleCrke(*b);
    if (m == u"sta" || m == u"bosta") dvojina = true;
    if (!spol && b->Oznaka[2] == 'd' && m.size() > 2 && m[m.size() - 2] == u'l')
      spol = m.back() == u'a' ? 'm' : m.back() == u'i' ? 'z' : 0;
  }
  return dvojina ? spol : 0;
}

const RLyrElBeseda* RLyrStBesednik::SamostalnikCelote(const T_VOZEL* v) {
  // "od", a number written with digits and a noun: the noun after that number.
  const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(v));
  if (!JePredlog(b, u"od")) return nullptr;
  const T_VOZEL* s = NaslednjeBesedilo(v->Naslednji);
  const RLyrElBeseda* stevilo = BesedaVozla(const_cast<T_VOZEL*>(s));
  if (!stevilo || stevilo->Oznaka[0] != 'K' || stevilo->Oznaka[1] != 'g' || stevilo->Oznaka[5] != 'a')
    return nullptr;
  const RLyrElBeseda* samostalnik = BesedaVozla(const_cast<T_VOZEL*>(NaslednjeBesedilo(s->Naslednji)));
  return samostalnik && samostalnik->Analiza != 0 && samostalnik->Oznaka[0] == 'S' ? samostalnik : nullptr;
}

namespace {
// Before a number the tagger may take "od" for a form of "oda": a word
// written as a preposition of one case is that preposition there.
char SklonEnoSklonskega(const RLyrElBeseda& predlog) {
  static constexpr struct {
    std::u16string_view predlog;
    char sklon;
  } kEnoSklonski[] = {{u"od", 'r'}, {u"do", 'r'}, {u"iz", 'r'}, {u"brez", 'r'}, {u"pri", 'm'}};
  if (predlog.Besedilo.Dolzina() > 4) return 0;
  const std::u16string m = MaleCrke(predlog);
  for (const auto& p : kEnoSklonski)
    if (m == p.predlog) return p.sklon;
  return 0;
}

// The case a preposition governs before a number (not the nominative), 0
// for a word that is none.
char SklonPredlogaBesede(const RLyrElBeseda* predlog) {
  if (!predlog) return 0;
  if (predlog->Analiza != 0 && predlog->Oznaka[0] == 'D')
    return JeSklon(predlog->Oznaka[3]) && predlog->Oznaka[3] != 'i' ? predlog->Oznaka[3] : 0;
  return SklonEnoSklonskega(*predlog);
}

// Nouns of a length, depth or size, whose measure a number after them gives
// in the genitive ("na razdalji 3 km" treh kilometrov, "v globini 2 m").
// One row: a stem and the longest ending of its forms. A speed, a voltage
// or an amount keeps the counting form ("s hitrostjo 20 m/s" dvajset,
// "napetost 5 V" pet), as listeners expect it there.
constexpr T_DEBLO kMerskiSamostalniki[] = {
    {u"razdalj", 3}, {u"dolžin", 3},  {u"oddaljenost", 3}, {u"višin", 3},   {u"globin", 3},
    {u"širin", 3},   {u"debelin", 3}, {u"premer", 3},      {u"polmer", 3},  {u"površin", 3},
    {u"prostornin", 3},
};
}  // namespace

const RLyrStBesednik::T_VOZEL* RLyrStBesednik::PredlogStevnika(const T_VOZEL* v) {
  const T_VOZEL* p = v ? v->Prejsnji : nullptr;
  const RLyrElBeseda* vez = BesedaVozla(const_cast<T_VOZEL*>(p));
  if (!vez || vez->Besedilo.Dolzina() > 3) return p;
  const std::u16string m = MaleCrke(*vez);
  if (m != u"in" && m != u"ali" && m != u"do") return p;
  // The range's start, read already: its numeral's words.
  const T_VOZEL* q = p->Prejsnji;
  while (q && dynamic_cast<const RLyrElStavek*>(q->Vrednost)) q = q->Prejsnji;
  const RLyrElBeseda* zacetek = BesedaVozla(const_cast<T_VOZEL*>(q));
  if (!zacetek || zacetek->Oznaka[0] != 'K') return p;
  while (q->Prejsnji && BesedaVozla(q->Prejsnji) && BesedaVozla(q->Prejsnji)->Oznaka[0] == 'K' &&
         BesedaVozla(q->Prejsnji)->Zacetek == zacetek->Zacetek)
    q = q->Prejsnji;
  q = q->Prejsnji;
  while (q && dynamic_cast<const RLyrElStavek*>(q->Vrednost)) q = q->Prejsnji;
  const RLyrElBeseda* predlog = BesedaVozla(const_cast<T_VOZEL*>(q));
  return SklonPredlogaBesede(predlog) ? q : p;
}

// A preposition before the numeral fixes the case its noun is in: the
// noun's own analysis may be the dative where "v" asks for the locative.
char RLyrStBesednik::SklonPredloga() const {
  const T_VOZEL* p = Trenutni ? PredlogStevnika(Trenutni) : nullptr;
  const RLyrElBeseda* predlog = BesedaVozla(const_cast<T_VOZEL*>(p));
  if (const char s = SklonPredlogaBesede(predlog)) return s;
  // A noun of measure right before the number ("na razdalji 3 km").
  if (predlog && predlog->Analiza != 0 && predlog->Oznaka[0] == 'S' &&
      ImaDeblo(MaleCrke(*predlog), kMerskiSamostalniki))
    return 'r';
  return 0;
}

char RLyrStBesednik::SklonPredlogaZaKolicino(bool casovna) const {
  const char s = SklonPredloga();
  if (s != 'm' && s != 'o') return s;
  // "na" and "po" before an amount or a measure take the accusative ("na tri
  // evre", "po tri evre", "tek na sto metrov"); the tagger's pick of the
  // locative reads a place. "po" before a time stays the locative ("po treh
  // urah"). "nad" and "pod" before an amount say more or less than it, in
  // the accusative ("nad petdeset evrov", "pod dva evra").
  const RLyrElBeseda* predlog = BesedaVozla(const_cast<T_VOZEL*>(PredlogStevnika(Trenutni)));
  const char16_t* t = predlog->Besedilo.Podatki();
  const std::uint64_t n = vzorci::DolzinaDoNicle(t, predlog->Besedilo.Dolzina());
  if (n < 2 || n > 3) return s;
  const char16_t a = MalaCrka(t[0]), b = MalaCrka(t[1]), c = n == 3 ? MalaCrka(t[2]) : 0;
  if (s == 'm' && n == 2 && a == u'n' && b == u'a') return 't';
  if (s == 'm' && n == 2 && a == u'p' && b == u'o' && !casovna) return 't';
  if (s == 'o' && n == 3 && b == u'o' && c == u'd' && a == u'p' && !casovna) return 't';
  if (s == 'o' && n == 3 && a == u'n' && b == u'a' && c == u'd' && !casovna) return 't';
  return s;
}

bool RLyrStBesednik::ZaImenomMeseca() const {
  static constexpr std::u16string_view kMeseci[] = {
      u"januarja", u"februarja", u"marca",     u"aprila",   u"maja",     u"junija",
      u"julija",   u"avgusta",   u"septembra", u"oktobra",  u"novembra", u"decembra"};
  const RLyrElBeseda* b = BesedaVozla(Trenutni ? Trenutni->Prejsnji : nullptr);
  if (!b || b->Besedilo.Prazen() || b->Besedilo.Dolzina() > 9) return false;
  std::u16string m;
  for (std::uint64_t i = 0; i < b->Besedilo.Dolzina(); ++i) m += MalaCrka(b->Besedilo[i]);
  for (const std::u16string_view k : kMeseci)
    if (m == k) return true;
  return false;
}

bool RLyrStBesednik::PredlogZRodilnikom() const {
  // "s" and "z" govern the instrumental ("with") or the genitive ("from").
  const RLyrElBeseda* predlog = BesedaVozla(Trenutni ? const_cast<T_VOZEL*>(PredlogStevnika(Trenutni)) : nullptr);
  if (!predlog || predlog->Oznaka[0] != 'D' || predlog->Besedilo.Dolzina() != 1) return false;
  const char16_t c = MalaCrka(predlog->Besedilo[0]);
  return c == u's' || c == u'z';
}

char RLyrStBesednik::SklonKolicine() const {
  if (const char s = SklonPredlogaZaKolicino(false)) return s;
  return PredStevnikomGlagol() || JePrimernik(NaslednjeBesedilo(Trenutni ? Trenutni->Naslednji : nullptr))
             ? 't'
             : 'i';
}

void RLyrStBesednik::SklonStevnika(char* oznaka, std::uint64_t vrednost, char sklon) {
  if (!JeSklon(sklon)) return;
  // One to four agree in case with their noun, also as the last group of a
  // larger number ("sto tri metre"); from five on the nominative and the
  // accusative are one form, and the genitive shows only where a
  // preposition asks for it ("od petih do desetih evrov"; "pet hiš" has the
  // noun in the genitive), up to 99 ("do sto ljudi").
  const std::uint64_t konec = vrednost % 100;
  if ((konec >= 1 && konec <= 4) || sklon == 'd' || sklon == 'm' || sklon == 'o' || sklon == 't' ||
      (sklon == 'r' && vrednost < 100)) {
    oznaka[4] = sklon;
    // Outside the nominative and the accusative a numeral of two and more
    // names its noun's number and its own case at 10-11 ("dvanajstih"
    // counts "centimetrih"); the tagger's "mr" is the nominative's.
    if (vrednost >= 2 && sklon != 't' && sklon != 'i') {
      oznaka[3] = '-';
      oznaka[10] = konec == 2 ? 'd' : 'm';
      oznaka[11] = sklon;
    }
  }
}

const RLyrStBesednik::T_VOZEL* RLyrStBesednik::ZaRazponom(const T_VOZEL* v) {
  // "do", "in" or "ali" and a number written with digits: what follows that
  // number ("od 5 do 10 €", "med 10. in 12. junijem").
  const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(v));
  const bool veznik = b && b->Oznaka[0] == 'V' && (b->Besedilo.Pogled() == u"in" || b->Besedilo.Pogled() == u"ali");
  if (!JePredlog(b, u"do") && !veznik) return nullptr;
  const T_VOZEL* s = NaslednjeBesedilo(v->Naslednji);
  const RLyrElBeseda* stevilo = BesedaVozla(const_cast<T_VOZEL*>(s));
  if (!stevilo) return nullptr;
  // A Roman numeral with its dot ("od I. do V. razreda") the tagger may
  // take for an initial.
  const std::u16string_view t = stevilo->Besedilo.Pogled();
  const bool rimsko =
      t.size() >= 2 && t.back() == u'.' &&
      t.substr(0, t.size() - 1).find_first_not_of(u"IVXLCDM") == std::u16string_view::npos;
  if (!rimsko &&
      (stevilo->Oznaka[0] != 'K' || (stevilo->Oznaka[5] != 'a' && stevilo->Oznaka[5] != 'r')))
    return nullptr;
  return NaslednjeBesedilo(s->Naslednji);
}

bool RLyrStBesednik::JePrimernik(const T_VOZEL* v) const {
  // The word after the count, or after its unit: a comparative adverb or
  // adjective makes the count a measure ("4 % več", "3 m višji").
  const RLyrElBesedilo* e = v ? dynamic_cast<const RLyrElBesedilo*>(v->Vrednost) : nullptr;
  if (e && Enota(*e, v)) v = NaslednjeBesedilo(v->Naslednji);
  const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(v));
  if (!b || b->Analiza == 0) return false;
  return (b->Oznaka[0] == 'R' && b->Oznaka[2] == 'p') || (b->Oznaka[0] == 'P' && b->Oznaka[2] == 'p');
}

bool RLyrStBesednik::JeCasovnaEnota(const RLyrElBesedilo& e) {
  const char16_t* t = e.Besedilo.Podatki();
  std::uint64_t n = vzorci::DolzinaDoNicle(t, e.Besedilo.Dolzina());
  if (n > 1 && t[n - 1] == u'.') --n;  // "po 30 min. odstranite": the dot the tokenizer kept
  return (n == 1 && (t[0] == u'h' || t[0] == u's')) || (n == 3 && t[0] == u'm' && t[1] == u'i' && t[2] == u'n');
}

bool RLyrStBesednik::PredStevnikomGlagol() const { return GlagolPred(Trenutni); }

bool RLyrStBesednik::GlagolPred(const T_VOZEL* od) {
  for (const T_VOZEL* v = od ? od->Prejsnji : nullptr; v; v = v->Prejsnji) {
    const RLyrElement* e = v->Vrednost;
    if (dynamic_cast<const RLyrElStavek*>(e)) {
      // "zmešajte 2 jajci, 3 dl mleka in 100 g moke": the parser opens a
      // clause at each member of a list; one without a verb of its own
      // goes on with the clause before it.
      for (const T_VOZEL* z = v->Naslednji; z && !dynamic_cast<const RLyrElStavek*>(z->Vrednost);
           z = z->Naslednji)
        if (const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(z)); b && b->Oznaka[0] == 'G')
          return false;
      continue;
    }
    if (const auto* l = dynamic_cast<const RLyrElLocilo*>(e)) {
      // A comma after a noun or a number goes on with such a list.
      const T_VOZEL* q = v->Prejsnji;
      while (q && dynamic_cast<const RLyrElStavek*>(q->Vrednost)) q = q->Prejsnji;
      const RLyrElBeseda* pred = BesedaVozla(const_cast<T_VOZEL*>(q));
      if (l->Razred != RAZ_VEJICA || !pred || (pred->Oznaka[0] != 'S' && pred->Oznaka[0] != 'K'))
        return false;
      continue;
    }
    const auto* b = dynamic_cast<const RLyrElBeseda*>(e);
    if (b && b->Oznaka[0] == 'G' && b->Oznaka[1] == 'p') return true;
  }
  return false;
}

char RLyrStBesednik::SklonDneva(const T_VOZEL* v) {
  // A date's day after these is a time: "pred" and "med" with the
  // instrumental, "po" the locative (the tagger may pick their accusative),
  // "okrog" and "okoli" the genitive (the tagger reads an adverb there).
  static constexpr struct {
    std::u16string_view predlog;
    char sklon;
  } kPredlogiCasa[] = {{u"do", 'r'},    {u"od", 'r'},    {u"pred", 'o'}, {u"po", 'm'},
                       {u"okrog", 'r'}, {u"okoli", 'r'}, {u"med", 'o'}};
  const T_VOZEL* p = v ? v->Prejsnji : nullptr;
  while (p && dynamic_cast<const RLyrElStavek*>(p->Vrednost)) p = p->Prejsnji;
  const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(p));
  if (!b || b->Besedilo.Prazen() || b->Besedilo.Dolzina() > 5) return 0;
  std::u16string m;
  for (std::uint64_t i = 0; i < b->Besedilo.Dolzina(); ++i) m += MalaCrka(b->Besedilo[i]);
  // "od 1 do 10.", "5 in 12.": a preposition or a conjunction right after a
  // cardinal joins a range or a pair of counts, whose end is no day.
  const T_VOZEL* q = p->Prejsnji;
  while (q && dynamic_cast<const RLyrElStavek*>(q->Vrednost)) q = q->Prejsnji;
  const RLyrElBeseda* r = BesedaVozla(const_cast<T_VOZEL*>(q));
  if (r && r->Oznaka[0] == 'K' && r->Oznaka[1] != 'v') return 0;
  if (m == u"in" || m == u"ali") {
    // "med 5. in 12.": the second day of a pair, in the first one's case;
    // the first is read already, as ordinal words.
    if (!r || r->Oznaka[0] != 'K') return 0;
    while (q->Prejsnji && BesedaVozla(q->Prejsnji) && BesedaVozla(q->Prejsnji)->Oznaka[0] == 'K' &&
           BesedaVozla(q->Prejsnji)->Zacetek == r->Zacetek)
      q = q->Prejsnji;
    return SklonDneva(q);
  }
  for (const auto& k : kPredlogiCasa)
    if (m == k.predlog) return k.sklon;
  return 0;
}

bool RLyrStBesednik::DanPoPredlogu(const T_VOZEL* v) {
  // A count after "okoli" and "okrog" ("okoli 20" people) or a quantity
  // after "do" ("do 30" degrees, "štej do 10") and a day without its month
  // look alike: the clause decides.
  const T_VOZEL* p = v ? v->Prejsnji : nullptr;
  while (p && dynamic_cast<const RLyrElStavek*>(p->Vrednost)) p = p->Prejsnji;
  const RLyrElBeseda* b = BesedaVozla(const_cast<T_VOZEL*>(p));
  if (!b) return false;
  const std::u16string m = MaleCrke(*b);
  if (m != u"do" && m != u"od" && m != u"okoli" && m != u"okrog") return true;
  // "od 1. do 15.": the end of a range that starts with a day.
  const T_VOZEL* q = p->Prejsnji;
  while (q && dynamic_cast<const RLyrElStavek*>(q->Vrednost)) q = q->Prejsnji;
  const RLyrElBeseda* r = BesedaVozla(const_cast<T_VOZEL*>(q));
  if (r && r->Oznaka[0] == 'K' && r->Oznaka[1] == 'v') return true;
  return DanVStavku(v, m == u"okoli" || m == u"okrog");
}

bool RLyrStBesednik::JePridevekFraze(const RLyrElBeseda* b) {
  // An adjective, or a word the lexicon lacks written with a capital (most
  // often an adjective of a name: "v Trubarjevi ul.").
  return b && !b->Besedilo.Prazen() &&
         ((b->Analiza != 0 && b->Oznaka[0] == 'P') ||
          (b->Analiza == 0 && b->Oznaka[0] == '-' && JeVelika(b->Besedilo[0])));
}

char RLyrStBesednik::SklonBrezPredloga(const T_VOZEL* zacetek, bool rodilnik) {
  // The adjectives of the phrase before it are passed over.
  const T_VOZEL* v = zacetek ? zacetek->Prejsnji : nullptr;
  while (v && (dynamic_cast<const RLyrElStavek*>(v->Vrednost) ||
               JePridevekFraze(BesedaVozla(const_cast<T_VOZEL*>(v))))) {
    if (!dynamic_cast<const RLyrElStavek*>(v->Vrednost)) zacetek = v;
    v = v->Prejsnji;
  }
  const RLyrElBeseda* pred = BesedaVozla(const_cast<T_VOZEL*>(v));
  const auto* prvi = zacetek ? dynamic_cast<const RLyrElement*>(zacetek->Vrednost) : nullptr;
  if (pred && pred->Oznaka[0] == 'D') return 0;
  if (rodilnik && pred && prvi && pred->Analiza != 0 && pred->Oznaka[0] == 'S' &&
      pred->Oznaka[1] == 'o' && pred->Konec + 1 == prvi->Zacetek)
    return 'r';
  return GlagolPred(zacetek) ? 't' : 'i';
}

bool RLyrStBesednik::ImaObliko(std::uint64_t vrednost, const char* oznaka) {
  if (vrednost > INT64_MAX) return false;
  if (!ProstorStevnika()) return false;
  T_LNANALIZABESEDE* const analize = m_AnalizeStevnika.get();
  char16_t* const oblike = m_OblikeStevnika.get();
  const T_REZULTAT r = TvoriStevnik(static_cast<std::int64_t>(vrednost), oznaka, analize, oblike);
  return !JeNapaka(r) && analize[0].geslo != 0 && oblike[0] != 0;
}

T_REZULTAT RLyrStBesednik::BeriStevilo() {
  RLyrElBeseda* w = BesedaVozla(Trenutni);
  if (!w) return RLyrStopnja::ObdelajElement();
  T_OZNAKA oznaka(w->Oznaka);
  char* g = oznaka.t;
  const char oblika = g[5];
  if (oblika == 'b') return RLyrStopnja::ObdelajElement();
  if (oblika == 'a' || oblika == 'r') {
    g[5] = 'b';
    if (g[1] == '-') g[1] = 'g';
    if (g[2] == '-') g[2] = 'z';
    if (g[4] == '-') g[4] = 'i';
  }
  const char16_t* t = w->Besedilo.Podatki();
  std::uint64_t n = w->Besedilo.Dolzina();
  const std::uint64_t start = w->Zacetek;

  // "1 000 000": the groups the tokenizer split at the spaces, taken back
  // into one number (only plain groups of three digits after one to three).
  RNizU zdruzeno;
  std::uint64_t konecZdruzenega = w->Konec;
  std::size_t zdruzenih = 0;
  // Not for what reads as a telephone number: a first group with a leading
  // zero ("041 123 456") or one after another number ("+386 41 123 456").
  const RLyrElBeseda* pred = BesedaVozla(Trenutni->Prejsnji);
  const bool zaStevilom = pred && pred->Oznaka[0] == 'K' && pred->Konec + 1 >= start;
  if (oblika == 'a' && n >= 1 && n <= 3 && t[0] >= u'1' && t[0] <= u'9' && !zaStevilom) {
    bool samoStevke = true;
    for (std::uint64_t i = 0; i < n; ++i) samoStevke = samoStevke && t[i] >= u'0' && t[i] <= u'9';
    T_VOZEL* v = Trenutni->Naslednji;
    while (samoStevke && v) {
      const RLyrElBeseda* b = BesedaVozla(v);
      if (!b || b->Oznaka[0] != 'K' || b->Zacetek != konecZdruzenega + 1 ||
          b->Besedilo.Dolzina() != 3)
        break;
      const char16_t* s = b->Besedilo.Podatki();
      if (!(s[0] >= u'0' && s[0] <= u'9' && s[1] >= u'0' && s[1] <= u'9' && s[2] >= u'0' &&
            s[2] <= u'9'))
        break;
      if (zdruzenih == 0) zdruzeno.Nastavi(t, n);
      zdruzeno.Dodaj(u" ", 1);
      zdruzeno.Dodaj(s, 3);
      konecZdruzenega = b->Konec;
      ++zdruzenih;
      v = v->Naslednji;
    }
    if (zdruzenih > 0 && zdruzeno.Dolzina() == n + 4 * zdruzenih) {
      for (std::size_t k = 0; k < zdruzenih; ++k) Elementi->Odstrani(Trenutni->Naslednji);
      t = zdruzeno.Podatki();
      n = zdruzeno.Dolzina();
    } else {
      zdruzenih = 0;
    }
  }

  // The value, where the token is a plain number, for the agreement.
  std::uint64_t vrednost = LYR_NI_VREDNOSTI;
  if (oblika == 'a') {
    bool cisto = n > 0;
    for (std::uint64_t i = 0; i < n && cisto; ++i)
      cisto = VrednostStevke(t[i]) >= 0 || t[i] == u'.' || t[i] == u' ';
    std::uint64_t v = 0;
    if (cisto && VrednostStevk(t, n, v)) vrednost = v;
  } else if (oblika == 'r' && m_RimskiStevnik.Ujemi(t, 0, n, 0) && m_RimskiStevnik.m_Prekoracitev == 0) {
    vrednost = m_RimskiStevnik.m_Vrednost;
  }

  // "2 1/2" the tokenizer split: the whole part of a mixed number, read
  // with "cel" before the fraction that follows.
  bool celiDel = false;
  if (oblika == 'a' && vrednost != LYR_NI_VREDNOSTI && zdruzenih == 0) {
    const RLyrElBeseda* b = BesedaVozla(Trenutni->Naslednji);
    if (b && b->Oznaka[0] == 'K' && b->Zacetek == w->Konec + 1) {
      const char16_t* s = b->Besedilo.Podatki();
      const std::uint64_t d = b->Besedilo.Dolzina();
      std::uint64_t i = 0;
      while (i < d && s[i] >= u'0' && s[i] <= u'9') ++i;
      std::uint64_t k = i + 1;
      while (k < d && s[k] >= u'0' && s[k] <= u'9') ++k;
      celiDel = i > 0 && i < d && s[i] == u'/' && k == d && k > i + 1;
    }
  }
  // "Rok je do 28.": a day's ordinal whose dot is also the sentence's full
  // stop, which the tokenizer took, after a preposition of time.
  if (oblika == 'a' && g[1] == 'g' && vrednost >= 1 && vrednost <= 31 && n <= 2 &&
      PikaNaKoncu(Trenutni) && SklonDneva(Trenutni) && DanPoPredlogu(Trenutni))
    g[1] = 'v';
  char g0[LYR_DOLZINA_OZNAKE];
  std::memcpy(g0, g, LYR_DOLZINA_OZNAKE);
  if (celiDel) {
    g[2] = 'z';
    g[3] = '-';
  } else {
    UskladiZBesedami(w, g, vrednost, oblika == 'r');
  }
  // A form the lexicon lacks ("tisoč" has no instrumental of its own) keeps
  // the numeral in the form the tagger gave.
  if (std::memcmp(g0, g, LYR_DOLZINA_OZNAKE) != 0 && vrednost != LYR_NI_VREDNOSTI &&
      vrednost != 0 && !ImaObliko(vrednost, g))
    std::memcpy(g, g0, LYR_DOLZINA_OZNAKE);
  m_SklonStevila = g[4];
  if (vrednost != LYR_NI_VREDNOSTI && vrednost >= 100 && vrednost % 100 == 0 && g[1] == 'g' &&
      (g[4] == 'r' || g[4] == 'd' || g[4] == 'm' || g[4] == 'o'))
    // Round hundreds and thousands are said as in the nominative ("pri sto
    // kilometrih", "s tisoč hišami"); the noun keeps the case.
    std::memcpy(g, g0, LYR_DOLZINA_OZNAKE);

  // "z 2,5 milijarde": after a preposition a decimal number's whole part
  // and "cel" are in its case ("z dvema celima pet", "od dveh celih pet").
  m_SklonDecimalnega = 0;
  if (oblika == 'a' && vrednost == LYR_NI_VREDNOSTI && g[1] == 'g') {
    // The accusative of a preposition ("za 1,99 evra" za eno celo) or of a
    // main verb's object ("stane 1,5 evra") too.
    const char s = SklonKolicine();
    if (s == 'r' || s == 'd' || s == 'm' || s == 'o' || s == 't') m_SklonDecimalnega = s;
  }
  // A Roman cardinal's dot is no part of it ("poglavje IV in V."): the
  // sentence's full stop.
  const bool pikaKardinala = oblika == 'r' && g[1] != 'v' && n > 1 && t[n - 1] == u'.';
  if (pikaKardinala) --n;
  if (oblika == 'r') {
    m_KonecRimskega = w->Konec;
    m_VrstaRimskega = g[1];
  }
  std::uint64_t celo = LYR_NI_VREDNOSTI, ulomek = LYR_NI_VREDNOSTI;
  std::uint64_t p = 0;
  if (zdruzenih > 0) {
    // The groups read as one integer, the spaces passed over.
    BeriCelo(t, n, g, start, LYR_BREZ_MEJE, &celo);
    p = n;
  }
  while (p < n && t[p]) {
    const std::uint64_t prej = p;
    if (oblika == 'a')
      BeriArabsko(t, p, n, g, start, &celo, &ulomek);
    else if (oblika == 'r')
      BeriRimsko(t, p, n, g, start);
    else
      BeriMesano(t, p, n, start);
    if (p == prej) ++p;  // never stay in place
    while (p < n && JePresledek(t[p])) ++p;
  }
  m_SklonDecimalnega = 0;
  if (celiDel) DodajBesedo(SeznamZaStevilo(LYR_SEZNAMI_CEL, vrednost), start, w->Konec);
  if (((g[1] == 'v' && n > 1 && t[n - 1] == u'.') || pikaKardinala) && w->Konec > start) {
    // The ordinal's dot also ends the sentence ("Vladal je Karel V."): the
    // sentence keeps its full stop, for the prosody's fall.
    DodajKoncnoPiko(w->Konec - 1, w->Konec);
  }
  OdstraniTrenutni();
  return 0;
}

T_REZULTAT RLyrStBesednik::BeriRimsko(const char16_t* besedilo, std::uint64_t& polozaj,
                                      std::uint64_t stevilo, const char* oznaka,
                                      std::uint64_t zacetek) {
  if (BeriRimskaStevila && m_RimskiStevnik.Ujemi(besedilo, polozaj, stevilo, 0) &&
      m_RimskiStevnik.Sodeluje()) {
    const std::uint64_t z = zacetek + m_RimskiStevnik.m_Zacetek;
    const std::uint64_t k = zacetek + m_RimskiStevnik.m_Konec;
    const std::uint64_t vrednost = m_RimskiStevnik.m_Vrednost;
    const bool prevelika = m_RimskiStevnik.m_Prekoracitev != 0 || vrednost > INT64_MAX;
    polozaj = m_RimskiStevnik.m_Konec;
    if (prevelika) {
      Crkuj(besedilo + (z - zacetek), k - z, 0, z);
    } else {
      if (Stanje.BeriLocila.Vklopljen) DodajBesedo(LYR_BESEDA_RIMSKO, z, k);
      DodajStevnik(vrednost, oznaka, z, k);
    }
    // The dot of an ordinal is part of the numeral, not a full stop.
    if (oznaka[1] == 'v')
      while (polozaj < stevilo && m_PikaZaStevnikom.Ujemi(besedilo, polozaj, stevilo, 0) &&
             m_PikaZaStevnikom.m_Konec > polozaj)
        polozaj = m_PikaZaStevnikom.m_Konec;
    return 0;
  }
  return CrkujZaporedje(besedilo, polozaj, stevilo, 0, zacetek);
}

T_REZULTAT RLyrStBesednik::BeriArabsko(const char16_t* besedilo, std::uint64_t& polozaj,
                                       std::uint64_t stevilo, const char* oznaka,
                                       std::uint64_t zacetek, std::uint64_t* celo,
                                       std::uint64_t* ulomek) {
  if (celo) *celo = LYR_NI_VREDNOSTI;
  if (ulomek) *ulomek = LYR_NI_VREDNOSTI;
  // A multiplier reads as the cardinal and "krat" ("3x" is "trikrat").
  T_OZNAKA g(oznaka);
  const bool mnozilni = g.t[1] == 'm';
  if (mnozilni) {
    // "dvakrat", "trikrat": the masculine accusative.
    g.t[1] = 'g';
    g.t[2] = 'm';
    g.t[3] = '-';
    g.t[4] = 't';
  }
  // A whole part before "cel" agrees with it: feminine ("dve celi").
  T_OZNAKA gCeli(g.t);
  if (gCeli.t[1] == 'g') {
    gCeli.t[2] = 'z';
    gCeli.t[3] = '-';
  }

  auto& r = m_RacionalnoStevilo;
  auto& d = m_DecimalnoStevilo;
  if (r.Ujemi(besedilo, polozaj, stevilo, 0) && r.m_Ulomek.Sodeluje() && !r.m_Predznak.Sodeluje() &&
      !r.m_CeliDel.Sodeluje() && r.m_Ulomek.m_Stevec.m_Vrednost == 24 &&
      r.m_Ulomek.m_Imenovalec.m_Vrednost == 7 && r.m_Ulomek.m_Stevec.m_Prekoracitev == 0 &&
      r.m_Ulomek.m_Imenovalec.m_Prekoracitev == 0) {
    // "24/7", all day every day, is no fraction: "štiriindvajset sedem".
    const auto& u = r.m_Ulomek;
    DodajStevnik(24, "Kgz-ib-------------", zacetek + u.m_Stevec.m_Zacetek, zacetek + u.m_Stevec.m_Konec);
    DodajPremor(zacetek + u.m_Stevec.m_Konec, zacetek + u.m_Imenovalec.m_Zacetek);
    DodajStevnik(7, "Kgz-ib-------------", zacetek + u.m_Imenovalec.m_Zacetek, zacetek + u.m_Imenovalec.m_Konec);
    polozaj = r.m_Konec;
  } else if (r.Ujemi(besedilo, polozaj, stevilo, 0) && r.m_Ulomek.Sodeluje()) {
    if (r.m_Predznak.Sodeluje()) BeriPredznak(besedilo, r.m_Predznak.m_Zacetek, r.m_Predznak.m_Konec, zacetek);
    if (r.m_CeliDel.Sodeluje()) {
      std::uint64_t v = LYR_NI_VREDNOSTI;
      BeriCelo(besedilo + r.m_CeliDel.m_Zacetek, r.m_CeliDel.Dolzina(), gCeli.t,
               zacetek + r.m_CeliDel.m_Zacetek, LYR_BREZ_MEJE, &v);
      if (celo) *celo = v;
      if (v != LYR_NI_VREDNOSTI)
        DodajBesedo(SeznamZaStevilo(LYR_SEZNAMI_CEL, v), zacetek + r.m_CeliDel.m_Zacetek,
                    zacetek + r.m_CeliDel.m_Konec);
    }
    const auto& u = r.m_Ulomek;
    const T_IMENOVALEC* ime =
        u.m_Imenovalec.m_Prekoracitev ? nullptr : NajdiImenovalec(u.m_Imenovalec.m_Vrednost);
    const char spol = ime ? ime->seznami.Spol : 'z';
    char tagStevca[LYR_DOLZINA_OZNAKE] = "Kg-eib----mr-------";
    tagStevca[2] = spol;
    std::uint64_t stevec = 0;
    const bool stevecVelja = u.m_Stevec.m_Prekoracitev == 0 && u.m_Stevec.m_Vrednost <= INT64_MAX;
    stevec = u.m_Stevec.m_Vrednost;
    if (stevecVelja) {
      tagStevca[3] = '-';
      DodajStevnik(stevec, tagStevca, zacetek + u.m_Stevec.m_Zacetek, zacetek + u.m_Stevec.m_Konec);
    } else {
      Crkuj(besedilo + u.m_Stevec.m_Zacetek, u.m_Stevec.Dolzina(), 0, zacetek + u.m_Stevec.m_Zacetek);
    }
    if (ime) {
      DodajBesedo(SeznamZaStevilo(ime->seznami, stevec), zacetek + u.m_Imenovalec.m_Zacetek,
                  zacetek + u.m_Imenovalec.m_Konec);
    } else {
      if (u.m_Crta.Sodeluje())
        DodajBesedo(LYR_BESEDA_ULOMLJENO, zacetek + u.m_Crta.m_Zacetek, zacetek + u.m_Crta.m_Konec);
      const bool imenovalecVelja =
          u.m_Imenovalec.m_Prekoracitev == 0 && u.m_Imenovalec.m_Vrednost <= INT64_MAX;
      if (imenovalecVelja) {
        // "ulomljeno z enaindvajset", "ulomljeno s sedem".
        DodajBesedo(PredlogPredStevnikom(u.m_Imenovalec.m_Vrednost),
                    zacetek + u.m_Crta.m_Zacetek, zacetek + u.m_Crta.m_Konec);
        DodajStevnik(u.m_Imenovalec.m_Vrednost, tagStevca, zacetek + u.m_Imenovalec.m_Zacetek,
                     zacetek + u.m_Imenovalec.m_Konec);
      } else {
        Crkuj(besedilo + u.m_Imenovalec.m_Zacetek, u.m_Imenovalec.Dolzina(), 0,
              zacetek + u.m_Imenovalec.m_Zacetek);
      }
    }
    if (ulomek) *ulomek = stevec;
    polozaj = r.m_Konec;
  } else if (d.Ujemi(besedilo, polozaj, stevilo, 0) && d.m_Konec > polozaj) {
    if (d.m_Predznak.Sodeluje()) BeriPredznak(besedilo, d.m_Predznak.m_Zacetek, d.m_Predznak.m_Konec, zacetek);
    const bool decimalno = d.m_DecimalnoLocilo.Sodeluje();
    std::uint64_t v = LYR_NI_VREDNOSTI;
    // The decimals stay in the nominative whatever the whole part's case.
    const T_OZNAKA gDecimalk(gCeli.t);
    T_OZNAKA gCelega(gCeli.t);
    char sklonCelega = 0;
    std::uint64_t w = 0;
    if (decimalno && m_SklonDecimalnega && d.m_CeliDel.Sodeluje() &&
        VrednostStevk(besedilo + d.m_CeliDel.m_Zacetek, d.m_CeliDel.Dolzina(), w) && w != 0 &&
        (w < 100 || w % 100 != 0)) {
      SklonStevnika(gCelega.t, w, m_SklonDecimalnega);
      if (gCelega.t[4] == m_SklonDecimalnega && ImaObliko(w, gCelega.t))
        sklonCelega = m_SklonDecimalnega;
      else
        gCelega = gCeli;
    }
    if (d.m_CeliDel.Sodeluje())
      BeriCelo(besedilo + d.m_CeliDel.m_Zacetek, d.m_CeliDel.Dolzina(), decimalno ? gCelega.t : g.t,
               zacetek + d.m_CeliDel.m_Zacetek, LYR_BREZ_MEJE, &v);
    if (celo) *celo = v;
    if (decimalno) {
      // ",5" alone has no whole part: it is nič celih pet.
      if (!d.m_CeliDel.Sodeluje()) {
        DodajStevnik(0, gCeli.t, zacetek + d.m_DecimalnoLocilo.m_Zacetek,
                     zacetek + d.m_DecimalnoLocilo.m_Zacetek);
        v = 0;
      }
      std::u16string sklonjen;
      DodajBesedo(sklonCelega && v == w ? SeznamVSklonu(LYR_SEZNAMI_CEL, v, sklonCelega, sklonjen)
                                        : SeznamZaStevilo(LYR_SEZNAMI_CEL, v == LYR_NI_VREDNOSTI ? 0 : v),
                  zacetek + d.m_DecimalnoLocilo.m_Zacetek, zacetek + d.m_DecimalnoLocilo.m_Konec);
    }
    if (d.m_Decimalke.Sodeluje()) {
      std::uint64_t f = LYR_NI_VREDNOSTI;
      BeriCelo(besedilo + d.m_Decimalke.m_Zacetek, d.m_Decimalke.Dolzina(), gDecimalk.t,
               zacetek + d.m_Decimalke.m_Zacetek, 1000, &f);
      if (ulomek) *ulomek = f;
    }
    if (d.m_OznakaEksponenta.Sodeluje()) {
      // "1,5e3" is "ena cela pet krat deset na tri".
      const std::uint64_t a = zacetek + d.m_OznakaEksponenta.m_Zacetek,
                          b = zacetek + d.m_OznakaEksponenta.m_Konec;
      DodajBesedo(LYR_BESEDA_KRAT, a, b);
      DodajStevnik(10, "Kgz-ib-------------", a, b);
      DodajBesedo(LYR_BESEDA_NA, a, b);
    }
    if (d.m_PredznakEksponenta.Sodeluje()) {
      const std::int32_t c =
          RazredPredznaka(besedilo + d.m_PredznakEksponenta.m_Zacetek, d.m_PredznakEksponenta.Dolzina());
      if (c != RAZ_PLUS && c != RAZ_BREZ)
        BeriSimbol(c, zacetek + d.m_PredznakEksponenta.m_Zacetek,
                   zacetek + d.m_PredznakEksponenta.m_Konec);
    }
    if (d.m_Eksponent.Sodeluje()) {
      // The exponent is a plain cardinal.
      BeriCelo(besedilo + d.m_Eksponent.m_Zacetek, d.m_Eksponent.Dolzina(), "Kgz-ib-------------",
               zacetek + d.m_Eksponent.m_Zacetek);
    }
    polozaj = d.m_Konec;
    // An exponent without its sign ("1,5e3"), which the recogniser leaves.
    if (!d.m_OznakaEksponenta.Sodeluje() && polozaj + 1 < stevilo &&
        (besedilo[polozaj] == u'e' || besedilo[polozaj] == u'E') && besedilo[polozaj + 1] >= u'0' &&
        besedilo[polozaj + 1] <= u'9') {
      std::uint64_t k = polozaj + 1;
      while (k < stevilo && besedilo[k] >= u'0' && besedilo[k] <= u'9') ++k;
      DodajBesedo(LYR_BESEDA_KRAT, zacetek + polozaj, zacetek + polozaj + 1);
      DodajStevnik(10, "Kgz-ib-------------", zacetek + polozaj, zacetek + polozaj + 1);
      DodajBesedo(LYR_BESEDA_NA, zacetek + polozaj, zacetek + polozaj + 1);
      BeriCelo(besedilo + polozaj + 1, k - polozaj - 1, "Kgz-ib-------------",
               zacetek + polozaj + 1);
      polozaj = k;
    }
  } else {
    return BeriMesano(besedilo, polozaj, stevilo, zacetek);
  }

  if (oznaka[1] == 'v') {
    while (polozaj < stevilo && m_PikaZaStevnikom.Ujemi(besedilo, polozaj, stevilo, 0) &&
           m_PikaZaStevnikom.m_Konec > polozaj)
      polozaj = m_PikaZaStevnikom.m_Konec;
  } else if (mnozilni) {
    bool krat = false;
    while (polozaj < stevilo && m_KratZaStevnikom.Ujemi(besedilo, polozaj, stevilo, 0) &&
           m_KratZaStevnikom.m_Konec > polozaj) {
      polozaj = m_KratZaStevnikom.m_Konec;
      krat = true;
    }
    if (krat) PripniKrat(zacetek + polozaj);
  }
  return 0;
}

T_REZULTAT RLyrStBesednik::BeriCelo(const char16_t* stevke, std::uint64_t stevilo,
                                    const char* oznaka, std::uint64_t zacetek, std::uint64_t meja,
                                    std::uint64_t* vrednost) {
  if (vrednost) *vrednost = LYR_NI_VREDNOSTI;
  std::uint64_t i = 0;
  if (stevilo >= 2) {
    std::uint64_t z = 0, e = 0;
    while (e + 1 < stevilo && (VrednostStevke(stevke[e]) == 0 || JeLociloNicel(stevke[e]))) {
      if (VrednostStevke(stevke[e]) == 0) ++z;
      ++e;
    }
    if (z > 4) {
      DodajPremor(zacetek, zacetek + e);
      DodajStevnik(z, kOznakaNicel, zacetek, zacetek + e);
      DodajBesedo(SeznamZaStevilo(LYR_SEZNAMI_NICEL, z), zacetek, zacetek + e);
      DodajPremor(zacetek, zacetek + e);
      i = e;
    } else if (z >= 1) {
      while (i < stevilo && (VrednostStevke(stevke[i]) == 0 || JeLociloNicel(stevke[i]))) {
        if (VrednostStevke(stevke[i]) == 0) DodajBesedo(LYR_BESEDA_NIC, zacetek + i, zacetek + i + 1);
        ++i;
      }
    }
  }
  // Every digit already read as "nič": no numeral for an empty rest.
  if (i >= stevilo) {
    if (vrednost) *vrednost = 0;
    return 0;
  }
  std::uint64_t v = 0;
  const bool velja = VrednostStevk(stevke + i, stevilo - i, v);
  // A number the numeral service cannot take (2^63 or more) is spelled.
  if (!velja || Stanje.Crkovanje.Vklopljen || (meja != LYR_BREZ_MEJE && v > meja))
    Crkuj(stevke + i, stevilo - i, 0, zacetek + i);
  else
    DodajStevnik(v, oznaka, zacetek + i, zacetek + stevilo);
  if (vrednost && velja) *vrednost = v;
  return 0;
}
