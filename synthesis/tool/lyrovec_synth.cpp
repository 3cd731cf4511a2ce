// lyrovec-synth: development tool that runs text through the synthesis
// pipeline as far as it is built and prints what each step made, so that
// the stages can be watched one by one.
//
//   lyrovec-synth analyse [-l DIR] [-3] [-f FILE | TEXT...]
//   lyrovec-synth g2p [-l DIR] WORD...
//   lyrovec-synth g2p-text [-l DIR] [-3] [-f FILE | TEXT...]
//   lyrovec-synth g2p-check [-l DIR] [-v] FILE
//   lyrovec-synth prosody [-l DIR] [-v VOICE] [-r RATE] [-3] [-f FILE | TEXT...]
//   lyrovec-synth wav [-l DIR] [-r RATE] -v VOICE -o OUT.wav (TEXT... | -f FILE | -p PHONEMES)
//
// "analyse" prints the element list of every sentence the sentence
// analyser makes of the text, one element a line; "g2p-text" the same
// after the normaliser and the grapheme-to-phoneme stage, as the engine
// runs them (a letter's name, a number's words). "g2p" converts words by the letter
// rules alone, as for a word the lexicon does not know. "g2p-check" measures
// the stress guesser and the letter rules against a word list with
// accented forms and pronunciations (the lexicon source's
// pronunciations.tsv: form, accented form, pronunciation).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "language/analysis/analysis_interface.h"
#include "platform/file_problem.h"
#include "platform/lexicon_file_problem.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/model/character_tests.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/element_text.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"

int UkazProzodija(int argc, char** argv);
int UkazWav(int argc, char** argv);  // cmd_wav.cpp
int UkazNormaliziraj(int argc, char** argv);
int UkazOcenaNaglasa(int argc, char** argv);  // cmd_stress_score.cpp

bool PreberiBesedilo(const std::string& ime, std::string* besedilo);
std::string ZakajNiLeksikona(const std::string& mapa);
std::string ZakajNiGlasu(const std::string& glas, const char* manjka);

// The whole of a text file named on the command line. Only a regular file:
// a folder fails its read, a pipe may wait for ever and a device never end.
// False after a message naming the file and the reason.
bool PreberiBesedilo(const std::string& ime, std::string* besedilo) {
  std::string vsebina;
  const std::string razlog = plat::ReadDataFile(ime, &vsebina);
  if (!razlog.empty()) {
    std::fprintf(stderr, "lyrovec-synth: %s %s\n", ime.c_str(), razlog.c_str());
    return false;
  }
  besedilo->append(vsebina);
  return true;
}

// The lexicon of the folder `mapa` named with why the library could not
// use it: what is wrong with the file, else that its content is not usable.
std::string ZakajNiLeksikona(const std::string& mapa) {
  std::string datoteka = mapa.empty() ? "." : mapa;
  if (datoteka.back() != '/') datoteka += '/';
  datoteka += "LYSLSL.ZLZ";
  std::string razlog = LnZakajZbirkaNi(datoteka);
  if (razlog.empty()) razlog = "cannot be used (it is cut, damaged or not a compiled lexicon of this engine)";
  return datoteka + ", which " + razlog;
}

// A voice data file named with why a stage could not read what it needs
// from it.
std::string ZakajNiGlasu(const std::string& glas, const char* manjka) {
  std::string razlog = plat::DataFileProblem(glas);
  if (razlog.empty()) razlog = std::string("holds no usable ") + manjka + " (it is cut, damaged or not a voice data file)";
  return glas + ", which " + razlog;
}

