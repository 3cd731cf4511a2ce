// The reader's voice on the speech runtime with the test tone engine, the
// null device and registry files of its own: choosing voices and outputs
// by id or name, the file output and its failure, speaking and the boxes
// of its real failures (no voice, a device that cannot open, a file that
// cannot be written), closing, and the settings in the program's profile.
#include "reader/voice_wrapper.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/speech/tests/speech_fixture.h"
#include "reader/tests/reader_test_app.h"
#include "uiext/tests/bundle_fixture.h"

namespace {

constexpr const char16_t* kKelvo = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\KelvoPreskus";

// The application object whose profile and error boxes the voice uses; a
// box's text is its code and arguments.
using Aplikacija = bralko_test::AplikacijaBralka;

class Glas : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    RegisterTestEngine();
    // A second voice of the test engine named as the reader's default.
    ISpObjectToken* test = nullptr;
    ASSERT_EQ(plat::SpGetTokenFromId(kTestVoiceId, &test), S_OK);
    WCHAR* clsid = nullptr;
    ASSERT_EQ(test->GetStringValue(u"CLSID", &clsid), S_OK);
    test->Release();
    ISpObjectToken* kelvo = nullptr;
    ASSERT_EQ(plat::SpGetTokenFromId(kKelvo, &kelvo, TRUE), S_OK);
    kelvo->SetStringValue(u"CLSID", clsid);
    kelvo->SetStringValue(nullptr, u"Kelvo (test)");
    kelvo->SetStringValue(u"424", u"Kelvo Lyrovec, moški glas");
    ISpDataKey* atributi = nullptr;
    ASSERT_EQ(kelvo->CreateKey(u"Attributes", &atributi), S_OK);
    atributi->SetStringValue(u"Name", u"Kelvo Lyrovec");
    atributi->Release();
    kelvo->Release();
    plat::CoTaskMemFree(clsid);
  }
  void TearDown() override {
    if (glas.Glas()) glas.Zapri();
    SpeechTest::TearDown();
  }
  std::u16string Niz(const char16_t* vnos) { return app.GetProfileString(u"", vnos, u"?"); }
  std::u16string Trenutni() {
    ISpObjectToken* t = nullptr;
    if (FAILED(glas.Glas()->GetVoice(&t)) || !t) return {};
    WCHAR* id = nullptr;
    t->GetId(&id);
    t->Release();
    return plat::SpTakeString(id);
  }

  Aplikacija app;
  RBralkoLyrovec glas;
};

std::u16string Id(const RNizU& niz) { return niz.Podatki() ? niz.Podatki() : u""; }

