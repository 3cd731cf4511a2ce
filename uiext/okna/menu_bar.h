// The menu bar as a window: a drawn row of title buttons (a tool bar
// control of the layer's own) over the bar's behaviour (uiext/menu_bar.h),
// with popups of the layer's popup menus. It sits directly in a frame or
// in a rebar band; the reader keeps it hidden and routes its keys through it.
#pragma once

#include <wx/font.h>

#include "platform/window/window.h"
#include "uiext/menu_bar.h"
#include "uiext/okna/bars_ex.h"

// A tool bar control's window: the bar draws its buttons itself.
class CToolBarCtrl : public CWnd {};

class CMenuBar : public CToolBarCtrl, public JedroVrsticeMenija {
 public:
  CMenuBar();
  ~CMenuBar() override;

  // The control (control id 2, visible, empty) and the image lists.
  BOOL Ustvari(CWnd* stars);
  // The frame the bar's commands go to: the first frame among its
  // ancestors, else the topmost ancestor; null without a window or parent.
  CWnd* NajdiOkvir() const;
  BOOL OnCommand(UINT id) override;
  BOOL PreTranslateMessage(MSG* sporocilo) override;

  const CAlphaImageList& Slike() const { return m_slike; }
  const wxFont& PisavaVrstice() const { return m_pisava; }

 protected:
  HWND Rocaj() const override { return GetSafeHwnd(); }
  HWND Fokus() const override;
  void DajFokus(HWND okno) override;
  bool Obstaja(HWND okno) const override;
  bool CtrlDrzan() const override;
  void PrekliciMeni() override { SendMessage(WM_CANCELMODE); }
  void ObjaviSebi(UINT sporocilo, WPARAM wParam, LPARAM lParam) override { PostMessage(sporocilo, wParam, lParam); }
  LRESULT PosljiOkvirju(UINT sporocilo, WPARAM wParam, LPARAM lParam) override;
  POINT VZaslon(POINT odjemalec) const override;
  POINT VOdjemalca(POINT zaslon) const override;
  izris_menija::RECT Namizje() const override;
  BOOL Sledi(CMenu* meni, UINT zastavice, POINT kje, const TPMPARAMS* izkljuci) override;
  izris_menija::SIZE MeriBesedilo(std::u16string_view besedilo) const override;
  void NastaviPisavo() override;
  void Prerisi() override;
  void Postavi(izris_menija::SIZE velikost) override;
  bool DodajIkono(UINT id) override { return m_slike.DodajIkono(id) != FALSE; }
  bool ZamenjajIkono(int indeks, UINT id) override { return m_slike.ZamenjajIkono(indeks, id) != FALSE; }
  void IzprazniSlike() override { m_slike.Izprazni(); }

 private:
  void Narisi(wxDC& dc);
  CAlphaImageList m_slike;
  wxFont m_pisava;
};
