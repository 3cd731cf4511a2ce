// The reader's application and document over its real bundles, with a
// frame and a view of the test's own: starts without a file, with a file
// and with a register switch; files that cannot be read or parsed; never
// asking to save; dropped files; the recent-file list in the file popup
// and its commands; the message texts of the failure codes; the reset of
// the warnings and the version; the toolkit's find and replace dialog in
// the interface's language. Screens: build/screens/reader-app-*.png.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/error_reasons.h"
#include "platform/speech/speech_api.h"
#include "platform/resource_bundle.h"
#include "platform/utf8.h"
#include "platform/window/file_dialog.h"
#include "platform/window/text.h"
#include "reader/bralko_app.h"
#include "reader/bralko_doc.h"
#include "reader/voice_wrapper.h"
#include "reader/tests/window_test_helpers.h"
#include "uiext/gallery/gallery.h"
#include "uiext/menu.h"
#include "uiext/okna/frame_ex.h"
#include "uiext/okna/program.h"
#include "uiext/okna/rich_edit_view.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
// After the project's headers, as GTK's own (TRUE and FALSE).
#include "platform/window/tests/gtk_shown_text.h"
#include <wx/button.h>
#include <wx/fdrepdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>

// The screen capture's failures fail the test.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace {

namespace fs = std::filesystem;

// The test's own frame and view, in place of the reader's.
class PreskusniOkvir : public CFrameWndEx {
  LYR_DYNCREATE(PreskusniOkvir)
};
LYR_IMPLEMENT_DYNCREATE(PreskusniOkvir, CFrameWndEx)

class PreskusniPogled : public CRichEditViewEx {
  LYR_DYNCREATE(PreskusniPogled)
};
LYR_IMPLEMENT_DYNCREATE(PreskusniPogled, CRichEditViewEx)

using bralko_test::Skatle;

// The bundle's resources with string blocks hidden by a test.
class Viri : public plat::Module {
 public:
  explicit Viri(const plat::Module& svezenj) : m_svezenj(svezenj) {}
  bool FindResource(WORD type, WORD id, LANGID language, std::span<const BYTE>* block) const override {
    if (type == plat::RT_STRING && m_Skriti.count(id)) return false;
    return m_svezenj.FindResource(type, id, language, block);
  }
  std::set<WORD> m_Skriti;

 private:
  const plat::Module& m_svezenj;
};

std::u16string U(const std::string& s) { return plat::Utf16FromUtf8(s); }

std::u16string Niz(UINT id) {
  RNizU niz;
  const auto* app = dynamic_cast<const CWinAppEx*>(AfxGetApp());
  niz.PreberiVir(AfxGetResourceHandle(), id, app->m_wUILanguage);
  return std::u16string(niz.Pogled());
}

void Pocakaj(int krogov = 20) {
  for (int i = 0; i < krogov; ++i) {
    wxMilliSleep(5);
    wxYield();
  }
}

class BralkoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Mapa = fs::temp_directory_path() / ("bralko-app-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Mapa);
    fs::create_directories(m_Mapa / "registry");
    setenv("LYR_REGISTRY_DIR", (m_Mapa / "registry").c_str(), 1);
    // The Slovene bundle, whatever the machine's locale.
    plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", 0x0424);
  }
  void TearDown() override {
    plat::okna::NastaviIzbiroDatoteke(nullptr);
    unsetenv("LYR_REGISTRY_DIR");
    fs::remove_all(m_Mapa);
  }

  // The application beside the reader's bundles, its windows attached and
  // its boxes recorded.
  struct Program {
    explicit Program(std::vector<std::u16string> argumenti)
        : app(RUNTIME_CLASS(PreskusniOkvir), RUNTIME_CLASS(PreskusniPogled)) {
      app.NastaviPotModula(U(LYR_READER_BUNDLES "/bralko"));
      app.m_aArgumenti = std::move(argumenti);
      okna = std::make_unique<PriklopOken>(app);
      app.m_pOknoSporocila = &skatle;
    }
    ~Program() { Koncaj(); }
    int Koncaj() {
      if (koncan) return 0;
      koncan = true;
      if (CFrameWnd* o = Okvir()) o->DestroyWindow();
      Pocakaj(2);
      return app.ExitInstance();
    }
    CFrameWnd* Okvir() const {
      return app.m_pMainWnd ? dynamic_cast<CFrameWnd*>(CWnd::FromHandle(app.m_pMainWnd->Rocaj())) : nullptr;
    }
    PreskusniPogled* Pogled() const {
      CFrameWnd* o = Okvir();
      return o ? dynamic_cast<PreskusniPogled*>(o->GetActiveView()) : nullptr;
    }
    std::u16string Besedilo() const { return Pogled() ? Pogled()->GetText() : u"?"; }

    CBralkoApp app;
    Skatle skatle;
    std::unique_ptr<PriklopOken> okna;
    bool koncan = false;
  };

  std::u16string Datoteka(const std::string& ime, const std::string& vsebina) const {
    const fs::path pot = m_Mapa / ime;
    std::ofstream(pot, std::ios::binary) << vsebina;
    return U(pot.string());
  }

  fs::path m_Mapa;
};

