// CWnd over a wx window and a core handle.
#include "platform/window/window.h"

#include <unordered_map>

#include <wx/toplevel.h>

#include "platform/window/id_map.h"
#include "platform/window/text.h"

namespace {

// UI thread only, as every window.
std::unordered_map<HWND, CWnd*>& PoRocajih() {
  // Handles to their objects: Pripni adds an entry and Odpni removes it, so FromHandle and
  // Postopek find nothing for a handle whose object has let go. The map is a function-local
  // static, so it exists before the first window is made.
  static std::unordered_map<HWND, CWnd*> mapa;
  return mapa;
}
// Wx windows to their objects, kept in step with the handle map by Pripni and Odpni; IzOkna reads
// it.
std::unordered_map<const wxWindow*, CWnd*>& PoOknih() {
  static std::unordered_map<const wxWindow*, CWnd*> mapa;
  return mapa;
}

}  // namespace

LYR_IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::CWnd() = default;

// The destroy handler is unbound first, so wx's destroy event cannot call OnDestroy or
// PostNcDestroy on an object already being destroyed. Destroy is skipped when wx is already
// deleting the window, as when its parent closes. An object left with only a handle just releases
// that handle.
CWnd::~CWnd() {
  if (wxWindow* okno = m_pOkno.get()) {
    okno->Unbind(wxEVT_DESTROY, &CWnd::ObUnicenju, this);
    Odpni();
    if (!okno->IsBeingDeleted()) okno->Destroy();
  } else if (m_hWnd) {
    Odpni();
  }
}

CWnd* CWnd::FromHandle(HWND rocaj) {
  auto it = PoRocajih().find(rocaj);
  return it == PoRocajih().end() ? nullptr : it->second;
}

CWnd* CWnd::IzOkna(const wxWindow* okno) {
  auto it = PoOknih().find(okno);
  return it == PoOknih().end() ? nullptr : it->second;
}

// The object is found through the map, not through the pointer given at creation. A message still
// queued after Odpni therefore finds no object and answers 0. WM_DESTROY is answered 0 and never
// reaches WindowProc.
LRESULT CWnd::Postopek(HWND rocaj, UINT sporocilo, WPARAM wParam, LPARAM lParam) {
  CWnd* okno = FromHandle(rocaj);
  if (!okno || sporocilo == WM_DESTROY) return 0;
  return okno->WindowProc(sporocilo, wParam, lParam);
}

// Order: handle, maps, destroy binding, command binding, then OnCreate, so OnCreate can already
// post to the handle and be found by FromHandle or IzOkna. A null window, or an object that
// already holds one, answers FALSE without touching the given window. A failed handle destroys it,
// so the caller never keeps it after a FALSE for that reason.
BOOL CWnd::Pripni(wxWindow* okno) {
  if (!okno || m_pOkno.get()) return FALSE;
  m_hWnd = plat::CreateMessageWindow(&CWnd::Postopek, this);
  if (!m_hWnd) {
    okno->Destroy();
    return FALSE;
  }
  m_pOkno = okno;
  PoRocajih()[m_hWnd] = this;
  PoOknih()[okno] = this;
  okno->Bind(wxEVT_DESTROY, &CWnd::ObUnicenju, this);
  // Clicks, ticks and menu picks come as the program's command ids; a
  // command no handler takes goes on to the parent, as wx sends it.
  auto ukaz = [this](wxCommandEvent& dogodek) {
    // A wx id the map does not know gives no program id; the event is skipped on to the parent.
    const std::optional<UINT> id = plat::okna::Preslikava().IdPrograma(dogodek.GetId());
    if (!id || !OnCommand(*id)) dogodek.Skip();
  };
  for (auto vrsta : {wxEVT_BUTTON, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_MENU}) okno->Bind(vrsta, ukaz);
  // The destroy handler is unbound before Destroy, so a window whose creation failed never runs
  // OnDestroy or PostNcDestroy.
  if (OnCreate() == -1) {
    okno->Unbind(wxEVT_DESTROY, &CWnd::ObUnicenju, this);
    Odpni();
    okno->Destroy();
    return FALSE;
  }
  return TRUE;
}

