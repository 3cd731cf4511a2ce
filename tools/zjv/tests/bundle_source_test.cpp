// The bundle compiler: a source with every type read back through the
// loader and the dump, and the errors of malformed sources with their
// lines.
#include "tools/zjv/bundle_source.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "platform/resource_formats.h"
#include "platform/utf8.h"
#include "uiext/pixels.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder holding two input files. The compiler reads relative
// names in the sources from this folder.
class Prevajalnik : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing X's in place, so the array must be writable. Afterwards it
    // holds the name of the folder it created.
    char vzorec[] = "/tmp/lyr-zjvsrc-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Mapa = vzorec;
    // A PNG header is all the compiler reads of a picture.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0, 16, 0, 0, 0, 15, 8, 6, 0, 0, 0, 1, 2, 3, 4};
    // A file holding only a PNG header. The tests use it as a picture whose size is read from that
    // header.
    std::ofstream(m_Mapa / "a.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    // An 11-byte file that is not a PNG. It serves as raw data and as a picture of the wrong kind.
    std::ofstream(m_Mapa / "glava.x", std::ios::binary) << "xof 0303txt";
  }
  // Removes the folder together with everything a test made inside it, including the pipe, the
  // link and subfolders.
  void TearDown() override { fs::remove_all(m_Mapa); }

  // A PNG of w x h pixels, every pixel (blue, green, red, alpha) given.
  void Slika(const std::string& ime, int w, int h, int bitov, std::array<BYTE, 4> piksel) {
    SlikovniMedpomnilnik s = SlikovniMedpomnilnik::Ustvari(w, h, bitov);
    for (int y = 0; y < h; ++y) {
      // Every pixel gets the first bitov / 8 bytes of piksel. At 24 bits the fourth byte is never
      // used, and pixel x = 2 starts at byte 6.
      for (int x = 0; x < w; ++x) std::memcpy(s.Vrstica(y) + x * bitov / 8, piksel.data(), bitov / 8);
    }
    // Sets all three channels of pixel (0, 0) to 0xC0.
    if (bitov == 24) std::memset(s.Vrstica(0), 0xC0, 3);  // the key colour at the top left
    std::vector<BYTE> png;
    ASSERT_TRUE(KodirajPng(s, &png));
    std::ofstream(m_Mapa / ime, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }

  // Compiles under the name "vir.txt", so every error begins "vir.txt:LINE:". No file list is
  // collected and no further folders are searched. Returns false on a compile error, with *napaka
  // set, or when the written bytes do not load.
  bool Prevedi(const std::string& vir, std::unique_ptr<plat::BundleModule>* svezenj, std::string* napaka) {
    plat::BundleWriter w;
    if (!zjv::CompileSource(vir, "vir.txt", m_Mapa.string(), &w, napaka)) return false;
    std::vector<BYTE> f;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(w.Write(&f));
    *svezenj = plat::BundleModule::FromBytes(f);
    return *svezenj != nullptr;
  }
  fs::path m_Mapa;
};

