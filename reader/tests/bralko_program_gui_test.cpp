// The reader as a user meets it: the program's own frame, view, bars,
// splitter and head over a real voice, driven by the toolkit's input
// simulator. The layout; a document read aloud with its words selected in
// order; steps, pause and the volume while speaking; a WAV file in the
// chosen format and the volume's effect on it; Alt+letter and the volume
// sent by another program. Pictures: build/screens/reader-<case>.png.
#include <fcntl.h>
#include <spawn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "platform/speech/speech_api.h"
#include "reader/tests/program_fixture.h"
#include "reader/volume_rate_bar.h"
#include "uiext/gallery/gallery.h"
#include "uiext/okna/menu_bar.h"
#include "uiext/okna/popup_menu.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

extern char** environ;

// The screen capture's failures fail the test.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace program_test {
namespace {

std::string Utf8(const std::u16string& s) { return plat::Utf8FromUtf16(s); }

// A small picture as RTF's hexadecimal PNG.
std::string SlikaRtf() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage slika(12, 12);
  slika.SetRGB(wxRect(0, 0, 12, 12), 200, 40, 40);
  wxMemoryOutputStream tok;
  slika.SaveFile(tok, wxBITMAP_TYPE_PNG);
  std::string bajti(tok.GetSize(), '\0');
  tok.CopyTo(bajti.data(), bajti.size());
  std::string hex;
  static const char kCifre[] = "0123456789abcdef";
  for (unsigned char c : bajti) {
    hex += kCifre[c >> 4];
    hex += kCifre[c & 15];
  }
  return "{\\pict\\pngblip\\picw12\\pich12 " + hex + "}";
}

int PeakOf(const std::vector<std::uint8_t>& podatki) {
  int najvec = 0;
  for (std::size_t i = 0; i + 1 < podatki.size(); i += 2)
    najvec = std::max(najvec, std::abs(static_cast<int>(static_cast<std::int16_t>(podatki[i] | (podatki[i + 1] << 8)))));
  return najvec;
}

