// The heights of a long text's paragraphs and their sums.
#include "uiext/paragraph_heights.h"

#include <algorithm>

void VisineOdstavkov::Sestej() {
  const std::size_t n = m_aVisine.size();
  m_aDrevo.assign(n + 1, 0);
  for (std::size_t k = 1; k <= n; ++k) {
    m_aDrevo[k] += m_aVisine[k - 1];
    const std::size_t starsi = k + (k & (~k + 1));
    if (starsi <= n) m_aDrevo[starsi] += m_aDrevo[k];
  }
  m_nKorak = 1;
  while (m_nKorak * 2 <= n) m_nKorak *= 2;
  if (n == 0) m_nKorak = 0;
}

void VisineOdstavkov::Nastavi(std::size_t i, long long visina) {
  const long long razlika = visina - m_aVisine[i];
  if (razlika == 0) return;
  m_aVisine[i] = visina;
  for (std::size_t k = i + 1; k < m_aDrevo.size(); k += k & (~k + 1)) m_aDrevo[k] += razlika;
}

long long VisineOdstavkov::Vrh(std::size_t i) const {
  long long vsota = 0;
  for (std::size_t k = std::min(i, m_aVisine.size()); k > 0; k &= k - 1) vsota += m_aDrevo[k];
  return vsota;
}

std::size_t VisineOdstavkov::NaY(long long y) const {
  const std::size_t n = m_aVisine.size();
  if (n == 0 || y < 0) return 0;
  // The most paragraphs whose heights add up to at most y: the next one's
  // top is below y.
  std::size_t k = 0;
  long long vsota = 0;
  for (std::size_t korak = m_nKorak; korak > 0; korak /= 2)
    if (k + korak <= n && vsota + m_aDrevo[k + korak] <= y) {
      k += korak;
      vsota += m_aDrevo[k];
    }
  return k < n ? k : n - 1;
}