// Each step checks first and clears its member, so a second call does nothing.
void CWnd::Odpni() {
  if (wxWindow* okno = m_pOkno.get()) PoOknih().erase(okno);
  m_pOkno = nullptr;
  if (m_hWnd) {
    PoRocajih().erase(m_hWnd);
    plat::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
  }
}

// Skip lets other handlers of the destroy event run too.
void CWnd::ObUnicenju(wxWindowDestroyEvent& dogodek) {
  dogodek.Skip();
  // Children's destroy events pass here too.
  if (dogodek.GetEventObject() != m_pOkno.get()) return;
  OnDestroy();
  Odpni();
  // Last, because the object may be gone afterwards; no member is touched after it.
  PostNcDestroy();  // may delete this
}

BOOL CWnd::UstvariPogled(wxWindow* stars, UINT id, CCreateContext* kontekst) {
  (void)stars, (void)id, (void)kontekst;
  return FALSE;
}

void CWnd::PostNcDestroy() {
  if (m_bIzbrisiZOknom) delete this;
}

wxWindow* CWnd::Izpusti() {
  wxWindow* okno = m_pOkno.get();
  if (okno) okno->Unbind(wxEVT_DESTROY, &CWnd::ObUnicenju, this);
  Odpni();
  return okno;
}

// Unbinding first keeps wx's destroy event from running the same steps a second time. OnDestroy
// runs while the window still exists; the window is destroyed only after Odpni has cleared both
// maps.
BOOL CWnd::DestroyWindow() {
  wxWindow* okno = m_pOkno.get();
  if (!okno) return FALSE;
  okno->Unbind(wxEVT_DESTROY, &CWnd::ObUnicenju, this);
  OnDestroy();
  Odpni();
  okno->Destroy();
  PostNcDestroy();  // may delete this
  return TRUE;
}

BOOL CWnd::PostMessage(UINT sporocilo, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd ? plat::PostMessageW(m_hWnd, sporocilo, wParam, lParam) : FALSE;
}

LRESULT CWnd::SendMessage(UINT sporocilo, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? plat::SendMessageW(m_hWnd, sporocilo, wParam, lParam) : 0;
}

// The command id is the low word of wParam: wParam 0x00010064 gives id 100. WM_COMMAND and
// WM_CLOSE are handled here before the NaSporocilo handlers, so handlers registered for them never
// run.
LRESULT CWnd::WindowProc(UINT sporocilo, WPARAM wParam, LPARAM lParam) {
  // A handled command answers 1, as the framework's windows do.
  if (sporocilo == WM_COMMAND) return OnCommand(static_cast<UINT>(wParam & 0xFFFF)) ? 1 : 0;
  if (sporocilo == WM_CLOSE) {
    OnClose();
    return 0;
  }
  auto it = m_mSporocila.find(sporocilo);
  return it == m_mSporocila.end() ? DefWindowProc(sporocilo, wParam, lParam) : it->second(wParam, lParam);
}

namespace {

std::function<void(CWnd&)>& OdpiralecSistemskegaMenija() {
  static std::function<void(CWnd&)> odpri;
  return odpri;
}

}  // namespace

void CWnd::NastaviSistemskiMeni(std::function<void(CWnd&)> odpri) { OdpiralecSistemskegaMenija() = std::move(odpri); }

