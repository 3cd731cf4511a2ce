/*
 * Loads menu resource 1 into a CMenu, makes one title button per top-level item, gathers the
 * commands' icons and lays the buttons out to size the bar. OdpriPojavni presses a title, tells
 * the frame through WM_MENUSELECT and blocks in Sledi while a message-filter hook runs. The hook
 * reaches this bar through g_pSledeca and turns arrow keys, moves over other titles and clicks
 * into a cancelled loop, often with WM_ODPRI_POJAVNI posted to open the next popup. Keyboard menu
 * mode moves the focus to the bar and keeps the old focus in m_hShranjeniFokus until VrniFokus or
 * a hot index of -1 gives it back. The two file globals hold one tracking bar and its hook at a
 * time.
 */
#include "uiext/menu_bar.h"

#include <algorithm>

#include "base/characters.h"

namespace {

using izris_menija::RECT;
using izris_menija::SIZE;

// A text button's padding around its text.
constexpr LONG kRobX = 7, kRobY = 3;
// The popup title's flags in WM_MENUSELECT: MF_POPUP | MF_HILITE | MF_MOUSESELECT.
constexpr UINT kNaslovPojavnega = 0x8090;
// The high word of WM_MENUSELECT once the popup has closed; Filtriraj does not pass such messages
// on, and OdpriPojavni sends its own unless the popup is switching.
constexpr UINT kZaprto = 0xFFFF;
constexpr UINT kZastaviceSledenja = TPM_VERPOSANIMATION | TPM_VERTICAL | TPM_RIGHTBUTTON;

// Kavelj is static and reaches the bar only through this pointer; it is set just before Sledi,
// cleared right after, and cleared by the destructor so a destroyed bar is never reached.
JedroVrsticeMenija* g_pSledeca = nullptr;
// Kept for CallNextHookEx, which needs the hook's own handle.
HHOOK g_hKavelj = nullptr;

// Packs two 16-bit halves into one word, e.g. SestaviW(2, 0x8090) gives 0x80900002.
WPARAM SestaviW(UINT nizka, UINT visoka) { return (WPARAM{visoka & 0xFFFF} << 16) | (nizka & 0xFFFF); }

// The screen point of a mouse message: signed 16-bit halves, as monitors
// left of or above the primary one give negative coordinates.
POINT TockaSporocila(LPARAM lParam) {
  // A low half of 0xFFF6 becomes x = -10 instead of 65526.
  const auto x = static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
  const auto y = static_cast<std::int16_t>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF);
  return {x, y};
}

}  // namespace

// One function-local object shared by every bar; tests change it before PosodobiMere reads it.
NastavitveMenija& SistemskeNastavitveMenija() {
  static NastavitveMenija nastavitve;
  return nastavitve;
}

JedroVrsticeMenija::JedroVrsticeMenija() = default;

JedroVrsticeMenija::~JedroVrsticeMenija() {
  if (g_pSledeca == this) g_pSledeca = nullptr;
}

JedroVrsticeMenija* JedroVrsticeMenija::Sledeca() { return g_pSledeca; }

// The CMenu object is kept and only emptied, and the commands and images are cleared before
// ZberiIkone fills them again, so m_aUkazi and the image lists stay aligned. On failure the bar is
// still placed, at 0 x 0.
BOOL JedroVrsticeMenija::PreberiMeni() {
  if (m_pMeni) m_pMeni->DestroyMenu();
  else m_pMeni = std::make_unique<CMenu>();
  m_aUkazi.clear();
  IzprazniSlike();
  m_aGumbi.clear();
  m_nVroci = -1;
  m_nPostavk = 0;
  if (!m_pMeni->LoadMenu(1)) {
    // A missing or damaged menu leaves an empty bar.
    m_velikost = {};
    Postavi(m_velikost);
    return FALSE;
  }
  m_nPostavk = m_pMeni->GetMenuItemCount();
  for (int i = 0; i < m_nPostavk; ++i) {
    Gumb gumb;
    m_pMeni->GetMenuString(static_cast<UINT>(i), gumb.besedilo, MF_BYPOSITION);
    // A title's id is its position, not a command id.
    gumb.id = static_cast<UINT>(i);
    m_aGumbi.push_back(std::move(gumb));
  }
  ZberiIkone(*m_pMeni);
  PosodobiMere();
  return TRUE;
}

