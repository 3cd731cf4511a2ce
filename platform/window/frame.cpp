// CFrameWnd over wxFrame.
#include "platform/window/frame.h"

#include <gtk/gtk.h>
#include <wx/accel.h>
#include <wx/display.h>
#include <wx/statusbr.h>

#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "platform/window/bars.h"
#include "platform/window/dialog.h"
#include "platform/window/document.h"
#include "platform/window/id_map.h"
#include "platform/window/text.h"
#include "platform/window/view.h"

using plat::okna::Pravokotnik;

// Reads the lock state from GDK's keymap of the default display. Without a display, or for any key
// other than the three lock keys, the answer is false.
bool TipkaVklopljena(int tipka) {
  GdkDisplay* zaslon = gdk_display_get_default();
  GdkKeymap* tipke = zaslon ? gdk_keymap_get_for_display(zaslon) : nullptr;
  if (!tipke) return false;
  switch (tipka) {
    case VK_CAPITAL: return gdk_keymap_get_caps_lock_state(tipke) != FALSE;
    case VK_NUMLOCK: return gdk_keymap_get_num_lock_state(tipke) != FALSE;
    case VK_SCROLL: return gdk_keymap_get_scroll_lock_state(tipke) != FALSE;
    default: return false;
  }
}

LYR_IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CFrameWnd::CFrameWnd() {
  // wParam names a resource string whose first line is shown; otherwise lParam is read as a
  // null-terminated UTF-16 text. With both zero, the status text is cleared.
  NaSporocilo(WM_SETMESSAGESTRING, [this](WPARAM w, LPARAM l) -> LRESULT {
    std::u16string besedilo;
    if (w) GetMessageString(static_cast<UINT>(w), besedilo);
    else if (l) besedilo = reinterpret_cast<const char16_t*>(l);
    SetMessageText(besedilo);
    return 0;
  });
  NaSporocilo(WM_ENDSESSION, [this](WPARAM w, LPARAM) -> LRESULT {
    // A non-zero wParam means the session is really ending.
    OnEndSession(w != 0);
    return 0;
  });
  // The lock keys' indicators.
  const std::pair<UINT, int> kazalniki[] = {
      {ID_INDICATOR_CAPS, VK_CAPITAL}, {ID_INDICATOR_NUM, VK_NUMLOCK}, {ID_INDICATOR_SCRL, VK_SCROLL}};
  // Each indicator is enabled while its lock is on; PosodobiKazalnike shows an indicator's text
  // only while it is enabled.
  for (const auto& par : kazalniki) {
    const int tipka = par.second;
    NaPosodobitev(par.first, [tipka](CCmdUI& ui) { ui.Enable(TipkaVklopljena(tipka)); });
  }
}

