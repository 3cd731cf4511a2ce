// The gallery's cases of the menu bar: a frame with the bar of menu 1 and
// a text view, driven by the simulator:
//   title          under LANG=C the Slovene bar shows "Pomoč": the title's
//                  text, and its pixels against the same text drawn here;
//   popup-flat     open popups in the flat look: an icon's pixels, a check
//                  mark without an icon, a grey item, the hot image;
//   popup-classic  the same in the classic look (sunken box, embossed text);
//   keys           Alt alone, Down, Left and Right wrapping, Escape twice,
//                  F10 and a mnemonic;
//   hidden         the bar hidden, as the reader keeps it: Alt+letter opens
//                  its popup and a chosen command reaches the frame;
//   context        the context menu at a point: a clicked command reaches
//                  the frame, which also heard the menu idle;
//   sysmenu        Alt+Space opens the system-menu model; choosing the
//                  picker's item flips its check mark;
//   popup-long     the bundle's "Datoteka" (10 items) shows the icons of
//                  New, Open and Save; a popup of 10 items with a nested
//                  sub-menu of 8 measures, reaches and opens the title.
//                  (A popup's state holds its item count in bits 8 to 15:
//                  8 to 15 items once read as a separator.)
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/utf8.h"
#include "uiext/app_base.h"
#include "uiext/gallery/gallery.h"
#include "uiext/menu_loop.h"
#include "uiext/okna/frame_ex.h"
#include "uiext/okna/menu_bar.h"
#include "uiext/okna/menu_painter.h"
#include "uiext/okna/popup_menu.h"
#include "uiext/okna/program.h"

#include <wx/dcclient.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "platform/window/fonts.h"
#include "platform/window/text.h"

namespace {

// Posted to the frame: track the long popup made in code.
constexpr UINT kDolgiMeni = 0x8000 + 0x2D1;
constexpr UINT ID_NOV = 0xE100, ID_ODPRI = 0xE101, ID_SHRANI = 0xE103;

constexpr UINT ID_BERI = 0xDC00, ID_PREMOR = 0xDC01, ID_ODLOZISCE = 0x8000, ID_NA_VRHU = 0x8001,
               ID_RAZVELJAVI = 0xE12B, ID_IZREZI = 0xE123, ID_KOPIRAJ = 0xE122;

class OknoZMenijem : public CFrameWndEx {
 public:
  explicit OknoZMenijem(bool skrita) : m_okno(*this), m_bSkrita(skrita) {}
  OknoPrograma m_okno;
  CMenuBar vrstica;
  CWnd pogled;
  std::vector<UINT> ukazi;  // the commands that reached the frame
  int mirovanja = 0;        // WM_ENTERIDLE heard

