// The reader's frame: the notifications as a table of statuses, the
// commands' enabling, reading with the test tone engine (the spoken words
// selected in order after a picture, an emoji and a CR LF line end, the
// whole text and viseme 0 at the end), following the clipboard with copies
// made by a second program, the exit question, the volume and rate from
// other programs, the session's end, the size limit, the stay-on-top
// band, the status bar (its Caps Lock indicator switched from outside) and
// the icons; the boxes of a failed pause, resume or step, a failed status
// read, and a voice that cannot be made.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "platform/window/clipboard_viewer.h"
#include "platform/window/text.h"
#include "reader/tests/frame_fixture.h"

#include <wx/image.h>

extern char** environ;

namespace okvir_test {
namespace {

SPVOICESTATUS Stanje(DWORD tek, ULONG beseda, ULONG dolzina, DWORD vizem) {
  SPVOICESTATUS s{};
  s.dwRunningState = tek;
  s.ulInputWordPos = beseda;
  s.ulInputWordLen = dolzina;
  s.VisemeId = vizem;
  return s;
}

// A status applied as a notification would: what it changes.
TEST_F(OkvirTest, NotificationsAsATableOfStatuses) {
  TestniOkvir& o = Ustvari();
  o.pogled.Kontrola()->SetValue(wxString::FromUTF8("ena dva tri"));
  const std::u16string pripravljen = CFrameWnd::NizVira(AFX_IDS_IDLEMESSAGE);
  const std::u16string bere = CFrameWnd::NizVira(IDS_BERE);
  ASSERT_FALSE(bere.empty());
  struct Korak {
    SPVOICESTATUS stanje;
    IzbiraBesedila izbira;        // {-1, -1}: left as the test set it
    bool samoBranje;
    std::vector<WPARAM> vizemi;   // sent by this step
    std::u16string sporocilo;     // u"*": left as the test set it
  };
  const Korak koraki[] = {
      // Speaking: read-only, the word, the viseme, the status text.
      {Stanje(SPRS_IS_SPEAKING, 0, 3, 4), {0, 3}, true, {4}, bere},
      // The same status again changes nothing, the status text included.
      {Stanje(SPRS_IS_SPEAKING, 0, 3, 4), {-1, -1}, true, {}, u"*"},
      // A new word keeps the viseme; a new viseme keeps the word.
      {Stanje(SPRS_IS_SPEAKING, 4, 3, 4), {4, 7}, true, {}, u"*"},
      {Stanje(SPRS_IS_SPEAKING, 4, 3, 9), {-1, -1}, true, {9}, u"*"},
      // A word past the text (changed meanwhile) is clamped to it.
      {Stanje(SPRS_IS_SPEAKING, 8, 40, 9), {8, 11}, true, {}, u"*"},
      // The end: editable, all selected, the mouth closed, the idle
      // text, also when the last word and viseme come with it.
      {Stanje(SPRS_DONE, 4, 3, 7), {0, 11}, false, {0}, pripravljen},
      {Stanje(SPRS_IS_SPEAKING, 0, 3, 2), {0, 3}, true, {2}, bere},
      {Stanje(SPRS_DONE, 0, 3, 2), {0, 11}, false, {0}, pripravljen},
  };
  for (std::size_t i = 0; i < std::size(koraki); ++i) {
    const Korak& k = koraki[i];
    o.pogled.SetSel(1, 2);
    o.SetMessageText(u"*");
    o.obraz.vizemi.clear();
    o.ObdelajStanje(k.stanje);
    const IzbiraBesedila izbira = k.izbira.zacetek < 0 ? IzbiraBesedila{1, 2} : k.izbira;
    EXPECT_EQ(o.pogled.GetSel().zacetek, izbira.zacetek) << i;
    EXPECT_EQ(o.pogled.GetSel().konec, izbira.konec) << i;
    EXPECT_EQ((o.pogled.GetStyle() & ES_READONLY) != 0, k.samoBranje) << i;
    EXPECT_EQ(o.obraz.vizemi, k.vizemi) << i;
    EXPECT_EQ(o.GetMessageText(), k.sporocilo) << i;
  }
  // A pause keeps the text read-only when the state changes under it.
  o.Lyrovec().NastaviUstavljen(true);
  o.ObdelajStanje(Stanje(0, 0, 0, 0));
  EXPECT_NE(o.pogled.GetStyle() & ES_READONLY, 0u);
  o.Lyrovec().NastaviUstavljen(false);
}

TEST_F(OkvirTest, CommandsEnabledIdleSpeakingAndPaused) {
  TestniOkvir& o = Ustvari();
  auto omogocen = [&](UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&o, TRUE);
    return ui.m_bOmogocen != FALSE;
  };
  const UINT ukazi[] = {ID_BERI, ID_PREMOR, ID_USTAVI, ID_PREJSNJI_STAVEK, ID_PONOVI_STAVEK, ID_NASLEDNJI_STAVEK};
  const struct {
    const char* kaj;
    DWORD tek;
    bool ustavljen;
    bool omogoceni[6];
  } primeri[] = {
      {"idle", 0, false, {true, false, false, false, false, false}},
      {"done", SPRS_DONE, false, {true, false, false, false, false, false}},
      {"speaking", SPRS_IS_SPEAKING, false, {false, true, true, true, true, true}},
      // A pause stops the notifications: the saved state stays speaking.
      {"paused", SPRS_IS_SPEAKING, true, {false, true, true, true, true, true}},
      {"paused after the end", SPRS_DONE, true, {false, true, true, false, false, false}},
  };
  for (const auto& p : primeri) {
    o.ObdelajStanje(Stanje(p.tek, 0, 0, 0));
    o.Lyrovec().NastaviUstavljen(p.ustavljen);
    for (std::size_t i = 0; i < std::size(ukazi); ++i) EXPECT_EQ(omogocen(ukazi[i]), p.omogoceni[i]) << p.kaj << " " << i;
  }
  o.Lyrovec().NastaviUstavljen(false);
  // The two switches show their state as a check mark.
  CCmdUI ui;
  ui.m_nID = ID_VEDNO_NA_VRHU;
  ui.DoUpdate(&o, TRUE);
  EXPECT_EQ(ui.m_nKljukica, 0);
  o.NastaviVednoNaVrhu(TRUE);
  ui.DoUpdate(&o, TRUE);
  EXPECT_EQ(ui.m_nKljukica, 1);
}

// Read with the test engine, paced as a sound card would be: every word
// is selected in turn on the right characters (after a picture, around an
// emoji), read-only meanwhile, a viseme for each; at the end all of it.
TEST_F(OkvirTest, ReadingSelectsTheSpokenWords) {
  unsetenv("LYR_NULL_AUDIO_UNPACED");
  TestniOkvir& o = Ustvari();
  wxRichTextCtrl* k = o.pogled.Kontrola();
  k->SetValue(wxString::FromUTF8("ab"));
  k->SetInsertionPointEnd();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage slika(8, 8);
  slika.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
  k->WriteImage(slika);
  k->WriteText(wxString::FromUTF8("cd"));
  k->Newline();
  // Eight more words after them: a loaded machine may join several
  // notifications, and a longer reading still shows words in turn.
  k->WriteText(wxString::FromUTF8("e\xF0\x9F\x98\x80" "f gh ij kl mn op qr st uv wx"));
  ASSERT_EQ(k->GetLastPosition(), 36);
  o.OnBeri();
  EXPECT_EQ(o.BranoBesedilo(), u"ab cd\ne\U0001F600f gh ij kl mn op qr st uv wx");
  ASSERT_TRUE(Cakaj([&] { return !o.posnetki.empty() && o.posnetki.back().stanje.dwRunningState == SPRS_DONE; }));
  // Each word the notifications reported ("ab", "cd", "e😀f", "gh" by
  // their UTF-16 offsets) selected on its own characters, in order. A
  // busy machine may join notifications, so not every word need be seen.
  std::map<ULONG, std::pair<long, long>> besede = {{0, {0, 2}}, {3, {3, 5}}, {6, {6, 9}}, {11, {10, 12}}};
  for (long i = 0; i < 8; ++i) besede[static_cast<ULONG>(14 + 3 * i)] = {13 + 3 * i, 15 + 3 * i};
  std::set<ULONG> videne;
  ULONG prej = 0;
  for (const auto& p : o.posnetki) {
    if (p.stanje.dwRunningState != SPRS_IS_SPEAKING || p.stanje.ulInputWordLen == 0) continue;
    EXPECT_TRUE(p.samoBranje);
    const auto it = besede.find(p.stanje.ulInputWordPos);
    ASSERT_NE(it, besede.end()) << p.stanje.ulInputWordPos;
    EXPECT_EQ(p.izbira.zacetek, it->second.first) << it->first;
    EXPECT_EQ(p.izbira.konec, it->second.second) << it->first;
    EXPECT_GE(it->first, prej);
    prej = it->first;
    videne.insert(it->first);
  }
  EXPECT_GE(videne.size(), 2u);
  EXPECT_FALSE(o.posnetki.back().samoBranje);
  EXPECT_EQ(o.posnetki.back().izbira.zacetek, 0);
  EXPECT_EQ(o.posnetki.back().izbira.konec, 36);
  ASSERT_GE(o.obraz.vizemi.size(), 2u);
  EXPECT_EQ(o.obraz.vizemi.back(), 0u);
  EXPECT_NE(o.obraz.vizemi.front(), 0u);
}

// A plain text file with CR LF line ends: the word after a line end is
// selected on its own characters.
TEST_F(OkvirTest, CrLfTextSelectsTheRightCharacters) {
  unsetenv("LYR_NULL_AUDIO_UNPACED");
  TestniOkvir& o = Ustvari();
  ASSERT_TRUE(o.pogled.Nalozi("ena dva\r\ntri \xC4\x8D" "rv\r\n").Ok());
  o.OnBeri();
  ASSERT_TRUE(Cakaj([&] { return !o.posnetki.empty() && o.posnetki.back().stanje.dwRunningState == SPRS_DONE; }));
  std::vector<std::u16string> izbrane;
  wxRichTextCtrl* k = o.pogled.Kontrola();
  for (const auto& p : o.posnetki) {
    if (p.stanje.dwRunningState != SPRS_IS_SPEAKING || p.izbira.zacetek == p.izbira.konec) continue;
    const std::u16string beseda = plat::okna::IzWx(k->GetRange(p.izbira.zacetek, p.izbira.konec));
    if (izbrane.empty() || izbrane.back() != beseda) izbrane.push_back(beseda);
  }
  // In order (a busy machine may join notifications), and a word after
  // the line end among them.
  const std::vector<std::u16string> besede = {u"ena", u"dva", u"tri", u"črv"};
  std::size_t i = 0;
  for (const std::u16string& b : izbrane) {
    while (i < besede.size() && besede[i] != b) ++i;
    EXPECT_LT(i, besede.size()) << plat::Utf8FromUtf16(b);
  }
  EXPECT_TRUE(std::find(izbrane.begin(), izbrane.end(), u"tri") != izbrane.end() ||
              std::find(izbrane.begin(), izbrane.end(), u"črv") != izbrane.end());
}

// Pause holds the selection, speak stays off and resume goes on; stop
// ends the reading.
TEST_F(OkvirTest, PauseResumeStopAndSteps) {
  unsetenv("LYR_NULL_AUDIO_UNPACED");
  TestniOkvir& o = Ustvari();
  o.pogled.Kontrola()->SetValue(wxString::FromUTF8("Prvi stavek ima besede. Drugi stavek tudi. Tretji je zadnji."));
  o.OnBeri();
  ASSERT_TRUE(Cakaj([&] { return o.Govori() && o.pogled.GetSel().zacetek > 0; }));
  o.OnPremor();
  EXPECT_TRUE(o.Lyrovec().Ustavljen());
  Tece(100);
  const IzbiraBesedila izbira = o.pogled.GetSel();
  Tece(400);
  EXPECT_EQ(o.pogled.GetSel().zacetek, izbira.zacetek);
  EXPECT_TRUE(o.Govori());
  o.OnPremor();
  EXPECT_FALSE(o.Lyrovec().Ustavljen());
  // The next sentence: a word of the second sentence is selected.
  o.OnNaslednjiStavek();
  EXPECT_TRUE(Cakaj([&] { return o.pogled.GetSel().zacetek >= 24; }));
  o.OnUstavi();
  EXPECT_TRUE(Cakaj([&] { return !o.Govori(); }));
  EXPECT_EQ(o.pogled.GetStyle() & ES_READONLY, 0u);
  EXPECT_TRUE(app.skatla.besedila.empty());
}

// The frame's voice with chosen calls failing with a chosen result; every
// other call, and the failing ones' effects, are the real voice's.
class NeuspesenGlas final : public ISpVoice {
 public:
  explicit NeuspesenGlas(ISpVoice* pravi) : m_pPravi(pravi) {}
  HRESULT premor = S_OK;  // Pause and Resume
  HRESULT korak = S_OK;   // Skip
  HRESULT stanje = S_OK;  // GetStatus, after filling the record