namespace {

// The toolkit's key code of a virtual-key code an accelerator names; 0
// for a key it has none for.
int TipkaWx(WORD vk) {
  // Digits and capital letters share their codes with the toolkit's.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  // 0x70 to 0x87 run from F1 to F24 in order, as the toolkit's codes do: 0x72 gives WXK_F3.
  if (vk >= 0x70 && vk <= 0x87) return WXK_F1 + (vk - 0x70);
  switch (vk) {
    case 0x08: return WXK_BACK;
    case 0x09: return WXK_TAB;
    case 0x0D: return WXK_RETURN;
    case 0x1B: return WXK_ESCAPE;
    case 0x20: return WXK_SPACE;
    case 0x21: return WXK_PAGEUP;
    case 0x22: return WXK_PAGEDOWN;
    case 0x23: return WXK_END;
    case 0x24: return WXK_HOME;
    case 0x25: return WXK_LEFT;
    case 0x26: return WXK_UP;
    case 0x27: return WXK_RIGHT;
    case 0x28: return WXK_DOWN;
    case 0x2D: return WXK_INSERT;
    case 0x2E: return WXK_DELETE;
    default: return 0;
  }
}

// The accelerators of that id in the current resources as the toolkit's
// table; entries whose key or command the toolkit cannot take are left out.
wxAcceleratorTable Pospesevalniki(UINT id) {
  // Looked up in the module and language currently in force. A missing or undecodable block gives
  // an empty table, which is not Ok.
  const plat::okna::VirPredlog vir = plat::okna::TrenutniVirPredlog();
  std::span<const BYTE> blok;
  std::vector<plat::Accelerator> tabela;
  if (!plat::FindResourceBlock(vir.modul, plat::RT_ACCELERATOR, static_cast<WORD>(id), vir.jezik, &blok) ||
      !plat::DecodeAccelerators(blok, &tabela))
    return wxAcceleratorTable();
  std::vector<wxAcceleratorEntry> vnosi;
  for (const plat::Accelerator& a : tabela) {
    const int tipka = TipkaWx(a.key);
    const std::optional<int> ukaz = plat::okna::Preslikava().WxId(a.command);
    // Skips keys TipkaWx cannot name and commands that have no toolkit id.
    if (!tipka || !ukaz) continue;
    int zastavice = wxACCEL_NORMAL;
    if (a.modifiers & plat::FSHIFT) zastavice |= wxACCEL_SHIFT;
    if (a.modifiers & plat::FCONTROL) zastavice |= wxACCEL_CTRL;
    if (a.modifiers & plat::FALT) zastavice |= wxACCEL_ALT;
    vnosi.emplace_back(zastavice, tipka, *ukaz);
  }
  // With no entry left, the result is the default table, which LoadFrame treats as none.
  return vnosi.empty() ? wxAcceleratorTable() : wxAcceleratorTable(static_cast<int>(vnosi.size()), vnosi.data());
}

}  // namespace



BOOL CFrameWnd::LoadFrame(UINT idVira, CWnd* stars, CCreateContext* kontekst) {
  std::u16string naslov = NizVira(idVira);
  // Only the first line of the resource string is the title: "Editor\nDoc" gives "Editor".
  if (const std::size_t konec = naslov.find(u'\n'); konec != std::u16string::npos) naslov.resize(konec);
  // Stored before Create, so handlers that run during creation already see the title.
  m_strTitle = naslov;
  if (!Create(naslov, {}, stars, kontekst)) return FALSE;
  const wxAcceleratorTable tabela = Pospesevalniki(idVira);
  // An empty table leaves the frame's accelerators as they were.
  if (tabela.IsOk()) Okvir()->SetAcceleratorTable(tabela);
  return TRUE;
}

// The active view is kept as its toolkit window and mapped back to its object on each call. A
// window whose object is gone, or is not a view, gives null.
CView* CFrameWnd::GetActiveView() const { return dynamic_cast<CView*>(CWnd::IzOkna(m_pAktivniPogled.get())); }

void CFrameWnd::SetActiveView(CView* pogled) { m_pAktivniPogled = pogled ? pogled->Okno() : nullptr; }

