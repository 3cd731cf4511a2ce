// Peak memory of speaking a long text: lyrovec-say over generated Slovene
// texts of growing length, into a WAV file and into the null device, with
// and without --events, each run a process of its own whose peak resident
// memory (VmHWM) comes from wait4. Each WAV file is checked to be whole:
// its header's sizes agree with the file. Prints a table and, per way of
// output, the peak of the longest text less that of the shortest. Then the
// same for markup: texts of 5,000, 20,000 and 50,000 elements (a bookmark
// before every word, or a document that also changes emphasis, rate,
// volume and pitch) against the same words as plain text, into the null
// device.
//
//   say_memory_bench [--library libTonjak64.so] [--lexicon DIR] [--voices DIR]
//                    [--say lyrovec-say] [--voice NAME] [--words N,N,...]
//                    [--keep DIR]
// The defaults are the build's own library, program, lexicon folder and
// build/voices.
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_scratch.h"
#include "platform/com/com.h"
#include "platform/com/com_object.h"
#include "platform/speech/speech_api.h"

namespace {

namespace fs = std::filesystem;

// Paragraphs of plain prose, dialogue, numbers and abbreviations; the
// text repeats them, numbered, until it has its words.
const char* const kOdstavki[] = {
    "Ko smo v soboto zjutraj prišli na postajo, je vlak že odpeljal, zato smo na naslednjega "
    "čakali skoraj celo uro. Babica je medtem v kuhinji spekla potico z orehi in rozinami.",
    "V gozdu nad vasjo rastejo visoke smreke, bukve in nekaj hrastov. Jeseni tja hodimo nabirat "
    "gobe, pozimi pa se po strmih pobočjih spuščamo s sanmi.",
    "Ali boš jutri prišel na obisk? Mama pravi, da bo kosilo ob dvanajstih, in prosi, naj s seboj "
    "prineseš kruh in dva litra mleka.",
    "Reka teče počasi proti morju. Ob njenem bregu stoji star mlin, ki ga je leta 1896 zgradil "
    "mlinar Janez Novak s sinovi.",
    "Učiteljica je učencem razložila, kako nastane dež: voda izhlapi, se v oblakih ohladi in spet "
    "pade na zemljo. Nato so narisali sliko kroženja vode.",
    "Na tržnici je prodajalka ponujala jabolka po 1,20 evra za kilogram. Kupili smo jih pet "
    "kilogramov, pa še nekaj hrušk in sveže solate.",
    "Dr. Kovač je v torek ob 17.30 predaval o zgodovini Ljubljane. Dvorana je bila polna, "
    "poslušalci pa so mu zastavili veliko vprašanj.",
    "Ko se je zvečerilo, so se na nebu prižgale zvezde. Otroci so dolgo gledali skozi okno in "
    "šteli utrinke, dokler jih ni premagal spanec.",
};

std::size_t Besed(const std::string& s) {
  std::istringstream in(s);
  std::string w;
  std::size_t n = 0;
  while (in >> w) ++n;
  return n;
}

// At least `besed` words, whole paragraphs, one a line.
std::string Besedilo(std::size_t besed) {
  std::string s;
  std::size_t n = 0;
  for (std::size_t i = 0; n < besed; ++i) {
    const std::string odstavek = kOdstavki[i % std::size(kOdstavki)];
    n += Besed(odstavek);
    s += odstavek;
    s += '\n';
  }
  return s;
}

// Whether a WAV file's RIFF and data sizes agree with its length; the
// seconds of audio into `sekunde`.
bool CelWav(const fs::path& pot, double* sekunde) {
  std::ifstream in(pot, std::ios::binary);
  char h[44];
  if (!in.read(h, sizeof h)) return false;
  std::uint32_t riff = 0, hitrost = 0, podatki = 0;
  std::memcpy(&riff, h + 4, 4);
  std::memcpy(&hitrost, h + 24, 4);
  std::memcpy(&podatki, h + 40, 4);
  const std::uintmax_t velikost = fs::file_size(pot);
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 36, "data", 4) != 0) return false;
  if (riff + 8ull != velikost || 44ull + podatki + (podatki & 1) != velikost) return false;
  *sekunde = hitrost ? podatki / 2.0 / hitrost : 0;
  return true;
}

struct Tek {
  std::size_t besed = 0;
  bool wav = false, dogodki = false;
  double peakMb = 0, cpu = 0, audio = 0;
  bool cel = true;
};

