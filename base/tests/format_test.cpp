/*
 * Tests OblikujV, a printf-style formatter over a span of ArgOblike values, for 8-bit and UTF-16
 * formats. Called with a null buffer and size 0, it returns the full length, or a negative value
 * for a format in error. The helpers then size a string and call again to fill it. Cases cover
 * flags, width, precision, length modifiers, text crossing between the two widths, output cut to
 * the room given, and the checked mode NacinOblike::Preverjeno, which prints unsatisfied
 * conversions literally instead of failing.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/format.h"

namespace {

// Measures first, then formats into a string of that length; the second call must return the same
// length, and a negative first result becomes "!".
template <class T>
std::basic_string<T> Oblikuj(const T* oblika, std::initializer_list<ArgOblike> args,
                             NacinOblike nacin = NacinOblike::Zaupanja) {
  std::span<const ArgOblike> seznam(args.begin(), args.size());
  std::int64_t n = OblikujV<T>(nullptr, 0, oblika, seznam, nacin);
  if (n < 0) return std::basic_string<T>(1, T('!'));
  std::basic_string<T> izhod(static_cast<std::size_t>(n), T(0));
  EXPECT_EQ(OblikujV<T>(izhod.data(), izhod.size(), oblika, seznam, nacin), n);
  return izhod;
}

// Each case is formatted with an 8-bit and a UTF-16 format of the same text;
// a "!" result means a format in error.
struct Primer {
  const char* oblika8;
  const char16_t* oblika16;
  std::vector<ArgOblike> args;
  const char* pricakovano;
};

TEST(Oblikovanje, TableOfConversionsForBothCharacterTypes) {
  const int minus = -42;
  // Length modifiers cut values: %hd of 70000 gives 70000 - 65536 = 4464, %hhd of 300 gives 44,
  // and %ld of 4294967297 gives 1, so l is 32 bits here; a negative * width such as -4
  // left-justifies; in the UTF-16 formats, %s is UTF-16 text and %hs 8-bit, while in the 8-bit
  // formats %s is 8-bit text and %ls or %S UTF-16.
  const Primer primeri[] = {
      {"%d|%i|%u", u"%d|%i|%u", {minus, 7, 3000000000u}, "-42|7|3000000000"},
      {"%#010x", u"%#010x", {0xBEEFu}, "0x0000beef"},
      {"%#X %#x %#o %#o", u"%#X %#x %#o %#o", {255u, 0u, 8u, 0u}, "0XFF 0 010 0"},
      {"%-12s|", u"%-12hs|", {"levo"}, "levo        |"},
      {"%12s|", u"%12hs|", {"desno"}, "       desno|"},
      {"%I32u %I64d", u"%I32u %I64d", {4294967295u, -9000000000LL}, "4294967295 -9000000000"},
      {"%02I32u:%04I32i", u"%02I32u:%04I32i", {5u, -7}, "05:-007"},
      {"%+d % d %+d", u"%+d % d %+d", {5, 5, -5}, "+5  5 -5"},
      {"%5.3d|%-5d|%05d", u"%5.3d|%-5d|%05d", {7, 7, -7}, "  007|7    |-0007"},
      {"%.0d|%.0x", u"%.0d|%.0x", {0, 0u}, "|"},
      {"%hd %hu %hhd", u"%hd %hu %hhd", {70000, 65537u, 300}, "4464 1 44"},
      {"%ld %lu", u"%ld %lu", {-1LL, 4294967297ULL}, "-1 1"},
      {"%lld %zu", u"%lld %zu", {-1LL, std::size_t{12}}, "-1 12"},
      {"%d", u"%d", {-2147483647 - 1}, "-2147483648"},
      {"%I64d", u"%I64d", {INT64_MIN}, "-9223372036854775808"},
      {"%*d|%-*d|%.*s", u"%*d|%-*d|%.*hs", {4, 1, 3, 2, 2, "abc"}, "   1|2  |ab"},
      {"%*d", u"%*d", {-4, 1}, "1   "},
      {"%c%c%%", u"%hc%c%%", {'a', 'b'}, "ab%"},
      {"%s", u"%hs", {nullptr}, "(null)"},
      {"%.3s", u"%.3hs", {nullptr}, "(nu"},
      {"%p", u"%p", {reinterpret_cast<void*>(std::uintptr_t{0xAB})}, "00000000000000AB"},
      {"%ls|%S", u"%s|%ls", {u"UTF", u"16"}, "UTF|16"},
      {"%hs", u"%S", {"ozko"}, "ozko"},
      {"%d %s", u"%d %s", {1}, "!"},       // missing argument
      {"%s", u"%s", {5}, "!"},             // wrong type
      {"%d", u"%d", {"x"}, "!"},
      {"%f", u"%f", {1}, "!"},             // not a conversion of the library
      {"%n", u"%n", {nullptr}, "!"},
      {"%99999d", u"%99999d", {1}, "!"},   // width beyond the cap
      {"konec %", u"konec %", {}, "!"},
  };
  for (const Primer& p : primeri) {
    std::span<const ArgOblike> args(p.args);
    // The same measure-then-fill steps as Oblikuj, for each width.
    auto s8 = [&] {
      std::int64_t n = OblikujV<char>(nullptr, 0, p.oblika8, args);
      if (n < 0) return std::string("!");
      std::string s(static_cast<std::size_t>(n), '\0');
      OblikujV<char>(s.data(), s.size(), p.oblika8, args);
      return s;
    }();
    auto s16 = [&] {
      std::int64_t n = OblikujV<char16_t>(nullptr, 0, p.oblika16, args);
      if (n < 0) return std::u16string(u"!");
      std::u16string s(static_cast<std::size_t>(n), u'\0');
      OblikujV<char16_t>(s.data(), s.size(), p.oblika16, args);
      return s;
    }();
    EXPECT_EQ(s8, p.pricakovano) << p.oblika8;
    // Every expected text is ASCII, so widening it char by char gives the UTF-16 expectation.
    EXPECT_EQ(s16, std::u16string(p.pricakovano, p.pricakovano + std::strlen(p.pricakovano)))
        << p.oblika8;
  }
}

TEST(Oblikovanje, TextMeetsTheOtherWidthThroughCodePage1250) {
  EXPECT_EQ(Oblikuj<char16_t>(u"%hs", {"\xE8"}), u"č");
  // A character with no code in the page becomes '?'.
  EXPECT_EQ(Oblikuj<char>("%ls|%S", {u"ž", u"漢"}), "\x9E|?");
  EXPECT_EQ(Oblikuj<char16_t>(u"%c|%hc", {u'ž', '\x9A'}), u"ž|š");
}

TEST(Oblikovanje, ReportsTheWholeLengthAndWritesOnlyTheRoom) {
  char buf[8] = "-------";
  // With room for 3, the full length 6 is returned and only 3 bytes are written, with no
  // terminator; the rest of buf is untouched.
  EXPECT_EQ(OblikujV<char>(buf, 3, "%s", std::vector<ArgOblike>{"abcdef"}), 6);
  EXPECT_EQ(std::string(buf, 7), "abc----");
}

TEST(Oblikovanje, CheckedModePrintsUnsatisfiedConversionsLiterally) {
  const auto preverjeno = NacinOblike::Preverjeno;
  // In checked mode, %n and %f are printed literally instead of failing the format.
  EXPECT_EQ(Oblikuj<char16_t>(u"%s ima %d let in %n %f", {u"Ana", 30}, preverjeno),
            u"Ana ima 30 let in %n %f");
  // A conversion the argument does not fit stays literal and keeps the
  // argument for the next one.
  EXPECT_EQ(Oblikuj<char16_t>(u"%d %s", {u"x"}, preverjeno), u"%d x");
  // With no arguments, each conversion stays literal, as do a width beyond the cap and a trailing
  // '%'.
  EXPECT_EQ(Oblikuj<char>("%s%s%s%s", {}, preverjeno), "%s%s%s%s");
  EXPECT_EQ(Oblikuj<char>("%99999d|%", {1}, preverjeno), "%99999d|%");
  // A null format gives an empty result in checked mode but an error in the default mode.
  EXPECT_EQ(Oblikuj<char>(nullptr, {}, preverjeno), "");
  EXPECT_EQ(Oblikuj<char>(nullptr, {}), "!");
}

TEST(Oblikovanje, ArgumentKazeVFindsTextInsideARange) {
  char buf[16] = "abc";
  // The text argument points to buf + 2, inside the first range and before the start of the
  // second.
  std::vector<ArgOblike> args{1, static_cast<const char*>(buf + 2)};
  EXPECT_TRUE(ArgumentKazeV(args, buf, buf + 16));
  EXPECT_FALSE(ArgumentKazeV(args, buf + 3, buf + 16));
}

}  // namespace