namespace {

void Navodila(std::FILE* kam) {
  std::fputs(
      "usage: lyrovec-synth analyse [-l DIR] [-3] [-f FILE | TEXT...]\n"
      "       lyrovec-synth g2p [-l DIR] WORD...\n"
      "       lyrovec-synth g2p-text [-l DIR] [-3] [-f FILE | TEXT...]\n"
      "       lyrovec-synth g2p-check [-l DIR] [-v] FILE\n"
      "       lyrovec-synth prosody [-l DIR] [-v VOICE] [-r RATE] [-3] [-f FILE | TEXT...]\n"
      "       lyrovec-synth wav [-l DIR] [-r RATE] -v VOICE -o OUT.wav (TEXT... | -f FILE | -p PHONEMES)\n"
      "       lyrovec-synth normalise [-l DIR] [-p] [-s] [-o OPTION=0|1]... [-f FILE | TEXT...]\n"
      "       lyrovec-synth stress-score [-l DIR] [-v] [--record FILE] [--check FILE] GOLD...\n"
      "\n"
      "  analyse   the sentences the sentence analyser makes of the text (the\n"
      "            arguments joined by blanks, or the UTF-8 file), each with\n"
      "            its elements: clause markers, words with their analysis, tag,\n"
      "            form and phonemes and their sources, punctuation with its class\n"
      "  g2p       each word through the letter rules alone: its form with\n"
      "            syllable divisions and guessed stress, the phoneme codes and\n"
      "            their notation (| a syllable division)\n"
      "  g2p-text  as analyse, then the normaliser and the grapheme-to-phoneme\n"
      "            stage, as the engine runs them: words get their phonemes and\n"
      "            are followed by syllables (Zlog) and phonemes (Fonem);\n"
      "            punctuation by a pause\n"
      "  g2p-check how often the guessed stress falls on the vowel that the\n"
      "            accented form of a list (form TAB accented form TAB\n"
      "            pronunciation) stresses, and how often the letter rules read\n"
      "            the accented form as the pronunciation; -v prints misses\n"
      "  prosody   as g2p-text, then the prosody stage with the model block of\n"
      "            the voice file VOICE (default Lyrovec.lyr) at speaking rate RATE:\n"
      "            each word's phonemes with duration and pitch (| a syllable)\n"
      "  wav       the text through every stage up to TD-PSOLA with the voice file\n"
      "            VOICE, written to OUT.wav (16-bit mono PCM); -p speaks a phoneme\n"
      "            string instead (\"_\" between words, \"|\" between syllables);\n"
      "            -r the speaking rate factor (1 normal, 2 twice as fast)\n"
      "  stress-score  how often the words of stress gold files (data/stress-gold/)\n"
      "            are stressed on the right syllable, in all, by class and by\n"
      "            position; -v lists the misses, --record / --check FILE write\n"
      "            or check the last file's figures\n"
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

std::string MapaLeksikona() {
  if (const char* m = std::getenv("LYR_LEXICON_DIR"); m && *m) return m;
  return ".";
}

int Analiziraj(int argc, char** argv, bool graFon) {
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
      if (!PreberiBesedilo(argv[++i], &besedilo)) return 1;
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
    std::fprintf(stderr, "lyrovec-synth: no analyser over %s (0x%08X)\n", ZakajNiLeksikona(mapa).c_str(),
                 static_cast<unsigned>(odprto));
    return 1;
  }
  analizator->Nacin = nacin3 ? 1 : 0;
  const std::u16string besedilo16 = plat::Utf16FromUtf8(besedilo);
  analizator->Besedilo.Nastavi(besedilo16.data(), besedilo16.size());

  RLyrObvestilnik obvestilnik;
  // The normaliser before the grapheme-to-phoneme stage, as in the engine:
  // without it a letter read as its name ("V" the noun) showed the sounds
  // of the bare letter, not the name the engine says.
  auto besednik = std::make_unique<RLyrStBesednik>();
  if (graFon) {
    const T_REZULTAT o = besednik->Odpri();
    if (JeNapaka(o)) {
      std::fprintf(stderr, "lyrovec-synth: no normaliser (0x%08X)\n", static_cast<unsigned>(o));
      analizator->Zapri();
      return 1;
    }
  }
  RLyrStGraFon stopnja;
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
    if (graFon) {
      const char* korak = "the normaliser";
      T_REZULTAT g = besednik->NastaviVhod(&poved, &obvestilnik);
      if (!JeNapaka(g)) g = besednik->Obdelaj();
      if (!JeNapaka(g)) {
        korak = "grapheme-to-phoneme";
        g = stopnja.NastaviVhod(&poved, &obvestilnik);
        if (!JeNapaka(g)) g = stopnja.Obdelaj();
      }
      if (JeNapaka(g)) {
        std::fprintf(stderr, "lyrovec-synth: %s failed (0x%08X)\n", korak, static_cast<unsigned>(g));
        koda = 1;
        break;
      }
    }
    std::printf("sentence %d\n", n);
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
      if (v->Vrednost) std::printf("  %s\n", OpisiElement(*v->Vrednost).c_str());
    }
  }
  if (graFon) besednik->Zapri();
  analizator->Zapri();
  return koda;
}

