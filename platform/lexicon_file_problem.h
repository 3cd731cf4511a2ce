// Whether the sections of a lexicon data file are all there: every section
// offset against the file's size, and every count the load reads against the
// bytes its section has before the next section or the file's end. A file
// cut short anywhere, or whose header points outside it, fails here, before
// anything is read from it. The language library's load checks with it;
// header-only and free of the library's types, beside file_problem.h, so
// that a program linked only to the speech runtime says why an engine's
// lexicon was refused by the same rules.
//
// The file format has no section lengths: a section runs to the next
// section's offset, or to the file's end. What is checked is what a section
// cannot do without: the tag block's and the header values' counts in full,
// the compiled dictionary's ten tables in full, the roots of the two tries,
// and one byte of every record section (the writer starts each with a zero
// byte). A damaged record deeper in a section is the look-ups' to survive.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_problem.h"

namespace lnmeje {

// The header's layout (lexicon_format.h holds the same values).
inline constexpr std::uint64_t kGlava = 188;
inline constexpr std::uint64_t kMagijaNa = 128;
inline constexpr std::uint64_t kRazlicicaNa = 132;
inline constexpr std::uint64_t kOdmikiNa = 148;
inline constexpr std::uint32_t kMagija = 0x3F4A98CD;
inline constexpr std::uint32_t kRazlicica = 16;
inline constexpr int kOddelkov = 10;
// Entry sizes of the compiled dictionary's tables, in the block's order:
// pool, ST, BE, GE, ZV, SI, SK, SK words, SK results, AN.
inline constexpr std::uint64_t kSlovarTabele[] = {1, 8, 8, 16, 4 + 40 + 8, 9, 16, 8, 12, 188};

inline const char* ImeOddelka(int i) {
  static const char* const imena[kOddelkov] = {
      "tag block",       "compiled dictionary", "word trie",  "paradigm section", "entry section",
      "feature section", "lemma trie",          "text section", "header values",  "reserved section"};
  return i >= 0 && i < kOddelkov ? imena[i] : "header";
}

inline std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace lnmeje

// What the check found.
enum class LnMeje {
  V_REDU,      // every section is there
  GLAVA,       // the file ends inside its header
  V_GLAVI,     // a section begins inside the header
  ZA_KONCEM,   // a section begins at or past the file's end
  PREKRATEK,   // a section has fewer bytes than its counts ask for
};

struct T_LNMEJE {
  LnMeje vrsta = LnMeje::V_REDU;
  int oddelek = -1;            // the section (LN_ODDELEK_*), -1 the header
  std::uint64_t odmik = 0;     // where it begins
  std::uint64_t potrebno = 0;  // bytes it needs (PREKRATEK)
  std::uint64_t ima = 0;       // bytes it has (PREKRATEK)
  bool doKonca = false;        // it runs to the file's end (PREKRATEK)
  std::uint64_t velikost = 0;  // the file's size
};

// Checks a file of `velikost` bytes whose magic and version were checked.
// `beri(polozaj, cilj, n)` reads exactly n bytes at an absolute position and
// is false when they are not all there. At most some twenty small reads.
template <class Beri>
T_LNMEJE LnPreveriMejeZbirke(std::uint64_t velikost, Beri&& beri) {
  using namespace lnmeje;
  T_LNMEJE m;
  m.velikost = velikost;
  unsigned char b[4 * kOddelkov];
  if (velikost < kGlava || !beri(kOdmikiNa, b, sizeof b)) {
    m.vrsta = LnMeje::GLAVA;
    return m;
  }
  std::uint64_t odmiki[kOddelkov];
  for (int i = 0; i < kOddelkov; ++i) odmiki[i] = U32(b + 4 * i);

  // A section's bytes run to the next section that begins after it.
  auto Konec = [&](std::uint64_t od) {
    std::uint64_t konec = velikost;
    for (std::uint64_t o : odmiki) {
      if (o > od && o < konec) konec = o;
    }
    return konec;
  };
  auto Prekratek = [&](int i, std::uint64_t potrebno) {
    const std::uint64_t konec = Konec(odmiki[i]);
    if (potrebno <= konec - odmiki[i]) return false;
    m.vrsta = LnMeje::PREKRATEK;
    m.oddelek = i;
    m.odmik = odmiki[i];
    m.potrebno = potrebno;
    m.ima = konec - odmiki[i];
    m.doKonca = konec == velikost;
    return true;
  };
  auto U32Na = [&](std::uint64_t polozaj, std::uint64_t* v) {
    unsigned char s[4];
    if (!beri(polozaj, s, 4)) return false;
    *v = U32(s);
    return true;
  };

  // Offsets first: where one lies outside, the others' lengths mean nothing.
  // The reserved section is never read and may be empty at the very end.
  // Of the sections past the end the first in the file is named: the file
  // stops being whole there.
  for (int i = 0; i < kOddelkov; ++i) {
    if (odmiki[i] == 0) continue;
    if (odmiki[i] < kGlava) {
      m.vrsta = LnMeje::V_GLAVI;
      m.oddelek = i;
      m.odmik = odmiki[i];
      return m;
    }
    if ((odmiki[i] > velikost || (odmiki[i] == velikost && i != 9)) &&
        (m.vrsta != LnMeje::ZA_KONCEM || odmiki[i] < m.odmik)) {
      m.vrsta = LnMeje::ZA_KONCEM;
      m.oddelek = i;
      m.odmik = odmiki[i];
    }
  }
  if (m.vrsta != LnMeje::V_REDU) return m;

  std::uint64_t v = 0;
  // The tag block: its length and its bytes.
  if (Prekratek(0, 4) || (U32Na(odmiki[0], &v), Prekratek(0, 4 + v))) return m;
  // The compiled dictionary: each table's count and its entries.
  if (odmiki[1] != 0) {
    std::uint64_t potrebno = 0;
    for (std::uint64_t bajtov : kSlovarTabele) {
      if (Prekratek(1, potrebno + 4)) return m;
      U32Na(odmiki[1] + potrebno, &v);
      potrebno += 4 + v * bajtov;
    }
    if (Prekratek(1, potrebno)) return m;
  }
  // The word trie's root: its flags and its child table.
  unsigned char zastavice = 0;
  if (Prekratek(2, 1)) return m;
  beri(odmiki[2], &zastavice, 1);
  if ((zastavice & 0x80) && Prekratek(2, 1 + 4 * ((zastavice & 0x10) ? 42 : 32))) return m;
  // The lemma trie's root: its flags, its child table and its candidates.
  if (Prekratek(6, 1)) return m;
  beri(odmiki[6], &zastavice, 1);
  if (Prekratek(6, 1 + ((zastavice & 0x80) ? 64 : 0) + 4 * (zastavice & 0x7F))) return m;
  // The record sections: at least the leading byte.
  for (int i : {3, 4, 5, 7}) {
    if (odmiki[i] != 0 && Prekratek(i, 1)) return m;
  }
  // The header values: the count and every value it counts.
  if (odmiki[8] != 0 && (Prekratek(8, 4) || (U32Na(odmiki[8], &v), Prekratek(8, 4 + 4 * v)))) return m;
  return m;
}

// The finding in words, said after the file's name; empty when it is none.
inline std::string LnOpisMej(const T_LNMEJE& m) {
  const std::string kje = std::string("its ") + lnmeje::ImeOddelka(m.oddelek) + " (at byte " +
                          std::to_string(m.odmik) + ")";
  const std::string bajtov = std::to_string(m.velikost) + " bytes";
  switch (m.vrsta) {
    case LnMeje::V_REDU:
      return {};
    case LnMeje::GLAVA:
      return "is cut short: its " + bajtov + " end inside its header of " + std::to_string(lnmeje::kGlava) +
             " bytes";
    case LnMeje::V_GLAVI:
      return "is damaged: " + kje + " begins inside its header";
    case LnMeje::ZA_KONCEM:
      return "is cut short or damaged: " + kje + " begins " +
             (m.odmik == m.velikost ? "where the file ends" : "past the file's end") + ", after " + bajtov;
    case LnMeje::PREKRATEK:
      return "is cut short or damaged: " + kje + " needs " + std::to_string(m.potrebno) + " bytes, and " +
             std::to_string(m.ima) + (m.doKonca ? " are left before the file's end" : " are there before the next section");
  }
  return {};
}

// Why a lexicon data file at `pot` (UTF-8) cannot be used, as far as its
// header and its sections' bounds tell, said after its name: what
// plat::DataFileProblem says, a wrong magic or version, or LnOpisMej's
// finding. Empty when none of these is wrong.
inline std::string LnZakajZbirkaNi(const std::string& pot) {
  if (std::string problem = plat::DataFileProblem(pot); !problem.empty()) return problem;
  const int fd = ::open(pot.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "cannot be opened";
  const off_t konec = ::lseek(fd, 0, SEEK_END);
  auto beri = [fd](std::uint64_t polozaj, void* cilj, std::size_t n) {
    std::size_t prebrano = 0;
    while (prebrano < n) {
      const ssize_t k = ::pread(fd, static_cast<char*>(cilj) + prebrano, n - prebrano,
                                static_cast<off_t>(polozaj + prebrano));
      if (k <= 0) return false;
      prebrano += static_cast<std::size_t>(k);
    }
    return true;
  };
  std::string razlog;
  unsigned char b[8];
  if (konec < 0 || !beri(lnmeje::kMagijaNa, b, 8) || lnmeje::U32(b) != lnmeje::kMagija) {
    razlog = "cannot be used (it is cut, damaged or not a compiled lexicon of this engine)";
  } else if (lnmeje::U32(b + 4) != lnmeje::kRazlicica) {
    razlog = "is a lexicon of format version " + std::to_string(lnmeje::U32(b + 4)) +
             "; this engine reads version " + std::to_string(lnmeje::kRazlicica);
  } else {
    razlog = LnOpisMej(LnPreveriMejeZbirke(static_cast<std::uint64_t>(konec), beri));
  }
  ::close(fd);
  return razlog;
}
