// Which modifier keys are down, side by side, from the X key events: the
// table behind the window layer's GetKeyState for the left and right Ctrl,
// Shift and Alt keys. X names the sides by keysym (Control_L, Alt_R...);
// AltGr on a layout that has it (si) is ISO_Level3_Shift, which is neither
// Ctrl nor Alt. Pure: no display, no toolkit.
#pragma once

#include <cstdint>

namespace plat::okna {

// X keysyms of the keys tracked.
inline constexpr unsigned kXK_Shift_L = 0xFFE1, kXK_Shift_R = 0xFFE2, kXK_Control_L = 0xFFE3,
                          kXK_Control_R = 0xFFE4, kXK_Meta_L = 0xFFE7, kXK_Meta_R = 0xFFE8,
                          kXK_Alt_L = 0xFFE9, kXK_Alt_R = 0xFFEA, kXK_ISO_Level3_Shift = 0xFE03;

// The sided virtual-key code of a keysym (VK_LSHIFT to VK_RMENU); 0 for
// every other key, AltGr included. Meta_L and Meta_R are the Alt keys'
// second level: an Alt key pressed or released while Shift is down
// arrives under that name on the common layouts.
int StranskaTipka(unsigned keysym);

class StanjeTipk {
 public:
  // A key went down or up; keys that are not tracked change nothing.
  void Dogodek(unsigned keysym, bool pritisnjena);
  // The modifiers the X server reports held with a key event (its state
  // just before that key): a kind it reports up is let go on both sides.
  // A release can go to a window the layer never sees (the toolkit's
  // file dialog, another program), and a key left down here would make
  // Alt+D type the picker's letter and open no menu. Never sets a key:
  // the report names no side, and the toolkit counts AltGr as Ctrl and
  // Alt. The kind of the event's own key is left to that key's event.
  void Uskladi(unsigned keysym, bool ctrl, bool shift, bool alt);
  // Every key up: the window lost the focus, and a release seen by another
  // window would otherwise leave a key down for good.
  void Pocisti() { m_nDol = 0; }
  // As GetKeyState gives it: bit 15 set while the key is down. The sided
  // codes and the either-side ones (VK_SHIFT, VK_CONTROL, VK_MENU).
  std::int16_t GetKeyState(int tipka) const;

 private:
  std::uint8_t m_nDol = 0;  // bit (code - VK_LSHIFT) per sided key
};

}  // namespace plat::okna
