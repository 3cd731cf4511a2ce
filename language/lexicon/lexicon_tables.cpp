// The program tables of the lexicon classes: the frequent words and their
// process-wide cache, the ending tables and the contraction table.
#include <cstdint>

#include "language/lexicon/lexicon.h"

// There are LN_POGOSTIH_BESED entries, with letters outside ASCII written as entities such as
// "&scaron;", so each entry is plain ASCII. The start's load hands this list and the three arrays
// below to the temporary lexicon that fills the cache.
const char* const LnPogosteBesede[LN_POGOSTIH_BESED] = {
    "je", "in", "v", "se", "da", "na", "so", "ki", "ne", "za",
    "pa", "bi", "z", "ni", "s", "po", "ga", "to", "&scaron;e", "sem",
    "kot", "&ccaron;e", "ko", "ali", "tako", "tudi", "si", "od", "iz", "bo",
    "bil", "pri", "mu", "bilo", "lahko", "o", "&zcaron;e", "kaj", "bila", "jo",
    "vse", "jih", "rekel", "do", "sta", "kar", "tem", "med", "mi", "naj",
    "samo", "nekaj", "kako", "tega", "ker", "ve&ccaron;", "ob", "pred", "ta", "k",
    "prav", "le", "ti", "zdaj", "vendar", "me", "potem", "te", "zaradi", "ji",
    "a", "kakor", "zato", "smo", "saj", "bom", "zelo", "bili", "toda", "ni&ccaron;",
    "vedno", "brez", "svoje", "bolj", "bodo", "proti", "niso", "ste", "jim", "spet",
    "vam", "ima", "ampak", "pod", "dobro", "ter", "sam", "zakaj", "&ccaron;len", "vsi",
};

namespace {

// Filled by the load on the starting thread, read by every lexicon after.
std::uint64_t g_PogostePrve[LN_POGOSTIH_BESED];
std::uint64_t g_PogosteStevilo[LN_POGOSTIH_BESED];
T_LNANALIZABESEDE g_PogosteAnalize[LN_POGOSTIH_ANALIZ];

}  // namespace

// These return the arrays themselves, so what the load writes through them is what every lexicon
// later reads.
std::uint64_t* LnPogostePrve() { return g_PogostePrve; }
std::uint64_t* LnPogosteStevilo() { return g_PogosteStevilo; }
T_LNANALIZABESEDE* LnPogosteAnalize() { return g_PogosteAnalize; }

// Each ending table ends with a record whose suffix is null, and SteviloKoncnic stops there.
T_LNKONCNICA LnKoncniceSL[] = {
#include "language/lexicon/ending_table_sl.inc"
    {nullptr, nullptr, nullptr, 0, {}, 0},
};

T_LNKONCNICA LnKoncniceDE[] = {
#include "language/lexicon/ending_table_de.inc"
    {nullptr, nullptr, nullptr, 0, {}, 0},
};

const T_LNSKRCENKAVRSTA LnSkrcenke[] = {
#include "language/lexicon/contraction_table.inc"
};
// Derived from the array's size, so it follows whatever the included table holds.
const std::size_t LN_STEVILO_SKRCENK = sizeof LnSkrcenke / sizeof LnSkrcenke[0];

// Counts the records before the first one whose suffix is null or empty; a null table gives 0, as
// does a table holding only its closing record.
std::size_t SteviloKoncnic(const T_LNKONCNICA* tabela) {
  std::size_t n = 0;
  if (tabela)
    while (tabela[n].koncnica && tabela[n].koncnica[0]) ++n;
  return n;
}
