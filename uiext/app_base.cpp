// CWinAppEx: construction, start and end, settings, commands, system menu,
// keyboard tracking and the message box. The choice of the UI language is
// in language_choice.cpp.
#include "uiext/app_base.h"

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>

#include "base/rstring.h"
#include "platform/com/com.h"
#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/utf8.h"

namespace {

// The framework's message that asks a window for its help context's address.
constexpr UINT kHelpPromptAddr = 0x376;

// Splits a full path into its folder (with the separator) and file name;
// a path without a separator lies in "./". Only "/" separates: a backslash
// is an ordinary character of a file or folder name here.
void RazdeliPot(const std::u16string& pot, std::u16string* mapa, std::u16string* ime) {
  const std::size_t zadnji = pot.rfind(u'/');
  if (zadnji == std::u16string::npos) {
    *mapa = u"./";
    *ime = pot;
  } else {
    *mapa = pot.substr(0, zadnji + 1);
    *ime = pot.substr(zadnji + 1);
  }
}

// The running program's path, however long.
std::u16string PotPrograma() {
  std::u16string pot(512, u'\0');
  for (;;) {
    const DWORD n = plat::GetModuleFileName(nullptr, pot.data(), static_cast<DWORD>(pot.size()));
    if (n == 0) return {};
    if (n + 1 < pot.size()) {
      pot.resize(n);
      return pot;
    }
    pot.resize(pot.size() * 2);
  }
}

// The file this code was loaded from: the library that holds the
// application object, or the program.
std::u16string PotKode() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PotKode), &info) != 0 && info.dli_fname &&
      info.dli_fname[0] == '/') {
    return plat::Utf16FromUtf8(info.dli_fname);
  }
  return PotPrograma();
}

constexpr BYTE StanjeTipk(std::int16_t levo, std::int16_t desno) {
  return static_cast<BYTE>(((levo & 0x8000) ? 2 : 0) | ((desno & 0x8000) ? 1 : 0));
}

}  // namespace

CWinAppEx::CWinAppEx(const char16_t* imeProfila, const char16_t* imeAplikacije) : CWinApp(u"") {
  m_hUxTheme = plat::LoadLibraryW(u"UxTheme.dll");
  if (m_hUxTheme) {
    void** vstopi[12] = {&m_Slogi.IsAppThemed,
                         &m_Slogi.IsThemeActive,
                         &m_Slogi.OpenThemeData,
                         &m_Slogi.CloseThemeData,
                         &m_Slogi.SetWindowTheme,
                         &m_Slogi.DrawThemeBackground,
                         &m_Slogi.DrawThemeBackgroundEx,
                         &m_Slogi.DrawThemeParentBackground,
                         &m_Slogi.DrawThemeText,
                         &m_Slogi.EnableThemeDialogTexture,
                         &m_Slogi.GetThemeBackgroundContentRect,
                         &m_Slogi.IsThemeBackgroundPartiallyTransparent};
    // Without the first entry the library stays loaded and unused.
    *vstopi[0] = plat::GetProcAddress(m_hUxTheme, kVstopneTockeSlogov[0]);
    if (*vstopi[0]) {
      for (int i = 1; i < 12; ++i) *vstopi[i] = plat::GetProcAddress(m_hUxTheme, kVstopneTockeSlogov[i]);
    }
  }
  std::u16string mapa, ime;
  RazdeliPot(PotKode(), &mapa, &ime);
  // Absent until the talking head's library is built: then null.
  m_hD3D9 = plat::LoadLibraryW((mapa + kKnjiznica3D).c_str());
  if (m_hD3D9) m_pfnDirect3DCreate9 = plat::GetProcAddress(m_hD3D9, "Direct3DCreate9");
  m_pszProfileName = imeProfila ? imeProfila : u"";
  if (imeAplikacije) m_pszNextAppName = std::u16string(imeAplikacije);
}

CWinAppEx::~CWinAppEx() {
  for (_RESOURCEDLL& vnos : m_aResourceDLLs) {
    if (vnos.module) plat::FreeLibrary(vnos.module);
  }
  if (m_hD3D9) plat::FreeLibrary(m_hD3D9);
  if (m_hUxTheme) plat::FreeLibrary(m_hUxTheme);
  if (m_pLastniViri) {
    plat::UnregisterEmbeddedModule(m_pLastniViri.get());
    if (AfxGetResourceHandle() == m_pLastniViri.get()) AfxSetResourceHandle(nullptr);
  }
}

