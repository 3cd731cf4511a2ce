#include "base/resource_register.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Imena(const RBazaVirov& baza) {
  std::vector<std::u16string> imena;
  for (auto* v = baza.Prvi(); v; v = v->Naslednji) imena.emplace_back(v->Vrednost.Ime);
  return imena;
}

T_KNJIZNICAVIROV Knjiznica(const char16_t* ime, std::uint64_t modul) {
  return T_KNJIZNICAVIROV{modul, 0x424, ime, 0};
}

TEST(BazaVirovTest, KeepsOneEntryPerNameInCaseFreeOrder) {
  RBazaVirov baza;
  for (const char16_t* ime : {u"Slovenscina.zjv", u"angleski.zjv", u"ČEŠKI.zjv", u"Nemski.zjv"})
    ASSERT_NE(baza.VstaviUrejeno(baza.NovVozel(Knjiznica(ime, 1))), nullptr);
  // The same names in other cases find the entries already there.
  for (const char16_t* ime : {u"SLOVENSCINA.ZJV", u"češki.zjv"}) {
    auto* nov = baza.NovVozel(Knjiznica(ime, 2));
    auto* obstojec = baza.VstaviUrejeno(nov);
    ASSERT_NE(obstojec, nov);
    EXPECT_EQ(obstojec->Vrednost.Modul, 1u);
    baza.SprostiVozel(nov);
  }
  EXPECT_EQ(baza.Stevilo(), 4u);
  // "Č" folds to "č" (U+010D), which sorts after every ASCII letter.
  EXPECT_EQ(Imena(baza), (std::vector<std::u16string>{u"angleski.zjv", u"Nemski.zjv",
                                                      u"Slovenscina.zjv", u"ČEŠKI.zjv"}));
  // Dodaj inserts in order without refusing equal names.
  baza.Dodaj(baza.NovVozel(Knjiznica(u"NEMSKI.zjv", 3)));
  EXPECT_EQ(baza.Stevilo(), 5u);
}

TEST(BazaVirovTest, FindsByNameAndMissesMissingNames) {
  RBazaVirov baza;
  for (const char16_t* ime : {u"b.zjv", u"d.zjv", u"f.zjv"})
    baza.VstaviUrejeno(baza.NovVozel(Knjiznica(ime, 9)));
  auto* d = baza.NajdiIme(u"D.ZJV");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::u16string(d->Vrednost.Ime), u"d.zjv");
  EXPECT_EQ(baza.NajdiIme(u"c.zjv"), nullptr);
  EXPECT_EQ(baza.NajdiIme(u"z.zjv"), nullptr);
  EXPECT_EQ(baza.Najdi(baza.Zadnji(), Knjiznica(u"B.zjv", 0), false)->Vrednost.Ime,
            std::u16string_view(u"b.zjv"));
  // A null name reads as the empty one, which sorts first.
  baza.VstaviUrejeno(baza.NovVozel(Knjiznica(nullptr, 0)));
  EXPECT_EQ(baza.Prvi()->Vrednost.Ime, nullptr);
  EXPECT_EQ(baza.NajdiIme(u""), baza.Prvi());
  baza.Pocisti();
  EXPECT_TRUE(baza.Prazen());
}

}  // namespace
