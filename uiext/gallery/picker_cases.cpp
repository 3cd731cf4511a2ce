// The gallery's cases of the accented-character picker over the gallery's
// text view, keys from the X server as a user types them:
//   type    left Ctrl, left Alt and letters type "éÉšß€" (text read back),
//           and no keyboard menu is asked for; Alt alone then asks for it;
//   open    the popup for E open: a PNG of it, the marked cell's face in
//           the button-face colour and its frame, the next cell not; the
//           popup 20 pixels left of and below the caret;
//   bottom  the caret near the screen's bottom: the popup above it;
//   altgr   AltGr (ISO_Level3_Shift) with E, and left Ctrl with right Alt
//           with E, through xdotool: the popup never opens; left Ctrl with
//           left Alt through xdotool then does.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/fonts.h"
#include "uiext/gallery/gallery.h"
#include "uiext/okna/char_select.h"
#include "uiext/okna/frame_ex.h"
#include "uiext/okna/program.h"
#include "uiext/okna/rich_edit_view.h"

#include <wx/display.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/utils.h>

namespace {

class OknoIzbire : public CFrameWndEx {
 public:
  OknoIzbire() : m_okno(*this) {
    // The keyboard menu the layer asks for (Alt alone), counted.
    NaSporocilo(WM_SYSCOMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
      if ((w & 0xFFF0) == SC_KEYMENU && l == 0) ++menijev;
      return 0;
    });
  }
  CRichEditViewEx pogled;
  OknoPrograma m_okno;
  int menijev = 0;

 protected:
  int OnCreate() override {
    if (CFrameWndEx::OnCreate() == -1) return -1;
    if (!pogled.Create(Okvir())) return -1;
    NastaviPogled(pogled.Okno());
    RecalcLayout();
    return 0;
  }
};

std::string Hex(const wxColour& c) { return Utf8(c.GetAsString(wxC2S_HTML_SYNTAX)); }

class GalerijaIzbire : public GalerijaKorakov {
 public:
  using GalerijaKorakov::GalerijaKorakov;

  BOOL InitInstance() override {
    if (!GalerijaKorakov::InitInstance()) return FALSE;
    const wxRect zaslon = wxDisplay(0u).GetGeometry();
    // At the bottom the view's first line lies 40 pixels above the edge.
    const int y = m_primer == "bottom" ? zaslon.GetBottom() - 40 : 40;
    m_pOkvir = std::make_unique<OknoIzbire>();
    if (!m_pOkvir->Create(m_pszAppName, plat::okna::Pravokotnik{40, y, 640, y + 400})) {
      Napaka("the frame could not be made");
      return FALSE;
    }
    m_pMainWnd = &m_pOkvir->m_okno;
    m_pOkvir->ShowWindow(SW_SHOW);
    if (!Izbira()) Napaka("the program has no picker");
    Potem([this] {
      // Without a window manager the keyboard goes where the pointer is.
      const wxRect r = Kontrola().GetScreenRect();
      m_pSimulator->MouseMove(r.x + r.width / 2, r.y + r.height / 2);
      Kontrola().SetFocus();
    });
    if (m_primer == "type") Tipkaj();
    else if (m_primer == "open" || m_primer == "bottom") Odpri();
    else AltGr();
    ZacniKorake();
    return TRUE;
  }

  int ExitInstance() override {
    m_pOkvir.reset();
    return GalerijaKorakov::ExitInstance();
  }

 private:
  wxRichTextCtrl& Kontrola() { return *m_pOkvir->pogled.Kontrola(); }
  CCharSelectDlg* Izbira() const { return dynamic_cast<CCharSelectDlg*>(m_dlgCharSelect); }
  std::string Besedilo() { return plat::Utf8FromUtf16(m_pOkvir->pogled.GetText()); }

  // One picking: Ctrl and Alt (and Shift) down, the keys, then the
  // modifiers up in the reverse order; a step each.
  void Izberi(std::vector<int> tipke, bool shift) {
    Potem([this, shift] {
      m_pSimulator->KeyDown(WXK_CONTROL);
      m_pSimulator->KeyDown(WXK_ALT);
      if (shift) m_pSimulator->KeyDown(WXK_SHIFT);
    });
    for (int tipka : tipke) Potem([this, tipka] { m_pSimulator->Char(tipka); });
    Potem([this, shift] {
      if (shift) m_pSimulator->KeyUp(WXK_SHIFT);
      m_pSimulator->KeyUp(WXK_ALT);
      m_pSimulator->KeyUp(WXK_CONTROL);
    });
  }

