// What the platform's default handling makes of the menu keys a program
// leaves alone: Alt pressed and released with nothing in between, or F10,
// asks for keyboard menu mode (SC_KEYMENU with key 0); Alt+Space for the
// system menu (key 32); Alt with a letter for that mnemonic (the letter).
// Ctrl with Alt is never a menu key (it is the picker's), nor are Ctrl+F10
// and Shift+F10.
#pragma once

#include <string_view>

#include "platform/messages.h"
#include "platform/mnemonic.h"

namespace plat::okna {

// A key of a dialog that may stand for a mnemonic: a letter or digit (its
// key code) pressed with Alt, or alone while the focus is on a control
// that types nothing (a button, a check box); never with Ctrl.
bool JeTipkaMnemonika(const MSG& sporocilo, bool ctrl, bool fokusTipka);

class MenijskeTipke {
 public:
  // A key message nobody took, with the character its key types (0 for
  // none) and the Ctrl and Shift keys' state: the key of SC_KEYMENU, or -1.
  int Tipka(const MSG& sporocilo, char16_t znak, bool ctrl, bool shift);
  // A mouse press: Alt is no longer alone.
  void Klik() { m_bAltSam = false; }
  // No Alt is held (the X server says so with another key): a release
  // that went to a window the layer never saw ends Alt's press, else the
  // next Alt alone would count as its repeat and ask for no menu.
  void AltSpuscen() {
    m_bAltDol = false;
    m_bAltSam = false;
  }

 private:
  bool m_bAltSam = false;
  bool m_bAltDol = false;
  bool m_bF10 = false;
};

}  // namespace plat::okna