  HRESULT QueryInterface(REFIID iid, void** object) override { return m_pPravi->QueryInterface(iid, object); }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT SetNotifyWindowMessage(HWND w, UINT m, WPARAM wp, LPARAM lp) override {
    return m_pPravi->SetNotifyWindowMessage(w, m, wp, lp);
  }
  HRESULT SetInterest(ULONGLONG i, ULONGLONG q) override { return m_pPravi->SetInterest(i, q); }
  HRESULT GetEvents(ULONG n, SPEVENT* e, ULONG* f) override { return m_pPravi->GetEvents(n, e, f); }
  HRESULT SetOutput(IUnknown* o, BOOL a) override { return m_pPravi->SetOutput(o, a); }
  HRESULT GetOutputObjectToken(ISpObjectToken** t) override { return m_pPravi->GetOutputObjectToken(t); }
  HRESULT GetOutputStream(ISpStreamFormat** s) override { return m_pPravi->GetOutputStream(s); }
  HRESULT Pause() override { return FAILED(premor) ? premor : m_pPravi->Pause(); }
  HRESULT Resume() override { return FAILED(premor) ? premor : m_pPravi->Resume(); }
  HRESULT SetVoice(ISpObjectToken* t) override { return m_pPravi->SetVoice(t); }
  HRESULT GetVoice(ISpObjectToken** t) override { return m_pPravi->GetVoice(t); }
  HRESULT Speak(const WCHAR* b, DWORD z, ULONG* n) override { return m_pPravi->Speak(b, z, n); }
  HRESULT GetStatus(SPVOICESTATUS* s, WCHAR** z) override {
    const HRESULT hr = m_pPravi->GetStatus(s, z);
    return FAILED(stanje) ? stanje : hr;
  }
  HRESULT Skip(const WCHAR* v, LONG k, ULONG* p) override {
    return FAILED(korak) ? korak : m_pPravi->Skip(v, k, p);
  }
  HRESULT SetRate(LONG r) override { return m_pPravi->SetRate(r); }
  HRESULT GetRate(LONG* r) override { return m_pPravi->GetRate(r); }
  HRESULT SetVolume(USHORT v) override { return m_pPravi->SetVolume(v); }
  HRESULT GetVolume(USHORT* v) override { return m_pPravi->GetVolume(v); }
  HRESULT WaitUntilDone(ULONG ms) override { return m_pPravi->WaitUntilDone(ms); }
  HRESULT IsUISupported(const WCHAR* t, void* d, ULONG n, BOOL* p) override {
    return m_pPravi->IsUISupported(t, d, n, p);
  }
  HRESULT DisplayUI(HWND w, const WCHAR* n, const WCHAR* t, void* d, ULONG b) override {
    return m_pPravi->DisplayUI(w, n, t, d, b);
  }