// Runs lyrovec-say, its output to /dev/null; peak memory and CPU time of
// the process from wait4.
bool Pozeni(const std::vector<std::string>& argumenti, Tek* t) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : argumenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int stanje = 0;
  rusage r{};
  if (wait4(pid, &stanje, 0, &r) != pid) return false;
  t->peakMb = r.ru_maxrss / 1024.0;
  t->cpu = r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0;
}

// The words of Besedilo(besed) with an element before each word: a
// bookmark, or in a document every fourth an emphasis, a rate or a pitch
// of its own and a volume over each paragraph.
std::string Oznaceno(const std::string& golo, bool dokument) {
  std::string s = "<speak>";
  std::istringstream vrstice(golo);
  std::string vrstica;
  std::size_t n = 0;
  while (std::getline(vrstice, vrstica)) {
    if (dokument) s += "<volume level=\"" + std::to_string(60 + n % 40) + "\">";
    std::istringstream besede(vrstica);
    std::string w;
    while (besede >> w) {
      const std::size_t k = n++;
      if (dokument && k % 4 == 1) {
        s += "<emph>" + w + "</emph> ";
        continue;
      }
      if (dokument && k % 4 == 2) s += "<rate absspeed=\"" + std::to_string(k % 5) + "\"/>";
      if (dokument && k % 4 == 3) s += "<pitch absmiddle=\"" + std::to_string(k % 7) + "\"/>";
      if (!dokument || k % 4 == 0) s += "<bookmark mark=\"" + std::to_string(k) + "\"/>";
      s += w + " ";
    }
    if (dokument) s += "</volume>";
    s += "\n";
  }
  return s + "</speak>\n";
}

std::size_t Elementov(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; (i = s.find('<', i)) != std::string::npos; ++i)
    if (s.compare(i, 2, "</") != 0 && s.compare(i, 7, "<speak>") != 0) ++n;
  return n;
}

// Markup against the same words as plain text, each into the null device
// without and with --events: the peaks and their difference.
int Oznake(const std::string& program, const std::string& glas, const fs::path& mapa) {
  std::printf("markup against the same words as plain text (into /dev/null):\n");
  std::fflush(stdout);
  for (const bool dokument : {false, true}) {
    for (const std::size_t elementov : {std::size_t{5000}, std::size_t{20000}, std::size_t{50000}}) {
      const std::string golo = Besedilo(elementov);
      const std::string oznake = Oznaceno(golo, dokument);
      for (const bool dogodki : {false, true}) {
        double vrh[2] = {};
        for (int i = 0; i < 2; ++i) {
          const fs::path pot = mapa / (i ? "oznake.xml" : "golo.txt");
          std::ofstream(pot, std::ios::binary) << (i ? oznake : golo);
          std::vector<std::string> a = {program, "-v", glas, "-w", "/dev/null", "-f", pot.string()};
          if (dogodki) a.push_back("--events");
          Tek t;
          if (!Pozeni(a, &t)) {
            std::fprintf(stderr, "say_memory_bench: lyrovec-say failed on %s\n", pot.string().c_str());
            return 3;
          }
          vrh[i] = t.peakMb;
        }
        std::printf("  %-8s %6zu elements %7zu words  %-9s plain %7.1f MB  markup %7.1f MB  %+6.1f MB\n",
                    dokument ? "document" : "bookmarks", Elementov(oznake), Besed(golo),
                    dogodki ? "events" : "no events", vrh[0], vrh[1], vrh[1] - vrh[0]);
        std::fflush(stdout);
      }
    }
  }
  return 0;
}

