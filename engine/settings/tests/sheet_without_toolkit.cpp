// The engine's settings sheet asked for by a program that links no toolkit
// (as any speech client may): the token's DisplayUI starts the toolkit for
// the call and ends it after. Without a display the call fails at once;
// with one, the sheet is shown, Escape (sent from outside with xdotool)
// cancels it with S_OK, and a second call shows it again.
//
//   tonjak-sheet-without-toolkit ENGINE_LIBRARY REGSVR32 SCREENS
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/speech/speech_api.h"

namespace {

namespace fs = std::filesystem;

int g_nNapake = 0;

void Napaka(const std::string& besedilo) {
  std::fprintf(stderr, "tonjak-sheet-without-toolkit: %s\n", besedilo.c_str());
  ++g_nNapake;
}

// The first line a command prints.
std::string Izpis(const std::string& ukaz) {
  std::string vrstica;
  if (FILE* p = popen(ukaz.c_str(), "r")) {
    char b[256];
    if (fgets(b, sizeof b, p)) vrstica = b;
    pclose(p);
  }
  while (!vrstica.empty() && (vrstica.back() == '\n' || vrstica.back() == '\r')) vrstica.pop_back();
  return vrstica;
}

// From outside the process, as a user would: waits for the sheet's
// window, takes its picture, and presses Escape over it.
void ZapriOdZunaj(const std::string& slika, std::atomic<bool>& videno) {
  // Up to a minute: the first call starts the toolkit, slow on a loaded machine.
  const auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < konec) {
    const std::string okno = Izpis("xdotool search --onlyvisible --name '^Nastavitve Tonjaka$' 2>/dev/null");
    if (!okno.empty()) {
      videno = true;
      usleep(300000);
      // The picture is a look for a person, taken when ImageMagick is there.
      if (!slika.empty() && std::system("command -v import >/dev/null") == 0 &&
          std::system(("import -window " + okno + " '" + slika + "'").c_str()) != 0)
        Napaka("no picture of the sheet");
      // A loaded machine can map the sheet before its toolkit reads keys:
      // Escape again while the sheet is still there, as a user would, a
      // bounded number of times (a sheet that never closes still fails).
      for (int pritisk = 0; pritisk < 5; ++pritisk) {
        if (std::system(("xdotool mousemove --window " + okno + " 40 40 sleep 0.2 key Escape").c_str()) != 0) {
          Napaka("xdotool failed");
          return;
        }
        for (int j = 0; j < 30; ++j) {
          usleep(100000);
          if (Izpis("xdotool search --onlyvisible --name '^Nastavitve Tonjaka$' 2>/dev/null").empty()) return;
        }
      }
      return;
    }
    usleep(100000);
  }
}

HRESULT Pokazi(ISpObjectToken* zeton) {
  return zeton->DisplayUI(nullptr, u"Kelvo Lyrovec", SPDUI_EngineProperties, nullptr, 0, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tonjak-sheet-without-toolkit ENGINE_LIBRARY REGSVR32 SCREENS\n");
    return 2;
  }
  const fs::path knjiznica = fs::absolute(argv[1]);
  char vzorec[] = "/tmp/lyr-tonjak-sheet-XXXXXX";
  if (!mkdtemp(vzorec)) return 2;
  const fs::path koren = vzorec;
  setenv("LYR_REGISTRY_DIR", (koren / "reg").c_str(), 1);
  unsetenv("LYR_REGISTRY_HKLM");
  unsetenv("LYR_REGISTRY_HKCU");
  const std::string ukaz = std::string(argv[2]) + " -s \"" + knjiznica.string() + "\"";
  if (std::system(ukaz.c_str()) != 0) {
    std::fprintf(stderr, "tonjak-sheet-without-toolkit: the engine library does not register\n");
    fs::remove_all(koren);
    return 1;
  }
  plat::Profile(u"Zarvik\\Lyrovec", u"Tonjak").WriteProfileInt(u"ZMFC", u"UILanguage", 0x0424);
  plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ISpObjectToken* zeton = nullptr;
  if (FAILED(plat::SpGetTokenFromId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo",
                                    &zeton))) {
    Napaka("no token LyrKelvo");
  } else if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
    // Nothing to show on: a failure, not a success, and no wait.
    const HRESULT hr = Pokazi(zeton);
    if (hr != E_FAIL) Napaka("without a display DisplayUI answered " + std::to_string(hr));
  } else {
    fs::create_directories(argv[3]);
    for (int krog = 0; krog < 2; ++krog) {
      std::atomic<bool> videno = false;
      const std::string slika = krog == 0 ? std::string(argv[3]) + "/settings-engine-without-toolkit.png" : "";
      std::thread zunaj(ZapriOdZunaj, slika, std::ref(videno));
      const HRESULT hr = Pokazi(zeton);
      zunaj.join();
      if (!videno) Napaka("call " + std::to_string(krog + 1) + ": the sheet was not seen");
      if (hr != S_OK) Napaka("call " + std::to_string(krog + 1) + ": DisplayUI answered " + std::to_string(hr));
    }
  }
  if (zeton) zeton->Release();
  plat::CoUninitialize();
  fs::remove_all(koren);
  return g_nNapake ? 1 : 0;
}
