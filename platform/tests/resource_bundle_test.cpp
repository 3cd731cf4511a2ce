// Resource bundles: round trips of the file and of every typed block,
// look-ups by language, truncated and lying files, loading by name and the
// version information.
#include "platform/resource_bundle.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <tuple>

#include "platform/last_error.h"
#include "platform/resource_formats.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

// Serializes the writer into a fresh vector. A failing Write is recorded as a test failure, not an
// abort, and whatever bytes it left are still returned.
std::vector<BYTE> Napisi(const BundleWriter& w) {
  std::vector<BYTE> f;
  EXPECT_TRUE(w.Write(&f));
  return f;
}

// A PNG header of the given size and colour type (2 RGB, 6 RGBA): enough
// for the block's checks, which read the header only.
std::vector<BYTE> Png(DWORD w, DWORD h, BYTE barva, BYTE globina = 8) {
  std::vector<BYTE> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (DWORD v : {w, h}) {
    // Width, then height, each written as four bytes with the most significant first (shifts 24,
    // 16, 8, 0): 32 becomes 0, 0, 0, 32.
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<BYTE>(v >> s));
  }
  // Bit depth comes before the colour type, so Png(16, 16, 6, 16) asks for 16-bit RGBA.
  b.insert(b.end(), {globina, barva, 0, 0, 0, 1, 2, 3, 4});
  return b;
}

// Only the height and width bytes depend on the arguments. Each is stored high byte first, with
// the height ahead of the width.
std::vector<BYTE> Jpeg(WORD w, WORD h) {
  return {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 11, 8,
          static_cast<BYTE>(h >> 8), static_cast<BYTE>(h), static_cast<BYTE>(w >> 8), static_cast<BYTE>(w),
          3, 1, 0x22, 0, 0xFF, 0xD9};
}

// Builds the bundle shared by several tests: two translations, a string table under both
// languages, and a 3-byte RCDATA block and a two-control dialog under the first language only.
BundleWriter Primer() {
  BundleWriter w;
  w.AddTranslation(0x0424, 1250);
  w.AddTranslation(0x0409, 1252);
  // The 14 entries not listed stay empty views, so the block still has sixteen entries.
  std::u16string_view nizi[16] = {u"nič", u"ena"};
  w.AddResource(RT_STRING, 1, 0x0424, BuildStringTableBlock(nizi));
  // An empty span gives sixteen empty entries: 16 × 2 = 32 bytes, the size checked for 0x0409
  // below.
  w.AddResource(RT_STRING, 1, 0x0409, BuildStringTableBlock(std::span<const std::u16string_view>()));
  // Present only under 0x0424, so asking for it under 0x0409 must fail rather than fall back.
  w.AddResource(RT_RCDATA, 25088, 0x0424, {1, 2, 3});
  DialogTemplate d;
  d.caption = u"Nastavitve";
  d.fontSize = 9;
  d.fontFace = u"Sans";
  d.cx = 200;
  d.cy = 100;
  d.controls = {{ControlKind::DefaultButton, 1, 10, 80, 50, 14, 0, u"V redu"},
                {ControlKind::Slider, 0x3E9, 5, 5, 190, 20, 0x10, u""}};
  w.AddResource(RT_DIALOG, 0x6F02, 0x0424, EncodeDialog(d));
  return w;
}

