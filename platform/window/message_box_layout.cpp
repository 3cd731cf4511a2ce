// The message box's layout from measurements.
#include "platform/window/message_box_layout.h"

#include <algorithm>

namespace plat::okna {

namespace {

constexpr UINT kIkone = 0xF0, kGumbi = 0x0F, kPrivzeti = 0xF00;
constexpr UINT kSistemska = 0x1000, kPotrditev = 0x80000000u;
constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;
constexpr int kNajmanjSirine = 150;

std::vector<int> Gumbi(UINT vrsta) {
  switch (vrsta & kGumbi) {
    case 1: return {kIdOk, kIdCancel};
    case 3: return {kIdYes, kIdNo, kIdCancel};
    case 4: return {kIdYes, kIdNo};
    default: return {kIdOk};  // abort/retry/ignore and the rest show OK alone
  }
}

// The union that ignores empty rectangles, as Windows' does;
// two empty ones give the empty rectangle at the origin.
Pravokotnik Zdruzi(const Pravokotnik& a, const Pravokotnik& b) {
  if (a.Prazen()) return b.Prazen() ? Pravokotnik{} : b;
  if (b.Prazen()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The bounding box, empty sides or not: the content once it has been
// widened must keep its width even when it has no height yet.
Pravokotnik Obseg(const Pravokotnik& a, const Pravokotnik& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

std::vector<std::u16string> PrelomiBesedilo(std::u16string_view besedilo, int najvec,
                                            const std::function<int(std::u16string_view)>& sirina) {
  std::vector<std::u16string> vrstice;
  std::size_t zacetek = 0;
  while (zacetek <= besedilo.size()) {
    std::size_t konec = besedilo.find(u'\n', zacetek);
    if (konec == std::u16string_view::npos) konec = besedilo.size();
    std::u16string_view odstavek = besedilo.substr(zacetek, konec - zacetek);
    if (!odstavek.empty() && odstavek.back() == u'\r') odstavek.remove_suffix(1);
    std::u16string vrstica;
    const std::size_t prej = vrstice.size();
    std::size_t i = 0;
    do {
      std::size_t presledek = odstavek.find(u' ', i);
      if (presledek == std::u16string_view::npos) presledek = odstavek.size();
      std::u16string_view beseda = odstavek.substr(i, presledek - i);
      std::u16string poskus = vrstica.empty() ? std::u16string(beseda) : vrstica + u' ' + std::u16string(beseda);
      if (sirina(poskus) <= najvec || (vrstica.empty() && beseda.empty())) {
        vrstica = std::move(poskus);
      } else {
        if (!vrstica.empty()) vrstice.push_back(std::move(vrstica));
        vrstica.clear();
        // A word wider than a line goes in pieces, each as long as fits.
        while (!beseda.empty() && sirina(beseda) > najvec) {
          std::size_t n = 1;
          while (n < beseda.size() && sirina(beseda.substr(0, n + 1)) <= najvec) ++n;
          vrstice.emplace_back(beseda.substr(0, n));
          beseda.remove_prefix(n);
        }
        vrstica = std::u16string(beseda);
      }
      i = presledek + 1;
    } while (i <= odstavek.size());
    // The last line, unless a word's last piece already ended it.
    if (!vrstica.empty() || vrstice.size() == prej) vrstice.push_back(std::move(vrstica));
    if (konec == besedilo.size()) break;
    zacetek = konec + 1;
  }
  return vrstice;
}

IkonaSporocila IkonaVrste(UINT vrsta) {
  switch (vrsta & kIkone) {
    case 0x20: return IkonaSporocila::Vprasanje;
    case 0x30: return IkonaSporocila::Opozorilo;
    case 0x40: return IkonaSporocila::Obvestilo;
    case 0x80: return IkonaSporocila::Nobena;
    default: return IkonaSporocila::Napaka;
  }
}

RazporedSporocila RazporediSporocilo(std::u16string_view besedilo, UINT vrsta,
                                     const MeritveSporocila& m) {
  RazporedSporocila r;
  r.naVrhu = (vrsta & kSistemska) != 0;

  r.ikona = IkonaVrste(vrsta);
  r.polozajIkone = {m.mx, m.my, m.mx, m.my};
  if (r.ikona != IkonaSporocila::Nobena) {
    r.polozajIkone.right += m.ikona.cx;
    r.polozajIkone.bottom += m.ikona.cy;
  }
  const bool zIkono = !r.polozajIkone.Prazen();

  // The text wraps so that the box, edges and margin included, stays on
  // the screen.
  Pravokotnik& t = r.polozajBesedila;
  t.left = zIkono ? r.polozajIkone.right + m.mx : m.mx;
  t.top = m.my;
  const int desniRob = m.sirinaZaslona - 2 * m.rob - t.left - m.mx;
  const int najvec = std::max(desniRob - t.left, 0);
  const Velikost izmerjeno = m.merilo ? m.merilo(besedilo, najvec) : Velikost{};
  // A measurer that overruns the line would push the box off the screen.
  t.right = t.left + std::clamp(izmerjeno.cx, 0, najvec);
  t.bottom = t.top + std::max(izmerjeno.cy, 0);

  r.potrditev = (vrsta & kPotrditev) != 0;
  Pravokotnik& p = r.polozajPotrditve;
  if (r.potrditev) {
    p = {t.left, t.bottom + m.my, std::max(t.right, t.left + m.potrditev.cx),
         t.bottom + m.my + m.potrditev.cy};
  } else {
    p = {t.left, t.bottom, t.right, t.bottom};
  }

  // A text lower than the icon is centred on it.
  if (zIkono) {
    const int d = (r.polozajIkone.Visina() - (p.bottom - t.top)) / 2;
    if (d > 0) {
      t.top += d;
      t.bottom += d;
      p.top += d;
      p.bottom += d;
    }
  }

  Pravokotnik vsebina = Zdruzi(Zdruzi(r.polozajIkone, t), p);
  if (vsebina.Prazen()) {
    // Neither icon nor text: the content starts where the text would.
    vsebina = {t.left, t.top, t.left, t.top};
  }

  const std::vector<int> idi = Gumbi(vrsta);
  const int n = static_cast<int>(idi.size());
  const int vrstica = n * m.gumb.cx + (n - 1) * m.mx;
  vsebina.right = std::max(vsebina.right, vsebina.left + vrstica);
  vsebina.right = std::max(vsebina.right, vsebina.left + kNajmanjSirine);

  t.right = vsebina.right;
  if (r.potrditev) p.right = vsebina.right;

  const int vrh = vsebina.bottom + m.my;
  int levo = (vsebina.left + vsebina.right) / 2 - vrstica / 2;
  for (int id : idi) {
    const Pravokotnik polozaj{levo, vrh, levo + m.gumb.cx, vrh + m.gumb.cy};
    r.gumbi.push_back({id, polozaj});
    vsebina = Obseg(vsebina, polozaj);
    levo += m.gumb.cx + m.mx;
  }
  const UINT privzeti = vrsta & kPrivzeti;
  const int indeks = privzeti == 0x100 ? 1 : privzeti == 0x200 ? 2 : 0;
  r.privzeti = indeks < n ? indeks : -1;

  vsebina.left -= m.mx;
  vsebina.top -= m.my;
  vsebina.right += m.mx;
  vsebina.bottom += m.my;
  r.odjemalec = {vsebina.Sirina(), vsebina.Visina()};
  return r;
}

}  // namespace plat::okna
