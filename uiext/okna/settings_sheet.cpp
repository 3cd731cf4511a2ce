// CPropertySheetEx2 and CZMFCSettingsPP.
#include "uiext/okna/settings_sheet.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>

#include "platform/window/frame.h"
#include "platform/window/text.h"
#include "uiext/app_base.h"

CPropertySheetEx2::CPropertySheetEx2(UINT idNapisa, CWnd* stars, UINT prva)
    : CPropertySheet(CFrameWnd::NizVira(idNapisa), stars, prva) {}

BOOL CPropertySheetEx2::OnInitDialog() {
  const BOOL izid = CPropertySheet::OnInitDialog();
  const std::pair<UINT, UINT> gumbi[] = {{ID_WIZBACK, 28416}, {ID_WIZNEXT, 28417},    {ID_WIZFINISH, 28418},
                                         {IDOK, 28419},       {IDCANCEL, JeCarovnik() ? 28421u : 28420u},
                                         {ID_APPLY_NOW, 28422}, {IDHELP, 28423}};
  for (const auto& [id, niz] : gumbi) {
    wxWindow* gumb = GetDlgItem(id);
    const std::u16string besedilo = CFrameWnd::NizVira(niz);
    if (gumb && !besedilo.empty()) gumb->SetLabel(plat::okna::VWx(besedilo));
  }
  SetWindowText(m_strCaption);
  return izid;
}

CZMFCSettingsPP::CZMFCSettingsPP() : CPropertyPage(IDD_NASTAVITVE_ZMFC) {
  NaUkaz(IDC_IZBIRA_ZNAKOV, [this] { SetModified(TRUE); });
  NaUkaz(IDC_PONASTAVI, [] {
    if (auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp())) app->OnPonastaviOpozorila();
  });
}

BOOL CZMFCSettingsPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
  if (!app) return TRUE;
  if (auto* izbira = dynamic_cast<wxCheckBox*>(GetDlgItem(IDC_IZBIRA_ZNAKOV))) izbira->SetValue(app->m_bEnableCharSelect != 0);
  auto* jezik = dynamic_cast<wxComboBox*>(GetDlgItem(IDC_JEZIK));
  if (app->m_aResourceDLLs.empty() || !jezik) {
    for (UINT id : {IDC_JEZIK_OZNAKA, IDC_JEZIK, IDC_JEZIK_OPOMBA}) {
      if (wxWindow* k = GetDlgItem(id)) k->Disable();
    }
    return TRUE;
  }
  for (std::size_t j = 0; j < app->m_aResourceDLLs.size(); ++j) {
    const _RESOURCEDLL& vnos = app->m_aResourceDLLs[j];
    const int i = plat::okna::RazvrscenoVstavi(*jezik, vnos.name, j, app->m_wUILanguage);
    if (vnos.module && vnos.module == AfxGetResourceHandle()) jezik->SetSelection(i);
  }
  // A choice in the list marks the page changed.
  jezik->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
    e.Skip();
    SetModified(TRUE);
  });
  return TRUE;
}

BOOL CZMFCSettingsPP::OnApply() {
  auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
  if (!app) return TRUE;
  if (auto* izbira = dynamic_cast<wxCheckBox*>(GetDlgItem(IDC_IZBIRA_ZNAKOV))) {
    app->m_bEnableCharSelect = izbira->GetValue() ? TRUE : FALSE;
    SistemskiMeni* meni = app->m_pMainWnd ? app->m_pMainWnd->DajSistemskiMeni() : nullptr;
    if (meni) meni->NastaviKljukico(ID_IZBIRA_ZNAKOV, app->m_bEnableCharSelect != 0);
  }
  if (app->m_aResourceDLLs.empty()) return TRUE;
  auto* jezik = dynamic_cast<wxComboBox*>(GetDlgItem(IDC_JEZIK));
  if (jezik && jezik->GetSelection() >= 0) {
    const std::size_t j = plat::okna::PodatkiPostavke(*jezik, jezik->GetSelection());
    if (j < app->m_aResourceDLLs.size())
      app->WriteProfileInt(u"ZMFC", u"UILanguage", app->m_aResourceDLLs[j].language);
  }
  return TRUE;
}