TEST_F(Prevajalnik, EveryTypeReadsBack) {
  const std::string vir = R"(# comment
language 0x0424 1250
string 0xE000 "Bralko"
string 28427 "Slovenščina"   # trailing comment
string 28428 "Tab\there, \"quoted\", \u00A0 and \\"
dialog 0x6F02 "Nastavitve" 0 0 200 100 font 9 "Sans"
  control default 1 "V redu" 10 80 50 14
  control checkbox 0x3E9 "&Vedno" 5 5 190 12 flags 0x10
end
menu 1
  popup "&Datoteka"
    item 0xE101 "&Odpri...\tCtrl+O"
    separator
    item 0xE102 "&Shrani" checked grey
  end
end
accelerators 1
  "o" ctrl 0xE101
  F1 0xE146
end
toolbar 1 16 15
  0xE100 0
  0xE101
end
bitmap 28161 "a.png"
cursor 0x6F00 "a.png" hotspot 2 3
data 25088 "glava.x"
)";
  std::unique_ptr<plat::BundleModule> s;
  std::string napaka;
  ASSERT_TRUE(Prevedi(vir, &s, &napaka)) << napaka;
  // The loader refused no entry.
  EXPECT_EQ(s->Rejected(), 0u);
  EXPECT_EQ(s->Entries().size(), 9u);  // two string blocks and seven others

  std::string besedilo;
  ASSERT_TRUE(zjv::DumpResource(*s, plat::RT_STRING, 28427, &besedilo));
  // 28427 is 0x6F0B, and the dump shows both forms followed by the decoded text.
  EXPECT_EQ(besedilo, "string 28427 (0x6F0B) \"Slovenščina\"\n");
  ASSERT_TRUE(zjv::DumpResource(*s, plat::RT_STRING, 28428, &besedilo));
  EXPECT_EQ(besedilo, "string 28428 (0x6F0C) \"Tab\\there, \\\"quoted\\\", \u00A0 and \\\\\"\n");
  // 28429 was never given, so no text is produced for it.
  EXPECT_FALSE(zjv::DumpResource(*s, plat::RT_STRING, 28429, &besedilo));

  std::span<const BYTE> blok;
  // The language statement applies to every resource that follows it, so each lookup uses 0x0424.
  ASSERT_TRUE(s->FindResource(plat::RT_MENU, 1, 0x0424, &blok));
  std::vector<plat::MenuItem> meni;
  ASSERT_TRUE(plat::DecodeMenu(blok, &meni));
  ASSERT_EQ(meni.size(), 1u);
  ASSERT_EQ(meni[0].items.size(), 3u);
  EXPECT_EQ(meni[0].items[0].text, u"&Odpri...\tCtrl+O");
  EXPECT_EQ(meni[0].items[1].flags, plat::MF_SEPARATOR);
  // "checked" and "grey" together become MF_CHECKED | MF_GRAYED on the same item.
  EXPECT_EQ(meni[0].items[2].flags, plat::MF_CHECKED | plat::MF_GRAYED);

  ASSERT_TRUE(s->FindResource(plat::RT_ACCELERATOR, 1, 0x0424, &blok));
  std::vector<plat::Accelerator> tipke;
  ASSERT_TRUE(plat::DecodeAccelerators(blok, &tipke));
  // "o" with ctrl is stored as key 'O' with FCONTROL. F1 is stored as key 0x70 with no flags.
  EXPECT_EQ(tipke, (std::vector<plat::Accelerator>{{plat::FCONTROL, 'O', 0xE101}, {0, 0x70, 0xE146}}));

  ASSERT_TRUE(s->FindResource(plat::RT_CURSOR, 0x6F00, 0x0424, &blok));
  plat::Picture p;
  ASSERT_TRUE(plat::DecodePicture(blok, &p));
  // The width comes from the header written in SetUp, and hotY from "hotspot 2 3".
  EXPECT_EQ(p.width, 16u);
  EXPECT_EQ(p.hotY, 3);

  const std::string vse = zjv::DumpBundle(*s);
  EXPECT_NE(vse.find("language 0x0424 code page 1250\n"), std::string::npos);
  // The dump prints a control's id with four hex digits and its flags with eight.
  EXPECT_NE(vse.find("  control checkbox 0x03E9 \"&Vedno\" 5 5 190 12 flags 0x00000010\n"), std::string::npos);
  // The toolbar item given as 0 shows up as 0x0000 between the two buttons.
  EXPECT_NE(vse.find("toolbar 1 (0x0001) language 0x0424 16x15: 0xE100 0x0000 0xE101\n"), std::string::npos);
  // 11 bytes is the length of "xof 0303txt".
  EXPECT_NE(vse.find("data 25088 (0x6200) language 0x0424 11 bytes\n"), std::string::npos);
}