 private:
  ISpVoice* m_pPravi;
};

// Through the menu's commands while speaking: a failed pause and resume
// each show their box with the code (the pause flag turns all the same),
// and so does each failed sentence step.
TEST_F(OkvirTest, FailedPauseResumeAndStepsShowTheirBoxes) {
  TestniOkvir& o = Ustvari();
  NeuspesenGlas glas(o.Lyrovec().Glas());
  o.nadomestniGlas = &glas;
  o.ObdelajStanje(Stanje(SPRS_IS_SPEAKING, 0, 0, 0));
  glas.premor = E_OUTOFMEMORY;
  o.SendMessage(WM_COMMAND, ID_PREMOR);
  EXPECT_TRUE(o.Lyrovec().Ustavljen());
  o.SendMessage(WM_COMMAND, ID_PREMOR);
  EXPECT_FALSE(o.Lyrovec().Ustavljen());
  EXPECT_EQ(app.skatla.besedila, (std::vector<std::u16string>{u"82000024 8007000E", u"82000024 8007000E"}));

  app.skatla.besedila.clear();
  glas.korak = E_UNEXPECTED;
  for (UINT ukaz : {ID_PREJSNJI_STAVEK, ID_PONOVI_STAVEK, ID_NASLEDNJI_STAVEK}) o.SendMessage(WM_COMMAND, ukaz);
  EXPECT_EQ(app.skatla.besedila, std::vector<std::u16string>(3, u"82000025 8000FFFF"));
  // Working again, they show nothing.
  app.skatla.besedila.clear();
  glas.premor = glas.korak = S_OK;
  o.SendMessage(WM_COMMAND, ID_NASLEDNJI_STAVEK);
  o.SendMessage(WM_COMMAND, ID_PREMOR);
  o.SendMessage(WM_COMMAND, ID_PREMOR);
  EXPECT_TRUE(app.skatla.besedila.empty());
  o.nadomestniGlas = nullptr;
}

// A notification whose status cannot be read changes nothing: the saved
// status, the selection, the text's read-only state and the mouth stay,
// and no box is shown; read again, the voice's status applies.
TEST_F(OkvirTest, AFailedStatusReadChangesNothing) {
  TestniOkvir& o = Ustvari();
  o.pogled.Kontrola()->SetValue(wxString::FromUTF8("ena dva tri"));
  NeuspesenGlas glas(o.Lyrovec().Glas());
  o.nadomestniGlas = &glas;
  o.ObdelajStanje(Stanje(SPRS_IS_SPEAKING, 4, 3, 9));
  o.obraz.vizemi.clear();
  glas.stanje = E_FAIL;
  EXPECT_EQ(o.SendMessage(WM_OBVESTILO_SAPI), -1);
  EXPECT_EQ(o.ZadnjeStanje().dwRunningState, static_cast<DWORD>(SPRS_IS_SPEAKING));
  EXPECT_EQ(o.ZadnjeStanje().ulInputWordPos, 4u);
  EXPECT_EQ(o.ZadnjeStanje().VisemeId, 9u);
  EXPECT_EQ(o.pogled.GetSel().zacetek, 4);
  EXPECT_EQ(o.pogled.GetSel().konec, 7);
  EXPECT_NE(o.pogled.GetStyle() & ES_READONLY, 0u);
  EXPECT_TRUE(o.obraz.vizemi.empty());
  EXPECT_TRUE(o.posnetki.empty());
  EXPECT_TRUE(app.skatla.besedila.empty());
  // The voice has not spoken: read, its status ends the speaking state.
  glas.stanje = S_OK;
  EXPECT_EQ(o.SendMessage(WM_OBVESTILO_SAPI), 0);
  EXPECT_NE(o.ZadnjeStanje().dwRunningState, static_cast<DWORD>(SPRS_IS_SPEAKING));
  EXPECT_EQ(o.pogled.GetStyle() & ES_READONLY, 0u);
  o.nadomestniGlas = nullptr;
}

// A voice that cannot be made (COM not started on the thread, so the
// speech runtime's class cannot be reached): its box with the code, and
// no frame.
TEST_F(OkvirTest, AVoiceThatCannotBeMadeShowsItsBoxAndNoFrame) {
  plat::CoUninitialize();
  okvir = std::make_unique<TestniOkvir>();
  const BOOL ustvarjen = okvir->Create(u"Bralko");
  ASSERT_TRUE(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  EXPECT_FALSE(ustvarjen);
  EXPECT_EQ(okvir->Okno(), nullptr);
  EXPECT_EQ(okvir->Lyrovec().Glas(), nullptr);
  EXPECT_EQ(app.skatla.besedila, std::vector<std::u16string>{u"82000020 800401F0"});
}

// Volume and rate as another program sends them: 0, or -1 when refused.
TEST_F(OkvirTest, VolumeAndRateFromOtherPrograms) {
  TestniOkvir& o = Ustvari();
  EXPECT_EQ(o.SendMessage(WM_NASTAVI_GLASNOST, 0x10000 | 35), 0);
  USHORT glasnost = 0;
  o.Lyrovec().Glas()->GetVolume(&glasnost);
  EXPECT_EQ(glasnost, 35);
  EXPECT_EQ(o.SendMessage(WM_NASTAVI_GLASNOST, 101), -1);
  EXPECT_EQ(o.SendMessage(WM_NASTAVI_HITROST, static_cast<WPARAM>(static_cast<std::uint32_t>(-4))), 0);
  LONG hitrost = 0;
  o.Lyrovec().Glas()->GetRate(&hitrost);
  EXPECT_EQ(hitrost, -4);
}

// The start card's calls.
class ZapisVizitke : public Vizitka {
 public:
  bool ObstajaOkno() const override { return false; }
  void UniciOkno() override {}
  bool Prikazi(UINT cas, OknoAplikacije* stars) override {
    klici.push_back({cas, stars});
    return true;
  }
  bool PreTranslateMessage(const MSG&) override { return false; }
  void NastaviVerzijo(const std::u16string&) override {}
  std::vector<std::pair<UINT, OknoAplikacije*>> klici;
};

// The keyboard's menu commands reach the hidden bar; the activation greys
// it; the system menu's About item shows the card as an About card.
TEST_F(OkvirTest, MenuKeysActivationAndAbout) {
  TestniOkvir& o = Ustvari();
  ASSERT_NE(o.MenijskaVrstica(), nullptr);
  CMenuBar& vrstica = *o.MenijskaVrstica();
  // Alt+B ("&Branje", the third title): the bar opens it (its posted open
  // is taken back here, no menu loop runs in a test); a letter of no
  // title gets the default handling.
  EXPECT_EQ(o.SendMessage(WM_MENUCHAR, 'b', 0), -1);
  MSG s{};
  EXPECT_TRUE(plat::PeekMessageW(&s, vrstica.GetSafeHwnd(), WM_ODPRI_POJAVNI, WM_ODPRI_POJAVNI, PM_REMOVE));
  EXPECT_EQ(vrstica.Trenutna(), 2);
  EXPECT_EQ(o.SendMessage(WM_MENUCHAR, 'q', 0), 0);
  // Alt alone: keyboard menu mode on the first title, handled by the bar.
  o.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
  EXPECT_EQ(vrstica.VrociGumb(), 0);
  vrstica.NastaviVrocoPostavko(-1);
  o.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(vrstica.Aktivno());
  o.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(vrstica.Aktivno());

  ZapisVizitke vizitka;
  app.m_pVizitka = &vizitka;
  o.SendMessage(WM_SYSCOMMAND, ID_APP_ABOUT | 0x3, 0);
  ASSERT_EQ(vizitka.klici.size(), 1u);
  EXPECT_EQ(vizitka.klici[0].first, 0u);
  EXPECT_EQ(vizitka.klici[0].second, &o.Program());
  app.m_pVizitka = nullptr;
  // The system menu holds the application base's items, About last.
  ASSERT_FALSE(o.Program().Meni().Postavke().empty());
  EXPECT_EQ(o.Program().Meni().Postavke().back().id, ID_APP_ABOUT);
}

// Runs a program to its end; its exit code.
int Pozeni(std::vector<std::string> argumenti) {
  std::vector<char*> kazalci;
  for (std::string& a : argumenti) kazalci.push_back(a.data());
  kazalci.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, kazalci[0], nullptr, nullptr, kazalci.data(), environ) != 0) return -1;
  int stanje = 0;
  waitpid(pid, &stanje, 0);
  return WIFEXITED(stanje) ? WEXITSTATUS(stanje) : -1;
}