// First start: the voice named "Kelvo Lyrovec" by its full id, the
// current output kept, volume 100 and rate 0; all of it saved.
TEST_F(Glas, FirstStartFindsTheDefaultVoiceByName) {
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  EXPECT_EQ(glas.PreberiNastavitve(u""), S_OK);
  EXPECT_EQ(Id(glas.IdGlasu()), kKelvo);
  EXPECT_EQ(Trenutni(), kKelvo);
  EXPECT_FALSE(glas.VDatoteko());
  // The default name without a folder, made full.
  const std::u16string wav = PolnaPotWav(u"Izhod.wav");
  ASSERT_EQ(wav.front(), u'/');
  EXPECT_EQ(Id(glas.Datoteka()), wav);
  EXPECT_EQ(glas.Zapis(), 18);
  USHORT glasnost = 0;
  LONG hitrost = 5;
  glas.Glas()->GetVolume(&glasnost);
  glas.Glas()->GetRate(&hitrost);
  EXPECT_EQ(glasnost, 100);
  EXPECT_EQ(hitrost, 0);
  glas.Glas()->SetVolume(40);
  glas.Glas()->SetRate(-3);
  EXPECT_EQ(glas.ZapisiNastavitve(u""), S_OK);
  EXPECT_EQ(Niz(u"ImeZetonaGlasu"), kKelvo);
  EXPECT_EQ(app.GetProfileInt(u"", u"Glasnost", 0), 40u);
  EXPECT_EQ(static_cast<int>(app.GetProfileInt(u"", u"Hitrost", 0)), -3);
  EXPECT_EQ(app.GetProfileInt(u"", u"IzhodVDatoteko", 9), 0u);
  EXPECT_EQ(Niz(u"IzhodnaDatoteka"), wav);
  // And read back by a new start.
  glas.Zapri();
  RBralkoLyrovec drugi;
  ASSERT_EQ(drugi.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  drugi.PreberiNastavitve(u"");
  drugi.Glas()->GetVolume(&glasnost);
  drugi.Glas()->GetRate(&hitrost);
  EXPECT_EQ(glasnost, 40);
  EXPECT_EQ(hitrost, -3);
  drugi.Zapri();
  EXPECT_TRUE(app.skatla.besedila.empty());
}

// A stored id that no longer exists is tried as a name, then the current
// voice stays (and its id is what is kept).
TEST_F(Glas, AStaleIdLeavesTheCurrentVoice) {
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  const std::u16string prej = Trenutni();
  ASSERT_FALSE(prej.empty());
  app.WriteProfileString(u"", u"ImeZetonaGlasu", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Ni");
  glas.PreberiNastavitve(u"");
  EXPECT_EQ(Trenutni(), prej);
  EXPECT_EQ(Id(glas.IdGlasu()), prej);
  // A name picks its voice; an id too.
  EXPECT_EQ(glas.IzberiGlas(u"Kelvo Lyrovec"), S_OK);
  EXPECT_EQ(Trenutni(), kKelvo);
  EXPECT_EQ(glas.IzberiGlas(kTestVoiceId), S_OK);
  EXPECT_EQ(Trenutni(), kTestVoiceId);
}

// A WAV file in a folder that cannot be made: one box, the output back on
// the device, the name and format still saved. A good file is written
// synchronously and whole, also when closed while paused.
TEST_F(Glas, FileOutputAndItsFailure) {
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  glas.PreberiNastavitve(u"");
  const std::string slaba = Path("ni/mape/izhod.wav");
  const std::u16string slaba16 = plat::Utf16FromUtf8(slaba);
  EXPECT_EQ(glas.IzberiIzhod(true, slaba16.c_str(), 22), S_OK);  // the device took over
  EXPECT_FALSE(glas.VDatoteko());
  ASSERT_EQ(app.skatla.besedila.size(), 1u);
  EXPECT_EQ(app.skatla.besedila[0].substr(0, 8), u"82000027");
  glas.ZapisiNastavitve(u"");
  EXPECT_EQ(Niz(u"IzhodnaDatoteka"), slaba16);
  EXPECT_EQ(app.GetProfileInt(u"", u"ZapisDatoteke", 0), 22u);
  EXPECT_EQ(app.GetProfileInt(u"", u"IzhodVDatoteko", 9), 0u);

  const std::string dobra = Path("beri.wav");
  EXPECT_EQ(glas.IzberiIzhod(true, plat::Utf16FromUtf8(dobra).c_str(), 18), S_OK);
  EXPECT_TRUE(glas.VDatoteko());
  EXPECT_EQ(glas.Beri(u"ena dve tri"), S_OK);  // synchronous in a file
  WavFile wav = ReadWav(dobra);
  EXPECT_TRUE(wav.ok);
  EXPECT_EQ(wav.rate, 16000u);
  EXPECT_GT(wav.dataSize, 16000u * 2 * 3 / 10);
  glas.NastaviUstavljen(true);
  glas.Zapri();
  EXPECT_FALSE(glas.Ustavljen());
  wav = ReadWav(dobra);
  EXPECT_TRUE(wav.ok);
  EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
  EXPECT_EQ(app.skatla.besedila.size(), 1u);
}

// Each reading while the output is a WAV file is added to the same file,
// which has exact sizes between readings; choosing the output again starts
// the file anew.
TEST_F(Glas, EachReadingIsAddedToTheWavFileUntilTheOutputIsChosenAgain) {
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  const std::string pot = Path("dodano.wav");
  ASSERT_EQ(glas.IzberiIzhod(true, plat::Utf16FromUtf8(pot).c_str(), 18), S_OK);
  ASSERT_EQ(glas.Beri(u"ena dve tri"), S_OK);
  const WavFile prvo = ReadWav(pot);
  ASSERT_TRUE(prvo.ok);
  ASSERT_EQ(glas.Beri(u"ena dve tri"), S_OK);
  const WavFile drugo = ReadWav(pot);
  ASSERT_TRUE(drugo.ok);
  EXPECT_EQ(drugo.dataSize, 2 * prvo.dataSize);
  EXPECT_EQ(drugo.riffSize, drugo.fileSize - 8);
  ASSERT_EQ(glas.IzberiIzhod(true, plat::Utf16FromUtf8(pot).c_str(), 18), S_OK);
  ASSERT_EQ(glas.Beri(u"ena dve tri"), S_OK);
  EXPECT_EQ(ReadWav(pot).dataSize, prvo.dataSize);
  glas.Zapri();
  EXPECT_TRUE(app.skatla.besedila.empty());
}

// Speaking on the device clears the pause and shows nothing.
TEST_F(Glas, SpeakingClearsThePause) {
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  glas.NastaviUstavljen(true);
  EXPECT_EQ(glas.Beri(u"dober dan"), S_OK);
  EXPECT_FALSE(glas.Ustavljen());
  EXPECT_EQ(glas.Glas()->WaitUntilDone(5000), S_OK);
  EXPECT_TRUE(app.skatla.besedila.empty());
}

// No voice installed: speaking finds none, and the box says so without a
// code; the pause is cleared all the same.
TEST_F(Glas, SpeakingWithNoVoiceShowsItsBoxWithoutACode) {
  ASSERT_EQ(plat::RegDeleteTreeW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens"), 0);
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  glas.NastaviUstavljen(true);
  EXPECT_EQ(glas.Beri(u"dober dan"), SPERR_NOT_FOUND);
  EXPECT_FALSE(glas.Ustavljen());
  EXPECT_EQ(app.skatla.besedila, std::vector<std::u16string>{u"82000026"});
}

// A sound device that cannot be opened (an ALSA output naming a device
// there is none of): the box of a failed reading, with the code.
TEST_F(Glas, ADeviceThatCannotOpenShowsItsCode) {
  constexpr const char16_t* kNiNaprave =
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\LyrNiNaprave";
  ISpObjectToken* zeton = nullptr;
  ASSERT_EQ(plat::SpGetTokenFromId(kNiNaprave, &zeton, TRUE), S_OK);
  zeton->SetStringValue(u"CLSID", plat::GuidText(CLSID_SpAlsaAudioOut).c_str());
  zeton->SetStringValue(u"DeviceName", u"lyr_ni_te_naprave");
  zeton->Release();
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  ASSERT_EQ(glas.IzberiIzhod(false, kNiNaprave, -1), S_OK);
  glas.NastaviUstavljen(true);
  EXPECT_EQ(glas.Beri(u"dober dan"), SPERR_NO_AUDIO_DEVICE);
  EXPECT_FALSE(glas.Ustavljen());
  EXPECT_EQ(app.skatla.besedila, std::vector<std::u16string>{u"82000023 80045059"});
}

// A WAV file that cannot be written to its end (the process may make no
// file larger than 1 kB, as a full disk would stop it): the box of a
// failed reading, with the file's code.
TEST_F(Glas, AWavFileThatCannotBeWrittenShowsItsCode) {
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  ASSERT_EQ(glas.IzberiIzhod(true, plat::Utf16FromUtf8(Path("beri.wav")).c_str(), 18), S_OK);
  ASSERT_TRUE(glas.VDatoteko());
  rlimit prej{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prej), 0);
  rlimit meja = prej;
  meja.rlim_cur = 1024;
  void (*signal_prej)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &meja), 0);
  const HRESULT hr = glas.Beri(u"ena dve tri");  // synchronous in a file
  setrlimit(RLIMIT_FSIZE, &prej);
  std::signal(SIGXFSZ, signal_prej);
  EXPECT_EQ(hr, HRESULT_FROM_WIN32(plat::ERROR_FILE_TOO_LARGE));  // the limit itself, not a fault
  EXPECT_EQ(app.skatla.besedila, std::vector<std::u16string>{u"82000023 800700DF"});
}

