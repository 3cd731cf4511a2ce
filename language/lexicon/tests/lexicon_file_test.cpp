/*
 * Tests the lexicon file: the writer's bytes against stored golden files and against Bralnik, a
 * reader written from the format's description; the header check and the states it returns;
 * refusal of files cut short or pointing outside themselves; the preloaded image read like the
 * disk file; and the load at the library's start and stop. Razsiritev takes the place of the load
 * hook and counts reads, refusals and releases. ZbirkaTest gives each test its own temporary
 * directory with no hook set, and releases everything in TearDown so that the process-wide tag
 * table and load phase do not carry over between tests.
 */
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/analysis/analysis_interface.h"
#include "language/lexicon/lexicon_file.h"
#include "language/lexicon/lexicon_format.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/lexicon/tag_table.h"
#include "lexicon_fixture.h"
#include "platform/fault_injection.h"
#include "platform/utf8.h"

namespace {

using Bajti = std::vector<BYTE>;

const std::filesystem::path kZlati = LYR_LEXICON_TEST_DATA;

// EXPECT rather than ASSERT, so a failed build is reported and the test goes on with whatever
// bytes the writer left.
Bajti Sestavi(const T_ZLZVSEBINA& v, LnPisecZbirke* pisec = nullptr) {
  LnPisecZbirke lasten;
  if (!pisec) pisec = &lasten;
  Bajti b;
  EXPECT_EQ(pisec->Sestavi(v, &b), 0) << pisec->Napaka();
  return b;
}

// A missing file gives an empty vector, which then fails the golden comparison.
Bajti PreberiDatoteko(const std::filesystem::path& pot) {
  std::ifstream f(pot, std::ios::binary);
  return Bajti(std::istreambuf_iterator<char>(f), {});
}

DWORD U32(const Bajti& b, std::size_t p) { return U32IzBajtov(b.data() + p); }
// Little-endian: byte i gets bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01.
void PostaviU32(Bajti& b, std::size_t p, DWORD v) {
  for (int i = 0; i < 4; ++i) b[p + i] = static_cast<BYTE>(v >> (8 * i));
}

// Reads the format the way its description says, independently of the
// writer, so that a golden file is known to mean what it should.
class Bralnik {
 public:
  // Holds a reference: the byte vector must outlive the reader.
  explicit Bralnik(const Bajti& f) : f_(f) {}

  // One stored analysis: the entry offset, the tag reference, the text reference (0 when the file
  // stores none) and the feature references; the defaulted == compares all four.
  struct Analiza {
    DWORD geslo, oznaka, besedilo;
    std::vector<DWORD> znacilke;
    bool operator==(const Analiza&) const = default;
  };

  DWORD Oddelek(int i) const { return U32(f_, LN_ZLZ_ODMIKI_NA + 4 * i); }

  // Converts the word to trie codes and descends from the word trie's root while codes remain,
  // then scans the stopping node's entries for one whose suffix equals the codes not yet used. An
  // empty result means no path, no matching suffix or a word the code conversion refuses.
  std::vector<Analiza> Poisci(const char* beseda) const {
    BYTE kode[LN_NAJDALJSA_BESEDA];
    const int n = PretvoriVKode(beseda, kode, sizeof kode);
    if (n < 0) return {};
    const std::size_t koren = Oddelek(LN_ODDELEK_BESEDE);
    std::size_t p = koren;
    int i = 0;
    // Child offsets are relative to the root and sit in slot code-1, since codes start at 1; 0
    // means no child. A node without the digit flag has no slots above the space code.
    for (; (f_[p] & LN_VOZEL_OTROCI) && i < n; ++i) {
      if (!(f_[p] & LN_VOZEL_STEVKE) && kode[i] > LN_KODA_PRESLEDEK) return {};
      const DWORD otrok = U32(f_, p + 1 + 4 * (kode[i] - 1u));
      if (!otrok) return {};
      p = koren + otrok;
    }
    // A node without children keeps its entry count in the LN_VOZEL_STEVILO bits; one with
    // children keeps it in the LN_VOZEL_LIST bits, and its entries follow the child table, whose
    // size depends on the digit flag.
    const BYTE z = f_[p];
    std::size_t vnosov = z & LN_VOZEL_STEVILO;
    std::size_t q = p + 1;
    if (z & LN_VOZEL_OTROCI) {
      vnosov = z & LN_VOZEL_LIST;
      q += 4 * ((z & LN_VOZEL_STEVKE) ? LN_OTROCI_S_STEVKAMI : LN_OTROCI_CRK);
    }
    const bool zBesedilom = U32(f_, LN_ZLZ_ZASTAVICE_NA) & LN_ZLZ_ANALIZE_Z_BESEDILOM;
    for (; vnosov > 0; --vnosov) {
      const BYTE l = f_[q++];
      // Every entry is parsed in full even after a mismatch, because q must reach the next entry.
      bool enako = l == n - i;
      for (BYTE j = 0; j < l; ++j) {
        // Suffix bytes are stored XORed with LN_KLJUC_A and shifted by LN_PREMIK_PRIPONE.
        const BYTE koda = static_cast<BYTE>((f_[q + j] ^ LN_KLJUC_A) - LN_PREMIK_PRIPONE);
        enako = enako && koda == kode[i + j];
      }
      q += l;
      const BYTE info = f_[q++];
      std::size_t stevilo = info & LN_LIST_STEVILO;
      // A count of 0 in the info byte means a two-byte little-endian count follows.
      if (!stevilo) {
        stevilo = f_[q] | f_[q + 1] << 8;
        q += 2;
      }
      std::vector<Analiza> analize;
      for (; stevilo > 0; --stevilo) {
        Analiza a{U32(f_, q), U32(f_, q + 4), 0, {}};
        q += 8;
        // The 4-byte text reference exists only when the file's flags say so, and it moves every
        // field after it.
        if (zBesedilom) {
          a.besedilo = U32(f_, q);
          q += 4;
        }
        if (info & LN_LIST_ZNACILKE) {
          for (BYTE m = f_[q++]; m > 0; --m, q += 4) a.znacilke.push_back(U32(f_, q));
        }
        analize.push_back(a);
      }
      if (enako) return analize;
    }
    return {};
  }