// The same from another program: only 0x411 and 0x412 are taken, never
// the notification or a command.
TEST_F(OkvirTest, VolumeAndRateSentByAnotherProgram) {
  TestniOkvir& o = Ustvari();
  Tece(100);
  ASSERT_EQ(Pozeni({LYR_POSLJI_PATH, "0x411", "25"}), 0);
  ASSERT_EQ(Pozeni({LYR_POSLJI_PATH, "0x412", "-3"}), 0);
  USHORT glasnost = 0;
  LONG hitrost = 0;
  EXPECT_TRUE(Cakaj([&] {
    o.Lyrovec().Glas()->GetVolume(&glasnost);
    o.Lyrovec().Glas()->GetRate(&hitrost);
    return glasnost == 25 && hitrost == -3;
  }));
  o.pogled.Kontrola()->SetValue(wxString::FromUTF8("Ne beri."));
  ASSERT_EQ(Pozeni({LYR_POSLJI_PATH, "0x410", "0"}), 0);
  ASSERT_EQ(Pozeni({LYR_POSLJI_PATH, std::to_string(WM_COMMAND), std::to_string(ID_BERI)}), 0);
  ASSERT_EQ(Pozeni({LYR_POSLJI_PATH, "0x411", "60"}), 0);
  EXPECT_TRUE(Cakaj([&] { return o.Lyrovec().Glas()->GetVolume(&glasnost) == S_OK && glasnost == 60; }));
  Tece(200);
  EXPECT_TRUE(o.posnetki.empty());
  EXPECT_TRUE(o.BranoBesedilo().empty());
  // Another program's name finds no window.
  EXPECT_EQ(Pozeni({LYR_POSLJI_PATH, "--name", "Drugi", "0x411", "5"}), 1);
}

