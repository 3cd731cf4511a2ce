// The mouth shapes of the talking head's 22 visemes, read from the readable
// table data/head/visemes.txt: per viseme the opening, width, rounding and
// how much of the teeth and the tongue shows, each from 0 to 1.
#pragma once

#include <array>
#include <string>

struct OblikaUst {
  float odprtost = 0;   // 0 closed, 1 wide open
  float sirina = 0.5f;  // 0 pursed, 0.5 at rest, 1 spread
  float zaobljenost = 0;
  float zobje = 0;
  float jezik = 0;
};

inline constexpr int kSteviloVizemov = 22;
using TabelaVizemov = std::array<OblikaUst, kSteviloVizemov>;

// Reads the table's text: "#" starts a comment; every other non-blank line
// is a viseme number, five numbers from 0 to 1 and a reason. Every viseme
// from 0 to 21 must be given exactly once. False with a reason naming the
// line otherwise.
[[nodiscard]] bool PreberiTabeloVizemov(const std::string& besedilo, TabelaVizemov* tabela, std::string* napaka);