  std::string Besedilo(DWORD ref) const {
    return Niz(Oddelek(LN_ODDELEK_BESEDILA) + ref, LN_KLJUC_B);
  }
  // The text of an entry: behind the flags, the length byte and the
  // optional addition, expression count and paradigm reference.
  std::string BesediloGesla(DWORD geslo) const {
    const std::size_t p = Oddelek(LN_ODDELEK_GESLA) + geslo;
    const BYTE zastavice = f_[p];
    // Skips the flags byte and the length byte at p+1.
    std::size_t q = p + 2;
    if (zastavice & LN_GESLO_DODATEK) q += 5;
    if (zastavice & LN_GESLO_VECBESEDNO) q += 2;
    if (U32(f_, LN_ZLZ_ZASTAVICE_NA) & LN_ZLZ_GESLA_S_PARADIGMO) q += 4;
    std::string s(f_.begin() + q, f_.begin() + q + f_[p + 1]);
    for (char& c : s) c = static_cast<char>(c ^ LN_KLJUC_A);
    return s;
  }
  // The forms of an inflection table with their tag references.
  std::vector<std::pair<std::string, DWORD>> Oblike(DWORD paradigma) const {
    // Starts from the length-prefixed base form at p+1 and reads records until one whose tag count
    // t is 0. Each record cuts the running form to its keep-length byte, appends suffix letters
    // (low 7 bits after XOR with LN_KLJUC_C) up to the byte carrying LN_PRIPONA_KONEC, then lists
    // t tag references. Example: running form "pet", keep 3, suffix "ih" gives "petih".
    std::size_t p = Oddelek(LN_ODDELEK_PARADIGME) + paradigma;
    std::string oblika = Niz(p + 1, LN_KLJUC_A);
    p += 2 + f_[p + 1];
    std::vector<std::pair<std::string, DWORD>> oblike;
    for (BYTE t; (t = f_[p]) != 0;) {
      // min stops a keep-length larger than the form from growing it.
      oblika.resize(std::min<std::size_t>(oblika.size(), f_[p + 1]));
      p += 2;
      for (BYTE b = 0; !(b & LN_PRIPONA_KONEC);) {
        b = f_[p++] ^ LN_KLJUC_C;
        if (b & 0x7F) oblika += static_cast<char>(b & 0x7F);
      }
      for (; t > 0; --t, p += 4) oblike.emplace_back(oblika, U32(f_, p));
    }
    return oblike;
  }
  // The candidates of the lemma trie for a category number and a lemma.
  std::vector<DWORD> Kandidati(BYTE kategorija, const std::string& lema) const {
    const std::string kljuc = static_cast<char>(kategorija) + lema;
    const std::size_t koren = Oddelek(LN_ODDELEK_LEME);
    std::size_t p = koren;
    std::size_t i = 0;
    for (; f_[p] & LN_LEMA_OTROCI; ++i) {
      if (i == kljuc.size()) break;
      // Only the low 4 bits of each key byte choose the child, so different keys can share a path
      // and its candidates.
      const DWORD otrok = U32(f_, p + 1 + 4 * (kljuc[i] & 0x0F));
      if (!otrok) return {};
      p = koren + otrok;
    }
    // The candidates follow the child table when the node has one; their count is in the
    // LN_LEMA_STEVILO bits.
    std::size_t q = p + 1 + ((f_[p] & LN_LEMA_OTROCI) ? 4 * LN_OTROCI_LEME : 0);
    std::vector<DWORD> kandidati;
    for (int n = f_[p] & LN_LEMA_STEVILO; n > 0; --n, q += 4) kandidati.push_back(U32(f_, q));
    return kandidati;
  }

