// The whole road of speech, measured: the engine library registered into a
// scratch registry, a voice of the speech runtime speaking a long text
// through the engine into a WAV file, and espeak-ng speaking the same text
// in the same run. Prints for both: audio seconds per CPU second, the time
// from Speak to the first audio bytes of one sentence, and peak memory.
//
//   tonjak_speak_bench --library libTonjak64.so --lexicon DIR --voices DIR
//                      --text FILE --sentence TEXT [--voice NAME]
//                      [--repeat N] [--keep DIR]
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_scratch.h"
#include "platform/file_problem.h"
#include "platform/com/com.h"
#include "platform/com/com_object.h"
#include "platform/speech/speech_api.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;
using Ura = std::chrono::steady_clock;

double CpuSekunde(const rusage& r) {
  return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

double CpuProcesa() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return CpuSekunde(r);
}

// Seconds of 16-bit mono audio in a WAV file (the data chunk's size).
double SekundeWav(const fs::path& pot) {
  std::ifstream in(pot, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0) return 0;
  std::uint32_t hitrost = 0, velikost = 0;
  std::uint16_t kanali = 0, bitov = 0;
  std::memcpy(&kanali, b.data() + 22, 2);
  std::memcpy(&hitrost, b.data() + 24, 4);
  std::memcpy(&bitov, b.data() + 34, 2);
  std::size_t i = 12;
  while (i + 8 <= b.size()) {
    std::memcpy(&velikost, b.data() + i + 4, 4);
    if (std::memcmp(b.data() + i, "data", 4) == 0) {
      // A stream whose header was never finished says 0 or all ones.
      const std::size_t ostane = b.size() - i - 8;
      if (velikost == 0 || velikost > ostane) velikost = static_cast<std::uint32_t>(ostane);
      return velikost / (hitrost * kanali * (bitov / 8.0));
    }
    i += 8 + velikost + (velikost & 1);
  }
  return 0;
}

// A stream that takes the voice's audio, notes when its first bytes came
// and counts them.
class MerilniTok : public ISpStreamFormat, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<MerilniTok, ISpStreamFormat>(IID_ISpStreamFormat)};

  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** format) override {
    *format = static_cast<WAVEFORMATEX*>(plat::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    if (!*format) return E_OUTOFMEMORY;
    **format = {WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, 0};
    *formatId = SPDFID_WaveFormatEx;
    return S_OK;
  }
  HRESULT Write(const void*, ULONG bytes, ULONG* written) override {
    if (bytes > 0 && !first.load()) {
      firstAt = Ura::now();
      first = true;
    }
    total += bytes;
    if (written) *written = bytes;
    return S_OK;
  }

  DWORD rate = 16000;
  std::atomic<bool> first{false};
  Ura::time_point firstAt;
  std::uint64_t total = 0;

 protected:
  ~MerilniTok() = default;
};

struct Izid {
  double audio = 0, cpu = 0, wall = 0;
  std::vector<double> latencies;  // ms
  double peakMb = 0;
};

double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Napaka(const char* kaj, HRESULT hr) {
  std::fprintf(stderr, "tonjak_speak_bench: %s (0x%08X)\n", kaj, static_cast<unsigned>(hr));
  return 2;
}