bool CWinAppEx::NastaviLastneVire(std::span<const BYTE> svezenj, std::u16string potModula) {
  if (!potModula.empty()) m_strPotModula = potModula;
  if (potModula.empty()) potModula = m_strPotModula.empty() ? PotKode() : m_strPotModula;
  if (m_pLastniViri) plat::UnregisterEmbeddedModule(m_pLastniViri.get());
  m_pLastniViri = plat::BundleModule::FromBytes(std::vector<BYTE>(svezenj.begin(), svezenj.end()),
                                                potModula);
  if (!m_pLastniViri) {
    m_hInstance = nullptr;
    return false;
  }
  plat::RegisterEmbeddedModule(m_pLastniViri.get());
  m_hInstance = m_pLastniViri.get();
  return true;
}

BOOL CWinAppEx::InitInstance() {
  // 1. Paths, read whole whatever their length.
  m_pszModulePath = m_strPotModula;
  if (m_pszModulePath.empty() && m_hInstance) m_pszModulePath = m_hInstance->FileName();
  if (m_pszModulePath.empty()) m_pszModulePath = PotKode();
  RazdeliPot(m_pszModulePath, &m_pszModuleDir, &m_pszModuleName);
  // The fallback title: the module's name whole (a program's name here has
  // no extension to drop, and a dot belongs to it; "bralko-2.4" stays).
  m_pszExeName = m_pszModuleName;
  m_pszHostExePath = PotPrograma();
  RazdeliPot(m_pszHostExePath, &m_pszHostExeDir, &m_pszHostExeName);

  // 2, 3. The toolkit draws 32-bit images with alpha: version 6.0.
  m_dwComCtlVersion = 6u << 16;

  // 4. The UI language, the toolkit's own texts with it.
  if (!CWinApp::InitInstance()) {
    m_nInitExitCode = 1;
    return FALSE;
  }
  if (m_pOkna) m_pOkna->JezikVmesnika(m_wUILanguage);

  // 5. The application's name.
  if (m_pszNextAppName) {
    m_pszAppName = *m_pszNextAppName;
    m_pszNextAppName.reset();
  } else {
    const std::u16string naslov = Niz(AFX_IDS_APP_TITLE);
    m_pszAppName = naslov.empty() ? m_pszExeName : naslov;
  }

  // 6. The modifier keys down.
  m_nCtrlKeys = StanjeTipk(GetKeyState(VK_LCONTROL), GetKeyState(VK_RCONTROL));
  m_nShiftKeys = StanjeTipk(GetKeyState(VK_LSHIFT), GetKeyState(VK_RSHIFT));
  m_nAltKeys = StanjeTipk(GetKeyState(VK_LMENU), GetKeyState(VK_RMENU));

  // 7. A registration run: a library loaded by the register tool, or a
  // program started with a register switch.
  if (m_bKnjiznica) {
    m_bRegistracija = plat::IsRegistrationHostName(m_pszHostExePath) ? TRUE : FALSE;
  } else {
    std::u16string datoteka;
    const UkazLupine ukaz = RazcleniUkaznoVrstico(m_aArgumenti, &datoteka);
    m_bRegistracija = ukaz == UkazLupine::AppRegister || ukaz == UkazLupine::AppUnregister;
  }

  // 8. Settings, never in a registration run.
  if (!m_bRegistracija) {
    LoadStdProfileSettings(4);
    PreberiNastavitve();
  }
  return TRUE;
}

int CWinAppEx::Run() {
  m_bRunCalled = TRUE;
  return CWinApp::Run();
}

int CWinAppEx::ExitInstance() {
  if (m_bRunCalled && !m_bRegistracija) ZapisiNastavitve();
  if (m_dlgCharSelect && m_dlgCharSelect->ObstajaOkno()) m_dlgCharSelect->UniciOkno();
  int izid = CWinApp::ExitInstance();
  m_pszModuleName.clear();
  m_pszModuleDir.clear();
  m_pszModulePath.clear();
  m_pszHostExeName.clear();
  m_pszHostExeDir.clear();
  m_pszHostExePath.clear();
  for (_RESOURCEDLL& vnos : m_aResourceDLLs) {
    if (!vnos.module) continue;
    if (AfxGetResourceHandle() == vnos.module) AfxSetResourceHandle(m_hInstance);
    plat::FreeLibrary(vnos.module);
  }
  m_aResourceDLLs.clear();
  m_hLangResourceDLL = nullptr;
  if (!m_bRunCalled) izid = m_nInitExitCode;
  m_bRunCalled = FALSE;
  m_nInitExitCode = 0;
  return izid;
}

std::u16string CWinAppEx::NastaviRegistrskiKljuc(UINT idNiza) {
  const std::u16string kljuc = Niz(idNiza);
  return NastaviRegistrskiKljuc(kljuc.c_str());
}

std::u16string CWinAppEx::NastaviRegistrskiKljuc(const char16_t* kljuc) {
  m_pszRegistryKey = kljuc ? kljuc : u"";
  return m_pszRegistryKey;
}