constexpr char kRtf[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Dober dan: \\u269?e \\u353?e \\u382?e.\\par "
    "{\\b Krepko} in navadno.\\par}";

TEST_F(BralkoTest, AStartWithoutAFileShowsStringThreeAllSelected) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  ASSERT_NE(p.Okvir(), nullptr);
  EXPECT_TRUE(p.Okvir()->IsWindowVisible());
  const std::u16string besedilo = Niz(IDS_NOV_DOKUMENT);
  ASSERT_FALSE(besedilo.empty());
  EXPECT_EQ(p.Besedilo(), besedilo);
  const IzbiraBesedila izbira = p.Pogled()->GetSel();
  EXPECT_EQ(izbira.zacetek, 0);
  EXPECT_EQ(izbira.konec, p.Pogled()->GetTextLength());
  // The start card is up with the version, and the title is the bundle's.
  ASSERT_NE(p.app.m_pVizitka, nullptr);
  EXPECT_TRUE(p.app.m_pVizitka->ObstajaOkno());
  EXPECT_EQ(p.app.m_strVerzijaVizitke, u"2.4");
  EXPECT_EQ(p.Okvir()->GetWindowText(), Niz(0xF000) + u" - Bralko");
  EXPECT_TRUE(p.skatle.m_aBesedila.empty());

  p.app.m_pVizitka->UniciOkno();
  p.Okvir()->MoveWindow(40, 40, 560, 360);
  Pocakaj(40);
  const wxRect r = p.Okvir()->Okno()->GetScreenRect();
  EXPECT_TRUE(PosnemiObmocje(r, LYR_SCREENS_DIR "/reader-app-new.png"));
}

using plat::okna::test::PrikazanoBesedilo;

// The toolkit's find and replace dialog the view opens: its title, its
// words and its buttons as GTK shows them (a stock button's label is
// GTK's, whatever wx holds) follow the interface's language.
wxFindReplaceDialog* DialogIskanja() {
  for (wxWindow* o : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxFindReplaceDialog*>(o);
    if (d && !d->IsBeingDeleted()) return d;
  }
  return nullptr;
}

TEST_F(BralkoTest, TheFindAndReplaceDialogsSpeakTheInterfacesLanguage) {
  struct Primer {
    LANGID jezik;
    const char* isci;  // the titles
    const char* zamenjaj;
    const char* iskano;  // the first static text
    std::vector<std::string> gumbi;  // Find, Cancel, Replace, Replace all
  };
  // The Slovene words are the toolkit's catalogue's (wx3.2-i18n).
  const Primer primeri[] = {
      {0x0424, "Poi\xC5\xA1\xC4\x8Di", "Zamenjaj", "Najdi:", {"Najdi", "Prekli\xC4\x8Di", "Zamenjaj", "Zamenjaj vse"}},
      {0x0409, "Find", "Replace", "Search for:", {"Find", "Cancel", "Replace", "Replace all"}},
  };
  for (const Primer& primer : primeri) {
    SCOPED_TRACE(primer.jezik);
    plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", primer.jezik);
    Program p({});
    ASSERT_TRUE(p.app.InitInstance());
    ASSERT_EQ(p.app.m_wUILanguage, primer.jezik);
    p.app.m_pVizitka->UniciOkno();
    // Out of the dialog's way, for its picture (no window manager stacks them).
    p.Okvir()->MoveWindow(700, 500, 500, 400);
    for (const bool zamenjava : {true, false}) {
      if (zamenjava) p.Pogled()->OnEditReplace();
      else p.Pogled()->OnEditFind();
      wxFindReplaceDialog* dialog = DialogIskanja();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->GetTitle().utf8_string(), zamenjava ? primer.zamenjaj : primer.isci);
      std::string iskano;
      std::vector<std::string> gumbi;
      for (wxWindow* o : dialog->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(o) && iskano.empty()) iskano = o->GetLabel().utf8_string();
        if (dynamic_cast<wxButton*>(o)) gumbi.push_back(PrikazanoBesedilo(static_cast<GtkWidget*>(o->GetHandle())));
      }
      EXPECT_EQ(iskano, primer.iskano);
      EXPECT_EQ(gumbi, std::vector<std::string>(primer.gumbi.begin(), primer.gumbi.begin() + (zamenjava ? 4 : 2)));
      if (zamenjava && primer.jezik == 0x0424) {
        dialog->Move(40, 40);
        Pocakaj(100);
        const wxRect r(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
        EXPECT_TRUE(PosnemiObmocje(r, LYR_SCREENS_DIR "/reader-app-replace-sl.png"));
      }
      dialog->Destroy();
      Pocakaj(2);
    }
  }
}

