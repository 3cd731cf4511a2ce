// The engine object over the compiled Slovene lexicon and a synthetic
// voice: the voice token, the output format, and whole requests spoken to
// a scripted site (formats, abort, skips, two requests in a row). The
// lexicon folder is LYR_LEXICON_DIR; without it the tests skip.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/jedro.h"
#include "engine/tests/fake_site.h"
#include "language/testing/real_lexicon.h"
#include "platform/com/registry.h"
#include "platform/fault_injection.h"
#include "platform/speech/speech_xml.h"
#include "platform/utf8.h"
#include "synthesis/voice/synthetic_voice.h"
#include "synthesis/voice/voice_writer.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

// Five sentences; the offsets of their starts.
const char16_t kPet[] = u"Prva poved. Druga poved. Tretja poved. Četrta poved. Peta poved.";
const std::vector<LPARAM> kZacetki = {0, 12, 25, 39, 53};

// After FailNextAllocation(preskok) and a call: the allocations the call
// made, or -1 when the fault fired. Disarms the fault.
int Porabljenih(int preskok) {
  int izid = -1;
  for (int ostalo = 0; ostalo <= preskok; ++ostalo) {
    if (plat::detail::TakeFault(plat::CallKind::Allocate)) {
      izid = preskok - ostalo;
      break;
    }
  }
  plat::test::ClearFaults();
  return izid;
}