std::string Utf8(const RNizU& s) {
  return plat::Utf8FromUtf16(std::u16string(s.Podatki(), s.Dolzina()));
}

int GraFon(int argc, char** argv) {
  std::string mapa = MapaLeksikona();
  int koda = 0;
  std::vector<std::string> besede;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "-l" || a == "--lexicon") && i + 1 < argc) {
      mapa = argv[++i];
    } else {
      besede.push_back(a);
    }
  }
  // The word division needs the library started; the lexicon is not used.
  Knjiznica knjiznica(mapa);
  for (const std::string& b : besede) {
    const std::u16string b16 = plat::Utf16FromUtf8(b);
    RLyrElBeseda w(b16.data(), b16.size(), 0, b16.size());
    const T_REZULTAT r = RLyrStGraFon::PretvoriBesedo(w);
    if (JeNapaka(r)) {
      std::fprintf(stderr, "lyrovec-synth: %s: the conversion failed (0x%08X)\n", b.c_str(),
                   static_cast<unsigned>(r));
      koda = 1;
      continue;
    }
    std::string kode, zapis;
    for (std::uint64_t i = 0; i < w.Fonemi.Dolzina(); ++i) {
      if (i) {
        kode += ' ';
        zapis += ' ';
      }
      kode += std::to_string(w.Fonemi[i]);
      const char* z = ZapisFonema(w.Fonemi[i]);
      zapis += z ? z : "?";
    }
    std::printf("%s\t%s\t%s\t%s\n", b.c_str(), Utf8(w.Oblika).c_str(), kode.c_str(),
                zapis.c_str());
  }
  return koda;
}

// The position of the first accented character, '|' not counted; -1 none.
long MestoNaglasa(const RNizU& oblika) {
  long mesto = 0;
  for (std::uint64_t i = 0; i < oblika.Dolzina(); ++i) {
    if (oblika[i] == u'|') continue;
    if (JeNaglasenZnak(oblika[i])) return mesto;
    ++mesto;
  }
  return -1;
}

std::string Zapis(const RNizF& f, bool meje) {
  std::string s;
  for (std::uint64_t i = 0; i < f.Dolzina(); ++i) {
    if (!meje && f[i] == FON_MEJA_ZLOGA) continue;
    const char* z = ZapisFonema(f[i]);
    s += z ? z : "?";
  }
  return s;
}