BOOL CWinAppEx::PonastaviOpozorila() { return TRUE; }

BOOL CWinAppEx::PreberiNastavitve() {
  m_bEnableCharSelect = GetProfileInt(u"ZMFC", u"EnableCharSelect", 1) != 0;
  return TRUE;
}

BOOL CWinAppEx::ZapisiNastavitve() {
  return WriteProfileInt(u"ZMFC", u"EnableCharSelect", m_bEnableCharSelect ? 1 : 0);
}

std::u16string CWinAppEx::Niz(UINT id) const {
  RNizU niz;
  niz.PreberiVir(AfxGetResourceHandle(), id, m_wUILanguage);
  return std::u16string(niz.Pogled());
}

BOOL CWinAppEx::DodajVSistemskiMeni(OknoAplikacije* okno) {
  SistemskiMeni* meni = okno ? okno->DajSistemskiMeni() : nullptr;
  if (!meni) return TRUE;
  meni->DodajLocilo();
  meni->DodajPostavko(ID_IZBIRA_ZNAKOV, Niz(IDS_IZBIRA_ZNAKOV), m_bEnableCharSelect != 0);
  meni->DodajPostavko(ID_PONASTAVI_OPOZORILA, Niz(IDS_PONASTAVI_OPOZORILA), false);
  if (!m_aResourceDLLs.empty()) {
    meni->DodajLocilo();
    for (std::size_t j = 0; j < m_aResourceDLLs.size(); ++j) {
      const _RESOURCEDLL& vnos = m_aResourceDLLs[j];
      // From the fifteenth library on, the id lies outside the command
      // range and does nothing.
      meni->DodajPostavko(ID_JEZIK_PRVI + 16 * static_cast<UINT>(j), vnos.name,
                          vnos.module && vnos.module == AfxGetResourceHandle());
    }
  }
  meni->DodajLocilo();
  meni->DodajPostavko(ID_APP_ABOUT, Niz(IDS_O_PROGRAMU), false);
  return TRUE;
}

bool CWinAppEx::OnCmdMsg(UINT id) {
  if (id == ID_IZBIRA_ZNAKOV) {
    OnIzbiraZnakov();
  } else if (id == ID_PONASTAVI_OPOZORILA) {
    OnPonastaviOpozorila();
  } else if (id >= ID_JEZIK_PRVI && id <= ID_JEZIK_ZADNJI) {
    OnJezik(id);
  } else {
    return CWinApp::OnCmdMsg(id);
  }
  return true;
}

bool CWinAppEx::ImaUkaz(UINT id) const {
  return id == ID_IZBIRA_ZNAKOV || id == ID_PONASTAVI_OPOZORILA || (id >= ID_JEZIK_PRVI && id <= ID_JEZIK_ZADNJI) ||
         CWinApp::ImaUkaz(id);
}

void CWinAppEx::OnIzbiraZnakov() {
  if (m_bEnableCharSelect && m_dlgCharSelect) m_dlgCharSelect->Zapri(false);
  m_bEnableCharSelect = !m_bEnableCharSelect;
  SistemskiMeni* meni = m_pMainWnd ? m_pMainWnd->DajSistemskiMeni() : nullptr;
  if (meni) meni->NastaviKljukico(ID_IZBIRA_ZNAKOV, m_bEnableCharSelect != 0);
}

void CWinAppEx::OnPonastaviOpozorila() {
  const int odgovor = AfxMessageBox(IDS_VPRASANJE_PONASTAVI, MB_YESNO | MB_ICONWARNING);
  if ((odgovor & 0x7FFFFFFF) == IDYES) PonastaviOpozorila();
}

std::int16_t CWinAppEx::GetKeyState(int tipka) const { return m_pOkna ? m_pOkna->GetKeyState(tipka) : 0; }

OknoAplikacije* CWinAppEx::PoisciOkno(HWND rocaj) const {
  if (m_pMainWnd && m_pMainWnd->Rocaj() == rocaj) return m_pMainWnd;
  return m_pOkna ? m_pOkna->PoisciOkno(rocaj) : nullptr;
}

HWND CWinAppEx::LastnikSporocila() const {
  if (m_pOkna) {
    if (const HWND aktivno = m_pOkna->AktivnoOkno()) return aktivno;
  }
  return m_pMainWnd ? m_pMainWnd->Rocaj() : nullptr;
}

void CWinAppEx::EnableModeless(BOOL omogoci) {
  if (m_pMainWnd) m_pMainWnd->EnableModeless(omogoci != FALSE);
}

