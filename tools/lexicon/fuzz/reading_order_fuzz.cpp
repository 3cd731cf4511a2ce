// The reading-order file's reader on arbitrary text, and what it reads
// applied to a small word trie: reading fails only by its own errors, and
// reordering keeps every analysis of a form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/reading_order.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  lexcompile::ReadingOrder order;
  try {
    order = lexcompile::ReadReadingOrder(in, "fuzz");
  } catch (const lexcompile::DataError&) {
    return 0;
  }
  T_ZLZVSEBINA v;
  for (const char* lemma : {"da", "dati", "sebe"}) {
    T_ZLZGESLO g;
    g.besedilo = lemma;
    v.gesla.push_back(g);
  }
  v.besede.push_back({"da",
                      {{0, "L------------------", -1, {}},
                       {0, "Vde----------------", -1, {}},
                       {1, "Gppste--n-----d----", -1, {}}}});
  v.besede.push_back({"se", {{2, "Zp---r--k-s--------", -1, {}}, {2, "Zp---t--k-s--------", -1, {}}}});
  lexcompile::CompileReport report;
  lexcompile::OrderReadings(v, order, report);
  if (v.besede[0].analize.size() != 3 || v.besede[1].analize.size() != 2) {
    std::fputs("broken: a reordered form lost an analysis\n", stderr);
    std::abort();
  }
  return 0;
}
