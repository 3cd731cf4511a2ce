// Which paragraphs of a long text are laid out.
#include "uiext/laid_out_paragraphs.h"

#include <algorithm>

// lower_bound finds the first island with do_ >= a, so an island ending exactly at a is touching
// and is merged; the loop then takes every island starting at or before z. Example: islands [0,5)
// and [8,10), Dodaj(5,8): i lands on [0,5), both islands qualify since 8 <= 8, and they become the
// single island [0,10).
void PostavljeniOdstavki::Dodaj(std::size_t a, std::size_t z) {
  if (a >= z) return;
  auto i = std::lower_bound(m_aOtoki.begin(), m_aOtoki.end(), a, [](const Otok& o, std::size_t j) { return o.do_ < j; });
  Otok nov{a, z};
  auto j = i;
  for (; j != m_aOtoki.end() && j->od <= z; ++j) {
    nov.od = std::min(nov.od, j->od);
    nov.do_ = std::max(nov.do_, j->do_);
  }
  i = m_aOtoki.erase(i, j);
  m_aOtoki.insert(i, nov);
}

PostavljeniOdstavki::const_iterator PostavljeniOdstavki::Za(std::size_t i) const {
  return std::upper_bound(m_aOtoki.begin(), m_aOtoki.end(), i, [](std::size_t j, const Otok& o) { return j < o.od; });
}

std::size_t PostavljeniOdstavki::Konec(std::size_t i) const {
  auto za = Za(i);
  // The island before za is the last one starting at or before i; it holds i only when its end
  // lies beyond i.
  return za != m_aOtoki.begin() && (za - 1)->do_ > i ? (za - 1)->do_ : i + 1;
}

std::size_t PostavljeniOdstavki::PrviCakajoci() const {
  // When no island starts at paragraph 0, the top paragraph itself is waiting.
  return m_aOtoki.empty() || m_aOtoki.front().od > 0 ? 0 : m_aOtoki.front().do_;
}

bool PostavljeniOdstavki::Vsi(std::size_t n) const {
  return m_aOtoki.size() == 1 && m_aOtoki.front().od == 0 && m_aOtoki.front().do_ == n;
}

void VelikostRezine::Porabljeno(double ms, std::size_t postavljenih) {
  if (m_nStalna > 0 || postavljenih == 0) return;
  // Example: 100 paragraphs in 15 ms gives 100 * 30 / 15 = 200 for the next slice; times under 1
  // ms count as 1, so the division never blows up, and a fixed count from Stalna is never
  // overwritten.
  const double n = static_cast<double>(postavljenih) * kCas / std::max(ms, 1.0);
  m_nOdstavkov = static_cast<std::size_t>(std::clamp(n, 16.0, 4000.0));
}

void VelikostRezine::Stalna(std::size_t n) {
  m_nStalna = n;
  if (n > 0) m_nOdstavkov = n;
}
