/*
 * Reads the phoneme map text into a PhonemeMap, one line at a time, checking each code row against
 * the inventory and its notation symbol. After reading, every code from FON_a to FON_PREMOR must
 * have exactly one row. WrittenCodes then uses the substitute table and each row's source phone to
 * choose and order the codes that need diphones of their own.
 */
#include "tools/voicebuild/phoneme_map.h"

#include <sstream>

#include "synthesis/model/phonemes.h"
#include "synthesis/voice/voice_data.h"

namespace voicebuild {

PhonemeMap ReadPhonemeMap(std::istream& in) {
  PhonemeMap map;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = "phoneme map line " + std::to_string(number);
    std::istringstream words(line);
    std::vector<std::string> w;
    // Fields are split on whitespace, so the amount of spacing does not matter.
    for (std::string s; words >> s;) w.push_back(s);
    // "#" is also the pause's phone: a comment starts at a "#" where no
    // phone can stand (a line's start, after a code row's fields).
    if (w.empty() || w[0][0] == '#') continue;
    // A code row keeps three fields, and a fourth unless it starts with '#'. Anything left must
    // start with '#'. So "12 a a x1.2 # note" keeps four fields, while "12 a a b c" throws. Near
    // rows are not trimmed, so a '#' there becomes a neighbour.
    if (w[0] != "near") {
      std::size_t keep = std::min<std::size_t>(w.size(), 3);
      if (w.size() > 3 && w[3][0] != '#') keep = 4;
      if (keep < w.size() && w[keep][0] != '#')
        throw MapError(where + ": expected CODE SYMBOL SOURCE [xSCALE] [# comment]");
      if (keep < w.size()) w.resize(keep);
    }
    if (w[0] == "near") {
      if (w.size() < 3) throw MapError(where + ": near needs a phone and its neighbours");
      if (map.near.count(w[1])) throw MapError(where + ": second near row for " + w[1]);
      map.near[w[1]].assign(w.begin() + 2, w.end());
      continue;
    }
    if (w.size() < 3 || w.size() > 4) throw MapError(where + ": expected CODE SYMBOL SOURCE [xSCALE]");
    unsigned code = 0;
    for (char c : w[0]) {
      // Only decimal digits are accepted, and stopping once code exceeds 1000 keeps the multiply
      // from overflowing. Leading zeros pass, so "007" reads as 7.
      if (c < '0' || c > '9' || code > 1000) throw MapError(where + ": bad code " + w[0]);
      code = code * 10 + static_cast<unsigned>(c - '0');
    }
    if (!JeFonemInventarja(static_cast<T_LYRFONEM>(code))) throw MapError(where + ": code not in the inventory");
    const char* symbol = ZapisFonema(static_cast<T_LYRFONEM>(code));
    if (!symbol || w[1] != symbol)
      throw MapError(where + ": code " + w[0] + " is written " + (symbol ? symbol : "?") + ", not " + w[1]);
    if (map.phones.count(code)) throw MapError(where + ": second row for code " + w[0]);
    PhoneChoice choice;
    choice.source = w[2];
    if (w.size() == 4) {
      if (w[3].size() < 2 || w[3][0] != 'x') throw MapError(where + ": scale is written xNUMBER");
      std::istringstream v(w[3].substr(1));
      // The scale must parse completely, as "x1.5abc" fails the eof check, and must lie above 0.1
      // and at most 10. So "x0.1" is refused and "x10" is accepted.
      if (!(v >> choice.duration_scale) || !v.eof() || !(choice.duration_scale > 0.1) ||
          choice.duration_scale > 10)
        throw MapError(where + ": bad duration scale");
    }
    map.phones[code] = choice;
  }
  // Rows are checked for completeness only after the whole stream is read, so the error names the
  // missing code rather than a line.
  for (unsigned code = FON_a; code <= FON_PREMOR; ++code)
    if (!map.phones.count(code)) throw MapError("phoneme map: no row for code " + std::to_string(code));
  return map;
}

// Codes that are their own substitute come first in code order, then extra long vowels (class
// string starting "Va"), then other extras. The at() calls need a row for each code involved, as
// ReadPhonemeMap ensures for codes FON_a to FON_PREMOR.
std::vector<unsigned> WrittenCodes(const PhonemeMap& map) {
  std::vector<unsigned> base, extra_long, extra_other;
  for (unsigned code = FON_a; code <= FON_PREMOR; ++code) {
    const T_LYRFONEM s = NadomestniFonem(static_cast<T_LYRFONEM>(code));
    if (s == code) {
      base.push_back(code);
      continue;
    }
    // Without diphones of its own a code sounds like the first code of its
    // substitute chain that has them (the chains are at most two steps).
    T_LYRFONEM served = s;
    if (NadomestniFonem(served) != served) served = NadomestniFonem(served);
    // The code is skipped when the diphones it would borrow come from the same recorded phone as
    // its own row's source.
    if (map.phones.at(code).source == map.phones.at(served).source) continue;
    const char* classes = RazrediFonema(static_cast<T_LYRFONEM>(code));
    (classes && classes[0] == 'V' && classes[1] == 'a' ? extra_long : extra_other).push_back(code);
  }
  base.insert(base.end(), extra_long.begin(), extra_long.end());
  base.insert(base.end(), extra_other.begin(), extra_other.end());
  return base;
}

}  // namespace voicebuild
