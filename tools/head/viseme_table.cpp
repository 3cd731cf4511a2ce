/*
 * Parses the viseme table one line at a time into a fixed array of 22 mouth shapes. A parallel
 * array records which visemes have been given, which is how duplicates and gaps are found. The
 * first problem stops the parse and writes a message. Problems on a line carry its 1-based number,
 * counting blank and comment lines too. The final gap check names only the viseme. When false is
 * returned, the table may already hold the rows read before the failure.
 */
#include "tools/head/viseme_table.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

bool PreberiTabeloVizemov(const std::string& besedilo, TabelaVizemov* tabela, std::string* napaka) {
  std::array<bool, kSteviloVizemov> dan{};
  std::istringstream vhod(besedilo);
  std::string vrstica;
  int stevilka = 0;
  auto napacna = [&](const std::string& zakaj) {
    *napaka = "line " + std::to_string(stevilka) + ": " + zakaj;
    return false;
  };
  while (std::getline(vhod, vrstica)) {
    ++stevilka;
    // The comment is cut away before the line is split into words, so a line ending in "# a
    // comment is no reason" has no reason word left.
    if (const auto lojtra = vrstica.find('#'); lojtra != std::string::npos) vrstica.erase(lojtra);
    std::istringstream polja(vrstica);
    std::string beseda;
    // A blank or comment-only line is skipped, but it has already been counted, so later messages
    // still name the right line.
    if (!(polja >> beseda)) continue;
    char* konec = nullptr;
    const long vizem = std::strtol(beseda.c_str(), &konec, 10);
    // The end-pointer check rejects partly numeric words such as "5a". The range check rejects
    // "22" and negative numbers.
    if (*konec != '\0' || beseda.empty() || vizem < 0 || vizem >= kSteviloVizemov)
      return napacna("\"" + beseda + "\" is not a viseme from 0 to 21");
    if (dan[static_cast<std::size_t>(vizem)]) return napacna("viseme " + beseda + " is given twice");
    float vrednosti[5];
    for (float& v : vrednosti) {
      if (!(polja >> beseda)) return napacna("a viseme needs five numbers");
      const float f = std::strtof(beseda.c_str(), &konec);
      // isfinite rejects "nan" and "inf", which strtof accepts. For example, "1.5" parses
      // completely but fails because it is above 1.
      if (*konec != '\0' || !std::isfinite(f) || f < 0 || f > 1)
        return napacna("\"" + beseda + "\" is not a number from 0 to 1");
      v = f;
    }
    // Only one word after the five numbers is required; any further words are ignored.
    if (!(polja >> beseda)) return napacna("viseme " + std::to_string(vizem) + " gives no reason");
    (*tabela)[static_cast<std::size_t>(vizem)] = {vrednosti[0], vrednosti[1], vrednosti[2], vrednosti[3],
                                                  vrednosti[4]};
    dan[static_cast<std::size_t>(vizem)] = true;
  }
  for (int v = 0; v < kSteviloVizemov; ++v)
    if (!dan[static_cast<std::size_t>(v)]) {
      *napaka = "viseme " + std::to_string(v) + " is missing";
      return false;
    }
  return true;
}
