// The engine library as the runtime and the register tool see it: its
// registration into a scratch registry, the replacements of its scripts, a
// load without a lexicon, the unload answer while objects live, and a start
// that fails.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/system.h"
#include "engine/jedro.h"
#include "engine/tonjak.h"
#include "language/analysis/analysis_interface.h"
#include "platform/com/registry.h"
#include "platform/fault_injection.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;
using plat::ERROR_SUCCESS;

// A scratch registry and a folder holding a copy of the library (the
// folder's name has a quote in it).
class TonjakKnjiznica : public ::testing::Test {
 protected:
  // mkdtemp fills in the six X's of vzorec in place, so vzorec then names the new directory. The
  // scratch registry lives in its "reg" folder through LYR_REGISTRY_DIR, and the two hive
  // variables are removed so each test starts without them.
  void SetUp() override {
    char vzorec[] = "/tmp/lyr-tonjak-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Koren = vzorec;
    // The folder name carries a single quote on purpose, so registration has to carry that quote
    // through into the registry values unchanged.
    m_Mapa = m_Koren / "O'Brien";
    fs::create_directories(m_Mapa);
    fs::copy_file(LYR_TONJAK_PATH, m_Mapa / "libTonjak64.so");
    setenv("LYR_REGISTRY_DIR", (m_Koren / "reg").c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
  }
  // Removing m_Koren also removes the scratch registry, because "reg" lies inside it.
  void TearDown() override {
    unsetenv("LYR_REGISTRY_DIR");
    fs::remove_all(m_Koren);
  }

  // Both the register tool and LoadServerLibrary use this copy, so every path the library
  // registers points into the quoted folder.
  std::string Knjiznica64() const { return (m_Mapa / "libTonjak64.so").string(); }

  // The register tool's exit code.
  int Regsvr32(bool odjavi) {
    const std::string ukaz = std::string(LYR_REGSVR32) + (odjavi ? " -u" : "") + " -s \"" + Knjiznica64() + "\"";
    const int stanje = std::system(ukaz.c_str());
    return WIFEXITED(stanje) ? WEXITSTATUS(stanje) : -1;
  }

  // Tests compare whole dumps of HKEY_LOCAL_MACHINE, so any key or value that appears or
  // disappears shows up. A failed dump is recorded by EXPECT_EQ, but whatever text was filled is
  // still returned.
  static std::string Izpis() {
    std::string besedilo;
    EXPECT_EQ(plat::RegDumpTree(HKEY_LOCAL_MACHINE, u"", &besedilo), ERROR_SUCCESS);
    return besedilo;
  }

  // Instead of failing, this returns "<no key>" or "<no value>", so one EXPECT_EQ tells a missing
  // key from a missing value and from a wrong one. A null ime reads the key's default value, and
  // the key is closed whenever it was opened.
  static std::u16string Vrednost(const std::u16string& kljuc, const char16_t* ime) {
    HKEY k = nullptr;
    if (plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kljuc.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return u"<no key>";
    std::u16string besedilo;
    if (plat::RegGetString(k, ime, &besedilo) != ERROR_SUCCESS) besedilo = u"<no value>";
    plat::RegCloseKey(k);
    return besedilo;
  }

  fs::path m_Koren, m_Mapa;
};

// The trailing backslash lets a voice key name be appended directly.
const std::u16string kZetoni = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\";

// A voice key that does not belong to the library is made first, so the final dump can show that
// unregistering leaves it untouched.
TEST_F(TonjakKnjiznica, RegistersBothVoicesUnregistersExactlyItsKeys) {
  HKEY drug = nullptr;
  ASSERT_EQ(plat::RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kZetoni + u"OtherVoice").c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &drug, nullptr),
            ERROR_SUCCESS);
  plat::RegSetString(drug, nullptr, u"Other");
  plat::RegCloseKey(drug);