int Registriraj(const std::string& knjiznica) {
  plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  plat::ServerLibrary* l = nullptr;
  HRESULT hr = plat::LoadServerLibrary(knjiznica, &l);
  if (SUCCEEDED(hr)) {
    auto registriraj = reinterpret_cast<PfnDllRegisterServer>(plat::ServerLibraryExport(l, "DllRegisterServer"));
    hr = registriraj ? registriraj() : E_FAIL;
    plat::FreeServerLibrary(l);
  }
  plat::CoUninitialize();
  if (FAILED(hr)) {
    std::fprintf(stderr, "say_memory_bench: cannot register the engine (0x%08X)\n", static_cast<unsigned>(hr));
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string knjiznica = LYR_BENCH_TONJAK, leksikon = LYR_LEXICON_DIR, glasovi = LYR_BENCH_VOICES,
              say = LYR_BENCH_SAY, glas = "Kelvo Lyrovec", ohrani;
  std::vector<std::size_t> velikosti = {2000, 8000, 32000, 128000};
  // --help prints the use; an unknown option or one without its value is
  // a usage error, not a run of the whole benchmark.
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
    else if (a == "--say") say = v;
    else if (a == "--voice") glas = v;
    else if (a == "--keep") ohrani = v;
    else if (a == "--words") {
      velikosti.clear();
      std::istringstream s(v);
      std::string n;
      while (std::getline(s, n, ','))
        if (std::atol(n.c_str()) > 0) velikosti.push_back(static_cast<std::size_t>(std::atol(n.c_str())));
    } else {
      napacno = true;
      break;
    }
  }
  if (pomoc || napacno || knjiznica.empty() || leksikon.empty() || glasovi.empty() || say.empty() ||
      velikosti.empty()) {
    std::fprintf(pomoc ? stdout : stderr,
                 "usage: say_memory_bench [--library libTonjak64.so] [--lexicon DIR] [--voices DIR]\n"
                 "                        [--say lyrovec-say] [--voice NAME] [--words N,N,...] [--keep DIR]\n");
    return pomoc ? 0 : 1;
  }
  std::sort(velikosti.begin(), velikosti.end());
  const bench::MotorVMapi namestitev = bench::NamestiMotor(knjiznica, leksikon, glasovi);
  if (namestitev.mapa.empty()) return 1;
  const fs::path& mapa = namestitev.mapa;
  int r = Registriraj(namestitev.knjiznica.string());
  const std::string program = fs::absolute(say).string();

  std::vector<Tek> teki;
  for (std::size_t n : velikosti) {
    if (r != 0) break;
    const fs::path besedilo = mapa / ("besedilo-" + std::to_string(n) + ".txt");
    const std::string tekst = Besedilo(n);
    std::ofstream(besedilo, std::ios::binary) << tekst;
    for (const bool wav : {true, false}) {
      for (const bool dogodki : {false, true}) {
        Tek t;
        t.besed = Besed(tekst);
        t.wav = wav;
        t.dogodki = dogodki;
        const fs::path izhod = wav ? mapa / ("govor-" + std::to_string(n) + ".wav") : fs::path("/dev/null");
        std::vector<std::string> a = {program, "-v", glas, "-w", izhod.string(), "-f", besedilo.string()};
        if (dogodki) a.push_back("--events");
        if (!Pozeni(a, &t)) {
          std::fprintf(stderr, "say_memory_bench: lyrovec-say failed on %zu words\n", n);
          r = 3;
          break;
        }
        if (wav) {
          t.cel = CelWav(izhod, &t.audio);
          if (!ohrani.empty() && !dogodki) {
            fs::create_directories(ohrani);
            fs::copy_file(izhod, fs::path(ohrani) / izhod.filename(), fs::copy_options::overwrite_existing);
          }
          fs::remove(izhod);
        }
        std::printf("%8zu words  %-9s %-9s peak %7.1f MB  CPU %7.2f s", t.besed, wav ? "WAV file" : "/dev/null",
                    dogodki ? "events" : "no events", t.peakMb, t.cpu);
        if (wav) std::printf("  audio %8.1f s  %s", t.audio, t.cel ? "whole" : "NOT WHOLE");
        std::printf("\n");
        std::fflush(stdout);
        teki.push_back(t);
      }
      if (r != 0) break;
    }
  }
  if (r == 0 && velikosti.size() > 1) {
    std::printf("peak of %zu words less the peak of %zu words:\n", teki.back().besed, teki.front().besed);
    for (const Tek& dolg : teki) {
      if (dolg.besed != teki.back().besed) continue;
      for (const Tek& kratek : teki) {
        if (kratek.besed == teki.front().besed && kratek.wav == dolg.wav && kratek.dogodki == dolg.dogodki)
          std::printf("  %-9s %-9s %+7.1f MB\n", dolg.wav ? "WAV file" : "/dev/null",
                      dolg.dogodki ? "events" : "no events", dolg.peakMb - kratek.peakMb);
      }
    }
  }
  for (const Tek& t : teki)
    if (!t.cel) r = 4;
  if (r == 0) r = Oznake(program, glas, mapa);
  fs::remove_all(mapa);
  return r;
}