TEST_F(Prevajalnik, MalformedSourcesNameTheirLine) {
  // Only a regular file is read: a pipe (which would wait for a writer),
  // a device or a folder is named with the reason.
  ASSERT_EQ(mkfifo((m_Mapa / "cev.bin").c_str(), 0600), 0);
  // The link points to a device, so the check must follow it and see that the target is not a
  // regular file.
  fs::create_symlink("/dev/zero", m_Mapa / "nicle.bin");
  fs::create_directory(m_Mapa / "mapa.bin");
  const std::string mapa = m_Mapa.string();
  // Some entries give only the start of the message, because the rest holds a reason or path the
  // test does not fix.
  const std::pair<std::string, std::string> primeri[] = {
      {"language 0x0424 1250\ndata 1 \"cev.bin\"\n",
       "vir.txt:2: cannot read " + mapa + "/cev.bin, which is not a regular file"},
      {"language 0x0424 1250\ndata 1 \"nicle.bin\"\n",
       "vir.txt:2: cannot read " + mapa + "/nicle.bin, which is not a regular file"},
      {"language 0x0424 1250\ndata 1 \"mapa.bin\"\n", "vir.txt:2: cannot read " + mapa + "/mapa.bin, which is a folder"},
      {"string 1 \"a\"\n", "vir.txt:1: no language statement"},
      {"language 0x0424 1250\nfoo 1\n", "vir.txt:2: unknown statement \"foo\""},
      {"language 0x0424 1250\nstring 1 \"a\"\nstring 1 \"b\"\n", "vir.txt:3: string 1 is given twice"},
      {"language 0x0424 1250\nstring 70000 \"a\"\n", "vir.txt:2: malformed string"},
      {"language 0x0424 1250\nstring 0x1G \"a\"\n", "vir.txt:2: malformed string"},
      {"language 0x0424 1250\nstring 1 \"a\n", "vir.txt:2: text without its closing quote"},
      {"language 0x0424 1250\nstring 1 \"\\q\"\n", "vir.txt:2: unknown escape \\q"},
      {"language 0x0424 1250\nstring 1 \"\xC5\"\n", "vir.txt:2: text is not UTF-8"},
      {"language 0x0424 1250\ndialog 1 \"d\" 0 0 10 10\n  control knob 1 \"\" 0 0 1 1\nend\n",
       "vir.txt:3: unknown control kind \"knob\""},
      {"language 0x0424 1250\ndialog 1 \"d\" 0 0 10 10\n", "vir.txt:2: dialog without \"end\""},
      {"language 0x0424 1250\nmenu 1\n  item 5 \"x\" bold\nend\n", "vir.txt:3: unknown item flag"},
      {"language 0x0424 1250\naccelerators 1\n  \"O\" meta 5\nend\n", "vir.txt:3: unknown modifier \"meta\""},
      {"language 0x0424 1250\ntoolbar 1 0 15\nend\n", "vir.txt:3: toolbar images must be 1 to 256 pixels"},
      {"language 0x0424 1250\nbitmap 1 \"glava.x\"\n", "vir.txt:2: glava.x: not an 8-bit RGB or RGBA PNG"},
      {"language 0x0424 1250\nbitmap 1 \"a.png\" hotspot 1 1\n", "vir.txt:2: malformed bitmap"},
      {"language 0x0424 1250\ncursor 1 \"a.png\" hotspot 16 1\n", "vir.txt:2: a.png: not an 8-bit"},
      {"language 0x0424 1250\ndata 1 \"ni.bin\"\n", "vir.txt:2: cannot read"},
      {"language 0x0424 1250\ndata 1 \"glava.x\"\ndata 1 \"glava.x\"\n", "vir.txt:3: data 1 is given twice"},
  };
  // Each error is compared as a prefix of the given length, so messages may carry more text after
  // it.
  for (const auto& [vir, pricakovana] : primeri) {
    std::unique_ptr<plat::BundleModule> s;
    std::string napaka;
    // Each case uses a fresh bundle and a fresh error string.
    EXPECT_FALSE(Prevedi(vir, &s, &napaka)) << vir;
    EXPECT_EQ(napaka.substr(0, pricakovana.size()), pricakovana) << vir;
  }
}

