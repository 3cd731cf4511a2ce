// The normaliser after the sentence analyser over the compiled Slovene
// lexicon: what texts are read as, with the reading options, punctuation
// read aloud and spelling out; and every entry text the stage's tables name
// is in the lexicon. The folder is LYR_LEXICON_DIR; without the file the
// tests skip.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "language/analysis/analysis_interface.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/normaliser/tests/stage_fixture.h"

namespace {

class Besednik : public StopnjaZLeksikonom {
 protected:
  // Whether the number readers are there (not only their fallbacks).
  bool StevilaSeBerejo() { return Beri("1/2").find("polovica") != std::string::npos; }
};

struct T_PRIMER {
  const char* besedilo;
  const char* besede;
};

void Preveri(Besednik* t, const std::function<std::string(const char*)>& beri,
             std::initializer_list<T_PRIMER> primeri) {
  (void)t;
  for (const T_PRIMER& p : primeri) EXPECT_EQ(beri(p.besedilo), p.besede) << p.besedilo;
}

TEST_F(Besednik, SymbolsPunctuationAndAbbreviations) {
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              {"%", "odstotek"},
              {"Mama, ata.", "Mama <,> ata <.>"},
              {"Tu (res) je.", "Tu <(> res <)> je <.>"},
              {"a & b", "[\"a:] in [b \"e:]"},
              {"DDV je tu.", "[d E d E v \"e:] je tu <.>"},
              {"NATO je tu.", "NATO je tu <.>"},
              {"ABC abc", "[a b E ts \"e:] abc"},
              {"Pojdi v.", "Pojdi [v \"e:] <.>"},
              {"Grem v mesto.", "Grem v mesto <.>"},
              {"A4", "[\"a:] štiri"},
              {"x86", "[\"i: k s] šestinosemdeset"},
              {"5 − 3", "pet minus tri"},
              {"−12", "minus dvanajst"},
              {"COVID-19 je tu.", "KOVID | devetnajst je tu <.>"},
              {"ZAKAJ", "ZAKAJ"},
              {"Ž. Novak", "[Z \"e:] Novak"},
              // The lexicon says "DDV" letter by letter itself: a word for the next stage.
              {"Zakon o DDV-ju.", "Zakon o DDV ju <.>"},
              {"ob 10h", "ob desetih"},
              {"info@gmail.com", "info afna gmail pika kom"},
              // The parts of a web address are said where they can be.
              {"gov.si", "gov pika si"},
              {"www.fri.uni-lj.si", "[v \"e:] [v \"e:] [v \"e:] pika fri pika uni vezaj [\"E: l] [j \"e:] pika si"},
              {"12345678901234567890",
               "ena dve tri štiri pet šest sedem osem devet nič ena dve tri štiri pet šest "
               "sedem osem devet nič"},
              {"5 - 3 = 2", "pet minus tri enako dve"},
              {"Od 1990 - 2000.", "Od tisoč devetsto devetdeset <-> dva tisoč <.>"},
              // A capital V, K, S or Z before a verb, a clitic, "in" or a
              // comma is the letter's name; before a noun the preposition.
              {"S se izgovori drugače kot Š.", "[\"E: s] se izgovori drugače kot [\"E: S]"},
              {"Z je predzadnja črka abecede.", "[z \"e:] je predzadnja črka abecede <.>"},
              {"Črki S in Z sta sičnika.", "Črki [\"E: s] in [z \"e:] sta sičnika <.>"},
              {"S, Z in C so sičniki.", "[\"E: s] <,> [z \"e:] in [ts \"e:] so sičniki <.>"},
              {"Napiši K in V.", "Napiši [k \"a:] in [v \"e:]"},
              {"S prijatelji je šel v kino.", "S prijatelji je šel v kino <.>"},
              {"Z veseljem pomagam.", "Z veseljem pomagam <.>"},
              {"K sreči je bilo lepo.", "K sreči je bilo lepo <.>"},
              {"K vam se oglasim jutri.", "K vam se oglasim jutri <.>"},
              {"S nami je šel.", "S nami je šel <.>"},
              {"V je zveneč soglasnik.", "[v \"e:] je zveneč soglasnik <.>"},
          });
}

TEST_F(Besednik, AbbreviationsAreOneWordReadAsTheFullWord) {
  // The token keeps its dot and has the full word's form in the tagger's case.
  struct T_KRATICA {
    const char* besedilo;
    const char* kratica;
    const char* oblika;
  };
  for (const T_KRATICA& k : std::initializer_list<T_KRATICA>{
           {"Poglavje 3 in pogl. 4 sta kratka.", "pogl.", "poglávje"},
           {"Živim na ul. Janeza Pavla.", "ul.", "úlici"},
           {"Glej str. 5.", "str.", "stràn"},
           {"Npr. to.", "Npr.", "na primér"},
           {"To, itd. Konec.", "itd.", "ín táko dálje"},
           {"Oče oz. mama.", "oz.", "ozíroma"},
           {"Prišel je dr. Novak.", "dr.", "dôktor"},
           {"Predaval je mag. Novak.", "mag.", "magíster"},
           {"Govoril je prof. Novak.", "prof.", "profésor"},
           {"Pokliči na tel. 01 234 56 78.", "tel.", "telefón"},
           {"Hiša št. 5.", "št.", "števílka"},
           // After a preposition, and after a numeral that follows one, the
           // preposition's case (the tagger's nominative read "stoletje").
           {"V XIII. st. so gradili.", "st.", "stolétju"},
           {"V pogl. 3 je opis.", "pogl.", "poglávju"},
           {"Od 2. pogl. naprej.", "pogl.", "poglávja"},
       }) {
    const std::u16string b = plat::Utf16FromUtf8(k.besedilo);
    m_A.Ponastavi();
    m_A.Besedilo.Nastavi(b.data(), b.size());
    RLyrPoved p;
    ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU) << k.besedilo;
    ASSERT_EQ(m_S.NastaviVhod(&p, nullptr), REZ_V_REDU);
    ASSERT_EQ(m_S.Obdelaj(), REZ_V_REDU);
    std::string oblika = "(not found)";
    for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji)
      if (const auto* e = dynamic_cast<const RLyrElBeseda*>(v->Vrednost))
        if (plat::Utf8FromUtf16(e->Besedilo.Pogled()) == k.kratica) oblika = plat::Utf8FromUtf16(e->Oblika.Pogled());
    EXPECT_EQ(oblika, k.oblika) << k.besedilo;
  }
}

TEST_F(Besednik, UnitsAgreeWithTheNumberBefore) {
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              {"50 %", "petdeset odstotkov"},
              {"3 ‰", "trije odtisočki"},
              {"20 °C", "dvajset stopinj Celzija"},
              {"5 €", "pet evrov"},
              {"5 km", "pet kilometrov"},
              {"10 $ in 7 ¥", "deset dolarjev in sedem jenov"},
              {"% 5", "odstotek pet"},
          });
}