int Preveri(int argc, char** argv) {
  std::string mapa = MapaLeksikona();
  std::string datoteka;
  bool podrobno = false;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "-l" || a == "--lexicon") && i + 1 < argc) {
      mapa = argv[++i];
    } else if (a == "-v") {
      podrobno = true;
    } else if (datoteka.empty()) {
      datoteka = a;
    } else {
      datoteka.clear();
      break;
    }
  }
  if (datoteka.empty()) {
    Navodila(stderr);
    return 2;
  }
  std::string vsebina;
  if (!PreberiBesedilo(datoteka, &vsebina)) return 1;
  std::istringstream f(vsebina);
  Knjiznica knjiznica(mapa);
  long besed = 0, enozlozne = 0, naglasZadet = 0, izgovorjav = 0, izgovorjavZadetih = 0;
  long naglasVecZlog = 0, naglasVecZlogZadet = 0;
  std::string vrstica;
  while (std::getline(f, vrstica)) {
    if (vrstica.empty() || vrstica[0] == '#') continue;
    const auto t1 = vrstica.find('\t');
    const auto t2 = t1 == std::string::npos ? t1 : vrstica.find('\t', t1 + 1);
    if (t2 == std::string::npos) continue;
    const std::u16string oblika = plat::Utf16FromUtf8(vrstica.substr(0, t1));
    const std::u16string naglasena = plat::Utf16FromUtf8(vrstica.substr(t1 + 1, t2 - t1 - 1));
    const std::string izgovorjava = vrstica.substr(t2 + 1);
    // Words written in lower case with exactly one accent in their
    // accented form: what the guesser is for.
    if (oblika.empty() || !SoSameCrke(oblika.data(), oblika.size()) ||
        SoSameVelikeCrke(oblika.data(), 1) || ImaNaglasneZnake(oblika.data(), oblika.size())) {
      continue;
    }
    int naglasov = 0;
    for (char16_t z : naglasena) naglasov += JeNaglasenZnak(z) ? 1 : 0;
    if (naglasov != 1 || naglasena.size() != oblika.size()) continue;

    RLyrElBeseda w(oblika.data(), oblika.size(), 0, oblika.size());
    RLyrStGraFon::PretvoriBesedo(w);
    RNizU pricakovana;
    pricakovana.Nastavi(naglasena.data(), naglasena.size());
    const long ugib = MestoNaglasa(w.Oblika);
    const long prav = MestoNaglasa(pricakovana);
    ++besed;
    long zlogov = 1;
    for (std::uint64_t i = 0; i < w.Oblika.Dolzina(); ++i) zlogov += w.Oblika[i] == u'|';
    const bool zadet = ugib == prav;
    naglasZadet += zadet;
    if (zlogov == 1) {
      ++enozlozne;
    } else {
      ++naglasVecZlog;
      naglasVecZlogZadet += zadet;
    }
    if (podrobno && !zadet) {
      std::printf("stress\t%s\t%s\t%s\n", Utf8(w.Oblika).c_str(),
                  plat::Utf8FromUtf16(naglasena).c_str(), izgovorjava.c_str());
    }
    // The letter rules over the lexicon's own accented form.
    RLyrElBeseda v(oblika.data(), oblika.size(), 0, oblika.size());
    v.Oblika.Nastavi(naglasena.data(), naglasena.size());
    v.VirOblike = VIR_LEKSIKON;
    RLyrStGraFon::PretvoriBesedo(v);
    RNizF lex;
    DodajFonetskiZapis(lex, izgovorjava.c_str());
    ++izgovorjav;
    const bool enako = Zapis(v.Fonemi, false) == Zapis(lex, false);
    izgovorjavZadetih += enako;
    if (podrobno && !enako) {
      std::printf("phonemes\t%s\t%s\t%s\n", plat::Utf8FromUtf16(naglasena).c_str(),
                  Zapis(v.Fonemi, false).c_str(), Zapis(lex, false).c_str());
    }
  }
  auto odstotek = [](long a, long b) { return b ? 100.0 * static_cast<double>(a) / b : 0.0; };
  std::printf("words %ld (one syllable %ld)\n", besed, enozlozne);
  std::printf("stress agrees %ld of %ld: %.1f%%\n", naglasZadet, besed,
              odstotek(naglasZadet, besed));
  std::printf("stress agrees, words of two or more syllables %ld of %ld: %.1f%%\n",
              naglasVecZlogZadet, naglasVecZlog, odstotek(naglasVecZlogZadet, naglasVecZlog));
  std::printf("phonemes of the accented form equal the pronunciation %ld of %ld: %.1f%%\n",
              izgovorjavZadetih, izgovorjav, odstotek(izgovorjavZadetih, izgovorjav));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "analyse") == 0) {
    return Analiziraj(argc - 2, argv + 2, false);
  }
  if (argc >= 2 && std::strcmp(argv[1], "g2p-text") == 0) {
    return Analiziraj(argc - 2, argv + 2, true);
  }
  if (argc >= 3 && std::strcmp(argv[1], "g2p") == 0) return GraFon(argc - 2, argv + 2);
  if (argc >= 3 && std::strcmp(argv[1], "g2p-check") == 0) return Preveri(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "stress-score") == 0) {
    return UkazOcenaNaglasa(argc - 2, argv + 2);
  }
  if (argc >= 2 && std::strcmp(argv[1], "prosody") == 0) return UkazProzodija(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "wav") == 0) return UkazWav(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "normalise") == 0) return UkazNormaliziraj(argc - 2, argv + 2);
  if (argc == 2 && (std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    Navodila(stdout);
    return 0;
  }
  Navodila(stderr);
  return 2;
}
