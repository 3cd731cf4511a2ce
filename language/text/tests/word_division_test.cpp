#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/rstring.h"
#include "language/common/character_helpers.h"
#include "language/text/word_division.h"

namespace {

// The levels of a phrase in the 7-bit letter code, one digit per byte.
std::string Ravni(const std::string& fraza, T_REZULTAT pricakovano = REZ_V_REDU) {
  const RNizA niz(fraza.c_str(), fraza.size());
  std::vector<BYTE> ravni(fraza.size() + 1, 0xEE);
  EXPECT_EQ(DeliFrazo(niz, ravni.data()), pricakovano) << fraza;
  EXPECT_EQ(ravni[fraza.size()], 0xEE) << "written past the phrase";
  std::string izid;
  for (std::size_t i = 0; i < fraza.size(); ++i) izid += static_cast<char>('0' + ravni[i]);
  return izid;
}

// Divides UTF-16 text as the speech side does and writes each unit followed
// by its level when that is not 0: "sestra" gives "se2s1tra".
std::u16string Deli(std::u16string_view besedilo) {
  std::string koda;
  for (char16_t znak : besedilo) {
    const char c = PretvoriVKodoCrke(PoenostaviZnak(znak));
    EXPECT_NE(c, 0) << "unit " << static_cast<int>(znak);
    koda.push_back(c);
  }
  const std::string ravni = Ravni(koda);
  std::u16string izid;
  for (std::size_t i = 0; i < besedilo.size(); ++i) {
    izid.push_back(besedilo[i]);
    if (ravni[i] != '0') izid.push_back(static_cast<char16_t>(ravni[i]));
  }
  return izid;
}

struct Primer {
  const char16_t* beseda;
  const char16_t* deljeno;
};

void PreveriPrimere(std::initializer_list<Primer> primeri) {
  for (const Primer& p : primeri) {
    EXPECT_EQ(Deli(p.beseda), p.deljeno);
  }
}

TEST(DeliFrazo, DividesByVowelsAndConsonantPairs) {
  PreveriPrimere({
      {u"mama", u"ma1ma"},
      {u"računalnik", u"ra1ču1nal1nik"},
      // Clusters: pair values 9 (st, tr), 6 (kn, vn), 1 (gl), 4 (jb, lj, jš).
      {u"sestra", u"se2s1tra"},
      {u"okno", u"o2k1no"},
      {u"zdravnik", u"zdra2v1nik"},
      {u"ogledalo", u"o1gle1da1lo"},
      {u"najboljši", u"naj1bo1lj2ši"},  // equal scores: the left one first
      {u"angleški", u"an1gle1š2ki"},
      {u"podpredsednik", u"pod1pred1se1d2nik"},
      // Six consonants in a row score too little for any break.
      {u"abbbbbba", u"abbbbbba"},
      // A syllabic "r" is a vowel.
      {u"vrt", u"vrt"},
      {u"krst", u"krst"},
      {u"rjav", u"r1jav"},
      {u"brezskrben", u"brez1skr1ben"},
      // Capitals and letters the letter code lacks.
      {u"ČEBULA", u"ČE1BU1LA"},
      {u"Wyoming", u"Wyo1ming"},
      {u"a", u"a"},
  });
}

TEST(DeliFrazo, CutsCompoundNumerals) {
  // Every entry of the numeral-part list at least once.
  PreveriPrimere({
      {u"petindvajset", u"pet1in1dvaj1set"},
      {u"dvajsetpet", u"dvaj1set1pet"},
      {u"dvainštirideset", u"dva1in1šti1ri1de1set"},
      {u"enajst", u"e1najst"},
      {u"enaindvajset", u"e1na1in1dvaj1set"},
      {u"enasto", u"e1na1sto"},
      {u"dvesto", u"dve1sto"},
      {u"tristo", u"tri1sto"},
      {u"petsto", u"pet1sto"},
      {u"šeststo", u"šest1sto"},
      {u"sedemsto", u"se1dem1sto"},
      {u"osemsto", u"o1sem1sto"},
      {u"devetsto", u"de1vet1sto"},
      {u"trinajst", u"tri1najst"},
      {u"dvatisoč", u"dva1ti1soč"},
      {u"petmilijonov", u"pet1mi1li1jo1nov"},
      {u"trimilijone", u"tri1mi1li1jo1ne"},
      {u"dvamilijona", u"dva1mi1li1jo1na"},
      {u"milijon", u"mi1li1jon"},
      {u"milijarda", u"mi1li1jar1da"},
      {u"milijardi", u"mi1li1jar1di"},
      {u"milijarde", u"mi1li1jar1de"},
      {u"petmilijard", u"pet1mi1li1jard"},
      // No entry is barred at the first letter.
      {u"najstnik", u"najst1nik"},
      {u"internet", u"in1ter1net"},
  });
}

TEST(DeliFrazo, EndingAfterANumeralPartTakesItsConsonants) {
  // An ending that begins with a vowel makes a syllable with the last
  // part's final consonants: pe-te-ga, not pet-e-ga.
  PreveriPrimere({
      {u"petega", u"pe1te1ga"},
      {u"dvajseti", u"dvaj1se1ti"},
      {u"petindvajsetega", u"pet1in1dvaj1se1te1ga"},
      {u"tisoča", u"ti1so1ča"},
      {u"enajsti", u"e1naj1sti"},
      {u"petek", u"pe1tek"},
      // A consonant after the part keeps the cut.
      {u"stotih", u"sto1tih"},
      {u"trije", u"tri1je"},
  });
}

TEST(DeliFrazo, CutsPrefixes) {
  PreveriPrimere({
      {u"nadstropje", u"nad1stro1p2je"},  // plain division: nad1s2tro...
      {u"podlaga", u"pod1la1ga"},
      {u"mednarodni", u"med1na1ro1d2ni"},
      {u"nezgoda", u"ne1zgo1da"},
      {u"razkužiti", u"raz1ku1ži1ti"},
      {u"predalpski", u"pred1al2p1ski"},
      {u"najaktualnejši", u"naj1a2k1tu1al1nej1ši"},
      // "?" needs a letter: too short for naj|a??????? and brez|???.
      {u"najava", u"na1ja1va"},
      {u"brezno", u"bre2z1no"},
      // The first matching entry wins: bre|zam? before brez|???.
      {u"brezamen", u"bre1za1men"},
  });
}

TEST(DeliFrazo, DividesEachWordOfAPhrase) {
  EXPECT_EQ(Deli(u"mama okno"), u"ma1ma o2k1no");
  EXPECT_EQ(Ravni("  mama  okno "), "0001000021000");
  // Digits and punctuation become blanks.
  EXPECT_EQ(Deli(u"mama,okno"), u"ma1ma,o2k1no");
  EXPECT_EQ(Deli(u"mama5okno"), u"ma1ma5o2k1no");
  // Both cases of the letter code divide alike.
  EXPECT_EQ(Ravni("^EBULA"), Ravni("~ebula"));
  EXPECT_EQ(Ravni("@ENA"), Ravni("`ena"));
}

TEST(DeliFrazo, EmptyPhrase) {
  EXPECT_EQ(DeliFrazo(RNizA(), nullptr), REZ_V_REDU);
  EXPECT_EQ(Ravni(""), "");
  EXPECT_EQ(Ravni("   "), "000");
}

TEST(DeliFrazo, RefusesWhatCannotBeDivided) {
  for (const char* fraza : {"ma_ma", "ma?ma", "ma5ma", "ma\x7Fma", "ma\xE8ma", "mama\t",
                            "qa", "waw", "xi", "yo", "ma|ma", "ma}ma", "ma\\ma", "ma]ma"}) {
    Ravni(fraza, NAP_DELJENJE_BESED);
  }
  // The words before stay divided, the rest of the output is cleared.
  EXPECT_EQ(Ravni("mama okno qa sestra", NAP_DELJENJE_BESED), "0100021000000000000");
  EXPECT_EQ(Ravni("mama ok_no", NAP_DELJENJE_BESED), "0100000000");
}

TEST(DeliFrazo, LongestWord) {
  std::string beseda;
  for (std::size_t i = 0; i < LN_NAJDALJSA_DELJENA_BESEDA / 2; ++i) beseda += "ma";
  const std::string ravni = Ravni(beseda + " " + beseda);
  EXPECT_EQ(ravni.substr(0, 4), "0101");
  EXPECT_EQ(ravni.substr(LN_NAJDALJSA_DELJENA_BESEDA - 2, 5), "00001");
  Ravni(beseda + "a", NAP_DELJENJE_BESED);
  Ravni(std::string(100000, 'a'), NAP_DELJENJE_BESED);
}

TEST(DeliBesedo, ResultsAndOutputLength) {
  BYTE ravni[8];
  EXPECT_EQ(DeliBesedo("qa", ravni, 2), LN_DELJENJE_NAPACNA_CRKA);
  EXPECT_EQ(DeliBesedo("ma ma", ravni, 5), LN_DELJENJE_NAPACNA_CRKA);
  const std::string dolga(LN_NAJDALJSA_DELJENA_BESEDA + 1, 'a');
  EXPECT_EQ(DeliBesedo(dolga.c_str(), nullptr, 0), LN_DELJENJE_PREDOLGA);
  EXPECT_EQ(DeliBesedo(dolga.c_str() + 1, nullptr, 0), 0);
  EXPECT_EQ(DeliBesedo("", ravni, 8), 0);
  EXPECT_EQ(DeliBesedo(nullptr, ravni, 8), 0);

  // Only the given number of levels is written.
  std::memset(ravni, 0xEE, sizeof ravni);
  EXPECT_EQ(DeliBesedo("mama", ravni, 2), 0);
  EXPECT_EQ(ravni[0], 0);
  EXPECT_EQ(ravni[1], 1);
  EXPECT_EQ(ravni[2], 0xEE);
  // The last vowel's mark never leaves the word, even when the word ends
  // beyond the output.
  std::memset(ravni, 0xEE, sizeof ravni);
  EXPECT_EQ(DeliBesedo("mamam", ravni, 4), 0);
  EXPECT_EQ(std::vector<BYTE>(ravni, ravni + 5), (std::vector<BYTE>{0, 1, 0, 0, 0xEE}));
}

TEST(DeliBesedo, StepsFromTheLists) {
  T_DELJENABESEDA b;
  ASSERT_EQ(KodirajCrke("petindvajset", b), 0);
  EXPECT_EQ(NajdiDelStevnika(b, 0), 8);    // pet|
  EXPECT_EQ(NajdiDelStevnika(b, 3), 25);   // in|
  EXPECT_EQ(NajdiDelStevnika(b, 5), 3);    // dvaj|set| before dva|
  EXPECT_EQ(DeliStevnik(b), 12u);
  ASSERT_EQ(KodirajCrke("brezskrben", b), 0);
  EXPECT_EQ(DeliStevnik(b), 0u);
  EXPECT_EQ(NajdiPredpono(b), 2);
  EXPECT_EQ(DeliPredpono(b), 4u);
  ASSERT_EQ(KodirajCrke("mama", b), 0);
  EXPECT_EQ(NajdiPredpono(b), -1);
  EXPECT_EQ(DeliPredpono(b), 0u);

  // Syllables from a on leave the levels before a alone.
  ASSERT_EQ(KodirajCrke("mamama", b), 0);
  b.ravni[0] = 1;
  DeliZloge(b, 2);
  EXPECT_EQ(std::vector<BYTE>(b.ravni, b.ravni + 6), (std::vector<BYTE>{1, 0, 0, 1, 0, 9}));
}

TEST(KodaDelitve, LettersAndCodes) {
  EXPECT_EQ(KodaDelitve('b'), 1);
  EXPECT_EQ(KodaDelitve('~'), 3);   // č
  EXPECT_EQ(KodaDelitve('^'), 3);   // Č
  EXPECT_EQ(KodaDelitve('{'), 16);  // š
  EXPECT_EQ(KodaDelitve('['), 16);  // Š
  EXPECT_EQ(KodaDelitve('`'), 20);  // ž
  EXPECT_EQ(KodaDelitve('@'), 20);  // Ž
  EXPECT_EQ(KodaDelitve('Z'), 19);
  EXPECT_EQ(KodaDelitve('a'), 21);
  EXPECT_EQ(KodaDelitve('U'), 25);
  for (char c : {'q', 'W', 'x', 'Y', '|', '\\', '}', ']', '_', '?', ' ', '\x7F', '\xE8', '\0'}) {
    EXPECT_EQ(KodaDelitve(c), 0) << static_cast<int>(c);
  }
}

TEST(PoenostaviZnak, SimplifiesUnits) {
  const struct {
    char16_t znak;
    char16_t poenostavljen;
  } primeri[] = {
      {u'a', u'a'},     {u'Č', u'č'},        {u'Š', u'š'},       {u'Ž', u'ž'},
      {u'Q', u'k'},     {u'x', u'k'},        {u'W', u'v'},       {u'Y', u'j'},
      {u'ß', u's'},     {u'Ć', u'č'},        {u'ć', u'č'},       {u'Đ', u'ž'},
      {u'đ', u'ž'},     {0x0259, u'e'},      {0x018F, u'e'},     {0xE000, u'e'},
      {0xE001, u'e'},   {0xE004, u'u'},      {0xE005, u'u'},     {0xE002, 0xE002},
      {0x01D1, 0x01D2}, {u'É', u'é'},        {0, u'?'},          {u' ', u' '},
      {u'\n', u' '},    {0x00A0, u' '},      {0x3000, u' '},     {u'7', u' '},
      {u',', u' '},     {u'€', u' '},        {0x00AD, 0x00AD},
  };
  for (const auto& p : primeri) {
    EXPECT_EQ(PoenostaviZnak(p.znak), p.poenostavljen) << std::hex << static_cast<int>(p.znak);
  }
}

TEST(PretvoriRavniVMaske, LoneLevelsBecomeMasks) {
  const struct {
    std::vector<BYTE> ravni;
    std::vector<BYTE> maske;
    BYTE najvisja;
  } primeri[] = {
      {{0, 1, 0, 0}, {0, 1, 0, 0}, 1},
      {{0, 2, 1, 0, 0, 0}, {0, 2, 1, 0, 0, 0}, 2},
      {{1, 0, 2, 1, 0, 3}, {7, 0, 2, 1, 0, 7}, 3},
      {{0, 1, 0, 2, 0}, {0, 3, 0, 3, 0}, 2},
      {{5}, {31}, 5},
      {{0, 0, 0}, {0, 0, 0}, 0},
      {{}, {}, 0},
      {{0, 7, 0}, {0, 127, 0}, 7},
      // Eight bits hold at most eight levels.
      {{0, 8, 0}, {0, 255, 0}, 8},
      {{1, 0, 9, 0}, {255, 0, 255, 0}, 9},
      {{0, 32, 0, 33, 1}, {0, 255, 0, 33, 1}, 33},
      {{255}, {255}, 255},
  };
  for (const auto& p : primeri) {
    std::vector<BYTE> ravni = p.ravni;
    EXPECT_EQ(PretvoriRavniVMaske(ravni.data(), ravni.size()), p.najvisja);
    EXPECT_EQ(ravni, p.maske);
  }
  EXPECT_EQ(PretvoriRavniVMaske(nullptr, 4), 0);
}

}  // namespace