  void Tipkaj() {
    Izberi({'e'}, false);
    Izberi({'e'}, true);
    Izberi({'s'}, false);
    Izberi({'s', 's'}, false);
    Izberi({' '}, false);
    Potem([this] {
      const std::string pricakovano = "\xC3\xA9\xC3\x89\xC5\xA1\xC3\x9F\xE2\x82\xAC";
      if (Besedilo() != pricakovano) Napaka("typed \"" + Besedilo() + "\", expected \"" + pricakovano + "\"");
      if (Izbira() && Izbira()->Vidno()) Napaka("the popup stays open");
      if (m_pOkvir->menijev != 0) Napaka("the picking asked for the keyboard menu");
      Posnemi(m_pOkvir->Okno(), m_izhod + "/picker-type.png");
      m_pSimulator->KeyDown(WXK_ALT);
    });
    Potem([this] { m_pSimulator->KeyUp(WXK_ALT); });
    Potem([this] {
      if (m_pOkvir->menijev != 1) Napaka("Alt alone after the picking asked for " + std::to_string(m_pOkvir->menijev) + " menus");
    });
  }

  void Odpri() {
    Potem([this] {
      m_pSimulator->KeyDown(WXK_CONTROL);
      m_pSimulator->KeyDown(WXK_ALT);
      m_pSimulator->Char('e');
    });
    Potem([] {});  // let it draw
    Potem([this] { PreveriOdprto(); });
    Potem([this] {
      m_pSimulator->KeyUp(WXK_ALT);
      m_pSimulator->KeyUp(WXK_CONTROL);
    });
    Potem([this] {
      if (Besedilo() != "\xC3\xA9") Napaka("typed \"" + Besedilo() + "\" on release");
      if (Izbira() && Izbira()->Vidno()) Napaka("the popup stays open after the release");
    });
  }

  void PreveriOdprto() {
    CCharSelectDlg* izbira = Izbira();
    if (!izbira || !izbira->Vidno() || izbira->Celice().size() != 4) return Napaka("the popup for E is not open");
    wxWindow* okno = izbira->Okno();
    const wxRect popup = okno->GetScreenRect();
    // The popup and the frame together, for a person to look at.
    const wxRect kje = popup.Union(m_pOkvir->Okno()->GetScreenRect()).Intersect(wxDisplay(0u).GetGeometry());
    wxImage slika;
    if (!PosnemiObmocje(kje, m_izhod + "/picker-" + m_primer + ".png", &slika)) return;
    auto piksel = [&](int x, int y) {
      return Hex(wxColour(slika.GetRed(x - kje.x, y - kje.y), slika.GetGreen(x - kje.x, y - kje.y),
                          slika.GetBlue(x - kje.x, y - kje.y)));
    };
    using plat::okna::SistemskaBarva;
    const wxRect prva = izbira->Celice()[0]->Okno()->GetScreenRect();
    const wxRect druga = izbira->Celice()[1]->Okno()->GetScreenRect();
    if (piksel(prva.x + 3, prva.y + 3) != Hex(SistemskaBarva(COLOR_BTNFACE)))
      Napaka("the marked cell's face is " + piksel(prva.x + 3, prva.y + 3));
    if (piksel(prva.GetRight(), prva.GetBottom()) != Hex(SistemskaBarva(COLOR_3DDKSHADOW)))
      Napaka("the marked cell's frame corner is " + piksel(prva.GetRight(), prva.GetBottom()));
    if (piksel(druga.x + 3, druga.y + 3) != Hex(SistemskaBarva(COLOR_WINDOW)))
      Napaka("the next cell's face is " + piksel(druga.x + 3, druga.y + 3));
    // The place, read back from the popup's window.
    const wxPoint kazalka = KazalkaNaZaslonu(&Kontrola());
    if (popup.x != std::max(kazalka.x - 20, 0)) Napaka("popup at x " + std::to_string(popup.x));
    const bool nad = m_primer == "bottom";
    if (!nad && popup.y != kazalka.y + 20)
      Napaka("popup at y " + std::to_string(popup.y) + ", caret at " + std::to_string(kazalka.y));
    if (nad && popup.GetBottom() + 1 != kazalka.y)
      Napaka("popup bottom at " + std::to_string(popup.GetBottom()) + ", caret at " + std::to_string(kazalka.y));
    std::printf("picker %s: popup %d,%d %dx%d, caret %d,%d\n", m_primer.c_str(), popup.x, popup.y, popup.width,
                popup.height, kazalka.x, kazalka.y);
  }

