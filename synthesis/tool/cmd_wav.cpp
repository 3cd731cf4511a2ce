// lyrovec-synth wav: the whole back end over a text or a phoneme string:
// sentence analysis, grapheme-to-phoneme conversion, prosody, diphone
// units and TD-PSOLA, written as a 16-bit mono PCM WAV file through the
// speech runtime's file stream.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "language/analysis/analysis_interface.h"
#include "platform/file_problem.h"
#include "platform/speech/speech_api.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/generator/generator.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/symbol_classes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/prosody/prosody_stage.h"
#include "synthesis/waveform/tdpsola.h"

// lyrovec_synth.cpp
bool PreberiBesedilo(const std::string& ime, std::string* besedilo);
std::string ZakajNiLeksikona(const std::string& mapa);
std::string ZakajNiGlasu(const std::string& glas, const char* manjka);

namespace {

// Prints the message with kaj appended and the code in hex, then returns 1. Callers can therefore
// write "return Napaka(...)" or "koda = Napaka(...)".
int Napaka(const char* sporocilo, const std::string& kaj, T_REZULTAT r) {
  std::fprintf(stderr, "lyrovec-synth: %s%s (0x%08X)\n", sporocilo, kaj.c_str(), static_cast<unsigned>(r));
  return 1;
}

// One sentence of a phoneme string as grapheme-to-phoneme conversion would
// leave it: a clause, then per word (the pause "_" separates words) the
// word, a syllable at its start and at every "|", its phonemes; a full stop
// with its pause at the end.
T_REZULTAT PovedIzFonemov(const std::string& zapis, RLyrPoved& poved) {
  RNizF fonemi;
  // n is the count returned for the parsed notation; only the first n phonemes of fonemi are read.
  const std::uint64_t n = DodajFonetskiZapis(fonemi, zapis.c_str());
  auto Dodaj = [&](RLyrElement* e) { return poved.Elementi.DodajElement(e) != nullptr; };
  if (!Dodaj(new RLyrElStavek(0, 0, 0))) return LYR_NAPAKA_POMNILNIK;
  std::uint64_t i = 0, beseda = 0;
  while (i < n) {
    while (i < n && (fonemi.Podatki()[i] == FON_PREMOR || fonemi.Podatki()[i] == FON_MEJA_ZLOGA)) ++i;
    // Trailing pauses end the loop here without adding an empty word.
    if (i >= n) break;
    // Each pause-separated run becomes a word element with the text "w", spanning word index
    // beseda to beseda+1. It is followed at once by an opening syllable.
    auto* b = new RLyrElBeseda(u"w", 1, beseda, beseda + 1);
    if (!Dodaj(b) || !Dodaj(new RLyrElZlog(beseda, beseda + 1))) return LYR_NAPAKA_POMNILNIK;
    for (; i < n && fonemi.Podatki()[i] != FON_PREMOR; ++i) {
      const T_LYRFONEM f = fonemi.Podatki()[i];
      RLyrElement* e = nullptr;
      // A boundary adds a syllable element and is also kept in the word's phoneme string. A symbol
      // outside the inventory is skipped entirely, since continue bypasses Fonemi.Dodaj. For
      // example, a run "X | Y" gives: word, syllable, X, syllable, Y.
      if (f == FON_MEJA_ZLOGA)
        e = new RLyrElZlog(beseda, beseda + 1);
      else if (JeFonemInventarja(f))
        e = new RLyrElFonem(f, 0.0f, 0.0f, beseda, beseda + 1);
      else
        continue;
      if (!Dodaj(e)) return LYR_NAPAKA_POMNILNIK;
      b->Fonemi.Dodaj(&f, 1);
    }
    ++beseda;
  }
  // The closing full stop sits at the index after the last word. With no words at all it sits at
  // 0, and the sentence holds only the clause and the stop.
  if (!Dodaj(new RLyrElLocilo(u".", 1, RazredLocila(u".", 1), beseda, beseda + 1)) ||
      !Dodaj(new RLyrElZlog(beseda, beseda + 1)) ||
      !Dodaj(new RLyrElFonem(FON_PREMOR, 0.0f, 0.0f, beseda, beseda + 1)))
    return LYR_NAPAKA_POMNILNIK;
  return REZ_V_REDU;
}

// Appends the samples of every sound element, in order.
void Zberi(const RLyrPoved& poved, std::vector<T_LYRVZOREC16M>& vzorci) {
  for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji)
    if (auto* z = dynamic_cast<const RLyrElZvocniZapis*>(v->Vrednost))
      vzorci.insert(vzorci.end(), z->Vzorci.Podatki(), z->Vzorci.Podatki() + z->Vzorci.Stevilo());
}