void CFrameWnd::FokusPogledu() {
  CView* pogled = GetActiveView();
  wxWindow* okno = pogled ? pogled->Okno() : nullptr;
  // Focus goes only to a view that is shown and enabled.
  if (okno && okno->IsShownOnScreen() && okno->IsEnabled()) okno->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument() const {
  const CView* pogled = GetActiveView();
  return pogled ? pogled->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* dokument, BOOL pokazi) {
  // With no active view yet, the first of the document's views that lives in this frame becomes
  // active.
  if (!GetActiveView() && dokument) {
    for (CView* pogled : dokument->Pogledi()) {
      wxWindow* okno = pogled->Okno();
      if (okno && wxGetTopLevelParent(okno) == Okno()) {
        SetActiveView(pogled);
        break;
      }
    }
  }
  if (dokument) {
    // Iterates over a copy, so a view's initial update may add or remove views without
    // invalidating the loop.
    for (CView* pogled : std::vector<CView*>(dokument->Pogledi())) pogled->OnInitialUpdate();
  }
  OnUpdateFrameTitle(TRUE);
  // Shows the frame only when asked to and only if it is hidden.
  if (pokazi && Okno() && !Okno()->IsShown()) ShowWindow(SW_SHOW);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL dodajDokument) {
  const CDocument* dokument = GetActiveDocument();
  // A document titled "Notes" in a frame titled "Editor" shows "Notes - Editor". With no document,
  // or an untitled one, the frame's title stands alone.
  if (dodajDokument && dokument && !dokument->GetTitle().empty())
    SetWindowText(dokument->GetTitle() + u" - " + m_strTitle);
  else
    SetWindowText(m_strTitle);
}

BOOL CFrameWnd::OnCommand(UINT id) {
  // A command that became disabled after its key or button was offered
  // (an accelerator while speaking, a click queued behind the change)
  // goes nowhere, as the framework checks before routing.
  CCmdUI preskus;
  // Asks the update handlers first. If one answered and disabled the command, it counts as handled
  // and runs nowhere.
  preskus.m_nID = id;
  if (OnUpdateCommandUI(preskus) && !preskus.m_bOmogocen) return TRUE;
  // The active view gets the command before the frame's own handlers.
  if (CView* pogled = GetActiveView(); pogled && pogled->OnCommand(id)) return TRUE;
  return CWnd::OnCommand(id);
}

BOOL CFrameWnd::OnUpdateCommandUI(CCmdUI& ui) {
  // Same order as OnCommand: the view first, then the frame.
  if (CView* pogled = GetActiveView(); pogled && pogled->OnUpdateCommandUI(ui)) return TRUE;
  return CWnd::OnUpdateCommandUI(ui);
}

bool CFrameWnd::ImaUkaz(UINT id) const {
  const CView* pogled = GetActiveView();
  // A command exists when either the active view or the frame handles it.
  return (pogled && pogled->ImaUkaz(id)) || CWnd::ImaUkaz(id);
}

void CFrameWnd::OnClose() {
  CDocument* dokument = GetActiveDocument();
  // A frame without a document closes at once.
  if (!dokument) {
    DestroyWindow();
    return;
  }
  // When SaveModified returns false, the user chose to keep the document, so the frame stays.
  if (!dokument->SaveModified()) return;
  dokument->OnCloseDocument();
}

void CFrameWnd::DragAcceptFiles(BOOL sprejmi) {
  wxFrame* okvir = Okvir();
  if (!okvir) return;
  okvir->DragAcceptFiles(sprejmi != FALSE);
  // Drops on the frame itself reach OnDropFiles as UTF-16 paths.
  if (sprejmi) okvir->Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& d) { OnDropFiles(DatotekeDogodka(d)); });
  // The views cover the frame: they hand their drops on.
  if (CDocument* dokument = GetActiveDocument()) {
    for (CView* pogled : dokument->Pogledi()) {
      // Only views inside this frame are changed; the document's views in other frames keep their
      // setting.
      if (pogled->Okno() && wxGetTopLevelParent(pogled->Okno()) == okvir) pogled->DragAcceptFiles(sprejmi);
    }
  }
}

void CFrameWnd::OnDropFiles(const std::vector<std::u16string>& datoteke) {
  for (const std::u16string& pot : datoteke) {
    // Re-read for each file, since opening one may change the active document. Without a document
    // or a template, the remaining files are ignored.
    CDocument* dokument = GetActiveDocument();
    CDocTemplate* predloga = dokument ? dokument->GetDocTemplate() : nullptr;
    if (!predloga) return;
    predloga->OpenDocumentFile(pot.c_str());
  }
}

std::vector<std::u16string> DatotekeDogodka(const wxDropFilesEvent& dogodek) {
  std::vector<std::u16string> datoteke;
  const wxString* imena = dogodek.GetFiles();
  // A null name array yields an empty list.
  for (int i = 0; imena && i < dogodek.GetNumberOfFiles(); ++i) datoteke.push_back(plat::okna::IzWx(imena[i]));
  return datoteke;
}