// The volume slider moved by the keyboard to a position.
void PremakniGlasnost(CBralkoFrame& okvir, int cilj) {
  CSliderCtrlEx& drsnik = okvir.ReBar().OrodniDlg().Glasnost();
  const wxRect r = drsnik.Okno()->GetScreenRect();
  Klikni(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
  wxUIActionSimulator simulator;
  for (int i = 0; i < 250 && drsnik.GetPos() != cilj; ++i) {
    simulator.Char(drsnik.GetPos() < cilj ? WXK_RIGHT : WXK_LEFT);
    Tece(5);
  }
}

// The frame where pictures of it are taken: the same place and size in
// every case.
void Postavi(Program& p) {
  p.Okvir()->MoveWindow(40, 40, 720, 480);
  Tece(400);
}

TEST_F(ProgramTest, TheWindowsLayout) {
  Program p({});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  // The application's title alone, the view the active one, the head beside it.
  EXPECT_EQ(o.GetWindowText(), u"Bralko");
  ASSERT_NE(p.Pogled(), nullptr);
  EXPECT_EQ(static_cast<CView*>(p.Pogled()), o.GetActiveView());
  ASSERT_NE(p.Glava(), nullptr);
  EXPECT_EQ(p.Pogled()->m_pisava.GetFaceName(), "Comic Neue");

  // Both tool bars on the first row, the volume and rate bar below them;
  // the view and the head share the width.
  const wxRect a = o.ReBar().OrodjaA().Okno()->GetScreenRect();
  const wxRect b = o.ReBar().OrodjaB().Okno()->GetScreenRect();
  const wxRect d = o.ReBar().OrodniDlg().Okno()->GetScreenRect();
  EXPECT_LT(a.GetRight(), b.GetLeft());
  EXPECT_GE(d.GetTop(), std::max(a.GetBottom(), b.GetBottom()));
  const wxRect v = p.Pogled()->Okno()->GetScreenRect();
  const wxRect g = p.Glava()->Okno()->GetScreenRect();
  EXPECT_GE(v.GetTop(), d.GetBottom());
  EXPECT_LT(v.GetRight(), g.GetLeft());
  EXPECT_LE(std::abs(v.width - g.width), 12) << v.width << " " << g.width;

  wxImage slika;
  ASSERT_TRUE(PosnemiObmocje(o.Okno()->GetScreenRect(), LYR_SCREENS_DIR "/reader-layout.png", &slika));
  // The head's background at its top left corner, light grey.
  const wxPoint kot = g.GetTopLeft() - o.Okno()->GetScreenRect().GetTopLeft() + wxPoint(4, 4);
  EXPECT_EQ(slika.GetRed(kot.x, kot.y), 0xBF);
  EXPECT_EQ(slika.GetGreen(kot.x, kot.y), 0xBF);
  EXPECT_EQ(slika.GetBlue(kot.x, kot.y), 0xBF);
  EXPECT_TRUE(p.skatle.m_aBesedila.empty()) << Utf8(p.skatle.m_aBesedila.front());
}

// What sampling the reading saw.
struct Vzorec {
  long od, do_;
  bool samoBranje;
  DWORD vizem;
};

// Samples the selection, the read-only state and the head's mouth every
// 50 ms until the reading ends; a picture of the first moment with a word
// selected and the mouth open.
std::vector<Vzorec> Vzorci(Program& p, const std::string& slikaMed, bool* posneto) {
  std::vector<Vzorec> vzorci;
  CBralkoFrame& o = *p.Okvir();
  bool zacel = false;
  *posneto = false;
  const auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < konec) {
    Tece(50);
    const IzbiraBesedila s = p.Pogled()->GetSel();
    const bool samoBranje = (p.Pogled()->GetStyle() & ES_READONLY) != 0;
    vzorci.push_back({s.zacetek, s.konec, samoBranje, p.Glava()->m_nVizem});
    if (o.Govori()) zacel = true;
    if (zacel && !*posneto && o.Govori() && s.konec > s.zacetek && s.konec - s.zacetek < 12 &&
        p.Glava()->m_nVizem != 0) {
      wxImage slika;
      const wxRect okno = o.Okno()->GetScreenRect();
      p.Kontrola()->Update();
      const bool slikano = PosnemiObmocje(okno, slikaMed, &slika);
      // A word that moved on meanwhile: the next one is taken.
      const IzbiraBesedila potem = p.Pogled()->GetSel();
      if (slikano && potem.zacetek == s.zacetek && potem.konec == s.konec) {
        // The selection's highlight lies inside the selected word.
        const wxPoint prvi = p.Pogled()->PolozajZnaka(s.zacetek), zadnji = p.Pogled()->PolozajZnaka(s.konec);
        const wxPoint tocka(zadnji.y == prvi.y ? (prvi.x + zadnji.x) / 2 : prvi.x + 4, prvi.y + 10);
        const wxPoint naZaslonu = p.Kontrola()->ClientToScreen(tocka) - okno.GetTopLeft();
        const wxColour barva(slika.GetRed(naZaslonu.x, naZaslonu.y), slika.GetGreen(naZaslonu.x, naZaslonu.y),
                             slika.GetBlue(naZaslonu.x, naZaslonu.y));
        EXPECT_NE(barva, *wxWHITE) << "at " << naZaslonu.x << "," << naZaslonu.y;
        *posneto = true;
      }
    }
    if (zacel && !o.Govori()) break;
  }
  return vzorci;
}