  // xdotool with an argument vector (no shell), waited for; its keys come
  // in through the X server as a keyboard's would.
  void Xdotool(std::vector<const char*> argumenti) {
    std::vector<wxString> besede{wxString::FromUTF8("xdotool")};
    for (const char* a : argumenti) besede.push_back(wxString::FromUTF8(a));
    std::vector<const wchar_t*> vektor;
    for (const wxString& b : besede) vektor.push_back(b.wc_str());
    vektor.push_back(nullptr);
    if (wxExecute(vektor.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0) Napaka("xdotool failed");
    // The server has the keys once xdotool ends; take them before the
    // next step looks (a timer that fell due meanwhile may come first).
    for (int i = 0; i < 30; ++i) {
      wxYield();
      wxMilliSleep(10);
    }
  }

  void AltGr() {
    Potem([this] { Xdotool({"keydown", "ISO_Level3_Shift", "key", "e", "keyup", "ISO_Level3_Shift"}); });
    // Right Alt by its key code (108 in the server's keymap): asked for by
    // name, xdotool would press left Alt with it as a modifier.
    Potem([this] { Xdotool({"keydown", "Control_L", "keydown", "108", "key", "e", "keyup", "108", "keyup", "Control_L"}); });
    Potem([this] {
      if (Izbira() && Izbira()->ObstajaOkno()) Napaka("AltGr opened the popup");
      m_strPrej = Besedilo();
      // The same keys with left Alt do open it: the keys did arrive.
      Xdotool({"keydown", "Control_L", "keydown", "Alt_L", "key", "e"});
    });
    Potem([this] {
      if (!Izbira() || !Izbira()->Vidno()) Napaka("left Ctrl with left Alt did not open the popup");
      Xdotool({"keyup", "Alt_L", "keyup", "Control_L"});
    });
    Potem([this] {
      if (Besedilo() != m_strPrej + "\xC3\xA9") Napaka("typed \"" + Besedilo() + "\" after \"" + m_strPrej + "\"");
      Posnemi(m_pOkvir->Okno(), m_izhod + "/picker-altgr.png");
    });
  }

  std::unique_ptr<OknoIzbire> m_pOkvir;
  std::string m_strPrej;
};

}  // namespace

int ZazeniGalerijoIzbire(int argc, char** argv) {
  std::string mapa, izhod, primer;
  bool izbira = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string kljuc = argv[i], vrednost = argv[i + 1];
    if (kljuc == "--folder") mapa = vrednost;
    else if (kljuc == "--out") izhod = vrednost;
    else if (kljuc == "--picker") izbira = true, primer = vrednost;
  }
  if (!izbira) return -1;
  if (mapa.empty() || izhod.empty() ||
      (primer != "type" && primer != "open" && primer != "bottom" && primer != "altgr")) {
    std::fprintf(stderr, "usage: uiext-gallery --folder BUNDLES --out DIR --picker type|open|bottom|altgr\n");
    return 2;
  }
  // A scratch registry holding the Slovene UI language.
  char vzorec[] = "/tmp/lyr-gallery-XXXXXX";
  if (!mkdtemp(vzorec)) return 1;
  setenv("LYR_REGISTRY_DIR", vzorec, 1);
  plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", 0x0424);
  int koda = 0;
  {
    GalerijaIzbire galerija(primer, izhod);
    galerija.NastaviPotModula(plat::Utf16FromUtf8(mapa + "/bralko"));
    koda = ZazeniAplikacijo(galerija, 1, argv);
  }
  std::filesystem::remove_all(vzorec);
  return koda != 0 ? koda : (g_nNapake == 0 ? 0 : 1);
}
