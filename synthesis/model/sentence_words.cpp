/*
 * Recognises the words around a dot after which a sentence may end. Label nouns are matched
 * exactly against a fixed list of forms, Roman numerals are matched by their single letter, and a
 * ruler's number is recognised by the previous word's tag. KonecPovediZa combines these tests. It
 * first requires a capital on the next word, then tries the era abbreviation, then the numeral
 * cases. Only the first one or two letters of a tag are read.
 */
#include "synthesis/model/sentence_words.h"

#include <string>

#include "base/characters.h"

namespace {

// Every case and number of the nouns a label follows, in small letters.
constexpr std::u16string_view kSamostalnikiOznake[] = {
    // točka
    u"to\u010Dka", u"to\u010Dke", u"to\u010Dki", u"to\u010Dko", u"to\u010Dk", u"to\u010Dkama",
    u"to\u010Dkah", u"to\u010Dkami",
    // poglavje
    u"poglavje", u"poglavja", u"poglavju", u"poglavjem", u"poglavji", u"poglavij", u"poglavjema",
    u"poglavjih",
    // člen
    u"\u010Dlen", u"\u010Dlena", u"\u010Dlenu", u"\u010Dlenom", u"\u010Dleni", u"\u010Dlenov",
    u"\u010Dlenoma", u"\u010Dlenih", u"\u010Dlene",
    // razred
    u"razred", u"razreda", u"razredu", u"razredom", u"razredi", u"razredov", u"razredoma",
    u"razredih", u"razrede",
    // odstavek
    u"odstavek", u"odstavka", u"odstavku", u"odstavkom", u"odstavki", u"odstavkov", u"odstavkoma",
    u"odstavkih", u"odstavke",
    // alineja
    u"alineja", u"alineje", u"alineji", u"alinejo", u"alinej", u"alinejama", u"alinejah",
    u"alinejami",
    // priloga
    u"priloga", u"priloge", u"prilogi", u"prilogo", u"prilog", u"prilogama", u"prilogah",
    u"prilogami"};

bool ZacneZVeliko(std::u16string_view b) { return !b.empty() && JeVelika(b[0]); }

}  // namespace

bool JeSamostalnikOznake(std::u16string_view beseda) {
  // No listed form is longer than 12 characters. The emptiness check keeps m[0] in range.
  if (beseda.empty() || beseda.size() > 12) return false;
  std::u16string m(beseda);
  // Only the first letter is lowered, so "Točka" matches but "TOČKA" does not.
  m[0] = MalaCrka(m[0]);
  for (std::u16string_view s : kSamostalnikiOznake)
    if (m == s) return true;
  return false;
}

unsigned VrednostEnocrkovnegaRimskega(std::u16string_view beseda) {
  // "V." becomes "V" and gives 5, while "VI" keeps two letters and gives 0.
  if (beseda.size() == 2 && beseda[1] == u'.') beseda.remove_suffix(1);
  if (beseda.size() != 1) return 0;
  switch (beseda[0]) {
    case u'I': return 1;
    case u'V': return 5;
    case u'X': return 10;
    default: return 0;
  }
}

bool JeKraticaStetja(std::u16string_view beseda) {
  return beseda == u"\u0161t." || beseda == u"\u0161.";
}

bool KonecPovediZa(const T_LYRBESEDAPOVEDI& pred, const T_LYRBESEDAPOVEDI& beseda,
                   const T_LYRBESEDAPOVEDI& za) {
  if (!ZacneZVeliko(za.Besedilo)) return false;
  // An era abbreviation ends the sentence only after exactly "n.", and it never falls through to
  // the numeral tests.
  if (JeKraticaStetja(beseda.Besedilo)) return pred.Besedilo == u"n.";
  // The length of two requires the dot: "V." passes but a bare "V" does not.
  if (beseda.Besedilo.size() != 2 || !VrednostEnocrkovnegaRimskega(beseda.Besedilo)) return false;
  if (JeSamostalnikOznake(pred.Besedilo)) return true;
  // A ruler's number after a first name; a surname after an initial is a
  // noun (or unknown), and so is a capitalised word that may be one.
  const char z = za.Oznaka ? za.Oznaka[0] : '-';
  return JeStevilkaVladarja(pred, beseda) && z != 'S' && z != 'P' && z != 'O' && z != '-' && z != 0;
}

bool JeStevilkaVladarja(const T_LYRBESEDAPOVEDI& pred, const T_LYRBESEDAPOVEDI& beseda) {
  // The previous word's tag must begin with "Si", and that word must begin with a capital.
  return beseda.Besedilo.size() == 2 && VrednostEnocrkovnegaRimskega(beseda.Besedilo) && pred.Oznaka &&
         pred.Oznaka[0] == 'S' && pred.Oznaka[1] == 'i' && ZacneZVeliko(pred.Besedilo);
}