TEST(Svezenj, RoundTripAndLookUpByLanguage) {
  std::string razlog;
  // The file name given is what FileName reports, and razlog receives the reason when loading
  // fails.
  auto m = BundleModule::FromBytes(Napisi(Primer()), u"/x/BralkoSL.zjv", &razlog);
  ASSERT_TRUE(m) << razlog;
  // Pairs come back in the order AddTranslation was called.
  EXPECT_EQ(m->Translations(), (std::vector<TranslationPair>{{0x0424, 1250}, {0x0409, 1252}}));
  EXPECT_EQ(m->FileName(), u"/x/BralkoSL.zjv");
  // Two string tables, the RCDATA block and the dialog; none was rejected as undecodable.
  EXPECT_EQ(m->Entries().size(), 4u);
  EXPECT_EQ(m->Rejected(), 0u);

  std::span<const BYTE> blok;
  // Exact languages find their own; the neutral and the user's default
  // find the bundle's first language; any other finds nothing.
  ASSERT_TRUE(m->FindResource(RT_STRING, 1, 0x0424, &blok));
  // Sixteen 2-byte counts plus three UTF-16 units each for u"nič" and u"ena": 32 + 6 + 6 = 44.
  EXPECT_EQ(blok.size(), 2u * 16 + 2 * 3 + 2 * 3);
  ASSERT_TRUE(m->FindResource(RT_STRING, 1, 0x0409, &blok));
  EXPECT_EQ(blok.size(), 32u);
  for (LANGID nevtralni : {LANG_NEUTRAL, LANG_USER_DEFAULT}) {
    ASSERT_TRUE(m->FindResource(RT_STRING, 1, nevtralni, &blok));
    // 44 bytes is the 0x0424 table, not the 32-byte 0x0409 one, so the first translation added is
    // the one taken.
    EXPECT_EQ(blok.size(), 44u);
    ASSERT_TRUE(m->FindResource(RT_RCDATA, 25088, nevtralni, &blok));
  }
  EXPECT_FALSE(m->FindResource(RT_STRING, 1, 0x0407, &blok));
  EXPECT_FALSE(m->FindResource(RT_RCDATA, 25088, 0x0409, &blok));
  EXPECT_FALSE(m->FindResource(RT_STRING, 2, LANG_NEUTRAL, &blok));

  ASSERT_TRUE(m->FindResource(RT_DIALOG, 0x6F02, LANG_NEUTRAL, &blok));
  DialogTemplate d;
  // The dialog block survives the bundle intact: decoding it gives back the caption, both controls
  // and the slider's flags.
  ASSERT_TRUE(DecodeDialog(blok, &d));
  EXPECT_EQ(d.caption, u"Nastavitve");
  ASSERT_EQ(d.controls.size(), 2u);
  EXPECT_EQ(d.controls[0].text, u"V redu");
  EXPECT_EQ(d.controls[1].flags, 0x10u);
}

TEST(Svezenj, TypedBlocksRoundTrip) {
  // Popups nested two levels deep, a separator and combined check and grey flags exercise the
  // recursive encoding. The decoded tree must equal the original item for item.
  std::vector<MenuItem> meni = {
      {MF_POPUP, 0, u"&Datoteka", {{0, 0xE101, u"&Odpri...\tCtrl+O", {}}, {MF_SEPARATOR, 0, u"", {}},
                                   {MF_CHECKED | MF_GRAYED, 0xE102, u"&Shrani", {}},
                                   {MF_POPUP, 0, u"Nedavne", {{0, 0xE110, u"1", {}}}}}},
      {0, 0xE140, u"&O programu", {}}};
  std::vector<MenuItem> meniNazaj;
  ASSERT_TRUE(DecodeMenu(EncodeMenu(meni), &meniNazaj));
  EXPECT_EQ(meniNazaj, meni);

  std::vector<Accelerator> tipke = {{FCONTROL, 'O', 0xE101}, {FCONTROL | FSHIFT, 0x70, 0xE146}};
  std::vector<Accelerator> tipkeNazaj;
  ASSERT_TRUE(DecodeAccelerators(EncodeAccelerators(tipke), &tipkeNazaj));
  EXPECT_EQ(tipkeNazaj, tipke);

  Toolbar vrstica{16, 15, {0xE100, 0, 0xE101}};
  Toolbar vrsticaNazaj;
  ASSERT_TRUE(DecodeToolbar(EncodeToolbar(vrstica), &vrsticaNazaj));
  EXPECT_EQ(vrsticaNazaj, vrstica);

  struct Slika {
    std::vector<BYTE> datoteka;
    PictureFormat oblika;
    bool alfa, kljuc;
  };
  // An RGBA PNG reports alpha, an RGB PNG reports a key colour instead, and a JPEG reports
  // neither.
  const Slika slike[] = {{Png(32, 32, 6), PictureFormat::Png, true, false},
                         {Png(16, 15, 2), PictureFormat::Png, false, true},
                         {Jpeg(256, 128), PictureFormat::Jpeg, false, false}};
  for (const Slika& s : slike) {
    std::vector<BYTE> blok;
    // The hot spot (3, 4) is stored alongside the image and must come back unchanged.
    ASSERT_TRUE(EncodePicture(s.datoteka, 3, 4, &blok));
    Picture p;
    ASSERT_TRUE(DecodePicture(blok, &p));
    EXPECT_EQ(p.format, s.oblika);
    EXPECT_EQ(p.alpha, s.alfa);
    EXPECT_EQ(p.keyColour, s.kljuc);
    EXPECT_EQ(p.hotX, 3);
    // The image file is kept whole inside the block, byte for byte.
    EXPECT_EQ(p.image.size(), s.datoteka.size());
  }
  std::vector<BYTE> blok;
  // In a 16-pixel-wide image x runs from 0 to 15, so x = 16 lies just outside.
  EXPECT_FALSE(EncodePicture(Png(16, 16, 6), 16, 0, &blok));   // hot spot outside
  EXPECT_FALSE(EncodePicture(Png(16, 16, 3), 0, 0, &blok));    // palette
  EXPECT_FALSE(EncodePicture(Png(16, 16, 6, 16), 0, 0, &blok)); // 16-bit
  EXPECT_FALSE(EncodePicture(Png(5000, 16, 6), 0, 0, &blok));   // too large
  EXPECT_FALSE(EncodePicture(Png(0, 16, 6), 0, 0, &blok));
}

