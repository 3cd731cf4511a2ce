// The reader's string operations: number text in any base with its sign
// and overflow flags, a resource string appended in the user's default
// language, and a resource string as a checked format.
#include <gtest/gtest.h>

#include <memory>

#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "uiext/string_resources.h"

namespace {

TEST(PretvoriVPredznacenoStevilo, ReadsTheNumberAtTheStart) {
  struct Primer {
    std::u16string besedilo;
    int osnova;
    std::uint64_t vrednost;
    BYTE zastavice;
  };
  const Primer primeri[] = {
      {u"  -1F", 16, 31, 1},
      {u"0x424", 16, 0x424, 0},
      {u"0x424", 0, 0x424, 0},
      {u"0424", 0, 276, 0},
      {u"424;24", 16, 0x424, 0},
      {u"+42", 10, 42, 0},
      {u"\u00A0\u3000\u2028\t7", 10, 7, 0},      // Unicode white space
      {u"\uE000123", 10, 0, 0},                 // a marker stops the skipping
      {u" \uE003 5", 10, 0, 0},
      {u"18446744073709551616", 10, 1844674407370955161u, 2},
      {u"18446744073709551615", 10, 18446744073709551615u, 0},
      {u"-18446744073709551616", 10, 1844674407370955161u, 3},
      {u"zz", 36, 35 * 36 + 35, 0},
      {u"1019", 2, 5, 0},
      {u"-", 10, 0, 1},
      {u"x", 16, 0, 0},
      {u"0x", 16, 0, 0},
      {u"", 10, 0, 0},
      {u"12", -3, 0, 0},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo.begin(), p.besedilo.end()) + " base " + std::to_string(p.osnova));
    // Exactly as long as the text: a read past it is caught.
    std::vector<char16_t> tocno(p.besedilo.begin(), p.besedilo.end());
    BYTE z = 0xFF;
    EXPECT_EQ(PretvoriVPredznacenoStevilo(tocno.data(), tocno.size(), p.osnova, &z), p.vrednost);
    EXPECT_EQ(z, p.zastavice);
  }
  // The count and a NUL both end the text.
  BYTE z = 0;
  EXPECT_EQ(PretvoriVPredznacenoStevilo(u"12345", 3, 10, &z), 123u);
  EXPECT_EQ(PretvoriVPredznacenoStevilo(u"12\0" u"45", 5, 10, &z), 12u);
  EXPECT_EQ(PretvoriVPredznacenoStevilo(u"12", 0, 10, &z), 0u);
}

// A module whose string block 1 (strings 0 to 15) is given raw.
std::unique_ptr<plat::MemoryModule> ModulZBlokom(std::vector<BYTE> blok) {
  auto m = std::make_unique<plat::MemoryModule>();
  m->AddResource(plat::RT_STRING, 1, plat::LANG_USER_DEFAULT, std::move(blok));
  return m;
}

TEST(DodajVir, AppendsTheEntryWithoutAClosingNul) {
  std::u16string_view vnosi[16] = {u"nic", std::u16string_view(u"ena\0", 4), u""};
  plat::MemoryModule m;
  m.AddResource(plat::RT_STRING, 1, plat::LANG_USER_DEFAULT, plat::BuildStringTableBlock(vnosi));
  RNizU niz(u"> ");
  EXPECT_EQ(DodajVir(niz, &m, 1), 5u);
  EXPECT_EQ(niz.Pogled(), u"> ena");
  DodajVir(niz, &m, 0);
  EXPECT_EQ(niz.Pogled(), u"> enanic");
  // An empty entry, a missing table and a missing module change nothing.
  DodajVir(niz, &m, 2);
  DodajVir(niz, &m, 17);
  DodajVir(niz, nullptr, 0);
  EXPECT_EQ(niz.Pogled(), u"> enanic");
}

TEST(DodajVir, LengthRunningPastTheBlockAppendsNothing) {
  // Entry 0 is "ab"; entry 1 claims 40 units of which 1 is there.
  auto m = ModulZBlokom({2, 0, 'a', 0, 'b', 0, 40, 0, 'c', 0});
  RNizU niz;
  DodajVir(niz, m.get(), 0);
  EXPECT_EQ(niz.Pogled(), u"ab");
  DodajVir(niz, m.get(), 1);
  DodajVir(niz, m.get(), 5);  // behind the lying entry
  EXPECT_EQ(niz.Pogled(), u"ab");
  // A block cut inside a length.
  auto kratek = ModulZBlokom({2, 0, 'a', 0, 'b', 0, 1});
  DodajVir(niz, kratek.get(), 1);
  EXPECT_EQ(niz.Pogled(), u"ab");
}

TEST(OblikujVir, FormatsOnlyWhatTheArgumentsAllow) {
  std::u16string_view vnosi[16] = {u"Glas %s, hitrost %d.", u"Slabo: %s %n %d %%", u"Brez"};
  plat::MemoryModule m;
  m.AddResource(plat::RT_STRING, 1, 0x0424, plat::BuildStringTableBlock(vnosi));
  RNizU niz(u"staro");
  EXPECT_EQ(OblikujVir(niz, &m, 0, 0x0424, u"Kelvo", 3), 22u);
  EXPECT_EQ(niz.Pogled(), u"Glas Kelvo, hitrost 3.");
  // A number for %s, a conversion no argument is left for, and %n: shown
  // as they stand.
  OblikujVir(niz, &m, 1, 0x0424, 5);
  EXPECT_EQ(niz.Pogled(), u"Slabo: %s %n 5 %");
  // Another language, or a missing string: an empty text.
  OblikujVir(niz, &m, 0, 0x0409, u"Kelvo", 3);
  EXPECT_TRUE(niz.Prazen());
  niz.Nastavi(u"x");
  OblikujVir(niz, &m, 40, 0x0424);
  EXPECT_TRUE(niz.Prazen());
}

}  // namespace
