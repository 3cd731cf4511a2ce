// The number, date, time, address, telephone and money readers after the
// sentence analyser over the compiled Slovene lexicon: texts and the words
// they are read as, each reading option switched off, and every entry text
// the readers' tables name found in the lexicon. The folder is
// LYR_LEXICON_DIR; without the file the tests skip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "language/analysis/analysis_interface.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/normaliser/tests/stage_fixture.h"
#include "synthesis/normaliser/reader_tables.h"

namespace {

class Bralniki : public StopnjaZLeksikonom {
 protected:
  // One word with a given tag through the stage alone, as words ("|" for
  // a pause, "[]" for a word without text).
  std::string BeriZOznako(const char16_t* t, const char* oznaka) {
    const std::uint64_t n = std::char_traits<char16_t>::length(t);
    RLyrPoved p;
    auto* w = new RLyrElBeseda(t, n, 0, n);
    std::memcpy(w->Oznaka, oznaka, LYR_DOLZINA_OZNAKE);
    p.Elementi.DodajElement(w);
    EXPECT_EQ(m_S.NastaviVhod(&p, nullptr), REZ_V_REDU);
    EXPECT_EQ(m_S.Obdelaj(), REZ_V_REDU);
    std::string s;
    for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
      if (!s.empty()) s += ' ';
      if (const auto* e = dynamic_cast<const RLyrElBeseda*>(v->Vrednost))
        s += e->Besedilo.Prazen() ? "[]" : plat::Utf8FromUtf16(e->Besedilo.Pogled());
      else
        s += "|";
    }
    return s;
  }

  struct T_PRIMER {
    const char* besedilo;
    const char* besede;
  };
  void Preveri(std::initializer_list<T_PRIMER> primeri, BYTE locila = 0) {
    for (const T_PRIMER& p : primeri) EXPECT_EQ(Beri(p.besedilo, locila), p.besede) << p.besedilo;
  }
};

TEST_F(Bralniki, CardinalsInTheirCases) {
  Preveri({
      {"Imam 5 hiš.", "Imam pet hiš <.>"},
      {"Vidim 2021 ljudi.", "Vidim dva tisoč enaindvajset ljudi <.>"},
      {"Z 2 avtomobiloma.", "Z dvema avtomobiloma <.>"},
      {"S 5 hišami.", "S petimi hišami <.>"},
      {"Pred 3 leti.", "Pred tremi leti <.>"},
      {"Imam 2 avtomobila.", "Imam dva avtomobila <.>"},
      {"Tu je 1000000 ljudi.", "Tu je milijon ljudi <.>"},
      {"Tu je 3000005 ljudi.", "Tu je tri milijone pet ljudi <.>"},
      {"S 1000 hišami.", "S tisoč hišami <.>"},
      // Groups of thousands with separators and with spaces.
      {"Imamo 7.000.000.000 ljudi.", "Imamo sedem milijard ljudi <.>"},
      {"Imamo 1 000 hiš.", "Imamo tisoč hiš <.>"},
      {"Imamo 1 000 000 ljudi.", "Imamo milijon ljudi <.>"},
  });
}

TEST_F(Bralniki, OrdinalsAgreeWithTheWordsAround) {
  Preveri({
      {"Bil je 3. in zmagal.", "Bil je tretji in zmagal <.>"},
      {"Dne 5. maja.", "Dne petega maja <.>"},
      {"Sedim v 3. razredu.", "Sedim v tretjem razredu <.>"},
      {"Na 21. mestu.", "Na enaindvajsetem mestu <.>"},
      {"Karel IV. je umrl.", "Karel četrti je umrl <.>"},
      {"Od Karla IV. naprej.", "Od Karla četrtega naprej <.>"},
      {"Poglavje XIV govori.", "Poglavje štirinajst govori <.>"},
  });
}