TEST_F(Besednik, UnitsAgreeWithTheNumberReaders) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              {"1 €", "en evro"},
              {"2 €", "dva evra"},
              {"3 %", "trije odstotki"},
              {"2,5 %", "dve celi pet odstotka"},
              {"21 °C", "enaindvajset stopinj Celzija"},
          });
  // The unit takes the case the numeral is read in: a preposition's, or the
  // accusative after a main verb (the tagger's nominative is a guess); a
  // unit's gender is its own, whatever the tagger made of its letters.
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              {"Imamo 3 m blaga.", "Imamo tri metre blaga <.>"},
              {"Kupil sem 4 kg.", "Kupil sem štiri kilograme <.>"},
              {"Potrebujemo 3 %.", "Potrebujemo tri odstotke <.>"},
              {"Tam so 3 m.", "Tam so trije metri <.>"},
              {"Od 3 m naprej.", "Od treh metrov naprej <.>"},
              {"Od 3 % naprej.", "Od treh odstotkov naprej <.>"},
              {"Z 2 m vrvi.", "Z dvema metroma vrvi <.>"},
              {"Imamo 2 m.", "Imamo dva metra <.>"},
              {"Imamo 5 m.", "Imamo pet metrov <.>"},
              {"Čakal sem 1 h.", "Čakal sem eno uro <.>"},  // a feminine unit's accusative
              {"Vrnem se v 3 dneh.", "Vrnem se v treh dneh <.>"},
              {"Plačal sem z 10 evri.", "Plačal sem z desetimi evri <.>"},
              // A slash and a unit of time: "na" and its accusative.
              {"Vozi 80 km/h.", "Vozi osemdeset kilometrov na uro <.>"},
              {"Piha 3 m/s.", "Piha tri metre na sekundo <.>"},
              // A power the tokenizer cut off the unit.
              {"Ima 80 m².", "Ima osemdeset kvadratnih metrov <.>"},
              {"Na 1 km² je gozd.", "Na en kvadratni kilometer je gozd <.>"},
              {"Kupil je 2 m³ lesa.", "Kupil je dva kubična metra lesa <.>"},
          });
  // A multiplication sign after a number that no number follows makes a
  // multiplier, one word with "krat".
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              {"Pokliči 2× na dan.", "Pokliči dvakrat na dan <.>"},
              {"Pokliči 2 × na dan.", "Pokliči dvakrat na dan <.>"},
              {"Bil je 21× prvak.", "Bil je enaindvajsetkrat prvak <.>"},
              {"Rekel je 1×.", "Rekel je enkrat <.>"},
              {"5 × 3 = 15", "pet krat tri enako petnajst"},
              {"Dvakrat 2×", "Dvakrat dvakrat"},
          });
  std::uint64_t dolzina = 0;
  if (m_S.NajdiValuto(u"EUR", 3, &dolzina)) {
    EXPECT_EQ(Beri("100 EUR"), "sto evrov");
  }
}

// Real sentences a listener heard read wrongly, and their neighbours that
// must stay right: the words each becomes.
TEST_F(Besednik, RealSentencesReadAsAListenerExpects) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              // A date's year is a neuter cardinal in the nominative, after a month's name too.
              {"Dne 5.3.2021 smo šli.", "Dne petega tretjega dva tisoč enaindvajset smo šli <.>"},
              {"Dne 1.1.2001 smo šli.", "Dne prvega prvega dva tisoč eno smo šli <.>"},
              {"Rojen je 5. maja 2021.", "Rojen je petega maja dva tisoč enaindvajset <.>"},
              {"Rojen je 17. junija 1945 v Ljubljani.", "Rojen je sedemnajstega junija tisoč devetsto petinštirideset v Ljubljani <.>"},
              {"V soboto, 15. 6. 2024, je bilo.", "V soboto <,> petnajstega šestega dva tisoč štiriindvajset <,> je bilo <.>"},
              // One to four count their noun in the number they ask for, whatever case the tagger read.
              {"Stanovanje ima 3 sobe.", "Stanovanje ima tri sobe <.>"},
              {"Otrok je star 3 leta.", "Otrok je star tri leta <.>"},
              {"Na sliki so 4 osebe.", "Na sliki so štiri osebe <.>"},
              {"Zamudil je 3 dni pouka.", "Zamudil je tri dni pouka <.>"},
              {"Hiša ima 4 okna.", "Hiša ima štiri okna <.>"},
              {"Nima 3 sob.", "Nima treh sob <.>"},
              {"K 2 hišama pridem.", "K dvema hišama pridem <.>"},
              {"Tam so 3 m.", "Tam so trije metri <.>"},
              {"Stane 3 milijone €.", "Stane tri milijone evrov <.>"},
              // A preposition's case only where the noun can be in it.
              {"Gremo v 2. krog.", "Gremo v drugi krog <.>"},
              {"Šel je v 1. razred.", "Šel je v prvi razred <.>"},
              {"Šli smo v 3. razred.", "Šli smo v tretji razred <.>"},
              {"Živel je v XX. stoletju.", "Živel je v dvajsetem stoletju <.>"},
              {"Po II. svetovni vojni je bilo.", "Po drugi svetovni vojni je bilo <.>"},
              // One letter of a Roman numeral after a preposition, before what agrees with it.
              {"Po I. svetovni vojni je bilo.", "Po prvi svetovni vojni je bilo <.>"},
              {"Pred I. svetovno vojno je bilo.", "Pred prvo svetovno vojno je bilo <.>"},
              {"V I. polovici leta.", "V prvi polovici leta <.>"},
              {"Po V. členu zakona.", "Po petem členu zakona <.>"},
              {"Pri V. Novaku.", "Pri [v \"e:] Novaku <.>"},
              {"Po I. in II. svetovni vojni je bilo.", "Po prvi in drugi svetovni vojni je bilo <.>"},
              {"Od I. do V. razreda.", "Od prvega do petega razreda <.>"},
              {"V XIII. st. so gradili.", "V trinajstem st. so gradili <.>"},
              {"Grem k 1. vhodu.", "Grem k prvemu vhodu <.>"},
              {"Bilo je med 10. in 12. junijem.", "Bilo je med desetim in dvanajstim junijem <.>"},
              // A one-letter preposition stays a word; "s" before a word is no second.
              {"V razredu je 20 otrok.", "V razredu je dvajset otrok <.>"},
              {"V Ljubljani je lepo.", "V Ljubljani je lepo <.>"},
              {"Leta 1991 s plebiscitom.", "Leta tisoč devetsto enaindevetdeset s plebiscitom <.>"},
              {"Prišlo je 5 s prijatelji.", "Prišlo je pet s prijatelji <.>"},
              {"Tek je trajal 5 s.", "Tek je trajal pet sekund <.>"},
              {"Vozi 5 s hitrostjo 20 m/s.", "Vozi pet s hitrostjo dvajset metrov na sekundo <.>"},
              // A unit the tagger takes for a preposition before a word it cannot govern.
              {"Počakaj 5 s in pritisni gumb.", "Počakaj pet sekund in pritisni gumb <.>"},
              {"Traja 30 s ali manj.", "Traja trideset sekund ali manj <.>"},
              {"Tekel je 100 m v 9,58 s in zmagal.", "Tekel je sto metrov v devetih celih oseminpetdeset sekunde in zmagal <.>"},
              {"Čas 10 s je dober.", "Čas deset sekund je dober <.>"},
              {"Napetost 5 V in tok 2 A.", "Napetost pet voltov in tok dva ampera <.>"},
              {"Živim na Dunajski 212A.", "Živim na Dunajski dvesto dvanajst [\"a:] <.>"},
              {"Pretekel je 100 m v 10 s brez težav.", "Pretekel je sto metrov v desetih sekundah brez težav <.>"},
              {"Napetost 230 V v omrežju.", "Napetost dvesto trideset voltov v omrežju <.>"},
              {"Dobil je 3 s tremi prijatelji.", "Dobil je tri s tremi prijatelji <.>"},
              // Times, units and signs.
              {"Ob 12:30:15,5 gremo.", "Ob dvanajst | trideset petnajst sekund petsto tisočink gremo <.>"},
              {"Ob 12:30:15,250 gremo.", "Ob dvanajst | trideset petnajst sekund dvesto petdeset tisočink gremo <.>"},
              {"Zunaj je –10 °C.", "Zunaj je minus deset stopinj Celzija <.>"},
              {"Ohladi se do –15 stopinj.", "Ohladi se do minus petnajst stopinj <.>"},
              {"Pridi ob 10h.", "Pridi ob desetih <.>"},
              {"Pridi ob 10 h.", "Pridi ob desetih <.>"},
              {"Odprto od 8h do 20h.", "Odprto od osmih ur do dvajsetih ur <.>"},
              {"Vozi 80 km/h.", "Vozi osemdeset kilometrov na uro <.>"},
              {"Ima 65 m².", "Ima petinšestdeset kvadratnih metrov <.>"},
              {"Pokliči 2× na dan.", "Pokliči dvakrat na dan <.>"},
              {"Bil je 10-krat prvak.", "Bil je desetkrat prvak <.>"},
              {"Od 1990 - 2000.", "Od tisoč devetsto devetdeset <-> dva tisoč <.>"},
              {"Temperatura je 5 - 3 stopinje.", "Temperatura je pet <-> tri stopinje <.>"},
              // Money after scale words and in units and cents.
              {"Stane 2 milijona €.", "Stane dva milijona evrov <.>"},
              {"Stane 5 tisoč €.", "Stane pet tisoč evrov <.>"},
              {"Stane 2 tisoč €.", "Stane dva tisoč evrov <.>"},
              {"Prišlo je 2 tisoč ljudi.", "Prišlo je dva tisoč ljudi <.>"},
              {"Prišlo je 3 tisoč ljudi.", "Prišlo je tri tisoč ljudi <.>"},
              {"Stane 1,5 mio €.", "Stane eno celo pet milijona evrov <.>"},
              {"Stane 500 mio. evrov.", "Stane petsto milijonov evrov <.>"},
              {"Stane 12,50 €.", "Stane dvanajst evrov petdeset centov <.>"},
              {"Stane €12,50.", "Stane dvanajst evrov petdeset centov <.>"},
              {"Kupil je za 3,50 €.", "Kupil je za tri evre petdeset centov <.>"},
              {"Plača 100 XYZ.", "Plača sto [\"i: k s] ipsilon [z \"e:] <.>"},
              // Abbreviations spelled as one word stressed at its end, or said as a word
              // (the lexicon says "NIJZ" letter by letter itself, the same sounds).
              {"OECD in NIJZ sta tu.", "[O E ts E d \"e:] in NIJZ sta tu <.>"},
              {"ZDA so velike.", "[z E d E \"a:] so velike <.>"},
              {"COVID je tu.", "KOVID je tu <.>"},
              // Capitals that look like a word in small letters but end as no Slovene word does.
              {"Nastavite APN na telefonu.", "Nastavite [a p E \"E: n] na telefonu <.>"},
              {"Dela pri AVL v Gradcu.", "Dela pri [a v E \"E: l] v Gradcu <.>"},
              {"COVID-19 je tu.", "KOVID | devetnajst je tu <.>"},
              {"Obišči www.gov.si in google.com.", "Obišči [v \"e:] [v \"e:] [v \"e:] pika gov pika si in google pika kom <.>"},
              {"To je t. i. zakon.", "To je tako imenovani zakon <.>"},
              {"Živim na Slovenski c. 15.", "Živim na Slovenski cesti petnajst <.>"},
              {"Pred Dunajsko c. 5 stoji.", "Pred Dunajsko cesto pet stoji <.>"},
              // Dates whose last dot the full stop took; Roman numerals of any length.
              {"Sestanek bo 14. 9.", "Sestanek bo štirinajstega devetega <.>"},
              {"Rok je 14.9.", "Rok je štirinajstega devetega <.>"},
              {"Sestanek bo 14. 9. 2024.", "Sestanek bo štirinajstega devetega dva tisoč štiriindvajset <.>"},
              {"V XVIII. stoletju.", "V osemnajstem stoletju <.>"},
              {"V XVII. stoletju je bilo.", "V sedemnajstem stoletju je bilo <.>"},
              {"Beri poglavje IV.", "Beri poglavje štiri <.>"},
              {"Beri poglavje IV in V.", "Beri poglavje štiri in pet <.>"},
              {"Karel V. je umrl.", "Karel peti je umrl <.>"},
              // Telephone numbers, scores and the rest.
              {"Pokliči +386 (0)1 476 50 00.", "Pokliči plus tri osem šest | nič | ena | štiri sedem šest | pet nič | nič nič <.>"},
              {"Pokliči +386 1 234 56 78.", "Pokliči plus tri osem šest | ena | dve tri štiri | pet šest | sedem osem <.>"},
              {"Pokliči 01 234 56 78.", "Pokliči nič ena | dve tri štiri | pet šest | sedem osem <.>"},
              {"Pokliči 080 1234.", "Pokliči nič osem nič | ena dve tri štiri <.>"},
              // An area code in brackets.
              {"Pokličite (01) 476 50 00.", "Pokličite | nič ena | štiri sedem šest | pet nič | nič nič <.>"},
              {"(041) 123 456", "| nič štiri ena | ena dve tri | štiri pet šest"},
              {"Tel. (02) 234 56 78.", "Tel. | nič dve | dve tri štiri | pet šest | sedem osem <.>"},
              {"Tekma je bila 2 : 1.", "Tekma je bila dve proti ena <.>"},
              {"Tekma se je končala 3 : 2 za domače.", "Tekma se je končala tri proti dve za domače <.>"},
              {"Razmerje je 3:1.", "Razmerje je tri | ena <.>"},
              {"Delamo 24/7.", "Delamo štiriindvajset | sedem <.>"},
              {"To je super‼", "To je super <‼>"},
              {"Pekel 2 1/2 kilograma.", "Pekel dve celi ena polovica kilograma <.>"},
          });
}