 private:
  // One length byte, then that many bytes, each XORed with kljuc.
  std::string Niz(std::size_t p, BYTE kljuc) const {
    std::string s(f_.begin() + p + 1, f_.begin() + p + 1 + f_[p]);
    for (char& c : s) c = static_cast<char>(c ^ kljuc);
    return s;
  }
  const Bajti& f_;
};

// ---- the writer and the golden files -----------------------------------------

TEST(PisecZbirke, WritesTheGoldenFiles) {
  // LYR_ZAPISI_ZLATE=1 writes them anew after a deliberate format change.
  const bool zapisi = std::getenv("LYR_ZAPISI_ZLATE") != nullptr;
  const std::pair<T_ZLZVSEBINA, const char*> primeri[] = {
      {TriBesede(), "three_words.zlz"}, {TriBesedeGole(), "three_words_plain.zlz"}};
  for (const auto& [vsebina, ime] : primeri) {
    LnPisecZbirke pisec;
    const Bajti b = Sestavi(vsebina, &pisec);
    // The file is written before it is read back, so the comparison then passes, while the reader
    // checks below still run on the new bytes.
    if (zapisi) std::ofstream(kZlati / ime, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    Bajti zlata = PreberiDatoteko(kZlati / ime);
    EXPECT_EQ(b, zlata) << ime;

    // The readers take the golden bytes as the writer meant them.
    RPomDatoteka f;
    // The golden bytes are attached as an in-memory file, so the library's header and tag-block
    // readers are checked against them.
    ASSERT_EQ(f.Pripni(zlata.data(), zlata.size()), REZ_V_REDU);
    T_LNGLAVAZBIRKE g;
    ASSERT_EQ(PreveriGlavo(&f, 0, 0, &g), 0) << ime;
    EXPECT_EQ(g.zastavice, vsebina.zastavice);
    for (int i = 0; i < LN_STEVILO_ODDELKOV; ++i) EXPECT_EQ(g.odmiki[i], pisec.OdmikOddelka(i)) << ime << i;
    EXPECT_EQ(g.steviloVrednosti, vsebina.vrednostiGlave.size());
    std::unique_ptr<char[]> t(new char[LN_VELIKOST_TABELE_OZNAK]);
    ASSERT_EQ(PreberiBlokOznak(&f, g.odmiki[LN_ODDELEK_OZNAKE], t.get()), 0) << ime;
    ASSERT_EQ(SteviloOznak(t.get()), pisec.Oznake().size());
    // Tag i sits at byte 20*i of the table read back.
    for (std::size_t i = 0; i < pisec.Oznake().size(); ++i) EXPECT_EQ(t.get() + 20 * i, pisec.Oznake()[i]);
  }
}

TEST(PisecZbirke, TheFileMeansWhatItWasGiven) {
  LnPisecZbirke p;
  const Bajti f = Sestavi(TriBesede(), &p);
  const Bralnik r(f);

  // Header and tag block: the neutral tag first, then the tags asked for.
  EXPECT_EQ(U32(f, LN_ZLZ_MAGIJA_NA), LN_ZLZ_MAGIJA);
  // The tag block begins right after the header.
  EXPECT_EQ(r.Oddelek(LN_ODDELEK_OZNAKE), LN_ZLZ_VELIKOST_GLAVE);
  for (int i = 0; i < LN_STEVILO_ODDELKOV; ++i) EXPECT_EQ(r.Oddelek(i), p.OdmikOddelka(i)) << i;
  ASSERT_GE(p.Oznake().size(), 4u);
  EXPECT_EQ(p.Oznake()[0], LN_PRIVZETA_OZNAKA);
  // The neutral tag holds offset 0, so the first tag asked for gets 20.
  EXPECT_EQ(p.Oznaka("Is"), 20u);
  EXPECT_EQ(p.Oznaka("Io"), 60u);
  // The block's length field counts 20 bytes per tag plus the end byte: 4 tags would give 81.
  EXPECT_EQ(U32(f, LN_ZLZ_VELIKOST_GLAVE), p.Oznake().size() * 20 + 1);

  // The words, whatever their case, through a 42-entry root, 32-entry
  // nodes, a node with its own entry and buckets.
  const DWORD pet = p.OdmikGesla(0), peti = p.OdmikGesla(1);
  const std::vector<Bralnik::Analiza> analizePet = {
      {pet, p.Oznaka("Kgmeib----mr"), p.OdmikBesedila(0), {p.OdmikZnacilke(0)}},
      {pet, p.Oznaka("Kgmetb----mr"), p.OdmikBesedila(0), {}}};
  EXPECT_EQ(r.Poisci("pet"), analizePet);
  // Trie codes do not tell case apart, so mixed case finds the same analyses.
  EXPECT_EQ(r.Poisci("PeT"), analizePet);
  EXPECT_EQ(r.Poisci("peti"), (std::vector<Bralnik::Analiza>{{peti, p.Oznaka("Kvmeibd"), p.OdmikBesedila(1), {}}}));
  EXPECT_EQ(r.Poisci("5."), (std::vector<Bralnik::Analiza>{{peti, p.Oznaka("Kvmeiad"), p.OdmikBesedila(2), {}}}));
  // Prefixes, a longer word, a digit without its dot, another number and the empty word find
  // nothing.
  for (const char* ni : {"pe", "p", "petix", "5", "5.5", "pets", ""}) EXPECT_TRUE(r.Poisci(ni).empty()) << ni;
  EXPECT_EQ(f[r.Oddelek(LN_ODDELEK_BESEDE)], LN_VOZEL_OTROCI | LN_VOZEL_STEVKE);

  // Entries, texts, paradigms and the lemma trie.
  EXPECT_NE(pet, 0u);
  EXPECT_EQ(r.BesediloGesla(pet), "pet'5");
  EXPECT_EQ(r.BesediloGesla(peti), "peti'5");
  EXPECT_EQ(r.BesediloGesla(p.OdmikGesla(2)), "pet peti");
  EXPECT_EQ(r.Besedilo(p.OdmikBesedila(1)), "p&eacute;ti#peti");
  const std::vector<std::pair<std::string, DWORD>> oblike = {
      {"pet", p.Oznaka("Kgmeib----mr")}, {"pet", p.Oznaka("Kgmetb----mr")}, {"petih", p.Oznaka("Kgm-rb----mr")}};
  EXPECT_EQ(r.Oblike(p.OdmikParadigme(0)), oblike);
  EXPECT_EQ(r.Oblike(p.OdmikParadigme(1)).back(), std::make_pair(std::string("petega"), p.Oznaka("Kvmerb")));
  EXPECT_EQ(r.Kandidati(10, "pet"), std::vector<DWORD>{p.OdmikParadigme(0)});
  EXPECT_EQ(r.Kandidati(10, "peti"), std::vector<DWORD>{p.OdmikParadigme(1)});
  EXPECT_EQ(r.Kandidati(10, "pet peti"), std::vector<DWORD>{p.OdmikParadigme(2)});
  EXPECT_TRUE(r.Kandidati(1, "pet").empty());

  // The header values and the compiled dictionary's pool.
  const DWORD vrednosti = r.Oddelek(LN_ODDELEK_VREDNOSTI);
  // The section begins with its count, 3; the third value, 33, sits at +12, after the count and
  // two values.
  EXPECT_EQ(U32(f, vrednosti), 3u);
  EXPECT_EQ(U32(f, vrednosti + 12), 33u);
  const DWORD slovar = r.Oddelek(LN_ODDELEK_SLOVAR);
  // The pool is a 4-byte length, 9, then that many scrambled bytes that PremesajNizeSlovarja turns
  // into two NUL-ended strings.
  ASSERT_EQ(U32(f, slovar), 9u);
  Bajti niz(f.begin() + slovar + 4, f.begin() + slovar + 13);
  PremesajNizeSlovarja(niz.data(), niz.size());
  EXPECT_EQ(std::string(niz.begin(), niz.end()), std::string("pet\0five\0", 9));

  // Without the optional parts: no text references, one bucket at the root.
  LnPisecZbirke g;
  const Bajti gola = Sestavi(TriBesedeGole(), &g);
  const Bralnik rg(gola);
  // The plain root has no flag bits, so its byte is just its entry count, 3: a single bucket.
  EXPECT_EQ(gola[rg.Oddelek(LN_ODDELEK_BESEDE)], 3);
  EXPECT_EQ(rg.Poisci("5."), (std::vector<Bralnik::Analiza>{{g.OdmikGesla(1), g.Oznaka("Kvmeiad"), 0, {}}}));
  EXPECT_EQ(rg.BesediloGesla(g.OdmikGesla(1)), "peti'5");
  EXPECT_EQ(rg.Oddelek(LN_ODDELEK_VREDNOSTI), 0u);
  EXPECT_EQ(rg.Oddelek(LN_ODDELEK_SLOVAR), 0u);
}

TEST(PisecZbirke, RefusesWhatTheFormatCannotHold) {
  struct Primer {
    const char* kaj;
    void (*pokvari)(T_ZLZVSEBINA&);
  };
  const Primer primeri[] = {
      {"a text of 256 bytes", [](T_ZLZVSEBINA& v) { v.besedila[0] = std::string(256, 'a'); }},
      {"an entry text of 256 bytes", [](T_ZLZVSEBINA& v) { v.gesla[0].besedilo = std::string(256, 'a'); }},
      {"a byte outside the trie's alphabet", [](T_ZLZVSEBINA& v) { v.besede[0].oblika = "p\xE8t"; }},
      {"a form of 101 bytes", [](T_ZLZVSEBINA& v) { v.besede[0].oblika = std::string(101, 'a'); }},
      {"an entry index out of range", [](T_ZLZVSEBINA& v) { v.besede[0].analize[0].geslo = 3; }},
      {"a feature index out of range", [](T_ZLZVSEBINA& v) { v.besede[0].analize[0].znacilke = {0}; }},
      {"components and expressions",
       [](T_ZLZVSEBINA& v) {
         v.gesla[1].zKomponentami = true;
         v.gesla[1].izrazi.resize(1);
         v.gesla[1].izrazi[0].besede.resize(1);
       }},
      {"an expression of 41 words",
       [](T_ZLZVSEBINA& v) {
         v.gesla[0].izrazi.resize(1);
         v.gesla[0].izrazi[0].besede.resize(41);
       }},
      {"eleven components",
       [](T_ZLZVSEBINA& v) {
         v.gesla[0].zKomponentami = true;
         v.gesla[0].komponente.resize(11);
       }},
      {"entry marks of 8", [](T_ZLZVSEBINA& v) { v.gesla[0].znake = 8; }},
      {"a form without tags", [](T_ZLZVSEBINA& v) { v.paradigme[0].oblike[0].oznake.clear(); }},
      // A string, not a literal, assigned: GCC 12 sees a false overflow in
      // the literal's copy when it optimises.
      {"an 8-bit suffix", [](T_ZLZVSEBINA& v) { v.paradigme[0].oblike[1].pripona = std::string(1, '\xE8'); }},
      {"a lemma without category", [](T_ZLZVSEBINA& v) { v.leme[0].kategorija = 'X'; }},
      {"11000 tags",
       [](T_ZLZVSEBINA& v) {
         // Appended: GCC 12 sees a false overflow in a joined temporary when
         // it optimises.
         for (int i = 0; i < 11000; ++i) v.oznake.push_back(std::string("S").append(std::to_string(i)));
       }},
      {"no room in buckets", [](T_ZLZVSEBINA& v) { v.besedVVedru = 0; }},
  };
  // Each case spoils one field of the plain content; the writer must return -1, give a reason and
  // leave the output vector as it was, here the sentinel {1}.
  for (const Primer& p : primeri) {
    T_ZLZVSEBINA v = TriBesedeGole();
    p.pokvari(v);
    LnPisecZbirke pisec;
    Bajti b = {1};
    EXPECT_EQ(pisec.Sestavi(v, &b), -1) << p.kaj;
    EXPECT_FALSE(pisec.Napaka().empty()) << p.kaj;
    EXPECT_EQ(b, Bajti{1}) << p.kaj;
  }
  // The table's last tag still fits.
  T_ZLZVSEBINA v = TriBesedeGole();
  v.besede.clear();
  v.paradigme.clear();
  v.leme.clear();
  // The neutral tag plus 10998 added tags makes LN_NAJVEC_OZNAK, 10999.
  for (std::size_t i = 1; i < LN_NAJVEC_OZNAK; ++i) v.oznake.push_back(std::string("S").append(std::to_string(i)));
  LnPisecZbirke pisec;
  const Bajti b = Sestavi(v, &pisec);
  EXPECT_EQ(pisec.Oznake().size(), LN_NAJVEC_OZNAK);
  // The length field is 10999*20+1 = 219981, the table size less 19.
  EXPECT_EQ(U32(b, LN_ZLZ_VELIKOST_GLAVE), LN_VELIKOST_TABELE_OZNAK - 19);
}

TEST(FormatZbirke, FileNamesAndTrieCodes) {
  RNizU ime;
  ASSERT_TRUE(ImeZbirke(u"/opt/lyrovec/", 0, 0, false, &ime));
  EXPECT_EQ(std::u16string(ime.Podatki()), u"/opt/lyrovec/LYSLSL.ZLZ");
  ASSERT_TRUE(ImeZbirke(u"/d/", 1, 10, true, &ime));
  EXPECT_EQ(std::u16string(ime.Podatki()), u"/d/LYDESQ1.ZLZ");
  // A language index of 11 or -1 is out of range and gives false.
  EXPECT_FALSE(ImeZbirke(u"/d/", 11, 0, false, &ime));
  EXPECT_FALSE(ImeZbirke(u"/d/", 0, -1, false, &ime));

  BYTE k[16];
  // Each entity counts as one code, so the word gives 3 codes.
  ASSERT_EQ(PretvoriVKode("&Scaron;e&zcaron;", k, 16), 3);
  EXPECT_EQ(k[0], 28);
  EXPECT_EQ(k[1], 6);
  EXPECT_EQ(k[2], 1);
  ASSERT_EQ(PretvoriVKode("&ccaron;'-Az09", k, 16), 7);
  EXPECT_EQ(std::vector<BYTE>(k, k + 7), (std::vector<BYTE>{31, 29, 30, 2, 27, 33, 42}));
  // Another entity is its letters; "&" alone and the separators are 32.
  ASSERT_EQ(PretvoriVKode("&eacute; (.)", k, 16), 12);
  EXPECT_EQ(std::vector<BYTE>(k, k + 12),
            (std::vector<BYTE>{32, 6, 2, 4, 22, 21, 6, 32, 32, 32, 32, 32}));
  // Without its ';', "&c" is no entity, so it gives two codes.
  EXPECT_EQ(PretvoriVKode("&c", k, 16), 2);
  // A byte outside the alphabet, '_' included, gives -1.
  EXPECT_EQ(PretvoriVKode("p\x9At", k, 16), -1);
  EXPECT_EQ(PretvoriVKode("p_t", k, 16), -1);
  // The capacity counts codes: 9 letters do not fit into 8, while 8 do.
  EXPECT_EQ(PretvoriVKode("abcdefghi", k, 8), -1);
  EXPECT_EQ(PretvoriVKode("abcdefgh", k, 8), 8);
}

// ---- opening a lexicon ---------------------------------------------------------

// Stands in for the lexicon classes and dictionaries: remembers what it is
// given and, like a dictionary, refuses a second read until it is freed.
class Razsiritev : public LnRazsiritevNalaganja {
 public:
  // Counts every call but reads only when not already loaded; the block's first 4 bytes are a
  // length, accepted below 1000, followed by the scrambled strings.
  void PreberiSlovarIzZbirke(const T_ZJTNASTAVITVE*, RDatoteka* d) override {
    ++branja;
    if (nalozen) {
      ++zavrnjena;
      return;
    }
    const std::uint64_t polozaj = d->Polozaj();
    DWORD l = 0;
    if (BeriU32Na(d, polozaj, &l) && l < 1000) {
      niz.resize(l);
      d->Beri(niz.data(), l);
      PremesajNizeSlovarja(reinterpret_cast<BYTE*>(niz.data()), l);
    }
    nalozen = true;
  }
  // Records the source flag, the image size and the load phase as they stand when the hook runs,
  // then leaves the rest to the base class.
  int PripraviPodatke(const T_ZJTNASTAVITVE* n, bool izZbirke) override {
    slovarIzZbirke = izZbirke;
    slikaObPripravi = LnVelikostSlikeZbirke();
    fazaObPripravi = LnFazaNalaganja();
    return LnRazsiritevNalaganja::PripraviPodatke(n, izZbirke);
  }
  void Sprosti() override {
    ++sprostitve;
    nalozen = false;
  }

  int branja = 0, zavrnjena = 0, sprostitve = 0, fazaObPripravi = -1;
  bool nalozen = false, slovarIzZbirke = false;
  std::uint64_t slikaObPripravi = 0;
  std::string niz;
};

class ZbirkaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's with a fresh directory's name.
    char vzorec[] = "/tmp/lyr_zlz_XXXXXX";
    ASSERT_NE(::mkdtemp(vzorec), nullptr);
    mapa_ = vzorec;
    mapa16_ = plat::Utf16FromUtf8(mapa_ + "/");
    // The settings are zeroed, then only the size and the base directory, ending in '/', are set.
    std::memset(&n_, 0, sizeof n_);
    n_.velikost = ZJT_VELIKOST_NASTAVITEV;
    n_.osnovnaMapa = mapa16_.c_str();
    // Clears any hook left by an earlier test.
    LnNastaviRazsiritevNalaganja(nullptr);
  }
  void TearDown() override {
    // The release comes first, while the hook is still set; the directory is removed last.
    SprostiSlovarje();
    LnNastaviRazsiritevNalaganja(nullptr);
    plat::test::ClearFaults();
    std::filesystem::remove_all(mapa_);
  }