TEST_F(Bralniki, DecimalsFractionsSignsAndZeros) {
  Preveri({
      {"To je 3,14.", "To je tri cele štirinajst <.>"},
      {"To je 0,5.", "To je nič celih pet <.>"},
      {"To je -2,5.", "To je minus dve celi pet <.>"},
      {"To je 3,14159.", "To je tri cele ena štiri ena pet devet <.>"},
      // After a preposition the whole part and "cel" take its case.
      {"Prodali so z 2,5 milijarde evrov.", "Prodali so z dvema celima pet milijarde evrov <.>"},
      {"Od 3,7 do 4,2 metra.", "Od treh celih sedem do štirih celih dve metra <.>"},
      {"Z 1,5 litra vode.", "Z eno celo pet litra vode <.>"},
      {"Pri 12,3 stopinjah.", "Pri dvanajstih celih tri stopinjah <.>"},
      {"V 0,5 sekunde.", "V nič celih pet sekunde <.>"},
      {"To je 1,5e3.", "To je ena cela pet krat deset na tri <.>"},
      // The tokenizer cuts before the exponent's sign; the number is one again.
      {"To je 1,5e-3.", "To je ena cela pet krat deset na minus tri <.>"},
      {"To je 2E+6 in 7e-2.", "To je dve krat deset na šest in sedem krat deset na minus dve <.>"},
      {"Vzemi 3x na dan.", "Vzemi trikrat na dan <.>"},
      {"To je 1/2.", "To je ena polovica <.>"},
      {"To je 3/4.", "To je tri četrtine <.>"},
      {"To je 5/8.", "To je pet osmin <.>"},
      {"To je 102/3.", "To je sto dve tretjini <.>"},
      {"To je 3/21.", "To je tri ulomljeno z enaindvajset <.>"},
      {"To je 3/7.", "To je tri sedmine <.>"},
      {"To je 2 1/2.", "To je dve celi ena polovica <.>"},
      {"Imam 2 1/2 kosa.", "Imam dve celi ena polovica kosa <.>"},
      {"To je −12.", "To je minus dvanajst <.>"},
      {"To je +5.", "To je plus pet <.>"},
      {"Agent 007.", "Agent nič nič sedem <.>"},
      {"Koda 00.", "Koda nič nič <.>"},
      {"Koda 0000012.", "Koda | pet ničel | dvanajst <.>"},
      {"Bolezen COVID-19.", "Bolezen KOVID | devetnajst <.>"},
  });
}

TEST_F(Bralniki, DigitStringsTooLongForTheNumeralServiceAreSpelled) {
  // 2^63 and beyond: the numeral service takes signed 64-bit numbers.
  Preveri({
      {"Koda 9223372036854775808.",
       "Koda devet dve dve tri tri sedem dve nič tri šest osem pet štiri sedem sedem pet osem "
       "nič osem <.>"},
      {"Koda 9223372036854775807.",
       "Koda devet trilijonov dvesto triindvajset bilijard tristo dvainsedemdeset bilijonov "
       "šestintrideset milijard osemsto štiriinpetdeset milijonov sedemsto petinsedemdeset "
       "tisoč osemsto sedem <.>"},
  });
}