// Readings a listener writes down or hears as wrong: a hyphen in an address
// (said, "vezaj"), a telephone number with a slash after its area code (no
// fraction), a one-letter Roman numeral after a label's noun or a ruler's
// name (a number, whose dot also ends the sentence before a capital, " /"
// between two sentences), the era "pr. n. št.". Each with neighbours that
// must stay as they are.
TEST_F(Besednik, AddressesTelephonesLabelsAndTheEra) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  m_MejaPovedi = " /";
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              // Hyphens inside e-mail and web addresses, one or several.
              {"Pišite na info@zavod-lipa.si.", "Pišite na info afna zavod vezaj lipa pika si <.>"},
              {"Pišite na ana-marija.novak@gov-si.si.", "Pišite na ana vezaj marija pika novak afna [g \"e:] [\"o:] [v \"e:] vezaj si pika si <.>"},
              {"Obiščite www.e-uprava.gov.si.", "Obiščite [v \"e:] [v \"e:] [v \"e:] pika [\"e:] vezaj uprava pika gov pika si <.>"},
              {"Glej https://moj-zavod.si/o-nas.", "Glej [x \"a:] [t \"e:] [t \"e:] [p \"e:] [\"E: s] dvopičje poševnica poševnica moj vezaj zavod pika si poševnica [\"o:] vezaj nas <.>"},
              {"Glej zavod-lipa.si.", "Glej zavod vezaj lipa pika si <.>"},
              // A hyphen elsewhere stays a pause (or nothing before a case ending).
              {"COVID-19 je tu.", "KOVID | devetnajst je tu <.>"},
              {"Plačal je DDV-ju.", "Plačal je DDV ju <.>"},
              // An area code, a slash and the groups: one telephone number.
              {"Tel. 01/300 20 00", "Tel. nič ena | tri nič nič | dve nič | nič nič"},
              {"Pokličite 02/123 45 67.", "Pokličite nič dve | ena dve tri | štiri pet | šest sedem <.>"},
              {"Pokličite 041/123 456.", "Pokličite nič štiri ena | ena dve tri | štiri pet šest <.>"},
              {"Pokličite 01/3002000.", "Pokličite nič ena | tri nič nič dve nič nič nič <.>"},
              {"Tel.: 041/123-456.", "Tel. <:> nič štiri ena | ena dve tri | štiri pet šest <.>"},
              // Fractions stay fractions.
              {"Razmerje 1/300 je majhno.", "Razmerje ena ulomljeno s tristo je majhno <.>"},
              {"Ulomek 01/30 je čuden.", "Ulomek ena ulomljeno s trideset je čuden <.>"},
              {"Delamo 24/7.", "Delamo štiriindvajset | sedem <.>"},
              // One-letter Roman numerals after a label's noun: the cardinal, the
              // dot the sentence's end before a capital.
              {"Glej točko I.", "Glej točko ena <.>"},
              {"Glej točko I. Henrik V. Vladal je dolgo.", "Glej točko ena <.> / Henrik peti <.> / Vladal je dolgo <.>"},
              {"Preberi v poglavju X. Preberi ga.", "Preberi v poglavju deset <.> / Preberi ga <.>"},
              {"To je točka V.", "To je točka pet <.>"},
              {"V točki I. je pisalo.", "V točki ena je pisalo <.>"},
              {"Člen V določa kazni.", "Člen pet določa kazni <.>"},
              {"Beri v točki V in VI.", "Beri v točki pet in šest <.>"},
              // A label counts nothing: no agreement with the noun after it.
              {"Člen V zakona določa.", "Člen pet zakona določa <.>"},
              {"Beri poglavje VI zakona.", "Beri poglavje šest zakona <.>"},
              {"Je v razredu V. Učitelj je dober.", "Je v razredu pet <.> / Učitelj je dober <.>"},
              // After a ruler's name: the ordinal, a sentence end before a capital
              // that is no name; an initial before a surname stays.
              {"Henrik V. Vladal je dolgo.", "Henrik peti <.> / Vladal je dolgo <.>"},
              {"Vladal je Karel V.", "Vladal je Karel peti <.>"},
              {"Karel IV. je umrl.", "Karel četrti je umrl <.>"},
              {"Janez V. Novak je prišel.", "Janez [v \"e:] Novak je prišel <.>"},
              {"Pismo je pisal J. Novak.", "Pismo je pisal [j \"e:] Novak <.>"},
              // Before a noun: the ordinal.
              {"X. poglavje je dolgo.", "deseto poglavje je dolgo <.>"},
              {"Preberi I. del knjige.", "Preberi prvi del knjige <.>"},
              {"Po I. svetovni vojni je bilo.", "Po prvi svetovni vojni je bilo <.>"},
              // The era.
              {"Rim je bil ustanovljen l. 753 pr. n. št. Rimljani so ga branili.", "Rim je bil ustanovljen leta sedemsto triinpetdeset pred našim štetjem <.> / Rimljani so ga branili <.>"},
              {"Zgodilo se je l. 300 pr. n. št.", "Zgodilo se je leta tristo pred našim štetjem <.>"},
              {"Leta 1200 n. št. so gradili.", "Leta tisoč dvesto našega štetja so gradili <.>"},
              {"Leta 300 pr.n.št. je bilo.", "Leta tristo pred našim štetjem je bilo <.>"},
              {"Med letoma 300 pr. n. št. in 200 n. št. je bilo.", "Med letoma tristo pred našim štetjem in dvesto našega štetja je bilo <.>"},
              {"Do l. 1990 in v l. 1991 je bilo.", "Do leta tisoč devetsto devetdeset in v letu tisoč devetsto enaindevetdeset je bilo <.>"},
              // Other abbreviations' dots stay as they were.
              {"Prišel je dr. Novak.", "Prišel je dr. Novak <.>"},
              {"Kupil je jabolka itd. Potem je šel.", "Kupil je jabolka itd. / Potem je šel <.>"},
              {"To je npr. hruška.", "To je npr. hruška <.>"},
          });
}

