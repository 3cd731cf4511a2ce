// Speed of the whole speech road inside one process: the engine object
// (`CJedro`) speaks a text to a site that only counts the audio, through
// the analysis thread, normaliser, grapheme-to-phoneme, prosody, diphone
// units, TD-PSOLA and the audio writer, with a real voice and the real
// lexicon. Reports audio seconds per CPU second of the whole process (both
// threads), the time from `Speak` to the first audio bytes of a sentence of
// 20 words, the time from a skip back to the audio after it, and the
// process's peak resident memory; `BM_EspeakNg` runs
// espeak-ng (when installed) over the same text for comparison.
//
//   LYR_LEXICON_DIR  the folder holding LYSLSL.ZLZ (default: the one the
//                    build was configured with)
//   LYR_BENCH_VOICE  the voice file (default build/voices/Kelvo.lyr)
//   LYR_BENCH_TEXT   a UTF-8 text file (default a built-in paragraph, ten
//                    times over)
//   LYR_BENCH_PRELOAD  0 starts the language library without mapping the
//                    lexicon (it then reads the file as it goes); default 1
//   LYR_BENCH_PCM    when set, the samples of BM_Govor's first run are
//                    written to this file (raw 16-bit), to compare builds
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/jedro.h"
#include "platform/com/com_object.h"
#include "platform/speech/speech_xml.h"
#include "platform/utf8.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Ura = std::chrono::steady_clock;

std::string Okolje(const char* ime, const std::string& privzeto) {
  const char* v = std::getenv(ime);
  return v && *v ? v : privzeto;
}

const char kOdstavek[] =
    "Slovenščina je južnoslovanski jezik, ki ga govori približno dva milijona ljudi. "
    "Zapisujemo jo z latinico, ki ima petindvajset črk, med njimi č, š in ž. "
    "Naglas je prost in gibljiv, zato ga iz zapisa besede pogosto ne moremo razbrati. "
    "Ali veste, koliko narečij ima? Jezikoslovci jih naštejejo več kot štirideset, "
    "razdeljenih v sedem narečnih skupin. Knjižni jezik se je oblikoval v šestnajstem "
    "stoletju, ko je Primož Trubar izdal prvi knjigi v slovenščini.\n\n";

// Twenty words, the sentence whose first audio is timed.
const char16_t kDvajsetBesed[] =
    u"Ko smo včeraj zvečer prišli domov, je sosedova mačka že spala na toplem oknu "
    u"naše stare kuhinje ob vrtu.";

std::u16string Besedilo() {
  const std::string pot = Okolje("LYR_BENCH_TEXT", "");
  std::string utf8;
  if (!pot.empty()) {
    std::ifstream f(pot, std::ios::binary);
    utf8.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  } else {
    for (int i = 0; i < 10; ++i) utf8 += kOdstavek;
  }
  return plat::Utf16FromUtf8(utf8);
}

double CpuSekunde() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