// A Slovene document with a picture, read aloud: the words selected in
// order (also after the picture) while the text is read-only and the mouth
// moves; at the end the whole text selected and the mouth closed.
TEST_F(ProgramTest, ADocumentReadAloudSelectsItsWordsInOrder) {
  const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Danes je lep dan. " + SlikaRtf() +
                          " Sonce sije na \\u269?rne \\u353?kornje in \\u382?abe.\\par}";
  Program p({Datoteka("dan.rtf", rtf)});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  EXPECT_EQ(o.GetWindowText(), u"Bralko");
  const std::u16string besedilo = p.Besedilo();
  EXPECT_NE(besedilo.find(u"črne škornje in žabe."), std::u16string::npos) << Utf8(besedilo);
  ASSERT_TRUE(p.skatle.m_aBesedila.empty()) << Utf8(p.skatle.m_aBesedila.front());
  wxRichTextCtrl* k = p.Kontrola();
  const long zadnji = k->GetLastPosition();

  const wxPoint beri = SredinaGumba(o, ID_BERI);
  ASSERT_NE(beri, wxDefaultPosition);
  Klikni(beri);
  bool posneto = false;
  const std::vector<Vzorec> vzorci = Vzorci(p, LYR_SCREENS_DIR "/reader-speaking.png", &posneto);
  EXPECT_TRUE(posneto);
  ASSERT_FALSE(o.Govori());
  EXPECT_TRUE(p.skatle.m_aBesedila.empty()) << Utf8(p.skatle.m_aBesedila.front());

  // Each selection while speaking is one word of the text, in order.
  std::set<std::string> besede;
  std::set<DWORD> vizemi;
  long prej = -1;
  bool poSliki = false;
  const long slika = static_cast<long>(besedilo.find(u"Sonce"));
  for (const Vzorec& v : vzorci) {
    if (v.od == 0 && v.do_ >= zadnji) continue;  // the whole text: before and after
    if (v.do_ <= v.od) continue;
    EXPECT_TRUE(v.samoBranje);
    const std::string beseda = k->GetRange(v.od, v.do_).utf8_string();
    EXPECT_EQ(beseda.find(' '), std::string::npos) << beseda;
    EXPECT_GE(v.od, prej) << beseda;
    prej = v.od;
    besede.insert(beseda);
    vizemi.insert(v.vizem);
    if (slika > 0 && v.od > slika) poSliki = true;
  }
  EXPECT_GE(besede.size(), 5u);
  EXPECT_TRUE(poSliki);
  EXPECT_GE(vizemi.size(), 2u);
  // The end: editable, all selected, the mouth closed.
  ASSERT_FALSE(vzorci.empty());
  EXPECT_FALSE(vzorci.back().samoBranje);
  EXPECT_EQ(vzorci.back().od, 0);
  EXPECT_EQ(vzorci.back().do_, zadnji);
  EXPECT_EQ(p.Glava()->m_nVizem, 0u);
}

// A plain text with CR LF line ends opens whole.
TEST_F(ProgramTest, APlainTextWithCrLfOpensWhole) {
  Program p({Datoteka("vrstice.txt", "Prva vrstica \xC4\x8D\r\nDruga vrstica \xC5\xA1\r\nTretja \xC5\xBE\r\n")});
  ASSERT_TRUE(p.Zacni());
  const std::u16string pricakovano = u"Prva vrstica č\nDruga vrstica š\nTretja ž";
  EXPECT_EQ(p.Besedilo().substr(0, pricakovano.size()), pricakovano);
}

// F5 speaks and F7 stops; next sentence moves on; a pause holds the
// selection and resuming goes on; the volume slider moved while speaking
// reaches the voice at once.
TEST_F(ProgramTest, StepsPauseAndTheVolumeWhileSpeaking) {
  Program p({Datoteka("stavki.txt",
                      "Prvi stavek ima nekaj besed in traja. Drugi stavek je tu. Tretji stavek pride nazadnje.")});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  ISpVoice* glas = o.Lyrovec().Glas();
  ASSERT_NE(glas, nullptr);
  // F5 in the text speaks.
  const wxRect v = p.Pogled()->Okno()->GetScreenRect();
  Klikni(wxPoint(v.x + v.width / 2, v.y + v.height / 2));
  wxUIActionSimulator simulator;
  simulator.Char(WXK_F5);
  ASSERT_TRUE(Cakaj([&] { return o.Govori() && o.ZadnjeStanje().ulInputWordLen > 0; }));
  EXPECT_EQ(o.ZadnjeStanje().ulInputSentPos, 0u);

  Klikni(SredinaGumba(o, ID_NASLEDNJI_STAVEK));
  EXPECT_TRUE(Cakaj([&] { return o.ZadnjeStanje().ulInputWordPos >= 38; })) << o.ZadnjeStanje().ulInputWordPos;

  Klikni(SredinaGumba(o, ID_PREMOR));
  EXPECT_TRUE(o.Lyrovec().Ustavljen());
  Tece(300);
  const IzbiraBesedila drzi = p.Pogled()->GetSel();
  Tece(500);
  EXPECT_EQ(p.Pogled()->GetSel().zacetek, drzi.zacetek);
  // Paused, the volume still moves the voice.
  PremakniGlasnost(o, 30);
  USHORT glasnost = 0;
  EXPECT_EQ(glas->GetVolume(&glasnost), S_OK);
  EXPECT_EQ(glasnost, 30);
  Klikni(SredinaGumba(o, ID_PREMOR));
  EXPECT_FALSE(o.Lyrovec().Ustavljen());
  EXPECT_TRUE(Cakaj([&] { return p.Pogled()->GetSel().zacetek != drzi.zacetek; }));
  PremakniGlasnost(o, 80);
  EXPECT_EQ(glas->GetVolume(&glasnost), S_OK);
  EXPECT_EQ(glasnost, 80);
  // F7 over the text stops.
  wxUIActionSimulator().MouseMove(wxPoint(v.x + v.width / 2, v.y + v.height / 2));
  Tece(60);
  wxUIActionSimulator().Char(WXK_F7);
  EXPECT_TRUE(Cakaj([&] { return !o.Govori(); }));
  EXPECT_TRUE(p.skatle.m_aBesedila.empty()) << Utf8(p.skatle.m_aBesedila.front());
}

