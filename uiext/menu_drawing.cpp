/*
 * Turns a menu item's text, command id, rectangle and state flags into a Nacrt, an ordered list of
 * Korak steps plus a custom-draw answer, for a renderer in the window layer to carry out. Small
 * builders make the fill, frame and text steps. RazdeliBesedilo splits the label from the
 * accelerator, and both IzmeriPostavko and NacrtPostavke use it, so measured and drawn widths
 * follow the same split. NacrtPostavke has two branches: one for the flat-menus setting and one
 * for the classic look. Both branches place the image at the same spot and draw text in the same
 * rectangle. The CMenu overloads only look up the text by command id and delegate.
 */
#include "uiext/menu_drawing.h"

#include <algorithm>

namespace izris_menija {

namespace {

// IzmeriPostavko uses this as a floor, so an empty or small label still gets a 20-pixel row.
constexpr LONG kNajmanjVisina = 20;
constexpr LONG kOdmikBesedila = 24;   // the image column
// Side of the item image in pixels; NacrtPostavke centres a square of this size vertically in the
// item.
constexpr LONG kSlika = 16;
constexpr int kGumbNajvec = 80;       // the button-text buffer, NUL included

Korak Zapolni(RECT r, int barva) {
  Korak k;
  k.vrsta = Korak::Vrsta::Zapolni;
  k.pravokotnik = r;
  k.barva = barva;
  return k;
}

Korak Obrobi(RECT r, int barva) {
  // Built from Zapolni, so only the kind differs and the renderer reads the same rectangle and
  // colour.
  Korak k = Zapolni(r, barva);
  k.vrsta = Korak::Vrsta::Obrobi;
  return k;
}

Korak Besedilo(RECT r, std::u16string_view besedilo, int barva, UINT zastavice,
               Pisava pisava = Pisava::Menija) {
  Korak k;
  k.vrsta = Korak::Vrsta::Besedilo;
  k.pravokotnik = r;
  k.besedilo = std::u16string(besedilo);
  k.barva = barva;
  k.zastavice = zastavice;
  k.pisava = pisava;
  return k;
}

// The check mark is a text step: the kKljukica character centred in the box, drawn in the
// check-mark font instead of the menu font.
Korak Kljukica(RECT skatla) {
  return Besedilo(skatla, kKljukica, COLOR_MENUTEXT, DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                  Pisava::Kljukice);
}

RECT Premakni(RECT r, LONG dx, LONG dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The label and the accelerator in one colour, at an offset.
void DodajBesedili(Nacrt* n, RECT r, const std::u16string& oznaka, const std::u16string& pospesek,
                   int barva, UINT skrij) {
  n->koraki.push_back(Besedilo(r, oznaka, barva, DT_SINGLELINE | DT_VCENTER | DT_LEFT | skrij));
  // Both texts share one rectangle, the label left-aligned and the accelerator right-aligned, so
  // an item without a tab adds a single step.
  if (!pospesek.empty()) {
    n->koraki.push_back(Besedilo(r, pospesek, barva, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | skrij));
  }
}

std::u16string BesediloUkaza(const CMenu& meni, UINT id) {
  std::u16string besedilo;
  meni.GetMenuString(id, besedilo, MF_BYCOMMAND);
  return besedilo;
}

}  // namespace

void RazdeliBesedilo(std::u16string_view besedilo, std::u16string* oznaka, std::u16string* pospesek) {
  // With no tab, find gives npos, substr(0, npos) keeps the whole text as the label, and the
  // accelerator stays empty; "Open\tCtrl+O" gives "Open" and "Ctrl+O".
  std::size_t tab = besedilo.find(u'\t');
  *oznaka = std::u16string(besedilo.substr(0, tab));
  *pospesek = tab == std::u16string_view::npos ? std::u16string() : std::u16string(besedilo.substr(tab + 1));
}

SIZE IzmeriPostavko(std::u16string_view besedilo, const MeriloBesedila& meri) {
  std::u16string oznaka, pospesek;
  RazdeliBesedilo(besedilo, &oznaka, &pospesek);
  SIZE o = meri(oznaka);
  LONG h = std::max(o.cy, kNajmanjVisina);
  // A label 60 wide and 16 tall gives h = 20 and w = 60 + 10 + 24 = 94; an accelerator 40 wide
  // then adds 10 + 40, for 144.
  LONG w = o.cx + h / 2 + kOdmikBesedila;
  if (!pospesek.empty()) w += h / 2 + meri(pospesek).cx;
  return {w, h};
}

SIZE IzmeriPostavko(const CMenu& meni, UINT id, const MeriloBesedila& meri) {
  return IzmeriPostavko(BesediloUkaza(meni, id), meri);
}

int IndeksSlike(std::span<const int> ukazi, UINT id) {
  // Walks backwards so a command listed twice maps to its last position; the int ids are compared
  // as UINT.
  for (std::size_t i = ukazi.size(); i-- > 0;) {
    if (static_cast<UINT>(ukazi[i]) == id) return static_cast<int>(i);
  }
  return -1;
}

Nacrt NacrtPostavke(const StanjeVrstice& vrstica, std::u16string_view besedilo, UINT id, RECT p,
                    UINT stanje) {
  Nacrt n;
  const bool izbrana = stanje & ODS_SELECTED;
  const bool siva = stanje & (ODS_GRAYED | ODS_DISABLED);
  const bool kljukica = stanje & ODS_CHECKED;
  const int slika = IndeksSlike(vrstica.ukazi, id);
  // A 24-pixel item gives (24 - 16) / 2 = 4; an item 13 tall gives -3 / 2 = -1, so the image
  // starts above the item's top.
  const LONG v = (p.bottom - p.top - kSlika) / 2;  // C++ division truncates toward zero

  // Built once and pushed only when slika >= 0; disabled wins over hot when choosing the image
  // list.
  Korak k_slika;
  k_slika.vrsta = Korak::Vrsta::Slika;
  k_slika.pravokotnik = {p.left + 2, p.top + v, p.left + 2 + kSlika, p.top + v + kSlika};
  k_slika.slika = slika;
  k_slika.vrsta_slike = siva ? VrstaSlike::Onemogocena : izbrana ? VrstaSlike::Vroca : VrstaSlike::Navadna;

  std::u16string oznaka, pospesek;
  RazdeliBesedilo(besedilo, &oznaka, &pospesek);
  // Text starts after the image column and stops one item height short of the right edge: p =
  // {0,0,200,20} gives {24,0,180,20}.
  const RECT r_besedila = {p.left + kOdmikBesedila, p.top, p.right - (p.bottom - p.top), p.bottom};
  // With cues hidden, every text step carries DT_HIDEPREFIX, so mnemonic underlines are not drawn.
  const UINT skrij = vrstica.namigi ? 0 : DT_HIDEPREFIX;

  // Flat look: a highlighted item is filled and framed. A checked item gets a box, and its check
  // character is drawn only when the command has no image, so the image takes the check's place.
  if (vrstica.ploski) {
    if (izbrana) {
      n.koraki.push_back(Zapolni(p, COLOR_MENUHILIGHT));
      n.koraki.push_back(Obrobi(p, COLOR_HIGHLIGHT));
    } else {
      n.koraki.push_back(Zapolni(p, COLOR_MENU));
    }
    if (kljukica) {
      const RECT skatla = {2, p.top + v, 18, p.top + v + 16};
      if (izbrana) {
        n.koraki.push_back(Zapolni(skatla, COLOR_MENU));
      } else {
        n.koraki.push_back(Obrobi({skatla.left - 1, skatla.top - 1, skatla.right + 1, skatla.bottom + 1},
                                  COLOR_HIGHLIGHT));
      }
      if (slika < 0) n.koraki.push_back(Kljukica(skatla));
    }
    if (slika >= 0) n.koraki.push_back(k_slika);
    // Grey items stay grey even when highlighted, using the shadow colour over the highlight.
    int barva = siva ? (izbrana ? COLOR_BTNSHADOW : COLOR_GRAYTEXT)
                     : (izbrana ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    DodajBesedili(&n, r_besedila, oznaka, pospesek, barva, skrij);
    return n;
  }

  // Classic look: on a highlighted item with an image or check, the column left of x = 21 is
  // refilled with the menu colour so the box sits on the plain background.
  if (izbrana) {
    n.koraki.push_back(Zapolni(p, COLOR_HIGHLIGHT));
    if (slika >= 0 || kljukica) n.koraki.push_back(Zapolni({p.left, p.top, 21, p.bottom}, COLOR_MENU));
  } else {
    n.koraki.push_back(Zapolni(p, COLOR_MENU));
  }
  // The box is drawn only for enabled items that are checked, or highlighted and have an image; a
  // checked item that is not highlighted gets the button-face and button-highlight checkerboard.
  if (!siva && ((izbrana && slika >= 0) || kljukica)) {
    const RECT skatla = {0, p.top + v - 2, 20, p.top + v + 18};
    if (kljukica && !izbrana) {
      Korak s = Zapolni(skatla, COLOR_BTNFACE);
      s.vrsta = Korak::Vrsta::ZapolniSahovnico;
      s.ozadje = COLOR_BTNHIGHLIGHT;
      n.koraki.push_back(s);
    } else {
      n.koraki.push_back(Zapolni(skatla, COLOR_MENU));
    }
    if (kljukica && slika < 0) n.koraki.push_back(Kljukica(skatla));
    Korak rob;
    rob.vrsta = Korak::Vrsta::Rob;
    rob.pravokotnik = skatla;
    // Checked items look pressed in; highlighted image items look raised.
    rob.rob = kljukica ? BDR_SUNKENOUTER : BDR_RAISEDINNER;
    rob.stranice = BF_RECT;
    n.koraki.push_back(rob);
  }
  if (slika >= 0) n.koraki.push_back(k_slika);
  if (!siva) {
    DodajBesedili(&n, r_besedila, oznaka, pospesek, izbrana ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT, skrij);
  } else if (izbrana) {
    DodajBesedili(&n, r_besedila, oznaka, pospesek, COLOR_GRAYTEXT, skrij);
  } else {
    // Disabled and not highlighted gives an embossed look: a highlight-coloured copy one pixel
    // down and right, then the shadow-coloured text over it, since later steps paint over earlier
    // ones.
    DodajBesedili(&n, Premakni(r_besedila, 1, 1), oznaka, pospesek, COLOR_BTNHIGHLIGHT, skrij);
    DodajBesedili(&n, r_besedila, oznaka, pospesek, COLOR_BTNSHADOW, skrij);
  }
  return n;
}

Nacrt NacrtPostavke(const StanjeVrstice& vrstica, const CMenu& meni, UINT id, RECT postavka,
                    UINT stanje) {
  return NacrtPostavke(vrstica, BesediloUkaza(meni, id), id, postavka, stanje);
}

LONG OdzivPredbarvanja(const StanjeVrstice& vrstica) {
  // Flat menus or an inactive frame need per-item notifications so NacrtGumba can recolour the
  // buttons; otherwise the control draws them itself.
  return vrstica.ploski || !vrstica.aktivno ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
}

Nacrt NacrtGumba(const StanjeVrstice& vrstica, std::u16string_view besedilo, RECT gumb, UINT stanje) {
  Nacrt n;
  // Not flat: the control draws the button, and an inactive frame only turns its text grey.
  if (!vrstica.ploski) {
    n.odziv = CDRF_DODEFAULT;
    if (!vrstica.aktivno) n.barva_besedila = COLOR_GRAYTEXT;
    return n;
  }
  n.odziv = CDRF_SKIPDEFAULT;
  // Pressed and hot both count as highlighted.
  const bool vroc = stanje & (CDIS_SELECTED | CDIS_HOT);
  if (vroc) {
    n.koraki.push_back(Zapolni(gumb, COLOR_MENUHILIGHT));
    n.koraki.push_back(Obrobi(gumb, COLOR_HIGHLIGHT));
  }
  int barva = !vrstica.aktivno ? COLOR_GRAYTEXT : vroc ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  // The control hands the text over in a buffer of 80 units.
  std::u16string_view del = besedilo.substr(0, kGumbNajvec - 1);
  // Text beyond kGumbNajvec - 1 units is cut, so a 100-unit text keeps its first 79.
  n.koraki.push_back(Besedilo(gumb, del, barva,
                              DT_CENTER | DT_VCENTER | DT_SINGLELINE | (vrstica.namigi ? 0 : DT_HIDEPREFIX)));
  return n;
}

}  // namespace izris_menija
