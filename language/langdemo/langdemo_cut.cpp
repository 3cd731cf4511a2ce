// langdemo cut: the Slovene tokenizer over a text given on the command line.
#include <cstdint>
#include <cstdio>
#include <cstring>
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
#include "language/langdemo/langdemo_text.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"

namespace {

// The names of the tokenizer's token kinds.
std::string ImeVrste(std::int32_t vrsta, std::int32_t locilo) {
  switch (vrsta) {
    case 0:
      return locilo ? "mark" : "word";
    case LN_VRSTA_URL:
      return "URL";
    case LN_VRSTA_IPV4:
      return "IPv4 address";
    case LN_VRSTA_EPOSTA:
      return "e-mail address";
    case LN_VRSTA_SMESKO:
      return "smiley";
    case LN_VRSTA_ULOMEK:
      return "fraction";
    case LN_VRSTA_DECIMALNO:
      return "decimal number";
    case LN_VRSTA_CAS:
      return "time of day";
    case LN_VRSTA_SPOJINA:
      return "chemical formula";
    default:
      return vrsta < 0 ? "marked span " + std::to_string(~vrsta) : "kind " + std::to_string(vrsta);
  }
}

// A token's bytes as they stand (control bytes as "\x0C" and the like),
// followed by the UTF-8 text they decode to when that differs.
std::string PrikazZetona(const char* besedilo, std::int32_t zacetek, std::int32_t dolzina) {
  const std::string zeton(besedilo + zacetek, static_cast<std::size_t>(dolzina));
  std::string izid = "\"";
  for (unsigned char c : zeton) {
    if (c < 0x20 || c == 0x7F) {
      char koda[8];
      std::snprintf(koda, sizeof koda, "\\x%02X", c);
      izid += koda;
    } else {
      izid += static_cast<char>(c);
    }
  }
  izid += "\"";
  std::u16string siroko(zeton.size() + 1, u'\0');
  siroko.resize(DekodirajSgml(siroko.data(), siroko.size(), zeton.data(), zeton.size()));
  const std::string utf8 = plat::Utf8FromUtf16(siroko);
  if (utf8 != zeton) izid += " (" + utf8 + ")";
  return izid;
}

// Cuts the text as an analysis run does: UTF-16, the 8-bit entity text of
// the chunk, then the Slovene tokenizer. The tokenizer asks its lexicon
// only for the source language and the settings record, so a lexicon
// without words, written in memory, stands in for the data file.
}  // namespace

int LangdemoRazrezi(std::span<char*> besede) {
  std::string vhod;
  for (const char* b : besede) vhod += (vhod.empty() ? "" : " ") + std::string(b);
  LangdemoBesedilo besedilo;
  if (!besedilo.Pretvori(vhod)) return 1;

  T_ZLZVSEBINA vsebina;
  vsebina.izvorniJezik = LN_JEZIK_SLOVENSKI;
  std::vector<BYTE> slika;
  LnPisecZbirke pisec;
  if (pisec.Sestavi(vsebina, &slika) != 0) {
    std::printf("no lexicon: %s\n", pisec.Napaka().c_str());
    return 1;
  }
  T_ZJTNASTAVITVE nastavitve;
  std::memset(&nastavitve, 0, sizeof nastavitve);
  nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  LnZbirka2 zbirka(&nastavitve, LN_JEZIK_SLOVENSKI, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                   slika.data(), slika.size());
  LnRezalnikSL rezalnik(&zbirka);
  if (zbirka.Stanje() != 0 || rezalnik.Stanje() != 0) {
    std::printf("the tokenizer cannot be made (lexicon %d, tokenizer %d)\n", zbirka.Stanje(),
                rezalnik.Stanje());
    return 1;
  }

  LnPodatkiBesedila podatki;
  const char* t = besedilo.Tekst();
  const T_REZULTAT r = rezalnik.Razrezi(&podatki, t, besedilo.Dolzina(), -1, 0, besedilo.Razrezi());
  std::printf("8-bit text, %llu bytes: \"%s\"\n", static_cast<unsigned long long>(besedilo.Bajtov()), t);
  if (r != REZ_V_REDU) {
    std::printf("cutting ended with 0x%08X\n", static_cast<unsigned>(r));
    return 1;
  }
  for (std::int32_t s = 0; s < podatki.m_SteviloPovedi; ++s) {
    std::printf("sentence %d\n", s + 1);
    for (std::int32_t k = podatki.m_PovedPrviStavek[s];
         k < podatki.m_PovedPrviStavek[s] + podatki.m_PovedSteviloStavkov[s]; ++k) {
      const std::int32_t prva = podatki.m_StavekPrvaBeseda[k];
      const std::int32_t zadnja = prva + podatki.m_StavekSteviloBesed[k];
      std::printf("  clause %d, tokens %d to %d\n", k + 1, prva, zadnja - 1);
      for (std::int32_t b = prva; b < zadnja; ++b) {
        const std::int32_t z = podatki.m_BesedaZacetek[b];
        const std::int32_t d = podatki.m_BesedaDolzina[b];
        std::printf("    %-9s %-16s %s\n",
                    ("[" + std::to_string(z) + "," + std::to_string(z + d) + ")").c_str(),
                    ImeVrste(podatki.m_BesedaVrsta[b], podatki.m_BesedaLocilo[b]).c_str(),
                    PrikazZetona(t, z, d).c_str());
      }
    }
  }
  if (podatki.m_SteviloPovedi == 0) std::puts("no sentence");
  return 0;
}