// Walks the tree depth first, in sub-menus too. Index i of m_aUkazi names image i: a command met
// again replaces its image at that index, and a command whose icon cannot be added is not
// recorded. Ids that are 0 or, read as int, negative are skipped.
void JedroVrsticeMenija::ZberiIkone(const CMenu& meni) {
  for (int i = 0; i < meni.GetMenuItemCount(); ++i) {
    if (TipPostavke(meni, i) & MFT_SEPARATOR) continue;
    if (CMenu* pod = meni.GetSubMenu(i)) {
      ZberiIkone(*pod);
      continue;
    }
    const int id = static_cast<int>(meni.GetMenuItemID(i));
    if (id <= 0) continue;
    auto it = std::find(m_aUkazi.begin(), m_aUkazi.end(), id);
    if (it != m_aUkazi.end()) {
      ZamenjajIkono(static_cast<int>(it - m_aUkazi.begin()), static_cast<UINT>(id));
    } else if (DodajIkono(static_cast<UINT>(id))) {
      m_aUkazi.push_back(id);
    }
  }
}

// Without an answer from the system the cues stay shown and the bar is not flat. m_bNamigiSistema
// is set before PrikaziNamige so the always-show rule already holds there.
void JedroVrsticeMenija::PosodobiMere() {
  int namigi = 1, ploski = 0;
  const NastavitveMenija& sistem = SistemskeNastavitveMenija();
  if (sistem.odgovori) {
    namigi = sistem.namigi;
    ploski = sistem.ploski;
  }
  m_bNamigiSistema = namigi != 0;
  m_bPloski = ploski != 0;
  PrikaziNamige(namigi);
  NastaviPisavo();
  Razporedi();
  Prerisi();
  // An empty menu has no last button: the bar is then 0 x 0.
  m_velikost = m_aGumbi.empty() ? SIZE{} : SIZE{m_aGumbi.back().kje.right, m_aGumbi.back().kje.bottom};
  Postavi(m_velikost);
}

// The first pass finds the tallest text so every button shares one height. Texts of 20 x 15 and 30
// x 16 give a height of 22 and buttons from 0 to 34 and from 34 to 78.
void JedroVrsticeMenija::Razporedi() {
  LONG x = 0, visina = 0;
  std::vector<SIZE> mere;
  for (const Gumb& g : m_aGumbi) {
    mere.push_back(MeriBesedilo(g.besedilo));
    visina = std::max(visina, mere.back().cy + 2 * kRobY);
  }
  for (std::size_t i = 0; i < m_aGumbi.size(); ++i) {
    const LONG sirina = mere[i].cx + 2 * kRobX;
    m_aGumbi[i].kje = {x, 0, x + sirina, visina};
    x += sirina;
  }
}

// Nothing is redrawn when the state does not change.
void JedroVrsticeMenija::PrikaziNamige(BOOL prikazi) {
  const bool nov = prikazi != FALSE;
  if (nov == m_bNamigi) return;
  // The system's "always show cues" keeps them.
  if (!nov && m_bNamigiSistema) return;
  m_bNamigi = nov;
  Prerisi();
}

void JedroVrsticeMenija::NastaviAktivno(BOOL aktivno) {
  const bool nov = aktivno != FALSE;
  if (nov == m_bAktivno) return;
  PrikaziNamige(FALSE);
  m_bAktivno = nov;
  Prerisi();
}

// Key 0 toggles keyboard menu mode: inside it a hot index of -1 gives the focus back; outside it
// the cues show and title 0 becomes hot, which takes the focus. A space leaves the mode or hides
// the cues but returns FALSE, so the key goes on.
BOOL JedroVrsticeMenija::ObdelajTipkoMenija(UINT tipka) {
  const bool fokus = Fokus() == Rocaj();
  if (tipka == 0) {
    if (fokus) {
      NastaviVrocoPostavko(-1);
    } else {
      PrikaziNamige(TRUE);
      NastaviVrocoPostavko(0);
    }
    return TRUE;
  }
  if (tipka == u' ') {
    if (fokus) NastaviVrocoPostavko(-1);
    else PrikaziNamige(FALSE);
  }
  return FALSE;
}

