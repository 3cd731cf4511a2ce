/*
 * Keeps every tag as a 19-character, NUL-ended text in a 20-byte slot of one flat array, found and
 * appended by a linear scan from slot 0 up to the first slot whose first byte is NUL, with the
 * slot's byte offset as the tag's reference. Dopolni pads both stored and searched texts, so a
 * search compares whole slots. Beside this sit helpers that reset and count the table, give a
 * category letter's number, match a tag against a pattern with digit variables and rewrite a tag
 * in place by fixed rules.
 */
#include "language/lexicon/tag_table.h"

#include <cstring>

alignas(8) char LnTabelaOznak[LN_VELIKOST_TABELE_OZNAK];

namespace {

// A tag filled out with "-" to 19 characters and its NUL.
void Dopolni(const char* oznaka, char* reza) {
  // Example: "Is" becomes "Is" followed by 17 "-" and a NUL; a 25-character text keeps its first
  // 19. reza must hold LN_REZA_OZNAKE bytes.
  std::size_t i = 0;
  if (oznaka) {
    for (; i < LN_DOLZINA_OZNAKE && oznaka[i]; ++i) reza[i] = oznaka[i];
  }
  for (; i < LN_DOLZINA_OZNAKE; ++i) reza[i] = '-';
  reza[LN_DOLZINA_OZNAKE] = 0;
}

}  // namespace

DWORD DodajOznako(char* tabela, RNevarenOdsek* zaklep, const char* oznaka) {
  char iskana[LN_REZA_OZNAKE];
  Dopolni(oznaka, iskana);
  // Held across both the scan and the append, so two threads adding the same new tag cannot both
  // append it.
  RCakalnik cakalnik(zaklep);
  std::size_t j = 0;
  // The scan stops at the first slot starting with NUL, which is where an absent tag is written.
  for (; j + LN_REZA_OZNAKE <= LN_VELIKOST_TABELE_OZNAK && tabela[j]; j += LN_REZA_OZNAKE) {
    // The first two letters settle most comparisons.
    if (tabela[j] == iskana[0] && tabela[j + 1] == iskana[1] &&
        std::memcmp(tabela + j, iskana, LN_REZA_OZNAKE) == 0) {
      return static_cast<DWORD>(j);
    }
  }
  // Leaves room for the new slot and the end byte after it: with 10998 tags j is 219960 and 219981
  // is below 220000, so the write goes ahead; with 10999 tags j is 219980 and 220001 refuses.
  if (j + LN_REZA_OZNAKE + 1 >= LN_VELIKOST_TABELE_OZNAK) return 0;
  std::memcpy(tabela + j, iskana, LN_REZA_OZNAKE);
  // The NUL at the next slot's first byte moves the end mark; the check above keeps it inside the
  // array.
  tabela[j + LN_REZA_OZNAKE] = 0;
  return static_cast<DWORD>(j);
}

const char* DajOznako(const char* tabela, DWORD referenca) {
  // Example: 0x40000014 masks to 20, the second slot.
  const DWORD odmik = referenca & LN_MASKA_OZNAKE;
  if (odmik >= LN_VELIKOST_TABELE_OZNAK) return tabela;
  return tabela + odmik;
}

// Only the first byte is cleared; later slots keep their bytes but are no longer counted.
void IzprazniTabeloOznak(char* tabela) { tabela[0] = 0; }

void PostaviPrivzetoOznako(char* tabela) {
  std::memcpy(tabela, LN_PRIVZETA_OZNAKA, LN_REZA_OZNAKE);
  tabela[LN_REZA_OZNAKE] = 0;
}

std::size_t SteviloOznak(const char* tabela) {
  std::size_t n = 0;
  while ((n + 1) * LN_REZA_OZNAKE <= LN_VELIKOST_TABELE_OZNAK && tabela[n * LN_REZA_OZNAKE]) ++n;
  return n;
}

int KategorijaOznake(char crka) {
  static constexpr char kCrke[] = "SGPRZDVLMKOE";
  // A NUL crka never matches, because the terminator ends the loop first, so it gives -1.
  for (int i = 0; kCrke[i]; ++i) {
    if (kCrke[i] == crka) return i + 1;
  }
  return -1;
}

