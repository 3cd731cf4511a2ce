// lyrovec-synth: development tool that runs text through the synthesis
// pipeline as far as it is built and prints what each step made, so that
// the stages can be watched one by one.
//
//   lyrovec-synth analyse [-l DIR] [-3] [-f FILE | TEXT...]
//
// "analyse" prints the element list of every sentence the sentence
// analyser makes of the text, one element a line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "language/analysis/analysis_interface.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/model/element_text.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

void Navodila(std::FILE* kam) {
  std::fputs(
      "usage: lyrovec-synth analyse [-l DIR] [-3] [-f FILE | TEXT...]\n"
      "\n"
      "  analyse   the sentences the sentence analyser makes of the text (the\n"
      "            arguments joined by blanks, or the UTF-8 file), each with\n"
      "            its elements: clause markers, words with their analysis, tag,\n"
      "            form and phonemes and their sources, punctuation with its class\n"
      "  -l DIR    the folder of the lexicon LYSLSL.ZLZ (default: the variable\n"
      "            LYR_LEXICON_DIR, else the current folder)\n"
      "  -3        parser mode 3, without the pass over subordinate clauses\n",
      kam);
}

// Starts the language library and stops it on every way out.
class Knjiznica {
 public:
  explicit Knjiznica(const std::string& mapa) {
    m_Rezultat = ZJTZacni(nullptr, plat::Utf16FromUtf8(mapa).c_str(), 1);
  }
  Knjiznica(const Knjiznica&) = delete;
  Knjiznica& operator=(const Knjiznica&) = delete;
  ~Knjiznica() { ZJTKoncaj(); }
  T_REZULTAT m_Rezultat;
};

int Analiziraj(int argc, char** argv) {
  std::string mapa;
  if (const char* m = std::getenv("LYR_LEXICON_DIR"); m && *m) mapa = m;
  bool nacin3 = false;
  std::string besedilo;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "-l" || a == "--lexicon") && i + 1 < argc) {
      mapa = argv[++i];
    } else if (a == "-3") {
      nacin3 = true;
    } else if (a == "-f" && i + 1 < argc) {
      std::ifstream f(argv[++i], std::ios::binary);
      if (!f) {
        std::fprintf(stderr, "lyrovec-synth: cannot read %s\n", argv[i]);
        return 1;
      }
      besedilo.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    } else {
      if (!besedilo.empty()) besedilo += ' ';
      besedilo += a;
    }
  }
  if (mapa.empty()) mapa = ".";

  Knjiznica knjiznica(mapa);
  auto analizator = std::make_unique<RLyrAnalizator>();
  const T_REZULTAT odprto = analizator->Odpri();
  if (JeNapaka(odprto)) {
    std::fprintf(stderr, "lyrovec-synth: no analyser over %s/LYSLSL.ZLZ (0x%08X)\n", mapa.c_str(),
                 static_cast<unsigned>(odprto));
    return 1;
  }
  analizator->Nacin = nacin3 ? 1 : 0;
  const std::u16string besedilo16 = plat::Utf16FromUtf8(besedilo);
  analizator->Besedilo.Nastavi(besedilo16.data(), besedilo16.size());

  RLyrObvestilnik obvestilnik;
  int koda = 0;
  for (int n = 1;; ++n) {
    RLyrPoved poved;
    const T_REZULTAT r = analizator->Analiziraj(&poved, &obvestilnik);
    if (r == LYR_KONEC_BESEDILA) break;
    if (JeNapaka(r)) {
      std::fprintf(stderr, "lyrovec-synth: the analysis failed (0x%08X)\n",
                   static_cast<unsigned>(r));
      koda = 1;
      break;
    }
    std::printf("sentence %d\n", n);
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
      if (v->Vrednost) std::printf("  %s\n", OpisiElement(*v->Vrednost).c_str());
    }
  }
  analizator->Zapri();
  return koda;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "analyse") == 0) return Analiziraj(argc - 2, argv + 2);
  if (argc == 2 && (std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    Navodila(stdout);
    return 0;
  }
  Navodila(stderr);
  return 2;
}