// Strips: pictures side by side as one 32-bit bitmap, from the line or
// from the lines up to "end", by a path relative to the source or absolute.
TEST_F(Prevajalnik, StripsPutPicturesSideBySide) {
  Slika("a32.png", 16, 16, 32, {10, 20, 30, 128});
  // At 24 bits only blue, green and red are copied, so this alpha of 0 never reaches the file. The
  // top left pixel gets the key colour.
  Slika("b24.png", 16, 16, 24, {40, 50, 60, 0});
  Slika("c32.png", 4, 4, 32, {1, 2, 3, 4});
  // The first strip lists its two 16 x 16 pictures on its own line. The second strip lists three 4
  // x 4 pictures on the lines up to "end", the first of them by absolute path.
  const std::string vir = "language 0x0424 1250\nstrip 4 16 \"a32.png\" \"b24.png\"\nstrip 3 4\n  \"" +
                          (m_Mapa / "c32.png").string() + "\"\n  \"c32.png\" \"c32.png\"\nend\n";
  plat::BundleWriter w;
  std::string napaka;
  std::vector<std::string> prebrane;
  ASSERT_TRUE(zjv::CompileSource(vir, "vir.txt", m_Mapa.string(), &w, &napaka, &prebrane)) << napaka;
  // Five reads: a32, b24, and c32 three times. A repeated file is listed once for each time it is
  // read.
  EXPECT_EQ(prebrane.size(), 5u);
  // A relative name is recorded joined to the source's folder.
  EXPECT_EQ(prebrane[0], m_Mapa.string() + "/a32.png");
  std::vector<BYTE> f;
  ASSERT_TRUE(w.Write(&f));
  auto s = plat::BundleModule::FromBytes(f);
  ASSERT_TRUE(s);

  struct Primer {
    WORD id;
    DWORD sirina, visina;
  };
  // Widths are the picture count times the picture size: 2 * 16 = 32 and 3 * 4 = 12.
  for (const Primer& p : {Primer{4, 32, 16}, Primer{3, 12, 4}}) {
    std::span<const BYTE> blok;
    ASSERT_TRUE(s->FindResource(plat::RT_BITMAP, p.id, 0x0424, &blok));
    plat::Picture slika;
    ASSERT_TRUE(plat::DecodePicture(blok, &slika));
    // Both strips are 32-bit with alpha, even though b24 had no alpha of its own.
    EXPECT_TRUE(slika.alpha);
    EXPECT_EQ(slika.width, p.sirina);
    EXPECT_EQ(slika.height, p.visina);
  }
  std::span<const BYTE> blok;
  ASSERT_TRUE(s->FindResource(plat::RT_BITMAP, 4, 0x0424, &blok));
  plat::Picture slika;
  ASSERT_TRUE(plat::DecodePicture(blok, &slika));
  SlikovniMedpomnilnik trak;
  ASSERT_TRUE(DekodirajSliko(slika, &trak));
  auto piksel = [&](int x, int y) {
    std::array<BYTE, 4> b;
    // Four bytes per pixel, so x = 16 starts at byte 64 of the row.
    std::memcpy(b.data(), trak.Vrstica(y) + x * 4, 4);
    return b;
  };
  // The last pixel of the first picture keeps its colour and its alpha of 128.
  EXPECT_EQ(piksel(15, 15), (std::array<BYTE, 4>{10, 20, 30, 128}));
  // x = 16 is the top left pixel of b24, where Slika put the key colour.
  EXPECT_EQ(piksel(16, 0), (std::array<BYTE, 4>{0, 0, 0, 0}));  // the key colour, transparent
  // The rest of b24 gains an opaque alpha of 255.
  EXPECT_EQ(piksel(17, 0), (std::array<BYTE, 4>{40, 50, 60, 255}));
  EXPECT_NE(zjv::DumpBundle(*s).find("bitmap 4 (0x0004) language 0x0424 PNG 32x16 alpha\n"), std::string::npos);
}

TEST_F(Prevajalnik, MalformedStripsNameTheirLine) {
  Slika("a32.png", 16, 16, 32, {10, 20, 30, 128});
  Slika("c32.png", 4, 4, 32, {1, 2, 3, 4});
  // Lines are counted from the language line the loop puts first. In the width case, 2 * 3000 =
  // 6000 exceeds 4096, and that limit is reported before the pictures' real 16 x 16 size is
  // checked.
  const std::pair<std::string, std::string> primeri[] = {
      {"strip 1 16\nend\n", "vir.txt:3: a strip needs at least one picture"},
      {"strip 1 16\n  \"a32.png\"\n", "vir.txt:3: strip without \"end\""},
      {"strip 1 16 \"c32.png\"\n", "vir.txt:2: c32.png: 4x4 pixels, the strip's pictures are 16x16"},
      {"strip 1 16 \"a.png\"\n", "vir.txt:2: a.png: not a PNG: "},  // a header cut short
      {"strip 1 16 \"glava.x\"\n", "vir.txt:2: glava.x: not a PNG"},
      {"strip 1 16 \"ni.png\"\n", "vir.txt:2: cannot read"},
      {"strip 1 16 a32.png\n", "vir.txt:2: a strip's pictures are files in quotes"},
      {"strip 1 0 \"a32.png\"\n", "vir.txt:2: malformed strip"},
      {"strip 1 3000 \"a32.png\" \"a32.png\"\n", "vir.txt:2: a strip is at most 4096 pixels wide"},
      {"bitmap 1 \"a32.png\"\nstrip 1 16 \"a32.png\"\n", "vir.txt:3: bitmap 1 is given twice"},
  };
  for (const auto& [vir, pricakovana] : primeri) {
    std::unique_ptr<plat::BundleModule> s;
    std::string napaka;
    EXPECT_FALSE(Prevedi("language 0x0424 1250\n" + vir, &s, &napaka)) << vir;
    EXPECT_EQ(napaka.substr(0, pricakovana.size()), pricakovana) << vir;
  }
}