double VrhRssMB() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// A site that keeps nothing: it counts the samples, notes when the first
// ones came and, when asked, aborts the request right after them.
class Ponor : public ISpTTSEngineSite, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<Ponor, ISpTTSEngineSite>(IID_ISpTTSEngineSite),
      plat::ComEntry<Ponor, ISpEventSink>(IID_ISpEventSink)};

  HRESULT AddEvents(const SPEVENT* dogodki, ULONG stevilo) override {
    for (ULONG i = 0; i < stevilo; ++i) povedi += dogodki[i].eEventId == SPEI_SENTENCE_BOUNDARY;
    return S_OK;
  }
  HRESULT GetEventInterest(ULONGLONG* out) override {
    *out = skokMed >= 0 ? SPFEI(SPEI_SENTENCE_BOUNDARY) : 0;
    return S_OK;
  }
  DWORD GetActions() override {
    if (skokMed >= 0 && !skocen && povedi == skokMed + 1) {
      skocen = true;
      return SPVES_SKIP;
    }
    if (skokMed >= 0) return poSkoku != Ura::time_point{} ? SPVES_ABORT : SPVES_CONTINUE;
    return prekiniPoPrvem && vzorcev > 0 ? SPVES_ABORT : SPVES_CONTINUE;
  }
  HRESULT Write(const void* podatki, ULONG bajtov, ULONG* zapisanih) override {
    if (skocenOb != Ura::time_point{} && poSkoku == Ura::time_point{} && bajtov > 0) poSkoku = Ura::now();
    if (vzorcev == 0 && bajtov > 0) prvi = Ura::now();
    if (pcm) pcm->write(static_cast<const char*>(podatki), bajtov);
    vzorcev += bajtov / 2;
    if (zapisanih) *zapisanih = bajtov;
    return S_OK;
  }
  HRESULT GetRate(LONG* out) override {
    *out = 0;
    return S_OK;
  }
  HRESULT GetVolume(USHORT* out) override {
    *out = 100;
    return S_OK;
  }
  HRESULT GetSkipInfo(SPVSKIPTYPE* tip, LONG* stevilo) override {
    *tip = SPVST_SENTENCE;
    *stevilo = skok;
    return S_OK;
  }
  HRESULT CompleteSkip(LONG) override {
    skocenOb = Ura::now();
    return S_OK;
  }

  // With skokMed set: a skip of `skok` during that sentence (numbered
  // from 0), the time it completed and of the first audio after it; the
  // request is then aborted.
  int skokMed = -1;
  LONG skok = 0;
  int povedi = 0;
  bool skocen = false;
  Ura::time_point skocenOb{}, poSkoku{};
  std::uint64_t vzorcev = 0;
  Ura::time_point prvi{};
  bool prekiniPoPrvem = false;
  std::ofstream* pcm = nullptr;

 protected:
  ~Ponor() = default;
};

// The library started over the lexicon, a registry of its own, one engine
// object with the voice's token: made once for the whole program.
class Motor {
 public:
  static Motor& Dan() {
    static Motor m;
    return m;
  }
  const std::string& Napaka() const { return m_Napaka; }

  // Speaks `besedilo` as one plain-text fragment; the samples and the
  // time to the first of them in `site`.
  HRESULT Govori(const std::u16string& besedilo, Ponor* site) {
    SPVTEXTFRAG f{};
    f.State = plat::speech::BaseState(1060);
    f.pTextStart = besedilo.data();
    f.ulTextLen = static_cast<ULONG>(besedilo.size());
    WAVEFORMATEX o{};
    o.wFormatTag = WAVE_FORMAT_PCM;
    o.nChannels = 1;
    o.nSamplesPerSec = m_Frekvenca;
    o.nAvgBytesPerSec = m_Frekvenca * 2;
    o.nBlockAlign = 2;
    o.wBitsPerSample = 16;
    return m_Motor->Speak(0, SPDFID_WaveFormatEx, &o, &f, site);
  }
  DWORD Frekvenca() const { return m_Frekvenca; }

