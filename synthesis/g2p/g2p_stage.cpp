#include "synthesis/g2p/g2p_stage.h"

#include <cstddef>
#include <new>
#include <vector>

#include "synthesis/g2p/letter_rules.h"
#include "synthesis/g2p/phoneme_syllables.h"
#include "synthesis/g2p/stress.h"
#include "synthesis/model/character_tests.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/syllable_marks.h"
#include "synthesis/model/synthesis_codes.h"

T_REZULTAT RLyrStGraFon::ObdelajElement() {
  if (!Trenutni) return REZ_V_REDU;
  if (dynamic_cast<RLyrElBeseda*>(Trenutni->Vrednost)) return VstaviFoneme();
  if (dynamic_cast<RLyrElLocilo*>(Trenutni->Vrednost)) return ObdelajLocilo();
  return RLyrStopnjaZbr::ObdelajElement();
}

namespace {

bool ImaSamoglasnik(const RNizF& f) {
  for (std::uint64_t i = 0; i < f.Dolzina() && f[i] != FON_NIC; ++i)
    if (const char* r = RazrediFonema(f[i]); r && r[0] == 'V') return true;
  return false;
}

// A preposition written without a vowel ("z", "s", "k", "v") is said without
// one, joined to the next word: the lexicon's pronunciation of such a word
// is the letter's name ("z @"). The letter rules read its own text, which
// the cross-word rules then adapt to the next word ("s sestro", "z mamo").
void BeriPredlogBrezSamoglasnika(RLyrElBeseda& w) {
  if (w.VirFonemov != VIR_LEKSIKON || w.Oznaka[0] != 'D' || !ImaSamoglasnik(w.Fonemi)) return;
  RNizF f;
  if (JeNapaka(PretvoriVFoneme(f, w.Besedilo.Podatki(), w.Besedilo.Dolzina()))) return;
  if (f.Prazen() || ImaSamoglasnik(f)) return;
  w.Fonemi.Nastavi(f.Podatki(), f.Dolzina());
  w.VirFonemov = VIR_PRETVORBA;
}

// The lexicon writes a word's first v before a consonant as the vowel u
// ("vlak" u l "a: k); it is the non-syllabic w, voiceless before a
// voiceless consonant ("vsak").
void NezlogovniV(RLyrElBeseda& w) {
  if (w.Besedilo.Dolzina() < 2 || (w.Besedilo[0] != u'v' && w.Besedilo[0] != u'V')) return;
  if (w.Fonemi.Dolzina() < 2 || w.Fonemi[0] != FON_u) return;
  std::uint64_t i = 1;
  while (i < w.Fonemi.Dolzina() && w.Fonemi[i] == FON_MEJA_ZLOGA) ++i;
  if (i >= w.Fonemi.Dolzina()) return;
  const char* r = RazrediFonema(w.Fonemi[i]);
  if (!r || r[0] != 'C') return;
  w.Fonemi.Podatki()[0] = r[2] == 'n' ? FON_W : FON_w;
}

// Clitics lean on a neighbouring word and have no stress of their own in
// running speech, nor have prepositions and conjunctions of one syllable
// ("se", "je", "na", "pa", "in"). The lexicon reads each word on its own
// and stresses them (s "e:); their tag tells them.
bool JeNenaglasnica(const RLyrElBeseda& w) {
  const char* o = w.Oznaka;
  switch (o[0]) {
    case 'D':
    case 'V': {
      int samoglasniki = 0;
      for (std::uint64_t i = 0; i < w.Fonemi.Dolzina() && w.Fonemi[i] != FON_NIC; ++i)
        if (const char* r = RazrediFonema(w.Fonemi[i]); r && r[0] == 'V') ++samoglasniki;
      return samoglasniki <= 1;
    }
    case 'Z':
      return o[8] == 'k';
    case 'G':
      // "biti": the present (not the negated "ni", "nisem") and "bi".
      return o[1] == 'v' && ((o[2] == 'p' && o[3] == 's' && o[8] == 'n') || o[2] == 'g');
    default:
      return false;
  }
}

T_LYRFONEM NenaglasenSamoglasnik(T_LYRFONEM f) {
  switch (f) {
    case FON_a_N:
    case FON_a_ND: return FON_a;
    case FON_e_ND:
    case FON_E_N:
    case FON_E_ND: return FON_E;
    case FON_SVA_N: return FON_SVA;
    case FON_i_N:
    case FON_i_ND: return FON_i;
    case FON_o_ND:
    case FON_O_N:
    case FON_O_ND: return FON_O;
    case FON_u_N:
    case FON_u_ND: return FON_u;
    default: return f;
  }
}

// Slovene has no long consonants: two equal ones meeting where a prefix
// or stem ends ("medtem" t t, "odtod", "oddati") are said as one. The first
// goes, so a syllable mark between them stays before the one kept.
void ZdruziEnakeSoglasnike(RNizF& f) {
  std::vector<T_LYRFONEM> izhod;
  izhod.reserve(f.Dolzina());
  std::size_t zadnji = 0;  // after the last phoneme that is not a mark
  for (std::uint64_t i = 0; i < f.Dolzina() && f[i] != FON_NIC; ++i) {
    const T_LYRFONEM x = f[i];
    const char* r = RazrediFonema(x);
    if (r && r[0] == 'C' && zadnji > 0 && izhod[zadnji - 1] == x) {
      izhod.erase(izhod.begin() + static_cast<std::ptrdiff_t>(zadnji - 1));
    }
    izhod.push_back(x);
    if (x != FON_MEJA_ZLOGA) zadnji = izhod.size();
  }
  if (izhod.size() != f.Dolzina()) f.Nastavi(izhod.data(), izhod.size());
}

// A pronunciation the notifier or the text itself gives is kept as it is.
void PrilagodiIzgovor(RLyrElBeseda& w) {
  if (w.VirFonemov != VIR_LEKSIKON && w.VirFonemov != VIR_PRETVORBA) return;
  ZdruziEnakeSoglasnike(w.Fonemi);
}

// The letter an accented vowel is written with ("zà", "ób", "ŕ").
char16_t BrezNaglasa(char16_t c) {
  switch (c) {
    case u'à': case u'á': return u'a';
    case u'è': case u'é': case u'ê': case u'\uE000': return u'e';
    case u'ì': case u'í': return u'i';
    case u'ò': case u'ó': case u'ô': return u'o';
    case u'ù': case u'ú': return u'u';
    case u'ŕ': return u'r';
    case u'\uE001': return u'\u0259';
    case u'À': case u'Á': return u'A';
    case u'È': case u'É': case u'Ê': return u'E';
    case u'Ì': case u'Í': return u'I';
    case u'Ò': case u'Ó': case u'Ô': return u'O';
    case u'Ù': case u'Ú': return u'U';
    case u'Ŕ': return u'R';
    default: return c;
  }
}

// A function word with a word after it in its clause leans on it; a
// clitic pronoun or form of "biti" also leans on a word before it
// ("Povedal mi je, da ..."). Alone between punctuation ("Da, je.") it
// keeps its stress. A word that leans has no stress in its form either
// ("za", not the lexicon's "zà"), so that the form and the sounds agree.
void OdvzemiNaglas(RLyrElBeseda& w) {
  if (w.VirFonemov != VIR_LEKSIKON && w.VirFonemov != VIR_PRETVORBA) return;
  if (!JeNenaglasnica(w)) return;
  for (std::uint64_t i = 0; i < w.Fonemi.Dolzina(); ++i)
    w.Fonemi.Podatki()[i] = NenaglasenSamoglasnik(w.Fonemi[i]);
  for (std::uint64_t i = 0; i < w.Oblika.Dolzina() && w.Oblika[i] != 0; ++i)
    w.Oblika.Podatki()[i] = BrezNaglasa(w.Oblika[i]);
}

}  // namespace

