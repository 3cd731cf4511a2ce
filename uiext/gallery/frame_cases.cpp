// The gallery's cases of the main frame and its rich-edit view:
//   rtf        a Slovene rich text file with bold, italic, colour and a
//              picture (run under LANG=C): the text read back, a pixel of
//              the picture on screen, saved, reopened and compared;
//   placement  the frame moved and resized, closed and made again comes
//              back there; a stored rectangle wider than the screen comes
//              back as wide as the work area;
//   status     the status bar with the second language item highlighted
//              shows its prompt, and the idle text once the menu closes;
//   readonly   the edit commands as the frame's routing gives them to a
//              popup menu (WM_INITMENUPOPUP) and to the tool bar (its idle
//              update): Cut, Paste, Undo and Clear All off and Copy on
//              while read-only, Copy off too without a selection;
//   rightclick a right click outside the selection moves the caret, one
//              inside keeps it, and each asks for a context menu.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/utf8.h"
#include "platform/window/text.h"
#include "platform/window/bars.h"
#include "uiext/app_base.h"
#include "uiext/menu.h"
#include "uiext/gallery/gallery.h"
#include "uiext/okna/frame_ex.h"
#include "uiext/okna/program.h"
#include "uiext/okna/rich_edit_view.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

constexpr const char* kPrimeri[] = {"rtf", "placement", "status", "readonly", "rightclick"};

// The edit commands the readonly case reads back: Cut, Paste, Undo, Copy,
// Clear All.
const std::vector<WORD> kUkaziUrejanja = {ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_COPY, ID_EDIT_CLEAR_ALL};

class GlavnoOkno : public CFrameWndEx {
 public:
  // With a tool bar (the readonly case reads its buttons): it lies over
  // the top of the view, where the other cases click.
  explicit GlavnoOkno(bool zVrstico = false) : m_okno(*this), m_bZVrstico(zVrstico) {}
  CRichEditViewEx pogled;
  CToolBar vrstica;
  OknoPrograma m_okno;
  int kontekstnih = 0;

 protected:
  int OnCreate() override {
    if (CFrameWndEx::OnCreate() == -1) return -1;
    PreberiPolozajOkna();
    if (!pogled.Create(Okvir())) return -1;
    if (m_bZVrstico && (!vrstica.CreateEx(Okvir(), 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800) ||
                        !vrstica.SetButtons(kUkaziUrejanja)))
      return -1;
    pogled.NaSporocilo(WM_CONTEXTMENU, [this](WPARAM, LPARAM) -> LRESULT {
      ++kontekstnih;
      return 0;
    });
    NastaviPogled(pogled.Okno());
    SetActiveView(&pogled);
    RecalcLayout();
    return 0;
  }
  void OnDestroy() override { ZapisiPolozajOkna(); }
  bool m_bZVrstico;
};

std::string Besedilo(const std::u16string& s) { return plat::Utf8FromUtf16(s); }

class GalerijaOkvirja : public GalerijaKorakov {
 public:
  using GalerijaKorakov::GalerijaKorakov;

  BOOL InitInstance() override {
    if (!GalerijaKorakov::InitInstance()) return FALSE;
    if (!NovOkvir(plat::okna::Pravokotnik{40, 40, 840, 640})) return FALSE;
    if (m_primer == "rtf") Rtf();
    else if (m_primer == "placement") Polozaj();
    else if (m_primer == "status") Stanje();
    else if (m_primer == "readonly") SamoBranje();
    else DesniKlik();
    ZacniKorake();
    return TRUE;
  }

  int ExitInstance() override {
    m_pOkvir.reset();
    return GalerijaKorakov::ExitInstance();
  }

 private:
  bool NovOkvir(const plat::okna::Pravokotnik& kje) {
    m_pMainWnd = nullptr;
    m_pOkvir = std::make_unique<GlavnoOkno>(m_primer == "readonly");
    if (!m_pOkvir->Create(m_pszAppName, kje)) {
      Napaka("the frame could not be made");
      return false;
    }
    m_pMainWnd = &m_pOkvir->m_okno;
    DodajVSistemskiMeni(m_pMainWnd);
    m_pOkvir->ShowWindow(SW_SHOW);
    return true;
  }

  void Posnetek() { Posnemi(m_pOkvir->Okno(), m_izhod + "/frame-" + m_primer + ".png"); }
  wxRichTextCtrl& Kontrola() { return *m_pOkvir->pogled.Kontrola(); }