// Numbers and abbreviations read in the form their phrase needs: a zero in
// any case, a day's ordinal without its noun after a preposition, a title
// in the gender of the first name after it and the phrase's case, an
// abbreviated noun agreeing with its adjective or naming a range, a unit
// with its dot, abbreviations of several parts, vulgar fractions. Words by
// their forms (the abbreviations keep their text); " /" where a sentence
// ends. Each with neighbours that must stay as they are.
TEST_F(Besednik, NumbersAndAbbreviationsInTheirPhrase) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  m_MejaPovedi = " /";
  m_Oblike = true;
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              // Zero is "nič" in every case; the unit or noun keeps its case.
              {"Pri 0 % obresti je kredit poceni.", "prí níč odstótkih obrésti jé krédit pocéni <.>"},
              {"Z 0 % popusta.", "z níč odstótki popústa <.>"},
              {"Pri 0 m nadmorske višine.", "prí níč métrih nadmórske višíne <.>"},
              {"Z 0 evri ne greš daleč.", "z níč évri né gréš dáleč <.>"},
              {"Led se tali pri 0 stopinjah.", "léd sé táli prí níč stopínjah <.>"},
              {"Rezultat je 0.", "rezultát jé níč <.>"},
              {"Imam 0 točk.", "imám níč tóčk <.>"},
              // A day without its noun after a preposition.
              {"Račun plačajte do 15. v mesecu.", "račún pláčajte dó pétnajstega v mésecu <.>"},
              {"Od 1. do 15. smo na dopustu.", "ód pŕvega dó pétnajstega smò ná dopústu <.>"},
              {"Pridi po 3. uri.", "prídi pó trétji úri <.>"},
              {"Zmagal je na 5. mestu.", "zmágal jé ná pétem méstu <.>"},
              // Titles: a woman's first name, a preposition's case, a
              // surname alone keeps the man's title.
              {"Nagrado je prejela dr. Eva Novak.", "nagrádo jé prejéla doktoríca Éva Novák <.>"},
              {"Oddelek vodi mag. Tina Zupan.", "oddélek vôdi magístra Tína Zúpan <.>"},
              {"Sestanek s prof. Markom Kosom.", "sestánek s profésorjem Márkom Kósom <.>"},
              {"Pri doc. Tini Kralj.", "prí docéntki Tíni Králj <.>"},
              {"Pismo za g. Horvata.", "písmo zà gospóda Horváta <.>"},
              {"Prišel je dr. Novak.", "pri\u0161\uE000l jé dôktor Novák <.>"},
              {"Gospa dr. Kos je prišla.", "gospá doktoríca Kós jé prišlà <.>"},
              {"Gospod dr. Kos je prišel.", "gospód dôktor Kós jé pri\u0161\uE000l <.>"},
              // A first name that is also another name's form ("Maja", "Petra"
              // of Peter): the surname that keeps its nominative, a woman's
              // surname in -ova, -eva, or the verb's feminine says a woman,
              // in the case the name shows; a man's name stays his.
              {"Govorili smo z dr. Majo Novak.", "govoríli smò z doktoríco Májo Novák <.>"},
              {"Zahvaljujemo se dr. Maji Novak.", "zahvaljújemo sé doktoríci Máji Novák <.>"},
              {"Pregledala me je dr. Petra Zupan.", "preglédala mé jé doktoríca Pêtra Zúpan <.>"},
              {"Včeraj je srečal prof. Novakovo.", "včéraj jé sréčal profesoríco Novakóvo <.>"},
              {"Dogovorila sem se z dr. Novakovo.", "dogovoríla s\uE000m sé z doktoríco Novakóvo <.>"},
              {"Pogovor s prof. Majo Kos je bil zanimiv.", "pogovór s profesoríco Májo Kós jé bìl zanimív <.>"},
              {"Čestitali smo doc. Maji Zupan.", "čestitáli smò docéntki Máji Zúpan <.>"},
              {"Predavanje je imela dr. Petra Kos.", "predávanje jé iméla doktoríca Pêtra Kós <.>"},
              {"Knjigo je napisala prof. Novakova.", "knjígo jé napísala profesoríca Novakóva <.>"},
              {"Dr. Novak je prišla pozno.", "doktoríca Novák jé prišlà pózno <.>"},
              {"Srečal sem dr. Petra Zupana.", "sréčal s\uE000m doktórja Pêtra Zúpana <.>"},
              {"Govoril sem z dr. Petrom Novakom.", "govoríl s\uE000m z doktórjem Pêtrom Novákom <.>"},
              {"Pri dr. Petru Zupanu smo bili maja.", "prí doktórju Pêtru Zúpanu smò bìli mája <.>"},
              {"Dr. Novak je prišel pozno.", "dôktor Novák jé pri\u0161\uE000l pózno <.>"},
              {"Dr. Kos se vrne maja.", "dôktor Kós sé vŕne mája <.>"},
              // Abbreviated nouns after their adjective, before a range; a
              // unit whose dot the tokenizer kept before a comma.
              {"Živim na Cankarjevi ul. 5.", "žívim ná Cánkarjevi úlici pét <.>"},
              {"Preberi str. 10–15.", "prebéri stráni desét <–> pétnajst <.>"},
              {"Glej str. 5.", "gléj stràn pét <.>"},
              {"Počakaj 5 min., potem pojdi.", "počákaj pét minút <,> potém pójdi <.>"},
              {"Kuhaj 10 min.", "kúhaj desét minút <.>"},
              {"Kupi 5 l. mleka.", "kúpi pét lítrov mléka <.>"},
              {"Tehta 2 t. Tovornjak je poln.", "téhta dvé tóni <.> / tovórnjak jé pòln <.>"},
              {"Beri na str. 12–15.", "béri ná stráni dvánajst <–> pétnajst <.>"},
              {"Glej čl. 5 in 6.", "gléj čléna pét ín šést <.>"},
              {"To je g. Novak.", "tó jé gospód Novák <.>"},
              // Abbreviations of several parts, read whole; "med." ends no sentence.
              {"Zdravil ga je dr. med. Janez Kos.", "zdravíl gá jé dôktor medicíne Jánez Kós <.>"},
              {"Kupil je med. Potem je šel.", "kúpil jé méd <.> / potém jé šél <.>"},
              {"Zakon je v Ur. l. RS, št. 12.", "zakón jé v urádnem lístu [E r \"E: s] <,> števílka dvánajst <.>"},
              {"Dela v podjetju Alfa d. o. o. v Mariboru.", "déla v podjétju álfa drúžba z omejéno odgovornóstjo v Máriboru <.>"},
              {"Račun izda Ana Kos s. p. iz Kranja.", "račún izdá Ána Kós samostôjni podjétnik íz Kránja <.>"},
              {"Delnice prodaja Banka d. d. z Dunaja.", "délnice prodája bánka delníška drúžba z Dúnaja <.>"},
              {"Janez Kos s.p. je tu.", "Jánez Kós samostôjni podjétnik jé tú <.>"},
              // Vulgar fractions, alone and after a whole number.
              {"Dodaj ¼ skodelice sladkorja.", "dodáj éno četŕtino skodelíce sládkorja <.>"},
              {"Z ¾ litra vode.", "z trémi četŕtinami lítra vôde <.>"},
              {"Vzemi 1 ½ skodelice.", "vzêmi éno ín [p \"O: w] skodelíce <.>"},
              {"Vzemi 2½ litra mleka.", "vzêmi dvá ín [p \"O: w] lítra mléka <.>"},
          });
}

