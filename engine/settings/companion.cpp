// The companion library's entry: the engine's settings sheet for the
// engine's application object, in a program that runs the toolkit or in
// one that does not.
#include <cstdio>
#include <functional>
#include <type_traits>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "engine/settings/companion.h"
#include "engine/settings/tonjak_sheet.h"
#include "platform/com/com.h"
#include "platform/window/application.h"
#include "platform/window/dialog.h"
#include "uiext/app_base.h"
#include "uiext/okna/message_box.h"

#include <wx/app.h>
#include <wx/thread.h>

namespace {

// For the time of one call this library works for the engine's
// application object: its copy of the application base finds that object
// and its resources, the dialogs take the engine's templates, and the
// object's message boxes (the reset question) are shown over the sheet.
// Everything is given back at the end, so a program that hosts the sheet
// keeps its own resources.
class ZaAplikacijo : public OknoSporocila {
 public:
  ZaAplikacijo(CWinApp* app, HMODULE viri, LANGID jezik)
      : m_pApp(app), m_pEx(dynamic_cast<CWinAppEx*>(app)) {
    m_pPrejsnja = AfxNastaviAplikacijo(app);
    m_hPrejsnjiViri = AfxGetResourceHandle();
    AfxSetResourceHandle(viri);
    m_prejsnjiVir = plat::okna::NastaviVirPredlog([viri, jezik] { return plat::okna::VirPredlog{viri, jezik}; });
    if (m_pEx) {
      m_pPrejsnjeSporocilo = m_pEx->m_pOknoSporocila;
      m_pEx->m_pOknoSporocila = this;
    }
  }
  ~ZaAplikacijo() override {
    if (m_pEx) m_pEx->m_pOknoSporocila = m_pPrejsnjeSporocilo;
    plat::okna::NastaviVirPredlog(std::move(m_prejsnjiVir));
    AfxSetResourceHandle(m_hPrejsnjiViri);
    AfxNastaviAplikacijo(m_pPrejsnja);
  }
  ZaAplikacijo(const ZaAplikacijo&) = delete;
  ZaAplikacijo& operator=(const ZaAplikacijo&) = delete;

  int Prikazi(OknoAplikacije* lastnik, const std::u16string& besedilo, const std::u16string& napis,
              UINT vrsta) override {
    CWnd* stars = lastnik ? CWnd::FromHandle(lastnik->Rocaj()) : m_pList;
    CMessageBox skatla(stars);
    const int id = skatla.Prikazi(besedilo.c_str(), napis.c_str(), vrsta);
    if (id == -1) return id;
    return (vrsta & MB_NE_SPRASUJ) && skatla.m_bOznaceno ? static_cast<int>(static_cast<UINT>(id) | MB_NE_SPRASUJ)
                                                         : id;
  }

  CWinApp* Aplikacija() const { return m_pApp; }
  CWnd* m_pList = nullptr;  // the sheet while it is shown

 private:
  CWinApp* m_pApp;
  CWinAppEx* m_pEx;
  CWinApp* m_pPrejsnja = nullptr;
  HMODULE m_hPrejsnjiViri = nullptr;
  std::function<plat::okna::VirPredlog()> m_prejsnjiVir;
  OknoSporocila* m_pPrejsnjeSporocilo = nullptr;
};

// The toolkit started for one call in a program that does not run it: the
// sheet is the whole run.
class ZagonZaList : public plat::okna::Gostitelj {
 public:
  ZagonZaList(CWinApp& app, std::function<int()> pokazi) : m_app(app), m_pokazi(std::move(pokazi)) {}
  bool Zacni() override { return m_bZagnan = true; }
  int Izvedi() override {
    m_nIzid = m_pokazi();
    return 0;
  }
  int Koncaj() override { return 0; }
  bool PredObdelava(MSG& s) override { return m_app.PreTranslateMessage(&s) != FALSE; }
  bool Prosti(long) override { return false; }

  bool m_bZagnan = false;
  int m_nIzid = -1;

 private:
  CWinApp& m_app;
  std::function<int()> m_pokazi;
};

}  // namespace

LYR_SERVER_EXPORT int LyrPrikaziNastavitveTonjaka(CWinApp* app, HMODULE viri, LANGID jezik, HWND stars) {
  if (!app) {
    std::fprintf(stderr, "the engine's settings sheet: no application object\n");
    return -1;
  }
  // The program's own toolkit and loop live on its main thread. Refuse any
  // other thread before anything shared is touched: the application object,
  // the resource handle and the template source are the whole program's,
  // and swapping them here would change them under that thread's windows.
  if (wxApp::GetInstance() && !wxIsMainThread()) {
    std::fprintf(stderr, "the engine's settings sheet: asked for on a thread other than the program's windows'\n");
    return -1;
  }
  ZaAplikacijo za(app, viri, jezik);
  // A sheet with a page missing would be a sheet in name only.
  for (UINT id : {IDD_NAST_ANALIZATOR, IDD_NAST_BESEDNIK, IDD_NAST_JEDRO, IDD_NASTAVITVE_ZMFC}) {
    plat::DialogTemplate predloga;
    if (!plat::okna::PreberiPredlogo(id, &predloga)) {
      std::fprintf(stderr, "the engine's settings sheet: its UI-language bundle has no usable template 0x%04X\n", id);
      return -1;
    }
  }
  auto pokazi = [&za, stars] {
    CTonjakNastPS list(stars ? CWnd::FromHandle(stars) : nullptr);
    za.m_pList = &list;
    const int izid = list.DoModal();
    za.m_pList = nullptr;
    return izid;
  };
  if (wxApp::GetInstance()) return pokazi();
  ZagonZaList zagon(*app, pokazi);
  char ime[] = "tonjak";
  char* argumenti[] = {ime, nullptr};
  plat::okna::ZazeniProgram(1, argumenti, zagon);
  if (!zagon.m_bZagnan) std::fprintf(stderr, "the engine's settings sheet cannot be shown without a display\n");
  return zagon.m_nIzid;
}

static_assert(std::is_same_v<decltype(&LyrPrikaziNastavitveTonjaka), PrikaziNastavitveTonjaka>);