TEST_F(BralkoTest, AStartWithAFileShowsItRichOrPlain) {
  struct Primer {
    const char* ime;
    std::string vsebina;
    std::u16string zacetek;  // the view's text begins so
  };
  const Primer primeri[] = {
      {"dober-dan.rtf", kRtf, u"Dober dan: če še že.\nKrepko in navadno."},
      {"crlf.txt", "Prva vrstica \xC4\x8D\r\nDruga vrstica \xC5\xA1\r\n", u"Prva vrstica č\nDruga vrstica š"},
      {"cp1250.txt", "\xE8rke \x9A in \x9E", u"črke š in ž"},
  };
  for (const Primer& primer : primeri) {
    SCOPED_TRACE(primer.ime);
    const std::u16string pot = Datoteka(primer.ime, primer.vsebina);
    Program p({pot});
    ASSERT_TRUE(p.app.InitInstance());
    EXPECT_EQ(p.Besedilo().substr(0, primer.zacetek.size()), primer.zacetek);
    EXPECT_EQ(p.Okvir()->GetWindowText(), U(primer.ime) + u" - Bralko");
    ASSERT_FALSE(p.app.m_aNedavneDatoteke.empty());
    EXPECT_EQ(p.app.m_aNedavneDatoteke.front(), pot);
    EXPECT_TRUE(p.skatle.m_aBesedila.empty());
    if (std::string(primer.ime) == "dober-dan.rtf") {
      p.app.m_pVizitka->UniciOkno();
      p.Okvir()->MoveWindow(40, 40, 560, 360);
      Pocakaj(40);
      EXPECT_TRUE(PosnemiObmocje(p.Okvir()->Okno()->GetScreenRect(), LYR_SCREENS_DIR "/reader-app-file.png"));
    }
  }
}

TEST_F(BralkoTest, AFileThatCannotBeReadOrParsedGetsTheBoxAndTheTextStays) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  const std::u16string prej = p.Besedilo();
  struct Primer {
    std::u16string pot;
    UINT idNiza;
    UINT razlog;  // the reason's string on the line below, 0 for none
  };
  const Primer primeri[] = {
      {U((m_Mapa / "ni-je.rtf").string()), AFX_IDP_FAILED_TO_OPEN_DOC, 28449},
      {U(m_Mapa.string()), AFX_IDP_FAILED_TO_OPEN_DOC, 28461},  // a folder
      {Datoteka("odrezana.rtf", "{\\rtf1\\ansi {\\b nedokon"), AFX_IDP_FAILED_INVALID_FORMAT, 0},
      {Datoteka("slaba-slika.rtf", "{\\rtf1{\\pict\\pngblip 89504e47zz}}"), AFX_IDP_FAILED_INVALID_FORMAT, 0},
  };
  for (const Primer& primer : primeri) {
    SCOPED_TRACE(plat::Utf8FromUtf16(primer.pot));
    p.skatle.m_aBesedila.clear();
    EXPECT_EQ(p.app.OpenDocumentFile(primer.pot), nullptr);
    ASSERT_EQ(p.skatle.m_aBesedila.size(), 1u);
    std::u16string pricakovano = Niz(primer.idNiza);
    pricakovano.replace(pricakovano.find(u"%1"), 2, primer.pot);
    // Appended in place: GCC 12 sees a false overflow in joined
    // temporaries when it optimises.
    if (primer.razlog) pricakovano.append(u"\n").append(Niz(primer.razlog));
    EXPECT_EQ(p.skatle.m_aBesedila[0], pricakovano);
    EXPECT_EQ(p.Besedilo(), prej);
    EXPECT_EQ(p.Okvir()->GetWindowText(), Niz(0xF000) + u" - Bralko");
  }
  // At start the box comes, and the start ends.
  Program zacetek({U((m_Mapa / "ni-je.txt").string())});
  EXPECT_FALSE(zacetek.app.InitInstance());
  EXPECT_EQ(zacetek.skatle.m_aBesedila.size(), 1u);
  EXPECT_EQ(zacetek.app.m_pMainWnd, nullptr);
}