BOOL CFrameWnd::Create(std::u16string_view naslov, const Pravokotnik& polozaj, CWnd* stars,
                       CCreateContext* kontekst) {
  // A frame object makes at most one toolkit frame.
  if (Okno()) return FALSE;
  CREATESTRUCT cs;
  // An empty rectangle leaves the CREATESTRUCT's own values for PreCreateWindow to see.
  if (!polozaj.Prazen()) {
    cs.x = polozaj.left;
    cs.y = polozaj.top;
    cs.cx = polozaj.Sirina();
    cs.cy = polozaj.Visina();
  }
  // PreCreateWindow may adjust the values or refuse creation.
  if (!PreCreateWindow(cs)) return FALSE;
  // Both coordinates at -1 ask for the default position. A size is used only when both sides are
  // positive, so 0 by 300 takes the default size.
  const bool mesto = cs.x != -1 || cs.y != -1, velikost = cs.cx > 0 && cs.cy > 0;
  auto* okvir = new wxFrame(stars ? stars->Okno() : nullptr, wxID_ANY, plat::okna::VWx(naslov),
                            mesto ? wxPoint(cs.x, cs.y) : wxDefaultPosition,
                            velikost ? wxSize(cs.cx, cs.cy) : wxDefaultSize);
  // The status bar exists from the start; CStatusBar::Create adopts it.
  okvir->CreateStatusBar(1);
  // Records the starting rectangle as the normal one.
  SledNormalnemu();
  // A frame closed waits for the toolkit's deletion and may still hear
  // events once the object is gone: each handler asks first.
  okvir->Bind(wxEVT_SIZE, [this, okvir](wxSizeEvent& e) {
    e.Skip();
    // On a frame whose object is gone or replaced, the handler only passes the event on.
    if (CWnd::IzOkna(okvir) != this) return;
    SledNormalnemu();
    // Each resize restacks the bars and the view.
    RecalcLayout();
  });
  // The close box is WM_CLOSE: the frame decides whether and how it goes.
  // A close that cannot be refused (the session ends) goes at once.
  okvir->Bind(wxEVT_CLOSE_WINDOW, [this, okvir](wxCloseEvent& e) {
    if (!e.CanVeto() || CWnd::IzOkna(okvir) != this) {
      e.Skip();
      return;
    }
    // Vetoed so the toolkit does not destroy the frame; OnClose decides.
    e.Veto();
    OnClose();  // may delete this
  });
  okvir->Bind(wxEVT_MOVE, [this, okvir](wxMoveEvent& e) {
    e.Skip();
    if (CWnd::IzOkna(okvir) != this) return;
    SledNormalnemu();
  });
  // Shown and activated again, the frame hands the keyboard to its active
  // view: the toolkit leaves a new frame without a focused window, and the
  // first keys would go nowhere until a click.
  okvir->Bind(wxEVT_ACTIVATE, [this, okvir](wxActivateEvent& e) {
    e.Skip();
    if (CWnd::IzOkna(okvir) != this) return;
    // The frame's message handlers see the change before any focus moves.
    SendMessage(WM_ACTIVATE, e.GetActive() ? WA_ACTIVE : WA_INACTIVE, 0);
    // The handler may have closed the frame.
    if (e.GetActive() && CWnd::IzOkna(okvir) == this) FokusPogledu();
  });
  okvir->Bind(wxEVT_SHOW, [this, okvir](wxShowEvent& e) {
    e.Skip();
    if (e.IsShown() && CWnd::IzOkna(okvir) == this) FokusPogledu();
  });
  // The toolkit's settings (theme, fonts) changed.
  okvir->Bind(wxEVT_SYS_COLOUR_CHANGED, [this, okvir](wxSysColourChangedEvent& e) {
    e.Skip();
    if (CWnd::IzOkna(okvir) != this) return;
    // Handlers see WM_SETTINGCHANGE first; then the size limits are recomputed from the current
    // work area.
    SendMessage(WM_SETTINGCHANGE, 0, 0);
    ObnoviMeje();
  });
  NaSporocilo(WM_MENUSELECT, [this](WPARAM w, LPARAM l) -> LRESULT {
    (void)l;
    // The low word of wParam is the item and the high word its flags. wParam 0xFFFF0000 gives
    // flags 0xFFFF and brings back the idle text.
    const UINT id = static_cast<UINT>(w & 0xFFFF), zastavice = static_cast<UINT>((w >> 16) & 0xFFFF);
    // Flags 0xFFFF close the menu (a menu bar sends its own menu with
    // them); a popup's title or a separator has no prompt.
    if (zastavice == 0xFFFF) OnMenuSelect(0xFFFF);
    else if (zastavice & (0x0010 | 0x0800)) SetMessageText(u"");
    else OnMenuSelect(id);
    return 0;
  });
  // m_pKontekst holds the context only while Pripni runs and is cleared afterwards; OnCreate
  // passes it on to OnCreateClient.
  m_pKontekst = kontekst;
  const BOOL ustvarjen = Pripni(okvir);
  m_pKontekst = nullptr;
  // Limits are applied only to a frame that was created.
  if (ustvarjen) ObnoviMeje();
  return ustvarjen;
}

