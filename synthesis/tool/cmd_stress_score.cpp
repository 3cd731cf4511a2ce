// lyrovec-synth stress-score: how often the words of the stress gold
// (data/stress-gold/) are stressed on the right syllable when the text runs
// through the analysis, the normaliser and the grapheme-to-phoneme stage as
// the engine runs it.
//
//   lyrovec-synth stress-score [-l DIR] [-v] [--record FILE] [--check FILE] GOLD...
//
// For each gold file: the share right in all, by class and by the true
// position of the stress (last syllable, the one before, further back).
// A word is right when its last stressed vowel is the gold's nucleus,
// counted from the word's end. -v lists the words stressed wrong;
// --record FILE writes the figures of the last file; --check FILE exits 1
// when its share right falls more than two points below the recorded one.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "language/analysis/analysis_interface.h"
#include "platform/file_problem.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/tool/stress_gold.h"

int UkazOcenaNaglasa(int argc, char** argv);
// lyrovec_synth.cpp
bool PreberiBesedilo(const std::string& ime, std::string* besedilo);
std::string ZakajNiLeksikona(const std::string& mapa);

namespace {

using stressgold::GoldSentence;
using stressgold::Tally;

struct T_IZGOVORJENA {
  std::u16string beseda;  // folded text
  std::string oblika;     // form as the stage left it
  int odKonca = 0;
};

std::string Utf8(const RNizU& n) {
  return plat::Utf8FromUtf16(std::u16string_view(n.Podatki(), n.Dolzina()));
}

const char* ImeRazreda(char c) {
  switch (c) {
    case 'S': return "nouns";
    case 'G': return "verbs";
    case 'P': return "adjectives";
    case 'R': return "adverbs";
    case 'K': return "numerals";
    case 'N': return "names";
    case 'Z': return "pronouns";
    case 'F': return "function words";
  }
  return "other";
}

const char* ImeMesta(int m) {
  return m == 1 ? "last syllable" : m == 2 ? "last but one" : "further back";
}

// Every word of the sentences, in order, with the stress its phonemes got.
bool Izgovori(const std::string& mapa, const std::vector<GoldSentence>& povedi,
              std::vector<T_IZGOVORJENA>* besede) {
  std::string besedilo;
  for (const GoldSentence& p : povedi) besedilo += p.text + "\n\n";
  auto analizator = std::make_unique<RLyrAnalizator>();
  auto besednik = std::make_unique<RLyrStBesednik>();
  T_REZULTAT r = analizator->Odpri();
  if (!JeNapaka(r)) r = besednik->Odpri();
  if (JeNapaka(r)) {
    analizator->Zapri();
    std::fprintf(stderr, "lyrovec-synth: no analyser over %s (0x%08X)\n", ZakajNiLeksikona(mapa).c_str(),
                 static_cast<unsigned>(r));
    return false;
  }
  const std::u16string besedilo16 = plat::Utf16FromUtf8(besedilo);
  analizator->Besedilo.Nastavi(besedilo16.data(), besedilo16.size());
  RLyrObvestilnik obvestilnik;
  RLyrStGraFon grafon;
  bool uspeh = true;
  for (;;) {
    RLyrPoved poved;
    r = analizator->Analiziraj(&poved, &obvestilnik);
    if (r == LYR_KONEC_BESEDILA) break;
    if (!JeNapaka(r)) r = besednik->NastaviVhod(&poved, &obvestilnik);
    if (!JeNapaka(r)) r = besednik->Obdelaj();
    if (!JeNapaka(r)) r = grafon.NastaviVhod(&poved, &obvestilnik);
    if (!JeNapaka(r)) r = grafon.Obdelaj();
    if (JeNapaka(r)) {
      std::fprintf(stderr, "lyrovec-synth: the text could not be converted (0x%08X)\n",
                   static_cast<unsigned>(r));
      uspeh = false;
      break;
    }
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
      const auto* w = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
      if (!w) continue;
      besede->push_back({stressgold::Folded(std::u16string_view(w->Besedilo.Podatki(),
                                                                w->Besedilo.Dolzina())),
                         Utf8(w->Oblika), stressgold::StressFromEnd(w->Fonemi)});
    }
  }
  besednik->Zapri();
  analizator->Zapri();
  return uspeh;
}

std::string Odstotek(const Tally::Count& c) {
  char s[64];
  std::snprintf(s, sizeof s, "%.1f%% (%ld of %ld)", stressgold::Percent(c), c.right, c.all);
  return s;
}

std::map<std::string, double> Podatki(const Tally& t) {
  std::map<std::string, double> m;
  m["all"] = stressgold::Percent(t.total);
  for (const auto& [c, n] : t.by_class) m[std::string("class ") + ImeRazreda(c)] = stressgold::Percent(n);
  for (const auto& [p, n] : t.by_position) m[std::string("position ") + ImeMesta(p)] = stressgold::Percent(n);
  return m;
}

}  // namespace