TEST_F(Bralniki, CountsTakeTheCaseTheirPlaceAsksFor) {
  Preveri({
      // "na" and "po" before an amount or a measure: the accusative; "po"
      // before a time: the locative.
      {"Cena je zrasla na 3 €.", "Cena je zrasla na tri evre <.>"},
      {"Jabolka so po 3 €.", "Jabolka so po tri evre <.>"},
      {"Kupi jih po 2 kg.", "Kupi jih po dva kilograma <.>"},
      {"Tek na 100 m je končan.", "Tek na sto metrov je končan <.>"},
      {"Vrnem se po 3 h.", "Vrnem se po treh urah <.>"},
      // "nad" and "pod" an amount: more or less than it, the accusative.
      {"Nakup nad 50 € je brezplačen.", "Nakup nad petdeset evrov je brezplačen <.>"},
      {"Cena pade pod 2 €.", "Cena pade pod dva evra <.>"},
      {"Pred 3 h je odšel.", "Pred tremi urami je odšel <.>"},
      {"Pod 2 mizama je.", "Pod dvema mizama je <.>"},
      // With a noun written out, its case tells the two apart.
      {"Jabolka so po 2 evra.", "Jabolka so po dva evra <.>"},
      {"Po 2 urah je odšel.", "Po dveh urah je odšel <.>"},
      {"Sedi na 3 stoleh.", "Sedi na treh stoleh <.>"},
      // A genitive preposition declines the count up to 99, also at the
      // start of a range that counts the unit at its end.
      {"Stane od 5 do 10 €.", "Stane od petih do desetih evrov <.>"},
      {"Pride od 5 do 10 ljudi.", "Pride od petih do desetih ljudi <.>"},
      {"Brez 5 hiš.", "Brez petih hiš <.>"},
      {"Do 200 ljudi pride.", "Do dvesto ljudi pride <.>"},
      {"Od 1990 do 2000 je bilo.", "Od tisoč devetsto devetdeset do dva tisoč je bilo <.>"},
      // Dative, locative and instrumental of a count before a unit.
      {"Pri 12 cm se ustavi.", "Pri dvanajstih centimetrih se ustavi <.>"},
      {"K 12 cm dodaj.", "K dvanajstim centimetrom dodaj <.>"},
      {"Meri 12 cm.", "Meri dvanajst centimetrov <.>"},
      {"S 12 m vrvi.", "S dvanajstimi metri vrvi <.>"},
      // Before a comparative the count is a measure, in the accusative.
      {"Kar je 4 % več.", "Kar je štiri odstotke več <.>"},
      {"Je 3 m višji.", "Je tri metre višji <.>"},
      // The last group of a larger number shows the case.
      {"Skočil je 103 m daleč.", "Skočil je sto tri metre daleč <.>"},
      {"S 102 hišama.", "S sto dvema hišama <.>"},
      // A scale word counted in the genitive: the numeral is the verb's object.
      {"Kupil je 3000000 jabolk.", "Kupil je tri milijone jabolk <.>"},
      // A genitive plural after the count: "po" counts out in the
      // accusative, "s" means "from" in the genitive.
      {"Izpiši v enotah po 1.048.576 bajtov.",
       "Izpiši v enotah po milijon oseminštirideset tisoč petsto šestinsedemdeset bajtov <.>"},
      {"Vlak odpelje s 3. tira.", "Vlak odpelje s tretjega tira <.>"},
      {"Vrnem se po 5 urah.", "Vrnem se po petih urah <.>"},
      {"Pridem z 2. vlakom.", "Pridem z drugim vlakom <.>"},
      {"Prenesti je 12,5 MB in 350 kB.", "Prenesti je dvanajst celih pet megabajta in tristo petdeset kilobajtov <.>"},
      {"Imam 5 hiš.", "Imam pet hiš <.>"},
      // Round hundreds keep the nominative's form; the unit its case.
      {"Pri 100 km se ustavi.", "Pri sto kilometrih se ustavi <.>"},
      {"Pri 150 km se ustavi.", "Pri sto petdesetih kilometrih se ustavi <.>"},
      // An ordinal range agrees with the noun at its end; a year after a
      // month's name is the date's neuter cardinal in the nominative.
      {"Festival bo od 2. do 5. maja 2024.",
       "Festival bo od drugega do petega maja dva tisoč štiriindvajset <.>"},
      {"Odprto je od 8. do 16. ure.", "Odprto je od osme do šestnajste ure <.>"},
      {"Rojen je 17. junija 1945 v Ljubljani.",
       "Rojen je sedemnajstega junija tisoč devetsto petinštirideset v Ljubljani <.>"},
      {"Leta 2024 je bilo.", "Leta dva tisoč štiriindvajset je bilo <.>"},
  });
}

TEST_F(Bralniki, CountsAgreeWithTheNounTheyCount) {
  Preveri({
      // One in the masculine accusative: animate "enega", else "en".
      {"Kupil je za 1 otroka.", "Kupil je za enega otroka <.>"},
      {"Kupil je za 1 stol.", "Kupil je za en stol <.>"},
      {"Tu je 1 otrok.", "Tu je en otrok <.>"},
      // A part of a whole counts the whole's noun.
      {"Dobil je 2 od 3 glasov.", "Dobil je dva od treh glasov <.>"},
      {"Prodali so 2 od 5 hiš.", "Prodali so dve od petih hiš <.>"},
  });
}

TEST_F(Bralniki, RomanOrdinalsAfterANameOfAnyLetters) {
  Preveri({
      {"Karel V. je umrl.", "Karel peti je umrl <.>"},
      {"Papež Pij X. in Leon X. sta bila.", "Papež Pij deseti in Leon deseti sta bila <.>"},
      {"Karel V. Habsburški je vladal.", "Karel peti Habsburški je vladal <.>"},
      // An initial before a surname, also after a common noun; after a noun
      // that labels things the letter is the label, a cardinal.
      {"Janez V. Novak je prišel.", "Janez [v \"e:] Novak je prišel <.>"},
      {"Kupil je hišo V. Novaka.", "Kupil je hišo [v \"e:] Novaka <.>"},
      {"Člen V. zakona.", "Člen pet zakona <.>"},
      // The ordinal's dot that ends the sentence stays its full stop.
      {"Vladal je Karel V.", "Vladal je Karel peti <.>"},
      {"Umrl je Ludvik XIV.", "Umrl je Ludvik štirinajsti <.>"},
  });
  Preveri({{"Vladal je Karel V.", "Vladal je Karel rimsko peti pika"}}, 1);
  m_S.BeriRimskaStevila = 0;
  Preveri({{"Karel V. je umrl.", "Karel [v \"e:] je umrl <.>"}});
}