// The low four bits of wParam are masked off, as SC_ values require. The key is the low word of
// lParam: 'f' sends WM_MENUCHAR with wParam (MF_SYSMENU << 16) | 'f'. A key of 0 (Alt alone) does
// nothing. A space does nothing while no opener has been installed.
LRESULT CWnd::DefWindowProc(UINT sporocilo, WPARAM wParam, LPARAM lParam) {
  if (sporocilo != WM_SYSCOMMAND || (wParam & 0xFFF0) != SC_KEYMENU) return 0;
  const UINT tipka = static_cast<UINT>(lParam & 0xFFFF);
  if (tipka == u' ') {
    if (OdpiralecSistemskegaMenija()) OdpiralecSistemskegaMenija()(*this);
  } else if (tipka != 0) {
    // This layer's windows have no menu of their own: the mnemonic goes to
    // the window, whose menu bar may take it.
    SendMessage(WM_MENUCHAR, (WPARAM{MF_SYSMENU} << 16) | tipka, 0);
  }
  return 0;
}

// A second handler for the same message replaces the first.
void CWnd::NaSporocilo(UINT sporocilo, std::function<LRESULT(WPARAM, LPARAM)> rocaj) {
  m_mSporocila[sporocilo] = std::move(rocaj);
}

// An exact id from NaUkaz wins over the ranges. Ranges are tried in the order they were added,
// bounds included: a range 100..110 takes both 100 and 110. A range whose first id is above its
// last never matches.
BOOL CWnd::OnCommand(UINT id) {
  if (auto it = m_mUkazi.find(id); it != m_mUkazi.end()) {
    it->second();
    return TRUE;
  }
  for (const Obmocje& o : m_aObmocja) {
    if (id >= o.prvi && id <= o.zadnji) {
      o.rocaj(id);
      return TRUE;
    }
  }
  return FALSE;
}

void CWnd::NaUkaz(UINT id, std::function<void()> rocaj) { m_mUkazi[id] = std::move(rocaj); }

// Ranges are appended, not merged; where two overlap, the earlier one takes the id.
void CWnd::NaUkaze(UINT prvi, UINT zadnji, std::function<void(UINT)> rocaj) {
  m_aObmocja.push_back({prvi, zadnji, std::move(rocaj)});
}

// Every value but SW_HIDE shows the window: SW_SHOW and SW_SHOWNORMAL act alike.
void CWnd::ShowWindow(int kako) {
  if (wxWindow* okno = m_pOkno.get()) okno->Show(kako != SW_HIDE);
}

BOOL CWnd::IsWindowVisible() const {
  const wxWindow* okno = m_pOkno.get();
  return okno && okno->IsShown();
}

void CWnd::EnableWindow(BOOL omogoci) {
  if (wxWindow* okno = m_pOkno.get()) okno->Enable(omogoci != FALSE);
}

BOOL CWnd::IsWindowEnabled() const {
  const wxWindow* okno = m_pOkno.get();
  return okno && okno->IsEnabled();
}

void CWnd::SetWindowText(std::u16string_view besedilo) {
  if (wxWindow* okno = m_pOkno.get()) okno->SetLabel(plat::okna::VWx(besedilo));
}

std::u16string CWnd::GetWindowText() const {
  const wxWindow* okno = m_pOkno.get();
  return okno ? plat::okna::IzWx(okno->GetLabel()) : std::u16string();
}

void CWnd::MoveWindow(int x, int y, int cx, int cy) {
  if (wxWindow* okno = m_pOkno.get()) okno->SetSize(x, y, cx, cy);
}