  void Rtf() {
    std::ifstream datoteka(LYR_GALLERY_DATA "/vzorec.rtf", std::ios::binary);
    const std::string bajti((std::istreambuf_iterator<char>(datoteka)), std::istreambuf_iterator<char>());
    if (!m_pOkvir->pogled.Nalozi(bajti).Ok()) Napaka("the sample did not load");
    Potem([this] {
      const std::string besedilo = Besedilo(m_pOkvir->pogled.GetText());
      if (besedilo.find("Znaki: \xC4\x8D \xC5\xA1 \xC5\xBE") == std::string::npos)
        Napaka("text read back as \"" + besedilo + "\"");
      wxImage slika;
      Posnemi(m_pOkvir->Okno(), m_izhod + "/frame-rtf.png", &slika);
      // The picture is a red square: some pixel of it is on the screen.
      int rdecih = 0;
      for (int y = 0; y < slika.GetHeight(); ++y)
        for (int x = 0; x < slika.GetWidth(); ++x)
          if (slika.GetRed(x, y) == 255 && slika.GetGreen(x, y) == 0 && slika.GetBlue(x, y) == 0) ++rdecih;
      if (rdecih < 100) Napaka("the picture shows " + std::to_string(rdecih) + " red pixels");
      // Saved, reopened in a second view, saved again: the same file.
      const richtext::SavedFile prvi = m_pOkvir->pogled.Shrani();
      CRichEditView drugi;
      if (!drugi.Create(m_pOkvir->Okno()) || !drugi.Nalozi(prvi.bytes).Ok()) {
        Napaka("the saved file did not reopen");
        return;
      }
      if (drugi.GetText() != m_pOkvir->pogled.GetText()) Napaka("the reopened text differs");
      if (drugi.Shrani().bytes != prvi.bytes) Napaka("saving the reopened file gives other bytes");
      if (prvi.bytes.rfind("{\\rtf", 0) != 0) Napaka("a rich text file was saved as plain text");
    });
  }

  void Polozaj() {
    Potem([this] {
      m_pOkvir->MoveWindow(100, 120, 640, 480);
      m_pOkvir->DestroyWindow();  // writes the placement
      NovOkvir({});
    });
    Potem([this] {
      const wxRect r = m_pOkvir->Okno()->GetRect();
      if (r != wxRect(100, 120, 640, 480))
        Napaka("came back at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
               "x" + std::to_string(r.height));
      // A rectangle wider than the screen.
      PolozajOkna p;
      p.showCmd = SW_SHOWNORMAL;
      p.left = -100;
      p.top = 50;
      p.right = 1500;
      p.bottom = 650;
      const auto bajti = ZapisiPolozaj(p);
      m_pOkvir.reset();
      WriteProfileBinary(u"ZMFC", u"WindowPlacement", bajti.data(), static_cast<UINT>(bajti.size()));
      // The stored value must survive: this frame goes without saving.
      NovOkvir({});
    });
    Potem([this] {
      const plat::okna::Pravokotnik obmocje = CFrameWnd::DelovnoObmocje();
      const wxRect r = m_pOkvir->Okno()->GetRect();
      if (r.x != obmocje.left || r.width != obmocje.Sirina() || r.y != 50 || r.height != 600)
        Napaka("a wide rectangle came back at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height));
      Posnetek();
    });
  }

  void Stanje() {
    Potem([this] {
      if (m_aResourceDLLs.size() < 2) {
        Napaka("fewer than two bundles found");
        return;
      }
      if (m_pOkvir->GetMessageText() != u"Pripravljen")
        Napaka("idle text \"" + Besedilo(m_pOkvir->GetMessageText()) + "\"");
      // As a menu sends it: the item and the highlight flag, the menu.
      m_pOkvir->SendMessage(WM_MENUSELECT, 0xDF30 | (0x80u << 16), 1);
      const std::u16string pricakovano = u"Uporabni\u0161ki vmesnik v jeziku " + m_aResourceDLLs[1].name;
      if (m_pOkvir->GetMessageText() != pricakovano)
        Napaka("status text \"" + Besedilo(m_pOkvir->GetMessageText()) + "\"");
      Posnetek();
      m_pOkvir->SendMessage(WM_MENUSELECT, 0xFFFFu << 16, 0);
      if (m_pOkvir->GetMessageText() != u"Pripravljen")
        Napaka("after the menu: \"" + Besedilo(m_pOkvir->GetMessageText()) + "\"");
    });
  }

  // The states of kUkaziUrejanja as the user meets them: in a popup menu
  // that the frame updated on WM_INITMENUPOPUP, and on the tool bar as the
  // last idle pass left it (so call this a step after the change).
  void Ukazi(const char* kdaj, const std::vector<bool>& omogoceni) {
    CMenu meni;
    meni.CreatePopupMenu();
    for (WORD id : kUkaziUrejanja) meni.AppendMenu(MF_STRING, id, u"ukaz");
    m_pOkvir->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&meni), 0);
    for (std::size_t i = 0; i < kUkaziUrejanja.size(); ++i) {
      const UINT id = kUkaziUrejanja[i];
      const std::string kaj = std::string(kdaj) + ": command " + std::to_string(id) + " should be " +
                              (omogoceni[i] ? "on" : "off");
      if (((meni.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0) != omogoceni[i]) Napaka(kaj + " in the menu");
      if (m_pOkvir->vrstica.IsButtonEnabled(id) != omogoceni[i]) Napaka(kaj + " on the tool bar");
    }
  }