  ASSERT_EQ(Regsvr32(false), 0);
  const std::string prijavljeno = Izpis();
  // The expected LYR value is the folder followed by "/" and the file name, for example
  // ".../O'Brien/Boran.lyr".
  const std::u16string mapa = plat::Utf16FromUtf8(m_Mapa.string()) + u"/";
  const std::u16string clsid = plat::GuidText(CLSID_Jedro);
  struct Glas {
    const char16_t* kljuc;
    const char16_t* ime;
    const char16_t* datoteka;
  };
  for (const Glas& g : {Glas{u"LyrBoran", u"Boran Lyrovec", u"Boran.lyr"},
                        Glas{u"LyrKelvo", u"Kelvo Lyrovec", u"Kelvo.lyr"}}) {
    const std::u16string z = kZetoni + g.kljuc;
    // The default value and the values named 409 and 424 must all hold the voice's display name.
    for (const char16_t* ime : {static_cast<const char16_t*>(nullptr), u"409", u"424"})
      EXPECT_EQ(Vrednost(z, ime), g.ime);
    EXPECT_EQ(Vrednost(z, u"CLSID"), clsid);
    // The quote of the folder arrives as it is.
    EXPECT_EQ(Vrednost(z, u"LYR"), mapa + g.datoteka);
    const std::u16string a = z + u"\\Attributes";
    EXPECT_EQ(Vrednost(a, u"Name"), g.ime);
    EXPECT_EQ(Vrednost(a, u"Age"), u"Adult");
    EXPECT_EQ(Vrednost(a, u"Gender"), u"Male");
    EXPECT_EQ(Vrednost(a, u"Language"), u"424;24");
    EXPECT_EQ(Vrednost(a, u"Vendor"), u"Zarvik;KZV");
    EXPECT_EQ(Vrednost(z + u"\\UI\\EngineProperties", u"CLSID"), plat::GuidText(CLSID_UporabniskiVmesnik));
  }
  // VendorPreferred exists only under LyrKelvo, and it is empty there. The "<no value>" sentinel
  // tells Boran's missing value apart from an empty string.
  EXPECT_EQ(Vrednost(kZetoni + u"LyrKelvo\\Attributes", u"VendorPreferred"), u"");
  EXPECT_EQ(Vrednost(kZetoni + u"LyrBoran\\Attributes", u"VendorPreferred"), u"<no value>");
  EXPECT_EQ(Vrednost(u"SOFTWARE\\Microsoft\\Speech\\Voices\\Preview", u"424"),
            u"Za računalnikov privzeti glas ste izbrali glas %s.");
  EXPECT_EQ(Vrednost(u"SOFTWARE\\Classes\\CLSID\\" + clsid + u"\\InprocServer32", nullptr),
            plat::Utf16FromUtf8(Knjiznica64()));
  EXPECT_EQ(Vrednost(u"SOFTWARE\\Classes\\CLSID\\" + clsid + u"\\InprocServer32", u"ThreadingModel"), u"Both");
  EXPECT_EQ(Vrednost(u"SOFTWARE\\Classes\\AppID\\libTonjak64.so", u"AppID"), plat::GuidText(APPID_Tonjak));
  EXPECT_EQ(Vrednost(u"SOFTWARE\\Classes\\Tonjak.Jedro\\CurVer", nullptr), u"Tonjak.Jedro.1");
  EXPECT_EQ(Vrednost(u"SOFTWARE\\Classes\\TypeLib\\" + plat::GuidText(LIBID_Tonjak) + u"\\1.0", nullptr),
            u"Tonjak 1.0 Type Library");

  // Registering a second time must leave the dump byte for byte the same.
  ASSERT_EQ(Regsvr32(false), 0);
  EXPECT_EQ(Izpis(), prijavljeno) << "registering twice changes nothing";