 private:
  Motor() {
    const std::string leksikon = Okolje("LYR_LEXICON_DIR", LYR_LEXICON_DIR);
    const std::string glas = Okolje("LYR_BENCH_VOICE", LYR_BENCH_VOICE);
    if (!fs::exists(fs::path(leksikon) / "LYSLSL.ZLZ")) {
      m_Napaka = "no lexicon in " + leksikon;
      return;
    }
    m_Mapa = fs::temp_directory_path() / ("lyr_speech_road_" + std::to_string(::getpid()));
    fs::create_directories(m_Mapa);
    setenv("LYR_REGISTRY_DIR", m_Mapa.c_str(), 1);
    setenv("LYR_USER_LEXICON", (m_Mapa / "lexicon.txt").c_str(), 1);
    plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const bool preslikan = Okolje("LYR_BENCH_PRELOAD", "1") != "0";
    ZJTZacni(nullptr, plat::Utf16FromUtf8(leksikon).c_str(), preslikan ? 1 : 0);
    if (plat::ComCreateInstance<CJedro>(nullptr, IID_ISpTTSEngine,
                                        reinterpret_cast<void**>(&m_Motor)) != S_OK) {
      m_Napaka = "no engine object";
      return;
    }
    ISpObjectToken* zeton = nullptr;
    plat::SpGetTokenFromId(u"HKEY_CURRENT_USER\\SOFTWARE\\Lyr\\Tokens\\Bench", &zeton, TRUE);
    if (zeton) zeton->SetStringValue(u"LYR", plat::Utf16FromUtf8(glas).c_str());
    if (!zeton || static_cast<CJedro*>(m_Motor)->SetObjectToken(zeton) != S_OK) {
      m_Napaka = "no voice in " + glas;
    } else {
      GUID id{};
      WAVEFORMATEX* oblika = nullptr;
      auto* jedro = static_cast<CJedro*>(m_Motor);
      if (jedro->GetOutputFormat(&SPDFID_WaveFormatEx, nullptr, &id, &oblika) == S_OK) {
        m_Frekvenca = oblika->nSamplesPerSec;
        plat::CoTaskMemFree(oblika);
      }
    }
    if (zeton) zeton->Release();
  }
  ~Motor() {
    if (m_Motor) m_Motor->Release();
    ZJTKoncaj();
    if (!m_Mapa.empty()) fs::remove_all(m_Mapa);
  }

  fs::path m_Mapa;
  ISpTTSEngine* m_Motor = nullptr;
  DWORD m_Frekvenca = 16000;
  std::string m_Napaka;
};

Ponor* NovPonor() {
  plat::ComObject<Ponor>* p = nullptr;
  plat::ComObject<Ponor>::CreateInstance(&p);
  p->AddRef();
  return p;
}

