// Expressions of several words that begin at a token: the multi-word
// records of the first word's entry, matched against the analyses of the
// tokens that follow.
#include <cstring>

#include "language/common/character_helpers.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_internal.h"
#include "language/lexicon/tag_table.h"

namespace {

// A token with more analyses is not looked at.
constexpr std::int32_t kNajvecAnaliz = 2000;
// Matching steps of one call. Combinations are tried by backtracking; data
// that makes their number explode (many analyses of one entry on each of
// many tokens, none fitting at the end) stops here instead of running on.
constexpr std::uint64_t kNajvecKorakov = 1000000;

// One word of an expression record. velikaZacetnica 1 asks for a capital and 0 for a lowercase
// start (checked after the first word only). vzorec is the tag pattern the word's analysis must
// match.
struct T_BESEDAIZRAZA {
  DWORD geslo;
  DWORD velikaZacetnica;
  DWORD vzorec;
};

// Every character that begins before the limit is a capital A to Z (an
// entity by its first letter).
bool VseVelike(const char* t, std::int32_t meja) {
  // An '&' starts an entity that is judged by the character after it and skipped up to its ';'. A
  // limit of zero or less gives false.
  if (meja <= 0) return false;
  for (std::int32_t i = 0; i < meja && t[i];) {
    const char c = t[i] == '&' ? t[i + 1] : t[i];
    if (c < 'A' || c > 'Z') return false;
    if (t[i] == '&') {
      while (t[i] && t[i] != ';') ++i;
      if (t[i]) ++i;
    } else {
      ++i;
    }
  }
  return true;
}

}  // namespace

