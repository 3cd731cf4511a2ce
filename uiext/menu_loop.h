// A popup menu's loop as a state without a display: the open popups (the
// first and the sub-menus opened from it), their items' places on the
// screen, the highlighted item of each, and what keys and the mouse do.
// It keeps these rules of the platform's menu loop: Up and Down move to
// the previous and next item that is not a separator, wrapping; Right
// opens the highlighted item's sub-menu with its first item highlighted;
// Left closes the innermost sub-menu; Escape closes the innermost popup
// and ends the loop when that was the first; Enter (or Space) chooses the
// highlighted command or opens its sub-menu; a letter acts like Enter on
// the single item whose mnemonic it is, or steps through several; the
// pointer highlights the item under it and opens its sub-menu at once; a
// release over an enabled command chooses it; a press outside every popup
// ends the loop. Grey and disabled items can be highlighted but never
// chosen. What the owner hears: WM_INITMENUPOPUP as each popup opens,
// WM_MEASUREITEM for its owner-drawn items, WM_MENUSELECT as the
// highlight moves (0xFFFF and no menu on closing).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "uiext/menu.h"
#include "uiext/menu_drawing.h"

class ZankaMenija {
 public:
  struct Lastnik {
    virtual ~Lastnik() = default;
    // WM_INITMENUPOPUP, WM_MEASUREITEM and WM_MENUSELECT for the owner.
    virtual LRESULT Poslji(UINT sporocilo, WPARAM wParam, LPARAM lParam) = 0;
    // An item that is not owner-drawn: its text's size.
    virtual izris_menija::SIZE MeriBesedilo(std::u16string_view besedilo) = 0;
    // The screen's work area.
    virtual izris_menija::RECT Zaslon() = 0;
  };

  // A popup's frame: the border around its items, the room for a
  // sub-menu's arrow, a separator's height.
  // An owner-drawn item is given the check-mark column's width on top of
  // what its owner measured, as the platform's menus do.
  static constexpr LONG kRob = 3, kPuscica = 16, kLocilo = 8, kKljukica = 15;

  struct Raven {
    CMenu* meni = nullptr;
    int izbrana = -1;
    izris_menija::RECT okvir;                  // the popup on the screen
    std::vector<izris_menija::RECT> postavke;  // each item on the screen
  };

  ZankaMenija(CMenu& meni, UINT zastavice, POINT kje, const TPMPARAMS* izkljuci, Lastnik& lastnik);
  // A window's system menu: WM_INITMENUPOPUP says so (its high word).
  void NastaviSistemski(bool sistemski) { m_bSistemski = sistemski; }

  // Opens the first popup.
  void Zacni();
  // A key the filter left to the menu: a virtual-key code, or for a letter
  // beyond ASCII its character.
  void Tipka(int tipka);
  // The pointer moved, pressed or released at a screen point.
  void Premik(POINT zaslon);
  void Pritisk(POINT zaslon);
  void Spust(POINT zaslon, bool desni);
  // WM_CANCELMODE: ends without a choice.
  void Preklici();

  bool Koncana() const { return m_bKonec; }
  // The command chosen; 0 for none.
  UINT Izbrani() const { return m_nIzbrani; }
  const std::vector<Raven>& Ravni() const { return m_aRavni; }
  // The item of a level whose sub-menu is that level's next one.
  bool JeOdprt(std::size_t raven, int postavka) const;

 private:
  void Odpri(CMenu* meni, int indeksVStarsu, bool prvaIzbrana);
  void ZapriDo(std::size_t ravni);  // keeps that many levels
  void Izberi(std::size_t raven, int postavka, bool mis);
  void Sprozi(std::size_t raven, int postavka, bool tipkovnica);
  void Koncaj(UINT izbrani);
  int Naslednja(const Raven& r, int od, int smer) const;
  bool Najdi(POINT t, std::size_t* raven, int* postavka) const;

  CMenu& m_meni;
  UINT m_nZastavice;
  POINT m_kje;
  TPMPARAMS m_izkljuci;
  bool m_bIzkljuci;
  Lastnik& m_lastnik;
  std::vector<Raven> m_aRavni;
  bool m_bKonec = false;
  bool m_bSistemski = false;
  UINT m_nIzbrani = 0;
};