class Jedro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!lyrtest::HaveLexicon()) return;
    s_Mapa = fs::temp_directory_path() / ("lyr_jedro_" + std::to_string(::getpid()));
    fs::create_directories(s_Mapa);
    RLyrPisecGlasa p;
    SinteticniGlas(p, {16000, 22050});
    if (p.Zapisi(plat::Utf16FromUtf8((s_Mapa / "glas.lyr").string()).c_str()) != REZ_V_REDU) return;
    // A second voice with only the higher rate.
    RLyrPisecGlasa p22;
    SinteticniGlas(p22, {22050});
    if (p22.Zapisi(plat::Utf16FromUtf8((s_Mapa / "glas22.lyr").string()).c_str()) != REZ_V_REDU) return;
    s_Zagnano = lyrtest::StartLanguageLibrary();
  }
  static void TearDownTestSuite() {
    if (s_Zagnano) ZJTKoncaj();
    s_Zagnano = false;
    fs::remove_all(s_Mapa);
  }
  void SetUp() override {
    if (!s_Zagnano) GTEST_SKIP() << "no lexicon in " << LexiconDir();
    const fs::path registry = s_Mapa / ("reg_" + std::to_string(++s_Stevec));
    fs::create_directories(registry);
    setenv("LYR_REGISTRY_DIR", registry.c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
    setenv("LYR_USER_LEXICON", (registry / "lexicon.txt").c_str(), 1);
    ASSERT_TRUE(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(plat::ComCreateInstance<CJedro>(nullptr, IID_ISpTTSEngine, reinterpret_cast<void**>(&m_Motor)),
              S_OK);
    m_Site = FakeSite::Make();
    m_Site->interest = SPFEI(SPEI_SENTENCE_BOUNDARY) | SPFEI(SPEI_WORD_BOUNDARY);
  }
  void TearDown() override {
    if (!s_Zagnano) return;
    if (m_Motor) m_Motor->Release();
    if (m_Site) m_Site->Release();
    EXPECT_EQ(plat::ThisComModule().CanUnloadNow(), S_OK);
    plat::CoUninitialize();
    unsetenv("LYR_REGISTRY_DIR");
    unsetenv("LYR_USER_LEXICON");
  }

  CJedro& J() { return *static_cast<CJedro*>(m_Motor); }

  // A voice token under the current user's key; `glas` is its "LYR" value
  // (none when empty).
  ISpObjectToken* Zeton(const char16_t* ime, const std::string& glas) {
    ISpObjectToken* t = nullptr;
    const std::u16string id = std::u16string(u"HKEY_CURRENT_USER\\SOFTWARE\\Lyr\\Tokens\\") + ime;
    EXPECT_EQ(plat::SpGetTokenFromId(id.c_str(), &t, TRUE), S_OK);
    if (t && !glas.empty()) t->SetStringValue(u"LYR", plat::Utf16FromUtf8(glas).c_str());
    return t;
  }
  void NastaviGlas() {
    ISpObjectToken* t = Zeton(u"A", Glas());
    ASSERT_EQ(J().SetObjectToken(t), S_OK);
    t->Release();
  }
  // LYR_ENGINE_VOICE puts a real voice in place of the synthetic one.
  static std::string Glas() {
    const char* v = std::getenv("LYR_ENGINE_VOICE");
    return v && *v ? v : (s_Mapa / "glas.lyr").string();
  }

  static WAVEFORMATEX Oblika(DWORD frekvenca = 16000) {
    WAVEFORMATEX o{};
    o.wFormatTag = WAVE_FORMAT_PCM;
    o.nChannels = 1;
    o.nSamplesPerSec = frekvenca;
    o.nAvgBytesPerSec = frekvenca * 2;
    o.nBlockAlign = 2;
    o.wBitsPerSample = 16;
    return o;
  }

  HRESULT Govori(const std::u16string& besedilo, DWORD frekvenca = 16000) {
    m_Besedilo = besedilo;
    plat::speech::FragmentList seznam;
    EXPECT_TRUE(plat::speech::ParseSpeechXml(m_Besedilo, plat::speech::BaseState(1060), &seznam));
    const WAVEFORMATEX o = Oblika(frekvenca);
    return m_Motor->Speak(0, SPDFID_WaveFormatEx, &o, seznam.First(), m_Site);
  }

  // The sentences spoken, by their number in kPet.
  std::vector<int> Povedi() const {
    std::vector<int> izid;
    for (const auto& d : m_Site->events) {
      if (d.e.eEventId != SPEI_SENTENCE_BOUNDARY) continue;
      int i = 0;
      while (i < int(kZacetki.size()) && kZacetki[i] != d.e.lParam) ++i;
      izid.push_back(i);
    }
    return izid;
  }
  int SteviloPovedi() const { return int(Povedi().size()); }

  static inline fs::path s_Mapa;
  static inline bool s_Zagnano = false;
  static inline int s_Stevec = 0;
  ISpTTSEngine* m_Motor = nullptr;
  FakeSite* m_Site = nullptr;
  std::u16string m_Besedilo;
};

TEST_F(Jedro, TokenReloadsTheVoiceAndIsKeptOnce) {
  ISpObjectToken* t = reinterpret_cast<ISpObjectToken*>(1);
  EXPECT_EQ(J().GetObjectToken(&t), S_FALSE);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(J().GetObjectToken(nullptr), E_POINTER);
  EXPECT_EQ(J().SetObjectToken(nullptr), E_INVALIDARG);

  // No voice yet: no rate to speak at, and no block to free.
  GUID id{};
  WAVEFORMATEX* f = reinterpret_cast<WAVEFORMATEX*>(1);
  EXPECT_EQ(J().GetOutputFormat(nullptr, nullptr, &id, &f), LYR_E_GENERATOR);
  EXPECT_EQ(f, nullptr);

  ISpObjectToken* a = Zeton(u"A", Glas());
  ASSERT_EQ(J().SetObjectToken(a), S_OK);
  ASSERT_EQ(J().GetObjectToken(&t), S_OK);
  EXPECT_EQ(t, a);
  t->Release();

  // A second token reloads from its own file but is not kept; a file
  // without a voice leaves prosody closed and the generator with it.
  ISpObjectToken* b = Zeton(u"B", (s_Mapa / "glas22.lyr").string());
  EXPECT_EQ(J().SetObjectToken(b), SPERR_ALREADY_INITIALIZED);
  EXPECT_EQ(J().Generator.IzberiFrekvenco(16000), 22050u);  // the second token's voice
  ASSERT_EQ(J().GetObjectToken(&t), S_OK);
  EXPECT_EQ(t, a);
  t->Release();
  ISpObjectToken* c = Zeton(u"C", (s_Mapa / "none.lyr").string());
  EXPECT_EQ(J().SetObjectToken(c), LYR_E_PROZODIJA);
  EXPECT_EQ(J().Generator.IzberiFrekvenco(16000), 0u);
  // A token without "LYR" goes back to the default file of the engine's
  // folder (the lexicon's here, which holds no voice).
  ISpObjectToken* d = Zeton(u"D", "");
  EXPECT_EQ(J().SetObjectToken(d), LYR_E_PROZODIJA);
  EXPECT_EQ(J().Generator.IzberiFrekvenco(16000), 0u);
  RNizU privzeta;
  PrivzetaPotGlasu(privzeta);
  EXPECT_EQ(J().Generator.Pot.Pogled(), privzeta.Pogled());
  EXPECT_EQ(J().Prozodija.Pot.Pogled(), privzeta.Pogled());
  for (ISpObjectToken* z : {a, b, c, d}) z->Release();
}

// A fresh engine object whose token has no "LYR", in a process whose
// working folder is elsewhere and holds a voice file of the same name:
// prosody and generator both read the default file of the engine's folder.
TEST(JedroPrivzetiGlas, ATokenWithoutVoiceReadsTheEngineFoldersFileFromAnotherFolder) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << LexiconDir();
  const fs::path koren = fs::temp_directory_path() / ("lyr_privzeti_" + std::to_string(::getpid()));
  const fs::path mapa = koren / "motor";
  const fs::path drugje = koren / "drugje";
  fs::create_directories(mapa);
  fs::create_directories(drugje);
  fs::create_directories(koren / "reg");
  fs::create_symlink(fs::absolute(LexiconDir() / "LYSLSL.ZLZ"), mapa / "LYSLSL.ZLZ");
  RLyrPisecGlasa motorjev;
  SinteticniGlas(motorjev, {16000, 22050});
  ASSERT_EQ(motorjev.Zapisi(plat::Utf16FromUtf8((mapa / "Lyrovec.lyr").string()).c_str()), REZ_V_REDU);
  RLyrPisecGlasa tuj;
  SinteticniGlas(tuj, {22050});
  ASSERT_EQ(tuj.Zapisi(plat::Utf16FromUtf8((drugje / "Lyrovec.lyr").string()).c_str()), REZ_V_REDU);
  setenv("LYR_REGISTRY_DIR", (koren / "reg").c_str(), 1);
  unsetenv("LYR_REGISTRY_HKLM");
  unsetenv("LYR_REGISTRY_HKCU");
  setenv("LYR_USER_LEXICON", (koren / "lexicon.txt").c_str(), 1);
  const fs::path prej = fs::current_path();
  fs::current_path(drugje);
  ASSERT_EQ(ZJTZacni(nullptr, plat::Utf16FromUtf8(mapa.string() + "/").c_str(), 0), REZ_V_REDU);
  ASSERT_TRUE(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));

  ISpTTSEngine* motor = nullptr;
  ASSERT_EQ(plat::ComCreateInstance<CJedro>(nullptr, IID_ISpTTSEngine, reinterpret_cast<void**>(&motor)),
            S_OK);
  CJedro& j = *static_cast<CJedro*>(motor);
  ISpObjectToken* zeton = nullptr;
  ASSERT_EQ(plat::SpGetTokenFromId(u"HKEY_CURRENT_USER\\SOFTWARE\\Lyr\\Tokens\\Privzeti", &zeton, TRUE),
            S_OK);
  EXPECT_EQ(j.SetObjectToken(zeton), S_OK);
  const std::u16string pricakovana = plat::Utf16FromUtf8((mapa / "Lyrovec.lyr").string());
  EXPECT_EQ(j.Prozodija.Pot.Pogled(), pricakovana);
  EXPECT_EQ(j.Generator.Pot.Pogled(), pricakovana);
  EXPECT_EQ(j.Generator.IzberiFrekvenco(16000), 16000u);  // the engine folder's voice

  zeton->Release();
  motor->Release();
  plat::CoUninitialize();
  ZJTKoncaj();
  fs::current_path(prej);
  unsetenv("LYR_REGISTRY_DIR");
  unsetenv("LYR_USER_LEXICON");
  fs::remove_all(koren);
}

