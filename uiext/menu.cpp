/*
 * Menus are kept as an in-memory tree: each item is a separator, a command with an id and text, or
 * a popup that owns its sub-menu. LoadMenu decodes a resource block into that tree. Queries and
 * edits locate an item through Najdi, either by position within one menu or by command id searched
 * depth-first through sub-menus. A menu's handle is its own address and is null unless the menu is
 * created. The file also keeps a per-thread list of message-filter hooks, which are called newest
 * first, each handing on to the one before it through CallNextHookEx.
 */
#include "uiext/menu.h"

#include <algorithm>
#include <cstdint>

#include "platform/last_error.h"
#include "platform/mnemonic.h"
#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "uiext/win_app.h"

namespace {

// These are the only state bits an item keeps; all other flag bits are dropped when stored.
constexpr UINT kStanje = MF_GRAYED | MF_DISABLED | MF_CHECKED;

}  // namespace

BOOL CMenu::CreateMenu() {
  // Creating an already created menu fails; DestroyMenu must come first.
  if (m_bUstvarjen) return FALSE;
  m_bUstvarjen = true;
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::LoadMenu(UINT id) { return LoadMenu(AfxGetResourceHandle(), id); }

BOOL CMenu::LoadMenu(HMODULE modul, UINT id) {
  std::span<const BYTE> blok;
  std::vector<plat::MenuItem> postavke;
  // Ids above 0xFFFF fail because the lookup takes a 16-bit id; language 0 is passed.
  if (id > 0xFFFF || !plat::FindResourceBlock(modul, plat::RT_MENU, static_cast<WORD>(id), 0, &blok))
    return FALSE;
  // A bundle is outside input: a block that does not decode counts as no menu.
  if (!plat::DecodeMenu(blok, &postavke)) {
    plat::SetLastError(plat::ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  return LoadMenuIndirect(postavke);
}

BOOL CMenu::LoadMenuIndirect(const std::vector<plat::MenuItem>& postavke) {
  // The created check lives here, not in Napolni, so the recursive fill of sub-menus is not
  // stopped by it.
  if (m_bUstvarjen) return FALSE;
  Napolni(postavke);
  return TRUE;
}

void CMenu::Napolni(const std::vector<plat::MenuItem>& postavke) {
  m_bUstvarjen = true;
  m_aPostavke.clear();
  for (const plat::MenuItem& p : postavke) {
    Postavka n;
    // A popup's id stays 0 and its children are filled recursively; a separator keeps neither id
    // nor text.
    n.stanje = p.flags & kStanje;
    if (p.flags & MF_SEPARATOR) {
      n.tip = MFT_SEPARATOR;
    } else if (p.flags & MF_POPUP) {
      n.podmeni = std::make_unique<CMenu>();
      n.podmeni->Napolni(p.items);
      n.besedilo = p.text;
    } else {
      n.id = p.id;
      n.besedilo = p.text;
    }
    m_aPostavke.push_back(std::move(n));
  }
}

BOOL CMenu::DestroyMenu() {
  if (!m_bUstvarjen) return FALSE;
  m_aPostavke.clear();
  m_bUstvarjen = false;
  return TRUE;
}

HMENU CMenu::GetSafeHmenu() const {
  // The handle is the object's address, so it identifies the menu only while the object stays in
  // place; after DestroyMenu it is null.
  return m_bUstvarjen ? reinterpret_cast<HMENU>(const_cast<CMenu*>(this)) : nullptr;
}

CMenu* CMenu::FromHandle(HMENU meni) {
  // Only this menu or a descendant is found, searched depth-first.
  if (meni == nullptr || !m_bUstvarjen) return nullptr;
  if (meni == GetSafeHmenu()) return this;
  for (Postavka& p : m_aPostavke) {
    if (p.podmeni) {
      if (CMenu* m = p.podmeni->FromHandle(meni)) return m;
    }
  }
  return nullptr;
}

int CMenu::GetMenuItemCount() const {
  return m_bUstvarjen ? static_cast<int>(m_aPostavke.size()) : -1;
}

UINT CMenu::GetMenuItemID(int polozaj) const {
  if (polozaj < 0 || static_cast<std::size_t>(polozaj) >= m_aPostavke.size()) return kNiPostavke;
  const Postavka& p = m_aPostavke[static_cast<std::size_t>(polozaj)];
  // A popup reports kNiPostavke, the same value as a missing position.
  return p.podmeni ? kNiPostavke : p.id;
}

CMenu* CMenu::GetSubMenu(int polozaj) const {
  if (polozaj < 0 || static_cast<std::size_t>(polozaj) >= m_aPostavke.size()) return nullptr;
  return m_aPostavke[static_cast<std::size_t>(polozaj)].podmeni.get();
}

CMenu::Postavka* CMenu::Najdi(UINT postavka, UINT zastavice, CMenu** meni) const {
  auto* jaz = const_cast<CMenu*>(this);
  if (zastavice & MF_BYPOSITION) {
    // By position, only this menu's own items count, never those of its sub-menus.
    if (postavka >= m_aPostavke.size()) return nullptr;
    if (meni) *meni = jaz;
    return &jaz->m_aPostavke[postavka];
  }
  // By command: a separator's 0 and a popup are never commands.
  for (Postavka& p : jaz->m_aPostavke) {
    if (p.podmeni) {
      // Depth-first: a matching command inside an earlier popup wins over a later one at this
      // level, and *meni is set to the menu that actually holds the item.
      if (Postavka* n = p.podmeni->Najdi(postavka, zastavice, meni)) return n;
    } else if (!(p.tip & MFT_SEPARATOR) && p.id == postavka) {
      if (meni) *meni = jaz;
      return &p;
    }
  }
  return nullptr;
}

int CMenu::GetMenuString(UINT postavka, char16_t* besedilo, int najvec, UINT zastavice) const {
  const Postavka* p = Najdi(postavka, zastavice);
  // Without a buffer the answer is the text's length.
  if (besedilo == nullptr) return p ? static_cast<int>(p->besedilo.size()) : 0;
  if (najvec <= 0) return 0;
  besedilo[0] = 0;
  if (p == nullptr) return 0;
  // Copies at most najvec - 1 characters and always terminates; for example, text "Open" with
  // najvec 3 gives "Op" and returns 2.
  std::size_t n = std::min(p->besedilo.size(), static_cast<std::size_t>(najvec - 1));
  std::copy_n(p->besedilo.data(), n, besedilo);
  besedilo[n] = 0;
  return static_cast<int>(n);
}

int CMenu::GetMenuString(UINT postavka, std::u16string& besedilo, UINT zastavice) const {
  const Postavka* p = Najdi(postavka, zastavice);
  besedilo = p ? p->besedilo : std::u16string();
  return static_cast<int>(besedilo.size());
}

UINT CMenu::GetMenuState(UINT postavka, UINT zastavice) const {
  const Postavka* p = Najdi(postavka, zastavice);
  if (p == nullptr) return kNiPostavke;
  UINT stanje = p->tip | p->stanje;
  if (p->podmeni) {
    // A popup also reports MF_POPUP and its item count in bits 8 to 15, capped at 255.
    stanje |= MF_POPUP | (static_cast<UINT>(std::min<std::size_t>(p->podmeni->m_aPostavke.size(), 0xFF)) << 8);
  }
  return stanje;
}

UINT CMenu::CheckMenuItem(UINT postavka, UINT preveri) {
  // The flags argument doubles as the lookup mode, so MF_BYPOSITION in it selects by position;
  // only the checked bit changes, and its earlier value is returned.
  Postavka* p = Najdi(postavka, preveri);
  if (p == nullptr) return kNiPostavke;
  UINT prej = p->stanje & MF_CHECKED;
  p->stanje = (p->stanje & ~MF_CHECKED) | (preveri & MF_CHECKED);
  return prej;
}

UINT CMenu::EnableMenuItem(UINT postavka, UINT omogoci) {
  Postavka* p = Najdi(postavka, omogoci);
  if (p == nullptr) return kNiPostavke;
  UINT prej = p->stanje & (MF_GRAYED | MF_DISABLED);
  p->stanje = (p->stanje & ~(MF_GRAYED | MF_DISABLED)) | (omogoci & (MF_GRAYED | MF_DISABLED));
  return prej;
}

BOOL CMenu::ModifyMenu(UINT postavka, UINT zastavice, UINT_PTR novId, const char16_t* besedilo) {
  Postavka* p = Najdi(postavka, zastavice);
  if (p == nullptr) return FALSE;
  // The state is replaced wholly by the flags' state bits; a separator also loses its id, text and
  // sub-menu.
  p->stanje = zastavice & kStanje;
  if (zastavice & MF_SEPARATOR) {
    p->tip = MFT_SEPARATOR;
    p->id = 0;
    p->besedilo.clear();
    p->podmeni.reset();
    return TRUE;
  }
  // The type is reset to owner-draw or nothing, which turns a former separator back into a text
  // item.
  p->tip = zastavice & MFT_OWNERDRAW;
  // A popup keeps id 0, other ids are cut to 16 bits, and an owner-drawn item keeps its old text.
  if (!p->podmeni) p->id = static_cast<UINT>(novId & 0xFFFF);
  if (besedilo != nullptr && !(zastavice & MF_OWNERDRAW)) p->besedilo = besedilo;
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT zastavice, UINT_PTR id, const char16_t* besedilo) {
  if (!m_bUstvarjen) return FALSE;
  // Sub-menus come from bundles; a handle given as an id is not taken over.
  if (zastavice & MF_POPUP) return FALSE;
  Postavka p;
  p.stanje = zastavice & kStanje;
  if (zastavice & MF_SEPARATOR) {
    p.tip = MFT_SEPARATOR;
  } else {
    p.tip = zastavice & MFT_OWNERDRAW;
    p.id = static_cast<UINT>(id & 0xFFFF);
    if (besedilo != nullptr) p.besedilo = besedilo;
  }
  m_aPostavke.push_back(std::move(p));
  return TRUE;
}

BOOL CMenu::InsertMenu(UINT polozaj, UINT zastavice, UINT_PTR id, const char16_t* besedilo) {
  // Insertion is by position only: the item is appended, then rotated into place. Example: items
  // A, B, C and an insert at 1 give A, B, C, X, and the rotation of positions 1 to 3 yields A, X,
  // B, C.
  if (!m_bUstvarjen || !(zastavice & MF_BYPOSITION) || (zastavice & MF_POPUP)) return FALSE;
  if (!AppendMenu(zastavice & ~MF_BYPOSITION, id, besedilo)) return FALSE;
  // Past the end it stays appended, as the platform's insert does.
  if (polozaj < m_aPostavke.size() - 1) {
    std::rotate(m_aPostavke.begin() + polozaj, m_aPostavke.end() - 1, m_aPostavke.end());
  }
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT postavka, UINT zastavice) {
  CMenu* meni = nullptr;
  Postavka* p = Najdi(postavka, zastavice, &meni);
  if (!p || !meni) return FALSE;
  // The index comes from the pointer's offset within the holding menu's vector; erasing a popup
  // destroys its sub-menu with it.
  meni->m_aPostavke.erase(meni->m_aPostavke.begin() + (p - meni->m_aPostavke.data()));
  return TRUE;
}

BOOL CMenu::GetMenuItemInfo(UINT postavka, MENUITEMINFO* podatki, BOOL poPolozaju) const {
  const Postavka* p = Najdi(postavka, poPolozaju ? MF_BYPOSITION : MF_BYCOMMAND);
  if (p == nullptr || podatki == nullptr) return FALSE;
  // Only the members flagged in fMask are written; the rest of the structure is left untouched.
  if (podatki->fMask & MIIM_FTYPE) podatki->fType = p->tip;
  if (podatki->fMask & MIIM_STATE) podatki->fState = p->stanje;
  if (podatki->fMask & MIIM_ID) podatki->wID = p->id;
  if (podatki->fMask & MIIM_SUBMENU) podatki->hSubMenu = p->podmeni ? p->podmeni->GetSafeHmenu() : nullptr;
  if (podatki->fMask & MIIM_STRING) podatki->text = p->besedilo;
  return TRUE;
}

BOOL CMenu::SetMenuItemInfo(UINT postavka, const MENUITEMINFO& podatki, BOOL poPolozaju) {
  Postavka* p = Najdi(postavka, poPolozaju ? MF_BYPOSITION : MF_BYCOMMAND);
  // Sub-menus are the tree's own: they are not moved between items.
  if (p == nullptr || (podatki.fMask & MIIM_SUBMENU)) return FALSE;
  if (podatki.fMask & MIIM_FTYPE) {
    // A popup never becomes a separator, which would drop its sub-menu.
    if ((podatki.fType & MFT_SEPARATOR) && p->podmeni) return FALSE;
    // The type keeps only the separator and owner-draw bits.
    p->tip = podatki.fType & (MFT_SEPARATOR | MFT_OWNERDRAW);
  }
  if (podatki.fMask & MIIM_STATE) p->stanje = podatki.fState & kStanje;
  if ((podatki.fMask & MIIM_ID) && !p->podmeni) p->id = podatki.wID & 0xFFFF;
  if (podatki.fMask & MIIM_STRING) p->besedilo = podatki.text;
  return TRUE;
}

UINT TipPostavke(const CMenu& meni, int polozaj) {
  MENUITEMINFO podatki;
  podatki.fMask = MIIM_FTYPE;
  // 0 when the position is negative or beyond the end.
  if (polozaj < 0 || !meni.GetMenuItemInfo(static_cast<UINT>(polozaj), &podatki, TRUE)) return 0;
  return podatki.fType;
}

char16_t MnemonikPostavke(const CMenu& meni, int polozaj) {
  std::u16string besedilo;
  if (polozaj < 0) return 0;
  meni.GetMenuString(static_cast<UINT>(polozaj), besedilo, MF_BYPOSITION);
  // A missing position leaves the text empty, and its mnemonic is whatever MnemonikOznake gives
  // for an empty label.
  return plat::MnemonikOznake(besedilo);
}

namespace {

struct Kavelj {
  HHOOK rocaj;
  HOOKPROC postopek;
};

// The thread's message filters, the newest last.
std::vector<Kavelj>& Kavlji() {
  // thread_local, so one thread's filters never see another thread's messages.
  thread_local std::vector<Kavelj> kavlji;
  return kavlji;
}

std::uintptr_t& ZadnjiKavelj() {
  thread_local std::uintptr_t zadnji = 0;
  return zadnji;
}

// The newest of the first `konec` hooks: each hands on to the one before
// itself (CallNextHookEx), so every filter sees the message in turn.
LRESULT Poklici(std::size_t konec, int kod, WPARAM wParam, LPARAM lParam) {
  const auto& kavlji = Kavlji();
  // konec 0 means there is no earlier hook to call, and the result is 0.
  if (konec == 0 || konec > kavlji.size()) return 0;
  const HOOKPROC postopek = kavlji[konec - 1].postopek;
  return postopek(kod, wParam, lParam);
}

}  // namespace

HHOOK SetWindowsHookEx(int vrsta, HOOKPROC postopek, void*, DWORD) {
  if (vrsta != WH_MSGFILTER || !postopek) return nullptr;
  // Handles are counter values starting at 1, so none is null, and they are never reused within a
  // thread.
  HHOOK rocaj = reinterpret_cast<HHOOK>(++ZadnjiKavelj());
  Kavlji().push_back({rocaj, postopek});
  return rocaj;
}

BOOL UnhookWindowsHookEx(HHOOK kavelj) {
  auto& kavlji = Kavlji();
  auto it = std::find_if(kavlji.begin(), kavlji.end(), [&](const Kavelj& k) { return k.rocaj == kavelj; });
  if (it == kavlji.end()) return FALSE;
  kavlji.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK kavelj, int kod, WPARAM wParam, LPARAM lParam) {
  const auto& kavlji = Kavlji();
  auto it = std::find_if(kavlji.begin(), kavlji.end(), [&](const Kavelj& k) { return k.rocaj == kavelj; });
  // For the hook at index k, this calls the one at k - 1; the oldest hook, or an unknown handle,
  // yields 0.
  return Poklici(it == kavlji.end() ? 0 : static_cast<std::size_t>(it - kavlji.begin()), kod, wParam, lParam);
}

BOOL CallMsgFilter(MSG* sporocilo, int kod) {
  if (!sporocilo) return FALSE;
  // The chain starts at the newest hook, and a nonzero result means the message was handled.
  return Poklici(Kavlji().size(), kod, 0, reinterpret_cast<LPARAM>(sporocilo)) != 0 ? TRUE : FALSE;
}