// A second program that owns the clipboard with a text, until killed.
class Xclip {
 public:
  explicit Xclip(const std::string& datoteka) {
    const char* argumenti[] = {"xclip", "-quiet", "-selection", "clipboard", "-i", datoteka.c_str(), nullptr};
    if (posix_spawnp(&m_pid, "xclip", nullptr, nullptr, const_cast<char**>(argumenti), environ) != 0) m_pid = 0;
  }
  ~Xclip() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  bool Tece() const { return m_pid > 0; }

 private:
  pid_t m_pid = 0;
};

// Joining reads nothing; each copy in another program replaces the text
// and reads it, also while the text is read-only from speaking; the chain
// is left when the window goes, the setting kept for the next start.
TEST_F(OkvirTest, FollowingTheClipboard) {
  unsetenv("LYR_NULL_AUDIO_UNPACED");
  TestniOkvir& o = Ustvari();
  o.pogled.Kontrola()->SetValue(wxString::FromUTF8("Prej."));
  EXPECT_FALSE(o.NastaviSpremljanjeOdlozisca(TRUE));
  EXPECT_EQ(plat::okna::PrviPregledovalnik(), o.GetSafeHwnd());
  Tece(300);
  EXPECT_EQ(Besedilo(), u"Prej.");
  EXPECT_TRUE(o.BranoBesedilo().empty());

  const std::string prva = Path("prva.txt");
  std::ofstream(prva) << "Besedilo iz odlo\xC5\xBEi\xC5\xA1\xC4\x8D" "a, dolgo dovolj za branje.";
  {
    Xclip kopija(prva);
    ASSERT_TRUE(kopija.Tece());
    ASSERT_TRUE(Cakaj([&] { return o.Govori(); }));
    EXPECT_EQ(Besedilo(), u"Besedilo iz odložišča, dolgo dovolj za branje.");
    EXPECT_EQ(o.BranoBesedilo(), Besedilo());
    EXPECT_NE(o.pogled.GetStyle() & ES_READONLY, 0u);
    // Read-only while speaking: the next copy still replaces it.
    const std::string druga = Path("druga.txt");
    std::ofstream(druga) << "Druga kopija.";
    Xclip naslednja(druga);
    ASSERT_TRUE(Cakaj([&] { return Besedilo() == u"Druga kopija."; }));
    EXPECT_TRUE(Cakaj([&] { return o.BranoBesedilo() == u"Druga kopija."; }));
  }
  EXPECT_TRUE(app.skatla.besedila.empty());
  o.DestroyWindow();
  EXPECT_EQ(plat::okna::PrviPregledovalnik(), nullptr);
  EXPECT_EQ(app.GetProfileInt(u"", u"SpremljajOdlozisce", 0), 1u);
  // The next start joins again, and the switch off leaves the chain.
  TestniOkvir& nov = Ustvari();
  EXPECT_TRUE(nov.SpremljaOdlozisce());
  EXPECT_EQ(plat::okna::PrviPregledovalnik(), nov.GetSafeHwnd());
  nov.OnSpremljajOdlozisce();
  EXPECT_EQ(plat::okna::PrviPregledovalnik(), nullptr);
}