int UjemiOznako(const char* oznaka, const char* vzorec, char* vrednosti) {
  char t[LN_REZA_OZNAKE];
  char v[LN_REZA_OZNAKE];
  Dopolni(oznaka, t);
  Dopolni(vzorec, v);
  // A '-' in the tag matches anything and binds nothing. Example with every slot '-': tag "Sm" and
  // pattern "S0" bind slot 0 to 'm'; a later call with tag "Sz" and the same values fails at
  // position 1.
  for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
    if (v[i] >= '0' && v[i] <= '9') {
      char& vezana = vrednosti[v[i] - '0'];
      if (t[i] != '-' && vezana != '-' && t[i] != vezana) return 0;
      if (t[i] != '-') vezana = t[i];
    } else if (v[i] != '-' && t[i] != v[i] && t[i] != '-') {
      return 0;
    }
  }
  // After padding the mark is never NUL, and '-' is not in the set, so a tag with no mark skips
  // this.
  const char znak = t[LN_DOLZINA_OZNAKE - 1];
  if (znak && std::strchr("Yghlmnoy", znak)) {
    char& vezana = vrednosti[LN_STEVILO_SPREMENLJIVK - 1];
    const bool jeY = znak == 'y' || znak == 'Y';
    // Y and y exclude the other marks both ways; if neither conflict applies, the mark replaces
    // slot 10.
    if ((vezana == 'y' || vezana == 'Y') && !jeY) return 0;
    if (vezana != '-' && vezana != 'y' && vezana != 'Y' && jeY) return 0;
    vezana = znak;
  }
  return 1;
}

namespace {

// The NUL test is needed because strchr also finds the terminator of mozni.
bool Je(char c, const char* mozni) { return c && std::strchr(mozni, c) != nullptr; }

}  // namespace

int PrepisiOznako(char* o, int izvorniJezik) {
  if (izvorniJezik == 1 || izvorniJezik == 2 || izvorniJezik == 4 || izvorniJezik == 10) return 0;
  if (std::strlen(o) < LN_DOLZINA_OZNAKE) return 0;
  char& znak = o[18];
  auto Sredina = [&](const char* trojka) { return std::strncmp(o + 3, trojka, 3) == 0; };
  // Only the first matching rule applies; the two 'G' rules on position 2 each produce the other's
  // trigger, so else-if makes one call swap n and m exactly once.
  if ((o[0] == 'P' && Sredina("med")) || (o[0] == 'Z' && Sredina("med") && o[10] == 'p')) {
    o[5] = 'm';
    znak = 'h';
  } else if (o[0] == 'S' && Je(o[2], "zs") && o[3] == 'm' && o[8] == 'm' && Je(o[4], "it") &&
             znak != 'z') {
    o[3] = 'd';
    o[8] = 'd';
    znak = 'g';
  } else if (o[0] == 'K' && o[1] == 'g' && o[2] == 'm' && o[3] == 'd' && Je(o[4], "it") &&
             o[5] == 'b') {
    o[2] = 's';
    znak = 'g';
  } else if (o[0] == 'P' && Je(o[3], "zs") && o[4] == 'm' && Je(o[5], "it")) {
    o[4] = 'd';
    znak = 'g';
  } else if (o[0] == 'G' && o[2] == 'n') {
    o[2] = 'm';
    znak = 'j';
  } else if (o[0] == 'G' && o[2] == 'm') {
    o[2] = 'n';
    znak = 'i';
  } else if (o[0] == 'V' && Je(o[1], "dp") && o[2] == 'e' && o[5] == 'd') {
    o[5] = 'n';
    znak = 'k';
  } else if (o[0] == 'G' && Je(o[2], "pd") && o[5] == 'm') {
    o[5] = 'd';
    znak = 'g';
  } else if ((o[0] == 'P' && Sredina("zet")) || (o[0] == 'Z' && Sredina("zet") && o[10] == 'p')) {
    o[3] = 's';
    znak = 'l';
  } else {
    return 0;
  }
  return 1;
}
