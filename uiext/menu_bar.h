// The menu bar's behaviour without a display: its title buttons, keyboard
// menu mode, the cues, opening and switching popups, and the message
// filter that watches the menu loop. What it needs of windows (focus, the
// frame, posting, the popup loop, images, the font) it asks through
// virtual functions, which the window class fills and tests fake.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "uiext/menu.h"
#include "uiext/menu_drawing.h"

// The bar's own message: open the current item's popup.
inline constexpr UINT WM_ODPRI_POJAVNI = 0x6F00;
// TB_HITTEST's answer outside every button.
inline constexpr int kNiGumba = -1;

// The settings the bar reads of the system; the window layer's are
// constants, tests set others.
struct NastavitveMenija {
  bool odgovori = true;  // false: the system answers neither
  int ploski = 1;        // SPI_GETFLATMENU
  int namigi = 0;        // SPI_GETKEYBOARDCUES: 1 = cues always shown
};
NastavitveMenija& SistemskeNastavitveMenija();

class JedroVrsticeMenija {
 public:
  JedroVrsticeMenija();
  virtual ~JedroVrsticeMenija();
  JedroVrsticeMenija(const JedroVrsticeMenija&) = delete;
  JedroVrsticeMenija& operator=(const JedroVrsticeMenija&) = delete;

  // Menu resource 1 of the current resources, its buttons, icons and size.
  BOOL PreberiMeni();
  void PosodobiMere();
  void PrikaziNamige(BOOL prikazi);
  void NastaviAktivno(BOOL aktivno);
  BOOL ObdelajTipkoMenija(UINT tipka);
  BOOL OdpriPoTipki(UINT tipka);
  BOOL PrikaziPojavniMeni(POINT zaslon);
  void NastaviVrocoPostavko(int indeks);
  // WM_COMMAND of a popup: to the frame; TRUE when it answered non-zero.
  BOOL PosredujUkaz(WPARAM wParam, LPARAM lParam);

  // The window's messages.
  void NaLevemPritisku(POINT odjemalec);
  void NaIzgubiFokus();
  void NaInitMenuPopup(HMENU pojavni, UINT indeks, BOOL sistemski);
  void NaMenuSelect(WPARAM wParam, LPARAM lParam);
  void NaEnterIdle(WPARAM wParam, LPARAM lParam);
  void NaOdpriPojavni();
  void NaMeriPostavko(MEASUREITEMSTRUCT* mere) const;
  izris_menija::Nacrt NacrtPostavke(const DRAWITEMSTRUCT& risba) const;
  LONG OdzivPredbarvanja() const;
  izris_menija::Nacrt NacrtGumba(int gumb, UINT stanje) const;
  // Keys in menu mode (the bar has the focus): TRUE when taken.
  BOOL PredPrevodom(const MSG& sporocilo);

  // The toolbar control's buttons, as its messages give them.
  struct Gumb {
    std::u16string besedilo;
    UINT id = 0;
    bool pritisnjen = false;
    izris_menija::RECT kje;
  };
  int SteviloGumbov() const { return static_cast<int>(m_aGumbi.size()); }
  const Gumb& DajGumb(int i) const { return m_aGumbi[static_cast<std::size_t>(i)]; }
  int VrociGumb() const { return m_nVroci; }        // TB_GETHOTITEM
  void NastaviVroci(int indeks);                    // TB_SETHOTITEM
  void PritisniGumb(int indeks, bool pritisnjen);   // TB_PRESSBUTTON
  int ZadetekGumba(POINT odjemalec) const;          // TB_HITTEST
  izris_menija::SIZE Velikost() const { return m_velikost; }