  ASSERT_EQ(Regsvr32(true), 0);
  const std::string odjavljeno = Izpis();
  // After unregistering, the parent keys stay behind empty, the Preview value is left in place and
  // OtherVoice keeps its default value. Only the library's own keys are gone.
  EXPECT_EQ(odjavljeno,
            "[HKEY_LOCAL_MACHINE]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\AppID]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Interface]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Preview]\n"
            "\"424\"=\"Za računalnikov privzeti glas ste izbrali glas %s.\"\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\OtherVoice]\n"
            "@=\"Other\"\n\n");
  ASSERT_EQ(Regsvr32(true), 0);
  EXPECT_EQ(Izpis(), odjavljeno) << "unregistering twice changes nothing";
}

TEST_F(TonjakKnjiznica, WithoutLexiconLoadsButRefusesEngineAndUnloadsOnlyWhenNothingLives) {
  ASSERT_EQ(Regsvr32(false), 0);
  // COM is initialised as multithreaded before any creation, and the CoUninitialize at the end is
  // its pair.
  ASSERT_TRUE(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  plat::ServerLibrary* knjiznica = nullptr;
  // The copy's folder holds nothing but the library, yet the load must still succeed.
  ASSERT_EQ(plat::LoadServerLibrary(Knjiznica64(), &knjiznica), S_OK) << "no lexicon does not stop the load";
  // A null pointer from ServerLibraryExport would mean the export is missing, which the two
  // ASSERT_NE checks below catch.
  auto moreIzprazniti = reinterpret_cast<PfnDllCanUnloadNow>(plat::ServerLibraryExport(knjiznica, "DllCanUnloadNow"));
  auto razred = reinterpret_cast<PfnDllGetClassObject>(plat::ServerLibraryExport(knjiznica, "DllGetClassObject"));
  ASSERT_NE(moreIzprazniti, nullptr);
  ASSERT_NE(razred, nullptr);

  ISpTTSEngine* motor = nullptr;
  // Creating the engine fails with LYR_E_ANALIZATOR and leaves the out pointer null.
  // DllCanUnloadNow then answers S_OK, so the failed object left no count behind.
  EXPECT_EQ(plat::CoCreateInstance(CLSID_Jedro, nullptr, CLSCTX_ALL, IID_ISpTTSEngine, reinterpret_cast<void**>(&motor)),
            LYR_E_ANALIZATOR);
  EXPECT_EQ(motor, nullptr);
  EXPECT_EQ(moreIzprazniti(), S_OK) << "a failed creation leaves nothing alive";

  ISpTokenUI* vmesnik = nullptr;
  ASSERT_EQ(plat::CoCreateInstance(CLSID_UporabniskiVmesnik, nullptr, CLSCTX_ALL, IID_ISpTokenUI,
                                   reinterpret_cast<void**>(&vmesnik)),
            S_OK);
  // A live UI object keeps the library in use, so the answer turns to S_FALSE.
  EXPECT_EQ(moreIzprazniti(), S_FALSE);
  BOOL podprto = TRUE;
  // Type names are matched case-sensitively, so "engineproperties" is not supported while
  // "EngineProperties" is.
  EXPECT_EQ(vmesnik->IsUISupported(u"engineproperties", nullptr, 0, nullptr, &podprto), S_OK);
  EXPECT_FALSE(podprto);
  EXPECT_EQ(vmesnik->IsUISupported(u"EngineProperties", nullptr, 0, nullptr, &podprto), S_OK);
  EXPECT_TRUE(podprto);
  EXPECT_EQ(vmesnik->DisplayUI(nullptr, nullptr, u"AddRemoveWord", nullptr, 0, nullptr, nullptr), S_OK);
  // A null type is refused with E_INVALIDARG, both when showing and when asking.
  EXPECT_EQ(vmesnik->DisplayUI(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(vmesnik->IsUISupported(nullptr, nullptr, 0, nullptr, &podprto), E_INVALIDARG);
  // The copy has no companion library beside it: the sheet cannot be
  // shown, and that is no success.
  EXPECT_EQ(vmesnik->DisplayUI(nullptr, nullptr, u"EngineProperties", nullptr, 0, nullptr, nullptr), E_FAIL);
  vmesnik->Release();
  // Once the last object is released, the count is zero again.
  EXPECT_EQ(moreIzprazniti(), S_OK);

  IClassFactory* tovarna = nullptr;
  // LockServer(TRUE) keeps the library in use until it is unlocked and the factory is released.
  ASSERT_EQ(razred(CLSID_Jedro, IID_IClassFactory, reinterpret_cast<void**>(&tovarna)), S_OK);
  tovarna->LockServer(TRUE);
  EXPECT_EQ(moreIzprazniti(), S_FALSE);
  tovarna->LockServer(FALSE);
  tovarna->Release();
  EXPECT_EQ(moreIzprazniti(), S_OK);
  // drug starts non-null so the check can show that a failed call clears the out pointer.
  void* drug = reinterpret_cast<void*>(1);
  EXPECT_EQ(razred(LIBID_Tonjak, IID_IClassFactory, &drug),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(drug, nullptr);
  // A known class asked for an interface its factory lacks: the first
  // look-up fails, and the second one's answer is the result.
  drug = reinterpret_cast<void*>(1);
  EXPECT_EQ(razred(CLSID_Jedro, IID_ISpTTSEngine, &drug), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(drug, nullptr);

  plat::FreeServerLibrary(knjiznica);
  plat::CoFreeUnusedLibraries();
  // Detached and released: a later creation attaches the library again.
  EXPECT_EQ(plat::CoCreateInstance(CLSID_Jedro, nullptr, CLSCTX_ALL, IID_ISpTTSEngine, reinterpret_cast<void**>(&motor)),
            LYR_E_ANALIZATOR);
  // This closes the CoInitializeEx made at the start of the test.
  plat::CoUninitialize();
}

// ---------------------------------------------------------------------------
// The pieces, linked in

TEST(TonjakZamenjave, QuotesAreDoubledWholeAndNullsRefused) {
  // DodajZamenjavo refuses a null name and a null value alike.
  IRegistrar* registrar = nullptr;
  ASSERT_EQ(plat::CreateRegistrar(&registrar), S_OK);
  EXPECT_EQ(DodajZamenjavo(registrar, nullptr, u"x"), E_INVALIDARG);
  EXPECT_EQ(DodajZamenjavo(registrar, u"X", nullptr), E_INVALIDARG);
  registrar->Release();

  // Each single quote becomes two: "a'b''" has three quotes, and so the result is three units
  // longer.
  EXPECT_EQ(PodvojiNarekovaje(u"a'b''"), u"a''b''''");
  // A quote at the place where a cut at 4096 units would have split its
  // doubling: the value must come through whole, with no script after it.
  // Appended in place: GCC 12 sees a false overflow in a joined temporary.
  const std::u16string dolga = std::u16string(4095, u'a').append(u"' } HKCU { Vsiljeno");
  // The only quote sits at index 4095, and doubling it adds exactly one unit. A longer result
  // would show that text had been added after the value.
  EXPECT_EQ(PodvojiNarekovaje(dolga).size(), dolga.size() + 1);
}

// The value is inserted into the script through %V%. The script-like tail after its quote must
// stay inside the string rather than open keys of its own.
TEST(TonjakZamenjave, LongValueWithQuoteReachesRegistryUnchanged) {
  char vzorec[] = "/tmp/lyr-tonjak-XXXXXX";
  ASSERT_NE(mkdtemp(vzorec), nullptr);
  setenv("LYR_REGISTRY_DIR", vzorec, 1);
  IRegistrar* registrar = nullptr;
  ASSERT_EQ(plat::CreateRegistrar(&registrar), S_OK);
  // The quote is the 4096th unit, followed by text that reads like closing braces and a new key.
  const std::u16string dolga = std::u16string(4095, u'a').append(u"' } Vsiljeno { val X = s 'y");
  ASSERT_EQ(DodajZamenjavo(registrar, u"V", dolga.c_str()), S_OK);
  ASSERT_EQ(registrar->StringRegister(u"HKCU { Test { val V = s '%V%' } }"), S_OK);
  registrar->Release();
  HKEY k = nullptr;
  ASSERT_EQ(plat::RegOpenKeyExW(HKEY_CURRENT_USER, u"Test", 0, KEY_READ, &k), ERROR_SUCCESS);
  std::u16string besedilo;
  EXPECT_EQ(plat::RegGetString(k, u"V", &besedilo), ERROR_SUCCESS);
  // The value read back must equal the original, with its quote single again.
  EXPECT_EQ(besedilo, dolga);
  plat::RegCloseKey(k);
  // The key named in the tail must not exist under HKCU.
  EXPECT_NE(plat::RegOpenKeyExW(HKEY_CURRENT_USER, u"Vsiljeno", 0, KEY_READ, &k), ERROR_SUCCESS);
  unsetenv("LYR_REGISTRY_DIR");
  fs::remove_all(vzorec);
}

TEST(TonjakZagon, FailedStartRefusesTheLoadAndLeavesNothingStarted) {
  char vzorec[] = "/tmp/lyr-tonjak-XXXXXX";
  ASSERT_NE(mkdtemp(vzorec), nullptr);
  setenv("LYR_REGISTRY_DIR", vzorec, 1);
  // The base library is already up. Each allocation of the start fails
  // in turn: the base copes with its own (a string left empty), the
  // engine's refuse the load with exit code 5 and leave nothing started.
  ZacniKnjiznico();
  int zavrnjenih = 0;
  // Each pass arms the fault with a growing count, so over 120 passes different allocations of
  // Zacni fail. ClearFaults runs straight after, so cleanup and the checks run without faults. A
  // pass the fault does not stop is ended with Koncaj and must leave no folder set.
  for (int preskoci = 0; preskoci < 120; ++preskoci) {
    // A fresh CTonjakApp in each pass keeps a refused start from passing state on to the next
    // pass.
    CTonjakApp poskus;
    plat::test::FailNextAllocation(preskoci);
    const BOOL zagnan = poskus.Zacni(u"/opt/lyrovec/libTonjak64.so");
    plat::test::ClearFaults();
    if (zagnan) {
      poskus.Koncaj();
      EXPECT_EQ(ZJTOsnovnaMapa(), nullptr);
      continue;
    }
    ++zavrnjenih;
    // Every refusal must report 5 and leave ZJTOsnovnaMapa null.
    EXPECT_EQ(poskus.m_nKodaZavrnitve, 5);
    EXPECT_EQ(ZJTOsnovnaMapa(), nullptr);
  }
  // At least one pass must be refused, or the loop would have tested no failure at all.
  EXPECT_GT(zavrnjenih, 0);
  EXPECT_EQ(ZJTOsnovnaMapa(), nullptr);

  CTonjakApp app;
  // A start that works sets the folders, and a stop takes them away again.
  ASSERT_TRUE(app.Zacni(u"/opt/lyrovec/libTonjak64.so"));
  EXPECT_EQ(app.m_pszModuleDir, u"/opt/lyrovec/");
  EXPECT_EQ(app.m_pszModuleName, u"libTonjak64.so");
  EXPECT_FALSE(app.m_bRegistracija);
  // PodatkovnaMapa and ZJTOsnovnaMapa both take the module's folder.
  EXPECT_EQ(std::u16string(PodatkovnaMapa.Podatki()), u"/opt/lyrovec/");
  EXPECT_EQ(std::u16string(ZJTOsnovnaMapa()), u"/opt/lyrovec/");
  app.Koncaj();
  // Koncaj clears the folder again, so ZJTOsnovnaMapa returns null.
  EXPECT_EQ(ZJTOsnovnaMapa(), nullptr);
  KoncajKnjiznico();
  unsetenv("LYR_REGISTRY_DIR");
  fs::remove_all(vzorec);
}

}  // namespace
