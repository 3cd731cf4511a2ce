// Which paragraphs of a long text are laid out: runs of consecutive
// paragraphs ("islands"), in order, none touching the next. The first
// from the top is the one the idle layout extends; a far place shown
// lays out an island of its own. No window: the text view keeps one.
#pragma once

#include <cstddef>
#include <vector>

class PostavljeniOdstavki {
 public:
  struct Otok {
    std::size_t od, do_;  // paragraphs [od, do_)
    bool operator==(const Otok&) const = default;
  };
  using const_iterator = std::vector<Otok>::const_iterator;

  const_iterator begin() const { return m_aOtoki.begin(); }
  const_iterator end() const { return m_aOtoki.end(); }
  std::size_t size() const { return m_aOtoki.size(); }
  bool empty() const { return m_aOtoki.empty(); }
  const Otok& front() const { return m_aOtoki.front(); }
  const Otok& back() const { return m_aOtoki.back(); }
  const Otok& operator[](std::size_t i) const { return m_aOtoki[i]; }
  void clear() { m_aOtoki.clear(); }

  // Read anew from which of n paragraphs are laid out.
  template <class F>
  void Zgradi(std::size_t n, F&& postavljen) {
    m_aOtoki.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (!postavljen(i)) continue;
      if (!m_aOtoki.empty() && m_aOtoki.back().do_ == i)
        m_aOtoki.back().do_ = i + 1;
      else
        m_aOtoki.push_back({i, i + 1});
    }
  }
  // Paragraphs [a, z) laid out: one island with those they meet or touch.
  void Dodaj(std::size_t a, std::size_t z);
  // The first island starting after paragraph i.
  const_iterator Za(std::size_t i) const;
  // The end of the island holding paragraph i (i + 1 when none does).
  std::size_t Konec(std::size_t i) const;
  // The first paragraph waiting from the top: the end of an island at the
  // first paragraph, else 0.
  std::size_t PrviCakajoci() const;
  // Whether all n paragraphs are laid out.
  bool Vsi(std::size_t n) const;

 private:
  std::vector<Otok> m_aOtoki;
};

// How many waiting paragraphs the next idle slice lays out: as many as fit
// the slice's time at the pace of the last slice, between 16 and 4000.
class VelikostRezine {
 public:
  static constexpr double kCas = 30;  // ms of layout a slice
  std::size_t Odstavkov() const { return m_nOdstavkov; }
  // The last slice laid out that many paragraphs in that many ms: fewer
  // than Odstavkov() where fewer waited, at the same pace (none: nothing
  // learnt).
  void Porabljeno(double ms, std::size_t postavljenih);
  // Every slice lays out n paragraphs whatever it takes (0: by the pace
  // again), so that a count of slices means the same on any machine.
  void Stalna(std::size_t n);

 private:
  std::size_t m_nOdstavkov = 200, m_nStalna = 0;
};