// The chain passes a leaving window on and forwards the copies.
TEST_F(OkvirTest, TheChainPassesMessagesOn) {
  TestniOkvir& o = Ustvari();
  CWnd drugi;
  std::vector<UINT> prejeto;
  drugi.NaSporocilo(WM_DRAWCLIPBOARD, [&](WPARAM, LPARAM) -> LRESULT {
    prejeto.push_back(WM_DRAWCLIPBOARD);
    return 0;
  });
  drugi.NaSporocilo(WM_CHANGECBCHAIN, [&](WPARAM, LPARAM) -> LRESULT {
    prejeto.push_back(WM_CHANGECBCHAIN);
    return 0;
  });
  ASSERT_TRUE(drugi.Pripni(new wxPanel(o.Okvir(), wxID_ANY)));
  // The other window joins first: the frame finds it as its next viewer.
  EXPECT_EQ(plat::okna::SetClipboardViewer(drugi.GetSafeHwnd()), nullptr);
  o.NastaviSpremljanjeOdlozisca(TRUE);
  Tece(100);
  prejeto.clear();
  o.SendMessage(WM_DRAWCLIPBOARD);  // the skip flag was used by joining
  EXPECT_EQ(prejeto, std::vector<UINT>{WM_DRAWCLIPBOARD});
  // A third window leaving behind the next one: passed on.
  o.SendMessage(WM_CHANGECBCHAIN, 0x1234, 0);
  EXPECT_EQ(prejeto.back(), WM_CHANGECBCHAIN);
  // The next one itself leaving: the frame takes the one after it (none).
  prejeto.clear();
  plat::okna::ChangeClipboardChain(drugi.GetSafeHwnd(), nullptr);
  o.SendMessage(WM_DRAWCLIPBOARD);
  EXPECT_TRUE(prejeto.empty());
  o.NastaviSpremljanjeOdlozisca(FALSE);
  EXPECT_EQ(plat::okna::PrviPregledovalnik(), nullptr);
}