  void Zapisi(const Bajti& b, const char* ime = "LYSLSL.ZLZ") {
    std::ofstream(mapa_ + "/" + ime, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  int Odpri(T_LNGLAVAZBIRKE* glava, const Bajti* slika = nullptr) {
    // d starts as a non-null dummy so that the check below proves OdpriZbirko sets it to null on
    // failure; deleting null does nothing.
    RDatoteka* d = reinterpret_cast<RDatoteka*>(1);
    const int stanje = OdpriZbirko(&n_, 0, 0, slika ? slika->data() : nullptr,
                                   slika ? slika->size() : 0, &d, glava);
    EXPECT_EQ(d == nullptr, stanje != 0);
    delete d;
    return stanje;
  }

  std::string mapa_;
  std::u16string mapa16_;
  T_ZJTNASTAVITVE n_;
  // Outlives the release in TearDown.
  Razsiritev r_;
};

TEST_F(ZbirkaTest, HeaderCheckGivesTheStates) {
  T_LNGLAVAZBIRKE g;
  // The directory holds no file yet.
  EXPECT_EQ(Odpri(&g), LN_STANJE_NI_DATOTEKE);

  const Bajti dobra = Sestavi(TriBesede());
  struct Primer {
    std::size_t polje;
    DWORD vrednost;
    int stanje;
  };
  // Each case changes one 32-bit field of a good file and names the state expected: a required
  // section offset set to 0 gives LN_STANJE_ODDELEK, and a changed language is reported as a
  // version mismatch.
  const Primer primeri[] = {
      {LN_ZLZ_MAGIJA_NA, LN_ZLZ_MAGIJA + 1, LN_STANJE_MAGIJA},
      {LN_ZLZ_RAZLICICA_NA, 15, LN_STANJE_RAZLICICA},
      {LN_ZLZ_IZVORNI_JEZIK_NA, 1, LN_STANJE_RAZLICICA},
      {LN_ZLZ_CILJNI_JEZIK_NA, 2, LN_STANJE_RAZLICICA},
      {148, 0, LN_STANJE_ODDELEK}, {156, 0, LN_STANJE_ODDELEK}, {160, 0, LN_STANJE_ODDELEK},
      {164, 0, LN_STANJE_ODDELEK}, {168, 0, LN_STANJE_ODDELEK}, {172, 0, LN_STANJE_ODDELEK},
      // Optional to the check.
      {152, 0, 0}, {176, 0, 0}, {184, 0, 0}, {LN_ZLZ_ZASTAVICE_NA, 0xFFFFFFFF, 0},
  };
  for (const Primer& p : primeri) {
    Bajti b = dobra;
    PostaviU32(b, p.polje, p.vrednost);
    Zapisi(b);
    EXPECT_EQ(Odpri(&g), p.stanje) << p.polje;
    if (p.stanje != 0) {
      // A refused header leaves the output zeroed.
      EXPECT_EQ(g.odmiki[0] | g.zastavice | g.steviloVrednosti, 0u);
    }
  }
  // A file that ends inside the header.
  Zapisi(Bajti(dobra.begin(), dobra.begin() + 150));
  // How far the cut reaches decides which check fails first.
  EXPECT_EQ(Odpri(&g), LN_STANJE_ODDELEK);
  Zapisi(Bajti(dobra.begin(), dobra.begin() + 100));
  EXPECT_EQ(Odpri(&g), LN_STANJE_MAGIJA);

  Zapisi(dobra);
  ASSERT_EQ(Odpri(&g), 0);
  EXPECT_EQ(g.zastavice, 0x0Fu);
  EXPECT_EQ(g.odmiki[LN_ODDELEK_OZNAKE], LN_ZLZ_VELIKOST_GLAVE);
  EXPECT_EQ(g.steviloVrednosti, 3u);
  EXPECT_EQ(g.vrednosti[2], 33u);
  EXPECT_EQ(g.vrednosti[3], 0u);
}

TEST_F(ZbirkaTest, HeaderValuesAreBoundedByTheListAndTheFile) {
  T_LNGLAVAZBIRKE g;
  T_ZLZVSEBINA v = TriBesedeGole();
  // 60 values are written; the header keeps the first 49.
  for (DWORD i = 1; i <= 60; ++i) v.vrednostiGlave.push_back(i);
  Bajti b = Sestavi(v);
  Zapisi(b);
  ASSERT_EQ(Odpri(&g), 0);
  EXPECT_EQ(g.steviloVrednosti, 49u);
  EXPECT_EQ(g.vrednosti[48], 49u);

  // A count larger than the values there, or an offset past the end, is a
  // file cut short or damaged: refused, nothing kept.
  const DWORD odmik = U32(b, LN_ZLZ_ODMIKI_NA + 4 * LN_ODDELEK_VREDNOSTI);
  Bajti kratka = b;
  // The count field, five values and two bytes remain, while the count says 60.
  kratka.resize(odmik + 4 + 4 * 5 + 2);
  Zapisi(kratka);
  EXPECT_EQ(Odpri(&g), LN_STANJE_MEJE);
  EXPECT_EQ(g.steviloVrednosti, 0u);
  EXPECT_EQ(g.odmiki[LN_ODDELEK_OZNAKE], 0u);
  PostaviU32(b, LN_ZLZ_ODMIKI_NA + 4 * LN_ODDELEK_VREDNOSTI, 0x7FFFFFF0);
  Zapisi(b);
  EXPECT_EQ(Odpri(&g), LN_STANJE_MEJE);
}

// A file cut short anywhere, or whose header points outside it, is refused
// by every lexicon object and by the load, read from the disk or from the
// preloaded image, and the file's check says why.
TEST_F(ZbirkaTest, AFileCutShortAnywhereIsRefused) {
  const Bajti cela = Sestavi(TriBesede());
  const std::string pot = mapa_ + "/LYSLSL.ZLZ";
  Zapisi(cela);
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  ASSERT_EQ(LnZakajZbirkaNi(pot), "");
  T_LNGLAVAZBIRKE g;
  // Every prefix of the good file, from 1 byte to one byte short of the whole.
  for (std::size_t dolzina = 1; dolzina < cela.size(); ++dolzina) {
    SCOPED_TRACE(dolzina);
    const Bajti b(cela.begin(), cela.begin() + static_cast<std::ptrdiff_t>(dolzina));
    Zapisi(b);
    // Refused from the disk and from the same bytes given as a preloaded image, and the reason is
    // never empty.
    EXPECT_NE(Odpri(&g), 0);
    EXPECT_NE(Odpri(&g, &b), 0);
    EXPECT_NE(LnZakajZbirkaNi(pot), "");
    // The whole load in a few cuts: it is the same check.
    if (dolzina % 97 == 1 || dolzina + 4 >= cela.size()) {
      for (BYTE predhodno : {0, 1}) {
        n_.predhodnoNalozi = predhodno;
        // A failed load leaves the phase unloaded and the tag table empty, with and without
        // preload.
        EXPECT_EQ(ZJTNaloziPodatke(&n_), -1);
        EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NENALOZENO);
        EXPECT_EQ(SteviloOznak(LnTabelaOznak), 0u);
      }
    }
  }

  // Offsets and counts the file does not hold, each named in the reason.
  auto Odmik = [&](int oddelek) { return U32(cela, LN_ZLZ_ODMIKI_NA + 4 * oddelek); };
  auto Z = [&](std::size_t na, DWORD vrednost) {
    Bajti b = cela;
    PostaviU32(b, na, vrednost);
    return b;
  };
  auto Oddelek = [&](int oddelek) { return LN_ZLZ_ODMIKI_NA + 4 * oddelek; };
  const auto velikost = static_cast<DWORD>(cela.size());
  Bajti koren = cela;
  // The lemma trie's root: a child table and 127 candidates.
  koren[Odmik(LN_ODDELEK_LEME)] = 0xFF;
  const struct {
    const char* kaj;
    Bajti datoteka;
    std::string pove;
  } primeri[] = {
      // Cut where the texts begin: of every section past the end, the first.
      {"cut after the tag block",
       Bajti(cela.begin(), cela.begin() + Odmik(LN_ODDELEK_BESEDILA)),
       "its text section (at byte " + std::to_string(Odmik(LN_ODDELEK_BESEDILA)) + ") begins where the file ends"},
      {"a section inside the header", Z(Oddelek(LN_ODDELEK_BESEDE), 100),
       "its word trie (at byte 100) begins inside its header"},
      {"a section past the end", Z(Oddelek(LN_ODDELEK_GESLA), velikost + 1), "its entry section (at byte "},
      {"a section at the very end", Z(Oddelek(LN_ODDELEK_PARADIGME), velikost), "begins where the file ends"},
      {"a tag block longer than its section", Z(Odmik(LN_ODDELEK_OZNAKE), 100000),
       "its tag block (at byte 188) needs 100004 bytes"},
      {"header values more than their section", Z(Odmik(LN_ODDELEK_VREDNOSTI), 1000),
       "its header values (at byte "},
      {"a dictionary pool past the file", Z(Odmik(LN_ODDELEK_SLOVAR), 0x7FFFFFF0),
       "are left before the file's end"},
      {"a lemma root with more candidates than bytes", koren, "its lemma trie (at byte "},
  };
  // Each case must give LN_STANJE_MEJE from the header check and -1 from the load, and the reason
  // must hold the expected fragment; a tag-block length of 100000, for example, is reported as
  // needing 100004 bytes, its 4-byte length field included.
  for (const auto& p : primeri) {
    SCOPED_TRACE(p.kaj);
    Zapisi(p.datoteka);
    EXPECT_EQ(Odpri(&g), LN_STANJE_MEJE);
    EXPECT_EQ(ZJTNaloziPodatke(&n_), -1);
    const std::string razlog = LnZakajZbirkaNi(pot);
    EXPECT_NE(razlog.find(p.pove), std::string::npos) << razlog;
  }
}

TEST_F(ZbirkaTest, ThePreloadedImageReadsLikeTheFile) {
  const Bajti f = Sestavi(TriBesede());
  Zapisi(f);
  RDatoteka* disk;
  RDatoteka* slika;
  T_LNGLAVAZBIRKE gd, gs;
  ASSERT_EQ(OdpriZbirko(&n_, 0, 0, nullptr, 0, &disk, &gd), 0);
  ASSERT_EQ(OdpriZbirko(&n_, 0, 0, f.data(), f.size(), &slika, &gs), 0);
  // Both opens give a byte-identical header.
  EXPECT_EQ(std::memcmp(&gd, &gs, sizeof gd), 0);
  EXPECT_NE(dynamic_cast<RMedFizDatoteka*>(disk), nullptr);
  EXPECT_NE(dynamic_cast<RPomDatoteka*>(slika), nullptr);
  // Scattered reads of every size, as look-ups make them.
  for (std::size_t p = 0, n = 1; p < f.size() + 8; p += 37, n = n % 29 + 1) {
    BYTE a[32] = {}, b[32] = {};
    disk->Premakni(static_cast<std::int64_t>(p), 0);
    slika->Premakni(static_cast<std::int64_t>(p), 0);
    const std::uint64_t na = disk->Beri(a, n);
    EXPECT_EQ(slika->Beri(b, n), na) << p;
    // Past the end nothing is read; near it the count stops at the bytes left.
    EXPECT_EQ(na, p >= f.size() ? 0 : std::min(n, f.size() - p)) << p;
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0) << p;
  }
  delete disk;
  delete slika;
  const BYTE b0 = 0;
  // A one-byte image fails at the magic.
  EXPECT_EQ(OdpriZbirko(&n_, 0, 0, &b0, 1, &slika, &gs), LN_STANJE_MAGIJA);
}