TEST(Svezenj, EveryCutOfAFileIsRefused) {
  const std::vector<BYTE> cela = Napisi(Primer());
  // Every prefix from 0 bytes up to one short of the whole file is tried, so each header field and
  // each block is cut at each of its bytes.
  for (std::size_t n = 0; n < cela.size(); ++n) {
    // Exactly n bytes, so that a read past them is caught.
    std::vector<BYTE> del(cela.begin(), cela.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(BundleModule::FromBytes(std::move(del))) << n;
  }
}

// Writes v as four little-endian bytes at mesto; the caller must leave four bytes of room there.
void Postavi32(std::vector<BYTE>& f, std::size_t mesto, DWORD v) {
  for (int i = 0; i < 4; ++i) f[mesto + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

TEST(Svezenj, LyingFilesAreRefused) {
  const std::vector<BYTE> cela = Napisi(Primer());
  // Directory entries follow the header and the two 4-byte translation pairs. Each entry is 16
  // bytes, with its sort key in bytes 0–5, its offset at 8 and its length at 12, as the lies below
  // use them.
  const std::size_t imenik = kBundleHeaderSize + 8;  // two pairs
  struct Laz {
    const char* opis;
    std::function<void(std::vector<BYTE>&)> spremeni;
  };
  // Header fields touched: magic at byte 0, version at 4, reserved at 6, translation byte count at
  // 8, resource count at 12 and file length at 16. The huge variants must be refused just like the
  // small ones.
  const Laz lazi[] = {
      {"magic", [](auto& f) { f[0] = 'X'; }},
      {"version", [](auto& f) { f[4] = 2; }},
      {"reserved", [](auto& f) { f[6] = 1; }},
      {"translation bytes", [&](auto& f) { Postavi32(f, 8, static_cast<DWORD>(f.size())); }},
      {"translation bytes huge", [](auto& f) { Postavi32(f, 8, 0xFFFFFFF0u); }},
      {"resource count", [](auto& f) { Postavi32(f, 12, 1000); }},
      {"resource count huge", [](auto& f) { Postavi32(f, 12, 0x10000000u); }},
      {"file length", [](auto& f) { Postavi32(f, 16, static_cast<DWORD>(f.size() + 1)); }},
      {"offset past the end", [&](auto& f) { Postavi32(f, imenik + 8, static_cast<DWORD>(f.size())); }},
      {"offset into the directory", [&](auto& f) { Postavi32(f, imenik + 8, static_cast<DWORD>(imenik)); }},
      {"length past the end", [&](auto& f) { Postavi32(f, imenik + 12, 0xFFFFFFFFu); }},
      {"unsorted", [&](auto& f) { std::swap_ranges(f.begin() + imenik, f.begin() + imenik + 6, f.begin() + imenik + 16); }},
      {"twice", [&](auto& f) { std::copy(f.begin() + imenik, f.begin() + imenik + 6, f.begin() + imenik + 16); }},
  };
  for (const Laz& l : lazi) {
    // Each lie starts from a fresh copy, so exactly one field is wrong per case.
    std::vector<BYTE> f = cela;
    l.spremeni(f);
    std::string razlog;
    EXPECT_FALSE(BundleModule::FromBytes(f, {}, &razlog)) << l.opis;
    EXPECT_FALSE(razlog.empty()) << l.opis;
  }
}

// Each undecodable block is dropped and counted while the bundle itself still loads; only the
// plain RCDATA block stays.
TEST(Svezenj, BlockThatDoesNotDecodeIsLeftOut) {
  BundleWriter w;
  w.AddTranslation(0x0424, 1250);
  // The first entry claims 40 characters but only one follows.
  w.AddResource(RT_STRING, 1, 0x0424, {40, 0, 'a', 0});  // a length past the block
  w.AddResource(RT_MENU, 1, 0x0424, {1, 0, 0x10, 0, 0, 0, 0, 0, 5, 0});  // a popup without items
  w.AddResource(RT_BITMAP, 2, 0x0424, {});
  // A toolbar whose first dimension is zero.
  w.AddResource(RT_TOOLBAR, 3, 0x0424, EncodeToolbar({0, 15, {1}}));
  w.AddResource(RT_ACCELERATOR, 4, 0x0424, {2, 0, 0, 0, 'A', 0, 1, 0});  // two claimed, one there
  std::vector<BYTE> slika;
  ASSERT_TRUE(EncodePicture(Png(8, 8, 6), 0, 0, &slika));
  Postavi32(slika, 8, 9);  // width unlike the image's
  w.AddResource(RT_ICON, 5, 0x0424, slika);
  DialogTemplate d;
  d.controls.resize(1);
  std::vector<BYTE> dialog = EncodeDialog(d);
  // With a single default control, the control's kind byte sits 18 bytes from the end of the
  // encoding.
  dialog[dialog.size() - 18] = 99;  // unknown kind
  w.AddResource(RT_DIALOG, 6, 0x0424, dialog);
  // The top popup plus kMenuMaxDepth nested ones, one level more than kMenuMaxDepth.
  std::vector<MenuItem> globok(1, {MF_POPUP, 0, u"", {}});
  MenuItem* p = &globok[0];
  for (int i = 0; i < kMenuMaxDepth; ++i) {
    p->items.push_back({MF_POPUP, 0, u"", {}});
    p = &p->items[0];
  }
  w.AddResource(RT_MENU, 7, 0x0424, EncodeMenu(globok));
  w.AddResource(RT_RCDATA, 8, 0x0424, {9});
  auto m = BundleModule::FromBytes(Napisi(w));
  ASSERT_TRUE(m);
  // Nine blocks were added and all but the RCDATA one fail to decode: 9 − 1 = 8.
  EXPECT_EQ(m->Rejected(), 8u);
  ASSERT_EQ(m->Entries().size(), 1u);
  EXPECT_EQ(m->Entries()[0].type, RT_RCDATA);
}

// Gives each test its own temporary folder, created in SetUp and removed with its contents in
// TearDown.
class SvezenjVMapi : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so vzorec then holds the created folder's path.
    char vzorec[] = "/tmp/lyr-zjv-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Mapa = vzorec;
  }
  void TearDown() override { fs::remove_all(m_Mapa); }
  std::u16string Zapisi(const char* ime, const std::vector<BYTE>& f) {
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(m_Mapa / ime, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    return (m_Mapa / ime).u16string();
  }
  fs::path m_Mapa;
};

TEST_F(SvezenjVMapi, LoadingByNameAndVersionInformation) {
  const std::u16string dober = Zapisi("a.zjv", Napisi(Primer()));
  HMODULE m = LoadLibraryExW(dober.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(m, nullptr);
  // The HMODULE is used directly as the loaded module and reports the path it was loaded from.
  EXPECT_EQ(m->FileName(), dober);
  EXPECT_TRUE(FreeLibrary(m));
  // After the first FreeLibrary the handle is gone, so a second call fails.
  EXPECT_FALSE(FreeLibrary(m));
  EXPECT_EQ(GetLastError(), 6u);

  // A file that exists but is not a bundle fails with a different last error from a missing one.
  EXPECT_EQ(LoadLibraryExW(Zapisi("b.zjv", {1, 2, 3}).c_str(), nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), 13u);
  EXPECT_EQ(LoadLibraryW((m_Mapa / "ni.zjv").u16string().c_str()), nullptr);
  EXPECT_EQ(GetLastError(), 2u);
  EXPECT_EQ(LoadLibraryW(u"UxTheme.dll"), nullptr);
  EXPECT_EQ(GetLastError(), 126u);
  EXPECT_EQ(LoadLibraryW((m_Mapa / "libni.so").u16string().c_str()), nullptr);

  DWORD rocaj = 1;
  const DWORD velikost = GetFileVersionInfoSizeW(dober.c_str(), &rocaj);
  // The size is 8 bytes plus the translation value: 8 + two 4-byte pairs = 16. The 2-byte value
  // below gives 8 + 2 = 10.
  ASSERT_EQ(velikost, 16u);
  std::vector<BYTE> podatki(velikost);
  ASSERT_TRUE(GetFileVersionInfoW(dober.c_str(), rocaj, velikost, podatki.data()));
  void* vrednost = nullptr;
  UINT dolzina = 0;
  ASSERT_TRUE(VerQueryValueW(podatki.data(), u"\\VarFileInfo\\Translation", &vrednost, &dolzina));
  ASSERT_EQ(dolzina, 8u);
  // The first pair's language 0x0424 is stored low byte first.
  EXPECT_EQ(static_cast<BYTE*>(vrednost)[0], 0x24);
  EXPECT_FALSE(VerQueryValueW(podatki.data(), u"\\StringFileInfo", &vrednost, &dolzina));
  // A buffer one byte short of the reported size is refused.
  EXPECT_FALSE(GetFileVersionInfoW(dober.c_str(), 0, velikost - 1, podatki.data()));
  EXPECT_EQ(GetFileVersionInfoSizeW(Zapisi("c.bin", {0, 1}).c_str(), nullptr), 0u);
  EXPECT_EQ(GetLastError(), 1813u);

  // A 2-byte translation value is there, only shorter than a pair.
  BundleWriter kratek;
  kratek.SetTranslationValue({0x24, 0x04});
  const std::u16string pol = Zapisi("d.zjv", Napisi(kratek));
  EXPECT_EQ(GetFileVersionInfoSizeW(pol.c_str(), nullptr), 10u);
  HMODULE k = LoadLibraryW(pol.c_str());
  ASSERT_NE(k, nullptr);
  // A 2-byte value is counted in the size but holds no whole 4-byte pair, so no translation is
  // reported.
  EXPECT_TRUE(static_cast<BundleModule*>(k)->Translations().empty());
  FreeLibrary(k);

  // A module with embedded resources answers for its path.
  auto lastni = BundleModule::FromBytes(Napisi(Primer()), u"/opt/x/bralko");
  // Once registered, the path answers version queries with no file there; after unregistering it
  // answers 0 again.
  RegisterEmbeddedModule(lastni.get());
  EXPECT_EQ(GetFileVersionInfoSizeW(u"/opt/x/bralko", nullptr), 16u);
  UnregisterEmbeddedModule(lastni.get());
  EXPECT_EQ(GetFileVersionInfoSizeW(u"/opt/x/bralko", nullptr), 0u);
}

TEST_F(SvezenjVMapi, FifoNamedLikeABundleIsSkippedWithoutWaiting) {
  // Opening a FIFO for reading waits for a writer: each load runs on its own
  // thread, and a load still waiting after two seconds is released by
  // opening the FIFO's other end, so that a failure ends instead of hanging.
  for (const char* ime : {"BralkoX.zjv", "TonjakX.zjv", "libvisemes.so"}) {
    SCOPED_TRACE(ime);
    const fs::path pot = m_Mapa / ime;
    ASSERT_EQ(mkfifo(pot.c_str(), 0600), 0);
    const std::u16string pot16 = pot.u16string();
    // The lambda captures pot16 by reference; get() below is reached before the iteration ends, so
    // pot16 stays alive.
    auto nalaganje = std::async(std::launch::async, [&] {
      HMODULE m = LoadLibraryExW(pot16.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
      const DWORD napaka = GetLastError();
      const DWORD velikost = GetFileVersionInfoSizeW(pot16.c_str(), nullptr);
      return std::make_tuple(m, napaka, velikost);
    });
    bool obviselo = false;
    while (nalaganje.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
      obviselo = true;
      // Opening for writing with O_NONBLOCK never blocks this thread. It fails at once when
      // nothing has the FIFO open for reading, and otherwise succeeds, which lets a reader blocked
      // in open return.
      const int konec = open(pot.c_str(), O_WRONLY | O_NONBLOCK);
      if (konec >= 0) close(konec);
    }
    EXPECT_FALSE(obviselo) << "the load opened the FIFO and waited for a writer";
    const auto [m, napaka, velikost] = nalaganje.get();
    EXPECT_EQ(m, nullptr);
    EXPECT_NE(napaka, 0u);
    EXPECT_EQ(velikost, 0u);
  }
}

}  // namespace
