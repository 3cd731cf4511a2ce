// The mapping of the system's phoneme codes onto a diphone database's
// phones (data/voices/phoneme-map.txt): which recorded phone serves each
// code, how its durations scale, and which phones stand nearest to each
// other when a recorded pair is missing.
#pragma once

#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace voicebuild {

class MapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PhoneChoice {
  std::string source;          // the recorded phone
  double duration_scale = 1;   // applied to the phone's measured duration
};

struct PhonemeMap {
  // By code 1 to 59; every code of the inventory has a row.
  std::map<unsigned, PhoneChoice> phones;
  // Source phone -> its nearest phones, nearest first.
  std::map<std::string, std::vector<std::string>> near;
};

// Rows "CODE SYMBOL SOURCE [xSCALE]" and "near PHONE PHONE...", "#" to the
// end of a line is a comment. The symbol must be the code's own notation
// symbol, so that a row cannot name the wrong code. Throws MapError naming
// the line.
PhonemeMap ReadPhonemeMap(std::istream& in);

// Codes that get diphones of their own: those that substitute for nobody
// else (the base phonemes and the pause), then every code whose source
// phone differs from the one the substitute table would give it.
std::vector<unsigned> WrittenCodes(const PhonemeMap& map);

}  // namespace voicebuild
