// CThemedWndTmpl<T>: a window class (CButton, CDialog) with the theme
// handle it draws with, opened for its class list while the application
// draws with visual styles and refreshed when the theme changes. Linux has
// no visual-styles library: the entry points stay null and the theme with
// them, so only tests (with fake entry points) take the themed branches.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/app_base.h"
#include "platform/window/window.h"

#include <wx/app.h>
#include <wx/dc.h>

// The visual-styles entry points as this library calls them: the theme is
// an opaque handle, drawing goes to a toolkit context, results are
// HRESULTs (negative: failed).
namespace slogi {
using HTHEME = void*;
using IsAppThemed = BOOL (*)();
using IsThemeActive = BOOL (*)();
using OpenThemeData = HTHEME (*)(HWND okno, const char16_t* razredi);
using CloseThemeData = std::int32_t (*)(HTHEME tema);
using DrawThemeBackground = std::int32_t (*)(HTHEME tema, wxDC* dc, int del, int stanje, const wxRect* kje,
                                             const wxRect* obrez);
using DrawThemeParentBackground = std::int32_t (*)(HWND okno, wxDC* dc, const wxRect* kje);
using DrawThemeText = std::int32_t (*)(HTHEME tema, wxDC* dc, int del, int stanje, const char16_t* besedilo,
                                       int dolzina, DWORD zastavice, DWORD zastavice2, const wxRect* kje);
using GetThemeBackgroundContentRect = std::int32_t (*)(HTHEME tema, wxDC* dc, int del, int stanje,
                                                       const wxRect* meje, wxRect* vsebina);
using EnableThemeDialogTexture = std::int32_t (*)(HWND okno, DWORD zastavice);
inline constexpr DWORD ETDT_ENABLE = 2;
inline constexpr int BP_PUSHBUTTON = 1, PBS_HOT = 2, PBS_DISABLED = 4;

// The running application's entry points; null without an application.
inline const VizualniSlogi* Vstopi() {
  const auto* app = dynamic_cast<const CWinAppEx*>(AfxGetApp());
  return app ? &app->m_Slogi : nullptr;
}
// A bound entry point as its type, or null.
template <class F>
F Vstop(void* VizualniSlogi::*clan) {
  const VizualniSlogi* v = Vstopi();
  return v ? reinterpret_cast<F>(v->*clan) : nullptr;
}
}  // namespace slogi

template <class T>
class CThemedWndTmpl : public T {
 public:
  template <class... Argumenti>
  explicit CThemedWndTmpl(const char16_t* razredi, Argumenti&&... argumenti)
      : T(std::forward<Argumenti>(argumenti)...), m_strRazredi(razredi ? razredi : u"") {
    this->NaSporocilo(WM_THEMECHANGED, [this](WPARAM, LPARAM) -> LRESULT {
      OnThemeChanged();
      return 0;
    });
  }
  ~CThemedWndTmpl() override { ZapriTemo(); }

  slogi::HTHEME Tema() const { return m_hTema; }
  const std::u16string& Razredi() const { return m_strRazredi; }

  // Closes the theme and opens it again while the application is themed
  // and the theme active; null otherwise.
  virtual void OnThemeChanged() {
    ZapriTemo();
    const auto jeTematska = slogi::Vstop<slogi::IsAppThemed>(&VizualniSlogi::IsAppThemed);
    const auto jeAktivna = slogi::Vstop<slogi::IsThemeActive>(&VizualniSlogi::IsThemeActive);
    const auto odpri = slogi::Vstop<slogi::OpenThemeData>(&VizualniSlogi::OpenThemeData);
    if (jeTematska && jeAktivna && odpri && jeTematska() && jeAktivna())
      m_hTema = odpri(this->GetSafeHwnd(), m_strRazredi.c_str());
  }

 protected:
  int OnCreate() override {
    const int izid = T::OnCreate();
    if (izid == -1) return -1;
    OnThemeChanged();
    // The toolkit's theme changing is the visual styles' theme change.
    if (wxWindow* okno = this->Okno()) {
      okno->Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
        e.Skip();
        OnThemeChanged();
      });
    }
    return izid;
  }
  void OnDestroy() override {
    T::OnDestroy();
    ZapriTemo();
  }

 private:
  void ZapriTemo() {
    if (!m_hTema) return;
    if (const auto zapri = slogi::Vstop<slogi::CloseThemeData>(&VizualniSlogi::CloseThemeData)) zapri(m_hTema);
    m_hTema = nullptr;
  }

  slogi::HTHEME m_hTema = nullptr;
  std::u16string m_strRazredi;
};