TEST_F(Bralniki, MultipliersReadWithKrat) {
  Preveri({
      {"Pridi 2krat.", "Pridi dvakrat <.>"},
      {"Poskusil je 1krat.", "Poskusil je enkrat <.>"},
      {"Bil je 10-krat prvak.", "Bil je desetkrat prvak <.>"},
  });
  // A multiplier in digits: the cardinal joined with "krat", the sign consumed.
  EXPECT_EQ(BeriZOznako(u"3x", "Km---a-------------"), "trikrat");
  EXPECT_EQ(BeriZOznako(u"2\u00D7", "Km---a-------------"), "dvakrat");
  EXPECT_EQ(BeriZOznako(u"1x", "Km---a-------------"), "enkrat");
}

TEST_F(Bralniki, RomanNumerals) {
  Preveri({
      {"Ludvik XIV. je umrl.", "Ludvik štirinajsti je umrl <.>"},
      {"Stoletje XX. je minilo.", "Stoletje dvajseto je minilo <.>"},
      // Capitals of Roman digits without an I or an X are abbreviations.
      {"Vstavite CD. in počakajte.", "Vstavite [ts E d \"e:] in počakajte <.>"},
  });
  Preveri({{"Karel IV. je umrl.", "Karel rimsko četrti je umrl pika"}}, 1);
  m_S.BeriRimskaStevila = 0;
  // The numeral is spelled up to the white space, its dot too.
  Preveri({{"Karel IV. je umrl.", "Karel [\"i:] [v \"e:] pika je umrl <.>"}});
}

TEST_F(Bralniki, Dates) {
  Preveri({
      {"Dne 5.3.2021 smo šli.", "Dne petega tretjega dva tisoč enaindvajset smo šli <.>"},
      {"Dne 1.1.2001 smo šli.", "Dne prvega prvega dva tisoč eno smo šli <.>"},
      {"Dne 2021-03-05 smo šli.", "Dne petega tretjega dva tisoč enaindvajset smo šli <.>"},
      {"Dne 5.3. smo šli.", "Dne petega tretjega smo šli <.>"},
      {"Dne 13.13.2021 smo šli.",
       "Dne trinajstega trinajstega dva tisoč enaindvajset smo šli <.>"},
      // Written with blanks, as Slovene writes dates: one date again.
      {"V soboto, 15. 6. 2024, je bilo.", "V soboto <,> petnajstega šestega dva tisoč štiriindvajset <,> je bilo <.>"},
      {"Od 3. 5. do 7. 5. bo zaprto.", "Od tretjega petega do sedmega petega bo zaprto <.>"},
      {"Bil je 3. 5 let.", "Bil je tretji pet let <.>"},  // no month: no date
  });
  m_S.BeriMesecePoimensko = 1;
  Preveri({
      {"Dne 5.3.2021 smo šli.", "Dne petega marca dva tisoč enaindvajset smo šli <.>"},
      {"Dne 2021-12-24 smo šli.", "Dne štiriindvajsetega decembra dva tisoč enaindvajset smo šli <.>"},
      {"Dne 13.13.2021 smo šli.",
       "Dne trinajstega trinajstega dva tisoč enaindvajset smo šli <.>"},
      // Written with blanks, as Slovene writes dates: one date again.
      {"V soboto, 15. 6. 2024, je bilo.", "V soboto <,> petnajstega junija dva tisoč štiriindvajset <,> je bilo <.>"},
      {"Od 3. 5. do 7. 5. bo zaprto.", "Od tretjega maja do sedmega maja bo zaprto <.>"},
      {"Bil je 3. 5 let.", "Bil je tretji pet let <.>"},  // no month: no date
  });
  m_S.BeriDatume = 0;
  Preveri({{"Dne 5.3.2021 smo šli.",
            "Dne pet pika tri pika dve nič dve ena smo šli <.>"}});
}