// prve[j] is the index of token j's first analysis and stevila[j] is how many analyses it has. For
// each analysis of the first token whose entry is multi-word, every expression record after that
// entry's text is read. A record is tried only when each later word's entry occurs among that
// token's analyses. Then the tag patterns are matched by backtracking, writing one output per full
// match, plus variants and a rewritten tag. Returns the count written, stopping at once when
// prostor is filled or the step limit is hit.
std::int32_t LnZbirka2::PoisciVecbesedne(std::uint32_t preostalo,
                                         const T_LNANALIZABESEDE* analize,
                                         const std::int32_t* prve, const std::int32_t* stevila,
                                         T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                                         std::int32_t prvaBeseda,
                                         const LnPodatkiBesedila* podatki,
                                         const char* besedilo) {
  // Nothing is written without room.
  if (prostor <= 0 || !izhod || !analize || !prve || !stevila || preostalo < 2) return 0;
  // The first token's count must fit the opravljeno array. The later tokens are only bounded by
  // stevila.
  if (stevila[0] <= 0 || stevila[1] <= 0 || stevila[0] > kNajvecAnaliz) return 0;

  // Marks later first-token analyses that share an entry already handled, so each entry's records
  // produce output once.
  bool opravljeno[kNajvecAnaliz] = {};
  std::int32_t zapisano = 0;
  std::uint64_t korakov = 0;

  for (std::int32_t a = 0; a < stevila[0]; ++a) {
    if (opravljeno[a]) continue;
    const std::int32_t prva = prve[0] + a;
    const DWORD geslo = analize[prva].geslo;
    Glava g;
    if (!BeriGlavoGesla(geslo, &g) || !(g.zastavice & LN_GESLO_VECBESEDNO)) continue;

    LnBralnikZbirke b(m_Datoteka, g.besedilo + g.dolzina);
    for (WORD w = 0; w < g.izrazov && b.VRedu(); ++w) {
      const DWORD izraz = b.U32();
      const BYTE glavaBesed = b.U8();
      const std::size_t k = glavaBesed & LN_IZRAZ_BESEDE;
      const bool zVariantami = glavaBesed & LN_IZRAZ_VARIANTE;
      char predloga[LN_REZA_OZNAKE];
      KopirajOznako(b.U32(), predloga);
      const BYTE steviloZnacilk = b.U8();
      DWORD znacilke[255];
      for (BYTE i = 0; i < steviloZnacilk; ++i) znacilke[i] = b.U32();
      T_BESEDAIZRAZA besede[LN_IZRAZ_BESEDE];
      for (std::size_t j = 0; j < k; ++j) {
        besede[j].geslo = b.U32();
        besede[j].velikaZacetnica = b.U32();
        besede[j].vzorec = b.U32();
      }
      // A cut-off record ends this entry's records, since the reader cannot find the next one.
      if (!b.VRedu()) break;

      // An expression of more words than the record holds is passed over.
      bool uporabno = k >= 1 && k <= LN_BESED_IZRAZA && k <= preostalo;
      bool narobeVelikost = false;
      for (std::size_t j = 0; uporabno && j < k; ++j) {
        if (podatki && besedilo && prvaBeseda >= 0 &&
            static_cast<std::int64_t>(prvaBeseda) + static_cast<std::int64_t>(j) <
                podatki->m_SteviloBesed) {
          const std::int32_t t = prvaBeseda + static_cast<std::int32_t>(j);
          const std::int32_t zacetek = podatki->m_BesedaZacetek[t];
          if (zacetek >= 0) {
            const char* beseda = besedilo + zacetek;
            // A casing mismatch does not drop the expression. It only marks the output tag.
            if (besede[j].velikaZacetnica == 1 && JeMalaCrka(beseda)) narobeVelikost = true;
            if (m_IzvorniJezik == 0 && j > 0 && besede[j].velikaZacetnica == 0 &&
                JeVelikaCrka(beseda) && !VseVelike(beseda, podatki->m_BesedaDolzina[t])) {
              narobeVelikost = true;
            }
          }
        }
        // Word 0 is the token being started from, so only its casing is checked.
        if (j == 0) continue;
        bool ima = false;
        for (std::int32_t i = 0; !ima && i < stevila[j]; ++i) {
          ima = analize[prve[j] + i].geslo == besede[j].geslo;
        }
        uporabno = ima;
      }

      bool variantePrebrane = false;
      if (uporabno) {
        char vzorci[LN_BESED_IZRAZA][LN_REZA_OZNAKE];
        for (std::size_t j = 0; j < k; ++j) KopirajOznako(besede[j].vzorec, vzorci[j]);
        char vezave[LN_BESED_IZRAZA][LN_STEVILO_SPREMENLJIVK];
        std::int32_t izbrane[LN_BESED_IZRAZA];
        std::int32_t naslednja[LN_BESED_IZRAZA] = {};
        // Bindings start unset. Each word copies the previous word's bindings before matching, so
        // stepping back needs no undo.
        std::memset(vezave[0], '-', LN_STEVILO_SPREMENLJIVK);
        izbrane[0] = prva;
        char t[LN_REZA_OZNAKE];
        KopirajOznako(analize[prva].oznaka, t);
        // Word by word, each next analysis of the word's entry from where the
        // last one was taken; back a word when none is left.
        std::size_t j = UjemiOznako(t, vzorci[0], vezave[0]) ? 1 : 0;
        while (j >= 1) {
          if (j == k) {
            const char* koncne = vezave[k - 1];
            char delovna[LN_REZA_OZNAKE];
            for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
              const char c = predloga[i];
              // A digit c in the template takes binding c. Example: '3' becomes the word's binding
              // 3.
              delovna[i] = c >= '0' && c <= '9' ? koncne[c - '0'] : c;
            }
            delovna[LN_DOLZINA_OZNAKE] = 0;
            // Position 18 takes binding 10 when the template left it unset.
            if (delovna[18] == '-' && koncne[10] != '-') delovna[18] = koncne[10];

            auto Zapisi = [&](DWORD g2, const char* oznaka, const DWORD* zn, std::size_t nz) {
              T_LNANALIZABESEDE& z = izhod[zapisano];
              PocistiAnalizo(z);
              char o[LN_REZA_OZNAKE];
              std::memcpy(o, oznaka, sizeof o);
              // A casing mismatch is recorded as 'n' at position 18 of the written tag.
              if (narobeVelikost) o[18] = 'n';
              z.geslo = g2;
              z.oznaka = DodajOznako(o);
              z.steviloBesed = static_cast<std::uint32_t>(k);
              for (std::size_t i = 0; i < k; ++i) {
                const T_LNANALIZABESEDE& iz = analize[izbrane[i]];
                z.besedila[i] = iz.besedila[0];
                z.gesla[i] = iz.geslo;
                z.oznake[i] = iz.oznaka;
              }
              for (std::size_t i = 0; i < nz; ++i) {
                if (zn[i] != 0 && DodajZnacilko(z, zn[i]) != REZ_V_REDU) break;
              }
              // True once the output is full, so every caller returns at once.
              return ++zapisano == prostor;
            };

            if (Zapisi(izraz, delovna, znacilke, steviloZnacilk)) return zapisano;
            // The variant list follows the words and can be read only once per record. Only the
            // first full match writes variants; later matches write the main tag and its rewritten
            // copy.
            if (zVariantami && !variantePrebrane) {
              variantePrebrane = true;
              const BYTE variant = b.U8();
              for (BYTE i = 0; i < variant && b.VRedu(); ++i) {
                const DWORD gv = b.U32();
                const BYTE nv = b.U8();
                DWORD zv[255];
                for (BYTE m = 0; m < nv; ++m) zv[m] = b.U32();
                if (!b.VRedu()) break;
                // Before a variant is written, a 'P' tag needs '-', 'i' or 'r' at 5 and 'o' at 2
                // and gets 'g' at 1. An 'R' tag other than 'l' at 1 needs 'o' at 2 and gets 'q'.
                // Other variants are skipped.
                if (delovna[0] == 'P') {
                  if (!std::strchr("-ir", delovna[5]) || delovna[2] != 'o') continue;
                  delovna[1] = 'g';
                } else if (delovna[0] == 'R' && delovna[1] != 'l') {
                  if (delovna[2] != 'o') continue;
                  delovna[1] = 'q';
                }
                if (Zapisi(gv, delovna, zv, nv)) return zapisano;
              }
            }
            // Unless position 18 holds 'Y', 'n' or 'y', a copy rewritten by PrepisiOznako for
            // m_IzvorniJezik is also written when that call succeeds.
            if (!std::strchr("Yny", delovna[18])) {
              char druga[LN_REZA_OZNAKE];
              std::memcpy(druga, delovna, sizeof druga);
              if (PrepisiOznako(druga, m_IzvorniJezik) &&
                  Zapisi(izraz, druga, znacilke, steviloZnacilk)) {
                return zapisano;
              }
            }
            // Stepping back after a write makes the search go on to the next analysis of the last
            // word, so every fitting combination is produced.
            --j;
            continue;
          }
          bool najdena = false;
          // naslednja[j] is where the search in token j resumes. It is reset to 0 each time the
          // word before takes a new analysis.
          while (naslednja[j] < stevila[j]) {
            const std::int32_t i = prve[j] + naslednja[j]++;
            if (analize[i].geslo != besede[j].geslo) continue;
            // Only analyses with the required entry count as steps.
            if (++korakov > kNajvecKorakov) return zapisano;
            std::memcpy(vezave[j], vezave[j - 1], LN_STEVILO_SPREMENLJIVK);
            KopirajOznako(analize[i].oznaka, t);
            if (UjemiOznako(t, vzorci[j], vezave[j])) {
              izbrane[j] = i;
              najdena = true;
              break;
            }
          }
          if (najdena) {
            if (++j < k) naslednja[j] = 0;
          } else {
            --j;
          }
        }
      }
      // Without a full match the variants are skipped, so the reader lands on the next record: 4
      // bytes of entry, then 4 per feature after the count byte.
      if (zVariantami && !variantePrebrane) {
        const BYTE variant = b.U8();
        for (BYTE i = 0; i < variant && b.VRedu(); ++i) {
          b.Preskoci(4);
          b.Preskoci(4ull * b.U8());
        }
      }
    }
    // Later analyses of the first token with this same entry are skipped.
    for (std::int32_t i = a + 1; i < stevila[0]; ++i) {
      if (analize[prve[0] + i].geslo == geslo) opravljeno[i] = true;
    }
  }
  return zapisano;
}
