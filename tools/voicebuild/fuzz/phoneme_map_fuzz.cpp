// Any text as a phoneme map: it reads or fails with MapError, never
// otherwise. A map that reads has a row for every code of the inventory
// with a source phone and a scale in range, neighbour lists that are not
// empty, written codes of the inventory each once (every code that
// substitutes for nobody among them), and written out as rows it reads
// back to the same map.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "synthesis/model/phonemes.h"
#include "synthesis/voice/voice_data.h"
#include "tools/voicebuild/phoneme_map.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Write(const voicebuild::PhonemeMap& map) {
  std::ostringstream out;
  out.precision(17);
  for (const auto& [code, choice] : map.phones)
    out << code << ' ' << ZapisFonema(static_cast<T_LYRFONEM>(code)) << ' ' << choice.source << " x"
        << choice.duration_scale << '\n';
  for (const auto& [phone, near] : map.near) {
    out << "near " << phone;
    for (const std::string& n : near) out << ' ' << n;
    out << '\n';
  }
  return out.str();
}

bool Same(const voicebuild::PhonemeMap& a, const voicebuild::PhonemeMap& b) {
  if (a.near != b.near || a.phones.size() != b.phones.size()) return false;
  for (const auto& [code, choice] : a.phones) {
    const auto it = b.phones.find(code);
    if (it == b.phones.end() || it->second.source != choice.source ||
        it->second.duration_scale != choice.duration_scale)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voicebuild;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PhonemeMap map;
  try {
    map = ReadPhonemeMap(in);
  } catch (const MapError&) {
    return 0;
  }
  Check(map.phones.size() == FON_PREMOR);
  for (const auto& [code, choice] : map.phones) {
    Check(JeFonemInventarja(static_cast<T_LYRFONEM>(code)));
    Check(!choice.source.empty());
    Check(choice.duration_scale > 0.1 && choice.duration_scale <= 10);
  }
  for (const auto& [phone, near] : map.near) Check(!phone.empty() && !near.empty());
  const std::vector<unsigned> written = WrittenCodes(map);
  const std::set<unsigned> once(written.begin(), written.end());
  Check(once.size() == written.size());
  for (unsigned code = FON_a; code <= FON_PREMOR; ++code) {
    const bool base = NadomestniFonem(static_cast<T_LYRFONEM>(code)) == code;
    Check(!base || once.count(code));
  }
  for (unsigned code : written) Check(JeFonemInventarja(static_cast<T_LYRFONEM>(code)));
  std::istringstream again(Write(map));
  PhonemeMap back;
  try {
    back = ReadPhonemeMap(again);
  } catch (const MapError&) {
    std::abort();
  }
  Check(Same(map, back));
  return 0;
}