// No with the box ticked keeps the frame and never asks again; Yes
// unticked closes and asks the next time; the reset asks again.
TEST_F(OkvirTest, TheExitQuestion) {
  TestniOkvir& o = Ustvari();
  app.skatla.odgovor = static_cast<int>(IDNO | MB_NE_SPRASUJ);
  o.SendMessage(WM_CLOSE);
  ASSERT_NE(o.Okno(), nullptr);
  ASSERT_EQ(app.skatla.besedila.size(), 1u);
  EXPECT_EQ(app.skatla.besedila[0], CFrameWnd::NizVira(IDS_VPRASANJE_IZHOD));
  EXPECT_EQ(app.skatla.vrste[0], 0x80000124u);
  EXPECT_EQ(app.GetProfileInt(u"Opozorila", u"OpIzhod", 0), 1u);
  o.SendMessage(WM_CLOSE);
  EXPECT_EQ(o.Okno(), nullptr);
  EXPECT_EQ(app.skatla.besedila.size(), 1u);

  app.WriteProfileInt(u"Opozorila", u"OpIzhod", 0);  // the reset of warnings
  TestniOkvir& drugi = Ustvari();
  app.skatla.odgovor = IDYES;
  drugi.SendMessage(WM_CLOSE);
  EXPECT_EQ(drugi.Okno(), nullptr);
  EXPECT_EQ(app.skatla.besedila.size(), 2u);
  EXPECT_EQ(app.GetProfileInt(u"Opozorila", u"OpIzhod", 9), 0u);
  // A box that cannot be shown neither keeps the frame nor stops asking.
  TestniOkvir& tretji = Ustvari();
  app.skatla.odgovor = -1;
  tretji.SendMessage(WM_CLOSE);
  EXPECT_EQ(tretji.Okno(), nullptr);
  EXPECT_EQ(app.GetProfileInt(u"Opozorila", u"OpIzhod", 9), 0u);
}