  // The pointer moved over the view, as a user's hand does: input starts
  // idle time over, and the bars' update runs in it.
  void Premakni() {
    const wxRect r = Kontrola().GetScreenRect();
    m_nPremik = (m_nPremik + 7) % 40;
    m_pSimulator->MouseMove(r.GetLeft() + 20 + m_nPremik, r.GetTop() + 20);
  }

  // Waits (a few ticks) for the idle pass to bring the tool bar to the
  // expected states, then reads the menu and the bar.
  void PoUkazih(const char* kdaj, std::vector<bool> omogoceni, std::function<void()> nato) {
    Ko(
        [this, omogoceni] {
          for (std::size_t i = 0; i < kUkaziUrejanja.size(); ++i)
            if (m_pOkvir->vrstica.IsButtonEnabled(kUkaziUrejanja[i]) != omogoceni[i]) return false;
          return true;
        },
        [this, kdaj, omogoceni, nato] {
          Ukazi(kdaj, omogoceni);
          nato();
        });
  }

  void SamoBranje() {
    Kontrola().WriteText(wxString::FromUTF8("Dober dan, ljubi svet \xC4\x8D\xC5\xA1\xC5\xBE."));
    Potem([this] {
      m_pOkvir->pogled.SetSel(0, 5);
      m_pOkvir->pogled.OnEditCopy();
      Premakni();
    });
    PoUkazih("editable", {true, true, true, true, true}, [this] {
      m_pOkvir->pogled.SetReadOnly(TRUE);
      Premakni();
    });
    PoUkazih("read-only", {false, false, false, true, false}, [this] {
      if (!(m_pOkvir->pogled.GetStyle() & ES_READONLY)) Napaka("no read-only style");
      m_pOkvir->pogled.SetSel(3, 3);
      Premakni();
    });
    PoUkazih("read-only, no selection", {false, false, false, false, false}, [this] { Posnetek(); });
  }

  int m_nPremik = 0;

  void Klik(long znak) {
    wxRect mesto;
    if (!Kontrola().GetCaretPositionForIndex(znak - 1, mesto)) Napaka("no place for character " + std::to_string(znak));
    // The middle of the character, in the control's client area.
    wxPoint tocka = Kontrola().GetPhysicalPoint(wxPoint(mesto.x + 3, mesto.y + mesto.height / 2));
    m_nZnak = m_pOkvir->pogled.CharFromPos(tocka);
    m_pSimulator->MouseMove(Kontrola().ClientToScreen(tocka));
    wxYield();
    m_pSimulator->MouseClick(wxMOUSE_BTN_RIGHT);
  }

  void DesniKlik() {
    Kontrola().WriteText(wxString::FromUTF8("Bralko bere besedilo na glas in ozna\xC4\x8Di besedo, ki jo izgovarja."));
    Potem([this] {
      m_pOkvir->pogled.SetSel(0, 6);
      Klik(20);
    });
    Potem([this] {
      const IzbiraBesedila s = m_pOkvir->pogled.GetSel();
      if (m_nZnak < 6 || s != IzbiraBesedila{m_nZnak, m_nZnak})
        Napaka("outside: selection " + std::to_string(s.zacetek) + "-" + std::to_string(s.konec) + ", char " +
               std::to_string(m_nZnak));
      if (m_pOkvir->kontekstnih != 1) Napaka("no context menu after the first click");
      m_pOkvir->pogled.SetSel(10, 30);
      Klik(15);
    });
    Potem([this] {
      const IzbiraBesedila s = m_pOkvir->pogled.GetSel();
      if (s != IzbiraBesedila{10, 30})
        Napaka("inside: selection " + std::to_string(s.zacetek) + "-" + std::to_string(s.konec));
      if (m_pOkvir->kontekstnih != 2) Napaka("no context menu after the second click");
      Posnetek();
    });
  }

  std::unique_ptr<GlavnoOkno> m_pOkvir;
  long m_nZnak = -1;
};

}  // namespace

bool JePrimerOkvirja(const std::string& ime) {
  for (const char* p : kPrimeri) {
    if (ime == p) return true;
  }
  return false;
}

const char* PrimeriOkvirja() { return "rtf placement status readonly rightclick"; }

std::unique_ptr<GalerijaApp> UstvariGalerijoOkvirja(const std::string& ime, const std::string& izhod) {
  return std::make_unique<GalerijaOkvirja>(ime, izhod);
}
