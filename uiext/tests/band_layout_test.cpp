// The rebar's band layout records over a rebar made of a list: saving up
// to three bands, and applying records position by position with their
// refusals, unknown ids, short buffers and every declared size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "uiext/band_layout.h"

namespace {

// Bands in order; every call is logged, and any step can be refused.
class Vrstica : public PasoviVrstice {
 public:
  explicit Vrstica(std::vector<PodatkiPasu> pasovi) : pasovi_(std::move(pasovi)) {}

  UINT SteviloPasov() const override { return static_cast<UINT>(pasovi_.size()); }
  int IdVPolozaj(UINT id) const override {
    ++iskanja;
    for (std::size_t i = 0; i < pasovi_.size(); ++i) {
      if (pasovi_[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }
  bool PremakniPas(UINT od, UINT kam) override {
    dnevnik += "move " + std::to_string(od) + ">" + std::to_string(kam) + ";";
    if (zavrniPremik || od >= pasovi_.size() || kam >= pasovi_.size()) return false;
    const PodatkiPasu p = pasovi_[od];
    pasovi_.erase(pasovi_.begin() + od);
    pasovi_.insert(pasovi_.begin() + kam, p);
    return true;
  }
  bool PreberiPas(UINT polozaj, PodatkiPasu* pas) const override {
    if (zavrniBranje || polozaj >= pasovi_.size()) return false;
    *pas = pasovi_[polozaj];
    return true;
  }
  bool NastaviPas(UINT polozaj, const PodatkiPasu& pas, bool prazno) override {
    dnevnik += (prazno ? "empty " : "set ") + std::to_string(polozaj) + ";";
    if (zavrniNastavitev || polozaj >= pasovi_.size()) return false;
    if (!prazno) {
      pasovi_[polozaj].cx = pas.cx;
      pasovi_[polozaj].slog = pas.slog;
    }
    return true;
  }

  // "id:cx:style" of every band in order.
  std::string Opis() const {
    std::string s;
    for (const PodatkiPasu& p : pasovi_)
      s += std::to_string(p.id) + ":" + std::to_string(p.cx) + ":" + std::to_string(p.slog) + " ";
    return s;
  }

  std::string dnevnik;
  mutable int iskanja = 0;
  bool zavrniPremik = false, zavrniBranje = false, zavrniNastavitev = false;

 private:
  std::vector<PodatkiPasu> pasovi_;
};

void Dodaj(std::vector<BYTE>* b, std::vector<UINT> polja) {
  for (UINT v : polja) {
    for (int i = 0; i < 4; ++i) b->push_back(static_cast<BYTE>(v >> (8 * i)));
  }
}

// Records {16, id, cx, style} for each band given.
std::vector<BYTE> Zapisi(std::vector<std::array<UINT, 3>> pasovi) {
  std::vector<BYTE> b;
  for (const auto& p : pasovi) Dodaj(&b, {16, p[0], p[1], p[2]});
  return b;
}

TEST(BandLayout, SavesUpToThreeBandsInOrder) {
  std::array<BYTE, kPostavitevPasov> zapis;
  zapis.fill(0xAB);
  Vrstica tri({{4, 120, 0x80}, {3, 300, 0x80}, {1, 500, 0x91}});
  ASSERT_TRUE(ZapisiPostavitevPasov(tri, zapis));
  const std::vector<BYTE> pricakovano = Zapisi({{4, 120, 0x80}, {3, 300, 0x80}, {1, 500, 0x91}});
  EXPECT_TRUE(std::equal(zapis.begin(), zapis.end(), pricakovano.begin(), pricakovano.end()));

  // Two bands leave the third record as it was.
  zapis.fill(0xAB);
  Vrstica dva({{7, 1, 2}, {8, 3, 4}});
  ASSERT_TRUE(ZapisiPostavitevPasov(dva, zapis));
  EXPECT_EQ(zapis[31], 0);
  EXPECT_TRUE(std::all_of(zapis.begin() + 32, zapis.end(), [](BYTE b) { return b == 0xAB; }));

  // A fourth band cannot be saved; a band that cannot be read fails too.
  Vrstica stiri({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});
  EXPECT_FALSE(ZapisiPostavitevPasov(stiri, zapis));
  tri.zavrniBranje = true;
  EXPECT_FALSE(ZapisiPostavitevPasov(tri, zapis));
  Vrstica nic({});
  EXPECT_TRUE(ZapisiPostavitevPasov(nic, zapis));
}

TEST(BandLayout, RestoresOrderWidthsAndStyles) {
  std::array<BYTE, kPostavitevPasov> zapis{};
  Vrstica shranjena({{1, 500, 0x91}, {4, 120, 0x80}, {3, 300, 0x81}});
  ASSERT_TRUE(ZapisiPostavitevPasov(shranjena, zapis));
  Vrstica nova({{4, 10, 0x80}, {3, 10, 0x80}, {1, 10, 0x91}});
  ASSERT_TRUE(PreberiPostavitevPasov(nova, zapis));
  EXPECT_EQ(nova.Opis(), shranjena.Opis());
  EXPECT_EQ(nova.dnevnik, "move 2>0;set 0;set 1;set 2;");

  // Spare zero records behind the band count are never read.
  Vrstica ena({{9, 1, 1}});
  std::vector<BYTE> b = Zapisi({{9, 70, 5}});
  b.resize(kPostavitevPasov, 0);
  EXPECT_TRUE(PreberiPostavitevPasov(ena, b));
  EXPECT_EQ(ena.Opis(), "9:70:5 ");
  Vrstica nic({});
  EXPECT_TRUE(PreberiPostavitevPasov(nic, {}));
}

TEST(BandLayout, UnknownIdLeavesItsPosition) {
  Vrstica v({{1, 10, 0}, {3, 10, 0}, {4, 10, 0}});
  ASSERT_TRUE(PreberiPostavitevPasov(v, Zapisi({{99, 50, 7}, {3, 60, 8}, {4, 70, 9}})));
  EXPECT_EQ(v.Opis(), "1:10:0 3:60:8 4:70:9 ");
  EXPECT_EQ(v.dnevnik, "set 1;set 2;");
}

TEST(BandLayout, ShortBuffersApplyWhatTheyHoldAndFail) {
  struct Primer {
    const char* ime;
    std::vector<BYTE> zapis;
    std::string dnevnik;
  };
  std::vector<BYTE> dvaInPol = Zapisi({{1, 11, 0}, {2, 22, 0}});
  dvaInPol.insert(dvaInPol.end(), {16, 0});  // a size cut to two bytes
  std::vector<BYTE> predolg = Zapisi({{1, 11, 0}});
  Dodaj(&predolg, {24, 2, 22, 0});  // declares more than is left
  const Primer primeri[] = {
      {"32 bytes", Zapisi({{1, 11, 0}, {2, 22, 0}}), "set 0;set 1;"},
      {"34 bytes", dvaInPol, "set 0;set 1;"},
      {"past the end", predolg, "set 0;"},
      {"empty", {}, ""},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    Vrstica v({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    EXPECT_FALSE(PreberiPostavitevPasov(v, p.zapis));
    EXPECT_EQ(v.dnevnik, p.dnevnik);
  }
}

// The first record declares its size; two whole records follow it.
TEST(BandLayout, DeclaredSizes) {
  struct Primer {
    UINT velikost;
    bool uspeh;
    std::string dnevnik;
    std::string pasovi;
  };
  const Primer primeri[] = {
      {0, false, "", "1:1:0 2:2:0 3:3:0 "},  // would apply the same record at every position
      {4, false, "", "1:1:0 2:2:0 3:3:0 "},
      {15, false, "", "1:1:0 2:2:0 3:3:0 "},
      {16, true, "move 2>0;set 0;set 1;set 2;", "3:99:9 1:11:0 2:22:0 "},
      {20, true, "empty 0;set 1;set 2;", "1:1:0 2:22:0 3:33:0 "},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.velikost);
    std::vector<BYTE> b;
    Dodaj(&b, {p.velikost, 3, 99, 9});
    b.resize(std::max<std::size_t>(p.velikost, 16), 0x77);
    const std::vector<BYTE> ostala = p.velikost == 16 ? Zapisi({{1, 11, 0}, {2, 22, 0}})
                                                      : Zapisi({{2, 22, 0}, {3, 33, 0}});
    b.insert(b.end(), ostala.begin(), ostala.end());
    Vrstica v({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    EXPECT_EQ(PreberiPostavitevPasov(v, b), p.uspeh);
    EXPECT_EQ(v.dnevnik, p.dnevnik);
    EXPECT_EQ(v.Opis(), p.pasovi);
    if (p.velikost < 16) {
      EXPECT_EQ(v.iskanja, 0);  // failed before any field was read
    }
  }
}

TEST(BandLayout, RefusedStepsFail) {
  const std::vector<BYTE> b = Zapisi({{2, 5, 0}, {1, 6, 0}});
  Vrstica premik({{1, 1, 0}, {2, 2, 0}});
  premik.zavrniPremik = true;
  EXPECT_FALSE(PreberiPostavitevPasov(premik, b));
  EXPECT_EQ(premik.dnevnik, "move 1>0;");
  Vrstica nastavitev({{2, 1, 0}, {1, 2, 0}});
  nastavitev.zavrniNastavitev = true;
  EXPECT_FALSE(PreberiPostavitevPasov(nastavitev, b));
  EXPECT_EQ(nastavitev.dnevnik, "set 0;");
}

}  // namespace