// Builds a 16-bit mono PCM header. One frame is 2 bytes, so for example 16000 Hz gives 32000 bytes
// per second.
HRESULT ZapisiWav(const std::string& ime, std::uint64_t frekvenca, const std::vector<T_LYRVZOREC16M>& v) {
  WAVEFORMATEX oblika{};
  oblika.wFormatTag = WAVE_FORMAT_PCM;
  oblika.nChannels = 1;
  oblika.nSamplesPerSec = static_cast<DWORD>(frekvenca);
  oblika.wBitsPerSample = 16;
  oblika.nBlockAlign = 2;
  oblika.nAvgBytesPerSec = oblika.nSamplesPerSec * 2;
  // The runtime's classes register themselves when its library loads; asking it
  // for the format's number is what keeps the linker from dropping the library.
  if (plat::SpStreamFormatOfWave(oblika) == SPSF_NonStandardFormat) return E_INVALIDARG;
  ISpStream* tok = nullptr;
  HRESULT hr = plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                      reinterpret_cast<void**>(&tok));
  if (FAILED(hr)) return hr;
  // SPFM_CREATE_ALWAYS creates the file or overwrites an existing one.
  hr = tok->BindToFile(plat::Utf16FromUtf8(ime).c_str(), SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx,
                       &oblika, 0);
  for (std::size_t od = 0; SUCCEEDED(hr) && od < v.size();) {
    // Samples are written in chunks of at most 1048576 (2 MiB), which keeps the byte count within
    // ULONG. For example, 2500000 samples go out as 1048576, 1048576 and 402848.
    const std::size_t n = std::min<std::size_t>(v.size() - od, 1u << 20);
    ULONG zapisanih = 0;
    hr = tok->Write(v.data() + od, static_cast<ULONG>(n * 2), &zapisanih);
    od += n;
  }
  // Close runs even after a failed bind or write. An earlier failure takes precedence over the
  // result of Close.
  const HRESULT zaprt = tok->Close();
  tok->Release();
  return FAILED(hr) ? hr : zaprt;
}

}  // namespace

