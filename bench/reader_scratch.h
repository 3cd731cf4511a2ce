// The scratch environment the reader's benchmarks run its application in:
// a folder of its own under /tmp with the registry files, the null audio
// device paced in real time, the user lexicon in the folder, the Slovene
// bundle, and the test tone engine registered with its voice chosen.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "uiext/izdelek_app.h"

namespace bench {

// The folder /tmp/<predpona>-XXXXXX with the settings pointing into it;
// an empty path when it could not be made or the engine not registered.
inline std::filesystem::path PripraviOkoljeBralka(const std::string& predpona) {
  std::string vzorec = "/tmp/" + predpona + "-XXXXXX";
  if (!mkdtemp(vzorec.data())) return {};
  const std::filesystem::path koren = vzorec;
  std::filesystem::create_directories(koren / "registry");
  setenv("LYR_REGISTRY_DIR", (koren / "registry").c_str(), 1);
  setenv("LYR_AUDIO_OUTPUT", "null", 1);
  unsetenv("LYR_NULL_AUDIO_UNPACED");
  setenv("LYR_USER_LEXICON", (koren / "lexicon.txt").c_str(), 1);
  plat::ServerLibrary* knjiznica = nullptr;
  if (plat::LoadServerLibrary(LYR_TEST_ENGINE_PATH, &knjiznica) != S_OK) return {};
  auto registriraj = reinterpret_cast<PfnDllRegisterServer>(plat::ServerLibraryExport(knjiznica, "DllRegisterServer"));
  const bool registriran = registriraj && registriraj() == S_OK;
  plat::FreeServerLibrary(knjiznica);
  if (!registriran) return {};
  plat::Profile profil(kRegistrskiKljuc, u"Bralko");
  profil.WriteProfileInt(u"ZMFC", u"UILanguage", 0x0424);
  profil.WriteProfileString(u"", u"ImeZetonaGlasu",
                            u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest");
  return koren;
}

}  // namespace bench
