// CFrameWndEx: placement and language prompts.
#include "uiext/okna/frame_ex.h"

#include <vector>

#include "uiext/app_base.h"
#include "uiext/menu.h"
#include "uiext/message_inserts.h"

namespace {

// A popup item's state as an update handler sets it.
class PostavkaMenija : public CCmdUI {
 public:
  // Works on an item by its position and keeps a reference to the menu, so it must not outlive
  // that menu.
  PostavkaMenija(CMenu& meni, UINT polozaj) : m_meni(meni), m_nPolozaj(polozaj) {}
  void Enable(BOOL omogoci) override {
    CCmdUI::Enable(omogoci);
    // Mirrors the state the base records onto the menu item itself.
    m_meni.EnableMenuItem(m_nPolozaj, MF_BYPOSITION | (omogoci ? MF_ENABLED : MF_GRAYED));
  }
  void SetCheck(int stanje) override {
    CCmdUI::SetCheck(stanje);
    m_meni.CheckMenuItem(m_nPolozaj, MF_BYPOSITION | (stanje ? MF_CHECKED : MF_UNCHECKED));
  }

 private:
  CMenu& m_meni;
  UINT m_nPolozaj;
};

}  // namespace

LYR_IMPLEMENT_DYNAMIC(CFrameWndEx, CFrameWnd)

std::u16string BesediloNedavne(std::size_t i, const std::u16string& pot) {
  constexpr std::size_t kNajvec = 40;
  std::u16string prikaz = pot;
  // A long path keeps its start and its file name.
  if (pot.size() > kNajvec) {
    // Example: "/a/bbbbbbbbbb/cccccccccc/dddddddddd/report.txt" (46 characters) gives ime 35,
    // konec "/report.txt", prva 2 and zacetek "/a/", so it shows "/a/.../report.txt".
    const std::size_t ime = pot.find_last_of(u'/');
    const std::u16string konec = ime == std::u16string::npos ? pot : pot.substr(ime);
    const std::size_t prva = pot.find(u'/', 1);
    // With no second '/' before the last one, the start is empty and only "..." and the file name
    // are shown.
    const std::u16string zacetek = prva == std::u16string::npos || prva >= ime ? std::u16string() : pot.substr(0, prva + 1);
    prikaz = zacetek + u"..." + konec;
  }
  // "&" in a path stays a character, not a mnemonic.
  std::u16string besedilo;
  for (char16_t z : prikaz) {
    // Each '&' is doubled, so "A&B" is shown as "A&&B".
    if (z == u'&') besedilo += u'&';
    besedilo += z;
  }
  // Example: i = 0 gives "1", i = 8 gives "9", i = 9 gives "10" and i = 10 gives "11".
  const std::u16string stevilka = i < 9 ? std::u16string(1, static_cast<char16_t>(u'1' + i)) : u"1" + std::u16string(1, static_cast<char16_t>(u'0' + (i - 9)));
  return u"&" + stevilka + u" " + besedilo;
}

CFrameWndEx::~CFrameWndEx() {
  // Clears the main window only when it is this frame's own record.
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == &m_program) app->m_pMainWnd = nullptr;
}

void CFrameWndEx::OnDestroy() {
  CWinApp* app = AfxGetApp();
  // Also clears a main window that is another record for the same handle, such as one found by
  // OknoPrograma::Poisci.
  if (app && app->m_pMainWnd && (app->m_pMainWnd == &m_program || app->m_pMainWnd->Rocaj() == GetSafeHwnd()))
    app->m_pMainWnd = nullptr;
}

BOOL CFrameWndEx::OnCommand(UINT id) {
  // The frame's own handlers get the command first, then the application's.
  if (CFrameWnd::OnCommand(id)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id) ? TRUE : FALSE;
}

bool CFrameWndEx::ImaUkaz(UINT id) const {
  if (CFrameWnd::ImaUkaz(id)) return true;
  const CWinApp* app = AfxGetApp();
  return app && app->ImaUkaz(id);
}