// With SWP_NOZORDER, or with any other insert-after handle, poOknu is ignored. Asking a child
// window to go topmost answers FALSE before anything moves. An omitted part keeps its current
// value: SWP_NOSIZE with x 10, y 20 moves the window there and keeps its width and height.
BOOL CWnd::SetWindowPos(HWND poOknu, int x, int y, int cx, int cy, UINT zastavice) {
  wxWindow* okno = m_pOkno.get();
  if (!okno) return FALSE;
  if (!(zastavice & SWP_NOZORDER) && (poOknu == HWND_TOPMOST || poOknu == HWND_NOTOPMOST)) {
    if (!okno->IsTopLevel()) return FALSE;
    const long slog = okno->GetWindowStyleFlag();
    const long nov = poOknu == HWND_TOPMOST ? (slog | wxSTAY_ON_TOP) : (slog & ~static_cast<long>(wxSTAY_ON_TOP));
    // The toolkit asks the window manager for the "above" state.
    if (nov != slog) okno->SetWindowStyleFlag(nov);
  }
  const bool premakni = !(zastavice & SWP_NOMOVE), velikost = !(zastavice & SWP_NOSIZE);
  if (premakni || velikost) {
    const wxRect r = okno->GetRect();
    okno->SetSize(premakni ? x : r.x, premakni ? y : r.y, velikost ? cx : r.width, velikost ? cy : r.height);
  }
  return TRUE;
}

BOOL CWnd::JeNaVrhu() const {
  const wxWindow* okno = m_pOkno.get();
  return okno && okno->IsTopLevel() && (okno->GetWindowStyleFlag() & wxSTAY_ON_TOP) != 0;
}

// The origin is always 0,0; without a window the rectangle is empty.
plat::okna::Pravokotnik CWnd::GetClientRect() const {
  const wxWindow* okno = m_pOkno.get();
  if (!okno) return {};
  const wxSize velikost = okno->GetClientSize();
  return {0, 0, velikost.x, velikost.y};
}

// Screen coordinates with the right and bottom edges exclusive: x 10 with width 100 gives right
// 110.
plat::okna::Pravokotnik CWnd::GetWindowRect() const {
  const wxWindow* okno = m_pOkno.get();
  if (!okno) return {};
  const wxRect r = okno->GetScreenRect();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void CWnd::SetFocus() {
  if (wxWindow* okno = m_pOkno.get()) okno->SetFocus();
}

// An id that maps to wxID_ANY names no single control, so it finds nothing.
wxWindow* CWnd::GetDlgItem(UINT id) const {
  const wxWindow* okno = m_pOkno.get();
  const std::optional<int> wxId = plat::okna::Preslikava().ObstojeciWxId(id);
  if (!okno || !wxId || *wxId == wxID_ANY) return nullptr;
  // Direct children only, as a dialog's items are: a sheet's buttons and
  // its pages' controls may share an id.
  for (wxWindow* otrok : okno->GetChildren()) {
    if (otrok->GetId() == *wxId) return otrok;
  }
  return nullptr;
}

void CWnd::NaPosodobitev(UINT id, std::function<void(CCmdUI&)> rocaj) { m_mPosodobitve[id] = std::move(rocaj); }

BOOL CWnd::OnUpdateCommandUI(CCmdUI& ui) {
  auto it = m_mPosodobitve.find(ui.m_nID);
  if (it == m_mPosodobitve.end()) return FALSE;
  it->second(ui);
  return TRUE;
}

// The same lookup as OnCommand's, without running a handler.
bool CWnd::ImaUkaz(UINT id) const {
  if (m_mUkazi.count(id)) return true;
  for (const Obmocje& o : m_aObmocja) {
    if (id >= o.prvi && id <= o.zadnji) return true;
  }
  return false;
}

// The flag records that Enable was called during this update; DoUpdate reads it.
void CCmdUI::Enable(BOOL omogoci) {
  m_bOmogocen = omogoci;
  m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int stanje) { m_nKljukica = stanje; }

// The flag is cleared so that only this update's Enable counts. A derived OnUpdateCommandUI may
// call Enable yet answer FALSE; its choice then stands. With a null target and onemogociBrez, the
// command is disabled.
BOOL CCmdUI::DoUpdate(CWnd* cilj, BOOL onemogociBrez) {
  m_bEnableChanged = false;
  if (cilj && cilj->OnUpdateCommandUI(*this)) return TRUE;
  if (onemogociBrez && !m_bEnableChanged && !(cilj && cilj->ImaUkaz(m_nID))) Enable(FALSE);
  return FALSE;
}
