// The registry key class over a temporary registry.
#include "base/registry_key.h"

#include <cstring>

#include "base/file.h"
#include "platform/com/tests/registry_fixture.h"

namespace {

using RRegisterTest = TemporaryRegistry;

// Writes the values every test reads.
void Fill() {
  HKEY key;
  // The create step is asserted, because every value below is written into this key.
  ASSERT_EQ(plat::RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Test", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
            plat::ERROR_SUCCESS);
  auto text = [&](const char16_t* name, const void* data, DWORD bytes, DWORD type) {
    plat::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
  };
  // Ten bytes are five char16_t units: a, zero, b, zero and the literal's closing zero.
  text(u"Multi", u"a\0b\0", 10, REG_MULTI_SZ);
  DWORD answer = 42;
  text(u"Dword", &answer, 4, REG_DWORD);
  text(u"Hex", u"0x10", 10, REG_SZ);
  text(u"Minus", u"-1", 6, REG_SZ);
  // The twelve nines do not fit in 32 bits. Twelve digits plus the terminator take 26 bytes.
  text(u"Nines", u"999999999999", 26, REG_SZ);
  text(u"MinusNines", u"-999999999999", 28, REG_SZ);
  text(u"MinusBig", u"-3000000000", 24, REG_SZ);
  text(u"Expand", u"%LYR_TEST_ROOT%\\x", 36, REG_EXPAND_SZ);
  // Thirty bytes are exactly the fifteen units of the variable reference.
  text(u"ExpandOpen", u"%LYR_TEST_ROOT%", 30, REG_EXPAND_SZ);  // no terminator
  text(u"Binary", "\x01\x02", 2, REG_BINARY);
  // Two bytes under a four-byte type; reading this as a number fails with NAP_BRANJE.
  text(u"Short", "\x01\x02", 2, REG_DWORD);
  BYTE big[4] = {0, 0, 1, 2};
  // Bytes 0, 0, 1, 2 in big-endian order read as 0x102.
  text(u"Big", big, 4, REG_DWORD_BIG_ENDIAN);
  // Six bytes hold only "abc", with no terminator.
  text(u"Unterminated", u"abc", 6, REG_SZ);
  plat::RegCloseKey(key);
  HKEY child;
  // The child key is there so that key enumeration has one entry.
  plat::RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Test\\Child", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &child, nullptr);
  plat::RegCloseKey(child);
}

TEST_F(RRegisterTest, ReadsConvertBetweenTypes) {
  Fill();
  // Sets the variable that the expandable values refer to.
  setenv("LYR_TEST_ROOT", "/opt/root", 1);
  RRegister key;
  ASSERT_EQ(key.Odpri(HKEY_CURRENT_USER, u"Software\\Test", KEY_READ), REZ_V_REDU);
  RNizU text;
  std::uint32_t number = 0;
  // A multi-string reads as its first string only. REZ_PRETVORJENO marks a value taken from
  // another type; REZ_V_REDU marks a matching type.
  EXPECT_EQ(key.BeriNiz(u"Multi", text), REZ_PRETVORJENO);
  EXPECT_EQ(text.Pogled(), u"a");
  EXPECT_EQ(key.BeriNiz(u"Dword", text), REZ_PRETVORJENO);
  EXPECT_EQ(text.Pogled(), u"42");
  EXPECT_EQ(key.BeriStevilo(u"Dword", number), REZ_V_REDU);
  EXPECT_EQ(number, 42u);
  EXPECT_EQ(key.BeriStevilo(u"Hex", number), REZ_PRETVORJENO);
  EXPECT_EQ(number, 16u);
  EXPECT_EQ(key.BeriStevilo(u"Minus", number), REZ_PRETVORJENO);
  EXPECT_EQ(number, 0xFFFFFFFFu);  // true negation of 1
  // A value above the 32-bit range saturates to the largest value.
  EXPECT_EQ(key.BeriStevilo(u"Nines", number), REZ_PRETVORJENO);
  EXPECT_EQ(number, 0xFFFFFFFFu);
  EXPECT_EQ(key.BeriStevilo(u"MinusNines", number), REZ_PRETVORJENO);
  EXPECT_EQ(number, 0u);  // a negative overflow
  EXPECT_EQ(key.BeriStevilo(u"MinusBig", number), REZ_PRETVORJENO);
  EXPECT_EQ(number, 0x100000000u - 3000000000u);  // the low bits of -3000000000
  EXPECT_EQ(key.BeriStevilo(u"Big", number), REZ_V_REDU);
  EXPECT_EQ(number, 0x102u);
  EXPECT_EQ(key.BeriNiz(u"Expand", text), REZ_V_REDU);
  EXPECT_EQ(text.Pogled(), u"/opt/root\\x");
  // Expansion works even though the stored text has no terminator.
  EXPECT_EQ(key.BeriNiz(u"ExpandOpen", text), REZ_V_REDU);
  EXPECT_EQ(text.Pogled(), u"/opt/root");
  EXPECT_EQ(key.BeriNiz(u"Unterminated", text), REZ_V_REDU);
  EXPECT_EQ(text.Pogled(), u"abc");
  // Binary data cannot be read as a string or a number. A missing value gives NAP_NI_DATOTEKE.
  EXPECT_EQ(key.BeriNiz(u"Binary", text), NAP_VRSTA_VREDNOSTI);
  EXPECT_EQ(key.BeriStevilo(u"Binary", number), NAP_VRSTA_VREDNOSTI);
  EXPECT_EQ(key.BeriStevilo(u"Short", number), NAP_BRANJE);
  EXPECT_EQ(key.BeriNiz(u"Missing", text), NAP_NI_DATOTEKE);
  RPomDatoteka stream;
  // BeriVTok accepts binary data that the typed reads refuse.
  EXPECT_EQ(key.BeriVTok(u"Binary", stream), REZ_V_REDU);
  unsetenv("LYR_TEST_ROOT");
}

TEST_F(RRegisterTest, SubKeysWritesAndClosing) {
  Fill();
  RRegister key;
  // Closing a key that was never opened reports that there was nothing to do.
  EXPECT_EQ(key.Zapri(), REZ_NI_DELA);
  ASSERT_EQ(key.Odpri(HKEY_CURRENT_USER, u"Software\\Test", KEY_ALL_ACCESS), REZ_V_REDU);
  RNizU name;
  EXPECT_EQ(key.NastejKljuce(0, name), REZ_V_REDU);
  EXPECT_EQ(name.Pogled(), u"Child");
  // The name buffer is fitted to its five letters plus the terminator.
  EXPECT_EQ(name.Kapaciteta(), 6u);
  // An index past the last sub-key returns this code and empties the name.
  EXPECT_EQ(key.NastejKljuce(1, name), Rezultat(0x8000001A));
  EXPECT_TRUE(name.Prazen());
  const BYTE bytes[] = {7, 8, 9};
  EXPECT_EQ(key.PisiVrednost(u"Blob", bytes, 3), REZ_V_REDU);
  EXPECT_EQ(key.BrisiVrednost(u"Blob"), REZ_V_REDU);
  // Deleting the same value twice fails the second time.
  EXPECT_EQ(key.BrisiVrednost(u"Blob"), NAP_NI_DATOTEKE);
  EXPECT_EQ(key.Izprazni(), REZ_V_REDU);
  // Opening over an open key closes the old one; so does the destructor.
  HKEY first = key.Kljuc();
  ASSERT_EQ(key.Odpri(HKEY_CURRENT_USER, u"Software", KEY_READ), REZ_V_REDU);
  // An invalid-handle reply shows that Odpri already closed the first key.
  EXPECT_EQ(plat::RegCloseKey(first), plat::ERROR_INVALID_HANDLE);
  HKEY second = key.Kljuc();
  {
    RRegister scoped;
    ASSERT_EQ(scoped.Ustvari(HKEY_CURRENT_USER, u"Software\\Made"), REZ_V_REDU);
    second = scoped.Kljuc();
  }
  // The destructor of scoped closed its key when the block ended.
  EXPECT_EQ(plat::RegCloseKey(second), plat::ERROR_INVALID_HANDLE);
  EXPECT_EQ(key.Zapri(), REZ_V_REDU);
  EXPECT_EQ(key.Zapri(), REZ_NI_DELA);
  RRegister missing;
  // Opening a key that does not exist gives NAP_NI_DATOTEKE.
  EXPECT_EQ(missing.Odpri(HKEY_CURRENT_USER, u"Software\\Nothing", KEY_READ), NAP_NI_DATOTEKE);
}

}  // namespace