int UkazOcenaNaglasa(int argc, char** argv) {
  std::string mapa;
  if (const char* m = std::getenv("LYR_LEXICON_DIR"); m && *m) mapa = m;
  if (mapa.empty()) mapa = ".";
  bool podrobno = false;
  std::string zapisi, preveri;
  std::vector<std::string> datoteke;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "-l" || a == "--lexicon") && i + 1 < argc) {
      mapa = argv[++i];
    } else if (a == "-v") {
      podrobno = true;
    } else if (a == "--record" && i + 1 < argc) {
      zapisi = argv[++i];
    } else if (a == "--check" && i + 1 < argc) {
      preveri = argv[++i];
    } else {
      datoteke.push_back(a);
    }
  }
  if (datoteke.empty()) {
    std::fprintf(stderr, "usage: lyrovec-synth stress-score [-l DIR] [-v] [--record FILE] [--check FILE] GOLD...\n");
    return 2;
  }
  // The figures to check against are read before the long scoring, so
  // that a file that cannot be read fails at once.
  std::string primerjava;
  if (!preveri.empty() && !PreberiBesedilo(preveri, &primerjava)) return 1;
  const T_REZULTAT zagon = ZJTZacni(nullptr, plat::Utf16FromUtf8(mapa).c_str(), 1);
  struct Konec {
    ~Konec() { ZJTKoncaj(); }
  } konec;
  (void)zagon;

  Tally zadnji;
  for (const std::string& ime : datoteke) {
    std::string vsebina;
    if (!PreberiBesedilo(ime, &vsebina)) return 1;
    std::vector<GoldSentence> povedi;
    std::string napaka;
    if (!stressgold::ReadGold(vsebina, &povedi, &napaka)) {
      std::fprintf(stderr, "lyrovec-synth: %s: %s\n", ime.c_str(), napaka.c_str());
      return 1;
    }
    std::vector<T_IZGOVORJENA> besede;
    if (!Izgovori(mapa, povedi, &besede)) return 1;
    Tally t;
    std::size_t k = 0;
    for (const GoldSentence& p : povedi) {
      for (const stressgold::GoldWord& g : p.words) {
        const std::u16string iskana = stressgold::Folded(g.form);
        std::size_t j = k;
        while (j < besede.size() && besede[j].beseda != iskana) ++j;
        const bool najdena = j < besede.size();
        const bool prav = najdena && besede[j].odKonca == g.from_end;
        t.Add(g, prav);
        if (najdena) k = j + 1;
        if (podrobno && !prav) {
          std::printf("miss\t%s\t%c\t%s\t%s\n", p.id.c_str(), g.word_class, g.accented.c_str(),
                      najdena ? besede[j].oblika.c_str() : "(not found)");
        }
      }
    }
    std::printf("%s\n  all: %s\n", ime.c_str(), Odstotek(t.total).c_str());
    for (const auto& [c, n] : t.by_class) std::printf("  %s: %s\n", ImeRazreda(c), Odstotek(n).c_str());
    for (const auto& [m, n] : t.by_position) std::printf("  stressed on the %s: %s\n", ImeMesta(m), Odstotek(n).c_str());
    zadnji = t;
  }

  const auto podatki = Podatki(zadnji);
  if (!zapisi.empty()) {
    std::ofstream o(zapisi, std::ios::binary);
    o << "# figure\tpercent (lyrovec-synth stress-score --record)\n";
    char s[32];
    for (const auto& [ime, v] : podatki) {
      std::snprintf(s, sizeof s, "%.1f", v);
      o << ime << '\t' << s << '\n';
    }
    if (!o) {
      std::fprintf(stderr, "lyrovec-synth: cannot write %s\n", zapisi.c_str());
      return 1;
    }
  }
  if (!preveri.empty()) {
    std::istringstream f(primerjava);
    std::string vrstica;
    bool padlo = false, najdeno = false;
    while (std::getline(f, vrstica)) {
      const auto tab = vrstica.find('\t');
      if (vrstica.empty() || vrstica[0] == '#' || tab == std::string::npos) continue;
      if (vrstica.substr(0, tab) != "all") continue;
      najdeno = true;
      const double zapisano = std::strtod(vrstica.c_str() + tab + 1, nullptr);
      if (podatki.at("all") < zapisano - 2.0) {
        std::printf("FALLEN: all %.1f%%, recorded %.1f%%\n", podatki.at("all"), zapisano);
        padlo = true;
      }
    }
    if (!najdeno) {
      std::fprintf(stderr, "lyrovec-synth: %s records no share \"all\"\n", preveri.c_str());
      return 1;
    }
    if (padlo) return 1;
  }
  return 0;
}