BOOL JedroVrsticeMenija::OdpriPoTipki(UINT tipka) {
  // Keys above 0xFFFF are refused, as they do not fit a char16_t.
  if (!m_pMeni || tipka == 0 || tipka > 0xFFFF) return FALSE;
  // Case is ignored; the first title with a matching mnemonic wins. Its popup opens through the
  // posted message, with its first item selected.
  const char16_t iskana = ZnakBrezVelikosti(static_cast<char16_t>(tipka));
  for (int i = 0; i < m_nPostavk; ++i) {
    const char16_t mnemonik = MnemonikPostavke(*m_pMeni, i);
    if (!mnemonik || ZnakBrezVelikosti(mnemonik) != iskana) continue;
    m_nTrenutna = i;
    m_bPrviIzbran = 1;
    ObjaviSebi(WM_ODPRI_POJAVNI, 0, 0);
    PrikaziNamige(TRUE);
    return TRUE;
  }
  return FALSE;
}

BOOL JedroVrsticeMenija::PrikaziPojavniMeni(POINT zaslon) {
  // The popup at position 1 of the loaded menu; FALSE when the menu has no popup there.
  CMenu* pojavni = m_pMeni ? m_pMeni->GetSubMenu(1) : nullptr;
  if (!pojavni) return FALSE;
  return Sledi(pojavni, TPM_LEFTBUTTON, zaslon, nullptr);
}

void JedroVrsticeMenija::NastaviVrocoPostavko(int indeks) {
  NastaviVroci(indeks);
  if (indeks >= 0) {
    const HWND prej = Fokus();
    // Saving only when the bar lacks the focus keeps a second call from saving the bar itself.
    if (prej != Rocaj()) {
      m_hShranjeniFokus = prej;
      DajFokus(Rocaj());
    }
    return;
  }
  const HWND shranjeni = m_hShranjeniFokus;
  m_hShranjeniFokus = nullptr;
  // The saved window is checked, as it may have been destroyed while the bar held the focus.
  if (shranjeni && Obstaja(shranjeni)) DajFokus(shranjeni);
}

BOOL JedroVrsticeMenija::PosredujUkaz(WPARAM wParam, LPARAM lParam) {
  return PosljiOkvirju(WM_COMMAND, wParam, lParam) != 0 ? TRUE : FALSE;
}

void JedroVrsticeMenija::NastaviVroci(int indeks) {
  // Any index outside the buttons becomes -1, no hot button.
  const int nov = indeks >= 0 && indeks < SteviloGumbov() ? indeks : -1;
  if (nov == m_nVroci) return;
  m_nVroci = nov;
  Prerisi();
}

void JedroVrsticeMenija::PritisniGumb(int indeks, bool pritisnjen) {
  if (indeks < 0 || indeks >= SteviloGumbov()) return;
  m_aGumbi[static_cast<std::size_t>(indeks)].pritisnjen = pritisnjen;
  Prerisi();
}

int JedroVrsticeMenija::ZadetekGumba(POINT t) const {
  for (std::size_t i = 0; i < m_aGumbi.size(); ++i) {
    const RECT& r = m_aGumbi[i].kje;
    // Rectangles are half-open: with buttons 0 to 34 and 34 to 78, x = 34 hits the second one.
    if (t.x >= r.left && t.x < r.right && t.y >= r.top && t.y < r.bottom) return static_cast<int>(i);
  }
  return kNiGumba;
}

