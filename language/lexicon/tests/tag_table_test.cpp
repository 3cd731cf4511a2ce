#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"

namespace {

// A table of its own for each test, holding only the neutral tag.
class TabelaOznakTest : public ::testing::Test {
 protected:
  void SetUp() override { PostaviPrivzetoOznako(t_.get()); }
  char* T() { return t_.get(); }
  std::string Daj(DWORD ref) { return DajOznako(T(), ref); }

  std::unique_ptr<char[]> t_{new char[LN_VELIKOST_TABELE_OZNAK]()};
};

// A distinct 19-character tag for each number.
std::string Oznaka(std::size_t i) {
  std::string o = "S------------------";
  for (int p = 1; p <= 4; ++p, i /= 26) o[p] = static_cast<char>('a' + i % 26);
  return o;
}

TEST_F(TabelaOznakTest, FindsOrAddsTagsFilledOutWithDashes) {
  const DWORD k = DodajOznako(T(), nullptr, "K----a");
  EXPECT_EQ(k, 20u);
  EXPECT_EQ(DodajOznako(T(), nullptr, "K----a-------------"), k);
  EXPECT_EQ(Daj(k), "K----a-------------");
  // A longer text is cut at 19 characters.
  const DWORD dolga = DodajOznako(T(), nullptr, "Somei---e----------XYZAB");
  EXPECT_EQ(dolga, 40u);
  EXPECT_EQ(Daj(dolga), "Somei---e----------");
  EXPECT_EQ(DodajOznako(T(), nullptr, "Somei---e"), dolga);
  // Empty and null texts are the neutral tag in slot 0.
  EXPECT_EQ(DodajOznako(T(), nullptr, ""), 0u);
  EXPECT_EQ(DodajOznako(T(), LnZaklepOznak(), nullptr), 0u);
  EXPECT_EQ(SteviloOznak(T()), 3u);
  // Tags that share their first two letters are told apart by the rest.
  EXPECT_EQ(DodajOznako(T(), nullptr, "Somet--ne"), 60u);
  EXPECT_EQ(T()[80], 0);
}

TEST_F(TabelaOznakTest, AFullTableAnswersZeroForNewTagsAndStillFindsOldOnes) {
  // Fill the table the way a load would: 10999 tags and the end mark.
  for (std::size_t i = 1; i < LN_NAJVEC_OZNAK; ++i) {
    std::memcpy(T() + i * LN_REZA_OZNAKE, Oznaka(i).c_str(), LN_REZA_OZNAKE);
  }
  T()[LN_NAJVEC_OZNAK * LN_REZA_OZNAKE] = 0;
  ASSERT_EQ(SteviloOznak(T()), 10999u);
  EXPECT_EQ(DodajOznako(T(), nullptr, "Gppste--n"), 0u);
  EXPECT_EQ(SteviloOznak(T()), 10999u);
  EXPECT_EQ(DodajOznako(T(), nullptr, Oznaka(10998).c_str()), 10998u * 20);
  EXPECT_EQ(DodajOznako(T(), nullptr, Oznaka(5).c_str()), 100u);

  // One tag fewer: the last free slot still takes one.
  T()[10998 * LN_REZA_OZNAKE] = 0;
  EXPECT_EQ(DodajOznako(T(), nullptr, "Gppste--n"), 10998u * 20);
  EXPECT_EQ(T()[10999 * LN_REZA_OZNAKE], 0);
}

TEST_F(TabelaOznakTest, ReadingIgnoresTheMarkBitsAndFallsBackToTheFirstSlot) {
  const DWORD ref = DodajOznako(T(), nullptr, "Dpet");
  EXPECT_EQ(Daj(ref | 0x80000000u), "Dpet---------------");
  EXPECT_EQ(Daj(ref | 0x40000000u), "Dpet---------------");
  EXPECT_EQ(Daj(ref | 0xC0000000u), "Dpet---------------");
  EXPECT_EQ(Daj(219980), "");  // inside the table: no other test is made
  EXPECT_EQ(Daj(220000), LN_PRIVZETA_OZNAKA);
  EXPECT_EQ(Daj(0x3FFFFFFF), LN_PRIVZETA_OZNAKA);
}

TEST(KategorijaOznake, NumbersTheTwelveCategoryLetters) {
  const char* crke = "SGPRZDVLMKOE";
  for (int i = 0; crke[i]; ++i) EXPECT_EQ(KategorijaOznake(crke[i]), i + 1) << crke[i];
  for (char c : {'I', 's', '-', '\0', 'X'}) EXPECT_EQ(KategorijaOznake(c), -1) << c;
}

TEST(UjemiOznako, DigitsBindVariablesThatLaterTagsMustMatch) {
  char v[LN_STEVILO_SPREMENLJIVK];
  std::memset(v, '-', sizeof v);
  EXPECT_EQ(UjemiOznako("Somei---e", "S-0", v), 1);
  EXPECT_EQ(v[0], 'm');
  EXPECT_EQ(UjemiOznako("Sozei---e", "S-0", v), 0);
  EXPECT_EQ(UjemiOznako("So-ei---e", "S-0", v), 1);
  EXPECT_EQ(v[0], 'm');
  // Letters of the pattern: equal, or "-" in the tag.
  EXPECT_EQ(UjemiOznako("Somei", "P", v), 0);
  EXPECT_EQ(UjemiOznako("-omei", "S", v), 1);
  // Two digits, one variable each; a bound variable also binds "-" nowhere.
  std::memset(v, '-', sizeof v);
  EXPECT_EQ(UjemiOznako("Kgmeib", "Kg12", v), 1);
  EXPECT_EQ(std::string(v, 3), "-me");
  EXPECT_EQ(UjemiOznako("Kgm-ib", "Kg12", v), 1);
  EXPECT_EQ(UjemiOznako("Kgmdib", "Kg12", v), 0);
}

TEST(UjemiOznako, MarksAtPosition18AgreeWithSlot10) {
  struct Primer {
    char znak;    // the tag's mark
    char vezano;  // slot 10 before
    int izid;
    char potem;   // slot 10 after
  };
  const Primer primeri[] = {
      {'n', '-', 1, 'n'}, {'g', '-', 1, 'g'}, {'y', '-', 1, 'y'}, {'Y', 'y', 1, 'Y'},
      {'n', 'y', 0, 'y'}, {'y', 'n', 0, 'n'}, {'Y', 'g', 0, 'g'}, {'h', 'n', 1, 'h'},
      {'x', 'n', 1, 'n'},  // a mark outside the set binds nothing
      {'-', 'y', 1, 'y'},
  };
  for (const Primer& p : primeri) {
    std::string oznaka = "Somei---e----------";
    oznaka[18] = p.znak;
    char v[LN_STEVILO_SPREMENLJIVK];
    std::memset(v, '-', sizeof v);
    v[10] = p.vezano;
    EXPECT_EQ(UjemiOznako(oznaka.c_str(), "S", v), p.izid) << p.znak << p.vezano;
    EXPECT_EQ(v[10], p.potem) << p.znak << p.vezano;
  }
}

TEST(PrepisiOznako, EachRuleGivesTheSecondReading) {
  struct Primer {
    const char* prej;
    const char* potem;  // null: no rule applies
  };
  const Primer primeri[] = {
      {"Pkomedi------------", "Pkomemi-----------h"},
      {"Zopmed----p--------", "Zopmem----p-------h"},
      {"Zopmed----s--------", nullptr},
      {"Sozmi---m----------", "Sozdi---d---------g"},
      {"Sozmi---m---------z", nullptr},
      {"Kgmdib-------------", "Kgsdib------------g"},
      {"Pkozmi-------------", "Pkozdi------------g"},
      {"Gpn----------------", "Gpm---------------j"},
      {"Gpm----------------", "Gpn---------------i"},
      {"Vde--d-------------", "Vde--n------------k"},
      {"Gpp--m-------------", "Gpp--d------------g"},
      {"Pkozet-------------", "Pkoset------------l"},
      {"Zo-zet----p--------", "Zo-set----p-------l"},
      {"Rso----------------", nullptr},
  };
  for (const Primer& p : primeri) {
    char o[20];
    std::strcpy(o, p.prej);
    EXPECT_EQ(PrepisiOznako(o, 0), p.potem ? 1 : 0) << p.prej;
    EXPECT_STREQ(o, p.potem ? p.potem : p.prej);
  }
}

TEST(PrepisiOznako, OnlyLexiconsOfSomeLanguagesRewrite) {
  for (int jezik : {1, 2, 4, 10}) {
    char o[20] = "Gpn----------------";
    EXPECT_EQ(PrepisiOznako(o, jezik), 0);
    EXPECT_STREQ(o, "Gpn----------------");
  }
  char o[20] = "Gpn----------------";
  EXPECT_EQ(PrepisiOznako(o, 3), 1);
  // A short text is not written past its end.
  char kratka[4] = "Gpn";
  EXPECT_EQ(PrepisiOznako(kratka, 0), 0);
  EXPECT_STREQ(kratka, "Gpn");
}

TEST_F(TabelaOznakTest, TwoThreadsAddingTheSameTagsGetOneSlotEach) {
  // Both threads add the same tags, one forwards and one backwards, so that
  // they race for every slot.
  constexpr std::size_t kOznak = 3000;
  std::vector<DWORD> naprej(kOznak), nazaj(kOznak);
  std::thread a([&] {
    for (std::size_t i = 0; i < kOznak; ++i) naprej[i] = DodajOznako(T(), LnZaklepOznak(), Oznaka(i).c_str());
  });
  std::thread b([&] {
    for (std::size_t i = kOznak; i-- > 0;) nazaj[i] = DodajOznako(T(), LnZaklepOznak(), Oznaka(i).c_str());
  });
  a.join();
  b.join();
  EXPECT_EQ(naprej, nazaj);
  EXPECT_EQ(SteviloOznak(T()), kOznak + 1);
  std::set<std::string> razlicne;
  for (std::size_t i = 0; i < kOznak; ++i) {
    EXPECT_EQ(Daj(naprej[i]), Oznaka(i));
    razlicne.insert(Daj(naprej[i]));
  }
  EXPECT_EQ(razlicne.size(), kOznak);
}

}  // namespace