// The card's pictures are drawn by the compiler: the background the card's
// size, the strips 398 x 5 with their first pixel unlike the card's there,
// the hand's hot spot on its outline; a text the font lacks or that runs
// out of its place fails with the line.
TEST_F(Prevajalnik, CardPicturesAreDrawn) {
  std::unique_ptr<plat::BundleModule> s;
  std::string napaka;
  // card takes the background's id, the first and second strips' ids, then the name, the product
  // and the link text.
  ASSERT_TRUE(Prevedi("language 0x0424 1250\ncard 28163 28161 28162 \"Bralko\" \"Lyrovec\" \"Spletna stran\"\n"
                      "handcursor 0x6F00\n",
                      &s, &napaka))
      << napaka;
  // Looks up, decodes and unpacks one picture, and fills *p with its description. EXPECT lets the
  // remaining checks run even after a failure.
  auto beri = [&](WORD vrsta, WORD id, plat::Picture* p) {
    std::span<const BYTE> blok;
    SlikovniMedpomnilnik m;
    EXPECT_TRUE(s->FindResource(vrsta, id, 0x0424, &blok)) << id;
    EXPECT_TRUE(plat::DecodePicture(blok, p)) << id;
    EXPECT_TRUE(DekodirajSliko(*p, &m)) << id;
    return m;
  };
  plat::Picture p;
  const SlikovniMedpomnilnik ozadje = beri(plat::RT_BITMAP, 28163, &p);
  EXPECT_EQ(ozadje.sirina, 400);
  EXPECT_EQ(ozadje.visina, 250);
  const SlikovniMedpomnilnik trak = beri(plat::RT_BITMAP, 28161, &p);
  const SlikovniMedpomnilnik drugi = beri(plat::RT_BITMAP, 28162, &p);
  for (const SlikovniMedpomnilnik* t : {&trak, &drugi}) {
    EXPECT_EQ(t->sirina, 398);
    EXPECT_EQ(t->visina, 5);
  }
  // Row 244 at x = 1 is where the strip lies on the card. At 24 bits x = 1 starts at byte 3.
  EXPECT_NE(std::memcmp(trak.Vrstica(0), ozadje.Vrstica(244) + 3, 3), 0);
  EXPECT_NE(std::memcmp(trak.Vrstica(0), drugi.Vrstica(0), 3), 0);
  const SlikovniMedpomnilnik roka = beri(plat::RT_CURSOR, 0x6F00, &p);
  ASSERT_EQ(roka.bitov, 32);
  // The hot spot comes from the resource and must land on an outline pixel, which Put wrote with
  // alpha 255.
  EXPECT_EQ(roka.Vrstica(p.hotY)[p.hotX * 4 + 3], 255);  // the fingertip is opaque
  // (31, 31) lies outside the 16 x 21 pattern, which DrawHandCursor never writes there.
  EXPECT_EQ(roka.Vrstica(31)[31 * 4 + 3], 0);             // the corner is not

  // "A very long link" has 16 characters, 95 pixels wide from x = 6, so it reaches column 100,
  // past 89. The last case shows that the card's strip ids share one id space with bitmaps.
  const std::pair<std::string, std::string> primeri[] = {
      {"card 1 2 3 \"Bralko\" \"Lyrovec\" \"\u00e9\"\n", "vir.txt:2: \"\u00e9\" has a character"},
      {"card 1 2 3 \"Bralko\" \"Lyrovec\" \"A very long link\"\n", "vir.txt:2: \"A very long link\" is too wide"},
      {"card 1 2 3 \"Bralko\" \"Lyrovec\"\n", "vir.txt:2: malformed card"},
      {"handcursor\n", "vir.txt:2: malformed handcursor"},
      {"bitmap 2 \"a.png\"\ncard 1 2 3 \"B\" \"L\" \"x\"\n", "vir.txt:3: bitmap 2 is given twice"},
  };
  for (const auto& [vir, pricakovana] : primeri) {
    // s and napaka are reused, since every case is expected to fail.
    EXPECT_FALSE(Prevedi("language 0x0424 1250\n" + vir, &s, &napaka)) << vir;
    EXPECT_EQ(napaka.substr(0, pricakovana.size()), pricakovana) << vir;
  }
}

