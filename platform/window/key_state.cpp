// The modifier-key table from X keysyms.
#include "platform/window/key_state.h"

#include "platform/messages.h"

namespace plat::okna {

int StranskaTipka(unsigned keysym) {
  switch (keysym) {
    case kXK_Shift_L: return VK_LSHIFT;
    case kXK_Shift_R: return VK_RSHIFT;
    case kXK_Control_L: return VK_LCONTROL;
    case kXK_Control_R: return VK_RCONTROL;
    case kXK_Alt_L: case kXK_Meta_L: return VK_LMENU;
    case kXK_Alt_R: case kXK_Meta_R: return VK_RMENU;
    default: return 0;  // ISO_Level3_Shift too: it types, it does not modify
  }
}

void StanjeTipk::Dogodek(unsigned keysym, bool pritisnjena) {
  const int tipka = StranskaTipka(keysym);
  if (tipka == 0) return;
  // Each sided code is an offset from VK_LSHIFT, so VK_RCONTROL (VK_LSHIFT + 3) sets or clears bit
  // 3 of the eight-bit mask.
  const auto bit = static_cast<std::uint8_t>(1u << (tipka - VK_LSHIFT));
  m_nDol = static_cast<std::uint8_t>(pritisnjena ? (m_nDol | bit) : (m_nDol & ~bit));
}

void StanjeTipk::Uskladi(unsigned keysym, bool ctrl, bool shift, bool alt) {
  const int lastna = StranskaTipka(keysym);
  auto spusti = [&](int levi, bool dol) {
    // The kind stays down when the server reports it held, or when the event's own key is of that
    // kind (left, or right as levi + 1), since that key's own event sets it.
    if (dol || lastna == levi || lastna == levi + 1) return;
    // 3u clears left and right together: for VK_LCONTROL, offset 2, bits 2 and 3.
    m_nDol = static_cast<std::uint8_t>(m_nDol & ~(3u << (levi - VK_LSHIFT)));
  };
  spusti(VK_LSHIFT, shift);
  spusti(VK_LCONTROL, ctrl);
  spusti(VK_LMENU, alt);
}

std::int16_t StanjeTipk::GetKeyState(int tipka) const {
  auto dol = [this](int sided) { return (m_nDol >> (sided - VK_LSHIFT)) & 1u; };
  unsigned je = 0;
  switch (tipka) {
    case VK_SHIFT: je = dol(VK_LSHIFT) | dol(VK_RSHIFT); break;
    case VK_CONTROL: je = dol(VK_LCONTROL) | dol(VK_RCONTROL); break;
    case VK_MENU: je = dol(VK_LMENU) | dol(VK_RMENU); break;
    default:
      if (tipka >= VK_LSHIFT && tipka <= VK_RMENU) je = dol(tipka);
  }
  // -0x8000 is bit 15 alone in a 16-bit value, the down flag; the low toggle bit is never set.
  return je ? static_cast<std::int16_t>(-0x8000) : std::int16_t{0};
}

}  // namespace plat::okna