  // The members the drawing and the tests read.
  CMenu* Meni() const { return m_pMeni.get(); }
  int Trenutna() const { return m_nTrenutna; }
  bool Namigi() const { return m_bNamigi; }
  bool Ploski() const { return m_bPloski; }
  bool Aktivno() const { return m_bAktivno; }
  bool SistemNamigi() const { return m_bNamigiSistema; }
  HWND ShranjeniFokus() const { return m_hShranjeniFokus; }
  const std::vector<int>& Ukazi() const { return m_aUkazi; }
  HMENU PrikazaniPojavni() const { return m_hPrikazani; }
  bool ImaPodmeni() const { return m_bPodmeni; }
  // The bar that tracks a popup now; null when none does.
  static JedroVrsticeMenija* Sledeca();

 protected:
  // The bar's own window and the focus.
  virtual HWND Rocaj() const = 0;
  virtual HWND Fokus() const = 0;
  virtual void DajFokus(HWND okno) = 0;
  virtual bool Obstaja(HWND okno) const = 0;
  // Some Ctrl key is down now.
  virtual bool CtrlDrzan() const = 0;
  // WM_CANCELMODE to the bar: the popup's loop ends.
  virtual void PrekliciMeni() = 0;
  virtual void ObjaviSebi(UINT sporocilo, WPARAM wParam, LPARAM lParam) = 0;
  // To the frame NajdiOkvir finds; 0 without one.
  virtual LRESULT PosljiOkvirju(UINT sporocilo, WPARAM wParam, LPARAM lParam) = 0;
  virtual POINT VZaslon(POINT odjemalec) const = 0;
  virtual POINT VOdjemalca(POINT zaslon) const = 0;
  virtual izris_menija::RECT Namizje() const = 0;
  // TrackPopupMenuEx with the bar as owner (izkljuci may be null).
  virtual BOOL Sledi(CMenu* meni, UINT zastavice, POINT kje, const TPMPARAMS* izkljuci) = 0;
  // The menu font's text size as DrawText measures it ("&" marks the
  // next character, "&&" is one); the font made anew from the system's.
  virtual izris_menija::SIZE MeriBesedilo(std::u16string_view besedilo) const = 0;
  virtual void NastaviPisavo() = 0;
  virtual void Prerisi() = 0;
  // The size found: the window puts the bar at it (frame or rebar band).
  virtual void Postavi(izris_menija::SIZE velikost) = 0;
  // The three image lists: icon resource `id` appended, or put in place
  // of image `indeks`; all images removed.
  virtual bool DodajIkono(UINT id) = 0;
  virtual bool ZamenjajIkono(int indeks, UINT id) = 0;
  virtual void IzprazniSlike() = 0;

  void ZberiIkone(const CMenu& meni);
  void OdpriPojavni();
  // The message filter of the menu loop: true when it took the message.
  bool Filtriraj(const MSG& sporocilo);

 private:
  static LRESULT Kavelj(int kod, WPARAM wParam, LPARAM lParam);
  void ZapriZaPreklop();
  // Keyboard menu mode ends: the saved focus gets the keyboard back.
  void VrniFokus();
  bool KoncaNacin(int tipka) const;
  bool JeVrhnji(HMENU meni) const;
  izris_menija::StanjeVrstice StanjeRisanja() const;
  void Razporedi();

  std::unique_ptr<CMenu> m_pMeni;
  int m_nPostavk = 0;
  int m_nTrenutna = -1;
  POINT m_zadnjaTocka{-1, -1};
  int m_bPrviIzbran = 0;
  HWND m_hShranjeniFokus = nullptr;
  bool m_bNamigi = true;
  bool m_bObdrziNamige = false;
  bool m_bPreklop = false;
  bool m_bPodmeni = false;
  HMENU m_hPrikazani = reinterpret_cast<HMENU>(-1);
  std::vector<int> m_aUkazi;
  bool m_bPloski = false;
  bool m_bNamigiSistema = true;
  bool m_bAktivno = true;

  std::vector<Gumb> m_aGumbi;
  int m_nVroci = -1;
  izris_menija::SIZE m_velikost;
};
