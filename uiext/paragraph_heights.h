// The heights of a long text's paragraphs, laid out or estimated, with
// their sums kept in a binary indexed tree: a paragraph's top from its
// index, the paragraph at a height and one height changed each cost
// O(log n), so a paragraph laid out moves every paragraph below it
// without a walk. No window: the text view keeps one.
#pragma once

#include <cstddef>
#include <vector>

class VisineOdstavkov {
 public:
  // Read anew (O(n)): n paragraphs of the heights `visina(i)` gives.
  template <class F>
  void Zgradi(std::size_t n, F&& visina) {
    m_aVisine.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_aVisine[i] = static_cast<long long>(visina(i));
    Sestej();
  }
  void clear() { Zgradi(0, [](std::size_t) { return 0; }); }
  std::size_t size() const { return m_aVisine.size(); }
  long long Visina(std::size_t i) const { return m_aVisine[i]; }
  // Paragraph i's height is now `visina` (laid out, or estimated anew).
  void Nastavi(std::size_t i, long long visina);
  // The top of paragraph i: the heights of those above it (the total for
  // i at or past the end).
  long long Vrh(std::size_t i) const;
  long long Skupaj() const { return Vrh(m_aVisine.size()); }
  // The last paragraph whose top is at or above y: 0 for a y above the
  // first, the last for one past the end, and of paragraphs with no
  // height at y the last (the one that reaches below it). The heights
  // must not be negative.
  std::size_t NaY(long long y) const;

 private:
  void Sestej();

  std::vector<long long> m_aVisine;
  std::vector<long long> m_aDrevo;  // 1-based: node k sums (k - lowbit(k), k]
  std::size_t m_nKorak = 0;         // the highest power of two up to size()
};