// ---- the load at the library's start -------------------------------------------

TEST_F(ZbirkaTest, LoadWithoutTheFileLeavesTheNeutralTag) {
  // Without a file the load fails but leaves the neutral tag and stays in the loading phase, so
  // tags can still be added.
  EXPECT_EQ(ZJTNaloziPodatke(&n_), -1);
  EXPECT_EQ(SteviloOznak(LnTabelaOznak), 1u);
  EXPECT_STREQ(LnTabelaOznak, LN_PRIVZETA_OZNAKA);
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NALAGANJE);
  EXPECT_EQ(DodajOznako(LnTabelaOznak, nullptr, "Gppste--n"), 20u);
  EXPECT_STREQ(DajOznako(LnTabelaOznak, 20), "Gppste--n----------");
}

TEST_F(ZbirkaTest, LoadOfAGoodFileWithAndWithoutPreload) {
  Razsiritev& r = r_;
  LnNastaviRazsiritevNalaganja(&r);
  LnPisecZbirke pisec;
  const Bajti f = Sestavi(TriBesede(), &pisec);
  Zapisi(f);
  // Both modes must load the same tags and hand the dictionary the same block.
  for (BYTE predhodno : {0, 1}) {
    n_.predhodnoNalozi = predhodno;
    ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
    EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NALOZENO);
    ASSERT_EQ(SteviloOznak(LnTabelaOznak), pisec.Oznake().size());
    for (std::size_t i = 0; i < pisec.Oznake().size(); ++i) {
      EXPECT_EQ(DajOznako(LnTabelaOznak, static_cast<DWORD>(20 * i)), pisec.Oznake()[i]);
    }
    // The dictionary read its block from where the header said.
    EXPECT_EQ(r.niz, std::string("pet\0five\0", 9));
    EXPECT_TRUE(r.slovarIzZbirke);
    // The hook prepares while the phase is still loading.
    EXPECT_EQ(r.fazaObPripravi, LN_FAZA_NALAGANJE);
    if (predhodno) {
      ASSERT_EQ(LnVelikostSlikeZbirke(), f.size());
      EXPECT_EQ(Bajti(LnSlikaZbirke(), LnSlikaZbirke() + f.size()), f);
      EXPECT_EQ(r.slikaObPripravi, f.size());
    } else {
      EXPECT_EQ(LnSlikaZbirke(), nullptr);
    }
    // Release drops the image and returns the phase to unloaded.
    EXPECT_EQ(SprostiSlovarje(), 0);
    EXPECT_EQ(LnSlikaZbirke(), nullptr);
    EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NENALOZENO);
  }
  // No read was refused: each release let the next load read again.
  EXPECT_EQ(r.zavrnjena, 0);

  // No compiled dictionary: the hook is not called and says so.
  r.branja = 0;
  Zapisi(Sestavi(TriBesedeGole()));
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  // Without a dictionary pool the read hook is not called.
  EXPECT_EQ(r.branja, 0);
  EXPECT_FALSE(r.slovarIzZbirke);
}