void JedroVrsticeMenija::OdpriPojavni() {
  if (!m_pMeni || m_nTrenutna < 0 || m_nTrenutna >= SteviloGumbov()) return;
  // Keyboard menu mode ends: the focus goes back, the cues stay as they were.
  if (Fokus() == Rocaj() && m_hShranjeniFokus && Obstaja(m_hShranjeniFokus)) {
    // Should moving the focus reach NaIzgubiFokus, it hides the cues; the saved value is put back.
    const bool namigi = m_bNamigi;
    DajFokus(m_hShranjeniFokus);
    if (m_bNamigi != namigi) {
      m_bNamigi = namigi;
      Prerisi();
    }
    m_hShranjeniFokus = nullptr;
  }
  // The flags are reset before the loop, and Filtriraj sets them while it runs. A handle of -1
  // matches no popup until the first WM_MENUSELECT.
  m_bPodmeni = false;
  m_bObdrziNamige = false;
  m_bPreklop = false;
  m_hPrikazani = reinterpret_cast<HMENU>(-1);
  NastaviVroci(-1);
  const int trenutna = m_nTrenutna;
  PritisniGumb(trenutna, true);
  const LPARAM meni = reinterpret_cast<LPARAM>(m_pMeni->GetSafeHmenu());
  PosljiOkvirju(WM_MENUSELECT, SestaviW(static_cast<UINT>(trenutna), kNaslovPojavnega), meni);

  // The title button in screen coordinates, clipped to the desktop, is the area the popup must not
  // cover. The popup is placed at its bottom-left, so a title starting at x = -5 on a desktop
  // starting at 0 gives left 0.
  const RECT& gumb = m_aGumbi[static_cast<std::size_t>(trenutna)].kje;
  const POINT zgoraj = VZaslon({gumb.left, gumb.top});
  const POINT spodaj = VZaslon({gumb.right, gumb.bottom});
  const RECT namizje = Namizje();
  TPMPARAMS izkljuci;
  izkljuci.left = std::max(zgoraj.x, namizje.left);
  izkljuci.top = std::max(zgoraj.y, namizje.top);
  izkljuci.right = std::min(spodaj.x, namizje.right);
  izkljuci.bottom = std::min(spodaj.y, namizje.bottom);

  // The pointer is set before the hook so the first filtered message already finds this bar; both
  // live only while Sledi runs.
  g_pSledeca = this;
  g_hKavelj = SetWindowsHookEx(WH_MSGFILTER, &JedroVrsticeMenija::Kavelj, nullptr, 0);
  Sledi(m_pMeni->GetSubMenu(trenutna), kZastaviceSledenja, {izkljuci.left, izkljuci.bottom}, &izkljuci);
  UnhookWindowsHookEx(g_hKavelj);
  g_hKavelj = nullptr;
  g_pSledeca = nullptr;
  PritisniGumb(trenutna, false);

  // The cues stay only when Escape, a switch or a click on the open title asked for it. On a
  // switch no closing WM_MENUSELECT is sent, as the next popup is already posted.
  if (!m_bObdrziNamige) PrikaziNamige(FALSE);
  if (m_bPreklop) return;
  PosljiOkvirju(WM_MENUSELECT, SestaviW(static_cast<UINT>(trenutna), kZaprto), meni);
}

void JedroVrsticeMenija::NaOdpriPojavni() {
  if (m_nPostavk <= 0) return;
  // The index wraps: with 5 titles, -1 from a Left on title 0 becomes 4, and 5 from a Right on
  // title 4 becomes 0.
  if (m_nTrenutna < 0) m_nTrenutna = m_nPostavk - 1;
  else if (m_nTrenutna >= m_nPostavk) m_nTrenutna = 0;
  OdpriPojavni();
}

void JedroVrsticeMenija::NaLevemPritisku(POINT odjemalec) {
  const int gumb = ZadetekGumba(odjemalec);
  if (gumb < 0) return;
  m_nTrenutna = gumb;
  // A mouse opening selects no first item.
  m_bPrviIzbran = 0;
  OdpriPojavni();
}

void JedroVrsticeMenija::NaIzgubiFokus() {
  NastaviVroci(-1);
  PrikaziNamige(FALSE);
}

void JedroVrsticeMenija::NaInitMenuPopup(HMENU pojavni, UINT indeks, BOOL sistemski) {
  // The frame hears of the popup first; then every item but a separator is made owner-drawn, so
  // the bar measures and draws it.
  PosljiOkvirju(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pojavni),
                static_cast<LPARAM>(SestaviW(indeks, sistemski ? 1 : 0)));
  // A popup handle is its menu object (this bar's menus are ours).
  if (CMenu* meni = reinterpret_cast<CMenu*>(pojavni)) {
    for (int i = 0; i < meni->GetMenuItemCount(); ++i) {
      MENUITEMINFO podatki;
      podatki.fMask = MIIM_FTYPE;
      if (!meni->GetMenuItemInfo(static_cast<UINT>(i), &podatki, TRUE)) continue;
      if (podatki.fType & MFT_SEPARATOR) continue;
      podatki.fType |= MFT_OWNERDRAW;
      meni->SetMenuItemInfo(static_cast<UINT>(i), podatki, TRUE);
    }
  }
  // A keyboard opening posts one down key so the popup's first item is selected.
  if (m_bPrviIzbran) {
    ObjaviSebi(WM_KEYDOWN, VK_DOWN, 0);
    m_bPrviIzbran = 0;
  }
}