// The engine through the runtime: registration, the long text into a WAV
// file, then the sentence into the measuring stream `ponovitev` times.
int MeriMotor(const fs::path& mapa, const std::string& knjiznica, const std::u16string& glas,
              const std::u16string& besedilo, const std::u16string& poved, int ponovitev, Izid* izid) {
  plat::ServerLibrary* l = nullptr;
  HRESULT hr = plat::LoadServerLibrary(knjiznica, &l);
  if (FAILED(hr)) return Napaka("cannot load the engine library", hr);
  auto registriraj = reinterpret_cast<PfnDllRegisterServer>(plat::ServerLibraryExport(l, "DllRegisterServer"));
  hr = registriraj ? registriraj() : E_FAIL;
  if (FAILED(hr)) return Napaka("cannot register the engine", hr);

  ISpVoice* voice = nullptr;
  hr = plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice));
  if (FAILED(hr)) return Napaka("cannot create a voice", hr);
  ISpObjectToken* token = nullptr;
  hr = plat::SpFindBestToken(SPCAT_VOICES, (u"Name=" + glas).c_str(), nullptr, &token);
  if (FAILED(hr)) return Napaka("no such voice", hr);
  voice->SetVoice(token);

  // The engine's own rate, so that the runtime does not resample.
  DWORD rate = 16000;
  {
    ISpTTSEngine* motor = nullptr;
    if (SUCCEEDED(token->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpTTSEngine, reinterpret_cast<void**>(&motor)))) {
      GUID id;
      WAVEFORMATEX* f = nullptr;
      if (SUCCEEDED(motor->GetOutputFormat(nullptr, nullptr, &id, &f)) && f) rate = f->nSamplesPerSec;
      plat::CoTaskMemFree(f);
      motor->Release();
    }
  }
  token->Release();

  // Warm up: the first request loads the engine, the lexicon and the voice.
  plat::ComObject<MerilniTok>* merilni = nullptr;
  hr = plat::ComObject<MerilniTok>::CreateInstance(&merilni);
  if (FAILED(hr)) return Napaka("cannot create the measuring stream", hr);
  merilni->AddRef();
  merilni->rate = rate;
  voice->SetOutput(static_cast<ISpStreamFormat*>(merilni), FALSE);
  hr = voice->Speak(u"Dober dan.", SPF_DEFAULT, nullptr);
  if (FAILED(hr)) return Napaka("cannot speak", hr);

  // The long text into a WAV file.
  const fs::path wav = mapa / "tonjak.wav";
  ISpStream* tok = nullptr;
  hr = plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream, reinterpret_cast<void**>(&tok));
  if (FAILED(hr)) return Napaka("cannot create a stream", hr);
  WAVEFORMATEX oblika{WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, 0};
  hr = tok->BindToFile(plat::Utf16FromUtf8(wav.string()).c_str(), SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &oblika,
                       0);
  if (FAILED(hr)) return Napaka("cannot write the WAV file", hr);
  voice->SetOutput(tok, FALSE);
  const double cpu0 = CpuProcesa();
  const auto t0 = Ura::now();
  hr = voice->Speak(besedilo.c_str(), SPF_IS_NOT_XML, nullptr);
  izid->wall = std::chrono::duration<double>(Ura::now() - t0).count();
  izid->cpu = CpuProcesa() - cpu0;
  if (FAILED(hr)) return Napaka("speaking the text failed", hr);
  voice->SetOutput(nullptr, TRUE);
  tok->Close();
  tok->Release();
  izid->audio = SekundeWav(wav);

  // The sentence: from Speak to the first bytes the stream takes.
  voice->SetOutput(static_cast<ISpStreamFormat*>(merilni), FALSE);
  for (int i = 0; i < ponovitev; ++i) {
    merilni->first = false;
    const auto z = Ura::now();
    hr = voice->Speak(poved.c_str(), SPF_IS_NOT_XML, nullptr);
    if (FAILED(hr) || !merilni->first) return Napaka("speaking the sentence failed", hr);
    izid->latencies.push_back(std::chrono::duration<double, std::milli>(merilni->firstAt - z).count());
  }
  voice->SetOutput(nullptr, TRUE);
  voice->Release();
  merilni->Release();
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  izid->peakMb = r.ru_maxrss / 1024.0;
  plat::FreeServerLibrary(l);
  return 0;
}

