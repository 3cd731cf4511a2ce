// The window layer's side of the application base.
#include "uiext/okna/program.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "base/rstring.h"
#include "platform/utf8.h"
#include "platform/resource_bundle.h"
#include "platform/window/application.h"
#include "platform/window/bars.h"
#include "platform/window/dialog.h"
#include "platform/window/toolkit_language.h"
#include "uiext/app_base.h"
#include "uiext/izdelek_app.h"
#include "uiext/okna/char_select.h"
#include "uiext/okna/doc_manager.h"
#include "uiext/okna/message_box.h"
#include "uiext/okna/popup_menu.h"
#include "uiext/okna/start_card.h"

#include <wx/utils.h>

namespace {

// The bars' command states, brought up to date at the start of idle time
// as the framework does: the windows under the main one hear
// WM_IDLEUPDATECMDUI (only bars answer it). A bar answers for what lies
// in it (a rebar for its bands' bars), so the walk does not go inside.
void PosodobiUkazeOken(wxWindow* okno) {
  for (wxWindow* otrok : okno->GetChildren()) {
    CWnd* nase = CWnd::IzOkna(otrok);
    if (nase) nase->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    if (!dynamic_cast<CControlBar*>(nase)) PosodobiUkazeOken(otrok);
  }
}

// Text of the box shown when the help file is missing or cannot be opened.
constexpr UINT IDS_NI_POMOCI = 28430;

std::vector<OknoPrograma*>& Okna() {
  static std::vector<OknoPrograma*> okna;
  return okna;
}


}  // namespace

class OknaPrograma : public plat::okna::Gostitelj,
                     public OkenskaPlast,
                     public OknoSporocila,
                     public PregledovalnikPomoci {
 public:
  explicit OknaPrograma(CWinApp& aplikacija) : m_app(aplikacija), m_dokumenti(aplikacija) {
    m_app.m_pOkna = this;
    m_app.m_pDocManager = &m_dokumenti;
    plat::okna::NastaviProgramDokumentov(&m_dokumenti);
    if (auto* ex = dynamic_cast<CWinAppEx*>(&m_app)) {
      ex->m_pOknoSporocila = this;
      ex->m_pPomoc = this;
      if (!ex->m_dlgCharSelect) ex->m_dlgCharSelect = &m_izbira;
    }
    // The start card, unless the program brought a card of its own.
    if (auto* izdelek = dynamic_cast<CIzdelekWinApp*>(&m_app); izdelek && !izdelek->m_pVizitka)
      izdelek->m_pVizitka = &m_vizitka;
    plat::okna::NastaviVirPredlog([this] {
      const auto* ex = dynamic_cast<const CWinAppEx*>(&m_app);
      return plat::okna::VirPredlog{AfxGetResourceHandle(), ex ? ex->m_wUILanguage : LANGID{0}};
    });
  }
  ~OknaPrograma() override {
    // The toolkit's texts followed this object's language: English again.
    if (m_bJezikOrodja) plat::okna::NastaviJezikOrodja(0);
    plat::okna::NastaviProgramDokumentov(nullptr);
    if (m_app.m_pDocManager == &m_dokumenti) m_app.m_pDocManager = nullptr;
    plat::okna::NastaviVirPredlog(nullptr);
    m_app.m_pOkna = nullptr;
    if (auto* ex = dynamic_cast<CWinAppEx*>(&m_app)) {
      if (ex->m_pOknoSporocila == this) ex->m_pOknoSporocila = nullptr;
      if (ex->m_pPomoc == this) ex->m_pPomoc = nullptr;
      if (ex->m_dlgCharSelect == &m_izbira) ex->m_dlgCharSelect = nullptr;
    }
    if (auto* izdelek = dynamic_cast<CIzdelekWinApp*>(&m_app); izdelek && izdelek->m_pVizitka == &m_vizitka)
      izdelek->m_pVizitka = nullptr;
  }

  bool Zacni() override { return m_app.InitInstance() != FALSE; }
  int Izvedi() override { return m_app.Run(); }
  int Koncaj() override { return m_app.ExitInstance(); }
  bool PredObdelava(MSG& s) override { return m_app.PreTranslateMessage(&s) != FALSE; }
  bool Prosti(long stevec) override {
    if (stevec == 0 && m_app.m_pMainWnd) {
      if (CWnd* glavno = CWnd::FromHandle(m_app.m_pMainWnd->Rocaj()); glavno && glavno->Okno())
        PosodobiUkazeOken(glavno->Okno());
    }
    return m_app.OnIdle(static_cast<LONG>(stevec)) != FALSE;
  }

  int Zanka() override { return plat::okna::Zanka(); }
  void JezikVmesnika(LANGID jezik) override {
    plat::okna::NastaviJezikOrodja(jezik);
    m_bJezikOrodja = true;
  }
  std::int16_t GetKeyState(int tipka) const override { return plat::okna::StanjeTipke(tipka); }
  OknoAplikacije* PoisciOkno(HWND rocaj) const override { return OknoPrograma::Poisci(rocaj); }
  HWND AktivnoOkno() const override {
    wxWindow* aktivno = wxGetActiveWindow();
    if (!aktivno) return nullptr;
    CWnd* nase = CWnd::IzOkna(wxGetTopLevelParent(aktivno));
    return nase ? nase->GetSafeHwnd() : nullptr;
  }

  int Prikazi(OknoAplikacije* lastnik, const std::u16string& besedilo, const std::u16string& napis,
              UINT vrsta) override {
    // The owner's window, else the main window's when the owner has lost
    // its own; none when neither has one.
    CWnd* stars = lastnik ? CWnd::FromHandle(lastnik->Rocaj()) : nullptr;
    if ((!stars || !stars->Okno()) && m_app.m_pMainWnd) stars = CWnd::FromHandle(m_app.m_pMainWnd->Rocaj());
    if (stars && !stars->Okno()) stars = nullptr;
    CMessageBox skatla(stars);
    const int id = skatla.Prikazi(besedilo.c_str(), napis.c_str(), vrsta);
    if (id == -1) return id;
    return (vrsta & MB_NE_SPRASUJ) && skatla.m_bOznaceno ? static_cast<int>(static_cast<UINT>(id) | MB_NE_SPRASUJ)
                                                         : id;
  }

  bool Odpri(OknoAplikacije*, const std::u16string& pot) override {
    const std::string datoteka = plat::PathFromUtf16(pot);
    struct stat podatki;
    if (stat(datoteka.c_str(), &podatki) == 0 && S_ISREG(podatki.st_mode)) {
      // An argument vector, no shell: the path is never read as a command.
      const wxString program = wxString::FromUTF8("xdg-open");
      const wxString pot = wxString::FromUTF8(datoteka);
      const wchar_t* argumenti[] = {program.wc_str(), pot.wc_str(), nullptr};
      if (wxExecute(argumenti, wxEXEC_ASYNC) > 0) return true;
    }
    auto* ex = dynamic_cast<CWinAppEx*>(&m_app);
    RNizU niz;
    niz.PreberiVir(AfxGetResourceHandle(), IDS_NI_POMOCI, ex ? ex->m_wUILanguage : plat::LANG_USER_DEFAULT);
    const std::u16string besedilo = std::u16string(niz.Pogled()) + u"\n\n" + pot;
    AfxMessageBox(besedilo.c_str(), MB_ICONERROR);
    return false;
  }

 private:
  CWinApp& m_app;
  // The program's templates and documents.
  CDocManager m_dokumenti;
  CSplashWnd m_vizitka;
  // The application's one picker popup.
  CCharSelectDlg m_izbira;
  bool m_bJezikOrodja = false;
};