// The reader's built bundles: every tool bar has a strip of its id with
// one picture of its size per button, with alpha.
TEST(BralkovaSvezenja, ToolBarsHaveTheirStrips) {
  // Both bundles are read from the folder named by LYR_READER_BUNDLES.
  for (const char* ime : {"BralkoSL.zjv", "BralkoEN.zjv"}) {
    SCOPED_TRACE(ime);
    std::string razlog;
    auto s = plat::BundleModule::FromFile(plat::Utf16FromUtf8(std::string(LYR_READER_BUNDLES) + "/" + ime), &razlog);
    ASSERT_TRUE(s) << razlog;
    int vrstic = 0;
    for (const plat::BundleModule::Entry& e : s->Entries()) {
      if (e.type != plat::RT_TOOLBAR) continue;
      ++vrstic;
      plat::Toolbar t;
      ASSERT_TRUE(plat::DecodeToolbar(s->Block(e), &t));
      // Items with id 0 take no picture, so only the non-zero ids count as buttons.
      const auto gumbi = std::count_if(t.items.begin(), t.items.end(), [](WORD id) { return id != 0; });
      std::span<const BYTE> blok;
      // The strip must have the toolbar's own id and language.
      ASSERT_TRUE(s->FindResource(plat::RT_BITMAP, e.id, e.language, &blok)) << e.id;
      plat::Picture p;
      ASSERT_TRUE(plat::DecodePicture(blok, &p));
      EXPECT_TRUE(p.alpha);
      // The pictures lie side by side, so the width is the button count times the toolbar's
      // picture width.
      EXPECT_EQ(p.width, static_cast<DWORD>(gumbi * t.width)) << e.id;
      EXPECT_EQ(p.height, t.height) << e.id;
    }
    EXPECT_EQ(vrstic, 2);  // the reader's tool bars 3 and 4
  }
}

}  // namespace

// Files the build makes are found in the further folders, after the
// source's own; the path read is the one named in the dependencies.
TEST_F(Prevajalnik, FurtherFoldersHoldMadeFiles) {
  const fs::path izdelane = m_Mapa / "made";
  fs::create_directory(izdelane);
  std::ofstream(izdelane / "head.x", std::ios::binary) << "made";
  // glava.x exists in both folders. The source's own folder is searched first and wins.
  std::ofstream(izdelane / "glava.x", std::ios::binary) << "not this one";
  const std::string vir = "language 0x0424 1250\ndata 1 \"head.x\"\ndata 2 \"glava.x\"\n";
  plat::BundleWriter w;
  std::string napaka;
  std::vector<std::string> prebrane;
  // The "made" folder is passed as the only further folder.
  ASSERT_TRUE(zjv::CompileSource(vir, "vir.txt", m_Mapa.string(), &w, &napaka, &prebrane, {izdelane.string()}))
      << napaka;
  ASSERT_EQ(prebrane.size(), 2u);
  // head.x exists only in the further folder, and its full path there is what gets recorded.
  EXPECT_EQ(prebrane[0], izdelane.string() + "/head.x");
  EXPECT_EQ(prebrane[1], m_Mapa.string() + "/glava.x");
  plat::BundleWriter w2;
  // Without the further folder head.x is missing. The message names the path tried in the source's
  // folder.
  EXPECT_FALSE(zjv::CompileSource(vir, "vir.txt", m_Mapa.string(), &w2, &napaka));
  EXPECT_NE(napaka.find("cannot read " + m_Mapa.string() + "/head.x"), std::string::npos) << napaka;
}