void CFrameWnd::ObnoviMeje() {
  wxFrame* okvir = Okvir();
  if (!okvir) return;
  const Pravokotnik obmocje = DelovnoObmocje();
  const wxRect zaslon = wxDisplay().GetGeometry();
  // By default, the maximized size and position fill the work area, and the tracking sizes run
  // from the program's minimum to the whole display. WM_GETMINMAXINFO handlers may change any of
  // them.
  MINMAXINFO meje{};
  meje.ptMaxSize = {obmocje.Sirina(), obmocje.Visina()};
  meje.ptMaxPosition = {obmocje.left, obmocje.top};
  meje.ptMinTrackSize = {kNajmanjsaSirinaOkvirja, kNajmanjsaVisinaOkvirja};
  meje.ptMaxTrackSize = {zaslon.width, zaslon.height};
  SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&meje));
  // Only the minimum tracking size is applied, and never below 1 by 1.
  const wxSize najmanj(std::max<int>(meje.ptMinTrackSize.x, 1), std::max<int>(meje.ptMinTrackSize.y, 1));
  okvir->SetMinSize(najmanj);
  // A frame already smaller grows to the limit, as the next move would make it.
  const wxSize zdaj = okvir->GetSize();
  // A 350 by 500 frame with a 400 by 300 minimum becomes 400 by 500.
  if (zdaj.x < najmanj.x || zdaj.y < najmanj.y) okvir->SetSize(std::max(zdaj.x, najmanj.x), std::max(zdaj.y, najmanj.y));
}

void CFrameWnd::OnEndSession(BOOL konec) {
  // Calls this class's OnClose directly, not a derived override.
  if (konec) CFrameWnd::OnClose();
}

void CFrameWnd::SetIcon(const wxIcon& ikona, BOOL velika) {
  wxFrame* okvir = Okvir();
  if (!okvir) return;
  // The bundle keeps one icon of each size; the small one is at most 16.
  wxIconBundle nove;
  for (std::size_t i = 0; i < m_ikone.GetIconCount(); ++i) {
    const wxIcon stara = m_ikone.GetIconByIndex(i);
    const bool mala = stara.GetWidth() <= 16;
    if (mala == !velika) continue;
    nove.AddIcon(stara);
  }
  if (ikona.IsOk()) nove.AddIcon(ikona);
  m_ikone = nove;
  okvir->SetIcons(m_ikone);
}