void JedroVrsticeMenija::NaMenuSelect(WPARAM wParam, LPARAM lParam) {
  // Filtriraj reads these two for Left and Right: which menu shows, and whether its selected item
  // opens a sub-menu.
  m_hPrikazani = reinterpret_cast<HMENU>(lParam);
  m_bPodmeni = ((wParam >> 16) & MF_POPUP) != 0;
  PosljiOkvirju(WM_MENUSELECT, wParam, lParam);
}

void JedroVrsticeMenija::NaEnterIdle(WPARAM wParam, LPARAM lParam) {
  PosljiOkvirju(WM_ENTERIDLE, wParam, lParam);
}

// True only for a title's own popup, never for a deeper sub-menu or the handle -1.
bool JedroVrsticeMenija::JeVrhnji(HMENU meni) const {
  if (!m_pMeni) return false;
  for (int i = 0; i < m_nPostavk; ++i) {
    CMenu* pod = m_pMeni->GetSubMenu(i);
    if (pod && pod->GetSafeHmenu() == meni) return true;
  }
  return false;
}

// Cancels the loop while keeping the cues and holding back the closing WM_MENUSELECT.
void JedroVrsticeMenija::ZapriZaPreklop() {
  m_bObdrziNamige = true;
  m_bPreklop = true;
  PrekliciMeni();
}

LRESULT JedroVrsticeMenija::Kavelj(int kod, WPARAM wParam, LPARAM lParam) {
  // Returning 1 tells the loop the hook took the message; the rest go on to older hooks.
  if (g_pSledeca && kod == MSGF_MENU && lParam &&
      g_pSledeca->Filtriraj(*reinterpret_cast<const MSG*>(lParam)))
    return 1;
  return CallNextHookEx(g_hKavelj, kod, wParam, lParam);
}

bool JedroVrsticeMenija::Filtriraj(const MSG& s) {
  switch (s.message) {
    case WM_KEYDOWN: {
      const int tipka = static_cast<int>(s.wParam);
      if (tipka == VK_ESCAPE) {
        // In a sub-menu, Escape is left to the loop, which closes only that sub-menu. In a title's
        // popup it closes it and returns to keyboard mode with that title hot.
        if (!JeVrhnji(m_hPrikazani)) return false;
        m_bObdrziNamige = true;
        // Reset so the next mouse move is not dropped as the same point.
        m_zadnjaTocka = {-1, -1};
        PrekliciMeni();
        NastaviVrocoPostavko(m_nTrenutna);
        return true;
      }
      int premik = 0;
      // Left switches only from a title's popup, and Right only when the selected item opens no
      // sub-menu. The index may reach -1 or the count; NaOdpriPojavni wraps it.
      if (tipka == VK_LEFT && JeVrhnji(m_hPrikazani)) premik = -1;
      else if (tipka == VK_RIGHT && !m_bPodmeni) premik = 1;
      if (!premik) return false;
      PritisniGumb(m_nTrenutna, false);
      ZapriZaPreklop();
      m_nTrenutna += premik;
      m_bPrviIzbran = 1;
      ObjaviSebi(WM_ODPRI_POJAVNI, 0, 0);
      return true;
    }
    case WM_MENUSELECT:
      m_hPrikazani = reinterpret_cast<HMENU>(s.lParam);
      m_bPodmeni = ((s.wParam >> 16) & MF_POPUP) != 0;
      // Taken from the loop and passed to the frame, except the closing ones.
      if (((s.wParam >> 16) & 0xFFFF) != kZaprto) PosljiOkvirju(WM_MENUSELECT, s.wParam, s.lParam);
      return true;
    case WM_MOUSEMOVE: {
      const POINT t = VOdjemalca(TockaSporocila(s.lParam));
      // A move to the same point is swallowed; only a move onto another title switches the popup.
      if (t.x == m_zadnjaTocka.x && t.y == m_zadnjaTocka.y) return true;
      m_zadnjaTocka = t;
      const int gumb = ZadetekGumba(t);
      if (gumb < 0 || gumb == m_nTrenutna) return false;
      PritisniGumb(m_nTrenutna, false);
      ZapriZaPreklop();
      m_nTrenutna = gumb;
      ObjaviSebi(WM_ODPRI_POJAVNI, 0, 0);
      return true;
    }
    case WM_LBUTTONDOWN: {
      const POINT t = VOdjemalca(TockaSporocila(s.lParam));
      // A click anywhere but the open title is left to the loop.
      if (ZadetekGumba(t) != m_nTrenutna) return false;
      // The open title closes its popup; nothing is posted, so it stays closed.
      m_bObdrziNamige = true;
      m_bPreklop = true;
      PrekliciMeni();
      return true;
    }
    default:
      return false;
  }
}