// A date written with blanks is read as one: each of its words still
// covers its own part of the source, the month "4." and the year "1990".
TEST_F(Bralniki, DateWithBlanksKeepsItsWordsOnTheirParts) {
  const std::u16string b = u"Dne 3. 4. 1990 je bil.";
  m_A.Ponastavi();
  m_A.Besedilo.Nastavi(b.data(), b.size());
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
  ASSERT_EQ(m_S.NastaviVhod(&p, nullptr), REZ_V_REDU);
  ASSERT_EQ(m_S.Obdelaj(), REZ_V_REDU);
  std::string s;
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    const auto* e = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
    if (!e || e->Besedilo.Prazen()) continue;
    EXPECT_LE(e->Zacetek, e->Konec);
    s += plat::Utf8FromUtf16(e->Besedilo.Pogled()) + "=" +
         plat::Utf8FromUtf16(b.substr(e->Zacetek, e->Konec - e->Zacetek)) + " ";
  }
  EXPECT_EQ(s,
            "Dne=Dne tretjega=3 četrtega=4 tisoč=1990 devetsto=1990 devetdeset=1990 "
            "je=je bil=bil ");
}

TEST_F(Bralniki, Times) {
  Preveri({
      {"Ob 12:30 gremo.", "Ob dvanajst | trideset gremo <.>"},
      {"Ob 12:00 gremo.", "Ob dvanajst | nič nič gremo <.>"},
      {"Ob 7.15 gremo.", "Ob sedem | petnajst gremo <.>"},
      {"Ob 12:30:15 gremo.", "Ob dvanajst | trideset | petnajst gremo <.>"},
      {"Ob 12:30:15,250 gremo.",
       "Ob dvanajst | trideset petnajst sekund dvesto petdeset tisočink gremo <.>"},
  });
  m_S.BeriUre = 0;
  Preveri({{"Ob 12:30 gremo.", "Ob ena dve dvopičje tri nič gremo <.>"}});
}

TEST_F(Bralniki, Addresses) {
  Preveri({
      {"Naslov 192.168.0.1 dela.",
       "Naslov ena devet dve | ena šest osem | nič | ena dela <.>"},
      {"Omrežje 10.0.0.0/8 dela.",
       "Omrežje ena nič | nič | nič | nič z osmimi biti dela <.>"},
      {"Omrežje 10.0.0.0/24 dela.",
       "Omrežje ena nič | nič | nič | nič s štiriindvajsetimi biti dela <.>"},
      {"Omrežje 10.0.0.0/1 dela.", "Omrežje ena nič | nič | nič | nič z enim bitom dela <.>"},
      {"Omrežje 10.0.0.0/255.0.0.0 dela.",
       "Omrežje ena nič | nič | nič | nič poševnica dve pet pet | nič | nič | nič dela <.>"},
  });
  const std::string posta = Beri("Piši na janez.novak@gmail.com.");
  EXPECT_NE(posta.find("janez pika novak afna"), std::string::npos) << posta;
  const std::string splet = Beri("Glej www.arnes.si.");
  EXPECT_NE(splet.find("pika"), std::string::npos) << splet;
  m_S.BeriElNaslove = 0;
  Preveri({{"Naslov 192.168.0.1 dela.",
            "Naslov ena devet dve pika ena šest osem pika nič pika ena dela <.>"}});
}

TEST_F(Bralniki, Money) {
  Preveri({
      // Two decimals of a currency divided into cents: units and cents.
      {"Stane 12,50 €.", "Stane dvanajst evrov petdeset centov <.>"},
      // The amount takes the case a plain number would: the accusative
      // after a main verb, a preposition's case.
      {"Kava stane 3,50 €.", "Kava stane tri evre petdeset centov <.>"},
      {"Kupil ga je za 3,50 €.", "Kupil ga je za tri evre petdeset centov <.>"},
      {"Plačal je s 3,50 EUR.", "Plačal je s tremi evri petdesetimi centi <.>"},
      {"Ostal je brez 2,20 €.", "Ostal je brez dveh evrov dvajsetih centov <.>"},
      {"Pri 2,01 € ostane.", "Pri dveh evrih enem centu ostane <.>"},
      {"Za €2,50 dobiš.", "Za dva evra petdeset centov dobiš <.>"},
      {"Cena je 3,50 €.", "Cena je trije evri petdeset centov <.>"},
      {"Cena je 3,00 EUR.", "Cena je trije evri <.>"},
      {"Stane 0,50 €.", "Stane petdeset centov <.>"},
      {"Stane -3,50 €.", "Stane minus tri evre petdeset centov <.>"},
      {"Stane 2,02 $.", "Stane dva dolarja dva centa <.>"},
      {"Stane 1,5 €.", "Stane eno celo pet evra <.>"},  // not cents; the verb's object
      {"Dolga je 2,50 m.", "Dolga je dve celi petdeset metra <.>"},
      {"Stane 1 €.", "Stane en evro <.>"},
      {"Stane 2 €.", "Stane dva evra <.>"},
      {"Kava stane 3 €.", "Kava stane tri evre <.>"},
      {"Stane 100 EUR.", "Stane sto evrov <.>"},
      {"Stane €12,50.", "Stane dvanajst evrov petdeset centov <.>"},
      {"Stane €2,50.", "Stane dva evra petdeset centov <.>"},
      {"Stane $5.", "Stane pet dolarjev <.>"},
      {"Stane £1.", "Stane en funt <.>"},
      {"Stane 12,50€.", "Stane dvanajst evrov petdeset centov <.>"},
      {"Stane 100 USD.", "Stane sto ameriških dolarjev <.>"},
      {"Stane 3 DKK.", "Stane tri danske krone <.>"},
      {"Stane 1,5 GBP.", "Stane eno celo pet britanskega funta <.>"},
  });
  m_S.BeriMonetarneZapise = 0;
  // Spelled, as every special token whose reading is off.
  Preveri({{"Stane €12,50.", "Stane evro ena dve vejica pet nič <.>"}});
}

