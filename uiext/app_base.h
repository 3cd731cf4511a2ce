// The application class of the UI extension library, on the framework's
// application object: module and host paths, the registration-run test,
// the UI-language bundles and their choice, the library's settings in
// profile section "ZMFC", its commands and system-menu items, keyboard
// tracking for the character picker, and the message box of the whole
// program. Windows come from the window layer through the hooks of
// uiext/window_hooks.h; nothing here links a toolkit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"
#include "uiext/win_app.h"

// Resource and command ids the base looks up or serves.
inline constexpr UINT IDS_IZBIRA_ZNAKOV = 28424;         // system menu: the picker
inline constexpr UINT IDS_PONASTAVI_OPOZORILA = 28425;   // system menu: reset warnings
inline constexpr UINT IDS_VPRASANJE_PONASTAVI = 28426;   // the reset question
inline constexpr UINT IDS_IME_JEZIKA = 28427;            // a bundle's language name
inline constexpr UINT IDS_PONOVNI_ZAGON = 28428;         // the restart note
inline constexpr UINT IDS_O_PROGRAMU = 28429;            // system menu: About
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
inline constexpr UINT ID_IZBIRA_ZNAKOV = 0xDF00;
inline constexpr UINT ID_PONASTAVI_OPOZORILA = 0xDF10;
inline constexpr UINT ID_JEZIK_PRVI = 0xDF20;
inline constexpr UINT ID_JEZIK_ZADNJI = 0xDFFF;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_HELP = 0xE146;

// Whether a key with these Ctrl and Alt keys down (left 2, right 1, as in
// m_nCtrlKeys) is the picker's: some Ctrl with some Alt, except exactly
// left Ctrl with right Alt, which is how AltGr arrives where the keyboard
// reports it as the two keys.
constexpr bool TipkaZaIzbiro(BYTE ctrl, BYTE alt) {
  return ctrl != 0 && alt != 0 && !(ctrl == 2 && alt == 1);
}

// The type a box is shown with: one without an icon that tells or asks
// (OK, OK/Cancel, Yes/No/Cancel, Yes/No) gets the exclamation mark; every
// other type stays as it is.
constexpr UINT VrstaZIkono(UINT vrsta) {
  const UINT gumbi = vrsta & MB_TYPEMASK;
  const bool brezIkone = (vrsta & MB_ICONMASK) == 0;
  const bool sprasuje = gumbi == MB_OK || gumbi == MB_OKCANCEL || gumbi == MB_YESNOCANCEL ||
                        gumbi == MB_YESNO;
  return brezIkone && sprasuje ? vrsta | MB_ICONEXCLAMATION : vrsta;
}

// One UI-language bundle found.
struct _RESOURCEDLL {
  DWORD cbSize = 40;
  std::u16string path;
  HMODULE module = nullptr;  // loaded, or null
  LANGID language = 0;
  WORD codePage = 0;
  std::u16string name;
};

// The visual-styles entry points, bound by name. Linux has no such
// library: all stay null unless a library of that name is found (tests
// give one).
struct VizualniSlogi {
  void* IsAppThemed = nullptr;
  void* IsThemeActive = nullptr;
  void* OpenThemeData = nullptr;
  void* CloseThemeData = nullptr;
  void* SetWindowTheme = nullptr;
  void* DrawThemeBackground = nullptr;
  void* DrawThemeBackgroundEx = nullptr;
  void* DrawThemeParentBackground = nullptr;
  void* DrawThemeText = nullptr;
  void* EnableThemeDialogTexture = nullptr;
  void* GetThemeBackgroundContentRect = nullptr;
  void* IsThemeBackgroundPartiallyTransparent = nullptr;
};
inline constexpr const char* kVstopneTockeSlogov[12] = {
    "IsAppThemed",        "IsThemeActive",         "OpenThemeData",
    "CloseThemeData",     "SetWindowTheme",        "DrawThemeBackground",
    "DrawThemeBackgroundEx", "DrawThemeParentBackground", "DrawThemeText",
    "EnableThemeDialogTexture", "GetThemeBackgroundContentRect",
    "IsThemeBackgroundPartiallyTransparent"};

// The library of the talking head's 3D drawing, bound by its own name
// beside the module when it is there.
inline constexpr char16_t kKnjiznica3D[] = u"libLyrovecGlava.so";