BOOL CWinAppEx::PreTranslateMessage(MSG* s) {
  const UINT m = s->message;
  const bool tipka = m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
  if (tipka) {
    m_nCtrlKeys = StanjeTipk(GetKeyState(VK_LCONTROL), GetKeyState(VK_RCONTROL));
    m_nShiftKeys = StanjeTipk(GetKeyState(VK_LSHIFT), GetKeyState(VK_RSHIFT));
    m_nAltKeys = StanjeTipk(GetKeyState(VK_LMENU), GetKeyState(VK_RMENU));
    if (!m_bEnableCharSelect || !m_dlgCharSelect) return CWinApp::PreTranslateMessage(s);
    const bool ctrlAlt = m_nCtrlKeys != 0 && m_nAltKeys != 0;
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
      if (TipkaZaIzbiro(m_nCtrlKeys, m_nAltKeys)) {
        return m_dlgCharSelect->ObdelajTipko(*s) ? TRUE : CWinApp::PreTranslateMessage(s);
      }
    } else if (ctrlAlt) {
      return CWinApp::PreTranslateMessage(s);
    }
    // Any other key ends the picking with the character chosen.
    return m_dlgCharSelect->Zapri(true) ? TRUE : CWinApp::PreTranslateMessage(s);
  }
  if (m == WM_SYSCOMMAND) {
    const UINT id = static_cast<UINT>(s->wParam & 0xFFF0);
    if (id == ID_IZBIRA_ZNAKOV) {
      OnIzbiraZnakov();
      if (!m_pMainWnd || s->hwnd != m_pMainWnd->Rocaj()) {
        OknoAplikacije* okno = PoisciOkno(s->hwnd);
        SistemskiMeni* meni = okno ? okno->DajSistemskiMeni() : nullptr;
        if (meni) meni->NastaviKljukico(ID_IZBIRA_ZNAKOV, m_bEnableCharSelect != 0);
      }
      return TRUE;
    }
    if (id == ID_PONASTAVI_OPOZORILA) {
      OnPonastaviOpozorila();
      return TRUE;
    }
    if (id >= ID_JEZIK_PRVI && id <= 0xDFF0) {
      OnJezik(id);
      return TRUE;
    }
  }
  return CWinApp::PreTranslateMessage(s);
}

int CWinAppEx::DoMessageBox(const char16_t* besedilo, UINT vrsta, UINT idPomoci) {
  // The owner before the modeless windows go off: one of them may be the
  // active window (a find dialog), which would lose the activation.
  const HWND rocaj = LastnikSporocila();
  EnableModeless(FALSE);
  // The modeless windows and the help context come back however the box
  // ends, a failure inside it too.
  struct Obnovi {
    CWinAppEx& app;
    DWORD* kontekst = nullptr;
    DWORD prejsnji = 0;
    ~Obnovi() {
      if (kontekst) *kontekst = prejsnji;
      app.EnableModeless(TRUE);
    }
  } obnovi{*this};
  // A window of the program without a record of its own (a dialog, a
  // sheet) owns the box by its handle.
  struct OknoRocaja : OknoAplikacije {
    explicit OknoRocaja(HWND h) : h(h) {}
    HWND Rocaj() const override { return h; }
    SistemskiMeni* DajSistemskiMeni() override { return nullptr; }
    HWND h;
  } oknoRocaja(rocaj);
  OknoAplikacije* lastnik = rocaj ? PoisciOkno(rocaj) : nullptr;
  if (!lastnik && rocaj) lastnik = &oknoRocaja;
  // The help context is the owner's when it keeps one (its answer to
  // 0x376 is the address of its context), else the application's.
  DWORD* kontekst = rocaj && plat::IsWindow(rocaj)
                        ? reinterpret_cast<DWORD*>(plat::SendMessageW(rocaj, kHelpPromptAddr, 0, 0))
                        : nullptr;
  if (!kontekst) kontekst = &m_dwPromptContext;
  obnovi.kontekst = kontekst;
  obnovi.prejsnji = *kontekst;
  if (idPomoci != 0) *kontekst = 0x30000 + idPomoci;
  vrsta = VrstaZIkono(vrsta);
  return m_pOknoSporocila ? m_pOknoSporocila->Prikazi(lastnik, besedilo ? besedilo : u"", m_pszAppName, vrsta)
                          : CWinApp::DoMessageBox(besedilo, vrsta, idPomoci);
}

int AfxMessageBox(UINT idNiza, UINT vrsta, UINT idPomoci) {
  CWinApp* app = AfxGetApp();
  const CWinAppEx* ex = dynamic_cast<const CWinAppEx*>(app);
  RNizU niz;
  niz.PreberiVir(AfxGetResourceHandle(), idNiza, ex ? ex->m_wUILanguage : plat::LANG_USER_DEFAULT);
  if (idPomoci == static_cast<UINT>(-1)) idPomoci = idNiza;
  return AfxMessageBox(niz.Podatki(), vrsta, idPomoci);
}