// Runs a program; its CPU time and peak memory from wait4. With `prvi`,
// its standard output is read and the time of the first bytes after the
// 44-byte WAV header is noted (ms from the start).
bool PozeniProgram(const std::vector<std::string>& argumenti, rusage* r, double* prvi) {
  int cev[2] = {-1, -1};
  if (prvi && pipe(cev) != 0) return false;
  const auto z = Ura::now();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (prvi) {
      dup2(cev[1], 1);
      close(cev[0]);
      close(cev[1]);
    } else {
      freopen("/dev/null", "w", stdout);
    }
    std::vector<char*> argv;
    for (const std::string& a : argumenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (prvi) {
    close(cev[1]);
    char b[4096];
    std::size_t prebrano = 0;
    *prvi = -1;
    for (;;) {
      const ssize_t n = read(cev[0], b, sizeof b);
      if (n <= 0) break;
      prebrano += static_cast<std::size_t>(n);
      if (*prvi < 0 && prebrano > 44) *prvi = std::chrono::duration<double, std::milli>(Ura::now() - z).count();
    }
    close(cev[0]);
  }
  int stanje = 0;
  if (wait4(pid, &stanje, 0, r) != pid) return false;
  return WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0;
}

int MeriEspeak(const fs::path& mapa, const fs::path& besedilo, const std::string& poved, int ponovitev, Izid* izid) {
  const fs::path wav = mapa / "espeak.wav";
  rusage r{};
  const auto t0 = Ura::now();
  if (!PozeniProgram({"espeak-ng", "-v", "sl", "-w", wav.string(), "-f", besedilo.string()}, &r, nullptr)) {
    std::fprintf(stderr, "tonjak_speak_bench: espeak-ng did not run\n");
    return 3;
  }
  izid->wall = std::chrono::duration<double>(Ura::now() - t0).count();
  izid->cpu = CpuSekunde(r);
  izid->peakMb = r.ru_maxrss / 1024.0;
  izid->audio = SekundeWav(wav);
  for (int i = 0; i < ponovitev; ++i) {
    double ms = -1;
    if (!PozeniProgram({"espeak-ng", "-v", "sl", "--stdout", poved}, &r, &ms)) return 3;
    izid->latencies.push_back(ms);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string knjiznica, leksikon, glasovi, besedilo, poved, glas = "Kelvo Lyrovec", ohrani;
  int ponovitev = 5;
  bool pomoc = false, napacno = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    pomoc = a == "--help" || a == "-h";
    napacno = !pomoc && i + 1 >= argc;
    if (pomoc || napacno) break;
    const char* v = argv[i + 1];
    if (a == "--library") knjiznica = v;
    else if (a == "--lexicon") leksikon = v;
    else if (a == "--voices") glasovi = v;
    else if (a == "--text") besedilo = v;
    else if (a == "--sentence") poved = v;
    else if (a == "--voice") glas = v;
    else if (a == "--repeat") ponovitev = std::max(1, std::atoi(v));
    else if (a == "--keep") ohrani = v;
    else {
      napacno = true;
      break;
    }
  }
  if (pomoc || napacno || knjiznica.empty() || leksikon.empty() || glasovi.empty() || besedilo.empty() ||
      poved.empty()) {
    std::fprintf(pomoc ? stdout : stderr,
                 "usage: tonjak_speak_bench --library libTonjak64.so --lexicon DIR --voices DIR --text FILE\n"
                 "                          --sentence TEXT [--voice NAME] [--repeat N] [--keep DIR]\n");
    return pomoc ? 0 : 1;
  }
  // The text before anything is set up: only a regular file.
  std::string bajti;
  if (const std::string razlog = plat::ReadDataFile(besedilo, &bajti); !razlog.empty()) {
    std::fprintf(stderr, "tonjak_speak_bench: %s %s\n", besedilo.c_str(), razlog.c_str());
    return 1;
  }
  const bench::MotorVMapi namestitev = bench::NamestiMotor(knjiznica, leksikon, glasovi);
  if (namestitev.mapa.empty()) return 1;
  const fs::path& mapa = namestitev.mapa;

  const std::u16string tekst = plat::Utf16FromUtf8(bajti);
  std::size_t besed = 0;
  {
    std::istringstream s(poved);
    std::string w;
    while (s >> w) ++besed;
  }
  plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  Izid motor, espeak;
  int r = MeriMotor(mapa, namestitev.knjiznica.string(), plat::Utf16FromUtf8(glas), tekst,
                    plat::Utf16FromUtf8(poved), ponovitev, &motor);
  plat::CoUninitialize();
  if (r == 0) r = MeriEspeak(mapa, besedilo, poved, ponovitev, &espeak);
  if (r == 0) {
    std::printf("text: %s (%zu characters); sentence of %zu words; %d repetitions\n", besedilo.c_str(), tekst.size(),
                besed, ponovitev);
    std::printf("%-22s %12s %10s %10s %16s %16s %12s\n", "", "audio s", "CPU s", "wall s", "audio s / CPU s",
                "first audio ms", "peak MB");
    for (const auto& [ime, i] : {std::pair<const char*, const Izid&>{"Tonjak", motor},
                                 std::pair<const char*, const Izid&>{"espeak-ng", espeak}}) {
      std::printf("%-22s %12.1f %10.2f %10.2f %16.1f %9.1f (min %.1f) %8.1f\n", ime, i.audio, i.cpu, i.wall,
                  i.cpu > 0 ? i.audio / i.cpu : 0.0, Mediana(i.latencies),
                  *std::min_element(i.latencies.begin(), i.latencies.end()), i.peakMb);
    }
    std::printf("first audio: Tonjak from Speak in a loaded engine; espeak-ng from starting the program\n");
  }
  if (!ohrani.empty()) {
    fs::create_directories(ohrani);
    for (const char* f : {"tonjak.wav", "espeak.wav"})
      if (fs::exists(mapa / f)) fs::copy_file(mapa / f, fs::path(ohrani) / f, fs::copy_options::overwrite_existing);
  }
  fs::remove_all(mapa);
  return r;
}
