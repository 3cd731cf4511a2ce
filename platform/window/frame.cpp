// CFrameWnd over wxFrame.
#include "platform/window/frame.h"

#include <wx/display.h>
#include <wx/statusbr.h>

#include "platform/module.h"
#include "platform/window/dialog.h"
#include "platform/window/text.h"
#include "platform/window/view.h"

using plat::okna::Pravokotnik;

BOOL CFrameWnd::Create(std::u16string_view naslov, const Pravokotnik& polozaj, CWnd* stars,
                       CCreateContext* kontekst) {
  if (Okno()) return FALSE;
  const bool privzeto = polozaj.Prazen();
  auto* okvir = new wxFrame(stars ? stars->Okno() : nullptr, wxID_ANY, plat::okna::VWx(naslov),
                            privzeto ? wxDefaultPosition : wxPoint(polozaj.left, polozaj.top),
                            privzeto ? wxDefaultSize : wxSize(polozaj.Sirina(), polozaj.Visina()));
  okvir->CreateStatusBar(1);
  SledNormalnemu();
  okvir->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    SledNormalnemu();
    RecalcLayout();
  });
  okvir->Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
    e.Skip();
    SledNormalnemu();
  });
  NaSporocilo(WM_MENUSELECT, [this](WPARAM w, LPARAM l) -> LRESULT {
    (void)l;
    const UINT id = static_cast<UINT>(w & 0xFFFF), zastavice = static_cast<UINT>((w >> 16) & 0xFFFF);
    // Flags 0xFFFF close the menu (a menu bar sends its own menu with
    // them); a popup's title or a separator has no prompt.
    if (zastavice == 0xFFFF) OnMenuSelect(0xFFFF);
    else if (zastavice & (0x0010 | 0x0800)) SetMessageText(u"");
    else OnMenuSelect(id);
    return 0;
  });
  m_pKontekst = kontekst;
  const BOOL ustvarjen = Pripni(okvir);
  m_pKontekst = nullptr;
  return ustvarjen;
}

int CFrameWnd::OnCreate() {
  SetMessageText(NizVira(AFX_IDS_IDLEMESSAGE));
  return OnCreateClient(m_pKontekst) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* kontekst) {
  if (!kontekst || !kontekst->m_pNewViewClass) return TRUE;
  return CreateView(kontekst) ? TRUE : FALSE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* kontekst, UINT id) {
  if (!kontekst || !Okno()) return nullptr;
  CWnd* pogled = UstvariPogledRazreda(kontekst->m_pNewViewClass, Okno(), id, kontekst);
  if (pogled) NastaviPogled(pogled->Okno());
  return pogled;
}

void CFrameWnd::SledNormalnemu() {
  const wxFrame* okvir = Okvir();
  if (!okvir || okvir->IsMaximized() || okvir->IsIconized()) return;
  const wxRect r = okvir->GetRect();
  m_normalni = {r.x, r.y, r.x + r.width, r.y + r.height};
}

BOOL CFrameWnd::GetWindowPlacement(PolozajOkna* polozaj) const {
  const wxFrame* okvir = Okvir();
  if (!okvir || !polozaj || polozaj->length != kVelikostPolozaja) return FALSE;
  *polozaj = m_zadnji;
  polozaj->length = kVelikostPolozaja;
  Pravokotnik normalni = m_normalni;
  if (!okvir->IsMaximized() && !okvir->IsIconized()) {
    const wxRect r = okvir->GetRect();
    normalni = {r.x, r.y, r.x + r.width, r.y + r.height};
  }
  polozaj->left = normalni.left;
  polozaj->top = normalni.top;
  polozaj->right = normalni.right;
  polozaj->bottom = normalni.bottom;
  polozaj->showCmd = !okvir->IsShown()       ? SW_HIDE
                     : okvir->IsIconized()   ? SW_SHOWMINIMIZED
                     : okvir->IsMaximized()  ? SW_SHOWMAXIMIZED
                                             : SW_SHOWNORMAL;
  return TRUE;
}

BOOL CFrameWnd::SetWindowPlacement(const PolozajOkna& polozaj) {
  wxFrame* okvir = Okvir();
  if (!okvir || polozaj.length != kVelikostPolozaja) return FALSE;
  m_zadnji = polozaj;
  if (polozaj.right > polozaj.left && polozaj.bottom > polozaj.top) {
    if (okvir->IsMaximized() || okvir->IsIconized()) okvir->Restore();
    okvir->SetSize(polozaj.left, polozaj.top, polozaj.right - polozaj.left, polozaj.bottom - polozaj.top);
    m_normalni = {polozaj.left, polozaj.top, polozaj.right, polozaj.bottom};
  }
  switch (polozaj.showCmd) {
    case SW_HIDE: okvir->Hide(); break;
    case SW_SHOWMINIMIZED: okvir->Iconize(true); okvir->Show(); break;
    case SW_SHOWMAXIMIZED: okvir->Maximize(true); okvir->Show(); break;
    default: okvir->Show(); break;
  }
  return TRUE;
}

Pravokotnik CFrameWnd::DelovnoObmocje() {
  const wxRect r = wxDisplay().GetClientArea();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

std::u16string CFrameWnd::NizVira(UINT id) {
  const plat::okna::VirPredlog vir = plat::okna::TrenutniVirPredlog();
  std::u16string besedilo;
  plat::LoadStringResource(vir.modul, id, vir.jezik, &besedilo);
  return besedilo;
}

void CFrameWnd::GetMessageString(UINT id, std::u16string& besedilo) const {
  besedilo = NizVira(id);
  if (const std::size_t konec = besedilo.find(u'\n'); konec != std::u16string::npos) besedilo.resize(konec);
}

void CFrameWnd::SetMessageText(std::u16string_view besedilo) {
  if (wxFrame* okvir = Okvir()) okvir->SetStatusText(plat::okna::VWx(besedilo), 0);
}

std::u16string CFrameWnd::GetMessageText() const {
  const wxFrame* okvir = Okvir();
  const wxStatusBar* vrstica = okvir ? okvir->GetStatusBar() : nullptr;
  return vrstica ? plat::okna::IzWx(vrstica->GetStatusText(0)) : std::u16string();
}

void CFrameWnd::OnMenuSelect(UINT id) {
  std::u16string besedilo;
  if (id == 0xFFFF || id == 0) besedilo = NizVira(AFX_IDS_IDLEMESSAGE);
  else GetMessageString(id, besedilo);
  SetMessageText(besedilo);
}

void CFrameWnd::DodajVrstico(wxWindow* vrstica) {
  for (const auto& ref : m_aVrstice) {
    if (ref.get() == vrstica) return;
  }
  m_aVrstice.push_back(vrstica);
}

void CFrameWnd::RecalcLayout() {
  wxFrame* okvir = Okvir();
  if (!okvir) return;
  const wxSize odjemalec = okvir->GetClientSize();
  int y = 0;
  for (const auto& ref : m_aVrstice) {
    wxWindow* vrstica = ref.get();
    if (!vrstica || !vrstica->IsShown()) continue;
    const int visina = vrstica->GetBestSize().y;
    vrstica->SetSize(0, y, odjemalec.x, visina);
    y += visina;
  }
  if (wxWindow* pogled = m_pPogled.get()) pogled->SetSize(0, y, odjemalec.x, std::max(0, odjemalec.y - y));
}
