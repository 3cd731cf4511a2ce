// langdemo numeral: the words of a number in the form a tag asks for, as
// the speech side gets them from the language-analysis interface.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/characters.h"
#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/analysis_interface.h"
#include "language/analysis/numeral_plan.h"
#include "language/langdemo/langdemo_commands.h"
#include "language/langdemo/langdemo_text.h"
#include "language/lexicon/lexicon.h"
#include "platform/utf8.h"

namespace {

// The whole argument as a signed number (saturating), or false.
bool PreberiStevilo(const char* arg, std::int64_t* stevilo) {
  BYTE zastavice = 0;
  const char* konec = nullptr;
  const std::size_t n = std::strlen(arg);
  const std::uint64_t vrednost = PretvoriVStevilo(arg, n, 10, zastavice, &konec);
  if (konec == arg || konec != arg + n) return false;
  *stevilo = PredznacenoStevilo(vrednost, zastavice);
  return true;
}

}  // namespace

// Starts the library over the folder, opens a lexicon-only object and
// prints the number's plan (keys and tags before the lexicon is asked),
// then the words the interface gives with their tags.
int LangdemoStevnik(std::span<char*> argumenti) {
  std::string mapa = ".";
  std::vector<const char*> ostali;
  for (std::size_t i = 0; i < argumenti.size(); ++i) {
    if ((std::strcmp(argumenti[i], "--lexicon") == 0 || std::strcmp(argumenti[i], "-l") == 0) &&
        i + 1 < argumenti.size()) {
      mapa = argumenti[++i];
    } else {
      ostali.push_back(argumenti[i]);
    }
  }
  std::int64_t stevilo = 0;
  if (ostali.size() != 2 || !PreberiStevilo(ostali[0], &stevilo)) {
    std::fputs("numeral: give a NUMBER and a TAG (such as Kgmeib or Kvzerb)\n", stderr);
    return 2;
  }
  const char* oznaka = ostali[1];

  std::vector<T_BESEDASTEVNIKA> nacrt(LN_NAJVEC_BESED_STEVNIKA);
  const std::size_t besed = NacrtujStevnik(stevilo, oznaka, nacrt.data(), nacrt.size());
  std::printf("%lld in the form %s\nkeys:\n", static_cast<long long>(stevilo), oznaka);
  for (std::size_t i = 0; i < besed; ++i) {
    std::printf("  %s+%s\n", LangdemoUtf8(nacrt[i].kljuc).c_str(), nacrt[i].oznaka);
  }

  if (mapa.back() != '/') mapa += '/';
  const std::u16string osnovna = plat::Utf16FromUtf8(mapa);
  ZJTZacni(nullptr, osnovna.c_str(), 1);
  RZJTZbirka* objekt = nullptr;
  const T_REZULTAT r = ZJTUstvariZbirko(&objekt);
  if (r != REZ_V_REDU) {
    std::fprintf(stderr, "numeral: no usable lexicon LYSLSL.ZLZ in %s (0x%08X)\n", mapa.c_str(),
                 static_cast<unsigned>(r));
    ZJTKoncaj();
    return 1;
  }
  std::vector<T_LNANALIZABESEDE> analize(ZJT_NAJVEC_ANALIZ);
  std::vector<char16_t> seznam(ZJT_DOLZINA_STEVNIKA);
  ZJTTvoriStevnik(objekt, stevilo, oznaka, analize.data(), seznam.data());
  std::puts("words:");
  std::size_t u = 0;
  for (std::size_t i = 0; u < seznam.size() && seznam[u] != 0; ++i) {
    std::u16string beseda;
    while (u < seznam.size() && seznam[u] != 0) beseda.push_back(seznam[u++]);
    ++u;
    const char* t = i < analize.size() && analize[i].geslo != 0
                        ? objekt->m_pZbirka->DajOznako(analize[i].oznaka)
                        : "?";
    std::printf("  %s  %s\n", plat::Utf8FromUtf16(beseda).c_str(), t);
  }
  ZJTSprosti(objekt);
  ZJTKoncaj();
  return 0;
}