TEST_F(BralkoTest, OpeningNewTextsAndClosingNeverAskToSave) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  p.Pogled()->Kontrola()->WriteText("natipkano");
  EXPECT_TRUE(p.Pogled()->Kontrola()->IsModified());
  const std::u16string pot = Datoteka("drugi.txt", "drugo besedilo");
  ASSERT_NE(p.app.OpenDocumentFile(pot), nullptr);
  EXPECT_EQ(p.Besedilo(), u"drugo besedilo");
  p.Pogled()->Kontrola()->WriteText("spet");
  EXPECT_TRUE(p.app.OnCmdMsg(ID_FILE_NEW));
  EXPECT_EQ(p.Besedilo(), Niz(IDS_NOV_DOKUMENT));
  p.Pogled()->Kontrola()->WriteText("in spet");
  // The close box: no question, the frame and its document go.
  p.Okvir()->SendMessage(WM_CLOSE);
  Pocakaj(5);
  EXPECT_EQ(p.Okvir(), nullptr);
  EXPECT_TRUE(p.skatle.m_aBesedila.empty());
}

TEST_F(BralkoTest, ADroppedFileOpensAsDoesTheOpenCommand) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  // Dropped on the view, which hands it to the frame.
  const std::u16string pot = Datoteka("spuscena.rtf", kRtf);
  auto* imena = new wxString[1]{plat::okna::VWx(pot)};  // the event deletes them
  wxDropFilesEvent spust(wxEVT_DROP_FILES, 1, imena);
  p.Pogled()->Kontrola()->GetEventHandler()->ProcessEvent(spust);
  EXPECT_EQ(p.Besedilo().substr(0, 10), u"Dober dan:");
  EXPECT_EQ(p.app.m_aNedavneDatoteke.front(), pot);

  // Open: the toolkit's dialog gets the template's filter.
  const std::u16string druga = Datoteka("izbrana.txt", "izbrano");
  std::u16string filter;
  plat::okna::NastaviIzbiroDatoteke([&](bool odpri, const std::u16string& f, std::u16string* izbrana, int*) {
    EXPECT_TRUE(odpri);
    filter = f;
    *izbrana = druga;
    return true;
  });
  EXPECT_TRUE(p.app.OnCmdMsg(ID_FILE_OPEN));
  EXPECT_EQ(p.Besedilo(), u"izbrano");
  EXPECT_EQ(filter, u"Obogateno besedilo (*.rtf)|*.rtf|Navadno besedilo (*.txt)|*.txt|Vse datoteke (*)|*");
  // The frame passes its commands on to the application.
  EXPECT_TRUE(p.Okvir()->OnCommand(ID_FILE_NEW));
  EXPECT_EQ(p.Besedilo(), Niz(IDS_NOV_DOKUMENT));
  EXPECT_TRUE(p.Okvir()->ImaUkaz(ID_FILE_PRINT_SETUP));
  EXPECT_TRUE(p.skatle.m_aBesedila.empty());
}

TEST_F(BralkoTest, SaveWritesTheFilesFormAndAFailedSaveAsKeepsThePath) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  const std::u16string pot = Datoteka("crlf.txt", "ena\r\ndva");
  ASSERT_NE(p.app.OpenDocumentFile(pot), nullptr);
  p.Pogled()->Kontrola()->SetInsertionPointEnd();
  p.Pogled()->Kontrola()->WriteText(wxString::FromUTF8("\ntri \xC5\xBE"));
  EXPECT_TRUE(p.Okvir()->OnCommand(ID_FILE_SAVE));
  // In the form it came in: UTF-8 with CR LF.
  std::ifstream branje(plat::PathFromUtf16(pot), std::ios::binary);
  const std::string zapisano((std::istreambuf_iterator<char>(branje)), std::istreambuf_iterator<char>());
  EXPECT_EQ(zapisano.substr(0, 17), "ena\r\ndva\r\ntri \xC5\xBE") << zapisano;
  // Save As into a folder that is not there: the box, the old path stays.
  plat::okna::NastaviIzbiroDatoteke([&](bool odpri, const std::u16string&, std::u16string* izbrana, int*) {
    EXPECT_FALSE(odpri);
    *izbrana = U((m_Mapa / "ni" / "nova.rtf").string());
    return true;
  });
  EXPECT_TRUE(p.Okvir()->OnCommand(ID_FILE_SAVE_AS));
  ASSERT_EQ(p.skatle.m_aBesedila.size(), 1u);
  EXPECT_NE(p.skatle.m_aBesedila[0].find(u"nova.rtf"), std::u16string::npos);
  EXPECT_EQ(p.Okvir()->GetActiveDocument()->GetPathName(), pot);
}