T_REZULTAT RLyrStGraFon::PretvoriBesedo(RLyrElBeseda& w) {
  BeriPredlogBrezSamoglasnika(w);
  if (w.VirFonemov == VIR_LEKSIKON) NezlogovniV(w);
  if (w.VirFonemov != VIR_NI) {
    PrilagodiIzgovor(w);
    return REZ_V_REDU;
  }
  if (w.VirOblike == VIR_NI) {
    w.Oblika.Nastavi(w.Besedilo);
    bool ima = false;
    for (std::uint64_t i = 0; i < w.Oblika.Dolzina() && w.Oblika[i] != 0; ++i) {
      if (w.Oblika[i] == u'|') ima = true;
    }
    // Without divisions the word is read as one syllable.
    if (!ima) VstaviMejeZlogov(w.Oblika);
    if (ImaNaglasneZnake(w.Oblika.Podatki(), w.Oblika.Dolzina())) {
      w.VirOblike = VIR_NAGLASI;
    } else {
      DolociNaglas(w.Oblika);
      w.VirOblike = VIR_PRETVORBA;
    }
  }
  const T_REZULTAT r = PretvoriVFoneme(w.Fonemi, w.Oblika.Podatki(), w.Oblika.Dolzina());
  if (JeNapaka(r)) return r;
  w.VirFonemov = VIR_PRETVORBA;
  PrilagodiIzgovor(w);
  return REZ_V_REDU;
}

