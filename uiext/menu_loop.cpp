/*
 * Runs a popup menu's navigation as plain state. m_aRavni is a stack of open levels, each with its
 * menu, highlighted index, frame and item rectangles; the first popup is at index 0 and the
 * innermost is last. Zacni opens the first level. Tipka, Premik, Pritisk, Spust and Preklici then
 * route input through three helpers: Izberi moves the highlight and sends WM_MENUSELECT, Sprozi
 * opens a sub-menu or ends with a command, and ZapriDo pops levels. Odpri sizes and places each
 * popup from the owner's measurements and the work area. Once Koncaj sets m_bKonec the stack is
 * empty, and every input method returns without effect.
 */
#include "uiext/menu_loop.h"

#include <algorithm>

#include "base/characters.h"

namespace {

using izris_menija::RECT;
using izris_menija::SIZE;

// High word of WM_MENUSELECT's wParam when the menu closes; Koncaj sends it with a zero lParam.
constexpr UINT kZaprto = 0xFFFF;

// Half-open test: right and bottom edges are outside, so adjacent item rectangles never both
// contain a point.
bool Znotraj(const RECT& r, POINT t) { return t.x >= r.left && t.x < r.right && t.y >= r.top && t.y < r.bottom; }

// Packs two 16-bit halves, low first: SestaviW(5, 1) is 0x10005; higher bits of either part are
// dropped.
WPARAM SestaviW(UINT nizka, UINT visoka) { return (WPARAM{visoka & 0xFFFF} << 16) | (nizka & 0xFFFF); }

}  // namespace

// A missing exclusion rectangle is stored as an empty TPMPARAMS with m_bIzkljuci false, so Odpri
// can tell it apart from a real one.
ZankaMenija::ZankaMenija(CMenu& meni, UINT zastavice, POINT kje, const TPMPARAMS* izkljuci, Lastnik& lastnik)
    : m_meni(meni),
      m_nZastavice(zastavice),
      m_kje(kje),
      m_izkljuci(izkljuci ? *izkljuci : TPMPARAMS{}),
      m_bIzkljuci(izkljuci != nullptr),
      m_lastnik(lastnik) {}

void ZankaMenija::Zacni() {
  // Opens only once; a second call, or a call after the loop ended, does nothing.
  if (m_aRavni.empty() && !m_bKonec) Odpri(&m_meni, 0, false);
}

bool ZankaMenija::JeOdprt(std::size_t raven, int postavka) const {
  // The item counts as open only when a next level exists and the item's sub-menu is exactly that
  // level's menu.
  if (raven + 1 >= m_aRavni.size() || postavka < 0) return false;
  return m_aRavni[raven].meni->GetSubMenu(postavka) == m_aRavni[raven + 1].meni;
}