TEST_F(Bralniki, TelephoneNumbersReadEachCharacterOnce) {
  // The tagger gives no telephone number tag to text; the reader is driven
  // through a word tagged as one.
  auto beri = [&](const char16_t* t) { return BeriZOznako(t, "Ot-----------------"); };
  Preveri({
      {"Kliči 041-123-456.", "Kliči nič štiri ena | ena dve tri | štiri pet šest <.>"},
      {"Kliči 01/234-56-78.", "Kliči nič ena | dve tri štiri | pet šest | sedem osem <.>"},
      // Groups after a leading zero are a national number, not thousands.
      {"Kliči 041 123 456.", "Kliči nič štiri ena | ena dve tri | štiri pet šest <.>"},
      {"Kliči na 01 234 56 78.", "Kliči na nič ena | dve tri štiri | pet šest | sedem osem <.>"},
      {"Koda 00 in 0 1.", "Koda nič nič in nič ena <.>"},
      // An international prefix and the groups the tokenizer cut at their
      // blanks make one number again.
      {"Kliči +386 1 234 56 78 zdaj.", "Kliči plus tri osem šest | ena | dve tri štiri | pet šest | sedem osem zdaj <.>"},
      {"Kliči +386 41 123 456.", "Kliči plus tri osem šest | štiri ena | ena dve tri | štiri pet šest <.>"},
      {"Bilo je +5 stopinj.", "Bilo je plus pet stopinj <.>"},
  });
  // The "x" after the number is read once, by the frame.
  EXPECT_EQ(beri(u"01/234-5555 x"), "nič ena | dve tri štiri | | štiri petice | | []");
  EXPECT_EQ(beri(u"+386 1"), "plus tri osem šest | ena");
  m_S.BeriTelStevilke = 0;
  EXPECT_EQ(beri(u"+386"), "plus tri osem šest");
  Preveri({{"Kliči 041-123-456.", "Kliči nič štiri ena pomišljaj ena dve tri pomišljaj štiri pet šest <.>"}});
}

TEST_F(Bralniki, EveryEntryTextOfTheReadersIsInTheLexicon) {
  struct T_STANJE {
    RZJTZbirka* zbirka;
    std::size_t preverjenih;
  } stanje{m_S.Zbirka, 0};
  ZaVsakKljucBralnikov(
      [](const char16_t* kljuc, void* k) {
        auto& s = *static_cast<T_STANJE*>(k);
        const std::string ime = plat::Utf8FromUtf16(kljuc);
        std::uint32_t geslo = 0, oznaka = 0;
        ASSERT_EQ(ZJTPoisciLemoOznako(s.zbirka, kljuc, &geslo, &oznaka), REZ_V_REDU) << ime;
        char16_t oblika[ZJT_DOLZINA_ZAPISA + 1] = {};
        EXPECT_EQ(ZJTTvoriObliko(s.zbirka, geslo, oznaka, oblika, nullptr), REZ_V_REDU) << ime;
        EXPECT_NE(oblika[0], 0) << ime;
        ++s.preverjenih;
      },
      &stanje);
  EXPECT_GT(stanje.preverjenih, 200u);
}

}  // namespace