// SIGTERM ends the session: the frame closes without the question and
// saves its settings and placement.
TEST_F(OkvirTest, SigtermClosesAndSaves) {
  TestniOkvir& o = Ustvari();
  o.NastaviVednoNaVrhu(TRUE);
  o.Lyrovec().Glas()->SetVolume(42);
  raise(SIGTERM);
  EXPECT_TRUE(Cakaj([&] { return o.Okno() == nullptr; }));
  EXPECT_TRUE(app.skatla.besedila.empty());
  EXPECT_EQ(app.GetProfileInt(u"", u"VednoNaVrhu", 0), 1u);
  EXPECT_EQ(app.GetProfileInt(u"", u"Glasnost", 0), 42u);
  std::vector<BYTE> polozaj;
  EXPECT_TRUE(app.GetProfileBinary(u"ZMFC", u"WindowPlacement", &polozaj));
  // The loop's end was asked for; take it so the next tests run on.
  MSG s{};
  while (plat::PeekMessageW(&s, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST_F(OkvirTest, SizeTopBandStatusBarAndIcons) {
  TestniOkvir& o = Ustvari();
  Tece(100);
  EXPECT_EQ(o.Okvir()->GetSize(), wxSize(550, 400));
  o.MoveWindow(10, 10, 100, 50);
  Tece(100);
  EXPECT_GE(o.Okvir()->GetSize().x, kNajmanjsaSirina);
  EXPECT_GE(o.Okvir()->GetSize().y, kNajmanjsaVisina);

  EXPECT_FALSE(o.NastaviVednoNaVrhu(TRUE));
  EXPECT_TRUE(o.JeNaVrhu());
  EXPECT_TRUE(o.NastaviVednoNaVrhu(FALSE));
  EXPECT_FALSE(o.JeNaVrhu());

  CStatusBar& vrstica = o.StatusnaVrstica();
  EXPECT_EQ(vrstica.CommandToIndex(ID_INDICATOR_SCRL), 3);
  EXPECT_EQ(o.GetMessageText(), CFrameWnd::NizVira(AFX_IDS_IDLEMESSAGE));
  // The Caps Lock indicator follows the X server's lock, switched by a
  // second program, at the bar's idle update.
  ASSERT_FALSE(TipkaVklopljena(VK_CAPITAL));
  EXPECT_TRUE(Cakaj([&] { return vrstica.GetPaneText(1).empty(); }));
  struct Zaklep {
    bool Preklopi() const { return std::system("xdotool key Caps_Lock") == 0; }
    ~Zaklep() {
      if (TipkaVklopljena(VK_CAPITAL)) Preklopi();
    }
  } zaklep;
  ASSERT_TRUE(zaklep.Preklopi());
  EXPECT_TRUE(Cakaj([&] { return vrstica.GetPaneText(1) == u"VEL"; }));
  ASSERT_TRUE(zaklep.Preklopi());
  EXPECT_TRUE(Cakaj([&] { return vrstica.GetPaneText(1).empty(); }));

  EXPECT_EQ(o.MalaIkona().GetWidth(), 16);
  EXPECT_EQ(o.VelikaIkona().GetWidth(), 32);
}

}  // namespace
}  // namespace okvir_test