// A title takes the gender of its own phrase: a verb's l-participle makes
// it a woman's or a man's only where the name is its subject, not where a
// noun or pronoun of the participle's gender in the nominative comes
// before it or between it and the title; otherwise the name's own forms
// decide ("Majo" is only the woman's, "Petra" after a man's participle
// his accusative). Each group with rows that must stay as they are.
TEST_F(Besednik, TitlesTakeTheGenderOfTheirOwnPhrase) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  m_MejaPovedi = " /";
  m_Oblike = true;
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              // Another subject has the participle: "Petra" is the object.
              {"Mama je poklicala dr. Petra.", "máma jé poklícala doktórja Pêtra <.>"},
              {"Poklicala je mama dr. Petra.", "poklícala jé máma doktórja Pêtra <.>"},
              {"Včeraj je sestra obiskala dr. Petra.", "včéraj jé sêstra obiskála doktórja Pêtra <.>"},
              {"Ona je poklicala dr. Petra.", "óna jé poklícala doktórja Pêtra <.>"},
              {"Komisija je izbrala dr. Petra.", "komísija jé izbrála doktórja Pêtra <.>"},
              {"Ana je pohvalila prof. Petra.", "Ána jé pohvalíla profésorja Pêtra <.>"},
              {"Oče je poklical dr. Petra.", "óče jé poklícal doktórja Pêtra <.>"},
              {"Mama je dr. Petra poklicala včeraj.", "máma jé doktórja Pêtra poklícala včéraj <.>"},
              {"Sestra je obiskala dr. Novaka.", "sêstra jé obiskála doktórja Nováka <.>"},
              // A man's participle and a name that is no man's nominative.
              {"Poklical je dr. Petra.", "poklícal jé doktórja Pêtra <.>"},
              // A form that is only a woman's name.
              {"Pogovarjala se je z dr. Majo.", "pogovárjala sé jé z doktoríco Májo <.>"},
              {"Marko je srečal dr. Majo.", "Márko jé sréčal doktoríco Májo <.>"},
              {"Srečala sem dr. Majo.", "sréčala s\uE000m doktoríco Májo <.>"},
              {"Z dr. Sergejo smo govorili.", "z doktoríco Sergéjo smò govoríli <.>"},
              // Stay: the name is the participle's subject, or a man's form.
              {"Poklicala je dr. Petra.", "poklícala jé doktoríca Pêtra <.>"},
              {"Dr. Petra je bila zdravnica.", "doktoríca Pêtra jé bìla zdravníca <.>"},
              {"Dr. Petra je poklicala mamo.", "doktoríca Pêtra jé poklícala mámo <.>"},
              {"Mama je rekla, da je dr. Petra prišla.", "máma jé rêkla <,> dá jé doktoríca Pêtra prišlà <.>"},
              {"Ta teden je dr. Petra predavala.", "tá téden jé doktoríca Pêtra predávala <.>"},
              {"Pomoč je nudila dr. Petra.", "pomóč jé nudíla doktoríca Pêtra <.>"},
              {"Dr. Maja je predavala.", "doktoríca Mája jé predávala <.>"},
              {"Lani je umrla dr. Ana Kos.", "láni jé umŕla doktoríca Ána Kós <.>"},
              {"Brat je obiskal dr. Novakovo.", "brát jé obiskál doktoríco Novakóvo <.>"},
              {"Direktor je predstavil dr. Majo Kos.", "diréktor jé predstávil doktoríco Májo Kós <.>"},
              {"Bolnico je pregledal dr. Miha Kralj.", "bolníco jé preglédal dôktor Míha Králj <.>"},
              {"Pri dr. Maju smo bili.", "prí doktórju Máju smò bìli <.>"},
              {"Srečal sem dr. Maja.", "sréčal s\uE000m doktórja Mája <.>"},
          });
}

