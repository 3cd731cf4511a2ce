// The gallery's cases of the settings sheet with the library's page, in
// the Slovene ("sl") and the English ("en") bundle: the standard buttons
// read back as the bundle's strings 28419 to 28423; Apply disabled until
// the picker's box is clicked, then enabled; OK writes the UI language.
#include <functional>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/frame.h"
#include "platform/window/id_map.h"
#include "uiext/gallery/gallery.h"
#include "uiext/okna/settings_sheet.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>

namespace {

class GalerijaListov : public GalerijaKorakov {
 public:
  using GalerijaKorakov::GalerijaKorakov;

  BOOL InitInstance() override {
    if (!GalerijaKorakov::InitInstance()) return FALSE;
    // The sheet is modal: the steps run inside its loop.
    Potem([this] { Preveri(); });
    Potem([this] {
      // The picker's box, clicked as a user would.
      wxWindow* izbira = m_pList->GetPage(0)->GetDlgItem(IDC_IZBIRA_ZNAKOV);
      const wxRect r = izbira->GetScreenRect();
      m_pSimulator->MouseMove(r.GetLeft() + 6, r.GetTop() + r.height / 2);
      wxYield();
      m_pSimulator->MouseClick();
    });
    Potem([this] {
      if (!m_pList->GetDlgItem(ID_APPLY_NOW)->IsEnabled()) Napaka("Apply stays disabled after the click");
      Posnemi(m_pList->Okno(), m_izhod + "/sheet-" + m_primer + ".png");
      m_pList->OnCommand(IDOK);
    });
    ZacniKorake();
    CPropertySheetEx2 list(6);
    list.m_psh.dwFlags |= PSH_HASHELP;
    CZMFCSettingsPP stran;
    list.AddPage(&stran);
    m_pList = &list;
    const int izid = list.DoModal();
    m_pList = nullptr;
    if (izid != IDOK) Napaka("the sheet ended with " + std::to_string(izid));
    if (m_bEnableCharSelect) Napaka("the picker is still on after OK");
    if (GetProfileInt(u"ZMFC", u"UILanguage", 0) != m_wUILanguage) Napaka("OK did not write the language in use");
    return TRUE;
  }

 private:
  void Preveri() {
    if (!m_pList || !m_pList->Okno()) return Napaka("no sheet");
    const std::pair<UINT, UINT> gumbi[] = {{IDOK, 28419}, {IDCANCEL, 28420}, {ID_APPLY_NOW, 28422}, {IDHELP, 28423}};
    for (const auto& [id, niz] : gumbi) {
      wxWindow* gumb = m_pList->GetDlgItem(id);
      const std::string pricakovano = plat::Utf8FromUtf16(CFrameWnd::NizVira(niz));
      if (!gumb || pricakovano.empty() || Utf8(gumb->GetLabel()) != pricakovano)
        Napaka("button " + std::to_string(id) + " reads \"" + (gumb ? Utf8(gumb->GetLabel()) : "") + "\", expected \"" +
               pricakovano + "\"");
    }
    if (m_pList->GetDlgItem(ID_APPLY_NOW)->IsEnabled()) Napaka("Apply enabled before any change");
    if (Utf8(m_pList->Okno()->GetLabel()) != plat::Utf8FromUtf16(CFrameWnd::NizVira(6)))
      Napaka("caption \"" + Utf8(m_pList->Okno()->GetLabel()) + "\"");
  }

  CPropertySheetEx2* m_pList = nullptr;
};

}  // namespace

bool JePrimerListov(const std::string& ime) { return ime == "sl" || ime == "en"; }
LANGID JezikListov(const std::string& ime) { return ime == "en" ? 0x0409 : 0x0424; }

std::unique_ptr<GalerijaApp> UstvariGalerijoListov(const std::string& ime, const std::string& izhod) {
  return std::make_unique<GalerijaListov>(ime, izhod, JezikListov(ime));
}