 protected:
  int OnCreate() override {
    if (CFrameWndEx::OnCreate() == -1) return -1;
    if (!vrstica.Ustvari(this) || !vrstica.PreberiMeni()) return -1;
    if (m_bSkrita) vrstica.ShowWindow(SW_HIDE);
    else DodajVrstico(vrstica.Okno());
    auto* besedilo = new wxTextCtrl(Okvir(), wxID_ANY, "Dober dan.", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    if (!pogled.Pripni(besedilo)) return -1;
    NastaviPogled(besedilo);
    RecalcLayout();
    // The frame takes the keyboard's menu commands through its bar.
    NaSporocilo(WM_SYSCOMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
      if ((w & 0xFFF0) == SC_KEYMENU && vrstica.ObdelajTipkoMenija(static_cast<UINT>(l))) return 0;
      return DefWindowProc(WM_SYSCOMMAND, w, l);
    });
    NaSporocilo(WM_MENUCHAR, [this](WPARAM w, LPARAM) -> LRESULT {
      vrstica.OdpriPoTipki(static_cast<UINT>(w & 0xFFFF));
      return 0;
    });
    NaSporocilo(WM_CONTEXTMENU, [this](WPARAM, LPARAM l) -> LRESULT {
      vrstica.PrikaziPojavniMeni({static_cast<std::int16_t>(l & 0xFFFF), static_cast<std::int16_t>((l >> 16) & 0xFFFF)});
      return 0;
    });
    NaSporocilo(kDolgiMeni, [this](WPARAM, LPARAM l) -> LRESULT {
      // Ten items, the fourth a sub-menu of eight, a separator after it.
      std::vector<plat::MenuItem> pod, postavke;
      for (int i = 0; i < 8; ++i) pod.push_back({0, static_cast<WORD>(0x9100 + i), u"&Podmeni " + std::u16string(1, char16_t(u'1' + i)), {}});
      for (int i = 0; i < 10; ++i) postavke.push_back({0, static_cast<WORD>(0x9000 + i), u"&Ukaz " + std::u16string(1, char16_t(u'0' + i)), {}});
      postavke[3] = {plat::MF_POPUP, 0, u"&Več", pod};
      postavke[4] = {plat::MF_SEPARATOR, 0, u"", {}};
      CMenu meni;
      if (!meni.LoadMenuIndirect({{plat::MF_POPUP, 0, u"Dolgi", postavke}})) return 0;
      TrackPopupMenu(meni.GetSubMenu(0), TPM_LEFTALIGN, static_cast<std::int16_t>(l & 0xFFFF),
                     static_cast<std::int16_t>((l >> 16) & 0xFFFF), this);
      return 0;
    });
    NaSporocilo(WM_ENTERIDLE, [this](WPARAM, LPARAM) -> LRESULT {
      ++mirovanja;
      return 0;
    });
    CMenu* meni = vrstica.Meni();
    for (int i = 0; i < meni->GetMenuItemCount(); ++i) {
      CMenu* pod = meni->GetSubMenu(i);
      for (int j = 0; pod && j < pod->GetMenuItemCount(); ++j) {
        const UINT id = pod->GetMenuItemID(j);
        if (id && id != kNiPostavke) NaUkaz(id, [this, id] { ukazi.push_back(id); });
      }
    }
    NaPosodobitev(ID_ODLOZISCE, [](CCmdUI& ui) { ui.SetCheck(1); });
    NaPosodobitev(ID_BERI, [](CCmdUI& ui) { ui.SetCheck(1); });
    NaPosodobitev(ID_RAZVELJAVI, [](CCmdUI& ui) { ui.Enable(FALSE); });
    NaPosodobitev(ID_IZREZI, [](CCmdUI& ui) { ui.Enable(FALSE); });
    return 0;
  }

 private:
  bool m_bSkrita;
};

std::string Barva(const wxColour& c) {
  return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue());
}

class GalerijaMenija : public GalerijaKorakov {
 public:
  using GalerijaKorakov::GalerijaKorakov;

  BOOL InitInstance() override {
    if (!GalerijaKorakov::InitInstance()) return FALSE;
    m_pOkno = std::make_unique<OknoZMenijem>(m_primer == "hidden");
    if (!m_pOkno->Create(m_pszAppName, plat::okna::Pravokotnik{60, 60, 700, 420})) {
      Napaka("the frame with its menu bar could not be made");
      return FALSE;
    }
    m_pMainWnd = &m_pOkno->m_okno;
    DodajVSistemskiMeni(&m_pOkno->m_okno);
    m_pOkno->ShowWindow(SW_SHOW);
    // The keyboard goes where the pointer is (no window manager): over
    // the view, which has the focus, away from where popups open (a
    // popup window takes no keys).
    Potem([this] {
      m_pSimulator->MouseMove(m_pOkno->pogled.Okno()->GetScreenRect().GetBottomRight() - wxPoint(30, 30));
      m_pSimulator->MouseClick();
    });
    if (m_primer == "title") Naslov();
    else if (m_primer == "popup-flat") Pojavni(true);
    else if (m_primer == "popup-classic") Pojavni(false);
    else if (m_primer == "keys") Tipke();
    else if (m_primer == "hidden") Skrita();
    else if (m_primer == "context") Prirocni();
    else if (m_primer == "popup-long") Dolgi();
    else Sistemski();
    // Every case ends with no menu open.
    Ko([] { return !TekocaZanka(); }, [this] {
      if (TekocaZanka()) Napaka("a menu is still open at the end");
    });
    ZacniKorake();
    return TRUE;
  }

