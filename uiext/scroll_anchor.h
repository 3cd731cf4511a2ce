// A long text's scroll position kept as an anchor: the paragraph at the
// view's top and how far the top lies into it, or the view at the text's
// end. Heights corrected above the anchor move the paragraphs; the view
// is put back on its paragraph, so what is shown stays. No window: the
// text view asks it where its start goes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

class SidroPogleda {
 public:
  // Taken from the view (its start in scroll units, the start at the end
  // of the range, its top in the text's pixels) when the view moved
  // otherwise than to the anchor or the paragraphs changed in number:
  // `naY(y)` is the paragraph at a height, `y(i)` a paragraph's top.
  template <class NaY, class Y>
  void Uskladi(int zacetek, int konecDrsnika, int vrh, std::size_t odstavkov, NaY&& naY, Y&& y) {
    if (m_bVelja && zacetek == m_nZacetek && odstavkov == m_nOdstavkov) return;
    m_nOdstavek = naY(vrh);
    m_nOdmik = vrh - y(m_nOdstavek);
    m_nOdstavkov = odstavkov;
    m_bNaKoncu = zacetek > 0 && zacetek >= konecDrsnika;
    m_bVelja = true;
    m_nZacetek = zacetek;
  }
  // The start that shows the anchor (in scroll units of `enota` pixels,
  // within the range); nothing without an anchor for these paragraphs.
  template <class Y>
  std::optional<int> Zacetek(std::size_t odstavkov, int konecDrsnika, double enota, Y&& y) const {
    if (!m_bVelja || odstavkov != m_nOdstavkov || enota <= 0) return std::nullopt;
    konecDrsnika = std::max(0, konecDrsnika);
    if (m_bNaKoncu) return konecDrsnika;
    const double vrh = static_cast<double>(y(m_nOdstavek) + m_nOdmik);
    return std::clamp(static_cast<int>(std::lround(vrh / enota)), 0, konecDrsnika);
  }
  // The view is at that start now (put on the anchor, or left there).
  void Postavljen(int zacetek) { m_nZacetek = zacetek; }
  void Opusti() { m_bVelja = false; }
  bool Velja() const { return m_bVelja; }
  std::size_t Odstavek() const { return m_nOdstavek; }
  int Odmik() const { return m_nOdmik; }
  bool NaKoncu() const { return m_bNaKoncu; }

 private:
  std::size_t m_nOdstavek = 0, m_nOdstavkov = 0;
  int m_nOdmik = 0;
  int m_nZacetek = 0;  // the view's start the anchor was taken or set at
  bool m_bNaKoncu = false, m_bVelja = false;
};