BOOL JedroVrsticeMenija::PredPrevodom(const MSG& s) {
  if (s.message != WM_KEYDOWN && s.message != WM_SYSKEYDOWN) return FALSE;
  const int tipka = static_cast<int>(s.wParam);
  if (tipka == VK_RETURN || tipka == VK_UP || tipka == VK_DOWN) {
    // With no hot title this is -1, and OdpriPojavni then returns at once.
    m_nTrenutna = VrociGumb();
    m_bPrviIzbran = 1;
    OdpriPojavni();
    return TRUE;
  }
  if (tipka == VK_ESCAPE) {
    VrniFokus();
    return TRUE;
  }
  // A command's key (with Ctrl, or a function or editing key) ends menu
  // mode and goes on to the frame's accelerators: a hidden bar would keep
  // the keyboard after F5 or Ctrl+N, a later letter would open a menu, and
  // Ctrl+O would open the menu of O instead of the file.
  if (KoncaNacin(tipka)) {
    VrniFokus();
    return FALSE;
  }
  // Any other key is tried as a mnemonic; FALSE when no title matches.
  return OdpriPoTipki(static_cast<UINT>(tipka));
}

bool JedroVrsticeMenija::KoncaNacin(int tipka) const {
  switch (tipka) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LSHIFT: case VK_RSHIFT:
    case VK_LCONTROL: case VK_RCONTROL: case VK_LMENU: case VK_RMENU: case VK_CAPITAL:
      return false;  // pressed on the way to a mnemonic or a command
    case VK_F10:
      return false;  // the menu keys toggle the mode with it
    case VK_TAB: case VK_BACK: case VK_DELETE: case VK_INSERT:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
      return true;
    default:
      return CtrlDrzan() || (tipka >= VK_F1 && tipka <= VK_F24);
  }
}

void JedroVrsticeMenija::VrniFokus() {
  const HWND shranjeni = m_hShranjeniFokus;
  m_hShranjeniFokus = nullptr;
  if (shranjeni && Obstaja(shranjeni)) DajFokus(shranjeni);
}

izris_menija::StanjeVrstice JedroVrsticeMenija::StanjeRisanja() const {
  izris_menija::StanjeVrstice stanje;
  stanje.ploski = m_bPloski;
  stanje.namigi = m_bNamigi;
  stanje.aktivno = m_bAktivno;
  // The command list is copied into the snapshot handed to the drawing code.
  stanje.ukazi = m_aUkazi;
  return stanje;
}

void JedroVrsticeMenija::NaMeriPostavko(MEASUREITEMSTRUCT* mere) const {
  if (!mere || !m_pMeni) return;
  const SIZE velikost = izris_menija::IzmeriPostavko(
      *m_pMeni, mere->itemID, [this](std::u16string_view b) { return MeriBesedilo(b); });
  mere->itemWidth = static_cast<UINT>(velikost.cx);
  mere->itemHeight = static_cast<UINT>(velikost.cy);
}

izris_menija::Nacrt JedroVrsticeMenija::NacrtPostavke(const DRAWITEMSTRUCT& risba) const {
  if (!m_pMeni) return {};
  return izris_menija::NacrtPostavke(StanjeRisanja(), *m_pMeni, risba.itemID,
                                     {risba.left, risba.top, risba.right, risba.bottom}, risba.itemState);
}

LONG JedroVrsticeMenija::OdzivPredbarvanja() const { return izris_menija::OdzivPredbarvanja(StanjeRisanja()); }

izris_menija::Nacrt JedroVrsticeMenija::NacrtGumba(int gumb, UINT stanje) const {
  // An index outside the buttons gives an empty plan.
  if (gumb < 0 || gumb >= SteviloGumbov()) return {};
  const Gumb& g = m_aGumbi[static_cast<std::size_t>(gumb)];
  return izris_menija::NacrtGumba(StanjeRisanja(), g.besedilo, g.kje, stanje);
}