  int ExitInstance() override {
    PrekliciMeniZanko();
    m_pOkno.reset();
    SistemskeNastavitveMenija() = {};
    return GalerijaKorakov::ExitInstance();
  }

 private:
  CMenuBar& Vrstica() { return m_pOkno->vrstica; }

  // The frame and any open popup, on the screen.
  wxImage Posnetek(const std::string& pripona = "") {
    wxRect obmocje = m_pOkno->Okno()->GetScreenRect();
    for (wxWindow* o : OknaPojavnihMenijev()) obmocje.Union(o->GetScreenRect());
    m_obmocje = obmocje;
    wxImage slika;
    PosnemiObmocje(obmocje, m_izhod + "/menu-" + m_primer + pripona + ".png", &slika);
    return slika;
  }
  wxColour Piksel(const wxImage& slika, wxPoint zaslon) const {
    const wxPoint p = zaslon - m_obmocje.GetPosition();
    if (p.x < 0 || p.y < 0 || p.x >= slika.GetWidth() || p.y >= slika.GetHeight()) return *wxBLACK;
    return wxColour(slika.GetRed(p.x, p.y), slika.GetGreen(p.x, p.y), slika.GetBlue(p.x, p.y));
  }
  // Does the screen rectangle hold a pixel of that colour?
  bool Ima(const wxImage& slika, const wxRect& r, const wxColour& barva) const {
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
      for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
        if (Piksel(slika, {x, y}) == barva) return true;
    return false;
  }
  static wxColour Sistemska(int indeks) { return plat::okna::SistemskaBarva(indeks); }