int CFrameWnd::OnCreate() {
  // The idle text is shown first. A failed client creation returns -1, so creation fails.
  SetMessageText(NizVira(AFX_IDS_IDLEMESSAGE));
  return OnCreateClient(m_pKontekst) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* kontekst) {
  // Without a context or a view class, the frame is created with no view.
  if (!kontekst || !kontekst->m_pNewViewClass) return TRUE;
  return CreateView(kontekst) ? TRUE : FALSE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* kontekst, UINT id) {
  if (!kontekst || !Okno()) return nullptr;
  CWnd* pogled = UstvariPogledRazreda(kontekst->m_pNewViewClass, Okno(), id, kontekst);
  // The new view's window is handed to the frame.
  if (pogled) NastaviPogled(pogled->Okno());
  return pogled;
}

void CFrameWnd::SledNormalnemu() {
  const wxFrame* okvir = Okvir();
  // Only a normal frame's rectangle is recorded, so after maximizing or minimizing, m_normalni
  // still holds the rectangle to restore.
  if (!okvir || okvir->IsMaximized() || okvir->IsIconized()) return;
  const wxRect r = okvir->GetRect();
  // Right and bottom are exclusive: x 10 with width 200 gives right 210.
  m_normalni = {r.x, r.y, r.x + r.width, r.y + r.height};
}

