// The engine's whole road over any text: speech markup or plain text into
// fragments, the fragments into the analyser's text (PretvoriFragmente),
// sentence by sentence through the language analysis, the normaliser,
// grapheme-to-phoneme, prosody, the generator and TD-PSOLA, as the engine's
// request runs them. The lexicon is small but made as the real one is (the
// lexicon compiler over the project's hand-made data and a few hundred
// rows of the lexicon source, road/), the voice the synthetic one of the
// voice writer. Every stage succeeds; the analysis ends, each sentence
// moving on; phonemes have finite durations and pitches; sounds have their
// samples, and marks ascending inside them.
//
// The first byte: bit 0 reads the rest as markup (plain text when it is not
// well formed), bit 1 speaks punctuation, bits 3 to 5 turn reading options
// off, bit 6 speaks at the normal pace (three times faster otherwise: the
// sound of a run's sentences, TD-PSOLA's work, took a third of a run at the
// normal pace); the analyser's mode is 1 unless
// bits 2 and 7 ask for mode 0, the full analysis, on a text of at most 6
// bytes: its structure search can spend its whole budget of steps on a
// sentence of three abbreviations and a bracket ("Dr.)dr.dan", 15 to 20
// seconds here), past the fuzzer's time limit for one run.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/fragment_conversion.h"
#include "language/lexicon/lexicon_writer.h"
#include "platform/speech/speech_xml.h"
#include "platform/utf8.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/generator/generator.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/prosody/prosody_stage.h"
#include "synthesis/voice/synthetic_voice.h"
#include "synthesis/waveform/tdpsola.h"
#include "tools/lexicon/expressions.h"
#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/lexicon_build.h"
#include "tools/lexicon/lexicon_content.h"
#include "tools/lexicon/parser_data.h"
#include "tools/lexicon/reading_order.h"
#include "tools/lexicon/tsv_files.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

template <class Read>
auto ReadFile(const fs::path& path, Read read) {
  std::ifstream in(path);
  Check(static_cast<bool>(in), "a data file of the road's lexicon");
  return read(in);
}

// The small lexicon, compiled as scripts/build-lexicon.sh compiles the real
// one (without its checks), written into `folder`.
void WriteLexicon(const fs::path& folder) {
  using namespace lexcompile;
  const fs::path data = fs::path(LYR_SOURCE_DIR) / "data/lexicon";
  const fs::path road = fs::path(LYR_SOURCE_DIR) / "engine/fuzz/road";
  CompileReport report;
  const HandData hand = ReadHandDataFolder(data);
  Lexicon lexicon = MergeLexicon(ReadFile(road / "words.tsv", lexsource::ReadWords), hand, report);
  MakeContractions(lexicon, ReadFile(road / "contractions.tsv", lexsource::ReadContractions), hand, report);
  Pronunciations pronunciations;
  for (auto& p : ReadFile(road / "pronunciations.tsv", lexsource::ReadPronunciations)) {
    const std::string form = p.form;
    pronunciations.emplace(form, std::move(p));
  }
  CorrectAccents(hand, lexicon.entries, pronunciations, report);
  T_ZLZVSEBINA content = MakeContent(lexicon, pronunciations, report);
  AddExpressions(content, report);
  AddParserData(content,
                ReadFile(data / "parser-patterns.txt",
                         [](std::istream& in) { return ReadPatterns(in, "parser-patterns.txt"); }),
                ReadFile(data / "government.txt",
                         [](std::istream& in) { return ReadGovernment(in, "government.txt"); }),
                report);
  OrderReadings(content, ReadReadingOrderFile(data / "reading-order.txt"), report, {});
  LnPisecZbirke writer;
  Check(writer.ZapisiDatoteko(content, plat::Utf16FromUtf8((folder / "LYSLSL.ZLZ").string()).c_str()) == 0,
        "the road's lexicon written");
}