TEST_F(ZbirkaTest, LoadRefusesAWrongMagicOrVersion) {
  for (std::size_t polje : {LN_ZLZ_MAGIJA_NA, LN_ZLZ_RAZLICICA_NA}) {
    Bajti b = Sestavi(TriBesede());
    PostaviU32(b, polje, 15);
    Zapisi(b);
    EXPECT_EQ(ZJTNaloziPodatke(&n_), -1);
    EXPECT_EQ(SteviloOznak(LnTabelaOznak), 0u);
    EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NENALOZENO);
  }
}

TEST_F(ZbirkaTest, DamagedTagBlocksAreRefusedWithoutOverflowingTheTable) {
  const Bajti dobra = Sestavi(TriBesedeGole());
  // A block at the end of the file: its length field, then the bytes given
  // (scrambled here), possibly fewer than the length says.
  auto Z = [&](DWORD dolzina, std::string vsebina) {
    Bajti b = dobra;
    // The tag offset points to the old end, where the length field and the scrambled bytes are
    // appended.
    PostaviU32(b, LN_ZLZ_ODMIKI_NA, static_cast<DWORD>(b.size()));
    b.resize(b.size() + 4);
    PostaviU32(b, b.size() - 4, dolzina);
    Bajti v(vsebina.begin(), vsebina.end());
    PremesajBlokOznak(v.data(), v.size());
    b.insert(b.end(), v.begin(), v.end());
    return b;
  };
  Bajti zunaj = dobra;
  // The tag offset lies two bytes past the end.
  PostaviU32(zunaj, LN_ZLZ_ODMIKI_NA, static_cast<DWORD>(zunaj.size() + 2));
  const std::string oznaka = std::string("Somei---e----------") + '\0';
  // Two full slots and an end mark: 41 bytes.
  const std::string dve = oznaka + oznaka + '\0';
  struct Primer {
    const char* kaj;
    Bajti datoteka;
  };
  const Primer primeri[] = {
      {"length 0", Z(0, "")},
      {"the end mark alone", Z(1, std::string(1, '\0'))},
      {"longer than the table", Z(220001, std::string(220001, '\0'))},
      {"not at a slot boundary", Z(40, dve.substr(0, 40))},
      {"no end mark", Z(41, dve.substr(0, 40) + 'x')},
      {"a slot without its NUL", Z(41, "Somei---e----------x" + oznaka + '\0')},
      {"an empty slot before the end", Z(41, std::string(20, '\0') + oznaka + '\0')},
      {"shorter than its length", Z(41, dve.substr(0, 30))},
      {"past the end of the file", zunaj},
  };
  for (const Primer& p : primeri) {
    Zapisi(p.datoteka);
    EXPECT_EQ(ZJTNaloziPodatke(&n_), -1) << p.kaj;
    EXPECT_EQ(SteviloOznak(LnTabelaOznak), 0u) << p.kaj;
    EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NENALOZENO) << p.kaj;
  }

  // The largest block that fits: 10999 tags.
  std::string polna;
  for (std::size_t i = 0; i < LN_NAJVEC_OZNAK; ++i) {
    std::string o = "S------------------";
    // Four base-26 letters at positions 1 to 4 make every tag distinct: i = 27 gives "Sbbaa"
    // followed by dashes.
    for (std::size_t k = i, j = 1; j <= 4; ++j, k /= 26) o[j] = static_cast<char>('a' + k % 26);
    polna += o + '\0';
  }
  polna += '\0';
  Zapisi(Z(static_cast<DWORD>(polna.size()), polna));
  EXPECT_EQ(ZJTNaloziPodatke(&n_), 0);
  EXPECT_EQ(SteviloOznak(LnTabelaOznak), LN_NAJVEC_OZNAK);
  // A full table refuses another tag with 0.
  EXPECT_EQ(DodajOznako(LnTabelaOznak, nullptr, "Gppste--n"), 0u);
}