// Repeat, previous and next sentence by the frame's commands, sent as its
// buttons send them at moments taken from the voice's own events: repeat
// in the middle of a sentence, and each of the three at the end of the
// pause after it, when the engine already prepares the next sentence
// while the listener hears the pause and the view shows the last word.
// Each goes from the sentence heard, never from the one being prepared.
TEST_F(ProgramTest, SentenceStepsGoFromTheSentenceHeardAlsoInThePauseAfterIt) {
  if (!PraviStroj()) GTEST_SKIP() << "the test engine prepares nothing between sentences";
  // The third sentence is long, so that preparing it takes a while (in the
  // test build a second and more), the time in which the steps are sent.
  const std::u16string besedilo =
      u"Dober dan. Danes gremo z avtom na dolg izlet v hribe. Jutri bo ves dan deževalo, zato bomo "
      u"ostali doma, brali knjige, pekli kruh in pisali pisma prijateljem, ki živijo daleč "
      u"od nas, v drugih mestih in drugih državah, kjer jih že dolgo nismo obiskali, čeprav smo jim "
      u"že lani obljubili, da pridemo poleti, ko bodo dnevi dolgi in vreme lepo, na morje ali v gore, "
      u"kjer bi skupaj hodili po gozdovih, plavali v jezerih, kuhali večerje na prostem in se pogovarjali "
      u"pozno v noč o vsem, kar se je zgodilo v letih, odkar smo se nazadnje videli v starem mestu ob reki, "
      u"kjer smo kot otroci lovili ribe, gradili splave iz starih desk in jih spuščali po vodi do mlina, "
      u"ki je stal na drugem bregu pod visokim hribom s cerkvijo, kamor smo ob nedeljah hodili na kosilo. "
      u"Konec je tu.";
  const auto Mesto = [&](const char16_t* beseda) { return static_cast<LPARAM>(besedilo.find(beseda)); };
  const LPARAM prva = 0, druga = Mesto(u"Danes"), sredina = Mesto(u"na dolg"), zadnja = Mesto(u"hribe"),
               tretja = Mesto(u"Jutri");
  Program p({Datoteka("koraki.txt", Utf8(besedilo))});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  ISpVoice* glas = o.Lyrovec().Glas();
  ASSERT_NE(glas, nullptr);
  // Sentences, words and phonemes also queued for the test; the frame
  // reads the status.
  const ULONGLONG vrsta = SPFEI(SPEI_SENTENCE_BOUNDARY) | SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_PHONEME);
  ASSERT_EQ(glas->SetInterest(SPFEI(SPEI_START_INPUT_STREAM) | SPFEI(SPEI_END_INPUT_STREAM) | SPFEI(SPEI_VISEME) |
                                  vrsta | SPFEI_FLAGCHECK,
                              vrsta | SPFEI_FLAGCHECK),
            S_OK);
  o.SendMessage(WM_COMMAND, ID_BERI);
  const struct {
    const char* kaj;
    UINT ukaz;
    bool vPremoru;  // at the end of the pause after the second sentence, else in its middle
    LPARAM naprej;  // the sentence read next
  } koraki[] = {
      {"repeat in the middle", ID_PONOVI_STAVEK, false, druga},
      {"repeat at the end of the pause after it", ID_PONOVI_STAVEK, true, druga},
      {"previous there", ID_PREJSNJI_STAVEK, true, prva},
      {"next there", ID_NASLEDNJI_STAVEK, true, tretja},
  };
  for (const auto& k : koraki) {
    SCOPED_TRACE(k.kaj);
    // The moment at the end of the pause lies in the time the engine takes
    // to prepare the next sentence, which a fast build makes short (50 to
    // 110 ms in a release build on a busy machine): when the next sentence
    // began before the step, Previous takes the reading back to the second
    // sentence and its pause comes again.
    int prepozno = 0;
    SPEVENT e;
    ULONG n = 0;
    for (;;) {
      bool vZadnji = false;
      std::optional<std::chrono::steady_clock::time_point> trenutek;
      ASSERT_TRUE(Cakaj(
          [&] {
            while (!trenutek && glas->GetEvents(1, &e, &n) == S_OK && n == 1) {
              if (e.eEventId == SPEI_WORD_BOUNDARY && !k.vPremoru && e.lParam == sredina)
                trenutek = std::chrono::steady_clock::now();
              if (e.eEventId == SPEI_WORD_BOUNDARY) vZadnji = e.lParam == zadnja;
              // The pause's event comes once the device has taken its first
              // piece of audio (pieces of 20 ms, taken 40 ms before they are
              // heard); its length later the device has taken all of it, so
              // the engine has written the sentence and prepares the next
              // one. By the audio taken, not by what is heard, which comes
              // after the next sentence's event when that is ready in time.
              if (k.vPremoru && vZadnji && e.eEventId == SPEI_PHONEME && (e.lParam & 0xFFFF) == 4)
                trenutek = std::chrono::steady_clock::now() + std::chrono::milliseconds((e.wParam >> 16) & 0xFFFF);
            }
            return trenutek && std::chrono::steady_clock::now() >= *trenutek;
          },
          60000))
          << "the moment never came";
      // Nothing of the next sentence yet: the moment is in the time asked for.
      bool naslednjaZe = false;
      while (glas->GetEvents(1, &e, &n) == S_OK && n == 1)
        naslednjaZe = naslednjaZe || (e.eEventId == SPEI_SENTENCE_BOUNDARY && e.lParam == tretja);
      if (!naslednjaZe) break;
      ASSERT_LT(++prepozno, 5) << "the next sentence began before the step every time: the moment came too late";
      o.SendMessage(WM_COMMAND, ID_PREJSNJI_STAVEK);
      ASSERT_TRUE(Cakaj([&] { return o.ZadnjeStanje().ulInputSentPos == static_cast<ULONG>(druga); }));
    }
    if (k.vPremoru) {
      EXPECT_EQ(o.ZadnjeStanje().ulInputWordPos, static_cast<ULONG>(zadnja));
    }
    o.SendMessage(WM_COMMAND, k.ukaz);
    // The next sentence begun is the one asked for.
    std::optional<LPARAM> naslednja;
    ASSERT_TRUE(Cakaj([&] {
      while (!naslednja && glas->GetEvents(1, &e, &n) == S_OK && n == 1)
        if (e.eEventId == SPEI_SENTENCE_BOUNDARY) naslednja = e.lParam;
      return naslednja.has_value();
    }));
    EXPECT_EQ(*naslednja, k.naprej);
    EXPECT_TRUE(Cakaj([&] { return o.ZadnjeStanje().ulInputSentPos == static_cast<ULONG>(k.naprej); }));
  }
  o.SendMessage(WM_COMMAND, ID_USTAVI);
  EXPECT_TRUE(Cakaj([&] { return !o.Govori(); }));
  EXPECT_TRUE(p.skatle.m_aBesedila.empty());
}

