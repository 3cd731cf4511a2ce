// The scratch environment the reader's program tests start the reader in:
// a folder of its own under /tmp with the registry files, the null audio
// device paced in real time, the user lexicon in the folder and the
// Slovene bundle chosen, whatever the machine's locale; the test tone
// engine registered with its voice chosen when the test asks for it. The
// settings are environment variables, so a program the test starts
// inherits them.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "uiext/izdelek_app.h"

#include <gtest/gtest.h>

namespace bralko_test {

inline constexpr char16_t kTestniGlas[] = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest";

class OkoljeBralka : public ::testing::Test {
 protected:
  // The folder /tmp/<predpona>-XXXXXX and the settings pointing into it.
  void Pripravi(const std::string& predpona) {
    std::string vzorec = "/tmp/" + predpona + "-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec.data()), nullptr);
    m_Koren = vzorec;
    std::filesystem::create_directories(m_Koren / "registry");
    setenv("LYR_REGISTRY_DIR", (m_Koren / "registry").c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
    setenv("LYR_AUDIO_OUTPUT", "null", 1);
    unsetenv("LYR_NULL_AUDIO_UNPACED");
    setenv("LYR_USER_LEXICON", (m_Koren / "lexicon.txt").c_str(), 1);
    plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", 0x0424);
  }

  // The test tone engine of that library registered, its voice the reader's.
  void RegistrirajTestniStroj(const char* knjiznica) {
    plat::ServerLibrary* streznik = nullptr;
    ASSERT_EQ(plat::LoadServerLibrary(knjiznica, &streznik), S_OK);
    auto registriraj =
        reinterpret_cast<PfnDllRegisterServer>(plat::ServerLibraryExport(streznik, "DllRegisterServer"));
    ASSERT_NE(registriraj, nullptr);
    ASSERT_EQ(registriraj(), S_OK);
    plat::FreeServerLibrary(streznik);
    plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileString(u"", u"ImeZetonaGlasu", kTestniGlas);
  }

  // The reader started on a document of its own holding `besedilo` (a file
  // of that name), as a user starts it; its standard error goes into a file
  // that Napake reads. The process id, or 0 when it could not be started.
  pid_t ZazeniNaDokumentu(const char* bralko, const std::string& besedilo, const std::string& ime = "beri.txt") {
    const std::filesystem::path dokument = m_Koren / ime;
    std::ofstream(dokument, std::ios::binary) << besedilo;
    std::string program = bralko, pot = dokument.string();
    char* argumenti[] = {program.data(), pot.data(), nullptr};
    posix_spawn_file_actions_t akcije;
    posix_spawn_file_actions_init(&akcije);
    posix_spawn_file_actions_addopen(&akcije, 2, (m_Koren / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int izid = posix_spawn(&pid, program.c_str(), &akcije, nullptr, argumenti, environ);
    posix_spawn_file_actions_destroy(&akcije);
    return izid == 0 ? pid : 0;
  }

  // What the started reader wrote on its standard error.
  std::string Napake() const {
    std::ifstream f(m_Koren / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

  void TearDown() override {
    for (const char* ime : {"LYR_REGISTRY_DIR", "LYR_AUDIO_OUTPUT", "LYR_USER_LEXICON"}) unsetenv(ime);
    if (!m_Koren.empty()) std::filesystem::remove_all(m_Koren);
  }

  std::filesystem::path m_Koren;
};

}  // namespace bralko_test
