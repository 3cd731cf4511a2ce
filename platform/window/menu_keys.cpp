#include "platform/window/menu_keys.h"

namespace plat::okna {

bool JeTipkaMnemonika(const MSG& s, bool ctrl, bool fokusTipka) {
  const auto tipka = s.wParam;
  if (ctrl || !((tipka >= '0' && tipka <= '9') || (tipka >= 'A' && tipka <= 'Z'))) return false;
  if (s.message == WM_SYSKEYDOWN) return true;
  return s.message == WM_KEYDOWN && !fokusTipka;
}

int MenijskeTipke::Tipka(const MSG& s, char16_t znak, bool ctrl, bool shift) {
  const int tipka = static_cast<int>(s.wParam);
  const bool dol = s.message == WM_KEYDOWN || s.message == WM_SYSKEYDOWN;
  if (tipka == VK_MENU) {
    if (dol) {
      // A held Alt repeats its press: only the first counts.
      if (!m_bAltDol) m_bAltSam = !ctrl;
      m_bAltDol = true;
      return -1;
    }
    const bool sam = m_bAltSam;
    m_bAltSam = false;
    m_bAltDol = false;
    return sam && !ctrl ? 0 : -1;
  }
  if (tipka == VK_F10) {
    if (dol) {
      m_bAltSam = false;
      m_bF10 = !ctrl && !shift;
      return -1;
    }
    const bool f10 = m_bF10;
    m_bF10 = false;
    return f10 ? 0 : -1;
  }
  // Modifiers pressed with Alt do not end its being alone; everything else does.
  if (tipka == VK_SHIFT || tipka == VK_CONTROL) {
    if (tipka == VK_CONTROL) m_bAltSam = false;
    return -1;
  }
  if (!dol) return -1;
  m_bAltSam = false;
  m_bF10 = false;
  if (s.message != WM_SYSKEYDOWN || ctrl) return -1;
  if (tipka == VK_SPACE) return u' ';
  // A letter or digit: ASCII ones, and any character from the Latin
  // letters on (no locale to ask).
  const bool crka = (znak >= u'a' && znak <= u'z') || (znak >= u'A' && znak <= u'Z') ||
                    (znak >= u'0' && znak <= u'9') || znak >= 0xC0;
  if (znak && crka) return znak;
  if ((tipka >= '0' && tipka <= '9') || (tipka >= 'A' && tipka <= 'Z')) return tipka;
  return -1;
}

}  // namespace plat::okna
