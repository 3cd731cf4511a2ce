// langdemo parse: a text given on the command line cut, tagged and parsed
// (parser mode 1 or 3) over a lexicon folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "language/parser/parser.h"
#include "language/tagger/tagger.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"

// Cuts, tags and parses the text as an analysis run does; prints each
// sentence's clauses (tokens, description) and each token's kept readings,
// the chosen one first.
int LangdemoRazcleni(std::span<char*> argumenti) {
  std::string mapa = ".";
  bool izbrana = false;
  // Without --mode, the run uses the same value that --mode 3 selects.
  std::uint32_t nacin = LN_NACIN_BREZ_ODVISNIKOV;
  std::string vhod;
  for (std::size_t i = 0; i < argumenti.size(); ++i) {
    const char* a = argumenti[i];
    if ((std::strcmp(a, "--lexicon") == 0 || std::strcmp(a, "-l") == 0) &&
        i + 1 < argumenti.size()) {
      mapa = argumenti[++i];
      // An explicit folder makes Odpri load it even when LYSLSL.ZLZ is not there, instead of
      // falling back to the lexicon without words.
      izbrana = true;
    } else if (std::strcmp(a, "--mode") == 0 && i + 1 < argumenti.size()) {
      const std::string m = argumenti[++i];
      // Any other mode string stops with exit code 2 before anything is loaded.
      if (m != "0" && m != "1" && m != "3") {
        std::fputs("parse: the mode is 0 (with the phrase structure), 1 (clauses only) or 3 (with\n"
                   "the word rules)\n",
                   stderr);
        return 2;
      }
      nacin = m == "0" ? LN_NACIN_VSE : m == "1" ? LN_NACIN_SAMO_STAVKI : LN_NACIN_BREZ_ODVISNIKOV;
    } else {
      // Every argument that is not an option joins the text with one blank, so "a" and "b" become
      // "a b". Options may stand anywhere among the words.
      vhod += (vhod.empty() ? "" : " ") + std::string(a);
    }
  }
  // Options alone, such as just "--mode 1", leave no text and give exit code 2.
  if (vhod.empty()) {
    std::fputs("parse: no text given\n", stderr);
    return 2;
  }
  // Declared before the tokenizer, the tagger and the parser, so it is destroyed after them.
  LangdemoZbirka leksikon;
  if (!leksikon.Odpri(mapa, izbrana, "parse",
                      "no lexicon LYSLSL.ZLZ here: only guessed readings and the rules on them"))
    return 1;
  LnZbirka2* zbirka = leksikon.Kazalec();
  LnRezalnikSL rezalnik(zbirka);
  LnOznacevalnikSL oznacevalnik(zbirka);
  LnAnalizaSL parser(zbirka);
  // Each stage reports its own construction result, and any nonzero one ends the command before
  // the text is converted.
  if (rezalnik.Stanje() != 0 || oznacevalnik.Stanje() != 0 || parser.Stanje() != 0) {
    std::fputs("parse: the tokenizer, the tagger or the parser cannot be made\n", stderr);
    return 1;
  }

  LangdemoBesedilo besedilo;
  if (!besedilo.Pretvori(vhod)) return 1;
  const char* t = besedilo.Tekst();
  const T_DoLoCeNiRaZrEz* s = besedilo.Razrezi();
  LnPodatkiBesedila oznaceno, izhod;
  // Each stage runs only when the one before returned REZ_V_REDU. The tagger works on oznaceno in
  // place, and the parser writes into izhod, which alone is printed.
  T_REZULTAT r = rezalnik.Razrezi(&oznaceno, t, besedilo.Dolzina(), -1, 0, s);
  if (r == REZ_V_REDU) r = oznacevalnik.Oznaci(&oznaceno, t, s);
  if (r == REZ_V_REDU) r = parser.Analiziraj(t, &oznaceno, &izhod, -1, nacin);
  if (r != REZ_V_REDU) {
    std::printf("the run ended with 0x%08X\n", static_cast<unsigned>(r));
    return 1;
  }

  for (std::int32_t p = 0; p < izhod.m_SteviloPovedi; ++p) {
    std::printf("sentence %d\n", p + 1);
    // Clause indexes run across the whole text, so c - prvi + 1 numbers the clauses from 1 within
    // each sentence.
    const std::int32_t prvi = izhod.m_PovedPrviStavek[p];
    for (std::int32_t c = prvi; c < prvi + izhod.m_PovedSteviloStavkov[p]; ++c) {
      const std::int32_t od = izhod.m_StavekPrvaBeseda[c];
      const std::int32_t stevilo = izhod.m_StavekSteviloBesed[c];
      std::string besede;
      for (std::int32_t b = od; b < od + stevilo; ++b) {
        // Tokens are read from the 8-bit text t at the spans the parser output gives, and joined
        // with one blank.
        besede +=
            (besede.empty() ? "" : " ") +
            LangdemoUtf8(t + izhod.m_BesedaZacetek[b], static_cast<std::size_t>(izhod.m_BesedaDolzina[b]));
      }
      std::printf("  clause %d: %s\n", c - prvi + 1, besede.c_str());
      const std::int32_t opis = izhod.m_StavekOpis[c];
      // m_StavekOpis is an offset into the output's own text buffer. Zero, or an offset at or past
      // its length, prints no description.
      if (opis > 0 && opis < izhod.m_DolzinaBesedila) {
        std::printf("    description %s\n", izhod.m_Besedilo + opis);
      }
      for (std::int32_t b = od; b < od + stevilo; ++b) {
        const char* zeton = t + izhod.m_BesedaZacetek[b];
        const std::int32_t dolzina = izhod.m_BesedaDolzina[b];
        std::printf("    %s\n", LangdemoUtf8(zeton, static_cast<std::size_t>(dolzina)).c_str());
        // The first reading of each token is the chosen one and gets "*".
        for (std::int32_t i = 0; i < izhod.m_BesedaSteviloAnaliz[b]; ++i) {
          const T_LNANALIZABESEDE& a = izhod.m_Analize[izhod.m_BesedaPrvaAnaliza[b] + i];
          // A reading without an entry (geslo 0) prints "-" as its lemma.
          const char* lema = a.geslo ? zbirka->DajLemo(a.geslo, zeton, dolzina) : nullptr;
          const std::string l = lema ? LangdemoUtf8(lema, std::strlen(lema)) : "-";
          // The tag is masked with LN_OZNAKA_ODMIK before its name is looked up.
          const std::string oznaka = zbirka->DajOznako(a.oznaka & LN_OZNAKA_ODMIK);
          std::printf("      %s %-20s %s", i == 0 ? "*" : " ", l.c_str(), oznaka.c_str());
          // A reading that spans several tokens shows how many.
          if (a.steviloBesed > 1) std::printf("  (%u tokens)", a.steviloBesed);
          std::printf("\n");
        }
      }
    }
  }
  // 0 whenever the run succeeded, even when it produced no sentence.
  return 0;
}