TEST_F(ZbirkaTest, ALiveTableWritesABlockThatReadsBack) {
  std::unique_ptr<char[]> t(new char[LN_VELIKOST_TABELE_OZNAK]());
  std::unique_ptr<char[]> nazaj(new char[LN_VELIKOST_TABELE_OZNAK]());
  PostaviPrivzetoOznako(t.get());
  DodajOznako(t.get(), nullptr, "Is");
  DodajOznako(t.get(), nullptr, "Kgzeib");
  RPomDatoteka pom;
  ASSERT_EQ(ZapisiBlokOznak(&pom, t.get()), REZ_V_REDU);
  // The 4-byte length, three 20-byte slots and the end byte: 4 + 61.
  EXPECT_EQ(pom.Velikost(), 4u + 61);
  ASSERT_EQ(PreberiBlokOznak(&pom, 0, nazaj.get()), 0);
  EXPECT_EQ(std::memcmp(t.get(), nazaj.get(), 61), 0);
  // The table written from is left as it was.
  EXPECT_STREQ(t.get() + 40, "Kgzeib-------------");
}

TEST_F(ZbirkaTest, APreloadThatCannotMapReadsTheFile) {
  const Bajti f = Sestavi(TriBesedeGole());
  Zapisi(f);
  n_.predhodnoNalozi = 1;
  // Mapping is made to fail; the load still succeeds, and the image then holds the file's bytes as
  // read.
  plat::test::FailNextCall(plat::CallKind::MapFile, 8);
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  plat::test::ClearFaults();
  ASSERT_EQ(LnVelikostSlikeZbirke(), f.size());
  EXPECT_EQ(Bajti(LnSlikaZbirke(), LnSlikaZbirke() + f.size()), f);
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NALOZENO);
  EXPECT_EQ(SprostiSlovarje(), 0);
  EXPECT_EQ(LnSlikaZbirke(), nullptr);

  // A mapped image outlives the file's handle and even its name.
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  ASSERT_NE(LnSlikaZbirke(), nullptr);
  std::filesystem::remove(mapa_ + "/LYSLSL.ZLZ");
  EXPECT_EQ(Bajti(LnSlikaZbirke(), LnSlikaZbirke() + f.size()), f);
  EXPECT_EQ(SprostiSlovarje(), 0);
  EXPECT_EQ(LnSlikaZbirke(), nullptr);
}