class CWinAppEx : public CWinApp {
 public:
  // Binds the visual-styles library and the 3D library by name.
  CWinAppEx(const char16_t* imeProfila, const char16_t* imeAplikacije = nullptr);
  ~CWinAppEx() override;

  // The module's own resources: a bundle the program or library carries
  // (made known so that its version information can be read by path),
  // and the module's full path (empty: the file the code was loaded from).
  // Called once before InitInstance.
  bool NastaviLastneVire(std::span<const BYTE> svezenj, std::u16string potModula = {});
  // The module's full path as its loader gives it; it wins over the path
  // found from the loaded code.
  void NastaviPotModula(std::u16string pot) { m_strPotModula = std::move(pot); }

  BOOL InitInstance() override;
  int Run() override;
  BOOL PreTranslateMessage(MSG* sporocilo) override;
  int ExitInstance() override;
  int DoMessageBox(const char16_t* besedilo, UINT vrsta, UINT idPomoci) override;
  HMODULE LoadAppLangResourceDLL() override;

  virtual std::u16string NastaviRegistrskiKljuc(UINT idNiza);
  virtual std::u16string NastaviRegistrskiKljuc(const char16_t* kljuc);
  virtual BOOL DodajVSistemskiMeni(OknoAplikacije* okno);
  virtual BOOL PonastaviOpozorila();
  virtual BOOL PreberiNastavitve();
  virtual BOOL ZapisiNastavitve();

  // Fills m_aResourceDLLs and chooses; the index of the chosen entry or -1.
  int NajdiJezikovniModul();

  // Commands; false for an id that is neither the base's nor the
  // framework's.
  bool OnCmdMsg(UINT id) override;
  bool ImaUkaz(UINT id) const override;
  void OnIzbiraZnakov();
  bool OnUpdateIzbiraZnakov() const { return m_bEnableCharSelect != 0; }
  void OnPonastaviOpozorila();
  void OnJezik(UINT id);

  // The state of a key as GetKeyState gives it (bit 15: down). The window
  // layer answers; without one no key is down.
  virtual std::int16_t GetKeyState(int tipka) const;
  // The window of a handle, for a system command that names another
  // window than the main one; the window layer answers.
  virtual OknoAplikacije* PoisciOkno(HWND rocaj) const;
  // The owner of a message box: the program's active window, else the
  // main window (null for none); the window layer answers.
  virtual HWND LastnikSporocila() const;
  // The main window's modeless windows off (FALSE) or on again (TRUE),
  // around a modal box.
  virtual void EnableModeless(BOOL omogoci);

  std::u16string m_pszModuleName;
  std::u16string m_pszModuleDir;   // with its separator at the end, "./" when none
  std::u16string m_pszModulePath;
  std::u16string m_pszHostExeName;
  std::u16string m_pszHostExeDir;
  std::u16string m_pszHostExePath;
  BOOL m_bRegistracija = FALSE;
  LANGID m_wUILanguage = 1024;
  WORD m_wUICodePage = 0;
  BYTE m_nCtrlKeys = 0, m_nShiftKeys = 0, m_nAltKeys = 0;  // left 2, right 1
  HMODULE m_hUxTheme = nullptr;
  VizualniSlogi m_Slogi;
  HMODULE m_hD3D9 = nullptr;
  void* m_pfnDirect3DCreate9 = nullptr;
  std::vector<_RESOURCEDLL> m_aResourceDLLs;
  std::optional<std::u16string> m_pszNextAppName;
  BOOL m_bEnableCharSelect = 1;
  IzbiraZnakov* m_dlgCharSelect = nullptr;  // the window layer's picker, or none
  DWORD m_dwComCtlVersion = 0;
  BOOL m_bRunCalled = FALSE;
  int m_nInitExitCode = 0;

  // The window layer's message box and help viewer, or none.
  OknoSporocila* m_pOknoSporocila = nullptr;
  PregledovalnikPomoci* m_pPomoc = nullptr;

 protected:
  // Loads entry i of m_aResourceDLLs; false beyond the array or when it
  // does not load.
  bool NaloziVnos(std::size_t i);
  // The text of the string in the current resource module, in the UI
  // language; empty when missing.
  std::u16string Niz(UINT id) const;

 private:
  std::unique_ptr<plat::Module> m_pLastniViri;
  std::u16string m_strPotModula;
};

// The string of that id in the resource module, in the UI language.
int AfxMessageBox(UINT idNiza, UINT vrsta = MB_OK, UINT idPomoci = static_cast<UINT>(-1));