TEST_F(Jedro, OutputFormatIsMonoPcmAtTheVoicesRate) {
  NastaviGlas();
  struct Primer {
    bool cilj;
    DWORD zelena;
    DWORD frekvenca;
  } primeri[] = {{false, 0, 16000}, {true, 22050, 22050}, {true, 16000, 16000}};
  for (const Primer& p : primeri) {
    const WAVEFORMATEX cilj = Oblika(p.zelena);
    GUID id{};
    WAVEFORMATEX* f = nullptr;
    ASSERT_EQ(J().GetOutputFormat(&SPDFID_WaveFormatEx, p.cilj ? &cilj : nullptr, &id, &f), S_OK);
    EXPECT_TRUE(id == SPDFID_WaveFormatEx);
    EXPECT_EQ(f->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(f->nChannels, 1);
    EXPECT_EQ(f->nSamplesPerSec, p.frekvenca);
    EXPECT_EQ(f->nAvgBytesPerSec, 2 * p.frekvenca);
    EXPECT_EQ(f->nBlockAlign, 2);
    EXPECT_EQ(f->wBitsPerSample, 16);
    EXPECT_EQ(f->cbSize, 0);
    plat::CoTaskMemFree(f);
  }
  GUID id{};
  WAVEFORMATEX* f = nullptr;
  EXPECT_EQ(J().GetOutputFormat(nullptr, nullptr, nullptr, &f), E_INVALIDARG);
  EXPECT_EQ(J().GetOutputFormat(nullptr, nullptr, &id, nullptr), E_INVALIDARG);
}

TEST_F(Jedro, TheFormatIsNeverAskedOfAVoiceBeingReloaded) {
  NastaviGlas();
  ISpObjectToken* b = Zeton(u"B", Glas());
  std::atomic<bool> konec{false};
  std::thread nalagalnik([&] {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(J().SetObjectToken(b), SPERR_ALREADY_INITIALIZED);
    konec = true;
  });
  int vprasanj = 0;
  do {
    GUID id{};
    WAVEFORMATEX* f = nullptr;
    // Between the reload's close and open there is no rate to give.
    const HRESULT hr = J().GetOutputFormat(nullptr, nullptr, &id, &f);
    EXPECT_EQ(hr, S_OK);
    if (f) {
      EXPECT_EQ(f->nSamplesPerSec, 16000u);
    }
    plat::CoTaskMemFree(f);
    ++vprasanj;
  } while (!konec);
  nalagalnik.join();
  b->Release();
  RecordProperty("questions", vprasanj);
}

TEST_F(Jedro, RequestsThatAreRefusedOrEmptyTouchNoSite) {
  NastaviGlas();
  const WAVEFORMATEX dobra = Oblika();
  SPVTEXTFRAG prazen{};
  SPVTEXTFRAG besedilo{};
  besedilo.pTextStart = u"Dober dan.";
  besedilo.ulTextLen = 10;
  besedilo.State.eAction = SPVA_Speak;
  WAVEFORMATEX osem = dobra, stereo = dobra, alaw = dobra;
  osem.wBitsPerSample = 8;
  osem.nBlockAlign = 1;
  stereo.nChannels = 2;
  stereo.nBlockAlign = 4;
  alaw.wFormatTag = 6;
  GUID drug = SPDFID_WaveFormatEx;
  drug.Data1 ^= 1;
  struct Primer {
    const GUID* id;
    const WAVEFORMATEX* oblika;
    const SPVTEXTFRAG* fragmenti;
    ISpTTSEngineSite* mesto;
    HRESULT izid;
  } primeri[] = {
      {&SPDFID_WaveFormatEx, &dobra, nullptr, m_Site, S_OK},
      {&SPDFID_WaveFormatEx, &dobra, &prazen, m_Site, S_OK},
      {&SPDFID_WaveFormatEx, &osem, &besedilo, m_Site, SPERR_UNSUPPORTED_FORMAT},
      {&SPDFID_WaveFormatEx, &stereo, &besedilo, m_Site, SPERR_UNSUPPORTED_FORMAT},
      {&SPDFID_WaveFormatEx, &alaw, &besedilo, m_Site, SPERR_UNSUPPORTED_FORMAT},
      {&SPDFID_WaveFormatEx, nullptr, &besedilo, m_Site, SPERR_UNSUPPORTED_FORMAT},
      {&drug, &dobra, &besedilo, m_Site, SPERR_UNSUPPORTED_FORMAT},
      {&SPDFID_WaveFormatEx, &dobra, &besedilo, nullptr, E_INVALIDARG},
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(m_Motor->Speak(0, *p.id, p.oblika, p.fragmenti, p.mesto), p.izid);
  }
  EXPECT_EQ(m_Site->actionCalls, 0);
  EXPECT_TRUE(m_Site->audio.empty());
  EXPECT_TRUE(m_Site->events.empty());
}

TEST_F(Jedro, SpeaksEverySentenceAndStartsEachRequestAfresh) {
  NastaviGlas();
  ASSERT_EQ(Govori(kPet), S_OK);
  EXPECT_EQ(Povedi(), (std::vector<int>{0, 1, 2, 3, 4}));
  const std::size_t vzorcev = m_Site->audio.size();
  RecordProperty("samples", static_cast<int>(vzorcev));
  EXPECT_GT(vzorcev, 16000u / 2);
  // Events count in bytes of this request's stream, in order.
  ULONGLONG prej = 0;
  for (const auto& d : m_Site->events) {
    EXPECT_GE(d.e.ullAudioStreamOffset, prej);
    EXPECT_LE(d.e.ullAudioStreamOffset, 2 * vzorcev);
    EXPECT_EQ(d.e.ulStreamNum, J().Zapisovalnik.Tok);
    prej = d.e.ullAudioStreamOffset;
  }
  // Nothing of the request outlives it.
  EXPECT_FALSE(J().NitAnalizator.ImaRocaj());
  EXPECT_EQ(J().NitAnalizator.Povedi.Stevilo(), 0u);

  const std::uint64_t tok = J().Zapisovalnik.Tok;
  m_Site->events.clear();
  m_Site->audio.clear();
  ASSERT_EQ(Govori(kPet, 22050), S_OK);
  EXPECT_EQ(J().Zapisovalnik.Tok, tok + 1);
  EXPECT_EQ(Povedi(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(m_Site->events.front().e.ullAudioStreamOffset, 0u);
  // The same text at the higher rate is longer in samples.
  EXPECT_GT(m_Site->audio.size(), vzorcev);
}

TEST_F(Jedro, AbortInTheSecondSentenceStopsAtOnce) {
  NastaviGlas();
  m_Site->script = [this](FakeSite&) -> DWORD { return SteviloPovedi() >= 2 ? SPVES_ABORT : SPVES_CONTINUE; };
  ASSERT_EQ(Govori(kPet), S_OK);
  EXPECT_EQ(Povedi(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(J().NitAnalizator.ImaRocaj());
  EXPECT_EQ(J().NitAnalizator.Povedi.Stevilo(), 0u);
}

TEST_F(Jedro, SkipsMoveWholeSentencesWithinTheText) {
  NastaviGlas();
  struct Primer {
    int med;        // the sentence during which the site skips
    LONG skok;      // what it asks for
    LONG opravljen; // what the engine reports done
    std::vector<int> povedi;
  } primeri[] = {
      {3, 1, 1, {0, 1, 2, 3, 4}},
      {1, 2, 2, {0, 1, 3, 4}},
      {3, -2, -2, {0, 1, 2, 3, 1, 2, 3, 4}},
      {1, -5, -1, {0, 1, 0, 1, 2, 3, 4}},
      {2, 0, 0, {0, 1, 2, 2, 3, 4}},
      {1, 10, 10, {0, 1}},
  };
  for (const Primer& p : primeri) {
    m_Site->events.clear();
    m_Site->completedSkips.clear();
    bool zahtevan = false;
    m_Site->script = [&](FakeSite& s) -> DWORD {
      if (zahtevan || SteviloPovedi() != p.med + 1) return SPVES_CONTINUE;
      zahtevan = true;
      s.skip = p.skok;
      return SPVES_SKIP;
    };
    ASSERT_EQ(Govori(kPet), S_OK) << p.med << " " << p.skok;
    EXPECT_EQ(Povedi(), p.povedi) << p.med << " " << p.skok;
    EXPECT_EQ(m_Site->completedSkips, std::vector<LONG>{p.opravljen}) << p.med << " " << p.skok;
  }
}

// Once a sentence's writer is done, the listener still hears that
// sentence (its pause, and then the time the next one takes to prepare)
// and the client still shows it: a skip asked for meanwhile counts from
// it, not from the sentence being prepared.
TEST_F(Jedro, ASkipWhileTheNextSentenceIsPreparedCountsFromTheOneHeard) {
  NastaviGlas();
  struct Primer {
    LONG skok;
    LONG opravljen;
    std::vector<int> povedi;
  } primeri[] = {
      {0, 0, {0, 1, 1, 2, 3, 4}},
      {-1, -1, {0, 1, 0, 1, 2, 3, 4}},
      {1, 1, {0, 1, 2, 3, 4}},
      {2, 2, {0, 1, 3, 4}},
      {-5, -1, {0, 1, 0, 1, 2, 3, 4}},
  };
  for (const Primer& p : primeri) {
    m_Site->events.clear();
    m_Site->completedSkips.clear();
    int poZapisu = 0;  // polls since the writer finished sentence 1
    m_Site->script = [&](FakeSite& s) -> DWORD {
      if (SteviloPovedi() != 2 || J().Zapisovalnik.Trenutni) return SPVES_CONTINUE;
      // The first poll follows the writer; the next ones come after the
      // take of sentence 2 and from its normaliser.
      if (++poZapisu != 3) return SPVES_CONTINUE;
      s.skip = p.skok;
      return SPVES_SKIP;
    };
    ASSERT_EQ(Govori(kPet), S_OK) << p.skok;
    EXPECT_EQ(Povedi(), p.povedi) << p.skok;
    EXPECT_EQ(m_Site->completedSkips, std::vector<LONG>{p.opravljen}) << p.skok;
  }
}

// Six sentences of varied length; a long text repeats them.
const char16_t kOdstavek[] =
    u"Ko smo v soboto zjutraj prišli na postajo, je vlak že odpeljal. Zato smo na naslednjega "
    u"čakali skoraj celo uro. Babica je spekla potico z orehi. V gozdu nad vasjo rastejo visoke "
    u"smreke in bukve. Ali boš jutri prišel na obisk? Reka teče počasi proti morju. ";

std::u16string Odstavki(int n) {
  std::u16string s;
  for (int i = 0; i < n; ++i) s += kOdstavek;
  return s;
}

// The analysis runs a few sentences ahead and spoken sentences go: a long
// text holds what a short one does, and a point to analyse again from
// every few dozen sentences.
TEST_F(Jedro, ALongTextHoldsNoMoreSentencesThanAShortOne) {
  NastaviGlas();
  m_Site->interest = SPFEI(SPEI_SENTENCE_BOUNDARY);
  m_Site->keepAudio = false;
  struct Tek {
    RLyrNitAnalizatorMS::T_HRAMBA najvec;
    std::uint64_t elementov = 0;  // handed over in the whole run
    int povedi = 0;
  };
  auto Preberi = [&](int odstavkov) {
    Tek t;
    m_Site->events.clear();
    m_Site->script = [&](FakeSite&) -> DWORD {
      const RLyrNitAnalizatorMS::T_HRAMBA h = J().NitAnalizator.Hramba();
      t.najvec.Povedi = std::max(t.najvec.Povedi, h.Povedi);
      t.najvec.Elementi = std::max(t.najvec.Elementi, h.Elementi);
      t.najvec.Tocke = std::max(t.najvec.Tocke, h.Tocke);
      t.elementov = h.Predanih;
      return SPVES_CONTINUE;
    };
    EXPECT_EQ(Govori(Odstavki(odstavkov)), S_OK);
    for (const auto& d : m_Site->events) t.povedi += d.e.eEventId == SPEI_SENTENCE_BOUNDARY;
    return t;
  };
  const Tek kratek = Preberi(2);
  const Tek dolg = Preberi(12);
  ASSERT_EQ(kratek.povedi, 12);
  ASSERT_EQ(dolg.povedi, 72);
  RecordProperty("short_held", static_cast<int>(kratek.najvec.Povedi));
  RecordProperty("long_held", static_cast<int>(dolg.najvec.Povedi));
  // Whatever the thread's pace, either run holds at most the sentence
  // before the one being spoken, that one and those the analysis may run
  // ahead; the short text is longer than that.
  const std::uint64_t okno = LYR_PREDNOST_ANALIZE + 1;
  ASSERT_LT(okno, 12u);
  EXPECT_GT(kratek.najvec.Povedi, 0u);
  EXPECT_LE(kratek.najvec.Povedi, okno);
  EXPECT_LE(dolg.najvec.Povedi, okno);
  // So the long run never holds as many elements as the whole short text
  // (any sentences in a row of the repeated paragraph hold fewer).
  EXPECT_GT(dolg.elementov, 5 * kratek.elementov);
  EXPECT_LT(dolg.najvec.Elementi, kratek.elementov);
  EXPECT_EQ(kratek.najvec.Tocke, 1u);
  EXPECT_EQ(dolg.najvec.Tocke, (72 + LYR_RAZMIK_TOCK - 1) / LYR_RAZMIK_TOCK);
  EXPECT_EQ(J().NitAnalizator.Hramba().Tocke, 0u);
}

// The paragraph's six sentences. A marked-up text of them changes the
// rate every four paragraphs, holds a volume over two and sets a pitch
// every five, so that a sentence's running state comes from markup that
// lies sentences before it, across the points a skip starts again from.
const char16_t* const kPovediOdstavka[] = {
    u"Ko smo v soboto zjutraj prišli na postajo, je vlak že odpeljal.",
    u"Zato smo na naslednjega čakali skoraj celo uro.",
    u"Babica je spekla potico z orehi.",
    u"V gozdu nad vasjo rastejo visoke smreke in bukve.",
    u"Ali boš jutri prišel na obisk?",
    u"Reka teče počasi proti morju.",
};

std::u16string OdstavkiZOznakami(int n) {
  auto Stevilo = [](int v) { return plat::Utf16FromUtf8(std::to_string(v)); };
  const auto* p = kPovediOdstavka;
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    if (i % 4 == 1) s += u"<rate absspeed=\"" + Stevilo(i / 4 % 3 + 2) + u"\"/>";
    s += p[0] + std::u16string(u" ");
    if (i % 4 == 2) s += u"</volume> ";
    if (i % 4 == 0) s += u"<volume level=\"" + Stevilo(40 + 15 * (i / 4 % 3)) + u"\">";
    if (i % 5 == 0) s += u"<pitch absmiddle=\"" + Stevilo(i / 5 % 3 * 3 + 2) + u"\"/>";
    for (int k = 1; k < 6; ++k) s += p[k] + std::u16string(u" ");
  }
  if (n % 4 == 1 || n % 4 == 2) s += u"</volume>";
  return s;
}

// A skip back to a sentence freed long ago analyses the text again from
// the point before it; the sentences come out as they did, word for word
// and sample for sample, in the rate, volume and pitch the markup set for
// them.
TEST_F(Jedro, ASkipBackToAFreedSentenceSpeaksItAsBefore) {
  NastaviGlas();
  const int med = 66, skok = -30;  // back to sentence 36, past the point at 32
  static_assert(med + skok > static_cast<int>(LYR_RAZMIK_TOCK));
  int povedi = 0;
  bool zahtevan = false;
  std::uint64_t zacetkov = 0;
  m_Site->script = [&](FakeSite& s) -> DWORD {
    zacetkov = std::max(zacetkov, J().NitAnalizator.Hramba().Zacetki);
    povedi = 0;
    for (const auto& d : s.events) povedi += d.e.eEventId == SPEI_SENTENCE_BOUNDARY;
    if (zahtevan || povedi != med + 1) return SPVES_CONTINUE;
    zahtevan = true;
    s.skip = skok;
    return SPVES_SKIP;
  };
  ASSERT_EQ(Govori(u"<speak>" + OdstavkiZOznakami(12) + u"</speak>"), S_OK);
  EXPECT_EQ(m_Site->completedSkips, std::vector<LONG>{skok});
  EXPECT_EQ(zacetkov, 1u);

  // Each sentence as heard: its start, its words and its samples.
  struct Slisana {
    LPARAM zacetek = 0;
    std::vector<std::pair<LPARAM, WPARAM>> besede;
    ULONGLONG od = 0, dolzina = 0;
  };
  std::vector<Slisana> slisane;
  for (const auto& d : m_Site->events) {
    if (d.e.eEventId == SPEI_SENTENCE_BOUNDARY) {
      if (!slisane.empty()) slisane.back().dolzina = d.e.ullAudioStreamOffset - slisane.back().od;
      slisane.push_back({d.e.lParam, {}, d.e.ullAudioStreamOffset, 0});
    } else if (d.e.eEventId == SPEI_WORD_BOUNDARY && !slisane.empty()) {
      slisane.back().besede.emplace_back(d.e.lParam, d.e.wParam);
    }
  }
  // 0 to 66, then 36 to 71.
  ASSERT_EQ(slisane.size(), 67u + 36u);
  auto Vzorci = [&](const Slisana& p) {
    if (p.od + p.dolzina > m_Site->audio.size() * 2) return std::vector<std::int16_t>{};
    const auto* prvi = m_Site->audio.data() + p.od / 2;
    return std::vector<std::int16_t>(prvi, prvi + p.dolzina / 2);
  };
  const int nazaj = med + skok;
  // The sentence cut by the skip is left out; every other one is whole.
  for (int i = nazaj; i < med; ++i) {
    const Slisana& prvic = slisane[i];
    const Slisana& drugic = slisane[med + 1 + (i - nazaj)];
    EXPECT_EQ(drugic.zacetek, prvic.zacetek) << i;
    EXPECT_EQ(drugic.besede, prvic.besede) << i;
    EXPECT_FALSE(prvic.besede.empty()) << i;
    ASSERT_EQ(drugic.dolzina, prvic.dolzina) << i;
    ASSERT_GT(prvic.dolzina, 0u) << i;
    EXPECT_TRUE(Vzorci(drugic) == Vzorci(prvic)) << i;
  }
  EXPECT_EQ(slisane[med + 1].zacetek, slisane[nazaj].zacetek);
}

TEST_F(Jedro, TheSitesRateAndVolumeReachTheSpeech) {
  NastaviGlas();
  ASSERT_EQ(Govori(kPet), S_OK);
  const std::vector<std::int16_t> navadno = m_Site->audio;
  auto Najvec = [](const std::vector<std::int16_t>& v) {
    int m = 0;
    for (std::int16_t s : v) m = std::max(m, std::abs(int(s)));
    return m;
  };
  ASSERT_GT(Najvec(navadno), 0);

  // The site asks for half the volume before the first sentence.
  m_Site->audio.clear();
  m_Site->volume = 50;
  m_Site->actions = {SPVES_VOLUME};
  ASSERT_EQ(Govori(kPet), S_OK);
  EXPECT_EQ(m_Site->audio.size(), navadno.size());
  EXPECT_NEAR(Najvec(m_Site->audio), Najvec(navadno) / 2, 2);

  // The fastest rate (3 times) and a volume beyond the scale (taken as full).
  m_Site->audio.clear();
  m_Site->volume = 500;
  m_Site->rate = 10;
  m_Site->actions = {SPVES_VOLUME | SPVES_RATE};
  ASSERT_EQ(Govori(kPet), S_OK);
  EXPECT_LT(m_Site->audio.size(), navadno.size() * 2 / 3);
  EXPECT_GT(m_Site->audio.size(), 0u);
  EXPECT_GT(Najvec(m_Site->audio), Najvec(navadno) / 2 + 2);
}

TEST_F(Jedro, AWriteTheSiteRefusesFailsTheRequest) {
  NastaviGlas();
  m_Site->writesLeft = 0;
  EXPECT_EQ(Govori(kPet), MakeHresult(0x80045F14));
  EXPECT_FALSE(J().NitAnalizator.ImaRocaj());
}

TEST_F(Jedro, AnswersItsInterfacesAndHoldsTheLibrary) {
  EXPECT_EQ(plat::ThisComModule().CanUnloadNow(), S_FALSE);
  IUnknown* identiteta = nullptr;
  ASSERT_EQ(m_Motor->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identiteta)), S_OK);
  ISpObjectWithToken* zeton = nullptr;
  ASSERT_EQ(m_Motor->QueryInterface(IID_ISpObjectWithToken, reinterpret_cast<void**>(&zeton)), S_OK);
  IUnknown* prek = nullptr;
  ASSERT_EQ(zeton->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&prek)), S_OK);
  EXPECT_EQ(prek, identiteta);  // one identity
  ISpTTSEngine* motor = nullptr;
  ASSERT_EQ(zeton->QueryInterface(IID_ISpTTSEngine, reinterpret_cast<void**>(&motor)), S_OK);
  EXPECT_EQ(motor, m_Motor);
  void* ni = reinterpret_cast<void*>(1);
  EXPECT_EQ(m_Motor->QueryInterface(IID_ISpTTSEngineSite, &ni), E_NOINTERFACE);
  EXPECT_EQ(ni, nullptr);
  for (IUnknown* u : {identiteta, prek, static_cast<IUnknown*>(zeton), static_cast<IUnknown*>(motor)}) u->Release();

  // Aggregated, only its own unknown may be asked for.
  ni = reinterpret_cast<void*>(1);
  EXPECT_EQ(plat::ComCreateInstance<CJedro>(identiteta, IID_ISpTTSEngine, &ni), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(ni, nullptr);
}

TEST_F(Jedro, ACreationThatFailsHalfwayClosesWhatItOpened) {
  // The allocation after `preskok` successful ones fails; the object is
  // then either whole or gone, with its library lock, and the leak checker
  // sees whatever the opened steps would have kept.
  auto Ustvari = [](int preskok, int& porabljenih) {
    void* objekt = nullptr;
    plat::test::FailNextAllocation(preskok);
    const HRESULT hr = plat::ComCreateInstance<CJedro>(nullptr, IID_ISpTTSEngine, &objekt);
    porabljenih = Porabljenih(preskok);
    if (SUCCEEDED(hr)) {
      static_cast<IUnknown*>(objekt)->Release();
    } else {
      EXPECT_EQ(objekt, nullptr);
    }
    return hr;
  };
  const LONG zaklepov = plat::ThisComModule().LockCount();  // the fixture's engine and site
  int vseh = 0;
  ASSERT_EQ(Ustvari(1 << 24, vseh), S_OK);
  ASSERT_GT(vseh, 0);
  RecordProperty("allocations", vseh);
  // A spread over all of them, the last one included.
  std::vector<HRESULT> videni;
  for (int k = 0; k <= 40; ++k) {
    const int preskok = k < 40 ? static_cast<int>(std::int64_t(vseh) * k / 40) : vseh - 1;
    int porabljenih = 0;
    const HRESULT hr = Ustvari(preskok, porabljenih);
    EXPECT_EQ(porabljenih, -1) << preskok;  // the fault was reached
    EXPECT_TRUE(hr == S_OK || hr == LYR_E_ANALIZATOR || hr == LYR_E_BESEDNIK || hr == LYR_E_GRAFON ||
                hr == LYR_E_TDPSOLA || hr == LYR_E_ZAPISOVALNIK || hr == E_OUTOFMEMORY)
        << preskok << " " << std::hex << hr;
    if (std::find(videni.begin(), videni.end(), hr) == videni.end()) videni.push_back(hr);
    EXPECT_EQ(plat::ThisComModule().LockCount(), zaklepov) << preskok;
  }
  // Only the language analysis object allocates while the stages open; an
  // allocation that fails while the members are made leaves a member empty
  // and is met again when it is used.
  EXPECT_NE(std::find(videni.begin(), videni.end(), LYR_E_ANALIZATOR), videni.end());
}

TEST_F(Jedro, AnAnalysisThatFailsIsReportedNotTakenForTheEnd) {
  NastaviGlas();
  // Without its language analysis object every sentence fails at once.
  J().NitAnalizator.ZapriAnalizator();
  EXPECT_EQ(Govori(kPet), LYR_E_POVED);
  EXPECT_TRUE(m_Site->audio.empty());
  EXPECT_FALSE(J().NitAnalizator.ImaRocaj());
  EXPECT_EQ(J().NitAnalizator.Povedi.Stevilo(), 0u);
}

TEST_F(Jedro, FragmentsTheConversionRefusesDoNotStartTheAnalysis) {
  NastaviGlas();
  SPVTEXTFRAG prvi{}, drugi{};
  prvi.State.eAction = drugi.State.eAction = SPVA_Speak;
  prvi.pTextStart = u"Dober";
  prvi.ulTextLen = 5;
  prvi.ulTextSrcOffset = 4;
  prvi.pNext = &drugi;
  drugi.pTextStart = u"dan.";
  drugi.ulTextLen = 4;
  drugi.ulTextSrcOffset = 2;  // back into the first fragment's text
  const WAVEFORMATEX o = Oblika();
  EXPECT_EQ(m_Motor->Speak(0, SPDFID_WaveFormatEx, &o, &prvi, m_Site), LYR_E_ZACETEK_ANALIZE);
  EXPECT_FALSE(J().NitAnalizator.ImaRocaj());
  EXPECT_TRUE(m_Site->audio.empty());
  // The engine is whole for the next request.
  drugi.ulTextSrcOffset = 10;
  EXPECT_EQ(m_Motor->Speak(0, SPDFID_WaveFormatEx, &o, &prvi, m_Site), S_OK);
  EXPECT_FALSE(m_Site->audio.empty());
}

TEST_F(Jedro, EveryFailedStepOfARequestHasItsCode) {
  NastaviGlas();
  m_Site->interest = 0;
  // Allocations on the speaking thread fail in turn: conversion, the copy
  // of a sentence, each stage. Every request ends with S_OK or the code of
  // its step, and leaves no thread and no sentence behind.
  const HRESULT dovoljeni[] = {S_OK, LYR_E_ZACETEK_ANALIZE, LYR_E_POVED, LYR_E_STOPNJE[0], LYR_E_STOPNJE[1],
                               LYR_E_STOPNJE[2], LYR_E_STOPNJE[3], LYR_E_STOPNJE[4], LYR_E_STOPNJE[5]};
  SPVTEXTFRAG f{};
  f.State.eAction = SPVA_Speak;
  f.State.LangID = 1060;
  f.State.Volume = 100;
  f.pTextStart = u"Dober dan.";
  f.ulTextLen = 10;
  const WAVEFORMATEX o = Oblika();
  std::vector<HRESULT> videni;
  plat::test::FailNextAllocation(1 << 24);
  ASSERT_EQ(m_Motor->Speak(0, SPDFID_WaveFormatEx, &o, &f, m_Site), S_OK);
  const int vseh = Porabljenih(1 << 24);
  ASSERT_GT(vseh, 0);
  RecordProperty("allocations", vseh);
  for (int preskok = 0; preskok <= vseh; preskok += preskok < 64 ? 1 : preskok / 16) {
    m_Site->audio.clear();
    plat::test::FailNextAllocation(preskok);
    const HRESULT hr = m_Motor->Speak(0, SPDFID_WaveFormatEx, &o, &f, m_Site);
    const bool sprozeno = Porabljenih(preskok) < 0;
    EXPECT_NE(std::find(std::begin(dovoljeni), std::end(dovoljeni), hr), std::end(dovoljeni))
        << preskok << " " << std::hex << hr;
    if (std::find(videni.begin(), videni.end(), hr) == videni.end()) videni.push_back(hr);
    EXPECT_FALSE(J().NitAnalizator.ImaRocaj());
    EXPECT_EQ(J().NitAnalizator.Povedi.Stevilo(), 0u);
    if (!sprozeno) {
      EXPECT_EQ(hr, S_OK);
      EXPECT_FALSE(m_Site->audio.empty());
    }
  }
  // The conversion, the copy of the sentence and the stages each failed
  // somewhere. (A stage may also cope: a word whose syllables cannot be
  // found is spoken without them.)
  for (HRESULT hr : {LYR_E_ZACETEK_ANALIZE, LYR_E_POVED, LYR_E_STOPNJE[1], LYR_E_STOPNJE[4]}) {
    EXPECT_NE(std::find(videni.begin(), videni.end(), hr), videni.end()) << std::hex << hr;
  }
}

TEST_F(Jedro, AReadingOptionTakesEffectWithTheNextRequest) {
  NastaviGlas();
  ASSERT_EQ(Govori(u"Ob 10:30."), S_OK);
  const std::size_t ura = m_Site->audio.size();
  // Read as a time, "10:30" is two words; without, five ("ena nič dvopičje tri nič").
  ASSERT_TRUE(ProfilJedra().WriteProfileInt(u"LyrOdj", u"BeriUre", 0));
  m_Site->audio.clear();
  ASSERT_EQ(Govori(u"Ob 10:30."), S_OK);
  // Five words against two: clearly longer, by how much depends on where
  // the lexicon stresses them.
  EXPECT_GT(m_Site->audio.size(), ura * 6 / 5);
}

TEST_F(Jedro, TheAnalysersModeComesFromTheProfileEachRequest) {
  NastaviGlas();
  // 0 or 1 is taken; any other value keeps the mode of the request before.
  const struct {
    int vrednost;
    BYTE nacin;
  } primeri[] = {{1, 1}, {7, 1}, {0, 0}, {-1, 0}};
  for (const auto& p : primeri) {
    ASSERT_TRUE(ProfilJedra().WriteProfileInt(u"LyrOdj", u"Analizator", p.vrednost));
    ASSERT_EQ(Govori(u"Dober dan."), S_OK);
    EXPECT_EQ(J().NitAnalizator.AnalizatorPovedi.Nacin, p.nacin) << p.vrednost;
  }
}

TEST_F(Jedro, WithoutAVoiceTheGeneratorFails) {
  EXPECT_EQ(Govori(kPet), MakeHresult(0x80045F11));
  EXPECT_TRUE(m_Site->audio.empty());
}

}  // namespace