void CFrameWndEx::PosodobiNedavne(CMenu& meni) {
  int mesto = -1;
  // The list's place is the position of the first item with an id in the recent-file range; a menu
  // with none is left as it is.
  for (int i = 0; i < meni.GetMenuItemCount(); ++i) {
    const UINT id = meni.GetMenuItemID(i);
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
      mesto = i;
      break;
    }
  }
  if (mesto < 0) return;
  // The placeholder's text is read once, from the first recent-file command, before that command
  // is deleted.
  if (m_strNedavnePrazno.empty()) meni.GetMenuString(ID_FILE_MRU_FILE1, m_strNedavnePrazno, MF_BYCOMMAND);
  for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id) {
    // The loop repeats for each id, so duplicates are removed as well.
    while (meni.DeleteMenu(id, MF_BYCOMMAND)) {
    }
  }
  const CWinApp* app = AfxGetApp();
  // The count is capped by the size of the command-id range.
  const std::size_t n = app ? std::min<std::size_t>(app->m_aNedavneDatoteke.size(), ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1) : 0;
  if (n == 0) {
    // An empty list shows one greyed placeholder item in the list's place.
    meni.InsertMenu(static_cast<UINT>(mesto), MF_BYPOSITION | MF_GRAYED, ID_FILE_MRU_FILE1, m_strNedavnePrazno.c_str());
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::u16string besedilo = BesediloNedavne(i, app->m_aNedavneDatoteke[i]);
    // Paths take consecutive ids from ID_FILE_MRU_FILE1, inserted in order from the list's place.
    meni.InsertMenu(static_cast<UINT>(mesto + static_cast<int>(i)), MF_BYPOSITION, ID_FILE_MRU_FILE1 + i,
                    besedilo.c_str());
  }
}

CFrameWndEx::CFrameWndEx() {
  NaSporocilo(WM_INITMENUPOPUP, [this](WPARAM w, LPARAM l) -> LRESULT {
    // Popup handles are the program's own menu objects; a system menu's
    // items are the application's, not the frame's.
    CMenu* meni = reinterpret_cast<CMenu*>(w);
    // A nonzero high word of l marks a system menu, which is left alone.
    if (!meni || ((l >> 16) & 0xFFFF)) return 0;
    PosodobiNedavne(*meni);
    for (int i = 0; i < meni->GetMenuItemCount(); ++i) {
      const UINT id = meni->GetMenuItemID(i);
      if (id == 0 || id == kNiPostavke) continue;  // separators and sub-menus
      PostavkaMenija ui(*meni, static_cast<UINT>(i));
      ui.m_nID = id;
      // A command with a handler and no update handler is enabled.
      if (!ui.DoUpdate(this, TRUE) && !ui.m_bEnableChanged) ui.Enable(TRUE);
    }
    return 0;
  });
}

BOOL CFrameWndEx::ZapisiPolozajOkna() {
  PolozajOkna polozaj;
  CWinApp* app = AfxGetApp();
  if (!app || !GetWindowPlacement(&polozaj)) return FALSE;
  const auto bajti = ZapisiPolozaj(polozaj);
  // Stored as binary data, in the form PreberiPolozaj reads back.
  return app->WriteProfileBinary(u"ZMFC", u"WindowPlacement", bajti.data(), static_cast<UINT>(bajti.size()));
}

BOOL CFrameWndEx::PreberiPolozajOkna() {
  CWinApp* app = AfxGetApp();
  std::vector<BYTE> vrednost;
  // No application or no stored value: nothing is applied.
  if (!app || !app->GetProfileBinary(u"ZMFC", u"WindowPlacement", &vrednost)) return TRUE;
  std::optional<PolozajOkna> polozaj = PreberiPolozaj(vrednost);
  if (!polozaj) return TRUE;
  const plat::okna::Pravokotnik obmocje = DelovnoObmocje();
  // The stored rectangle is fitted into the current work area.
  PrilagodiObmocju(*polozaj, obmocje.left, obmocje.top, obmocje.right, obmocje.bottom);
  // Applying the placement leaves the window hidden.
  polozaj->showCmd = SW_HIDE;
  SetWindowPlacement(*polozaj);
  return TRUE;
}

void CFrameWndEx::GetMessageString(UINT id, std::u16string& besedilo) const {
  const auto* app = dynamic_cast<const CWinAppEx*>(AfxGetApp());
  // Language items use ids from ID_JEZIK_PRVI to 0xDFF0 in steps of 16: ID_JEZIK_PRVI + 32 gives i
  // = 2. Any other id, or one past the DLL list, gets the base prompt.
  if (app && id >= ID_JEZIK_PRVI && id <= 0xDFF0 && (id & 0xF) == 0) {
    const std::size_t i = (id - ID_JEZIK_PRVI) / 16;
    if (i < app->m_aResourceDLLs.size()) {
      const std::u16string_view ime[] = {app->m_aResourceDLLs[i].name};
      // The item's name is put into the prompt in place of its insert.
      besedilo = RazsiriVstavke(NizVira(IDS_JEZIK_POZIV), ime);
      return;
    }
  }
  CFrameWnd::GetMessageString(id, besedilo);
}