  // The open popup's item of a command, on the screen.
  static wxRect Postavka(UINT id) {
    const ZankaMenija* z = TekocaZanka();
    if (!z || z->Ravni().empty()) return {};
    const auto& r = z->Ravni().back();
    for (int i = 0; i < r.meni->GetMenuItemCount(); ++i)
      if (r.meni->GetMenuItemID(i) == id) return izris_menija::VWx(r.postavke[static_cast<std::size_t>(i)]);
    return {};
  }
  static wxPoint Sredina(const wxRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  // The open popup of title `naslov` with item `postavka` highlighted (-2: any).
  bool Odprt(int naslov, int postavka = -2) {
    const ZankaMenija* z = TekocaZanka();
    return z && !z->Ravni().empty() && Vrstica().Trenutna() == naslov &&
           (postavka == -2 || z->Ravni().back().izbrana == postavka);
  }

  // An image of a list drawn at that screen point: every opaque pixel as it is.
  void PrimerjajSliko(const wxImage& posnetek, const wxPoint& kje, int vrsta, UINT id, const std::string& kaj) {
    const auto& ukazi = Vrstica().Ukazi();
    int indeks = -1;
    for (std::size_t i = 0; i < ukazi.size(); ++i)
      if (ukazi[i] == static_cast<int>(id)) indeks = static_cast<int>(i);
    const CImageList* seznam = Vrstica().Slike().DajSeznam(vrsta);
    const wxBitmap* b = seznam && indeks >= 0 ? seznam->Slika(indeks) : nullptr;
    if (!b) return Napaka(kaj + ": no image");
    const wxImage slika = b->ConvertToImage();
    int enakih = 0, polnih = 0;
    for (int y = 0; y < slika.GetHeight(); ++y)
      for (int x = 0; x < slika.GetWidth(); ++x) {
        if (slika.HasAlpha() ? slika.GetAlpha(x, y) != 255 : slika.IsTransparent(x, y)) continue;
        ++polnih;
        enakih += Piksel(posnetek, kje + wxPoint(x, y)) == wxColour(slika.GetRed(x, y), slika.GetGreen(x, y), slika.GetBlue(x, y));
      }
    if (polnih == 0 || enakih != polnih)
      Napaka(kaj + ": " + std::to_string(enakih) + " of " + std::to_string(polnih) + " opaque pixels as the bundle's");
  }

  void Naslov() {
    Potem([this] {
      const auto& gumb = Vrstica().DajGumb(Vrstica().SteviloGumbov() - 1);
      if (gumb.besedilo != u"&Pomoč") Napaka("the last title reads \"" + plat::Utf8FromUtf16(gumb.besedilo) + "\"");
      // The same text drawn here on a window of its own (window surfaces
      // and bitmaps smooth text apart), as the bar draws an idle title
      // with the cues hidden.
      const wxRect r = izris_menija::VWx(gumb.kje);
      m_pVzorec = new wxWindow(m_pOkno->Okvir(), wxID_ANY, wxPoint(200, 150), r.GetSize());
      m_pVzorec->Bind(wxEVT_PAINT, [this, r](wxPaintEvent&) {
        wxPaintDC dc(m_pVzorec);
        dc.SetBackground(wxBrush(Sistemska(COLOR_MENUBAR)));
        dc.Clear();
        dc.SetFont(Vrstica().PisavaVrstice());
        dc.SetTextForeground(Sistemska(COLOR_MENUTEXT));
        dc.DrawLabel(wxString::FromUTF8("Pomoč"), wxRect(0, 0, r.width, r.height), wxALIGN_CENTER);
      });
      m_pVzorec->Raise();
      m_pVzorec->Refresh();
    });
    Potem([this] {
      const wxImage slika = Posnetek();
      const wxRect r = izris_menija::VWx(Vrstica().DajGumb(Vrstica().SteviloGumbov() - 1).kje);
      const wxPoint naslov = Vrstica().Okno()->ClientToScreen(r.GetPosition());
      const wxPoint vzorec = m_pVzorec->GetScreenPosition();
      int razlik = 0;
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
          razlik += Piksel(slika, naslov + wxPoint(x, y)) != Piksel(slika, vzorec + wxPoint(x, y));
      if (razlik) Napaka(std::to_string(razlik) + " pixels of the title differ from \"Pomoč\" drawn alike");
      m_pVzorec->Destroy();
    });
  }

  void Pojavni(bool ploski) {
    Potem([this, ploski] {
      SistemskeNastavitveMenija() = {true, ploski ? 1 : 0, 0};
      Vrstica().PosodobiMere();
      const wxRect r = izris_menija::VWx(Vrstica().DajGumb(2).kje);
      m_pSimulator->MouseMove(Vrstica().Okno()->ClientToScreen(Sredina(r)));
    });
    // The click opens "Branje"; what follows runs in the popup's loop.
    Potem([this] { m_pSimulator->MouseClick(); });
    Ko([this] { return Odprt(2); }, [this] {
      if (!TekocaZanka()) return Napaka("the click opened no popup");
      m_pSimulator->Char(WXK_DOWN);
      m_pSimulator->Char(WXK_DOWN);
    });
    Ko([this] { return Odprt(2, 1); }, [this, ploski] {
      const wxImage slika = Posnetek();
      const wxRect beri = Postavka(ID_BERI), premor = Postavka(ID_PREMOR);
      const int v = (beri.height - 16) / 2;
      PrimerjajSliko(slika, beri.GetPosition() + wxPoint(2, v), 0, ID_BERI, "the checked item's icon");
      PrimerjajSliko(slika, premor.GetPosition() + wxPoint(2, (premor.height - 16) / 2), 1, ID_PREMOR,
                     "the selected item's hot icon");
      // The checked command with an icon: a sunken box, or the flat look's frame.
      const int okvirX = TekocaZanka()->Ravni().back().okvir.left + ZankaMenija::kRob;
      // A pixel in the middle of the box's top edge (corners blend two lines).
      const wxPoint rob = ploski ? wxPoint(okvirX + 8, beri.y + v - 1) : wxPoint(okvirX + 8, beri.y + v - 2);
      const wxColour pricakovana = Sistemska(ploski ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
      if (Piksel(slika, rob) != pricakovana)
        Napaka("the checked box's edge is " + Barva(Piksel(slika, rob)) + ", expected " + Barva(pricakovana));
      m_pSimulator->Char(WXK_RIGHT);
    });
    Ko([this] { return Odprt(3, 0); }, [this] { m_pSimulator->Char(WXK_DOWN); });
    Ko([this] { return Odprt(3, 1); }, [this] {
      if (!Odprt(3)) return Napaka("Right did not open the fourth popup");
      const wxImage slika = Posnetek("-check");
      const wxRect odlozisce = Postavka(ID_ODLOZISCE);
      const int okvirX = TekocaZanka()->Ravni().back().okvir.left + ZankaMenija::kRob;
      const wxRect skatla(okvirX + 2, odlozisce.y + 2, 16, odlozisce.height - 4);
      if (!Ima(slika, skatla, Sistemska(COLOR_MENUTEXT))) Napaka("no check mark in the menu-text colour");
      m_pSimulator->Char(WXK_LEFT);
    });
    Ko([this] { return Odprt(2, 0); }, [this] { m_pSimulator->Char(WXK_LEFT); });
    Ko([this] { return Odprt(1, 0); }, [this] { m_pSimulator->Char(WXK_DOWN); });
    Ko([this] { return Odprt(1, 2); }, [this, ploski] {
      if (!Odprt(1)) return Napaka("Left twice did not open the second popup");
      const wxImage slika = Posnetek("-grey");
      const wxRect razveljavi = Postavka(ID_RAZVELJAVI), izrezi = Postavka(ID_IZREZI);
      const wxRect besedilo(razveljavi.x + 24, razveljavi.y, razveljavi.width - 24 - razveljavi.height, razveljavi.height);
      if (ploski) {
        if (!Ima(slika, besedilo, Sistemska(COLOR_GRAYTEXT))) Napaka("the grey item's text is not grey");
      } else if (!Ima(slika, besedilo, Sistemska(COLOR_BTNHIGHLIGHT)) || !Ima(slika, besedilo, Sistemska(COLOR_BTNSHADOW))) {
        Napaka("the grey item's text is not embossed");
      }
      PrimerjajSliko(slika, izrezi.GetPosition() + wxPoint(2, (izrezi.height - 16) / 2), 2, ID_IZREZI,
                     "the disabled item's icon");
      m_pSimulator->Char(WXK_ESCAPE);
    });
    Ko([this] { return !TekocaZanka(); }, [this] { m_pSimulator->Char(WXK_ESCAPE); });
  }

  void Tipke() {
    Potem([this] {
      m_hPogled = m_pOkno->pogled.GetSafeHwnd();
      m_pSimulator->KeyDown(WXK_ALT);
      m_pSimulator->KeyUp(WXK_ALT);
    });
    Ko([this] { return Vrstica().VrociGumb() == 0; }, [this] {
      if (Vrstica().VrociGumb() != 0 || Vrstica().ShranjeniFokus() != m_hPogled)
        Napaka("Alt alone did not make the first title hot");
      if (wxWindow::FindFocus() != Vrstica().Okno()) Napaka("Alt alone did not give the bar the focus");
      Posnetek("-mode");
      m_pSimulator->Char(WXK_DOWN);
    });
    Ko([this] { return Odprt(0, 0); }, [this] {
      if (!Odprt(0, 0)) Napaka("Down did not open the first popup with its first item");
      Posnetek();
      m_pSimulator->Char(WXK_LEFT);
    });
    Ko([this] { return Odprt(Vrstica().SteviloGumbov() - 1, 0); }, [this] {
      if (!Odprt(Vrstica().SteviloGumbov() - 1, 0)) Napaka("Left did not wrap to the last popup");
      m_pSimulator->Char(WXK_RIGHT);
    });
    Ko([this] { return Odprt(0, 0); }, [this] {
      if (!Odprt(0, 0)) Napaka("Right did not wrap to the first popup");
      m_pSimulator->Char(WXK_ESCAPE);
    });
    Ko([this] { return !TekocaZanka() && Vrstica().VrociGumb() == 0; }, [this] {
      if (TekocaZanka() || Vrstica().VrociGumb() != 0 || !Vrstica().Namigi())
        Napaka("Escape did not go back to menu mode with the title hot and the cues");
      m_pSimulator->Char(WXK_ESCAPE);
    });
    Ko([this] { return Vrstica().VrociGumb() == -1; }, [this] {
      if (Vrstica().VrociGumb() != -1 || Vrstica().ShranjeniFokus() || wxWindow::FindFocus() == Vrstica().Okno())
        Napaka("the second Escape did not give the focus back");
      m_pSimulator->Char(WXK_F10);
    });
    Ko([this] { return Vrstica().VrociGumb() == 0; }, [this] {
      if (Vrstica().VrociGumb() != 0) Napaka("F10 did not enter menu mode");
      m_pSimulator->Char('b');
    });
    Ko([this] { return Odprt(2); }, [this] {
      if (!Odprt(2)) Napaka("the mnemonic did not open its popup");
      Posnetek("-mnemonic");
      m_pSimulator->Char(WXK_ESCAPE);
    });
    Ko([this] { return !TekocaZanka(); }, [this] { m_pSimulator->Char(WXK_ESCAPE); });
  }

  void Skrita() {
    Potem([this] { m_pSimulator->Char('m', wxMOD_ALT); });
    Ko([this] { return Odprt(3, 0); }, [this] {
      if (!Odprt(3, 0)) return Napaka("Alt+M opened no popup");
      Posnetek();
      m_pSimulator->Char(WXK_DOWN);
    });
    Ko([this] { return Odprt(3, 1); }, [this] { m_pSimulator->Char(WXK_RETURN); });
    Ko([this] { return !m_pOkno->ukazi.empty(); }, [this] {
      if (m_pOkno->ukazi != std::vector<UINT>{ID_NA_VRHU}) Napaka("the chosen command did not reach the frame");
    });
  }

  void Prirocni() {
    Potem([this] {
      // Asked for as a view asks (a message of its own), so that the
      // steps go on inside the popup's loop.
      const wxPoint kje = m_pOkno->pogled.Okno()->GetScreenPosition() + wxPoint(60, 30);
      m_pOkno->PostMessage(WM_CONTEXTMENU, 0, static_cast<LPARAM>((kje.y << 16) | (kje.x & 0xFFFF)));
    });
    Ko([this] { return TekocaZanka() != nullptr; }, [this] {
      if (!TekocaZanka()) return Napaka("no context menu");
      Posnetek();
      m_pSimulator->MouseMove(Sredina(Postavka(ID_KOPIRAJ)));
    });
    Potem([this] { m_pSimulator->MouseClick(); });
    Ko([this] { return !m_pOkno->ukazi.empty(); }, [this] {
      if (m_pOkno->ukazi != std::vector<UINT>{ID_KOPIRAJ}) Napaka("the clicked command did not reach the frame");
      if (m_pOkno->mirovanja == 0) Napaka("the frame never heard the menu idle");
    });
  }

  void Dolgi() {
    Potem([this] {
      const wxRect r = izris_menija::VWx(Vrstica().DajGumb(0).kje);
      m_pSimulator->MouseMove(Vrstica().Okno()->ClientToScreen(Sredina(r)));
    });
    Potem([this] { m_pSimulator->MouseClick(); });
    Ko([this] { return Odprt(0); }, [this] {
      if (!Odprt(0)) return Napaka("the click opened no popup");
      if (TekocaZanka()->Ravni().back().meni->GetMenuItemCount() != 10)
        Napaka("the bundle's first popup has not 10 items");
      const wxImage slika = Posnetek();
      for (UINT id : {ID_NOV, ID_ODPRI, ID_SHRANI}) {
        const wxRect p = Postavka(id);
        PrimerjajSliko(slika, p.GetPosition() + wxPoint(2, (p.height - 16) / 2), 0, id,
                       "the icon of " + std::to_string(id));
      }
      m_pSimulator->Char(WXK_ESCAPE);
    });
    Ko([this] { return !TekocaZanka(); }, [this] {
      if (TekocaZanka()) m_pSimulator->Char(WXK_ESCAPE);
    });
    Potem([this] {
      const wxPoint kje = m_pOkno->pogled.Okno()->GetScreenPosition() + wxPoint(40, 20);
      m_pOkno->PostMessage(kDolgiMeni, 0, static_cast<LPARAM>((kje.y << 16) | (kje.x & 0xFFFF)));
    });
    Ko([this] { return TekocaZanka() != nullptr; }, [this] {
      if (!TekocaZanka()) return Napaka("the long popup did not open");
      const auto& r = TekocaZanka()->Ravni().back();
      const auto visina = [&](int i) { return r.postavke[static_cast<std::size_t>(i)].bottom - r.postavke[static_cast<std::size_t>(i)].top; };
      if (visina(3) != visina(2)) Napaka("the sub-menu's title is measured as a separator");
      for (int i = 0; i < 4; ++i) m_pSimulator->Char(WXK_DOWN);
    });
    Ko([this] { return TekocaZanka() && TekocaZanka()->Ravni().back().izbrana == 3; }, [this] {
      if (!TekocaZanka() || TekocaZanka()->Ravni().back().izbrana != 3)
        return Napaka("Down did not reach the sub-menu's title");
      m_pSimulator->Char(WXK_RIGHT);
    });
    Ko([this] { return TekocaZanka() && TekocaZanka()->Ravni().size() == 2; }, [this] {
      if (!TekocaZanka() || TekocaZanka()->Ravni().size() != 2) return Napaka("Right did not open the sub-menu");
      if (TekocaZanka()->Ravni()[1].postavke.size() != 8) Napaka("the sub-menu has not 8 items");
      Posnetek("-nested");
      m_pSimulator->Char(WXK_ESCAPE);
      m_pSimulator->Char(WXK_ESCAPE);
    });
  }

  void Sistemski() {
    Potem([this] {
      const auto* p = m_pOkno->m_okno.Meni().Poisci(ID_IZBIRA_ZNAKOV);
      if (!p) return Napaka("the system menu has no picker item");
      m_bKljukica = p->kljukica;
      m_pSimulator->Char(' ', wxMOD_ALT);
    });
    Ko([this] { return TekocaZanka() != nullptr; }, [this] {
      if (!TekocaZanka()) return Napaka("Alt+Space opened no popup");
      Posnetek();
      m_pSimulator->MouseMove(Sredina(Postavka(ID_IZBIRA_ZNAKOV)));
    });
    Potem([this] { m_pSimulator->MouseClick(); });
    auto obrnjena = [this] {
      const auto* p = m_pOkno->m_okno.Meni().Poisci(ID_IZBIRA_ZNAKOV);
      return p && p->kljukica != m_bKljukica;
    };
    Ko(obrnjena, [obrnjena] {
      if (!obrnjena()) Napaka("the picker's check mark did not flip");
    });
  }

  std::unique_ptr<OknoZMenijem> m_pOkno;
  wxRect m_obmocje;
  HWND m_hPogled = nullptr;
  wxWindow* m_pVzorec = nullptr;
  bool m_bKljukica = false;
};

}  // namespace

bool JePrimerMenija(const std::string& ime) {
  for (const char* p : {"title", "popup-flat", "popup-classic", "keys", "hidden", "context", "sysmenu", "popup-long"})
    if (ime == p) return true;
  return false;
}

std::unique_ptr<GalerijaApp> UstvariGalerijoMenija(const std::string& ime, const std::string& izhod) {
  return std::make_unique<GalerijaMenija>(ime, izhod);
}