// Speak to the first audio bytes of a sentence of 20 words; the request is
// aborted at the first poll after them. Registered first, so that its first
// run is the first request of the engine object ("first_ms": the lexicon's
// pages not yet read, the analysis objects fresh).
void BM_PrviZvok(benchmark::State& stanje) {
  Motor& m = Motor::Dan();
  if (!m.Napaka().empty()) {
    stanje.SkipWithError(m.Napaka().c_str());
    return;
  }
  const std::u16string besedilo = kDvajsetBesed;
  double prva = -1;
  for (auto _ : stanje) {
    Ponor* site = NovPonor();
    site->prekiniPoPrvem = true;
    const auto zacetek = Ura::now();
    if (m.Govori(besedilo, site) != S_OK || site->vzorcev == 0) stanje.SkipWithError("no audio");
    const double cas = std::chrono::duration<double>(site->prvi - zacetek).count();
    if (prva < 0) prva = cas;
    stanje.SetIterationTime(cas);
    site->Release();
  }
  stanje.counters["first_ms"] = prva * 1000;
  stanje.counters["peak_rss_MB"] = VrhRssMB();
}
BENCHMARK(BM_PrviZvok)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole text, sentence after sentence, to the end.
void BM_Govor(benchmark::State& stanje) {
  Motor& m = Motor::Dan();
  if (!m.Napaka().empty()) {
    stanje.SkipWithError(m.Napaka().c_str());
    return;
  }
  const std::u16string besedilo = Besedilo();
  std::uint64_t vzorcev = 0;
  const std::string pcmPot = Okolje("LYR_BENCH_PCM", "");
  std::ofstream pcm;
  if (!pcmPot.empty()) pcm.open(pcmPot, std::ios::binary);
  const double cpu0 = CpuSekunde();
  for (auto _ : stanje) {
    Ponor* site = NovPonor();
    if (pcm.is_open() && vzorcev == 0) site->pcm = &pcm;
    if (m.Govori(besedilo, site) != S_OK) stanje.SkipWithError("Speak failed");
    vzorcev += site->vzorcev;
    site->Release();
  }
  const double cpu = CpuSekunde() - cpu0;
  const double zvok = static_cast<double>(vzorcev) / m.Frekvenca();
  stanje.counters["audio_s"] = zvok / static_cast<double>(stanje.iterations());
  stanje.counters["audio_s/cpu_s"] = cpu > 0 ? zvok / cpu : 0;
  stanje.counters["peak_rss_MB"] = VrhRssMB();
}
BENCHMARK(BM_Govor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A skip back during sentence 70 of the built-in paragraph twelve times
// over (72 sentences): -1 goes to sentence 69, still held whole; -7 to
// sentence 63, long freed, which is analysed again from the point at
// sentence 32, with the 31 sentences before it (the longest way back).
// The time from the skip's completion to the first audio after it.
void BM_SkokNazaj(benchmark::State& stanje) {
  Motor& m = Motor::Dan();
  if (!m.Napaka().empty()) {
    stanje.SkipWithError(m.Napaka().c_str());
    return;
  }
  std::string utf8;
  for (int i = 0; i < 12; ++i) utf8 += kOdstavek;
  const std::u16string besedilo = plat::Utf16FromUtf8(utf8);
  for (auto _ : stanje) {
    Ponor* site = NovPonor();
    site->skokMed = 70;
    site->skok = -static_cast<LONG>(stanje.range(0));
    if (m.Govori(besedilo, site) != S_OK || site->poSkoku == Ura::time_point{}) {
      stanje.SkipWithError("no audio after the skip");
      site->Release();
      break;
    }
    stanje.SetIterationTime(std::chrono::duration<double>(site->poSkoku - site->skocenOb).count());
    site->Release();
  }
}
BENCHMARK(BM_SkokNazaj)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// espeak-ng over the same text into a temporary WAV file; CPU time of the
// child from wait4, audio seconds from the file's size and rate.
void BM_EspeakNg(benchmark::State& stanje) {
  const std::string pot = Okolje("LYR_BENCH_TEXT", "");
  const fs::path mapa = fs::temp_directory_path();
  const std::string ime = "lyr_espeak_" + std::to_string(::getpid());
  const fs::path besedilo = pot.empty() ? mapa / (ime + ".txt") : fs::path(pot);
  if (pot.empty()) {
    std::ofstream f(besedilo, std::ios::binary);
    for (int i = 0; i < 10; ++i) f << kOdstavek;
  }
  const std::string wav = (mapa / (ime + ".wav")).string();
  double cpu = 0, zvok = 0;
  for (auto _ : stanje) {
    const std::string b = besedilo.string();
    const char* argv[] = {"espeak-ng", "-v", "sl", "-w", wav.c_str(), "-f", b.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, const_cast<char* const*>(argv),
                     environ) != 0) {
      stanje.SkipWithError("espeak-ng not found");
      break;
    }
    int status = 0;
    rusage r{};
    wait4(pid, &status, 0, &r);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      stanje.SkipWithError("espeak-ng failed");
      break;
    }
    cpu += static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    std::ifstream f(wav, std::ios::binary);
    char glava[44] = {};
    f.read(glava, sizeof glava);
    std::uint32_t frekvenca = 0;
    std::memcpy(&frekvenca, glava + 24, 4);
    const auto velikost = fs::file_size(wav);
    if (frekvenca) zvok += static_cast<double>(velikost > 44 ? velikost - 44 : 0) / 2.0 / frekvenca;
  }
  fs::remove(wav);
  if (pot.empty()) fs::remove(besedilo);
  stanje.counters["audio_s/cpu_s"] = cpu > 0 ? zvok / cpu : 0;
  stanje.counters["cpu_s"] =
      stanje.iterations() ? cpu / static_cast<double>(stanje.iterations()) : 0;
}
BENCHMARK(BM_EspeakNg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