RLyrStGraFon::T_VOZEL* RLyrStGraFon::Vstavi(RLyrElement* element, T_VOZEL* za) {
  if (!element) return nullptr;
  T_VOZEL* v = Elementi->VstaviElementZa(element, za);
  if (v) Stanje.Posodobi(v->Vrednost);
  return v;
}

T_REZULTAT RLyrStGraFon::VstaviFoneme() {
  T_VOZEL* vozel = Trenutni;
  auto& w = *static_cast<RLyrElBeseda*>(vozel->Vrednost);
  PretvoriBesedo(w);

  for (T_VOZEL* v = vozel->Naslednji; v; v = v->Naslednji) {
    RLyrElement* e = v->Vrednost;
    if (dynamic_cast<RLyrElLocilo*>(e) || dynamic_cast<RLyrElStavek*>(e) ||
        dynamic_cast<RLyrElPremor*>(e)) {
      break;
    }
    auto* x = dynamic_cast<RLyrElBeseda*>(e);
    if (!x || (x->VirFonemov != VIR_NI && x->Fonemi.Prazen())) continue;
    PretvoriBesedo(*x);
    if (w.Oznaka[0] == 'D' && (w.VirFonemov == VIR_LEKSIKON || w.VirFonemov == VIR_PRETVORBA)) {
      UporabiPravilaPredloga(w.Fonemi, w.Besedilo.Podatki(), w.Besedilo.Dolzina(), x->Fonemi.Podatki(),
                             x->Fonemi.Dolzina());
    }
    UporabiMedbesednaPravila(w.Fonemi, x->Fonemi.Podatki(), x->Fonemi.Dolzina());
    OdvzemiNaglas(w);
    break;
  }
  if (w.Oznaka[0] == 'Z' || w.Oznaka[0] == 'G') {
    for (T_VOZEL* v = vozel->Prejsnji; v; v = v->Prejsnji) {
      RLyrElement* e = v->Vrednost;
      if (dynamic_cast<RLyrElLocilo*>(e) || dynamic_cast<RLyrElStavek*>(e) ||
          dynamic_cast<RLyrElPremor*>(e)) {
        break;
      }
      if (dynamic_cast<RLyrElBeseda*>(e)) {
        OdvzemiNaglas(w);
        break;
      }
    }
  }

  Stanje.Posodobi(&w);
  // Pronunciations from the lexicon and the notifier come without
  // boundaries; the word keeps them as they are, its syllables are divided
  // here.
  RNizF fonemi;
  const bool zacetniV = w.Besedilo.Dolzina() > 0 && (w.Besedilo[0] == u'v' || w.Besedilo[0] == u'V');
  if (DodajMejeZlogov(w.Fonemi, fonemi, zacetniV) != REZ_V_REDU) return LYR_NAPAKA_POMNILNIK;
  T_VOZEL* zadnji = vozel;
  const std::uint64_t od = w.Zacetek, do_ = w.Konec;
  for (std::uint64_t i = 0; i < fonemi.Dolzina() && fonemi[i] != FON_NIC; ++i) {
    const T_LYRFONEM f = fonemi[i];
    if (i == 0 || f == FON_MEJA_ZLOGA) {
      zadnji = Vstavi(new (std::nothrow) RLyrElZlog(od, do_), zadnji);
      if (!zadnji) return LYR_NAPAKA_POMNILNIK;
    }
    if (JeFonemInventarja(f)) {
      zadnji = Vstavi(new (std::nothrow) RLyrElFonem(f, 0.0f, 0.0f, od, do_), zadnji);
      if (!zadnji) return LYR_NAPAKA_POMNILNIK;
    }
  }
  Trenutni = zadnji->Naslednji;
  return REZ_V_REDU;
}

T_REZULTAT RLyrStGraFon::ObdelajLocilo() {
  T_VOZEL* vozel = Trenutni;
  const RLyrElement* l = vozel->Vrednost;
  Stanje.Posodobi(l);
  T_VOZEL* zlog = Vstavi(new (std::nothrow) RLyrElZlog(l->Zacetek, l->Konec), vozel);
  if (!zlog) return LYR_NAPAKA_POMNILNIK;
  T_VOZEL* premor =
      Vstavi(new (std::nothrow) RLyrElFonem(FON_PREMOR, 0.0f, 0.0f, l->Zacetek, l->Konec), zlog);
  if (!premor) return LYR_NAPAKA_POMNILNIK;
  Trenutni = premor->Naslednji;
  return REZ_V_REDU;
}