// With the output set to a WAV file, Speak writes the file in the chosen
// format; the volume slider at 50 gives about half the amplitude of 100.
TEST_F(ProgramTest, AWavFileInTheChosenFormatAndTheVolumesAmplitude) {
  Program p({Datoteka("kratko.txt", "Dober dan, kako ste?")});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  const std::string wav = (m_Koren / "izhod.wav").string();
  int vrhovi[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    PremakniGlasnost(o, i == 0 ? 100 : 50);
    ASSERT_EQ(o.ReBar().OrodniDlg().Glasnost().GetPos(), i == 0 ? 100 : 50);
    ASSERT_EQ(o.Lyrovec().IzberiIzhod(true, plat::Utf16FromUtf8(wav).c_str(), SPSF_22kHz16BitMono), S_OK);
    Klikni(SredinaGumba(o, ID_BERI));
    // Writing a file is synchronous: the click returned when it was written.
    ASSERT_TRUE(Cakaj([&] { return fs::exists(wav) && fs::file_size(wav) > 1000 && !o.Govori(); }));
    Tece(200);
    std::ifstream vhod(wav, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(vhod)), std::istreambuf_iterator<char>());
    ASSERT_GT(b.size(), 44u);
    EXPECT_EQ(b[22] | (b[23] << 8), 1);                                       // mono
    EXPECT_EQ(b[24] | (b[25] << 8) | (b[26] << 16), 22050);                   // 22 kHz
    EXPECT_EQ(b[34] | (b[35] << 8), 16);                                      // 16 bits
    vrhovi[i] = PeakOf(std::vector<std::uint8_t>(b.begin() + 44, b.end()));
    // Read back by the audio tools, where the machine has them.
    std::string soxi;
    if (Pozeni("soxi -r " + wav + " 2>/dev/null", &soxi) == 0 && Pozeni("soxi -b " + wav, &soxi) == 0 &&
        Pozeni("soxi -c " + wav, &soxi) == 0) {
      EXPECT_EQ(soxi, "22050\n16\n1\n");
    }
    fs::remove(wav);
  }
  ASSERT_GT(vrhovi[0], 1000);
  const double razmerje = static_cast<double>(vrhovi[1]) / vrhovi[0];
  EXPECT_NEAR(razmerje, 0.5, 0.1) << vrhovi[0] << " " << vrhovi[1];
  EXPECT_TRUE(p.skatle.m_aBesedila.empty()) << Utf8(p.skatle.m_aBesedila.front());
}

