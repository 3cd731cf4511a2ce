// CIzdelekWinApp: the start and end around CWinAppEx, the help file, the
// start card and the error boxes.
#include "uiext/izdelek_app.h"

#include "base/system.h"

// The order of steps matters: the registry key is set before the base start, so any profile
// reading it does already uses the registry, and the base library is started before everything
// else.
BOOL CIzdelekWinApp::InitInstance() {
  // 1. The base library; its result is not looked at.
  ZacniKnjiznico();
  // 2. From here on every profile call, the UI language's included, uses
  // the registry.
  NastaviRegistrskiKljuc(kRegistrskiKljuc);
  // 3.
  if (!CWinAppEx::InitInstance()) return FALSE;
  // 4. The C run-time locale of the UI code page, simulated.
  RNizU lokalna;
  // The format gives a dot followed by the code page in decimal; the string is only stored here,
  // and nothing in this file applies it as a locale.
  lokalna.Oblikuj(u".%I32u", static_cast<UINT>(m_wUICodePage));
  m_strLokalnaNastavitev = std::u16string(lokalna.Pogled());
  // 5.
  m_pszHelpFilePath = m_pszModuleDir + kDatotekaPomoci;
  // 6.
  const T_VERZIJA* verzija = nullptr;
  // When there is no version record, or it is null, m_strVerzijaVizitke stays empty and the card
  // keeps whatever version it had; a card is handed the text only when one exists.
  if (DajVerzijo(&verzija) && verzija) {
    m_strVerzijaVizitke = verzija->Besedilo;
    if (m_pVizitka) m_pVizitka->NastaviVerzijo(m_strVerzijaVizitke);
  }
  return TRUE;
}

// Shutdown runs in reverse: the card's window goes first, then the base exit, and the base library
// ends last, after the base has finished with it.
int CIzdelekWinApp::ExitInstance() {
  if (m_pVizitka && m_pVizitka->ObstajaOkno()) m_pVizitka->UniciOkno();
  const int izid = CWinAppEx::ExitInstance();
  KoncajKnjiznico();
  return izid;
}

// The card sees each message first; a message it consumes never reaches the base's translation.
BOOL CIzdelekWinApp::PreTranslateMessage(MSG* sporocilo) {
  if (m_pVizitka && m_pVizitka->ObstajaOkno() && m_pVizitka->PreTranslateMessage(*sporocilo)) return TRUE;
  return CWinAppEx::PreTranslateMessage(sporocilo);
}

// Any open card is destroyed before the box appears, so the box is never shown alongside it.
int CIzdelekWinApp::DoMessageBox(const char16_t* besedilo, UINT vrsta, UINT idPomoci) {
  if (m_pVizitka && m_pVizitka->ObstajaOkno()) m_pVizitka->UniciOkno();
  return CWinAppEx::DoMessageBox(besedilo, vrsta, idPomoci);
}

bool CIzdelekWinApp::OnCmdMsg(UINT id) {
  if (id == ID_HELP) {
    OnHelp();
    return true;
  }
  if (id == ID_APP_ABOUT) {
    OnAppAbout();
    return true;
  }
  return CWinAppEx::OnCmdMsg(id);
}

// These must name the same two ids that OnCmdMsg handles itself, so that asking and dispatching
// agree.
bool CIzdelekWinApp::ImaUkaz(UINT id) const {
  return id == ID_HELP || id == ID_APP_ABOUT || CWinAppEx::ImaUkaz(id);
}

bool CIzdelekWinApp::DajBesediloSporocila(RNizU& besedilo, T_REZULTAT koda,
                                          std::span<const ArgOblike>) {
  // Arguments are ignored; for example, code 0x80004005 gives the text "0x80004005". The result is
  // false because the base knows no code.
  besedilo.Oblikuj(u"0x%08X", static_cast<std::uint32_t>(koda));
  return false;
}

BOOL CIzdelekWinApp::PrikaziVizitko(UINT casZapiranja, OknoAplikacije* stars) {
  if (!m_pVizitka) return FALSE;
  // A card already up counts as shown and is not started again with the new closing time.
  if (m_pVizitka->ObstajaOkno()) return TRUE;
  return m_pVizitka->Prikazi(casZapiranja, stars) ? TRUE : FALSE;
}

bool CIzdelekWinApp::PrikaziNapakoSeznam(T_REZULTAT koda, std::span<const ArgOblike> argumenti) {
  // Static, so it works through the running application; when that is not a CIzdelekWinApp, no box
  // is shown.
  auto* app = dynamic_cast<CIzdelekWinApp*>(AfxGetApp());
  if (!app) return false;
  RNizU besedilo;
  // The known-code flag is ignored: the hexadecimal fallback text is shown as well.
  app->DajBesediloSporocila(besedilo, koda, argumenti);
  AfxMessageBox(besedilo.Podatki(), MB_ICONERROR);
  return true;
}

void CIzdelekWinApp::OnHelp() {
  if (m_pPomoc) m_pPomoc->Odpri(m_pMainWnd, m_pszHelpFilePath);
}

void CIzdelekWinApp::OnAppAbout() { PrikaziVizitko(0, m_pMainWnd); }