TEST_F(Besednik, NumbersUnitsAndAbbreviationsTakeTheirPhrasesCase) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  m_MejaPovedi = " /";
  m_Oblike = true;
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              // An abbreviated noun a number counts: the count's number, the
              // numeral's case; from five on the genitive plural.
              {"Knjiga obsega 320 str.", "knjíga obséga trísto dvájset stráni"},
              {"Roman ima 412 str.", "róman imá štíristo dvánajst stráni"},
              {"Brošura obsega 3 str. besedila.", "brošúra obséga trí stráni besedíla <.>"},
              {"Zakon ima 5 čl. in prilogo.", "zakón imá pét člénov ín prilógo <.>"},
              {"Pravilnik ima 2 čl. o tem.", "pravílnik imá dvá čléna ó tém <.>"},
              {"Preberi 1 str. na dan.", "prebéri éno stràn ná dán <.>"},
              {"Na 12 str. je opis.", "ná dvánajstih stráneh jé ópis <.>"},
              {"Hiša št. 5 je tu.", "híša števílka pét jé tú <.>"},
              // After "na" or "v" without a verb that sends somewhere, a place.
              {"Več o tem na str. 48.", "véč ó tém ná stráni oseminštírideset <.>"},
              {"Podrobnosti so na str. 48 priročnika.", "podrôbnosti sò ná stráni oseminštírideset priróčnika <.>"},
              {"Piše v čl. 5 zakona.", "píše v člénu pét zakóna <.>"},
              {"Obrnite na str. 12.", "obŕnite ná stràn dvánajst <.>"},
              // A decimal number's whole part in the accusative of a preposition
              // or of a verb's object.
              {"Plačal ga je za 1,99 evra.", "plačál gá jé zà éno célo devetindevétdeset évra <.>"},
              {"Za 1,5 litra plačaš 3 evre.", "zà éno célo pét lítra pláčaš trí évre <.>"},
              {"Hiša stane 1,2 milijona.", "híša stáne éno célo dvé milijóna <.>"},
              {"Cena je 1,5 evra.", "cêna jé éna céla pét évra <.>"},
              // The verb's objects in a list the parser cut into clauses.
              {"Nato zmešajte 2 jajci, 3 dl mleka in 100 g moke.", "nató zmešájte dvé jájci <,> trí decilítre mléka ín stó grámov móke <.>"},
              {"Dodaj 1 žlico sladkorja, 3 dl vode in 2 jajci.", "dodáj éno žlíco sládkorja <,> trí decilítre vôde ín dvé jájci <.>"},
              {"Kupite 2 kg jabolk, 3 l mleka in 4 dl smetane.", "kúpite dvá kilográma jábolk <,> trí lítre mléka ín štíri decilítre smetáne <.>"},
              {"Ko je zavrelo, 3 dl mleka je dovolj.", "kó jé zavrélo <,> tríje decilítri mléka jé dovòlj <.>"},
              // A unit of time with its dot.
              {"Po 30 min. odstranite pokrov.", "pó trídesetih minútah odstraníte pokróv <.>"},
              {"Po 10 min. dodajte sol.", "pó desétih minútah dodájte sól <.>"},
              {"Čez 5 min. pridem.", "čéz pét minút prídem <.>"},
              // The noun a fraction measures: the gender whose plural its form also is.
              {"Sin je star 4½ leta.", "sín jé stàr štíri ín [p \"O: w] léta <.>"},
              {"Star je 3½ leta.", "stàr jé trí ín [p \"O: w] léta <.>"},
              {"Hči je stara 2½ leta.", "hčí jé stára dvé ín [p \"O: w] léta <.>"},
              {"Trajalo je 1½ leta.", "trájalo jé éno ín [p \"O: w] léta <.>"},
              // An ordinal's phrase after a common noun is its genitive; a verb's
              // object before a range.
              {"Kršitev 8. čl. zakona je huda.", "kršítev ósmega čléna zakóna jé húda <.>"},
              {"Določba 5. odst. velja.", "dolóčba pétega odstávka veljá <.>"},
              {"Spremembe 12. čl. so sprejete.", "spremémbe dvánajstega čléna sò sprejéte <.>"},
              {"Naslov 2. pogl. je kratek.", "naslóv drúgega poglávja jé krátek <.>"},
              {"Pravilo je v 3. odst. 5. čl. zakona.", "pravílo jé v trétjem odstávku pétega čléna zakóna <.>"},
              {"Preberite čl. 10–14.", "prebérite čléne desét <–> štírinajst <.>"},
              {"Prepišite čl. 3–5.", "prepíšite čléne trí <–> pét <.>"},
              // A name's adjective the lexicon lacks between the preposition and
              // its noun.
              {"Stanujem v Trubarjevi ul. 3.", "stanújem v Trubarjevi úlici trí <.>"},
              {"Pošta je v Kersnikovi ul. 7.", "póšta jé v Kersnikovi úlici sédem <.>"},
              {"Stanovanje je na Trubarjevi ul. 9.", "stanovánje jé ná Trubarjevi úlici devét <.>"},
              // The surname tells the case where the first name cannot be in one
              // with it.
              {"Pregledal me je dr. med. Miha Kralj.", "preglédal mé jé dôktor medicíne Míha Králj <.>"},
              {"Operiral ga je dr. Miha Kralj.", "operíral gá jé dôktor Míha Králj <.>"},
              {"Na sestanku je bil dr. Miha Zupan.", "ná sestánku jé bìl dôktor Míha Zúpan <.>"},
              {"Predaval je prof. dr. Miha Novak.", "predával jé profésor dôktor Míha Novák <.>"},
              // A day's ordinal whose dot ended the sentence; a day after a
              // preposition of time.
              {"Rok za prijavo je do 28.", "rók zà prijávo jé dó osemindvájsetega <.>"},
              {"Prijave zbiramo do 31.", "prijáve zbíramo dó enaintrídesetega <.>"},
              {"Oddajte ga pred 14.", "oddájte gá préd štírinajstim <.>"},
              {"Vrnemo se okrog 20.", "vŕnemo sé okróg dvájsetega <.>"},
              {"Prispeli bomo okoli 10.", "prispéli bômo okóli desétega <.>"},
              {"Vrnem se po 20.", "vŕnem sé pó dvájsetem <.>"},
              {"Okrog 20. bomo doma.", "okróg dvájsetega bômo domá <.>"},
              {"Od 15. dalje bo zaprto.", "ód pétnajstega dálje bó zapŕto <.>"},
              {"Med 5. in 12.", "méd pétim ín dvánajstim <.>"},
              {"Dopust bo med 10. in 20.", "dopúst bó méd desétim ín dvájsetim <.>"},
              {"Štej od 1 do 10.", "štéj ód éna dó desét <.>"},
              // Any white space after a unit's dot before a capital ends the
              // sentence, and so does the text's end.
              {"Dodaj 200 g.\nNato smo šli.", "dodáj dvésto grámov <.> / nató smò šlí <.>"},
              {"Dodaj 200 g.  Nato premešaj.", "dodáj dvésto grámov <.> / nató premešáj <.>"},
              {"Kupi 2 l.\n\nPotem pojdi.", "kúpi dvá lítra <.> / potém pójdi <.>"},
          });
}