BOOL CFrameWnd::GetWindowPlacement(PolozajOkna* polozaj) const {
  const wxFrame* okvir = Okvir();
  // The caller must set `length` to kVelikostPolozaja; any other value fails.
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
  // Hidden outranks minimized, and minimized outranks maximized.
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
  // An empty rectangle leaves the size alone, and only the show state applies.
  if (polozaj.right > polozaj.left && polozaj.bottom > polozaj.top) {
    // Restored first, so the size lands on the normal frame rather than a maximized or minimized
    // one.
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
  // The default display's area without its panels, with right and bottom exclusive.
  const wxRect r = wxDisplay().GetClientArea();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

std::u16string CFrameWnd::NizVira(UINT id) {
  const plat::okna::VirPredlog vir = plat::okna::TrenutniVirPredlog();
  std::u16string besedilo;
  // Loaded from the module and language currently in force.
  plat::LoadStringResource(vir.modul, id, vir.jezik, &besedilo);
  return besedilo;
}

void CFrameWnd::GetMessageString(UINT id, std::u16string& besedilo) const {
  besedilo = NizVira(id);
  // Keeps only the text before the first newline: "Opens a file\nOpen" gives "Opens a file".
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
  // The idle text too goes through GetMessageString, which a frame may
  // answer by its state.
  std::u16string besedilo;
  // Ids 0 and 0xFFFF both mean no item and show the idle message.
  GetMessageString(id == 0xFFFF || id == 0 ? AFX_IDS_IDLEMESSAGE : id, besedilo);
  SetMessageText(besedilo);
}

void CFrameWnd::DodajVrstico(wxWindow* vrstica) {
  for (const auto& ref : m_aVrstice) {
    // A bar already listed is not added again. The order of adding is the stacking order from the
    // top.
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
    // Missing or hidden bars take no room.
    if (!vrstica || !vrstica->IsShown()) continue;
    const int visina = vrstica->GetBestSize().y;
    vrstica->SetSize(0, y, odjemalec.x, visina);
    y += visina;
  }
  // A client area of 800 by 600 with bars 30 and 26 high puts the view at y 56, 800 by 544. Its
  // height never goes below 0.
  if (wxWindow* pogled = m_pPogled.get()) pogled->SetSize(0, y, odjemalec.x, std::max(0, odjemalec.y - y));
}

BOOL CStatusBar::Create(CFrameWnd* okvir, DWORD slog, UINT id) {
  (void)id;
  wxFrame* f = okvir ? okvir->Okvir() : nullptr;
  if (!f || Okno()) return FALSE;
  // The toolkit frame's own bar, at the bottom.
  wxStatusBar* vrstica = f->GetStatusBar();
  // CFrameWnd::Create already made a bar; a new one is made only if the frame has none.
  if (!vrstica) vrstica = f->CreateStatusBar(1);
  if (!vrstica || !Pripni(vrstica)) return FALSE;
  m_pOkvir = okvir;
  // Shown only when WS_VISIBLE is in the style.
  vrstica->Show((slog & WS_VISIBLE) != 0);
  vrstica->Bind(wxEVT_IDLE, [this, vrstica](wxIdleEvent& e) {
    e.Skip();
    // Each idle event refreshes the indicators while this bar is still attached.
    if (CWnd::IzOkna(vrstica) == this) PosodobiKazalnike();
  });
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* idi, int stevilo) {
  auto* vrstica = static_cast<wxStatusBar*>(Okno());
  if (!vrstica || !idi || stevilo <= 0) return FALSE;
  m_aIdi.assign(idi, idi + stevilo);
  // The message pane takes the rest; an indicator is as wide as its text.
  std::vector<int> sirine;
  for (UINT id : m_aIdi) {
    if (id == ID_SEPARATOR) {
      // -1 makes a variable-width field that takes the space the fixed fields leave.
      sirine.push_back(-1);
      continue;
    }
    std::u16string besedilo = CFrameWnd::NizVira(id);
    if (const std::size_t konec = besedilo.find(u'\n'); konec != std::u16string::npos) besedilo.resize(konec);
    // The first line's text extent plus 12 pixels: 40 pixels of text give a 52-pixel pane.
    sirine.push_back(vrstica->GetTextExtent(plat::okna::VWx(besedilo)).x + 12);
  }
  // The message in field 0 is kept across the change of fields.
  const wxString sporocilo = vrstica->GetStatusText(0);
  vrstica->SetFieldsCount(stevilo, sirine.data());
  vrstica->SetStatusText(sporocilo, 0);
  PosodobiKazalnike();
  return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (std::size_t i = 0; i < m_aIdi.size(); ++i)
    if (m_aIdi[i] == id) return static_cast<int>(i);
  return -1;
}

std::u16string CStatusBar::GetPaneText(int indeks) const {
  const auto* vrstica = static_cast<const wxStatusBar*>(Okno());
  // An index out of range gives an empty string.
  if (!vrstica || indeks < 0 || indeks >= vrstica->GetFieldsCount()) return {};
  return plat::okna::IzWx(vrstica->GetStatusText(indeks));
}

void CStatusBar::PosodobiKazalnike() {
  auto* vrstica = static_cast<wxStatusBar*>(Okno());
  if (!vrstica || !m_pOkvir) return;
  // Stops at the shorter of the id list and the bar's fields.
  for (std::size_t i = 0; i < m_aIdi.size() && static_cast<int>(i) < vrstica->GetFieldsCount(); ++i) {
    if (m_aIdi[i] == ID_SEPARATOR) continue;
    CCmdUI ui;
    ui.m_nID = m_aIdi[i];
    ui.DoUpdate(m_pOkvir, FALSE);
    std::u16string besedilo;
    // A disabled indicator shows an empty pane; an enabled one shows the first line of its
    // resource string.
    if (ui.m_bOmogocen) {
      besedilo = CFrameWnd::NizVira(m_aIdi[i]);
      if (const std::size_t konec = besedilo.find(u'\n'); konec != std::u16string::npos) besedilo.resize(konec);
    }
    const wxString novo = plat::okna::VWx(besedilo);
    // Sets the text only when it changed, so idle refreshes leave unchanged panes alone.
    if (vrstica->GetStatusText(static_cast<int>(i)) != novo) vrstica->SetStatusText(novo, static_cast<int>(i));
  }
}

void plat::okna::DvigniBrezTipkovnice(wxFrame& okno) {
  if (!okno.GetHandle()) return;
  auto* gtk = GTK_WINDOW(okno.GetHandle());
  // The window neither takes the keyboard nor is focused when it is mapped.
  gtk_window_set_accept_focus(gtk, FALSE);
  gtk_window_set_focus_on_map(gtk, FALSE);
  // Raised only when it is shown and has a GdkWindow.
  if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(gtk)); gdk && okno.IsShown()) gdk_window_raise(gdk);
}