PriklopOken::PriklopOken(CWinApp& aplikacija) : m_pOkna(std::make_unique<OknaPrograma>(aplikacija)) {}

PriklopOken::~PriklopOken() = default;

plat::okna::Gostitelj& PriklopOken::Gostitelj() { return *m_pOkna; }

void ModelSistemskegaMenija::NastaviKljukico(UINT id, bool kljukica) {
  for (Postavka& p : m_aPostavke) {
    if (p.id == id) p.kljukica = kljukica;
  }
}

const ModelSistemskegaMenija::Postavka* ModelSistemskegaMenija::Poisci(UINT id) const {
  for (const Postavka& p : m_aPostavke) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

OknoPrograma::OknoPrograma(CWnd& okno) : m_okno(okno) { Okna().push_back(this); }

OknoPrograma::~OknoPrograma() { std::erase(Okna(), this); }

void OknoPrograma::EnableModeless(bool omogoci) {
  wxWindow* okno = m_okno.Okno();
  if (!okno) return;
  for (wxWindow* otrok : okno->GetChildren()) {
    auto* vrhnje = dynamic_cast<wxTopLevelWindow*>(otrok);
    if (!vrhnje || !vrhnje->IsShown()) continue;
    if (auto* dialog = dynamic_cast<wxDialog*>(vrhnje); dialog && dialog->IsModal()) continue;
    vrhnje->Enable(omogoci);
  }
}

OknoPrograma* OknoPrograma::Poisci(HWND rocaj) {
  if (!rocaj) return nullptr;
  // The newest first: a derived frame's own record (or a host's) stands
  // before the one its base frame keeps.
  for (auto it = Okna().rbegin(); it != Okna().rend(); ++it) {
    if ((*it)->Rocaj() == rocaj) return *it;
  }
  return nullptr;
}

void OdpriSistemskiMeni(CWnd& okno) {
  OknoPrograma* program = OknoPrograma::Poisci(okno.GetSafeHwnd());
  if (!program || !okno.Okno()) return;
  CMenu meni;
  if (!meni.CreatePopupMenu()) return;
  for (const auto& p : program->Meni().Postavke()) {
    if (p.id == 0) meni.AppendMenu(MF_SEPARATOR);
    else meni.AppendMenu(MF_STRING | (p.kljukica ? MF_CHECKED : MF_UNCHECKED), p.id, p.besedilo.c_str());
  }
  // At the window's top left corner, as the window menu opens from the keyboard.
  const wxPoint kje = okno.Okno()->GetScreenPosition();
  const UINT id = SlediSistemskemuMeniju(&meni, kje.x, kje.y, &okno);
  // The choice comes as the window manager's commands do: posted, so the
  // application sees it first.
  if (id) okno.PostMessage(WM_SYSCOMMAND, id, 0);
}

int ZazeniAplikacijo(CWinApp& aplikacija, int argc, char** argv) {
  CWnd::NastaviSistemskiMeni(&OdpriSistemskiMeni);
  if (aplikacija.m_aArgumenti.empty()) {
    for (int i = 1; i < argc; ++i) aplikacija.m_aArgumenti.push_back(plat::Utf16FromUtf8(argv[i]));
  }
  PriklopOken okna(aplikacija);
  return plat::okna::ZazeniProgram(argc, argv, okna.Gostitelj());
}