// Save As: the type chosen in the dialog, or else the name's extension,
// decides how the file is written, and the next Save writes the same.
TEST_F(BralkoTest, SaveAsWritesTheTypeChosenOrElseTheNamesExtension) {
  struct Primer {
    const char* opis;
    std::string zacetna;  // the file opened first; empty: a new text
    const char* ime;      // the name the user leaves in the dialog
    int tip;              // the type chosen (-1: the one shown first kept)
    int prviTip;          // the type the dialog shows first
    const char* shranjena;
    std::string zacetek;  // the saved file begins so
  };
  const Primer primeri[] = {
      {"a new text as .txt", "", "zapiski.txt", -1, 0, "zapiski.txt", "Nov"},
      {"rich text as .txt", "{\\rtf1\\ansi\\ansicpg1250 Bogato \\'e8.\\par}", "b.txt", -1, 0, "b.txt", "Bogato \xC4\x8D."},
      {"plain text chosen, no extension", "", "d", 1, 0, "d.txt", "Nov"},
      {"rich text chosen over .txt", "\xE8rke", "e.txt", 0, 1, "e.txt", "{\\rtf1"},
      {"a code page 1250 text as .rtf", "\xE8rke", "f.rtf", -1, 1, "f.rtf", "{\\rtf1"},
      {"all files keep the text's own", "\xE8rke", "g", 2, 1, "g.txt", "\xE8rke"},
  };
  for (const Primer& primer : primeri) {
    SCOPED_TRACE(primer.opis);
    Program p({});
    ASSERT_TRUE(p.app.InitInstance());
    if (!primer.zacetna.empty()) {
      const bool bogata = primer.zacetna[0] == '{';
      ASSERT_NE(p.app.OpenDocumentFile(Datoteka(bogata ? "prva.rtf" : "prva.txt", primer.zacetna)), nullptr);
    } else {
      p.Pogled()->Kontrola()->ChangeValue("Nov");
    }
    int prvi = -1;
    plat::okna::NastaviIzbiroDatoteke([&](bool, const std::u16string&, std::u16string* izbrana, int* tip) {
      prvi = *tip;
      *izbrana = U((m_Mapa / primer.ime).string());
      if (primer.tip >= 0) *tip = primer.tip;
      return true;
    });
    EXPECT_TRUE(p.Okvir()->OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(prvi, primer.prviTip);
    const fs::path shranjena = m_Mapa / primer.shranjena;
    EXPECT_EQ(p.Okvir()->GetActiveDocument()->GetPathName(), U(shranjena.string()));
    auto Vsebina = [&] {
      std::ifstream branje(shranjena, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(branje)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(Vsebina().substr(0, primer.zacetek.size()), primer.zacetek);
    // The next Save writes the same type.
    p.Pogled()->Kontrola()->SetInsertionPoint(0);
    p.Pogled()->Kontrola()->WriteText("X");
    EXPECT_TRUE(p.Okvir()->OnCommand(ID_FILE_SAVE));
    const std::string potem = Vsebina();
    EXPECT_EQ(potem.substr(0, 1) == "{", primer.zacetek.substr(0, 1) == "{") << potem;
    EXPECT_TRUE(p.skatle.m_aBesedila.empty());
  }
}

TEST_F(BralkoTest, TheFilePopupShowsTheRecentFilesAndTheirCommandsOpenThem) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  CMenu meni;
  ASSERT_TRUE(meni.LoadMenu(1));
  CMenu* datoteka = meni.GetSubMenu(0);
  ASSERT_NE(datoteka, nullptr);
  const int prej = datoteka->GetMenuItemCount();
  auto odpri = [&] { p.Okvir()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(datoteka), 0); };

  // Empty: the grey placeholder stays.
  odpri();
  EXPECT_EQ(datoteka->GetMenuItemCount(), prej);
  EXPECT_EQ(datoteka->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

  const std::u16string prva = Datoteka("prva & zadnja.txt", "prva");
  const std::u16string druga = Datoteka("druga.txt", "druga");
  ASSERT_NE(p.app.OpenDocumentFile(prva), nullptr);
  ASSERT_NE(p.app.OpenDocumentFile(druga), nullptr);
  odpri();
  EXPECT_EQ(datoteka->GetMenuItemCount(), prej + 1);
  std::u16string besedilo;
  datoteka->GetMenuString(ID_FILE_MRU_FILE1, besedilo, MF_BYCOMMAND);
  EXPECT_EQ(besedilo, BesediloNedavne(0, druga));
  EXPECT_EQ(datoteka->GetMenuState(ID_FILE_MRU_FILE1 + 1, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(BesediloNedavne(1, u"/a&b.txt"), u"&2 /a&&b.txt");
  EXPECT_EQ(BesediloNedavne(9, u"/x"), u"&10 /x");
  EXPECT_EQ(BesediloNedavne(0, u"/dolga/pot/skozi/mnogo/map/do/datoteke/ime.txt"), u"&1 /dolga/.../ime.txt");

  // The second place opens the first file; a file gone meanwhile leaves
  // the list after its box.
  EXPECT_TRUE(p.Okvir()->OnCommand(ID_FILE_MRU_FILE1 + 1));
  EXPECT_EQ(p.Besedilo(), u"prva");
  fs::remove(plat::PathFromUtf16(druga));
  EXPECT_TRUE(p.app.OnCmdMsg(ID_FILE_MRU_FILE1 + 1));
  EXPECT_EQ(p.skatle.m_aBesedila.size(), 1u);
  EXPECT_EQ(p.app.m_aNedavneDatoteke, std::vector<std::u16string>{prva});
  EXPECT_EQ(p.Besedilo(), u"prva");
}

// A file named relative to the folder the program was started in goes
// into the recent-file list full ("." and ".." folded), as it is saved,
// so that its entry opens from any other folder.
TEST_F(BralkoTest, ARelativePathGoesIntoTheRecentListFull) {
  fs::create_directories(m_Mapa / "zacetna" / "besedila");
  std::ofstream(m_Mapa / "zacetna" / "besedila" / "relativna.txt", std::ios::binary) << "relativno";
  const fs::path prej = fs::current_path();
  struct Vrni {
    fs::path mapa;
    ~Vrni() { fs::current_path(mapa); }
  } vrni{prej};
  fs::current_path(m_Mapa / "zacetna");
  const std::u16string polna = U((m_Mapa / "zacetna" / "besedila" / "relativna.txt").string());
  {
    Program p({u"./besedila/../besedila/relativna.txt"});
    ASSERT_TRUE(p.app.InitInstance());
    EXPECT_EQ(p.Besedilo(), u"relativno");
    EXPECT_EQ(p.app.m_aNedavneDatoteke, std::vector<std::u16string>{polna});
    // Named again as given, it is the same entry.
    ASSERT_NE(p.app.OpenDocumentFile(u"besedila/relativna.txt"), nullptr);
    EXPECT_EQ(p.app.m_aNedavneDatoteke, std::vector<std::u16string>{polna});
    EXPECT_EQ(p.Koncaj(), 0);
  }
  EXPECT_EQ(plat::Profile(kRegistrskiKljuc, u"Bralko").GetProfileString(u"Recent File List", u"File1"), polna);
  // From another folder the entry opens.
  fs::current_path(m_Mapa);
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  EXPECT_TRUE(p.app.OnCmdMsg(ID_FILE_MRU_FILE1));
  EXPECT_EQ(p.Besedilo(), u"relativno");
  EXPECT_TRUE(p.skatle.m_aBesedila.empty());
}

// After a rich text in Arial at 14 points, File > New and a plain text
// start in the view's own font, as on a fresh start.
TEST_F(BralkoTest, ANewTextAndAPlainTextAfterARichTextTakeTheViewsOwnFont) {
  Program p({Datoteka("arial.rtf", kRtf)});
  ASSERT_TRUE(p.app.InitInstance());
  wxRichTextCtrl& k = *p.Pogled()->Kontrola();
  const wxFont pisava = k.GetFont();
  ASSERT_NE(pisava.GetFaceName(), "Arial");
  auto oblika = [&](long mesto) {
    wxRichTextAttr a;
    EXPECT_TRUE(k.GetStyle(mesto, a));
    return a;
  };
  ASSERT_EQ(oblika(0).GetFontFaceName(), "Arial");
  ASSERT_EQ(oblika(0).GetFontSize(), 14);
  EXPECT_TRUE(p.app.OnCmdMsg(ID_FILE_NEW));
  EXPECT_EQ(p.Besedilo(), Niz(IDS_NOV_DOKUMENT));
  for (long mesto : {0L, 5L}) {
    SCOPED_TRACE(mesto);
    EXPECT_EQ(oblika(mesto).GetFontFaceName(), pisava.GetFaceName());
    EXPECT_EQ(oblika(mesto).GetFontSize(), pisava.GetPointSize());
    EXPECT_NE(oblika(mesto).GetFontWeight(), wxFONTWEIGHT_BOLD);
  }
  ASSERT_NE(p.app.OpenDocumentFile(Datoteka("arial-2.rtf", kRtf)), nullptr);
  ASSERT_EQ(oblika(0).GetFontFaceName(), "Arial");
  ASSERT_NE(p.app.OpenDocumentFile(Datoteka("navadno.txt", "navadno besedilo")), nullptr);
  EXPECT_EQ(p.Besedilo(), u"navadno besedilo");
  EXPECT_EQ(oblika(0).GetFontFaceName(), pisava.GetFaceName());
  EXPECT_EQ(oblika(3).GetFontFaceName(), pisava.GetFaceName());
  EXPECT_TRUE(p.skatle.m_aBesedila.empty());
}

TEST_F(BralkoTest, RegisterSwitchesEndTheRunAtOnceWritingNothing) {
  // Settings a normal start would read: none of them may be.
  plat::Profile profil(kRegistrskiKljuc, u"Bralko");
  profil.WriteProfileInt(u"ZMFC", u"EnableCharSelect", 0);
  profil.WriteProfileString(u"Recent File List", u"File1", u"/nekje/datoteka.rtf");
  const fs::path datoteka = m_Mapa / "registry" / "user.reg";
  std::ifstream branje(datoteka, std::ios::binary);
  const std::string prej((std::istreambuf_iterator<char>(branje)), std::istreambuf_iterator<char>());
  for (const char16_t* stikalo : {u"/Register", u"-unregserver", u"/RegServer", u"-Unregister"}) {
    SCOPED_TRACE(plat::Utf8FromUtf16(stikalo));
    int koda = -1;
    {
      Program p({stikalo});
      EXPECT_FALSE(p.app.InitInstance());
      EXPECT_TRUE(p.app.m_bRegistracija);
      EXPECT_EQ(p.app.m_wUILanguage, 0x0424);  // "UILanguage" was read
      EXPECT_EQ(p.app.m_bEnableCharSelect, TRUE);
      EXPECT_TRUE(p.app.m_aNedavneDatoteke.empty());
      EXPECT_EQ(p.app.m_pMainWnd, nullptr);
      EXPECT_FALSE(p.app.m_pVizitka->ObstajaOkno());
      koda = p.Koncaj();
    }
    EXPECT_EQ(koda, 0);
    std::ifstream po(datoteka, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(po)), std::istreambuf_iterator<char>()), prej);
  }
}

TEST_F(BralkoTest, FailureCodesGiveTheBundlesTextsAndAMissingStringAnEmptyOne) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  const HRESULT kHr = static_cast<HRESULT>(0x80004005);
  for (const BesediloNapake& b : kBesedilaNapak) {
    SCOPED_TRACE(b.idNiza);
    RNizU besedilo;
    const ArgOblike argumenti[] = {ArgOblike(kHr), ArgOblike(u"/tmp/izhod.wav")};
    EXPECT_TRUE(p.app.DajBesediloSporocila(besedilo, b.koda, argumenti));
    const std::u16string niz = Niz(b.idNiza);
    ASSERT_FALSE(niz.empty());
    std::u16string pricakovano = niz;
    // A file's text names the file, and the code without words by its
    // number on the line below.
    if (b.datoteka) {
      pricakovano.replace(pricakovano.find(u"%s"), 2, u"/tmp/izhod.wav");
      std::u16string koda = Niz(plat::IDS_KODA_NAPAKE);
      koda.replace(koda.find(u"%1"), 2, u"0x80004005");
      pricakovano += u"\n" + koda;
    } else if (b.oblikovano) {
      pricakovano.replace(pricakovano.find(u"%08X"), 4, u"80004005");
    }
    EXPECT_EQ(std::u16string(besedilo.Pogled()), pricakovano);
  }
  // A code of a file's failure in words, on the line below the text.
  const struct {
    T_REZULTAT koda;
    HRESULT rezultat;
    UINT razlog;
  } razlogi[] = {
      {kNapakaDatoteke, HRESULT_FROM_WIN32(plat::ERROR_WRITE_PROTECT), 28452},
      {kNapakaDatoteke, HRESULT_FROM_WIN32(plat::ERROR_PATH_NOT_FOUND), 28450},
      {kNapakaBranja, HRESULT_FROM_WIN32(plat::ERROR_HANDLE_DISK_FULL), 28453},
  };
  for (const auto& r : razlogi) {
    SCOPED_TRACE(r.razlog);
    RNizU besedilo;
    const ArgOblike argumenti[] = {ArgOblike(static_cast<std::uint32_t>(r.rezultat)), ArgOblike(u"/tmp/izhod.wav")};
    EXPECT_TRUE(p.app.DajBesediloSporocila(besedilo, r.koda, argumenti));
    const std::u16string izid(besedilo.Pogled());
    EXPECT_EQ(plat::NizRazlogaNapake(static_cast<std::uint32_t>(r.rezultat)), r.razlog);
    ASSERT_FALSE(Niz(r.razlog).empty());
    std::u16string konec(u"\n");
    konec.append(Niz(r.razlog));
    EXPECT_TRUE(izid.ends_with(konec)) << plat::Utf8FromUtf16(izid);
    if (r.koda == kNapakaDatoteke) {
      EXPECT_NE(izid.find(u"/tmp/izhod.wav"), std::u16string::npos);
    }
  }
  // A code that says no sound device could be opened is told in words,
  // pointing to the WAV file; other codes keep their number.
  const std::u16string brezNaprave = Niz(IDS_NI_ZVOCNE_NAPRAVE);
  EXPECT_NE(brezNaprave.find(u"WAV"), std::u16string::npos);
  EXPECT_EQ(brezNaprave.find(u"%"), std::u16string::npos);
  const HRESULT kNaprave[] = {SPERR_NO_AUDIO_DEVICE, SPERR_DEVICE_BUSY, SPERR_DEVICE_NOT_ENABLED,
                              SPERR_DEVICE_NOT_SUPPORTED};
  for (const BesediloNapake& b : kBesedilaNapak) {
    if (!b.oblikovano) continue;
    for (HRESULT hr : kNaprave) {
      SCOPED_TRACE(std::to_string(b.idNiza) + " " + std::to_string(static_cast<std::uint32_t>(hr)));
      RNizU besedilo;
      // As the error box passes it (unsigned), and signed.
      const ArgOblike argumenti[] = {ArgOblike(static_cast<std::uint32_t>(hr))};
      EXPECT_TRUE(p.app.DajBesediloSporocila(besedilo, b.koda, argumenti));
      EXPECT_EQ(std::u16string(besedilo.Pogled()), brezNaprave);
      const ArgOblike predznaceni[] = {ArgOblike(hr)};
      EXPECT_TRUE(p.app.DajBesediloSporocila(besedilo, b.koda, predznaceni));
      EXPECT_EQ(std::u16string(besedilo.Pogled()), brezNaprave);
    }
  }
  p.skatle.m_aBesedila.clear();
  EXPECT_TRUE(CIzdelekWinApp::PrikaziNapako(static_cast<T_REZULTAT>(0x82000023),
                                            static_cast<std::uint32_t>(SPERR_NO_AUDIO_DEVICE)));
  ASSERT_EQ(p.skatle.m_aBesedila.size(), 1u);
  EXPECT_EQ(p.skatle.m_aBesedila[0], brezNaprave);
  // The English bundle says it in its own words.
  HMODULE anglescina = plat::LoadLibraryW(U(LYR_READER_BUNDLES "/BralkoEN.zjv").c_str());
  ASSERT_NE(anglescina, nullptr);
  RNizU v;
  v.PreberiVir(anglescina, IDS_NI_ZVOCNE_NAPRAVE, 0x0409);
  EXPECT_NE(std::u16string(v.Pogled()).find(u"No sound device"), std::u16string::npos);
  plat::FreeLibrary(anglescina);

  // Not the reader's: the base's hexadecimal code.
  RNizU tuje;
  EXPECT_FALSE(p.app.DajBesediloSporocila(tuje, static_cast<T_REZULTAT>(0x82000022), {}));
  EXPECT_EQ(std::u16string(tuje.Pogled()), u"0x82000022");

  // A bundle without the strings 27648 to 27663: empty texts, in the box too.
  Viri viri(*static_cast<const plat::Module*>(AfxGetResourceHandle()));
  viri.m_Skriti = {27659 / 16 + 1};
  HMODULE prave = AfxGetResourceHandle();
  AfxSetResourceHandle(&viri);
  RNizU prazno;
  prazno.Oblikuj(u"x");
  EXPECT_TRUE(p.app.DajBesediloSporocila(prazno, static_cast<T_REZULTAT>(0x82000023), {}));
  EXPECT_TRUE(prazno.Prazen());
  p.skatle.m_aBesedila.clear();
  EXPECT_TRUE(CIzdelekWinApp::PrikaziNapako(static_cast<T_REZULTAT>(0x82000025), kHr));
  ASSERT_EQ(p.skatle.m_aBesedila.size(), 1u);
  EXPECT_EQ(p.skatle.m_aBesedila[0], u"");
  EXPECT_EQ(p.skatle.m_aVrste[0], MB_ICONERROR);
  AfxSetResourceHandle(prave);
}

TEST_F(BralkoTest, TheResetOfWarningsAsksTheExitQuestionAgainAndTheVersionIsTwoFour) {
  Program p({});
  ASSERT_TRUE(p.app.InitInstance());
  p.app.WriteProfileInt(u"Opozorila", u"OpIzhod", 1);
  p.skatle.m_nOdgovor = IDNO_DOKUMENTA;
  p.app.OnCmdMsg(ID_PONASTAVI_OPOZORILA);
  EXPECT_EQ(p.app.GetProfileInt(u"Opozorila", u"OpIzhod", 7), 1u);
  p.skatle.m_nOdgovor = IDYES_DOKUMENTA;
  p.app.OnCmdMsg(ID_PONASTAVI_OPOZORILA);
  EXPECT_EQ(p.app.GetProfileInt(u"Opozorila", u"OpIzhod", 7), 0u);
  EXPECT_TRUE(p.app.PonastaviOpozorila());

  const T_VERZIJA* verzija = nullptr;
  EXPECT_TRUE(p.app.DajVerzijo(&verzija));
  ASSERT_NE(verzija, nullptr);
  EXPECT_EQ(verzija->Verzija, 0x02040000u);
  EXPECT_EQ(std::u16string(verzija->Besedilo), u"2.4");
  EXPECT_FALSE(p.app.DajVerzijo(nullptr));
}

}  // namespace
