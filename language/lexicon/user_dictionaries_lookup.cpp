// Look-ups in the user dictionaries.
#include "language/lexicon/user_dictionaries.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/system.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon_format.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"
#include "language/lexicon/user_dictionaries_internal.h"
#include "platform/file.h"
#include "platform/sync.h"

using lnslovar::Kopiraj;

// ---- look-ups -----------------------------------------------------------------------

namespace {

// Scans the pairs in table order and answers for the first one whose key offset lies inside the
// used part of the string pool and names a string equal to `kljuc`. A key offset outside the pool
// is skipped, but a matching key whose value offset is outside gives null at once, without trying
// later pairs.
const char* PoisciPar(const LnUporabniskiSlovar& s, const T_LNTABELAPAROV& t, const char* kljuc) {
  if (!kljuc || !s.Niz()) return nullptr;
  for (std::int32_t i = 0; i < t.stevilo; ++i) {
    const std::int32_t k = t.kljuci[i];
    if (k < 0 || k >= s.NizUporabljeno() || std::strcmp(s.Niz() + k, kljuc) != 0) continue;
    const std::int32_t v = t.vrednosti[i];
    return v >= 0 && v < s.NizUporabljeno() ? s.Niz() + v : nullptr;
  }
  return nullptr;
}

// A stored tag of -1 matches any tag; otherwise only the bits under LN_MASKA_OZNAKE are compared.
bool EnakaOznaka(std::int32_t vnos, DWORD oznaka) {
  return vnos == -1 || (static_cast<DWORD>(vnos) & LN_MASKA_OZNAKE) == (oznaka & LN_MASKA_OZNAKE);
}

// The tokens of a clause: the first one and their number, within the
// container's arrays; false for a clause that is not there.
bool BesedeStavka(const LnPodatkiBesedila* p, int stavek, std::int64_t* prva, std::int64_t* stevilo) {
  if (!p || stavek < 0 || stavek >= p->m_SteviloStavkov || !p->m_StavekPrvaBeseda ||
      !p->m_StavekSteviloBesed) {
    return false;
  }
  *prva = p->m_StavekPrvaBeseda[stavek];
  *stevilo = p->m_StavekSteviloBesed[stavek];
  // The count is clipped to the words left in the container: with `prva` 10, a count of 5 and 12
  // words in all, it becomes 2.
  if (*prva < 0 || *stevilo < 0) return false;
  *stevilo = std::min<std::int64_t>(*stevilo, p->m_SteviloBesed - *prva);
  return *stevilo > 0;
}

// Only ASCII A to Z are lowered; CP1250 letters above 127 are left as they are.
char MalaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Gives the first ST pair whose key equals `kljuc`, through the shared pair scan.
const char* LnUporabniskiSlovar::PoisciST(const char* kljuc) const {
  return PoisciPar(*this, m_ST, kljuc);
}

const char* LnUporabniskiSlovar::PoisciBE(const char* kljuc) const {
  return PoisciPar(*this, m_BE, kljuc);
}

// Entry 0 never matches. The first entry with the same entry number and a compatible tag wins, in
// table order, not the most specific tag.
const char* LnUporabniskiSlovar::PoisciGE(DWORD geslo, DWORD oznaka) const {
  if (geslo == 0) return nullptr;
  for (std::int32_t i = 0; i < m_GE.stevilo; ++i) {
    if (m_GE.gesla[i] != geslo || !EnakaOznaka(m_GE.oznake[i], oznaka)) continue;
    return Besedilo(m_GE.vrednosti[i]);
  }
  return nullptr;
}

// Tries each multi-word entry at `polozaj` of the clause, in table order. The first entry whose
// every item finds a matching analysis of its word wins, and its item count is returned; 0 means
// no match.
int LnUporabniskiSlovar::PoisciZV(const LnPodatkiBesedila* podatki, int stavek, int polozaj,
                                  char* besedilo, std::size_t velikostBesedila, char* oznaka,
                                  LnZbirkaZaSlovar* zbirka) const {
  std::int64_t prva, stevilo;
  if (polozaj < 0 || !BesedeStavka(podatki, stavek, &prva, &stevilo)) return 0;
  LnZbirkaZaSlovar brez;
  if (!zbirka) zbirka = &brez;
  for (std::int32_t i = 0; i < m_ZV.stevilo; ++i) {
    const int n = std::clamp(m_ZV.steviloPostavk[i], 0, LN_NAJVEC_POSTAVK);
    // The entry must fit in the clause: at position 3, a two-item entry needs at least 5 words.
    if (stevilo < static_cast<std::int64_t>(polozaj) + n) continue;
    char m = '-';
    bool ujema = true;
    for (int j = 0; j < n && ujema; ++j) {
      const T_LNPOSTAVKAZV& postavka = m_ZV.postavke[i].p[j];
      const std::int64_t beseda = prva + polozaj + j;
      const std::int64_t a0 = podatki->m_BesedaPrvaAnaliza[beseda];
      const std::int64_t na = podatki->m_BesedaSteviloAnaliz[beseda];
      ujema = false;
      // An item with entry 0, or a word without an analysis range, ends the match as failed.
      if (postavka.geslo == 0 || a0 < 0 || na < 0) break;
      for (std::int64_t a = a0; a < a0 + na && a < podatki->m_SteviloAnaliz; ++a) {
        const T_LNANALIZABESEDE& analiza = podatki->m_Analize[a];
        if (analiza.geslo != postavka.geslo || !EnakaOznaka(postavka.oznaka, analiza.oznaka)) continue;
        const char* t = zbirka->DajOznako(analiza.oznaka);
        // Letter 8 of an "S" tag is taken from the first word's matching analysis. The last word
        // supplies it only when the first gave none.
        if (t && t[0] == 'S' && std::strlen(t) > 8 && (j == 0 || (j == n - 1 && m == '-'))) m = t[8];
        ujema = true;
        break;
      }
    }
    if (!ujema) continue;
    const char* b = Besedilo(m_ZV.besedila[i]);
    // Passing one less than the buffer size keeps the NUL inside the buffer.
    if (besedilo && velikostBesedila) Kopiraj(besedilo, b ? b : "", velikostBesedila - 1);
    if (oznaka) {
      // `oznaka` needs LN_DOLZINA_OZNAKE + 1 bytes. It is filled with '-', overlaid with the
      // stored tag, and an "S" tag then takes letter 8 from the matched words.
      std::memset(oznaka, '-', LN_DOLZINA_OZNAKE);
      oznaka[LN_DOLZINA_OZNAKE] = 0;
      const char* o = Besedilo(m_ZV.oznake[i]);
      if (o && *o) {
        std::memcpy(oznaka, o, std::min(std::strlen(o), LN_DOLZINA_OZNAKE));
        if (oznaka[0] == 'S') oznaka[8] = m;
      }
    }
    return n;
  }
  return 0;
}

// Returns 0 both for a missing key and for a stored 0, so callers cannot tell the two apart.
std::int32_t LnUporabniskiSlovar::PoisciSI(std::int32_t kljuc) const {
  for (std::int32_t i = 0; i < m_SI.stevilo; ++i) {
    if (m_SI.kljuci[i] == kljuc) return m_SI.vrednosti[i];
  }
  return 0;
}

// Compares each word of an entry with the token's bytes, found by its start and length in
// `besedilo`. Lengths must be equal. Each word is compared exactly or ignoring ASCII case, by its
// own flag. On a match, the three out-pointers point into the result arrays at the entry's first
// result.
int LnUporabniskiSlovar::PoisciSK(const char* besedilo, const LnPodatkiBesedila* podatki,
                                  int stavek, int polozaj, const std::int32_t** vrste,
                                  const std::int32_t** stevke,
                                  const std::int32_t** vrednosti) const {
  std::int64_t prva, stevilo;
  if (!besedilo || polozaj < 0 || !BesedeStavka(podatki, stavek, &prva, &stevilo)) return 0;
  for (std::int32_t i = 0; i < m_SK.stevilo; ++i) {
    const std::int32_t n = m_SK.steviloBesed[i];
    // A negative word count skips the entry; an entry longer than the rest of the clause cannot
    // match.
    if (n < 0 || stevilo < static_cast<std::int64_t>(polozaj) + n) continue;
    bool ujema = true;
    for (std::int32_t k = 0; k < n && ujema; ++k) {
      const std::int32_t w = m_SK.prvaBeseda[i] + k;
      const char* beseda = Besedilo(m_BesedeSK.besedila[w]);
      const std::int64_t t = prva + polozaj + k;
      const std::int64_t zacetek = podatki->m_BesedaZacetek[t];
      const std::int64_t dolzina = podatki->m_BesedaDolzina[t];
      if (!beseda || zacetek < 0 || dolzina < 0 ||
          std::strlen(beseda) != static_cast<std::size_t>(dolzina)) {
        ujema = false;
        break;
      }
      const char* zeton = besedilo + zacetek;
      const bool natancno = m_BesedeSK.natancno[w] != 0;
      // A NUL of the text differs from every byte of the word, so the
      // comparison never runs past the text's end.
      for (std::int64_t c = 0; c < dolzina; ++c) {
        const char x = zeton[c], y = beseda[c];
        if (x == 0 || (natancno ? x != y : MalaAscii(x) != MalaAscii(y))) {
          ujema = false;
          break;
        }
      }
    }
    if (!ujema) continue;
    const std::int32_t r = m_SK.prviRezultat[i];
    if (vrste) *vrste = m_RezultatiSK.vrste + r;
    if (stevke) *stevke = m_RezultatiSK.stevke + r;
    if (vrednosti) *vrednosti = m_RezultatiSK.vrednosti + r;
    return m_SK.steviloRezultatov[i];
  }
  return 0;
}

// The pattern array stays owned by the dictionary; the caller only reads it.
int LnUporabniskiSlovar::DajAN(const T_LNVZORECAN** vzorci) const {
  if (vzorci) *vzorci = m_AN.vzorci;
  return m_AN.stevilo;
}