void ZankaMenija::Odpri(CMenu* meni, int indeksVStarsu, bool prvaIzbrana) {
  // The owner hears of the popup before it is measured, so it can change the items first; the low
  // word is the index in the parent (0 for the first popup), the high word 1 for a system menu.
  m_lastnik.Poslji(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(meni->GetSafeHmenu()),
                   static_cast<LPARAM>(SestaviW(static_cast<UINT>(indeksVStarsu), m_bSistemski ? 1 : 0)));
  // A negative count is treated as zero items.
  const int n = std::max(meni->GetMenuItemCount(), 0);
  std::vector<SIZE> mere;
  LONG sirina = 0, visina = 0;
  bool podmeni = false;
  for (int i = 0; i < n; ++i) {
    const UINT tip = TipPostavke(*meni, i);
    SIZE m;
    if (tip & MFT_SEPARATOR) {
      m = {0, kLocilo};
    } else if (meni->GetSubMenu(i)) {
      // A sub-menu's title is measured and drawn by the loop: the owner
      // knows items by their command ids, which titles lack.
      podmeni = true;
      std::u16string besedilo;
      meni->GetMenuString(static_cast<UINT>(i), besedilo, MF_BYPOSITION);
      m = izris_menija::IzmeriPostavko(besedilo, [this](std::u16string_view b) { return m_lastnik.MeriBesedilo(b); });
    } else if (tip & MFT_OWNERDRAW) {
      MEASUREITEMSTRUCT mis;
      mis.itemID = meni->GetMenuItemID(i);
      m_lastnik.Poslji(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      // Owner-drawn items get the check-mark column's width added to what the owner measured.
      m = {static_cast<LONG>(mis.itemWidth) + kKljukica, static_cast<LONG>(mis.itemHeight)};
    } else {
      std::u16string besedilo;
      meni->GetMenuString(static_cast<UINT>(i), besedilo, MF_BYPOSITION);
      m = izris_menija::IzmeriPostavko(besedilo, [this](std::u16string_view b) { return m_lastnik.MeriBesedilo(b); });
    }
    mere.push_back(m);
    sirina = std::max(sirina, m.cx);
    visina += m.cy;
  }
  // Items 100 wide, with heights 20, 8 and 20 and one sub-menu, give w = 100 + 16 + 6 = 122 and h
  // = 48 + 6 = 54.
  const LONG w = sirina + (podmeni ? kPuscica : 0) + 2 * kRob;
  const LONG h = visina + 2 * kRob;
  const RECT zaslon = m_lastnik.Zaslon();
  LONG x, y;
  if (m_aRavni.empty()) {
    x = m_kje.x;
    y = m_kje.y;
    // The first popup is shifted left to fit the right edge.
    if (x + w > zaslon.right) x = zaslon.right - w;
    // Below the point, or above it (above the excluded rectangle) where
    // the screen ends.
    if (y + h > zaslon.bottom) y = (m_bIzkljuci ? m_izkljuci.top : m_kje.y) - h;
  } else {
    // Beside its title, or on the other side where the screen ends.
    const Raven& stars = m_aRavni.back();
    const RECT& naslov = stars.postavke[static_cast<std::size_t>(indeksVStarsu)];
    // A sub-menu overlaps its parent's right border by kRob, and its first item lines up with the
    // title.
    x = stars.okvir.right - kRob;
    y = naslov.top - kRob;
    // Flipped to the left side, again overlapping the parent's border.
    if (x + w > zaslon.right) x = stars.okvir.left - w + kRob;
    if (y + h > zaslon.bottom) y = zaslon.bottom - h;
  }
  // When the popup is larger than the work area, its left and top edges win.
  x = std::max(x, zaslon.left);
  y = std::max(y, zaslon.top);

  Raven raven;
  raven.meni = meni;
  raven.okvir = {x, y, x + w, y + h};
  // Items are stacked top-down in menu order, so postavke[i] matches position i, and separators
  // take their own short rectangle.
  LONG vrh = y + kRob;
  for (const SIZE& m : mere) {
    raven.postavke.push_back({x + kRob, vrh, x + w - kRob, vrh + m.cy});
    vrh += m.cy;
  }
  m_aRavni.push_back(std::move(raven));
  // Keyboard-opened popups highlight the first non-separator, since Naslednja from -1 in step +1
  // starts at 0.
  if (prvaIzbrana) Izberi(m_aRavni.size() - 1, Naslednja(m_aRavni.back(), -1, 1), false);
}

void ZankaMenija::ZapriDo(std::size_t ravni) {
  while (m_aRavni.size() > ravni) m_aRavni.pop_back();
}

void ZankaMenija::Izberi(std::size_t raven, int postavka, bool mis) {
  Raven& r = m_aRavni[raven];
  // Reselecting the current item sends nothing, and -1 clears the highlight without notifying.
  if (r.izbrana == postavka) return;
  r.izbrana = postavka;
  if (postavka < 0) return;
  CMenu* pod = r.meni->GetSubMenu(postavka);
  const UINT stanje = r.meni->GetMenuState(static_cast<UINT>(postavka), MF_BYPOSITION);
  // The flags mirror the item: highlighted, plus its grey, disabled and checked bits and its
  // owner-draw type.
  UINT zastavice = MF_HILITE | (stanje & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) |
                   (TipPostavke(*r.meni, postavka) & MFT_OWNERDRAW);
  if (pod) zastavice |= MF_POPUP;
  if (mis) zastavice |= MF_MOUSESELECT;
  // A sub-menu title has no command id, so its position is reported instead.
  const UINT id = pod ? static_cast<UINT>(postavka) : r.meni->GetMenuItemID(postavka);
  m_lastnik.Poslji(WM_MENUSELECT, SestaviW(id, zastavice), reinterpret_cast<LPARAM>(r.meni->GetSafeHmenu()));
}

void ZankaMenija::Sprozi(std::size_t raven, int postavka, bool tipkovnica) {
  Raven& r = m_aRavni[raven];
  if (postavka < 0) return;
  if (CMenu* pod = r.meni->GetSubMenu(postavka)) {
    // An open sub-menu is left alone; otherwise deeper levels close before the new one opens, so
    // the stack stays a single path.
    if (!JeOdprt(raven, postavka)) {
      ZapriDo(raven + 1);
      Odpri(pod, postavka, tipkovnica);
    }
    return;
  }
  const UINT stanje = r.meni->GetMenuState(static_cast<UINT>(postavka), MF_BYPOSITION);
  // Separators and grey or disabled items end nothing; they can be highlighted but not chosen.
  if ((TipPostavke(*r.meni, postavka) & MFT_SEPARATOR) || (stanje & (MF_GRAYED | MF_DISABLED))) return;
  Koncaj(r.meni->GetMenuItemID(postavka));
}

void ZankaMenija::Koncaj(UINT izbrani) {
  if (m_bKonec) return;
  m_bKonec = true;
  m_nIzbrani = izbrani;
  m_aRavni.clear();
  m_lastnik.Poslji(WM_MENUSELECT, SestaviW(0, kZaprto), 0);
}

int ZankaMenija::Naslednja(const Raven& r, int od, int smer) const {
  const int n = static_cast<int>(r.postavke.size());
  if (n == 0) return -1;
  int i = od;
  for (int korak = 0; korak < n; ++korak) {
    // With n = 5, going back from 0 gives ((-1 % 5) + 5) % 5 = 4; at most n tries, so an
    // all-separator popup yields -1.
    i = ((i + smer) % n + n) % n;
    if (!(TipPostavke(*r.meni, i) & MFT_SEPARATOR)) return i;
  }
  return -1;
}

void ZankaMenija::Tipka(int tipka) {
  if (m_bKonec || m_aRavni.empty()) return;
  const std::size_t zadnja = m_aRavni.size() - 1;
  Raven& r = m_aRavni[zadnja];
  switch (tipka) {
    case VK_DOWN:
      Izberi(zadnja, Naslednja(r, r.izbrana, 1), false);
      return;
    case VK_UP:
      // With nothing highlighted, Up starts from 0 and so lands on the last non-separator.
      Izberi(zadnja, Naslednja(r, r.izbrana < 0 ? 0 : r.izbrana, -1), false);
      return;
    case VK_RIGHT:
      if (r.izbrana >= 0 && r.meni->GetSubMenu(r.izbrana)) Sprozi(zadnja, r.izbrana, true);
      return;
    case VK_LEFT:
      // Left never closes the first popup.
      if (zadnja > 0) ZapriDo(zadnja);
      return;
    case VK_ESCAPE:
      if (zadnja > 0) ZapriDo(zadnja);
      else Koncaj(0);
      return;
    case VK_RETURN:
      Sprozi(zadnja, r.izbrana, true);
      return;
    default:
      break;
  }
  // Letters and digits as their key codes; a letter beyond ASCII as its
  // character, which no key code stands for.
  if (!((tipka >= '0' && tipka <= '9') || (tipka >= 'A' && tipka <= 'Z') || (tipka >= 0xC0 && tipka <= 0xFFFF)))
    return;
  // Folding the case lets a lowercase mnemonic match its uppercase key code.
  const char16_t iskana = ZnakBrezVelikosti(static_cast<char16_t>(tipka));
  std::vector<int> zadetki;
  for (int i = 0; i < static_cast<int>(r.postavke.size()); ++i) {
    const char16_t m = MnemonikPostavke(*r.meni, i);
    if (m && ZnakBrezVelikosti(m) == iskana) zadetki.push_back(i);
  }
  if (zadetki.empty()) return;
  // A unique mnemonic both highlights and triggers its item.
  if (zadetki.size() == 1) {
    Izberi(zadnja, zadetki[0], false);
    Sprozi(zadnja, zadetki[0], true);
    return;
  }
  // Several items share the letter: each press highlights the next.
  auto it = std::upper_bound(zadetki.begin(), zadetki.end(), r.izbrana);
  // The matches are ascending, so upper_bound finds the first match after the highlight, wrapping
  // to the first; with matches 2 and 5 and 5 highlighted, the next press goes to 2.
  Izberi(zadnja, it == zadetki.end() ? zadetki[0] : *it, false);
}

bool ZankaMenija::Najdi(POINT t, std::size_t* raven, int* postavka) const {
  // Searches the innermost popup first, since a sub-menu may overlap its parent; a point on a
  // popup's border gives item -1.
  for (std::size_t i = m_aRavni.size(); i-- > 0;) {
    const Raven& r = m_aRavni[i];
    if (!Znotraj(r.okvir, t)) continue;
    *raven = i;
    *postavka = -1;
    for (std::size_t j = 0; j < r.postavke.size(); ++j)
      if (Znotraj(r.postavke[j], t)) *postavka = static_cast<int>(j);
    return true;
  }
  return false;
}

void ZankaMenija::Premik(POINT zaslon) {
  std::size_t raven = 0;
  int postavka = -1;
  if (m_bKonec || !Najdi(zaslon, &raven, &postavka) || postavka < 0) return;
  const Raven& r = m_aRavni[raven];
  if (TipPostavke(*r.meni, postavka) & MFT_SEPARATOR) return;
  // Moving onto a different item of an outer level closes the sub-menus opened beyond it.
  if (!JeOdprt(raven, postavka)) ZapriDo(raven + 1);
  Izberi(raven, postavka, true);
  // Hovering a sub-menu title opens it at once, with nothing highlighted in it.
  if (r.meni->GetSubMenu(postavka) && !JeOdprt(raven, postavka)) Sprozi(raven, postavka, false);
}

void ZankaMenija::Pritisk(POINT zaslon) {
  std::size_t raven = 0;
  int postavka = -1;
  // A press inside any popup does nothing; a press outside all of them ends the loop with no
  // command.
  if (!m_bKonec && !Najdi(zaslon, &raven, &postavka)) Koncaj(0);
}

void ZankaMenija::Spust(POINT zaslon, bool desni) {
  // A right-button release counts only with TPM_RIGHTBUTTON.
  if (m_bKonec || (desni && !(m_nZastavice & TPM_RIGHTBUTTON))) return;
  std::size_t raven = 0;
  int postavka = -1;
  if (!Najdi(zaslon, &raven, &postavka) || postavka < 0) return;
  // Releasing over a sub-menu title leaves it as the hover opened it.
  if (m_aRavni[raven].meni->GetSubMenu(postavka)) return;
  Sprozi(raven, postavka, false);
}

void ZankaMenija::Preklici() { Koncaj(0); }
