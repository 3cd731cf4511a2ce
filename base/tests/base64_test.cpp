/*
 * Tests base-64 encoding and decoding, both the one-shot RBase64::Kodiraj, which appends to a
 * text, and the RBase64Tok filter over an in-memory stream. Dekodiraj reads through the filter in
 * chunks of a chosen size until the status leaves success. Kodiraj writes in chunks, then detaches
 * the filter before taking the output, which the expected texts show ends with a complete padded
 * group. The cases cover the standard vectors, line breaking, skipped characters, padding that
 * ends the data, an incomplete last group, a failing inner stream, failed allocations and random
 * round trips.
 */
#include "base/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/tests/memory_stream.h"
#include "platform/fault_injection.h"

namespace {

struct Vektor {
  const char* besedilo;
  const char* kodirano;
};

// RFC 4648, section 10.
const Vektor kVektorji[] = {{"", ""},
                            {"f", "Zg=="},
                            {"fo", "Zm8="},
                            {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="},
                            {"fooba", "Zm9vYmE="},
                            {"foobar", "Zm9vYmFy"}};

// The bytes of the last read are kept even though its status stops the loop. kos limits each read;
// 1 decodes one byte at a time.
std::string Dekodiraj(const std::string& besedilo, std::uint64_t kos = UINT64_MAX,
                      T_REZULTAT* stanje = nullptr) {
  PomnilniskiTok tok(besedilo);
  RBase64Tok b64(&tok);
  std::string izhod;
  char buf[64];
  for (;;) {
    const std::uint64_t n = b64.Beri(buf, std::min<std::uint64_t>(kos, sizeof buf));
    izhod.append(buf, n);
    if (b64.Stanje() != REZ_V_REDU) break;
  }
  if (stanje) *stanje = b64.Stanje();
  return izhod;
}

// Writes in pieces of kos bytes, each expected to be accepted whole; skupin is the number of
// groups per line.
std::string Kodiraj(const std::string& bajti, DWORD skupin, std::size_t kos) {
  PomnilniskiTok tok;
  RBase64Tok b64(&tok, skupin);
  for (std::size_t p = 0; p < bajti.size(); p += kos) {
    const std::size_t n = std::min(kos, bajti.size() - p);
    EXPECT_EQ(b64.Pisi(bajti.data() + p, n), n);
  }
  b64.Odpni();
  return tok.zapisano;
}

TEST(Base64Test, KodirajGivesTheRfcVectorsAndCountsCharacters) {
  for (const Vektor& v : kVektorji) {
    RBase64 b64;
    RNizA izhod("x");
    const std::string besedilo = v.besedilo;
    // The return counts only the appended characters, not the "x" already in the text.
    EXPECT_EQ(b64.Kodiraj(besedilo.data(), besedilo.size(), izhod), std::strlen(v.kodirano));
    EXPECT_EQ(std::string(izhod.Podatki()), std::string("x") + v.kodirano);
  }
}

// The text is made room for once, not regrown as it fills (which made
// encoding a large block take quadratic time): with every allocation after
// the first failing, a large block is still encoded whole.
TEST(Base64Test, KodirajMakesRoomForTheWholeTextAtOnce) {
  const std::vector<BYTE> bajti(300001, 0xA5);
  RBase64 b64;
  RNizA izhod("x");
  plat::test::FailNextAllocation(1);
  // 300001 bytes make 100001 groups of 4 characters, 400004 in all. The text grows from 1 to
  // 400005, and its last group holds the single left-over byte.
  EXPECT_EQ(b64.Kodiraj(bajti.data(), bajti.size(), izhod), 400004u);
  plat::test::ClearFaults();
  ASSERT_EQ(izhod.Dolzina(), 400005u);
  EXPECT_EQ(std::string(izhod.Podatki() + 1, 8), "paWlpaWl");
  EXPECT_EQ(std::string(izhod.Podatki() + 400001), "pQ==");
  // Without room for it nothing is appended.
  plat::test::FailNextAllocation();
  EXPECT_EQ(b64.Kodiraj(bajti.data(), bajti.size(), izhod), 0u);
  plat::test::ClearFaults();
  EXPECT_EQ(izhod.Dolzina(), 400005u);
}

TEST(Base64Test, StreamEncodesAndDecodesTheRfcVectors) {
  for (const Vektor& v : kVektorji) {
    // Chunks of 1 and of 100 bytes must give the same text, and none of these short vectors
    // reaches a line break.
    EXPECT_EQ(Kodiraj(v.besedilo, 19, 1), v.kodirano);
    EXPECT_EQ(Kodiraj(v.besedilo, 19, 100), v.kodirano);
    T_REZULTAT stanje;
    // Decoding one byte at a time ends with the end-of-data status, for the empty vector as well.
    EXPECT_EQ(Dekodiraj(v.kodirano, 1, &stanje), v.besedilo);
    EXPECT_EQ(stanje, ZOSN_E_KONECPODATKOV);
  }
}

TEST(Base64Test, LinesHoldTheGivenNumberOfGroups) {
  // With 2 groups per line, a newline follows every 8 characters but not the last line; 0 groups
  // means no breaks at all.
  EXPECT_EQ(Kodiraj("foobarfoobarf", 2, 5), "Zm9vYmFy\nZm9vYmFy\nZg==");
  EXPECT_EQ(Kodiraj("foobarfoobarf", 0, 5), "Zm9vYmFyZm9vYmFyZg==");
  const std::string dolgo = Kodiraj(std::string(57 * 2, 'a'), RBase64Tok::kPrivzeteSkupine, 7);
  // 114 bytes make 152 characters. A length of 153 with a newline at index 76 means one break
  // after 76 characters, which is 19 groups per line.
  EXPECT_EQ(dolgo.size(), 76u * 2 + 1);
  EXPECT_EQ(dolgo[76], '\n');
}

TEST(Base64Test, DecodingSkipsWhatIsNotBase64) {
  EXPECT_EQ(Dekodiraj("Zm9v\nYmFy\r\n"), "foobar");
  EXPECT_EQ(Dekodiraj(" Z m 9 v * Y g = = "), "foob");
  // Padded groups may follow one another.
  EXPECT_EQ(Dekodiraj("Zg==Zm8=Zm9v"), "ffofoo");
  // A "=" in the third place ends its group whatever the fourth is.
  EXPECT_EQ(Dekodiraj("Zg=AZm8="), "ffo");
}

TEST(Base64Test, PaddingInTheFirstTwoPlacesEndsTheData) {
  // Each input has a "=" in the first or second place of a group, and only the complete groups
  // before it are decoded. Example: "Zg===Zm9v" gives "f" from its padded group, and the "=" that
  // starts the next group ends the data.
  const struct {
    const char* vhod;
    const char* izhod;
  } primeri[] = {
      {"=Zm9v", ""}, {"Z=m9v", ""}, {"Zm9v=Zm9v", "foo"}, {"Zg===Zm9v", "f"}, {"Zm9vY=mFy", "foo"}};
  for (const auto& p : primeri) {
    T_REZULTAT stanje;
    EXPECT_EQ(Dekodiraj(p.vhod, UINT64_MAX, &stanje), p.izhod) << p.vhod;
    EXPECT_EQ(stanje, ZOSN_E_KONECPODATKOV) << p.vhod;
  }
  // The end holds for later reads too, until the stream is attached again.
  PomnilniskiTok tok("=Zm9v");
  RBase64Tok b64(&tok);
  char b;
  EXPECT_EQ(b64.Beri(&b, 1), 0u);
  EXPECT_EQ(b64.Beri(&b, 1), 0u);
  EXPECT_EQ(b64.Stanje(), ZOSN_E_KONECPODATKOV);
}

TEST(Base64Test, AnIncompleteLastGroupIsNotDecoded) {
  T_REZULTAT stanje;
  // The two trailing characters are dropped without an error; the status is only the end of the
  // data.
  EXPECT_EQ(Dekodiraj("Zm9vYm", UINT64_MAX, &stanje), "foo");
  EXPECT_EQ(stanje, ZOSN_E_KONECPODATKOV);
}

TEST(Base64Test, WritingStopsAtAFailingStream) {
  PomnilniskiTok tok;
  // Only the first 5 encoded characters reach the inner stream, which then reports NAP_DISK_POLN;
  // the filter's Pisi still counts all 12 input bytes.
  tok.omejitevPisanja = 5;
  RBase64Tok b64(&tok);
  EXPECT_EQ(b64.Pisi("foobarfoobar", 12), 12u);
  EXPECT_EQ(b64.Stanje(), NAP_DISK_POLN);
  EXPECT_EQ(tok.zapisano, "Zm9vY");

  // A filter with no stream fails its writes with the missing-handle status.
  RBase64Tok prazen;
  EXPECT_EQ(prazen.Pisi("f", 1), 0u);
  EXPECT_EQ(prazen.Stanje(), NAP_NEVELJAVEN_ROCAJ);
}

TEST(Base64Test, RandomBytesSurviveTheRoundTrip) {
  // The fixed seed keeps lengths, bytes and chunk sizes the same on every run.
  std::mt19937 rng(11);
  for (std::size_t dolzina = 0; dolzina < 200; dolzina += 7) {
    std::string s(dolzina, '\0');
    for (char& z : s) z = static_cast<char>(rng());
    // Random chunk sizes of 1 to 9 bytes on both sides check that group boundaries need not match
    // call boundaries.
    const std::string kodirano = Kodiraj(s, 3, 1 + rng() % 9);
    EXPECT_EQ(Dekodiraj(kodirano, 1 + rng() % 9), s) << dolzina;
    RBase64 b64;
    RNizA niz;
    b64.Kodiraj(s.data(), s.size(), niz);
    // The filter with 0 groups per line must produce exactly the one-shot encoder's text.
    EXPECT_EQ(Kodiraj(s, 0, 4), std::string(niz.Podatki())) << dolzina;
  }
}

}  // namespace