TEST_F(Besednik, BareDaysNounsOfMeasureAndRanges) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  m_MejaPovedi = " /";
  m_Oblike = true;
  Preveri(this, [&](const char* b) { return Beri(b); },
          {
              // A bare number at the sentence's end after "do", "od", "okoli"
              // or "okrog" is a count where the sentence says nothing of days.
              {"Prišlo jih je okoli 20.", "prišlò jíh jé okóli dvájset <.>"},
              {"V dvorani je bilo okrog 30.", "v dvoráni jé bílo okróg trídeset <.>"},
              {"Temperatura se bo dvignila do 25.", "temperatúra sé bó dvígnila dó petindvájset <.>"},
              {"Štej do 10.", "štéj dó desét <.>"},
              {"Na tekmo jih je prišlo okrog 25.", "ná tékmo jíh jé prišlò okróg petindvájset <.>"},
              {"Na sestanku nas je bilo okoli 12.", "ná sestánku nás jé bílo okóli dvánajst <.>"},
              {"Cena se je zvišala do 15.", "cêna sé jé zvíšala dó pétnajst <.>"},
              {"Plača se je zvišala do 20.", "pláča sé jé zvíšala dó dvájset <.>"},
              {"Preštej do 20.", "preštéj dó dvájset <.>"},
              {"Prispelo jih je okoli 20.", "prispélo jíh jé okóli dvájset <.>"},
              {"Včeraj jih je Rok naštel okoli 20.", "včéraj jíh jé Rók naštél okóli dvájset <.>"},
              // ... and the day where it speaks of a date, a deadline, what is
              // open, closed or lasts, or of coming and going.
              {"Trgovina bo zaprta do 15.", "trgovína bó zapŕta dó pétnajstega <.>"},
              {"Razstava bo odprta do 30.", "rázstava bó odpŕta dó trídesetega <.>"},
              {"Akcija traja do 31.", "ákcija trája dó enaintrídesetega <.>"},
              {"Ponudba velja do 20.", "ponúdba veljá dó dvájsetega <.>"},
              {"Vrnil se bo okoli 25.", "vŕnil sé bó okóli petindvájsetega <.>"},
              {"Rok za oddajo je do 10.", "rók zà oddájo jé dó desétega <.>"},
              {"Račun plačajte do 15.", "račún pláčajte dó pétnajstega <.>"},
              {"Vloge pošljite do 20.", "vlóge póšljite dó dvájsetega <.>"},
              {"Odprto bo od 1. do 15.", "odpŕto bó ód pŕvega dó pétnajstega <.>"},
              {"Med 5. in 12. v mesecu.", "méd pétim ín dvánajstim v mésecu <.>"},
              // A noun of measure right before the number governs the genitive.
              {"Cesta je zaprta na razdalji 3 km.", "césta jé zapŕta ná razdálji tréh kilométrov <.>"},
              {"Ribe živijo na globini 2 m.", "ríbe živíjo ná globíni dvéh métrov <.>"},
              {"Drevo doseže višino 4 m.", "drevó doséže višíno štírih métrov <.>"},
              {"Kabel dolžine 5 m je predolg.", "kábel dolžíne pétih métrov jé predôlg <.>"},
              {"Hiša je v oddaljenosti 2 km od morja.", "híša jé v oddáljenosti dvéh kilométrov ód mórja <.>"},
              {"Razdalja je 3 km.", "razdálja jé tríje kilométri <.>"},
              {"Plačilo v vrednosti 300 evrov.", "plačílo v vrédnosti trísto évrov <.>"},
              {"Pelje s hitrostjo 20 km/h.", "pélje s hitróstjo dvájset kilométrov ná úro <.>"},
              // A count with no noun after it in the gender of what it counts.
              {"Od 6 kandidatov sta bila izbrana 2.", "ód šéstih kandidátov stà bìla izbrána dvá <.>"},
              {"Od 12 učencev so manjkali 3.", "ód dvánajstih učéncev sò manjkáli tríje <.>"},
              {"Izbrana sta bila 2.", "izbrána stà bìla dvá <.>"},
              {"Od 5 nalog sta bili rešeni 2.", "ód pétih nalóg stà bìli réšeni dvé <.>"},
              // Both ends of a range in the case of the preposition before it.
              {"Med 3 in 5 kg težki paketi so na polici.", "méd trémi ín pétimi kilográmi téžki pakéti sò ná políci <.>"},
              {"Z 2 do 3 žlicami sladkorja.", "z dvéma dó trémi žlícami sládkorja <.>"},
              {"Za 20 do 30 minut.", "zà dvájset dó trídeset minút <.>"},
              {"V 2 do 3 dneh bo gotovo.", "v dvéh dó tréh dnéh bó gotôvo <.>"},
              {"Pri 20 in 25 stopinjah.", "prí dvájsetih ín petindvájsetih stopínjah <.>"},
              {"Od 3 do 5 kg.", "ód tréh dó pétih kilográmov <.>"},
          });
}

// A bare number after "do", "od", "okoli" or "okrog" whose dot ended the
// sentence is a day or a count as its clause says (DanVStavku). Our own
// sentences, 70 that speak of a day and 65 that count: a day is read as the
// genitive ordinal ("-ega"), a count as the cardinal. Where a clause shows
// neither, "do" and "od" give a day, "okoli" and "okrog" a count. The one
// sentence the rule reads wrong is named, so that a change which mends it
// or breaks another one shows.
TEST_F(Besednik, BareDayOrCountByItsClause) {
  if (!StevilaSeBerejo()) GTEST_SKIP() << "the number readers fall back to mixed reading";
  const std::vector<std::string> dnevi = {
              "Turnir poteka do 26.", "Kopališče obratuje do 31.", "Na morju bomo ostali do 26.",
              "Stavka se bo nadaljevala do 29.", "Razstava bo na ogled do 15.",
              "Cesta bo zaprta do 20.", "Prelaz bo neprevozen do 12.",
              "Soba je rezervirana do 18.", "Vozovnica velja do 30.", "Prijave zbiramo do 10.",
              "Vpis poteka do 25.", "Novi vozni red velja od 15.", "Festival traja do 21.",
              "Gostje bodo pri nas do 8.", "Razpis je odprt do 14.", "Lekarna bo dežurala do 16.",
              "Muzej bo zaprt do 10.", "Zapora ceste bo trajala do 17.",
              "Igre bodo potekale do 9.", "Ostanite doma do 5.", "Zdravnica bo odsotna do 22.",
              "Pogodba velja do 31.", "Garancija je veljavna do 19.",
              "Parkirišče bo rezervirano do 27.", "Obnova mostu bo trajala do 30.",
              "Delavci bodo stavkali do 29.", "Otroci bodo na taboru do 14.",
              "Vloge sprejemamo najkasneje do 15.", "Račun je treba plačati do 18.",
              "Knjige vrnite do 25.", "Obrazec oddajte do 9.", "Promet bo oviran do 13.",
              "Uporaba igrišča je prepovedana do 4.", "Ukrepi ostajajo v veljavi do 31.",
              "Stanovanje bo prosto od 15.", "Dvorana je zasedena do 14.",
              "Pouk bo potekal na daljavo do 15.", "Šola bo zaprta od 24.",
              "Na obisk pridemo okoli 27.", "Odpotovali bodo okrog 28.", "Počitnice trajajo do 2.",
              "Dopust imam od ponedeljka do 12.", "Ta mesec bo knjižnica odprta do 20.",
              "Sezona se bo končala okoli 15.", "Čakali bomo do 28.",
              "Paket lahko prevzamete do 11.", "Rezervacija velja do 23.", "Sneg bo ostal do 6.",
              "Predstave bodo na sporedu do 19.", "Sobe so na voljo do 30.",
              "Razprodaja bo trajala do 7.", "Bolnišnica bo v karanteni do 24.",
              "Mama bo v bolnišnici do 12.", "Tekme se bodo igrale do 22.",
              "Dela na cesti bodo do 30.", "Tekmovalci bodo trenirali do 12.",
              "Predsednik bo v tujini do 18.", "Sejem bo do 9.", "Snemanje bo trajalo do 21.",
              "Gledališče bo gostovalo v Mariboru do 14.", "Volitve bodo potekale od 3.",
              "Igralci bodo počivali do 8.", "Obvestila pošiljamo do 20.",
              "Ekipa bo v Španiji do 22.", "Parlament zaseda do 17.",
              "Kino bo predvajal film do 26.", "Plačilo nakažite do 10.",
              "Temperature bodo visoke do 25.", "Vročinski val bo trajal do 12.",
              "Ceste bodo spolzke do 7.",
  };
  const std::vector<std::string> stetja = {
              "Danes jih je prišlo okoli 25.", "Roko je dvignilo okoli 20.",
              "Gostov je bilo okrog 25.", "Temperatura se je povzpela do 28.",
              "Število obolelih se je povečalo do 12.", "Vodostaj je narasel do 4.",
              "Otroci znajo šteti do 20.", "Na izlet se jih je prijavilo okoli 30.",
              "Vsak dan jih pride okoli 20.", "V razredu je okoli 25.",
              "Letos jih je diplomiralo okrog 30.", "Na tekmi je nastopilo okoli 20.",
              "Ranjenih je bilo okoli 12.", "Na seznamu jih je do 30.", "V skupini jih bo do 12.",
              "Temperature bodo dosegle do 30.", "Cena se je dvignila do 15.",
              "Število se je zmanjšalo do 5.", "Preštel je do 20.",
              "Hitrost se je povečala do 30.", "Igralcev je okoli 22.",
              "V vrsti jih je čakalo okoli 20.", "Ostalo jih je okoli 15.",
              "Voda se bo segrela do 24.", "Živo srebro se bo povzpelo do 31.",
              "Vsako leto jih pride okrog 30.", "Učencev je do 28.", "Prijavilo se je okoli 25.",
              "V nesreči jih je umrlo okoli 12.", "Na tekmovanju sodeluje okoli 30.",
              "Vsak mesec jih prodamo okoli 20.", "Vstopnice stanejo do 25.",
              "Otroci so stari do 12.", "Sneg bo zapadel do 20.",
              "V dvorani nas je bilo okoli 20.", "Na koncertu se jih je zbralo okrog 30.",
              "Vozil je s hitrostjo okoli 30.", "Pri nas živi okoli 30.",
              "V vasi je ostalo le okoli 20.", "Tekmovalcev bo do 24.",
              "Plače so se zvišale do 10.", "Na vsako vprašanje je odgovorilo okoli 20.",
              "Vsak teden preberem do 5.", "Zbrali smo okoli 25.", "Slon lahko tehta do 6.",
              "Igralec je zadel okoli 20.", "Ujeli so okrog 15.", "Vsak dan prehodimo okoli 20.",
              "V povprečju jih pride okoli 15.", "Tekmovanja se je udeležilo okoli 30.",
              "Udeležencev je bilo okrog 25.", "Odštevaj od 20.", "Štejte nazaj od 10.",
              "Zadeli so okoli 12.", "Na sejmu je razstavljalo okoli 30.", "Pobrali smo okoli 20.",
              "Posadili so okrog 25.", "Izdelali bomo do 30.", "Na vprašanja je odgovorilo do 15.",
              "Vsak igralec je dal okoli 8.", "Prodali so okoli 20.", "Rešili so okoli 30.",
              "Vpisalo se je okoli 25.", "Odpeljali so jih okoli 20.",
              "V kvizu je sodelovalo do 12.",
  };
  // Read as a day though it counts: nothing in it shows that the number is
  // what was made.
  const std::set<std::string> narobe = {"Izdelali bomo do 30."};
  int prav[2] = {0, 0};
  for (int dan = 0; dan < 2; ++dan) {
    for (const std::string& b : dan ? dnevi : stetja) {
      const std::string r = Beri(b.c_str());
      const bool kotDan = r.ends_with("ega <.>");
      prav[dan] += kotDan == (dan == 1);
      EXPECT_EQ(kotDan == (dan == 1), !narobe.contains(b)) << b << ": " << r;
    }
  }
  EXPECT_EQ(prav[1], static_cast<int>(dnevi.size()));
  EXPECT_EQ(prav[0], static_cast<int>(stetja.size()) - 1);
}