struct Road {
  Road() {
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/lyr-road-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    const fs::path folder = pattern;
    WriteLexicon(folder);
    RLyrPisecGlasa voice;
    SinteticniGlas(voice, {8000});
    const std::u16string voicePath = plat::Utf16FromUtf8((folder / "road.lyr").string());
    Check(voice.Zapisi(voicePath.c_str()) == REZ_V_REDU, "the voice written");
    // The lexicon read whole into memory, so that the folder can go.
    Check(ZJTZacni(nullptr, plat::Utf16FromUtf8(folder.string()).c_str(), 1) == REZ_V_REDU,
          "the language library started");
    prosody.Pot.Nastavi(voicePath.c_str());
    generator.Pot.Nastavi(voicePath.c_str());
    Check(prosody.Odpri() == REZ_V_REDU && generator.Odpri() == REZ_V_REDU, "the voice loaded");
    Check(analyser.Odpri() == REZ_V_REDU && normaliser.Odpri() == REZ_V_REDU && g2p.Odpri() == REZ_V_REDU &&
              psola.Odpri() == REZ_V_REDU,
          "the stages opened");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static Road& Get() {
    static Road* road = new Road;
    return *road;
  }
  RLyrAnalizatorMS analyser;
  RLyrStBesednik normaliser;
  RLyrStGraFon g2p;
  RLyrStProzodija prosody;
  RLyrStGenerator generator;
  RLyrStTDPSOLA psola;
};

void CheckSentence(RLyrPoved& poved, std::uint64_t sourceLength) {
  for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
    const RLyrElement* e = v->Vrednost;
    Check(e != nullptr, "an element in each node");
    if (auto* f = dynamic_cast<const RLyrElFonem*>(e)) {
      Check(std::isfinite(f->Trajanje) && f->Trajanje >= 0 && f->Trajanje < 60000, "a phoneme's duration");
      Check(std::isfinite(f->Visina) && f->Visina >= 0 && f->Visina < 2000, "a phoneme's pitch");
    }
    if (auto* z = dynamic_cast<const RLyrElZvokFonema*>(e)) {
      for (std::uint64_t k = 0; k < z->Tocke.Stevilo(); ++k) {
        Check(z->Tocke[k] < z->Vzorci.Stevilo() || z->Vzorci.Stevilo() == 0, "a mark inside its samples");
        Check(k == 0 || z->Tocke[k - 1] < z->Tocke[k], "marks ascending");
      }
    }
    Check(e->Zacetek <= sourceLength && e->Konec <= sourceLength, "an element inside the request's text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Longer texts only take longer: their sentences are the same work.
  if (size < 1 || size > 96) return 0;
  Road& road = Road::Get();
  const std::uint8_t flags = data[0];
  std::u16string text = plat::Utf16FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  // A client's text ends at its first NUL.
  text.resize(std::u16string_view(text.c_str()).size());

  plat::speech::FragmentList fragments;
  const SPVSTATE base = plat::speech::BaseState(0x424);
  if (!(flags & 1) || !plat::speech::ParseSpeechXml(text, base, &fragments))
    plat::speech::PlainFragments(text, base, &fragments);
  const SPVTEXTFRAG* first = fragments.First();

  RLyrAnalizatorMS& a = road.analyser;
  a.Ponastavi();
  // Mode 0 on the shortest texts only (see above).
  a.Nacin = (flags & 0x84) == 0x84 && size <= 7 ? 0 : 1;
  const T_REZULTAT converted = a.PretvoriFragmente((flags & 2) ? SPF_NLP_SPEAK_PUNC : 0, first);
  Check(converted == REZ_V_REDU, "the platform's fragments convert");
  const std::uint64_t textLength = a.Besedilo.Dolzina();

  RLyrStBesednik& n = road.normaliser;
  n.BeriDatume = (flags & 8) ? 0 : 1;
  n.BeriUre = n.BeriDatume;
  n.BeriRimskaStevila = (flags & 16) ? 0 : 1;
  n.BeriMesecePoimensko = (flags & 16) ? 1 : 0;
  n.BeriElNaslove = (flags & 32) ? 0 : 1;
  n.BeriTelStevilke = n.BeriElNaslove;
  n.BeriMonetarneZapise = n.BeriRimskaStevila;

  RLyrObvestilnik notifier;
  notifier.Frekvenca = 8000;
  if (!(flags & 64)) notifier.Hitrost.Faktor = 3.0f;
  RLyrStopnja* const stages[] = {&road.normaliser, &road.g2p, &road.prosody, &road.generator, &road.psola};
  std::uint64_t sentences = 0;
  for (;;) {
    RLyrPoved poved;
    const std::uint64_t before = a.Polozaj;
    const T_REZULTAT r = a.Analiziraj(&poved, &notifier);
    if (r == LYR_KONEC_BESEDILA) break;
    Check(r == REZ_V_REDU, "a sentence analysed");
    Check(a.Polozaj > before || before >= textLength || a.Polozaj == 0, "each sentence moves on");
    Check(++sentences <= textLength + 2, "the analysis ends");
    for (RLyrStopnja* s : stages) {
      Check(s->NastaviVhod(&poved, &notifier) == REZ_V_REDU, "a stage takes the sentence");
      Check(s->Obdelaj() == REZ_V_REDU, "a stage does its work");
    }
    CheckSentence(poved, text.size());
  }
  return 0;
}
