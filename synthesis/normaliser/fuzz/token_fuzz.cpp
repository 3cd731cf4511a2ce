// Reads arbitrary bytes as a sentence: the first byte chooses the tags'
// letters and the reading options, the rest is UTF-16 text, split at blanks
// into words. The stage walks the words and a closing punctuation element
// without a lexicon (words it would make from entry texts are left out);
// every element it leaves has a range inside the text's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "synthesis/normaliser/normaliser.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  if (velikost < 1) return 0;
  const std::uint8_t izbira = podatki[0];
  std::vector<char16_t> t((velikost - 1) / 2);
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i] = static_cast<char16_t>(podatki[1 + 2 * i] | (podatki[2 + 2 * i] << 8));
  if (t.size() > 512) t.resize(512);

  static const char* const OZNAKE[] = {"-------------------", "Kgzeia-------------",
                                       "K----r-------------", "Od-----------------",
                                       "Or-----------------", "Oi-----------------",
                                       "Szmei--------------", "Dpe----------------"};
  // The text split at blanks into words, so that the readers that look at
  // their neighbours (units, ranges, telephone and date groups, "krat") are
  // reached; a word of one mark of no letter or digit is a punctuation
  // element. The tags rotate through the list.
  RLyrPoved p;
  std::size_t i = 0, beseda = 0;
  while (i < t.size()) {
    std::size_t j = i;
    while (j < t.size() && t[j] != u' ') ++j;
    if (j > i) {
      const char16_t c = t[i];
      const bool znak = j - i == 1 && !(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'z') &&
                        !(c >= u'A' && c <= u'Z');
      if (znak) {
        p.Elementi.DodajElement(new RLyrElLocilo(t.data() + i, 1, RazredLocila(t.data() + i, 1),
                                                 100 + i, 100 + j));
      } else {
        auto* w = new RLyrElBeseda(t.data() + i, j - i, 100 + i, 100 + j);
        KopirajOznako(w->Oznaka, OZNAKE[(izbira + 3 * beseda) & 7]);
        p.Elementi.DodajElement(w);
      }
      ++beseda;
    }
    i = j + 1;
  }
  p.Elementi.DodajElement(new RLyrElLocilo(t.data(), t.size() < 2 ? t.size() : 2,
                                           RAZ_BREZ, 100 + t.size(), 100 + t.size()));
  p.Stanje.BeriLocila.Vklopljen = (izbira >> 3) & 1;
  p.Stanje.Crkovanje.Vklopljen = (izbira >> 4) & 1;

  // One stage for every run, as a request's sentences share one: building
  // its recognisers took longer than most runs.
  static RLyrStBesednik& s = *new RLyrStBesednik;
  s.BeriDatume = s.BeriUre = s.BeriElNaslove = (izbira >> 5) & 1;
  s.BeriRimskaStevila = (izbira >> 6) & 1;
  Preveri(s.NastaviVhod(&p, nullptr) == REZ_V_REDU, "the sentence is taken");
  s.Obdelaj();
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    Preveri(v->Vrednost != nullptr, "a node without an element");
    Preveri(v->Vrednost->Zacetek >= 100 && v->Vrednost->Konec <= 100 + t.size() &&
                v->Vrednost->Zacetek <= v->Vrednost->Konec,
            "a range outside the token");
  }
  return 0;
}