// The environment's device (LYR_AUDIO_OUTPUT=null, as the fixture runs)
// holds for the run: speaking goes to it, but saving keeps the stored
// choice; the same device chosen by the user is stored.
TEST_F(Glas, TheEnvironmentsDeviceIsNeverStored) {
  WCHAR* izOkolja = nullptr;
  ASSERT_EQ(plat::SpGetAudioOutputOfEnvironment(&izOkolja), S_OK);
  const std::u16string nicelna = plat::SpTakeString(izOkolja);
  auto izhod = [this] {
    ISpObjectToken* t = nullptr;
    if (FAILED(glas.Glas()->GetOutputObjectToken(&t)) || !t) return std::u16string();
    WCHAR* id = nullptr;
    t->GetId(&id);
    t->Release();
    return plat::SpTakeString(id);
  };
  struct Primer {
    const char* ime;
    const char16_t* shranjeno;  // null: nothing stored
    std::u16string ostane;
  };
  const Primer primeri[] = {
      {"first start", nullptr, u""},
      {"a device that is gone", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\TokenEnums\\Ni",
       u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\TokenEnums\\Ni"},
      {"the user chose the null device", nicelna.c_str(), nicelna},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    if (p.shranjeno) app.WriteProfileString(u"", u"ImeZetonaIzhoda", p.shranjeno);
    ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
    glas.PreberiNastavitve(u"");
    EXPECT_EQ(izhod(), nicelna);
    EXPECT_EQ(Id(glas.IdIzhoda()), nicelna);  // what the settings page shows
    EXPECT_EQ(glas.ZapisiNastavitve(u""), S_OK);
    EXPECT_EQ(Niz(u"ImeZetonaIzhoda"), p.ostane);
    glas.Zapri();
  }
  // The settings' OK names the device in use again by its id: no choice
  // of the user's, the stored one stays; so does the way back to the
  // device after a file that cannot be made.
  const std::u16string stara = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\TokenEnums\\Ni";
  for (const char16_t* shranjeno : {u"", stara.c_str()}) {
    SCOPED_TRACE(plat::Utf8FromUtf16(shranjeno));
    app.WriteProfileString(u"", u"ImeZetonaIzhoda", shranjeno);
    ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
    glas.PreberiNastavitve(u"");
    EXPECT_EQ(glas.IzberiIzhod(false, nicelna.c_str(), -1), S_OK);
    EXPECT_EQ(Id(glas.IdIzhoda()), nicelna);
    EXPECT_EQ(izhod(), nicelna);
    EXPECT_EQ(glas.IzberiIzhod(true, plat::Utf16FromUtf8(Path("ni/mape/x.wav")).c_str(), 18), S_OK);
    EXPECT_EQ(izhod(), nicelna);
    glas.ZapisiNastavitve(u"");
    EXPECT_EQ(Niz(u"ImeZetonaIzhoda"), shranjeno);
    glas.Zapri();
  }
  EXPECT_EQ(app.skatla.besedila.size(), 2u);  // the two files' boxes
  // Chosen while a file was the output, it is the user's change.
  app.WriteProfileString(u"", u"ImeZetonaIzhoda", u"");
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  glas.PreberiNastavitve(u"");
  ASSERT_EQ(glas.IzberiIzhod(true, plat::Utf16FromUtf8(Path("izhod.wav")).c_str(), 18), S_OK);
  ASSERT_TRUE(glas.VDatoteko());
  glas.ZapisiNastavitve(u"");
  EXPECT_EQ(Niz(u"ImeZetonaIzhoda"), u"");
  EXPECT_EQ(glas.IzberiIzhod(false, nicelna.c_str(), -1), S_OK);
  EXPECT_FALSE(glas.VDatoteko());
  glas.ZapisiNastavitve(u"");
  EXPECT_EQ(Niz(u"ImeZetonaIzhoda"), nicelna);
  glas.Zapri();
  // Stored as the user's, it stays the user's: named again, and on the way
  // back after a file that cannot be made, from a start on a file.
  app.WriteProfileInt(u"", u"IzhodVDatoteko", 1);
  app.WriteProfileString(u"", u"IzhodnaDatoteka", plat::Utf16FromUtf8(Path("izhod.wav")).c_str());
  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  glas.PreberiNastavitve(u"");
  ASSERT_TRUE(glas.VDatoteko());
  EXPECT_EQ(glas.IzberiIzhod(true, plat::Utf16FromUtf8(Path("ni/mape/y.wav")).c_str(), 18), S_OK);
  EXPECT_EQ(izhod(), nicelna);
  glas.ZapisiNastavitve(u"");
  EXPECT_EQ(Niz(u"ImeZetonaIzhoda"), nicelna);
}

// HOME pointed at a folder for the length of a test.
class Domov {
 public:
  explicit Domov(const std::string& mapa) {
    if (const char* h = std::getenv("HOME")) m_prej = h;
    setenv("HOME", mapa.c_str(), 1);
  }
  ~Domov() {
    if (m_prej) setenv("HOME", m_prej->c_str(), 1);
    else unsetenv("HOME");
  }

 private:
  std::optional<std::string> m_prej;
};

// A relative WAV name lies under the home folder, whichever folder the
// program runs in: the default, a stored name and a chosen one, each
// kept and saved full; a full name stays as it is.
TEST_F(Glas, ARelativeWavNameLiesUnderTheHomeFolder) {
  namespace fs = std::filesystem;
  const Domov domov(Path("dom"));
  fs::create_directories(Path("dom"));
  fs::create_directories(Path("drugje"));
  const fs::path prej = fs::current_path();
  fs::current_path(Path("drugje"));
  struct Nazaj {
    fs::path mapa;
    ~Nazaj() { fs::current_path(mapa); }
  } nazaj{prej};
  const std::u16string dom = plat::Utf16FromUtf8(Path("dom"));
  EXPECT_EQ(PolnaPotWav(u"Izhod.wav"), dom + u"/Izhod.wav");
  EXPECT_EQ(PolnaPotWav(u"./a/../b.wav"), dom + u"/b.wav");
  EXPECT_EQ(PolnaPotWav(u"/x/y.wav"), u"/x/y.wav");
  EXPECT_EQ(PolnaPotWav(u""), u"");

  ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
  glas.PreberiNastavitve(u"");
  EXPECT_EQ(Id(glas.Datoteka()), dom + u"/Izhod.wav");
  // Chosen: written into the home folder, not into the current one.
  EXPECT_EQ(glas.IzberiIzhod(true, u"posnetek.wav", 18), S_OK);
  EXPECT_TRUE(glas.VDatoteko());
  EXPECT_EQ(Id(glas.Datoteka()), dom + u"/posnetek.wav");
  EXPECT_EQ(glas.Beri(u"ena dve"), S_OK);
  EXPECT_TRUE(ReadWav(Path("dom/posnetek.wav")).ok);
  EXPECT_FALSE(fs::exists(Path("drugje/posnetek.wav")));
  glas.ZapisiNastavitve(u"");
  EXPECT_EQ(Niz(u"IzhodnaDatoteka"), dom + u"/posnetek.wav");
  glas.Zapri();
  // A name stored without a folder, on the device and on a file.
  for (const int vDatoteko : {0, 1}) {
    SCOPED_TRACE(vDatoteko);
    app.WriteProfileInt(u"", u"IzhodVDatoteko", vDatoteko);
    app.WriteProfileString(u"", u"IzhodnaDatoteka", u"shranjena.wav");
    ASSERT_EQ(glas.Ustvari(nullptr, 0x410, 0, 0), S_OK);
    glas.PreberiNastavitve(u"");
    EXPECT_EQ(glas.VDatoteko(), vDatoteko == 1);
    EXPECT_EQ(Id(glas.Datoteka()), dom + u"/shranjena.wav");
    EXPECT_EQ(fs::exists(Path("dom/shranjena.wav")), vDatoteko == 1);
    glas.ZapisiNastavitve(u"");
    EXPECT_EQ(Niz(u"IzhodnaDatoteka"), dom + u"/shranjena.wav");
    glas.Zapri();
  }
  EXPECT_TRUE(fs::is_empty(Path("drugje")));
  EXPECT_TRUE(app.skatla.besedila.empty());
}

// Without a voice, saving writes what it knows and leaves the volume and
// rate stored as they were (a failed read never stores silence).
TEST_F(Glas, AFailedReadKeepsTheStoredVolume) {
  app.WriteProfileInt(u"", u"Glasnost", 70);
  app.WriteProfileInt(u"", u"Hitrost", 4);
  EXPECT_EQ(glas.ZapisiNastavitve(u""), S_OK);
  EXPECT_EQ(app.GetProfileInt(u"", u"Glasnost", 0), 70u);
  EXPECT_EQ(app.GetProfileInt(u"", u"Hitrost", 0), 4u);
  EXPECT_EQ(Niz(u"ImeZetonaGlasu"), u"");
}

}  // namespace