// A text of that many lines, "Vrstica N gre naprej." each.
std::string Vrstice(int koliko) {
  std::string besedilo;
  for (int i = 1; i <= koliko; ++i) besedilo.append("Vrstica ").append(std::to_string(i)).append(" gre naprej.\n");
  return besedilo;
}

// What this process writes on its standard error while it lives: the
// toolkit's complaints about rectangles come there.
class StandardnaNapaka {
 public:
  explicit StandardnaNapaka(const fs::path& datoteka) : m_datoteka(datoteka) {
    std::fflush(stderr);
    m_nPrej = dup(2);
    const int f = open(datoteka.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(f, 2);
    close(f);
  }
  ~StandardnaNapaka() { Vrni(); }
  std::string Vrni() {
    if (m_nPrej >= 0) {
      std::fflush(stderr);
      dup2(m_nPrej, 2);
      close(m_nPrej);
      m_nPrej = -1;
    }
    std::ifstream f(m_datoteka);
    std::string besedilo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Passed on, for the run's log.
    std::fputs(besedilo.c_str(), stderr);
    return besedilo;
  }

 private:
  fs::path m_datoteka;
  int m_nPrej = -1;
};

// A reading of a text three times the view's height: the view scrolls to
// each spoken word below its visible part and shows it selected, and no
// rectangle outside the window reaches the toolkit, also at the window's
// smallest size.
TEST_F(ProgramTest, AReadingScrollsTheViewToTheSpokenWord) {
  Program p({Datoteka("dolgo.txt", Vrstice(60))});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  wxRichTextCtrl* k = p.Kontrola();
  ASSERT_GT(k->GetVirtualSize().y, 3 * k->GetClientSize().y);
  // The first character below the visible part.
  long spodaj = 0;
  while (spodaj < k->GetLastPosition() && k->IsPositionVisible(spodaj)) ++spodaj;
  ASSERT_LT(spodaj, k->GetLastPosition());
  StandardnaNapaka napaka(m_Koren / "stderr.txt");
  Klikni(SredinaGumba(o, ID_BERI));
  ASSERT_TRUE(Cakaj([&] { return o.Govori() && o.ZadnjeStanje().ulInputWordPos > spodaj + 30; }, 90000))
      << o.ZadnjeStanje().ulInputWordPos;
  o.OnPremor();
  Tece(300);
  const IzbiraBesedila izbira = p.Pogled()->GetSel();
  EXPECT_GT(izbira.zacetek, spodaj);
  EXPECT_LT(izbira.zacetek, izbira.konec);
  EXPECT_TRUE(k->IsPositionVisible(izbira.zacetek)) << izbira.zacetek;
  EXPECT_GT(k->GetViewStart().y, 0);
  o.OnUstavi();
  EXPECT_TRUE(Cakaj([&] { return !o.Govori(); }));
  // The window at its smallest, reading on: nothing to complain of either.
  o.MoveWindow(40, 40, kNajmanjsaSirina, kNajmanjsaVisina);
  Tece(300);
  Klikni(SredinaGumba(o, ID_BERI));
  ASSERT_TRUE(Cakaj([&] { return o.Govori() && o.ZadnjeStanje().ulInputWordPos > 60; }, 60000));
  o.OnUstavi();
  EXPECT_TRUE(Cakaj([&] { return !o.Govori(); }));
  const std::string izpis = napaka.Vrni();
  EXPECT_EQ(izpis.find("Invalid rectangle"), std::string::npos) << izpis;
  EXPECT_EQ(izpis.find("CRITICAL"), std::string::npos) << izpis;
}

// New or another file while a text is read: the reading stops first as
// Stop stops it, so the next text is editable at once and no later word of
// the old reading is selected in it.
TEST_F(ProgramTest, NewOrOpenWhileReadingStopsTheReadingFirst) {
  Program p({Datoteka("dolgo.txt", Vrstice(30))});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  const std::u16string drugi = Datoteka("drugi.txt", "Drugo besedilo ima samo nekaj besed.");
  const std::function<void()> zamenjave[] = {
      [&] { ASSERT_NE(p.app.OpenDocumentFile(drugi), nullptr); },
      [&] { EXPECT_TRUE(p.app.OnCmdMsg(ID_FILE_NEW)); },
  };
  for (const auto& zamenjaj : zamenjave) {
    Klikni(SredinaGumba(o, ID_BERI));
    ASSERT_TRUE(Cakaj([&] { return o.Govori() && o.ZadnjeStanje().ulInputWordPos > 20; }));
    zamenjaj();
    EXPECT_FALSE(o.Govori());
    EXPECT_EQ(p.Pogled()->GetStyle() & ES_READONLY, 0u);
    SPVOICESTATUS stanje{};
    ASSERT_EQ(o.Glas()->GetStatus(&stanje, nullptr), S_OK);
    EXPECT_NE(stanje.dwRunningState, static_cast<DWORD>(SPRS_IS_SPEAKING));
    const std::u16string besedilo = p.Besedilo();
    const IzbiraBesedila izbira = p.Pogled()->GetSel();
    // The old reading's queued notifications and any later ones change
    // nothing.
    Tece(1500);
    EXPECT_EQ(p.Pogled()->GetSel(), izbira);
    EXPECT_EQ(p.Besedilo(), besedilo);
    EXPECT_EQ(p.Pogled()->GetStyle() & ES_READONLY, 0u);
    EXPECT_FALSE(o.Govori());
  }
  EXPECT_TRUE(p.skatle.m_aBesedila.empty()) << Utf8(p.skatle.m_aBesedila.front());
}

// Text typed at the end of a file that ends with a line end takes the face
// of the text before it, not the control's basic one: in a plain text and
// in a rich text whose last line is italic.
TEST_F(ProgramTest, TextTypedAfterTheLastLineEndTakesTheFaceOfTheTextBefore) {
  const std::pair<const char*, std::string> datoteke[] = {
      {"konec.txt", "Dober dan. Prva vrstica.\nDruga vrstica.\n"},
      {"konec.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dober dan.\\par {\\i Po\\u353?evno.}\\par\\par}"},
  };
  for (const auto& [ime, vsebina] : datoteke) {
    SCOPED_TRACE(ime);
    Program p({Datoteka(ime, vsebina)});
    ASSERT_TRUE(p.Zacni());
    Postavi(p);
    wxRichTextCtrl* k = p.Kontrola();
    const wxRect v = p.Pogled()->Okno()->GetScreenRect();
    Klikni(wxPoint(v.x + v.width / 2, v.y + v.height / 2));
    wxUIActionSimulator simulator;
    simulator.Char(WXK_END, wxMOD_CONTROL);
    Tece(100);
    const long konec = k->GetLastPosition();
    simulator.Text("abc");
    Tece(300);
    ASSERT_EQ(k->GetRange(konec, konec + 3), "abc");
    // The last character before the empty line, and the typed ones (each
    // read into a new record: the control merges into what it is given).
    wxRichTextAttr prej;
    ASSERT_TRUE(k->GetStyle(konec - 2, prej));
    for (long i = konec; i < konec + 3; ++i) {
      wxRichTextAttr tipkano;
      ASSERT_TRUE(k->GetStyle(i, tipkano));
      EXPECT_EQ(tipkano.GetFontSize(), prej.GetFontSize()) << i;
      EXPECT_EQ(tipkano.GetFontFaceName(), prej.GetFontFaceName()) << i;
      EXPECT_EQ(tipkano.GetFontStyle(), prej.GetFontStyle()) << i;
      EXPECT_EQ(tipkano.GetFontWeight(), prej.GetFontWeight()) << i;
    }
  }
}

// Alt+letter opens the hidden bar's popup of that title; the volume sent
// by another program reaches the voice.
TEST_F(ProgramTest, AltLetterAndTheVolumeFromAnotherProgram) {
  Program p({});
  ASSERT_TRUE(p.Zacni());
  Postavi(p);
  CBralkoFrame& o = *p.Okvir();
  CMenuBar* vrstica = o.MenijskaVrstica();
  ASSERT_NE(vrstica, nullptr);
  const wxRect v = p.Pogled()->Okno()->GetScreenRect();
  Klikni(wxPoint(v.x + v.width / 2, v.y + v.height / 2));
  // The popup runs a loop of its own: a timer inside it looks, takes the
  // picture and ends it, once the loop is up (a slow machine may take a
  // while to open it).
  int trenutna = -1, tiki = 0;
  bool zaprto = false;
  wxTimer casovnik;
  casovnik.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (zaprto) return;
    const bool odprt = TekocaZanka() != nullptr && !OknaPojavnihMenijev().empty();
    if (!odprt && ++tiki < 60) return;
    if (odprt) {
      trenutna = vrstica->Trenutna();
      PosnemiObmocje(wxRect(o.Okno()->GetScreenPosition(), wxSize(720, 480)),
                     LYR_SCREENS_DIR "/reader-alt-menu.png");
      PrekliciMeniZanko();
    }
    zaprto = true;
  });
  casovnik.Start(200);
  wxUIActionSimulator simulator;
  simulator.Char('b', wxMOD_ALT);
  EXPECT_TRUE(Cakaj([&] { return zaprto; }, 20000));
  casovnik.Stop();
  Tece(200);
  EXPECT_EQ(trenutna, 2);

  const char* argumenti[] = {LYR_POSLJI_PATH, "0x411", "35", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argumenti[0], nullptr, nullptr, const_cast<char**>(argumenti), environ), 0);
  int stanje = 0;
  waitpid(pid, &stanje, 0);
  ASSERT_TRUE(WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0);
  USHORT glasnost = 0;
  EXPECT_TRUE(Cakaj([&] { return o.Lyrovec().Glas()->GetVolume(&glasnost) == S_OK && glasnost == 35; }))
      << glasnost;
}

}  // namespace
}  // namespace program_test