TEST_F(ZbirkaTest, APreloadWithoutMemoryFallsBackToTheFile) {
  const Bajti f = Sestavi(TriBesedeGole());
  Zapisi(f);
  n_.predhodnoNalozi = 1;
  RPomDatoteka pom;
  ASSERT_EQ(pom.Pripni(const_cast<BYTE*>(f.data()), f.size()), REZ_V_REDU);
  // Over a memory file the image is the load's first allocation.
  plat::test::FailNextAllocation();
  // With no memory for the image the load still succeeds, reading through the memory file, and
  // keeps no image.
  EXPECT_EQ(ZJTNaloziIzDatoteke(&n_, &pom), 0);
  EXPECT_EQ(LnSlikaZbirke(), nullptr);
  EXPECT_EQ(LnVelikostSlikeZbirke(), 0u);
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NALOZENO);
}

TEST_F(ZbirkaTest, StoppingAfterAFailedLoadLetsTheNextStartLoad) {
  Razsiritev& r = r_;
  LnNastaviRazsiritevNalaganja(&r);
  // A stop before any start reports that nothing was started.
  EXPECT_EQ(ZJTKoncaj(), ZJT_NI_ZAGNANO);

  // The load fails at the lexicon, after the image and the dictionary.
  Bajti b = Sestavi(TriBesede());
  PostaviU32(b, LN_ZLZ_IZVORNI_JEZIK_NA, 1);
  Zapisi(b);
  // The start still returns REZ_V_REDU although the lexicon refuses the file; the phase stays
  // loading, and the image and the dictionary stay until the stop.
  EXPECT_EQ(ZJTZacni(nullptr, mapa16_.c_str(), 1), REZ_V_REDU);
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NALAGANJE);
  EXPECT_NE(LnSlikaZbirke(), nullptr);
  EXPECT_TRUE(r.nalozen);
  EXPECT_EQ(ZJTKoncaj(), REZ_V_REDU);
  EXPECT_EQ(LnSlikaZbirke(), nullptr);
  EXPECT_EQ(LnVelikostSlikeZbirke(), 0u);
  EXPECT_FALSE(r.nalozen);
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NENALOZENO);

  // Mended, the next start loads everything again; a second start only
  // counts, and only the last stop releases.
  const Bajti dobra = Sestavi(TriBesede());
  Zapisi(dobra);
  EXPECT_EQ(ZJTZacni(nullptr, mapa16_.c_str(), 1), REZ_V_REDU);
  EXPECT_EQ(ZJTZacni(nullptr, mapa16_.c_str(), 1), REZ_V_REDU);
  // Two reads: one by the failed start and one by the first mended start. The second start only
  // counts, and no read was refused because the stop had freed the dictionary.
  EXPECT_EQ(r.branja, 2);
  EXPECT_EQ(r.zavrnjena, 0);
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NALOZENO);
  EXPECT_EQ(LnVelikostSlikeZbirke(), dobra.size());
  EXPECT_EQ(ZJTKoncaj(), REZ_V_REDU);
  // The first stop only lowers the count.
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NALOZENO);
  EXPECT_EQ(ZJTKoncaj(), REZ_V_REDU);
  EXPECT_EQ(LnFazaNalaganja(), LN_FAZA_NENALOZENO);
  EXPECT_EQ(LnSlikaZbirke(), nullptr);
  // One stop more than starts reports that nothing was started.
  EXPECT_EQ(ZJTKoncaj(), ZJT_NI_ZAGNANO);
}

}  // namespace
