// langdemo tag: a text given on the command line cut by the Slovene
// tokenizer and tagged by the Slovene tagger over a lexicon folder.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/run_helpers.h"
#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/langdemo/langdemo_commands.h"
#include "language/langdemo/langdemo_lexicon.h"
#include "language/langdemo/langdemo_text.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"
#include "language/tagger/tagger.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"

namespace {

}  // namespace

// Cuts the text as an analysis run does (UTF-16, the chunk's 8-bit entity
// text, the Slovene tokenizer) and tags it; prints each token with each
// analysis's lemma, tag and mark (position 18), and the tokens an analysis
// spans when more than one.
int LangdemoOznaci(std::span<char*> argumenti) {
  std::string mapa = ".";
  bool izbrana = false;
  std::string vhod;
  for (std::size_t i = 0; i < argumenti.size(); ++i) {
    if ((std::strcmp(argumenti[i], "--lexicon") == 0 || std::strcmp(argumenti[i], "-l") == 0) &&
        i + 1 < argumenti.size()) {
      mapa = argumenti[++i];
      izbrana = true;
    } else {
      vhod += (vhod.empty() ? "" : " ") + std::string(argumenti[i]);
    }
  }
  if (vhod.empty()) {
    std::fputs("tag: no text given\n", stderr);
    return 2;
  }
  LangdemoZbirka zbirka;
  if (!zbirka.Odpri(
          mapa, izbrana, "tag",
          "no lexicon LYSLSL.ZLZ here: only the tagger's own rules and the ending guesses"))
    return 1;
  LnRezalnikSL rezalnik(zbirka.Kazalec());
  LnOznacevalnikSL oznacevalnik(zbirka.Kazalec());
  if (rezalnik.Stanje() != 0 || oznacevalnik.Stanje() != 0) {
    std::fputs("tag: the tokenizer or the tagger cannot be made\n", stderr);
    return 1;
  }

  LangdemoBesedilo besedilo;
  if (!besedilo.Pretvori(vhod)) return 1;
  const char* t = besedilo.Tekst();
  const T_DoLoCeNiRaZrEz* s = besedilo.Razrezi();
  LnPodatkiBesedila podatki;
  T_REZULTAT r = rezalnik.Razrezi(&podatki, t, besedilo.Dolzina(), -1, 0, s);
  if (r == REZ_V_REDU) r = oznacevalnik.Oznaci(&podatki, t, s);
  if (r != REZ_V_REDU) {
    std::printf("the run ended with 0x%08X\n", static_cast<unsigned>(r));
    return 1;
  }

  for (std::int32_t b = 0; b < podatki.m_SteviloBesed; ++b) {
    const char* zeton = t + podatki.m_BesedaZacetek[b];
    const std::int32_t dolzina = podatki.m_BesedaDolzina[b];
    std::printf("%s\n", LangdemoUtf8(zeton, static_cast<std::size_t>(dolzina)).c_str());
    for (std::int32_t i = 0; i < podatki.m_BesedaSteviloAnaliz[b]; ++i) {
      const T_LNANALIZABESEDE& a = podatki.m_Analize[podatki.m_BesedaPrvaAnaliza[b] + i];
      const char* lema = a.geslo ? zbirka->DajLemo(a.geslo, zeton, dolzina) : nullptr;
      const std::string l = lema ? LangdemoUtf8(lema, std::strlen(lema)) : "-";
      const std::string oznaka = zbirka->DajOznako(a.oznaka);
      std::printf("    %s %s  %c", LangdemoPoravnaj(l, 20).c_str(), oznaka.substr(0, 18).c_str(),
                  oznaka.size() > 18 ? oznaka[18] : '-');
      if (a.steviloBesed > 1) std::printf("  (%u tokens)", a.steviloBesed);
      std::printf("\n");
    }
  }
  return 0;
}