TEST_F(Besednik, PunctuationReadAloud) {
  Preveri(this, [&](const char* b) { return Beri(b, 1); },
          {
              {"Mama, ata.", "Mama vejica ata pika"},
              {"Tu (res) je!", "Tu oklepaj res zaklepaj je klicaj"},
              {"Kaj?", "Kaj vprašaj"},
          });
}

TEST_F(Besednik, SpellingOut) {
  // Every word is spelled, also one the lexicon gives a form.
  EXPECT_EQ(Beri("Mama je.", 0, 1),
            "| [\"E: m] | [\"a:] | [\"E: m] | [\"a:] | [j \"e:] | [\"e:] pika");
}

TEST_F(Besednik, ReadingOptionsOff) {
  const char* besedilo = "Rok je 5.3.2021 ob 12:30 na 192.168.0.1.";
  const std::string vse = Beri(besedilo);
  m_S.BeriDatume = m_S.BeriUre = m_S.BeriElNaslove = m_S.BeriTelStevilke = 0;
  m_S.BeriMonetarneZapise = m_S.BeriRimskaStevila = m_S.BeriMesecePoimensko = 0;
  const std::string nic = Beri(besedilo);
  EXPECT_NE(vse, nic);
  // Each special token is spelled, digit by digit.
  EXPECT_EQ(nic,
            "Rok je pet pika tri pika dve nič dve ena ob ena dve dvopičje tri nič na ena devet "
            "dve pika ena šest osem pika nič pika ena <.>");
  EXPECT_EQ(Beri("XIV"), "[i k s i v \"e:]");
}

TEST_F(Besednik, SpellingCountsRunsAndNamesSymbols) {
  const struct {
    const char16_t* besedilo;
    BYTE crkovanje;
    const char* besede;
  } primeri[] = {
      {u".....", 0, "| pet pik |"},
      {u"...", 0, "pika pika pika"},
      {u"5555", 0, "| štiri petice |"},
      {u"22", 0, "dve dve"},
      {u"\u00AD", 0, "vezaj"},
      {u"-", 0, "pomišljaj"},
      {u"w", 0, "dvojni [v \"e:]"},
      {u"yy", 0, "ipsilon ipsilon"},
      {u"\u0107", 0, "mehki [tS \"e:]"},
      {u"AB", 1, "| [\"a:] | [b \"e:]"},
      {u"!!!!!!", 1, "| šest klicajev"},
  };
  for (const auto& p : primeri) {
    RLyrPoved poved;
    ASSERT_EQ(m_S.NastaviVhod(&poved, nullptr), REZ_V_REDU);
    m_S.Crkuj(p.besedilo, std::char_traits<char16_t>::length(p.besedilo), p.crkovanje, 0);
    std::string s;
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
      if (!s.empty()) s += ' ';
      if (const auto* e = dynamic_cast<const RLyrElBeseda*>(v->Vrednost)) {
        if (!e->Besedilo.Prazen()) {
          s += plat::Utf8FromUtf16(e->Besedilo.Pogled());
        } else {
          s += "[";
          // Appended apart: GCC 12 sees a false overflow in a joined temporary.
          for (std::uint64_t i = 0; i < e->Fonemi.Dolzina() && e->Fonemi[i]; ++i) {
            if (i) s += ' ';
            s += ZapisFonema(e->Fonemi[i]);
          }
          s += "]";
        }
      } else {
        s += "|";
      }
    }
    EXPECT_EQ(s, p.besede) << plat::Utf8FromUtf16(p.besedilo);
  }
}

TEST_F(Besednik, EveryEntryTextOfTheTablesIsInTheLexicon) {
  std::size_t preverjenih = 0;
  for (const std::u16string& g : RLyrStBesednik::BesedilaGesel()) {
    std::uint32_t geslo = 0, oznaka = 0;
    ASSERT_EQ(ZJTPoisciLemoOznako(m_S.Zbirka, g.c_str(), &geslo, &oznaka), REZ_V_REDU)
        << plat::Utf8FromUtf16(g);
    char16_t oblika[ZJT_DOLZINA_ZAPISA + 1] = {};
    EXPECT_EQ(ZJTTvoriObliko(m_S.Zbirka, geslo, oznaka, oblika, nullptr), REZ_V_REDU)
        << plat::Utf8FromUtf16(g);
    EXPECT_NE(oblika[0], 0) << plat::Utf8FromUtf16(g);
    ++preverjenih;
  }
  EXPECT_GT(preverjenih, 300u);
}

}  // namespace