int UkazWav(int argc, char** argv) {
  std::string mapa, glas, izhod, besedilo, fonemi;
  if (const char* m = std::getenv("LYR_LEXICON_DIR"); m && *m) mapa = m;
  bool poFonemih = false;
  float hitrost = 1.0f;  // the notifier's rate factor
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    // Unlike the prosody command, "-l" and "-v" have no long forms here. An unknown option, or an
    // option missing its value, joins the text.
    if (a == "-l" && i + 1 < argc) {
      mapa = argv[++i];
    } else if (a == "-v" && i + 1 < argc) {
      glas = argv[++i];
    } else if (a == "-o" && i + 1 < argc) {
      izhod = argv[++i];
    } else if ((a == "-r" || a == "--rate") && i + 1 < argc) {
      hitrost = std::strtof(argv[++i], nullptr);
    } else if (a == "-p" && i + 1 < argc) {
      poFonemih = true;
      fonemi = argv[++i];
    } else if (a == "-f" && i + 1 < argc) {
      if (!PreberiBesedilo(argv[++i], &besedilo)) return 1;
    } else {
      if (!besedilo.empty()) besedilo += ' ';
      besedilo += a;
    }
  }
  // A voice and an output file are required. Text is required only when no "-p" was given, so "-p"
  // with an empty string passes this check.
  if (glas.empty() || izhod.empty() || (besedilo.empty() && !poFonemih)) {
    std::fputs("usage: lyrovec-synth wav [-l DIR] [-r RATE] -v VOICE -o OUT.wav (TEXT... | -f FILE | -p PHONEMES)\n",
               stderr);
    return 2;
  }
  if (mapa.empty()) mapa = ".";

  const std::u16string glas16 = plat::Utf16FromUtf8(glas);
  auto prozodija = std::make_unique<RLyrStProzodija>();
  auto generator = std::make_unique<RLyrStGenerator>();
  auto psola = std::make_unique<RLyrStTDPSOLA>();
  // The prosody stage and the generator read the same voice file; each reports separately what it
  // could not find.
  prozodija->Pot.Nastavi(glas16.c_str());
  generator->Pot.Nastavi(glas16.c_str());
  // A file that is missing, a folder, a pipe or a device is named as such.
  if (T_REZULTAT r = prozodija->Odpri(); JeNapaka(r))
    return Napaka("no prosody model in ", ZakajNiGlasu(glas, "prosody model"), r);
  if (T_REZULTAT r = generator->Odpri(); JeNapaka(r))
    return Napaka("no diphone set in ", ZakajNiGlasu(glas, "diphone set"), r);
  psola->Odpri();

  RLyrObvestilnik obvestilnik;
  // The sample rate is the one the generator chooses given the default. The same value goes into
  // the notifier and the WAV header.
  obvestilnik.Frekvenca = generator->IzberiFrekvenco(LYR_PRIVZETA_FREKVENCA);
  obvestilnik.Hitrost.Faktor = hitrost;
  std::vector<T_LYRVZOREC16M> vzorci;
  // Prosody, units and waveform of one sentence.
  auto Zaledje = [&](RLyrPoved& poved, const char** korak) {
    // The three stages run in this order. korak is updated before each one, so the caller's
    // message names the stage that failed. Samples are collected only after all three succeed.
    RLyrStopnja* stopnje[] = {prozodija.get(), generator.get(), psola.get()};
    const char* imena[] = {"prosody", "the generator", "the waveform stage"};
    for (int s = 0; s < 3; ++s) {
      *korak = imena[s];
      T_REZULTAT r = stopnje[s]->NastaviVhod(&poved, &obvestilnik);
      if (!JeNapaka(r)) r = stopnje[s]->Obdelaj();
      if (JeNapaka(r)) return r;
    }
    Zberi(poved, vzorci);
    return REZ_V_REDU;
  };

  int koda = 0, povedi = 0;
  // A phoneme string bypasses the lexicon runtime, the analyser, the normaliser and
  // grapheme-to-phoneme conversion, and counts as one sentence.
  if (poFonemih) {
    RLyrPoved poved;
    const char* korak = "the phoneme string";
    T_REZULTAT r = PovedIzFonemov(fonemi, poved);
    if (!JeNapaka(r)) r = Zaledje(poved, &korak);
    if (JeNapaka(r)) koda = Napaka(korak, " failed", r);
    povedi = 1;
  } else {
    const T_REZULTAT zacetek = ZJTZacni(nullptr, plat::Utf16FromUtf8(mapa).c_str(), 1);
    auto analizator = std::make_unique<RLyrAnalizator>();
    auto besednik = std::make_unique<RLyrStBesednik>();
    RLyrStGraFon graFon;
    // Opens are chained, so only the first failure is reported, under the lexicon folder's
    // diagnosis.
    T_REZULTAT r = JeNapaka(zacetek) ? zacetek : analizator->Odpri();
    if (!JeNapaka(r)) r = besednik->Odpri();
    if (!JeNapaka(r)) r = graFon.Odpri();
    if (JeNapaka(r)) {
      koda = Napaka("no analyser over ", ZakajNiLeksikona(mapa), r);
    } else {
      const std::u16string besedilo16 = plat::Utf16FromUtf8(besedilo);
      analizator->Besedilo.Nastavi(besedilo16.data(), besedilo16.size());
      // povedi is incremented only after a sentence completes. Breaking on end of text or on an
      // error leaves it at the number of sentences fully synthesised.
      for (;; ++povedi) {
        RLyrPoved poved;
        r = analizator->Analiziraj(&poved, &obvestilnik);
        if (r == LYR_KONEC_BESEDILA) break;
        const char* korak = "the analysis";
        if (!JeNapaka(r)) {
          korak = "the normaliser";
          r = besednik->NastaviVhod(&poved, &obvestilnik);
          if (!JeNapaka(r)) r = besednik->Obdelaj();
        }
        if (!JeNapaka(r)) {
          korak = "grapheme-to-phoneme";
          r = graFon.NastaviVhod(&poved, &obvestilnik);
          if (!JeNapaka(r)) r = graFon.Obdelaj();
        }
        if (!JeNapaka(r)) r = Zaledje(poved, &korak);
        if (JeNapaka(r)) {
          koda = Napaka(korak, " failed", r);
          break;
        }
      }
    }
    // Front-end stages are closed even if never opened. The runtime is ended only when it started.
    graFon.Zapri();
    besednik->Zapri();
    analizator->Zapri();
    if (!JeNapaka(zacetek)) ZJTKoncaj();
  }
  // The back end is closed before the file is written. On any earlier failure the command returns
  // without creating the output.
  psola->Zapri();
  generator->Zapri();
  prozodija->Zapri();
  if (koda) return koda;

  // COM is initialised only around the stream write.
  plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const HRESULT hr = ZapisiWav(izhod, obvestilnik.Frekvenca, vzorci);
  plat::CoUninitialize();
  if (FAILED(hr)) return Napaka("cannot write ", izhod, hr);
  // Duration is samples divided by rate; for example, 48000 samples at 16000 Hz print as 3.00 s.
  std::printf("%s: %d sentences, %zu samples at %llu Hz, %.2f s\n", izhod.c_str(), povedi, vzorci.size(),
              static_cast<unsigned long long>(obvestilnik.Frekvenca),
              static_cast<double>(vzorci.size()) / static_cast<double>(obvestilnik.Frekvenca));
  return 0;
}
