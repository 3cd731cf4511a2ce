/*
 * Tests the SHA-1, MD5 and CRC-32 digest classes through their shared ROdtisnik interface. Zacni
 * starts a digest, Dodaj feeds it bytes, Koncaj finishes it, and Vrednost with Velikost give the
 * finished bytes. Results are checked against fixed expected values and against nettle and zlib,
 * which digest the same input in one call. Further tests write and read finished digests through
 * an in-memory stream. They also check that the ROdtisnikToka filter digests every byte passing
 * through its attached stream, even when the stream fails or reports the end together with the
 * last bytes.
 */
#include "base/digest.h"

#include <gtest/gtest.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>

#include "base/tests/memory_stream.h"

namespace {

// Renders n bytes as lowercase hex, two digits per byte, in memory order; the three-byte buffer
// holds the two digits plus the terminator that snprintf writes.
std::string Hex(const BYTE* b, DWORD n) {
  std::string s;
  char dve[3];
  for (DWORD i = 0; i < n; ++i) {
    std::snprintf(dve, sizeof dve, "%02x", b[i]);
    s += dve;
  }
  return s;
}

// Runs one whole digest over the text in a single Dodaj call; Zacni comes first, so the same
// object can be reused for every case.
std::string Odtis(ROdtisnik& o, const std::string& besedilo) {
  o.Zacni();
  o.Dodaj(besedilo.data(), besedilo.size());
  o.Koncaj();
  return Hex(o.Vrednost(), o.Velikost());
}

// One million bytes, enough to cross many 64-byte blocks of SHA-1 and MD5.
const std::string kMilijonA(1000000, 'a');

TEST(OdtisnikTest, PublishedVectors) {
  struct Primer {
    std::string besedilo, sha1, md5;
  };
  const Primer primeri[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1", "8215ef0796a20bcaaae116d3876c664a"},
      {kMilijonA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f", "7707d6ae4e027c70eea2a935c2296f21"},
      {"message digest", "c12252ceda8be8994d5fa0290a47231c1d16aae3",
       "f96b697d7cb7938d525a2f31aaf161d0"},
  };
  RSHA1 sha1;
  RMD5 md5;
  for (const Primer& p : primeri) {
    // The message shows at most 20 characters, so the million-byte input does not flood the
    // output.
    EXPECT_EQ(Odtis(sha1, p.besedilo), p.sha1) << p.besedilo.substr(0, 20);
    EXPECT_EQ(Odtis(md5, p.besedilo), p.md5) << p.besedilo.substr(0, 20);
  }
  // Velikost is the digest length in bytes: 20 for SHA-1, 16 for MD5.
  EXPECT_EQ(sha1.Velikost(), 20u);
  EXPECT_EQ(md5.Velikost(), 16u);
}

TEST(OdtisnikTest, Crc32CheckValueAndEmptyInput) {
  RCRC32 crc;
  // No Zacni before this Dodaj: a newly built RCRC32 must already be ready for input.
  crc.Dodaj("123456789", 9);
  // Koncaj returns the CRC as a number; 0xCBF43926 is the usual CRC-32 check value for
  // "123456789".
  EXPECT_EQ(crc.Koncaj(), 0xCBF43926u);
  // The stored bytes hold the same value little-endian: 0xCBF43926 becomes 26 39 f4 cb.
  EXPECT_EQ(Hex(crc.Vrednost(), crc.Velikost()), "2639f4cb");  // low byte first
  crc.Zacni();
  // With no input after Zacni the result is 0, the CRC-32 of empty input.
  EXPECT_EQ(crc.Koncaj(), 0u);
}

// Any split of the input gives the digest that the other libraries give.
TEST(OdtisnikTest, PiecewiseInputAgreesWithOtherImplementations) {
  // A fixed seed gives every run the same bytes and the same piece sizes.
  std::mt19937 rng(7);
  RSHA1 sha1;
  RMD5 md5;
  RCRC32 crc;
  // The lengths straddle 56 and 64 and their next multiples, where the 8-byte length field no
  // longer fits and SHA-1 and MD5 padding needs an extra block.
  for (std::size_t dolzina : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
    std::string s(dolzina, '\0');
    for (char& z : s) z = static_cast<char>(rng());
    // All three digests are driven through the base pointer, so only the virtual interface is
    // exercised.
    for (ROdtisnik* o : {static_cast<ROdtisnik*>(&sha1), static_cast<ROdtisnik*>(&md5),
                         static_cast<ROdtisnik*>(&crc)}) {
      o->Zacni();
      std::size_t p = 0;
      while (p < s.size()) {
        // Each piece is 0 to 69 bytes, capped by what remains, so zero-length Dodaj calls are part
        // of the test.
        const std::size_t kos = std::min<std::size_t>(s.size() - p, rng() % 70);
        o->Dodaj(s.data() + p, kos);
        p += kos;
      }
      o->Koncaj();
    }
    // The reference digests come from nettle and zlib over the whole string at once.
    const auto* b = reinterpret_cast<const std::uint8_t*>(s.data());
    std::uint8_t pricakovano[20];
    sha1_ctx sc;
    sha1_init(&sc);
    sha1_update(&sc, s.size(), b);
    sha1_digest(&sc, SHA1_DIGEST_SIZE, pricakovano);
    EXPECT_EQ(Hex(sha1.Vrednost(), 20), Hex(pricakovano, 20)) << dolzina;
    md5_ctx mc;
    md5_init(&mc);
    md5_update(&mc, s.size(), b);
    md5_digest(&mc, MD5_DIGEST_SIZE, pricakovano);
    EXPECT_EQ(Hex(md5.Vrednost(), 16), Hex(pricakovano, 16)) << dolzina;
    // zlib's crc32 with seed 0 is the plain CRC-32, compared with the number that Crc returns.
    EXPECT_EQ(crc.Crc(), crc32(0, b, static_cast<uInt>(s.size()))) << dolzina;
  }
}

TEST(OdtisnikTest, WritesAndReadsItsBytesThroughAStream) {
  RSHA1 sha1;
  Odtis(sha1, "abc");
  PomnilniskiTok tok;
  EXPECT_EQ(sha1.Pisi(&tok), REZ_V_REDU);
  RCRC32 crc;
  crc.Dodaj("123456789", 9);
  crc.Koncaj();
  EXPECT_EQ(crc.Pisi(&tok), REZ_V_REDU);
  // 20 bytes of SHA-1 plus 4 of CRC-32.
  EXPECT_EQ(tok.zapisano.size(), 24u);

  PomnilniskiTok vhod(tok.zapisano, 5);  // short reads are completed
  RSHA1 prebrano;
  EXPECT_EQ(prebrano.Beri(&vhod), REZ_V_REDU);
  EXPECT_EQ(Hex(prebrano.Vrednost(), 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
  RCRC32 crcPrebran;
  EXPECT_EQ(crcPrebran.Beri(&vhod), REZ_V_REDU);
  EXPECT_EQ(crcPrebran.Crc(), 0xCBF43926u);
  // A third read finds the stream exhausted and must report ZOSN_E_KONECPODATKOV, not success.
  EXPECT_EQ(crcPrebran.Beri(&vhod), ZOSN_E_KONECPODATKOV);

  PomnilniskiTok pokvarjen;
  // A stream already in a failed state: Pisi returns that state and writes nothing.
  pokvarjen.NastaviStanje(NAP_DISK_POLN);
  EXPECT_EQ(sha1.Pisi(&pokvarjen), NAP_DISK_POLN);
  EXPECT_TRUE(pokvarjen.zapisano.empty());
}

TEST(OdtisnikTokaTest, DigestsWhatIsWrittenEvenWhenTheStreamFails) {
  RSHA1 sha1;
  ROdtisnikToka filter(&sha1);
  PomnilniskiTok tok;
  tok.omejitevPisanja = 1;
  filter.Pripni(&tok);
  // With a write limit of 1 the stream fails with NAP_DISK_POLN, yet the filter digests all three
  // bytes it was given.
  filter.Pisi("abc", 3);
  EXPECT_EQ(filter.Stanje(), NAP_DISK_POLN);
  // Koncaj is never called here; the digest is complete once Odpni has detached and returned the
  // stream.
  EXPECT_EQ(filter.Odpni(), &tok);
  EXPECT_EQ(Hex(sha1.Vrednost(), 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

// The last bytes often come with the end of the data; they belong to the
// digest like every other byte.
TEST(OdtisnikTokaTest, DigestsBytesReturnedWithTheEndOfData) {
  RCRC32 crc;
  ROdtisnikToka filter(&crc);
  // Nine bytes are read four at a time, with the end reported in the same call that returns the
  // last one.
  PomnilniskiTok tok("123456789", 4, /*konecZZadnjimi=*/true);
  filter.Pripni(&tok);
  char buf[16];
  std::uint64_t skupaj = 0, n;
  // The loop stops at the first state that is not REZ_V_REDU, which is the call carrying the last
  // byte; a total of 9 and the check value prove that byte was counted and digested.
  do {
    n = filter.Beri(buf, sizeof buf);
    skupaj += n;
  } while (filter.Stanje() == REZ_V_REDU);
  EXPECT_EQ(skupaj, 9u);
  EXPECT_EQ(filter.Stanje(), ZOSN_E_KONECPODATKOV);
  filter.Odpni();
  EXPECT_EQ(crc.Crc(), 0xCBF43926u);
}

}  // namespace
