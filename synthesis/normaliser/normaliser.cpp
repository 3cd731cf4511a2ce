// The text normaliser's walk, the routing of punctuation and words, the
// symbol classes' count lists and the operations that add words.
#include "synthesis/normaliser/normaliser.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/block.h"
#include "base/characters.h"
#include "language/analysis/analysis_interface.h"
#include "synthesis/normaliser/reader_tables.h"
#include "synthesis/model/character_tests.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/sentence_words.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// ---------------------------------------------------------------------------
// Count lists

// The form of one entry text for list k (1 to 4): a tag ending in "ei", or
// "eid", ends in "er", "di", "mi" or "mr" instead (the "d" kept); any other
// word stays as it is.
std::u16string Sklanjaj(const std::u16string& beseda, const char16_t* koncnica) {
  const std::size_t plus = beseda.find(u'+');
  if (plus == std::u16string::npos) return beseda;
  std::size_t konec = beseda.size();
  if (konec > plus + 1 && beseda[konec - 1] == u'd') --konec;
  if (konec < plus + 3 || beseda.compare(konec - 2, 2, u"ei") != 0) return beseda;
  std::u16string s = beseda;
  s.replace(konec - 2, 2, koncnica);
  return s;
}

std::u16string Sklanjaj(const std::u16string& beseda, int k) {
  static constexpr const char16_t* KONCNICE[5] = {u"ei", u"er", u"di", u"mi", u"mr"};
  return Sklanjaj(beseda, KONCNICE[k]);
}

// The words of a list in the entry-text list form.
std::vector<std::u16string> Besede(const char16_t* seznam) {
  std::vector<std::u16string> b;
  for (const char16_t* s = seznam; s && *s; s += std::char_traits<char16_t>::length(s) + 1)
    b.emplace_back(s);
  return b;
}

std::u16string Seznam(const std::vector<std::u16string>& besede) {
  std::u16string s;
  for (const auto& b : besede) {
    s += b;
    s += u'\0';
  }
  s += u'\0';
  return s;
}

// Five lists made from list [0]. `nespremenljivih`: how many leading words
// stay the same in every list.
struct RSeznami {
  std::array<std::u16string, 5> Besedila;
  T_LYRSEZNAMI Seznami{};

  void Zgradi(const char16_t* seznam0, char spol, bool enako, std::size_t nespremenljivih = 0) {
    const std::vector<std::u16string> b = Besede(seznam0);
    for (int k = 0; k < 5; ++k) {
      std::vector<std::u16string> bk;
      for (std::size_t i = 0; i < b.size(); ++i)
        bk.push_back(enako || i < nespremenljivih || k == 0 ? b[i] : Sklanjaj(b[i], k));
      Besedila[k] = Seznam(bk);
    }
    Povezi(spol);
  }
  void Povezi(char spol) {
    for (int k = 0; k < 5; ++k) Seznami.Seznam[k] = Besedila[k].c_str();
    Seznami.Spol = spol;
  }
};

struct RTabelaRazredov {
  std::array<RSeznami, RAZ_STEVILO> Razredi;

  RTabelaRazredov() {
    for (std::int32_t r = 0; r < RAZ_STEVILO; ++r) {
      const T_RAZREDLOCILA* v = DajRazredLocila(r);
      if (!v) continue;
      Razredi[r].Zgradi(v->besede, v->spol, v->enako != 0, r == RAZ_PLUS_MINUS ? 1 : 0);
    }
    // The double exclamation mark: "dvojni klicaj" counts its numeral adjective too.
    RSeznami& d = Razredi[RAZ_DVOJNI_KLICAJ];
    d.Besedila[2] = Seznam({u"dvojen'2+Kmmdib", u"klicaj+Somdi"});
    d.Besedila[3] = Seznam({u"dvojen'2+Kmmmib", u"klicaj+Sommi"});
    d.Besedila[4] = Seznam({u"dvojen'2+Kmmmrb", u"klicaj+Sommr"});
    d.Povezi(d.Seznami.Spol);
  }
};

const RTabelaRazredov& TabelaRazredov() {
  static const RTabelaRazredov tabela;
  return tabela;
}

// Units after a number: symbols of more than one character and the
// abbreviations of measures, read with count lists as a symbol class is.
struct T_ENOTA {
  const char16_t* Besedilo;
  const char16_t* Besede;  // list [0]
  char Spol;
  bool Locena = false;  // only written apart: "212A" is a house number
};

constexpr T_ENOTA ENOTE[] = {
    {u"\u00B0C", u"stopinja+Sozei\0Celzij+Simer\0", 'z'},
    {u"\u00B0F", u"stopinja+Sozei\0Fahrenheit+Smmer\0", 'z'},
    {u"km", u"kilometer+Somei\0", 'm'},
    {u"m", u"meter+Somei\0", 'm'},
    {u"cm", u"centimeter+Somei\0", 'm'},
    {u"mm", u"milimeter+Somei\0", 'm'},
    {u"kg", u"kilogram+Somei\0", 'm'},
    {u"dag", u"dekagram+Somei\0", 'm'},
    {u"g", u"gram+Somei\0", 'm'},
    {u"mg", u"miligram+Somei\0", 'm'},
    {u"l", u"liter+Somei\0", 'm'},
    {u"dl", u"deciliter+Somei\0", 'm'},
    {u"ml", u"mililiter+Somei\0", 'm'},
    {u"t", u"tona+Sozei\0", 'z'},
    {u"ha", u"hektar+Somei\0", 'm'},
    {u"h", u"ura+Sozei\0", 'z'},
    {u"min", u"minuta+Sozei\0", 'z'},
    {u"s", u"sekunda+Sozei\0", 'z'},
    {u"kW", u"kilovat+Somei\0", 'm'},
    {u"V", u"volt+Somei\0", 'm'},
    {u"A", u"amper+Somei\0", 'm', true},
    {u"Hz", u"herc+Somei\0", 'm'},
    {u"m\u00B2", u"kvadraten+Pkomeid\0meter+Somei\0", 'm'},
    {u"km\u00B2", u"kvadraten+Pkomeid\0kilometer+Somei\0", 'm'},
    {u"cm\u00B2", u"kvadraten+Pkomeid\0centimeter+Somei\0", 'm'},
    {u"m\u00B3", u"kubičen+Pkomeid\0meter+Somei\0", 'm'},
    {u"cm\u00B3", u"kubičen+Pkomeid\0centimeter+Somei\0", 'm'},
    {u"kB", u"kilobajt+Somei\0", 'm'},
    {u"MB", u"megabajt+Somei\0", 'm'},
    {u"GB", u"gigabajt+Somei\0", 'm'},
    {u"TB", u"terabajt+Somei\0", 'm'},
    // Scale words shortened ("500 mio. evrov", "2 mrd €").
    {u"mio", u"milijon+Somei\0", 'm'},
    {u"mio.", u"milijon+Somei\0", 'm'},
    {u"mrd", u"milijarda+Sozei\0", 'z'},
    {u"mrd.", u"milijarda+Sozei\0", 'z'},
    {u"mlrd", u"milijarda+Sozei\0", 'z'},
    {u"mlrd.", u"milijarda+Sozei\0", 'z'},
};

struct RTabelaEnot {
  std::array<RSeznami, std::size(ENOTE)> Enote;
  RTabelaEnot() {
    for (std::size_t i = 0; i < std::size(ENOTE); ++i)
      Enote[i].Zgradi(ENOTE[i].Besede, ENOTE[i].Spol, false);
  }
};

const RTabelaEnot& TabelaEnot() {
  static const RTabelaEnot tabela;
  return tabela;
}

// A unit of the table; `pripeta`: written onto the digits before it.
const T_LYRSEZNAMI* NajdiEnoto(const char16_t* besedilo, std::uint64_t n, bool pripeta = false) {
  for (std::size_t i = 0; i < std::size(ENOTE); ++i) {
    if (pripeta && ENOTE[i].Locena) continue;
    const std::u16string_view e(ENOTE[i].Besedilo);
    if (e.size() == n && e == std::u16string_view(besedilo, n)) return &TabelaEnot().Enote[i].Seznami;
  }
  return nullptr;
}

// Only ASCII digits: the number before a multiplication sign written onto
// it ("3x"), which the tagger reads as an adverb.
bool SoSameStevke(const char16_t* t, std::uint64_t n) {
  if (n == 0) return false;
  for (std::uint64_t i = 0; i < n; ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  return true;
}

// Symbols that count what a number before them measures.
bool JeRazredEnote(std::int32_t r) {
  return r == RAZ_ODSTOTEK || r == RAZ_PROMILE || r == RAZ_STOPINJA ||
         (r >= RAZ_VALUTA && r <= RAZ_CENT);
}

// Whether a text has a letter in small letters.
bool ImaMaleCrke(const char16_t* t, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n && t[i]; ++i)
    if (JeCrka(t[i]) && !JeVelika(t[i])) return true;
  return false;
}

bool JeSklon(char c) { return c && std::strchr("irdtmo", c) != nullptr; }
bool JeSpol(char c) { return c == 'm' || c == 'z' || c == 's'; }

std::uint64_t DolzinaDoNic(const char16_t* t, std::uint64_t n) {
  std::uint64_t i = 0;
  while (i < n && t[i]) ++i;
  return i;
}

// A word of scale after a number: "tisoč", "milijon", "milijarda" in any
// form and their shortenings. What it counts is in the genitive plural ("2
// milijona evrov", "5 tisoč €").
bool JeVelikostniRed(const char16_t* t, std::uint64_t n) {
  std::u16string m;
  for (std::uint64_t i = 0; i < n && t[i]; ++i) m += MalaCrka(t[i]);
  if (!m.empty() && m.back() == u'.') m.pop_back();
  const std::u16string_view b(m);
  for (const std::u16string_view k : {u"milijon", u"milijard", u"bilijon", u"bilijard"})
    if (b.substr(0, k.size()) == k) return true;
  return b == u"tisoč" || b == u"tis" || b == u"mio" || b == u"mrd" || b == u"mlrd";
}

}  // namespace

// ---------------------------------------------------------------------------

RLyrStBesednik::RLyrStBesednik() {
  TabelaRazredov();
  TabelaEnot();
}
RLyrStBesednik::~RLyrStBesednik() = default;

void RLyrStBesednik::T_SPROSTIBLOK::operator()(void* blok) const { SprostiBlok(blok); }

bool RLyrStBesednik::ProstorStevnika() {
  if (!m_AnalizeStevnika) {
    m_AnalizeStevnika.reset(static_cast<T_LNANALIZABESEDE*>(
        PrilagodiBlok(nullptr, sizeof(T_LNANALIZABESEDE) * ZJT_NAJVEC_ANALIZ)));
  }
  if (!m_OblikeStevnika) {
    m_OblikeStevnika.reset(
        static_cast<char16_t*>(PrilagodiBlok(nullptr, sizeof(char16_t) * ZJT_DOLZINA_STEVNIKA)));
  }
  return m_AnalizeStevnika && m_OblikeStevnika;
}

const T_LYRSEZNAMI* RLyrStBesednik::SeznamiRazreda(std::int32_t razred) {
  if (razred < 0 || razred >= RAZ_STEVILO) return nullptr;
  return &TabelaRazredov().Razredi[razred].Seznami;
}

const T_LYRSEZNAMI* RLyrStBesednik::SeznamiEnote(const char16_t* besedilo, std::uint64_t stevilo) {
  return besedilo ? NajdiEnoto(besedilo, stevilo, true) : nullptr;
}

std::vector<std::u16string> RLyrStBesednik::BesedilaGesel() {
  std::vector<const T_LYRSEZNAMI*> seznami;
  for (std::int32_t r = 0; r < RAZ_STEVILO; ++r) seznami.push_back(SeznamiRazreda(r));
  for (const RSeznami& e : TabelaEnot().Enote) seznami.push_back(&e.Seznami);
  for (char32_t z = 0; z < 0x180; ++z)
    if (RazredZnakov(std::u16string(1, static_cast<char16_t>(z)).c_str(), 1) == RAZ_BREZ)
      if (const T_LYRSEZNAMI* s = ImeZnaka(static_cast<char16_t>(z))) seznami.push_back(s);
  std::vector<std::u16string> gesla;
  for (const T_LYRSEZNAMI* s : seznami)
    for (const char16_t* l : s->Seznam)
      for (const std::u16string& b : Besede(l))
        if (b.find(u'+') != std::u16string::npos &&
            std::find(gesla.begin(), gesla.end(), b) == gesla.end())
          gesla.push_back(b);
  return gesla;
}

const char16_t* RLyrStBesednik::SeznamZaStevilo(const T_LYRSEZNAMI& seznami,
                                                std::uint64_t vrednost) {
  switch (vrednost % 100) {
    case 1: return seznami.Seznam[0];
    case 2: return seznami.Seznam[2];
    case 3:
    case 4: return seznami.Seznam[3];
    default: return seznami.Seznam[4];
  }
}

const char16_t* RLyrStBesednik::SeznamVSklonu(const T_LYRSEZNAMI& seznami, std::uint64_t vrednost,
                                              char sklon, std::u16string& hramba) {
  const std::uint64_t ostanek = vrednost % 100;
  char16_t koncnica[3] = {ostanek == 1 ? u'e' : ostanek == 2 ? u'd' : u'm', static_cast<char16_t>(sklon), 0};
  if (sklon == 't') {
    // Three and four count a plural whose accusative is its own ("tri
    // metre"; "trije metri" in the nominative); from five on the genitive
    // plural stays.
    if (ostanek == 0 || ostanek > 4) return SeznamZaStevilo(seznami, vrednost);
  } else if (sklon == 'i' || sklon == '-' || sklon == 0) {
    return SeznamZaStevilo(seznami, vrednost);
  }
  // Outside the nominative the noun takes the numeral's case ("od treh
  // metrov", "za tri evre"), in the number the count asks for.
  std::vector<std::u16string> b;
  for (const std::u16string& w : Besede(seznami.Seznam[0])) b.push_back(Sklanjaj(w, koncnica));
  hramba = Seznam(b);
  return hramba.c_str();
}

std::int32_t RLyrStBesednik::RazredZnakov(const char16_t* besedilo, std::uint64_t stevilo) {
  const std::int32_t r = ::RazredLocila(besedilo, stevilo);
  if (r != RAZ_BREZ || !besedilo || DolzinaDoNic(besedilo, stevilo) != 1) return r;
  // The minus sign and the em dash are not in the table; they read as the
  // minus and the dash.
  if (besedilo[0] == u'\u2212') return RAZ_MINUS;
  if (besedilo[0] == u'\u2014') return RAZ_POMISLJAJ;
  return r;
}

// ---------------------------------------------------------------------------
// The walk

void RLyrStBesednik::OdstraniTrenutni() {
  T_VOZEL* v = Trenutni;
  if (!v) return;
  Trenutni = v->Naslednji;
  Elementi->Odstrani(v);
}

bool RLyrStBesednik::Vstavi(RLyrElement* element) {
  if (!element || !Elementi) {
    delete element;
    return false;
  }
  T_VOZEL* v = Elementi->VstaviElementPred(element, Trenutni);
  if (!v) return false;
  Stanje.Posodobi(element);
  return true;
}

RLyrStBesednik::T_VOZEL* RLyrStBesednik::NaslednjeBesedilo(T_VOZEL* od) {
  for (T_VOZEL* v = od; v; v = v->Naslednji) {
    if (dynamic_cast<RLyrElStavek*>(v->Vrednost)) continue;
    return dynamic_cast<RLyrElBesedilo*>(v->Vrednost) ? v : nullptr;
  }
  return nullptr;
}

T_REZULTAT RLyrStBesednik::NastaviVhod(RLyrPoved* poved, RLyrObvestilnik* obvestilnik) {
  m_ZadnjeStevilo = m_PrejsnjeStevilo = T_ZADNJESTEVILO{};
  m_KonecPrejsnjega = m_KonecTrenutnega = UINT64_MAX;
  m_CrkaPrejsnjega = m_CrkaTrenutnega = false;
  m_KonecRimskega = UINT64_MAX;
  m_VNaslovu = false;
  m_VrstaRimskega = 0;
  return RLyrStopnja::NastaviVhod(poved, obvestilnik);
}

T_REZULTAT RLyrStBesednik::ObdelajElement() {
  if (!Trenutni) return REZ_V_REDU;
  RLyrElement* e = Trenutni->Vrednost;
  // A clause marker between a number and its unit keeps the number.
  if (dynamic_cast<RLyrElStavek*>(e)) return RLyrStopnja::ObdelajElement();
  m_PrejsnjeStevilo = m_ZadnjeStevilo;
  m_ZadnjeStevilo.Velja = false;
  m_KonecPrejsnjega = m_KonecTrenutnega;
  m_CrkaPrejsnjega = m_CrkaTrenutnega;
  m_KonecTrenutnega = e->Konec;
  m_CrkaTrenutnega = false;
  if (const auto* w = dynamic_cast<const RLyrElBeseda*>(e); w && !w->Besedilo.Prazen())
    m_CrkaTrenutnega = JeCrka(w->Besedilo[w->Besedilo.Dolzina() - 1]);
  if (dynamic_cast<RLyrElLocilo*>(e)) return ObdelajLocilo();
  if (auto* w = dynamic_cast<RLyrElBeseda*>(e)) {
    const bool red = m_PrejsnjeStevilo.Velja && !m_PrejsnjeStevilo.Red &&
                     JeVelikostniRed(w->Besedilo.Podatki(), w->Besedilo.Dolzina());
    const T_REZULTAT r = ObdelajBesedo();
    if (red) {
      // A currency or unit after the scale word is in the genitive plural.
      m_ZadnjeStevilo = T_ZADNJESTEVILO{};
      m_ZadnjeStevilo.Velja = m_ZadnjeStevilo.Red = true;
    }
    return r;
  }
  return RLyrStopnja::ObdelajElement();
}

const T_LYRSEZNAMI* RLyrStBesednik::Enota(const RLyrElBesedilo& e, const T_VOZEL* vozel) const {
  if (const auto* l = dynamic_cast<const RLyrElLocilo*>(&e))
    return JeRazredEnote(l->Razred) ? SeznamiRazreda(l->Razred) : nullptr;
  const auto* w = dynamic_cast<const RLyrElBeseda*>(&e);
  if (!w || w->VirFonemov == VIR_NAGLASI) return nullptr;
  if (w->Oznaka[0] == 'D') {
    const T_VOZEL* za = vozel ? NaslednjeBesedilo(vozel->Naslednji) : nullptr;
    const auto* beseda = za ? dynamic_cast<const RLyrElBeseda*>(za->Vrednost) : nullptr;
    // "h" is the preposition "k" only before k and g ("h kraju"); "od 8 h
    // do 20 h" has hours.
    const bool h = w->Besedilo.Dolzina() == 1 && w->Besedilo[0] == u'h' &&
                   !(beseda && !beseda->Besedilo.Prazen() &&
                     (MalaCrka(beseda->Besedilo[0]) == u'k' || MalaCrka(beseda->Besedilo[0]) == u'g'));
    if (!h && (!vozel || (beseda && PredlogVodi(*w, *beseda)))) return nullptr;
  }
  const char16_t* t = w->Besedilo.Podatki();
  const std::uint64_t n = DolzinaDoNic(t, w->Besedilo.Dolzina());
  if (n == 0) return nullptr;
  const std::int32_t r = RazredZnakov(t, n);
  if (JeRazredEnote(r)) return SeznamiRazreda(r);
  if (const T_LYRSEZNAMI* s = NajdiEnoto(t, n)) return s;
  // "20 min., nato", "5 l. mleka", "200 g.": the tokenizer keeps the dot of
  // a unit before a comma, and of the abbreviations "l." and "g.".
  if (n >= 2 && t[n - 1] == u'.')
    if (const T_LYRSEZNAMI* s = NajdiEnoto(t, n - 1)) return s;
  // A currency code after an amount: written in capitals ("EUR", "US$").
  for (std::uint64_t i = 0; i < n; ++i)
    if (JeCrka(t[i]) && !JeVelika(t[i])) return nullptr;
  std::uint64_t dolzina = 0;
  const T_LYRSEZNAMI* s = NajdiValuto(t, n, &dolzina);
  return s && dolzina == n ? s : nullptr;
}

bool RLyrStBesednik::PredlogVodi(const RLyrElBeseda& predlog, const RLyrElBeseda& za) const {
  // A number written with digits after it can be counted by it ("s 3
  // prijatelji").
  if (za.Oznaka[0] == 'K' && !za.Besedilo.Prazen() && JeStevka(za.Besedilo[0])) return true;
  // The case of a noun, adjective, numeral or full pronoun in a tag, or 0;
  // a clitic pronoun ("je", "ga") never follows a preposition.
  auto sklon = [](const char* o) -> char {
    const std::size_t d = std::strlen(o);
    std::size_t i = 0;
    if (o[0] == 'S' || o[0] == 'K')
      i = 4;
    else if (o[0] == 'P')
      i = 5;
    else if (o[0] == 'Z' && !(d > 8 && o[8] == 'k'))
      i = 5;
    return i && d > i && std::strchr("irdtmo", o[i]) ? o[i] : 0;
  };
  std::string skloni;
  if (predlog.Oznaka[3] && std::strchr("irdtmo", predlog.Oznaka[3])) skloni += predlog.Oznaka[3];
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  auto analiziraj = [&](const RLyrElBeseda& b, auto&& zapis) {
    if (!Zbirka || b.Besedilo.Prazen() ||
        JeNapaka(ZJTAnalizirajBesedo(Zbirka, b.Besedilo.Podatki(),
                                     DolzinaDoNic(b.Besedilo.Podatki(), b.Besedilo.Dolzina()),
                                     analize)))
      return;
    for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
      const char* o = nullptr;
      if (!JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) && o) zapis(o);
    }
  };
  analiziraj(predlog, [&](const char* o) {
    if (o[0] == 'D' && std::strlen(o) > 3 && std::strchr("irdtmo", o[3])) skloni += o[3];
  });
  // Without the lexicon's cases, or before a word it does not know, the
  // tagger's reading stands.
  if (skloni.empty() || za.Oznaka[0] == '-') return true;
  // A word the tagger does not read as a noun, adjective, pronoun or
  // numeral is none ("brez" before "težav" is a preposition, though also a
  // noun's form); one it does may be any of them in a governed case ("s
  // tremi", which it read as a noun).
  if (!std::strchr("SPZK", za.Oznaka[0])) return false;
  bool vodi = false;
  auto preveri = [&](const char* o) {
    const char c = sklon(o);
    vodi = vodi || (c && skloni.find(c) != std::string::npos);
  };
  preveri(za.Oznaka);
  analiziraj(za, preveri);
  return vodi;
}

T_REZULTAT RLyrStBesednik::BeriEnoto(const T_LYRSEZNAMI& seznamiEnote) {
  const RLyrElement* e = Trenutni->Vrednost;
  const T_ZADNJESTEVILO& n = m_PrejsnjeStevilo;
  const T_LYRSEZNAMI* seznami = &seznamiEnote;
  std::uint64_t konecEnote = e->Konec;
  // "m²", "km²", "m³": the tokenizer cut the power off as a mark of its own.
  if (T_VOZEL* v = Trenutni->Naslednji) {
    const auto* potenca = dynamic_cast<const RLyrElBesedilo*>(v->Vrednost);
    const auto* enota = dynamic_cast<const RLyrElBesedilo*>(e);
    if (potenca && enota && potenca->Zacetek == e->Konec && potenca->Besedilo.Dolzina() == 1 &&
        (potenca->Besedilo[0] == u'\u00B2' || potenca->Besedilo[0] == u'\u00B3')) {
      std::u16string t(enota->Besedilo.Podatki(), DolzinaDoNic(enota->Besedilo.Podatki(), enota->Besedilo.Dolzina()));
      t += potenca->Besedilo[0];
      if (const T_LYRSEZNAMI* s = NajdiEnoto(t.data(), t.size())) {
        seznami = s;
        konecEnote = potenca->Konec;
        Elementi->Odstrani(v);
      }
    }
  }
  std::u16string sklonjen;
  const char16_t* seznam =
      n.Decimalno ? seznami->Seznam[1] : SeznamVSklonu(*seznami, n.Vrednost, n.Sklon, sklonjen);
  // "ob 10 h" is a time of day, "ob desetih": the hours are not said.
  const auto* ura = dynamic_cast<const RLyrElBesedilo*>(e);
  const bool obUri = n.Ob && ura && ura->Besedilo.Dolzina() == 1 && ura->Besedilo[0] == u'h';
  if (!obUri) DodajBesedo(seznam, e->Zacetek, konecEnote);
  OdstraniTrenutni();  // deletes e
  // "km/h", "m/s": a slash and a unit of the table right after it read "na"
  // and that unit in the accusative singular ("kilometrov na uro").
  T_VOZEL* posevnica = Trenutni;
  auto* znak = posevnica ? dynamic_cast<RLyrElBesedilo*>(posevnica->Vrednost) : nullptr;
  if (!znak || znak->Zacetek != konecEnote || znak->Besedilo.Dolzina() != 1 || znak->Besedilo[0] != u'/')
    return REZ_V_REDU;
  T_VOZEL* imenovalec = posevnica->Naslednji;
  const auto* b = imenovalec ? dynamic_cast<const RLyrElBeseda*>(imenovalec->Vrednost) : nullptr;
  if (!b || b->Zacetek != znak->Konec) return REZ_V_REDU;
  const T_LYRSEZNAMI* enota = NajdiEnoto(b->Besedilo.Podatki(), DolzinaDoNic(b->Besedilo.Podatki(), b->Besedilo.Dolzina()));
  if (!enota) return REZ_V_REDU;
  std::vector<std::u16string> tozilnik;
  for (const std::u16string& w : Besede(enota->Seznam[0])) tozilnik.push_back(Sklanjaj(w, u"et"));
  const std::u16string seznamT = Seznam(tozilnik);
  DodajBesedo(LYR_BESEDA_NA, znak->Zacetek, znak->Konec);
  DodajBesedo(seznamT.c_str(), b->Zacetek, b->Konec);
  OdstraniTrenutni();
  OdstraniTrenutni();
  return REZ_V_REDU;
}

bool RLyrStBesednik::SledijoRacunu() const {
  // The dash stands between two numbers, and the sentence states an
  // equation later on ("5 - 3 = 2"); a dash between numbers without one is
  // a range ("1990 - 2000") and stays a pause.
  const T_VOZEL* v = NaslednjeBesedilo(Trenutni->Naslednji);
  if (!v) return false;
  const auto* w = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
  if (!w || w->Oznaka[0] != 'K' || w->Besedilo.Prazen() || !JeStevka(w->Besedilo[0]))
    return false;
  for (v = v->Naslednji; v; v = v->Naslednji) {
    const auto* b = dynamic_cast<const RLyrElBesedilo*>(v->Vrednost);
    if (!b) continue;
    if (const auto* l = dynamic_cast<const RLyrElLocilo*>(b); l && l->Razred == RAZ_ENAKO)
      return true;
    if (b->Besedilo.Dolzina() == 1 && b->Besedilo[0] == u'=') return true;
  }
  return false;
}

bool RLyrStBesednik::JeIzid(const RLyrElLocilo& l) const {
  // A colon with a blank on either side between two whole numbers.
  if (m_KonecPrejsnjega == UINT64_MAX || m_KonecPrejsnjega >= l.Zacetek) return false;
  const T_VOZEL* v = Trenutni->Naslednji;
  const auto* w = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  if (!w || w->Zacetek <= l.Konec || w->Oznaka[0] != 'K' || w->Besedilo.Prazen()) return false;
  for (std::uint64_t i = 0; i < w->Besedilo.Dolzina(); ++i)
    if (!JeStevka(w->Besedilo[i])) return false;
  return !m_PrejsnjeStevilo.Decimalno;
}

bool RLyrStBesednik::JePredznakStevila(const RLyrElLocilo& l) const {
  // "Zunaj je –10 °C": a dash written onto a number, after a blank or at
  // the start, is its sign; between two numbers ("1990–2000") it is not.
  if (m_KonecPrejsnjega != UINT64_MAX && m_KonecPrejsnjega >= l.Zacetek) return false;
  const T_VOZEL* v = Trenutni->Naslednji;
  const auto* w = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  return w && w->Zacetek == l.Konec && !w->Besedilo.Prazen() && JeStevka(w->Besedilo[0]) &&
         w->Oznaka[0] == 'K';
}

T_REZULTAT RLyrStBesednik::ObdelajLocilo() {
  auto& l = *static_cast<RLyrElLocilo*>(Trenutni->Vrednost);
  if (l.Razred == RAZ_BREZ) l.Razred = RazredZnakov(l.Besedilo.Podatki(), l.Besedilo.Dolzina());
  const std::int32_t c = l.Razred;
  const bool naglas = Stanje.BeriLocila.Vklopljen || Stanje.Crkovanje.Vklopljen;
  if (!Stanje.Crkovanje.Vklopljen && BeriZnakUlomka()) return REZ_V_REDU;

  if (!Stanje.Crkovanje.Vklopljen && c < RAZ_STEVILO && m_PrejsnjeStevilo.Velja) {
    if (const T_LYRSEZNAMI* s = Enota(l, Trenutni)) return BeriEnoto(*s);
    if (c == RAZ_DVOPICJE && JeIzid(l)) {
      // "2 : 1", a score or a ratio: "dve proti ena".
      DodajBesedo(LYR_BESEDA_PROTI, l.Zacetek, l.Konec);
      OdstraniTrenutni();
      return REZ_V_REDU;
    }
    if ((c == RAZ_POMISLJAJ || c == RAZ_VEZAJ || c == RAZ_MINUS) && SledijoRacunu()) {
      BeriSimbol(RAZ_MINUS, l.Zacetek, l.Konec);
      OdstraniTrenutni();
      return REZ_V_REDU;
    }
  }
  if (!Stanje.Crkovanje.Vklopljen && (c == RAZ_POMISLJAJ || c == RAZ_VEZAJ || c == RAZ_MINUS) &&
      JePredznakStevila(l)) {
    BeriSimbol(RAZ_MINUS, l.Zacetek, l.Konec);
    OdstraniTrenutni();
    return REZ_V_REDU;
  }
  if (c < RAZ_STEVILO && !naglas) {
    const T_RAZREDLOCILA* v = DajRazredLocila(c);
    // Brackets are heard as a pause, as punctuation is, unless punctuation
    // is read aloud.
    const bool oklepaj = c >= RAZ_OKLEPAJ && c <= RAZ_ZAVITI_ZAKLEPAJ;
    if ((v && v->beri == 0) || oklepaj) return RLyrStopnja::ObdelajElement();
  }
  if (c < RAZ_STEVILO) BeriSimbol(c, l.Zacetek, l.Konec);
  OdstraniTrenutni();
  return REZ_V_REDU;
}

bool RLyrStBesednik::JeRimskoStevilo(const char16_t* t, std::uint64_t n) {
  // Capitals without an analysis that make one whole Roman numeral of the
  // letters I, V, X, L and C with an I or an X among them ("XIV", "II");
  // "CV" or "CD" stay abbreviations.
  if (n < 2) return false;
  bool ix = false;
  for (std::uint64_t i = 0; i < n; ++i) {
    const char16_t z = t[i];
    if (z != u'I' && z != u'V' && z != u'X' && z != u'L' && z != u'C') return false;
    ix = ix || z == u'I' || z == u'X';
  }
  return ix && m_RimskiStevnik.Ujemi(t, 0, n, 0) && m_RimskiStevnik.m_Konec == n;
}

bool RLyrStBesednik::RimskoZaImenom(const char16_t* t, std::uint64_t n) {
  // Capitals of Roman digits and a dot, one blank after a name, and no
  // capitalised noun or unknown word after them ("Janez V. Novak" has an
  // initial).
  if (n < 2 || t[n - 1] != u'.') return false;
  for (std::uint64_t i = 0; i + 1 < n; ++i)
    if (std::u16string_view(u"IVXLCDM").find(t[i]) == std::u16string_view::npos) return false;
  if (!m_RimskiStevnik.Ujemi(t, 0, n - 1, 0) || m_RimskiStevnik.m_Konec != n - 1) return false;
  return ZaImenom();
}

bool RLyrStBesednik::RimskoZaPredlogom(const char16_t* t, std::uint64_t n) {
  if (n != 2 || t[1] != u'.' || (t[0] != u'I' && t[0] != u'V' && t[0] != u'X')) return false;
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  const auto* predlog = Trenutni->Prejsnji
                            ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost)
                            : nullptr;
  if (!predlog || predlog->Oznaka[0] != 'D' || predlog->Konec + 1 != w.Zacetek) return false;
  const T_VOZEL* v = NaslednjeBesedilo(Trenutni->Naslednji);
  // "po I. in II. svetovni vojni": the noun after the range's end.
  if (const T_VOZEL* konec = ZaRazponom(v)) v = konec;
  const auto* za = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  const auto* prejsnji = v && v->Prejsnji ? v->Prejsnji->Vrednost : nullptr;
  // A capitalised word after it is a surname after an initial ("pri V.
  // Novaku").
  if (!za || !prejsnji || za->Zacetek != prejsnji->Konec + 1 || za->Analiza == 0 ||
      (za->Oznaka[0] != 'S' && za->Oznaka[0] != 'P') || za->Besedilo.Prazen() ||
      JeVelika(za->Besedilo[0]))
    return false;
  return PredlogVodi(*predlog, *za);
}

bool RLyrStBesednik::RimskoZaOznako(const char16_t* t, std::uint64_t n) const {
  if (!VrednostEnocrkovnegaRimskega(std::u16string_view(t, n))) return false;
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  const auto* s = Trenutni->Prejsnji ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost) : nullptr;
  return s && s->Konec + 1 == w.Zacetek &&
         JeSamostalnikOznake(std::u16string_view(
             s->Besedilo.Podatki(), DolzinaDoNic(s->Besedilo.Podatki(), s->Besedilo.Dolzina())));
}

bool RLyrStBesednik::RimskoPredSamostalnikom(const char16_t* t, std::uint64_t n) const {
  // "X. poglavje", "Preberi I. del": before a noun or an adjective in small
  // letters a Roman numeral with its dot is the ordinal that numbers it; an
  // initial comes before a name. After a preposition RimskoZaPredlogom
  // decides.
  if (n != 2 || !VrednostEnocrkovnegaRimskega(std::u16string_view(t, n))) return false;
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  const auto* pred = Trenutni->Prejsnji ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost) : nullptr;
  if (pred && pred->Oznaka[0] == 'D') return false;
  const T_VOZEL* v = NaslednjeBesedilo(Trenutni->Naslednji);
  const auto* za = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  return za && za->Zacetek == w.Konec + 1 && za->Analiza != 0 &&
         (za->Oznaka[0] == 'S' || za->Oznaka[0] == 'P') && !za->Besedilo.Prazen() &&
         JeCrka(za->Besedilo[0]) && !JeVelika(za->Besedilo[0]);
}

char RLyrStBesednik::RimskoZaVeznikom(const char16_t* t, std::uint64_t n) {
  if (!m_VrstaRimskega || m_KonecRimskega == UINT64_MAX) return 0;
  const std::uint64_t d = n >= 2 && t[n - 1] == u'.' ? n - 1 : n;
  if (d == 0) return 0;
  for (std::uint64_t i = 0; i < d; ++i)
    if (std::u16string_view(u"IVXLCDM").find(t[i]) == std::u16string_view::npos) return 0;
  if (!m_RimskiStevnik.Ujemi(t, 0, d, 0) || m_RimskiStevnik.m_Konec != d) return 0;
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  const auto* veznik = Trenutni->Prejsnji
                           ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost)
                           : nullptr;
  if (!veznik || veznik->Konec + 1 != w.Zacetek || veznik->Zacetek != m_KonecRimskega + 1) return 0;
  const std::u16string_view b = veznik->Besedilo.Pogled();
  const bool ustrezen = (veznik->Oznaka[0] == 'V' && (b == u"in" || b == u"ali")) ||
                        (veznik->Oznaka[0] == 'D' && b == u"do");
  return ustrezen ? m_VrstaRimskega : 0;
}

bool RLyrStBesednik::RazdeliEnoto() {
  // "ob 10h", "od 8h do 20h": a unit written onto the digits is read as the
  // number and the unit written apart ("ob desetih"), which a preposition
  // before it and the words after it decline.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t* t = w.Besedilo.Podatki();
  const std::uint64_t n = DolzinaDoNic(t, w.Besedilo.Dolzina());
  std::uint64_t d = 0;
  while (d < n && t[d] >= u'0' && t[d] <= u'9') ++d;
  if (d == 0 || d > 9 || d == n || w.Konec - w.Zacetek != n || !NajdiEnoto(t + d, n - d, true))
    return false;
  const std::u16string enota(t + d, n - d);
  auto* e = new (std::nothrow) RLyrElBeseda(enota.data(), enota.size(), w.Zacetek + d, w.Konec);
  if (!e || e->Besedilo.Dolzina() != enota.size()) {
    delete e;
    return false;
  }
  if (!Elementi->VstaviElementZa(e, Trenutni)) return false;  // the list deleted it
  const std::u16string stevke(t, d);
  w.Besedilo.Nastavi(stevke.data(), stevke.size());
  w.Konec = w.Zacetek + d;
  KopirajOznako(w.Oznaka, "Kg---a-------------");
  return true;
}

bool RLyrStBesednik::KraticaPredStevilom() {
  // "Glej str. 5": an abbreviated noun that a number follows names it in
  // the nominative ("stran pet"); the tagger's genitive reads "strani".
  // After a preposition its case stays ("na str. 5").
  // Before a range it names several ("Glej str. 1–120" strani).
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const std::uint64_t n = DolzinaDoNic(w.Besedilo.Podatki(), w.Besedilo.Dolzina());
  if (!Zbirka || n < 2 || w.Besedilo[n - 1] != u'.' || w.Analiza == 0 || w.Oznaka[0] != 'S')
    return false;
  const T_VOZEL* v = Trenutni->Naslednji;
  const auto* za = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  if (!za || za->Zacetek != w.Konec + 1 || za->Oznaka[0] != 'K' || za->Besedilo.Prazen() ||
      !JeStevka(za->Besedilo[0]))
    return false;
  // The phrase's case: a main verb's object is in the accusative
  // ("Preberite čl. 10–14" člene); after a noun it is a label ("hiša št.
  // 5" številka).
  const char sklon = SklonBrezPredloga(Trenutni, false);
  if (!sklon) return false;
  const char stevnost = StevnostZa(v);
  const char stevilo = stevnost ? stevnost : 'e';
  if (w.Oznaka[4] == sklon && w.Oznaka[3] == stevilo) return false;
  // The singular's accusative is its nominative for the nouns abbreviated.
  if (stevilo == 'e' && sklon != 'r' && (w.Oznaka[4] == 'i' || w.Oznaka[4] == 't')) return false;
  return KraticaVSklonu(sklon, stevilo);
}

bool RLyrStBesednik::KraticaZaStevilom() {
  // "Knjiga obsega 320 str.", "na 3 str.": an abbreviated noun that a
  // number counts is in the number the count asks for and in the
  // numeral's case; from five on the nominative and the accusative count a
  // genitive plural ("tristo dvajset strani"), after a decimal number the
  // genitive singular.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const T_ZADNJESTEVILO& st = m_PrejsnjeStevilo;
  const std::uint64_t n = DolzinaDoNic(w.Besedilo.Podatki(), w.Besedilo.Dolzina());
  if (!Zbirka || !st.Velja || st.Red || n < 2 || w.Besedilo[n - 1] != u'.' || w.Analiza == 0 ||
      w.Oznaka[0] != 'S' || !JeSpol(w.Oznaka[2]))
    return false;
  char sklon = JeSklon(st.Sklon) ? st.Sklon : 'i';
  char stevilo = 'm';
  const std::uint64_t ostanek = st.Vrednost % 100;
  if (st.Decimalno) {
    stevilo = 'e';
    sklon = 'r';
  } else if (ostanek == 1 || ostanek == 2) {
    stevilo = ostanek == 1 ? 'e' : 'd';
  } else if ((ostanek == 0 || ostanek > 4) && (sklon == 'i' || sklon == 't')) {
    sklon = 'r';
  }
  const char svoje = w.Oznaka[3] == 'd' || w.Oznaka[3] == 'm' ? w.Oznaka[3] : 'e';
  if ((sklon == w.Oznaka[4] && stevilo == svoje) || !KraticaVSklonu(sklon, stevilo))
    RLyrStopnja::ObdelajElement();
  return true;
}

bool RLyrStBesednik::KraticaZaPredlogom() {
  // "v XIII. st.": an abbreviated noun after a preposition, right after it
  // or after the numeral read between them, is in a case the preposition
  // governs; the tagger's nominative read "v trinajstem stoletje". The
  // numeral's case, where it has one the preposition governs, keeps the
  // two in agreement.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const std::uint64_t n = DolzinaDoNic(w.Besedilo.Podatki(), w.Besedilo.Dolzina());
  if (!Zbirka || n < 2 || w.Besedilo[n - 1] != u'.' || w.Analiza == 0 || w.Oznaka[0] != 'S' ||
      !JeSklon(w.Oznaka[4]))
    return false;
  char sklonStevnika = 0;
  const T_VOZEL* v = Trenutni->Prejsnji;
  for (; v; v = v->Prejsnji) {
    if (dynamic_cast<const RLyrElStavek*>(v->Vrednost)) continue;
    const auto* b = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
    if (JePridevekFraze(b) && !sklonStevnika) continue;  // "v Trubarjevi ul."
    if (!b || b->Oznaka[0] != 'K') break;
    if (!sklonStevnika && JeSklon(b->Oznaka[4])) sklonStevnika = b->Oznaka[4];
  }
  const auto* predlog = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  if (sklonStevnika && !(predlog && predlog->Oznaka[0] == 'D')) {
    // "Kršitev 8. čl. zakona": no preposition before the numeral; the
    // phrase's case, as the numeral was read in it.
    const char sklon = SklonBrezPredloga(v ? v->Naslednji : Elementi->Prvi(), true);
    return sklon && sklon != w.Oznaka[4] && KraticaVSklonu(sklon, 0);
  }
  if (!predlog || predlog->Oznaka[0] != 'D' || predlog->Analiza == 0) return false;
  std::string vodi = SkloniOblike(predlog);
  if (JeSklon(predlog->Oznaka[3]) && vodi.find(predlog->Oznaka[3]) == std::string::npos)
    vodi.insert(vodi.begin(), predlog->Oznaka[3]);
  vodi.erase(std::remove(vodi.begin(), vodi.end(), 'i'), vodi.end());
  if (vodi.empty()) return false;
  const std::string oblike = SkloniOblike(&w, w.Oznaka[2], w.Oznaka[3]);
  auto lahko = [&](char c) {
    return c && vodi.find(c) != std::string::npos && oblike.find(c) != std::string::npos;
  };
  // "na str. 12–15": before a range it names several (na straneh), before
  // "5 in 6" two.
  const T_VOZEL* za = Trenutni->Naslednji;
  const auto* st = za ? dynamic_cast<const RLyrElBeseda*>(za->Vrednost) : nullptr;
  const char razpon = st && st->Zacetek == w.Konec + 1 && !st->Besedilo.Prazen() && JeStevka(st->Besedilo[0])
                         ? StevnostZa(za)
                         : 0;
  char sklon = 0;
  if (lahko(sklonStevnika)) {
    sklon = sklonStevnika;
  } else if (!razpon && w.Oznaka[4] == 't' && lahko('m') && !PredStevnikomGlagol()) {
    // "Več na str. 48", "Podrobnosti so na str. 48": without a verb that
    // sends somewhere ("Pokliči na tel."), a place, in the locative.
    sklon = 'm';
  } else if (vodi.find(w.Oznaka[4]) != std::string::npos) {
    if (!razpon) return false;  // the tagger's case is one the preposition takes
    sklon = w.Oznaka[4];
  } else {
    for (const char c : vodi)
      if (lahko(c)) {
        sklon = c;
        break;
      }
  }
  if (razpon) return sklon && KraticaVSklonu(sklon, razpon);
  return sklon && sklon != w.Oznaka[4] && KraticaVSklonu(sklon, 0);
}

bool RLyrStBesednik::KraticaVSklonu(char sklon, char stevilo) {
  // The current abbreviated noun's analysis of its own entry and gender in
  // `sklon` replaces it.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const std::uint64_t n = DolzinaDoNic(w.Besedilo.Podatki(), w.Besedilo.Dolzina());
  if (!stevilo) stevilo = w.Oznaka[3] == 'd' || w.Oznaka[3] == 'm' ? w.Oznaka[3] : 'e';
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  if (JeNapaka(ZJTAnalizirajBesedo(Zbirka, w.Besedilo.Podatki(), n, analize))) return false;
  for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
    const char* o = nullptr;
    if (JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) || !o) continue;
    if (std::strlen(o) < 5 || o[0] != 'S' || o[2] != w.Oznaka[2] || o[3] != stevilo ||
        o[4] != sklon || static_cast<std::int32_t>(analize[i].geslo) != w.Analiza)
      continue;
    auto* b = new (std::nothrow) RLyrElBeseda(Zbirka, static_cast<std::int32_t>(analize[i].geslo),
                                              analize[i].oznaka & 0x3FFFFFFFu, analize[i].besedila[0],
                                              Obvestilnik, w.Besedilo.Podatki(), n, w.Zacetek, w.Konec);
    if (!Vstavi(b)) return false;
    OdstraniTrenutni();
    return true;
  }
  // The lexicon has abbreviations in the singular only: another number
  // ("str. 1–120" strani) is the full word's form.
  const std::u16string lema = LemaKratice();
  if (lema.empty() || !JeSpol(w.Oznaka[2])) return false;
  std::u16string kljuc = lema + u"+So";
  kljuc += static_cast<char16_t>(w.Oznaka[2]);
  kljuc += static_cast<char16_t>(stevilo);
  kljuc += static_cast<char16_t>(sklon);
  return ZamenjajZGeslom(kljuc);
}

bool RLyrStBesednik::ZaObcnimSamostalnikom() const {
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  const auto* s = Trenutni->Prejsnji ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost) : nullptr;
  return s && s->Analiza != 0 && s->Oznaka[0] == 'S' && s->Oznaka[1] == 'o' && s->Konec + 1 == w.Zacetek;
}

bool RLyrStBesednik::ZaImenom() const {
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  const auto* ime = Trenutni->Prejsnji ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost) : nullptr;
  if (!ime || ime->Analiza == 0 || ime->Oznaka[0] != 'S' || ime->Konec + 1 != w.Zacetek ||
      (ime->Oznaka[1] != 'i' && ime->Oznaka[1] != 'm' && ime->Oznaka[1] != 'n') || ime->Besedilo.Prazen() || !JeVelika(ime->Besedilo[0]))
    return false;
  const T_VOZEL* v = NaslednjeBesedilo(Trenutni->Naslednji);
  const auto* za = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  return !(za && !za->Besedilo.Prazen() && JeVelika(za->Besedilo[0]) &&
           (za->Oznaka[0] == 'S' || za->Oznaka[0] == '-' || za->Oznaka[0] == 'O'));
}

T_REZULTAT RLyrStBesednik::ObdelajBesedo() {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t* t = w.Besedilo.Podatki();
  const std::uint64_t n = DolzinaDoNic(t, w.Besedilo.Dolzina());
  char* g = w.Oznaka;

  // A unit or currency after a number counts it, and so does an
  // abbreviated noun.
  if (m_PrejsnjeStevilo.Velja && !Stanje.Crkovanje.Vklopljen) {
    if (const T_LYRSEZNAMI* s = Enota(w, Trenutni)) return BeriEnoto(*s);
    if (w.VirFonemov != VIR_NAGLASI && KraticaZaStevilom()) return REZ_V_REDU;
  }

  if (!Stanje.Crkovanje.Vklopljen && w.VirFonemov != VIR_NAGLASI &&
      (BeriTakoImenovani() || BeriCesto() || BeriStetje() || BeriLeto() || BeriVecdelnoKratico() ||
       BeriNaziv() || BeriDelNaziva() || BeriZnakUlomka()))
    return REZ_V_REDU;
  if (!Stanje.Crkovanje.Vklopljen && ZdruziEksponent()) return BeriStevilcnoBesedo();
  if (!Stanje.Crkovanje.Vklopljen && BeriDatume && w.VirFonemov != VIR_NAGLASI && DatumPredPiko())
    return BeriDatum();

  if (!Stanje.Crkovanje.Vklopljen && BeriRimskaStevila && w.VirFonemov != VIR_NAGLASI &&
      RimskoZaOznako(t, n)) {
    // "Glej točko I.", "v poglavju X.", "člen V": a label after the noun it
    // labels, said as one counts ("ena", "pet", "deset"); the tagger took
    // the letter for an initial or a preposition.
    KopirajOznako(w.Oznaka, "Kgz-ir-------------");
    return BeriStevilcnoBesedo();
  }
  if (n == 1 && w.VirFonemov != VIR_NAGLASI && !(g[0] == 'K' && g[5] != 'r')) {
    bool naprej = false;
    if (g[0] == 'D') {
      // A one-letter preposition before a word is a word of its own.
      for (T_VOZEL* v = Trenutni->Naslednji; v; v = v->Naslednji) {
        if (dynamic_cast<RLyrElStavek*>(v->Vrednost)) break;
        if (dynamic_cast<RLyrElBeseda*>(v->Vrednost)) {
          naprej = true;
          break;
        }
      }
      if (naprej && CrkaPredGlagolom()) naprej = false;
    }
    if (!naprej && g[0] != 'D' && PredlogKotBeseda()) return REZ_V_REDU;
    if (!naprej) {
      Crkuj(t, n, 0, w.Zacetek);
      OdstraniTrenutni();
      return REZ_V_REDU;
    }
  }
  // Spelling out spells every word, also one the lexicon gives a form;
  // only an explicit pronunciation is kept.
  if (Stanje.Crkovanje.Vklopljen && w.VirFonemov != VIR_NAGLASI) {
    Crkuj(t, n, 1, w.Zacetek);
    OdstraniTrenutni();
    return REZ_V_REDU;
  }
  if (w.VirOblike == VIR_LEKSIKON && w.VirFonemov == VIR_LEKSIKON && g[0] == 'S' && g[1] == 'z' &&
      n >= 2 && SoSameVelikeCrke(t, n) && !JeIzgovorljivo(t, n)) {
    // "ZDA" is spelled, "zedeá", whatever the lexicon's pronunciation
    // makes of its letters.
    Crkuj(t, n, 0, w.Zacetek);
    OdstraniTrenutni();
    return REZ_V_REDU;
  }
  if (w.VirOblike == VIR_LEKSIKON && w.VirFonemov != VIR_NAGLASI && n >= 2 &&
      SoSameVelikeCrke(t, n) && NeslovenskiKonec(t, n) &&
      ImaMaleCrke(w.Oblika.Podatki(), w.Oblika.Dolzina())) {
    // "APN", "AVL": capitals that the lexicon knows only as a word in small
    // letters ("apn", of apno), ending as no Slovene word does, are an
    // abbreviation; one the lexicon holds in capitals keeps its reading.
    Crkuj(t, n, 0, w.Zacetek);
    OdstraniTrenutni();
    return REZ_V_REDU;
  }
  if (w.VirFonemov != VIR_NAGLASI &&
      (KraticaZaPridevnikom() || KraticaPredStevilom() || KraticaZaPredlogom()))
    return REZ_V_REDU;
  if (g[0] != 'K' && w.VirFonemov != VIR_NAGLASI && BeriRimskaStevila && JeRimskoStevilo(t, n) &&
      ZaObcnimSamostalnikom()) {
    // "poglavje IV", "člen XII": a Roman numeral after a common noun numbers
    // it, though the lexicon may know the letters as a name. It is said as
    // one counts: "ena", "dva", "tri", "štiri".
    KopirajOznako(w.Oznaka, m_RimskiStevnik.m_Vrednost % 100 == 2 ? "Kgm-ir-------------" : "Kgz-ir-------------");
    return BeriStevilcnoBesedo();
  }
  if (w.VirFonemov != VIR_NAGLASI && BeriRimskaStevila) {
    // "poglavje IV in V.", "v točki V in VI": a Roman numeral joined to one
    // just read is of its kind, also where the lexicon knows its letters
    // as a word ("VI" as "vi").
    if (const char vrsta = RimskoZaVeznikom(t, n)) {
      KopirajOznako(w.Oznaka, vrsta == 'v'                            ? "Kv---r-------------"
                              : m_RimskiStevnik.m_Vrednost % 100 == 2 ? "Kgm-ir-------------"
                                                                      : "Kgz-ir-------------");
      return BeriStevilcnoBesedo();
    }
  }
  if (w.VirOblike != VIR_NI || w.VirFonemov != VIR_NI) return RLyrStopnja::ObdelajElement();
  if (RazdeliEnoto() || RazdeliUlomek()) return BeriStevilcnoBesedo();
  if ((g[0] == 'O' || (g[0] == 'K' && g[5] == 'r')) && BeriRimskaStevila &&
      (RimskoZaImenom(t, n) || RimskoZaPredlogom(t, n) || RimskoPredSamostalnikom(t, n))) {
    // "Karel V.", "Pij X.", "po I. svetovni vojni", "X. poglavje": a Roman
    // numeral after a name or a preposition, or before a noun, is an
    // ordinal, though the tagger takes the letter for an initial.
    KopirajOznako(w.Oznaka, "Kv---r-------------");
    return BeriStevilcnoBesedo();
  }
  if (g[0] == 'K' && g[5] == 'r' && n >= 3 && t[n - 1] == u'.' && SoSameVelikeCrke(t, n - 1) &&
      !JeRimskoStevilo(t, n - 1)) {
    // The tagger offers any capitals of Roman digits before a dot as an
    // ordinal; those without an I or an X ("CD.", "MD.") are abbreviations.
    Crkuj(t, n - 1, 0, w.Zacetek);
    OdstraniTrenutni();
    return REZ_V_REDU;
  }
  if (g[0] == 'K' && g[5] == 'a' && SoSameStevke(t, n)) {
    // "10-krat": the tokenizer cut the multiplier at its hyphen; the number
    // and "krat" are one word again ("desetkrat").
    T_VOZEL* vezaj = Trenutni->Naslednji;
    T_VOZEL* krat = vezaj ? vezaj->Naslednji : nullptr;
    const auto* l = vezaj ? dynamic_cast<const RLyrElLocilo*>(vezaj->Vrednost) : nullptr;
    const auto* k = krat ? dynamic_cast<const RLyrElBeseda*>(krat->Vrednost) : nullptr;
    if (l && k && l->Zacetek == w.Konec && k->Zacetek == l->Konec && l->Besedilo.Dolzina() == 1 &&
        (l->Besedilo[0] == u'-' || l->Besedilo[0] == u'\u2010') && k->Besedilo.Dolzina() == 4 &&
        MalaCrka(k->Besedilo[0]) == u'k' && MalaCrka(k->Besedilo[1]) == u'r' &&
        MalaCrka(k->Besedilo[2]) == u'a' && MalaCrka(k->Besedilo[3]) == u't') {
      const std::uint64_t konec = k->Konec;
      Elementi->Odstrani(krat);
      Elementi->Odstrani(vezaj);
      KopirajOznako(w.Oznaka, "Km---a-------------");
      const T_REZULTAT r = BeriStevilcnoBesedo();
      PripniKrat(konec);
      return r;
    }
  }
  if (g[0] == 'K') return BeriStevilcnoBesedo();
  if (g[0] == 'O') return BeriPosebno();
  if (g[0] == 'R' && n >= 2 && SoSameStevke(t, n - 1) && m_KratZaStevnikom.Ujemi(t, n - 1, n, 0) &&
      m_KratZaStevnikom.m_Konec == n) {
    KopirajOznako(w.Oznaka, "Km---a-------------");
    return BeriStevilcnoBesedo();
  }
  if ((g[0] == 'S' && g[1] == 'q') || !SoSameCrke(t, n) ||
      (g[0] == 'S' && g[1] == 'z' && SoSameVelikeCrke(t, n)))
    return ObdelajMesano();
  if (g[0] == '-' && SoSameVelikeCrke(t, n)) {
    if (BeriRimskaStevila && JeRimskoStevilo(t, n)) {
      // Before the full stop that ends the sentence, after a name, it is
      // the name's ordinal ("Umrl je Ludvik XIV.").
      const T_VOZEL* v = Trenutni->Naslednji;
      const auto* pika = v ? dynamic_cast<const RLyrElLocilo*>(v->Vrednost) : nullptr;
      const bool redni = pika && pika->Razred == RAZ_PIKA && pika->Zacetek == w.Konec && ZaImenom();
      KopirajOznako(w.Oznaka, redni ? "Kv---r-------------" : "K----r-------------");
      return BeriStevilcnoBesedo();
    }
    // Capitals that can be said ("COVID", a shouted word) go to the letter
    // rules; the others are spelled.
    if (JeIzgovorljivo(t, n)) {
      // "COVID" is "kovid": c before a, o or u is k in such a word.
      const std::u16string k = KZaC(t, n);
      if (k != std::u16string_view(t, n)) w.Besedilo.Nastavi(k.data(), k.size());
      return RLyrStopnja::ObdelajElement();
    }
    KopirajOznako(w.Oznaka, "O------------------");
    return BeriPosebno();
  }
  return RLyrStopnja::ObdelajElement();
}

bool RLyrStBesednik::CrkaPredGlagolom() {
  const auto& w = *static_cast<const RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t c = w.Besedilo[0];
  if (c != u'V' && c != u'K' && c != u'S' && c != u'Z') return false;
  const T_VOZEL* v = Trenutni->Naslednji;
  if (!v) return false;
  if (const auto* l = dynamic_cast<const RLyrElLocilo*>(v->Vrednost))
    return l->Besedilo.Dolzina() == 1 && l->Besedilo[0] == u',';
  const auto* za = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
  if (!za || za->Analiza == 0) return false;
  const char* o = za->Oznaka;
  // "Z ali brez sladkorja" joins two prepositions; "in" and "ter" join
  // the letter to another.
  const std::u16string_view t = za->Besedilo.Pogled();
  const bool in = t == u"in" || t == u"ter";
  if (o[0] == 'G' || (o[0] == 'V' && in)) return true;
  if (o[0] != 'Z' || o[8] != 'k' || !Zbirka) return false;
  // A clitic that is no full form too ("se", "ga"; "K vam", "k nam" take
  // the full form written alike).
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  if (JeNapaka(ZJTAnalizirajBesedo(Zbirka, za->Besedilo.Podatki(), za->Besedilo.Dolzina(), analize))) return false;
  for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
    const char* a = nullptr;
    if (!JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &a)) && a && a[0] == 'Z' &&
        std::strlen(a) > 8 && a[8] != 'k')
      return false;
  }
  return true;
}

bool RLyrStBesednik::PredlogKotBeseda() {
  // A letter in lower case that is a preposition, right before a word, is
  // that preposition. A capital that opens the sentence is the analysis's:
  // it reads the word after it ("V vasi" the preposition, "V je zveneč
  // soglasnik" the letter's name). Taken here as the preposition whenever
  // no element stood before it, it was the preposition in a sentence
  // alone and the letter's name after the engine's state elements.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t c = w.Besedilo[0];
  const char16_t m = MalaCrka(c);
  if (m != u'v' && m != u'k' && m != u's' && m != u'z') return false;
  if (c != m) return false;
  const T_VOZEL* v = Trenutni->Naslednji;
  const auto* za = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  if (!za || za->Zacetek != w.Konec + 1 || za->Besedilo.Prazen() ||
      !(JeCrka(za->Besedilo[0]) || JeStevka(za->Besedilo[0])))
    return false;
  if (!Zbirka) return false;
  T_LNANALIZABESEDE analize[ZJT_NAJVEC_ANALIZ];
  if (JeNapaka(ZJTAnalizirajBesedo(Zbirka, &m, 1, analize))) return false;
  for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0; ++i) {
    const char* o = nullptr;
    if (JeNapaka(ZJTDajOznako(Zbirka, analize[i].oznaka & 0x3FFFFFFFu, &o)) || !o || o[0] != 'D') continue;
    auto* b = new (std::nothrow)
        RLyrElBeseda(Zbirka, static_cast<std::int32_t>(analize[i].geslo), analize[i].oznaka & 0x3FFFFFFFu,
                     analize[i].besedila[0], Obvestilnik, &c, 1, w.Zacetek, w.Konec);
    if (!Vstavi(b)) return false;
    OdstraniTrenutni();
    return true;
  }
  return false;
}

bool RLyrStBesednik::BeriTakoImenovani() {
  // "t. i." is "tako imenovani", two tokens for the tokenizer; the
  // adjective agrees with the noun after it ("t. i. pravila" imenovana).
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  if (w.Besedilo.Dolzina() != 2 || MalaCrka(w.Besedilo[0]) != u't' || w.Besedilo[1] != u'.') return false;
  T_VOZEL* v = Trenutni->Naslednji;
  auto* i = v ? dynamic_cast<RLyrElBeseda*>(v->Vrednost) : nullptr;
  if (!i || i->Zacetek != w.Konec + 1 || i->Besedilo.Dolzina() != 2 || MalaCrka(i->Besedilo[0]) != u'i' ||
      i->Besedilo[1] != u'.')
    return false;
  char16_t pridevnik[] = u"imenovan+Pkomeid\0";
  const T_VOZEL* s = NaslednjeBesedilo(v->Naslednji);
  const auto* b = s ? dynamic_cast<const RLyrElBeseda*>(s->Vrednost) : nullptr;
  if (b && b->Analiza != 0 && (b->Oznaka[0] == 'S' || b->Oznaka[0] == 'P')) {
    const int sp = b->Oznaka[0] == 'S' ? 2 : 3;
    const char spol = b->Oznaka[sp], stevilo = b->Oznaka[sp + 1], sklon = b->Oznaka[sp + 2];
    if ((spol == 'm' || spol == 'z' || spol == 's') && (stevilo == 'e' || stevilo == 'd' || stevilo == 'm') &&
        sklon && std::strchr("irdtmo", sklon)) {
      pridevnik[12] = static_cast<char16_t>(spol);
      pridevnik[13] = static_cast<char16_t>(stevilo);
      pridevnik[14] = static_cast<char16_t>(sklon);
      pridevnik[15] = spol == 'm' && stevilo == 'e' && sklon == 'i' ? u'd' : u'\0';
    }
  }
  const std::uint64_t konec = i->Konec, zacetekI = i->Zacetek;
  DodajBesedo(LYR_BESEDA_TAKO, w.Zacetek, w.Konec);
  DodajBesedo(pridevnik, zacetekI, konec);
  Elementi->Odstrani(v);
  OdstraniTrenutni();
  return true;
}

bool RLyrStBesednik::BeriStetje() {
  // "753 pr. n. št." is "pred našim štetjem", "1200 n. št." "našega
  // štetja": the tokenizer cuts them into words of their own, written with
  // blanks or without ("pr.n.št."). The tagger reads "št." as "številka".
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  auto pogled = [](const RLyrElBeseda& b) {
    return std::u16string_view(b.Besedilo.Podatki(), DolzinaDoNic(b.Besedilo.Podatki(), b.Besedilo.Dolzina()));
  };
  // The word of the node `v` written right after `pred` or one blank after.
  auto za = [](const RLyrElement& pred, T_VOZEL* v) -> RLyrElBeseda* {
    auto* b = v ? dynamic_cast<RLyrElBeseda*>(v->Vrednost) : nullptr;
    return b && (b->Zacetek == pred.Konec || b->Zacetek == pred.Konec + 1) ? b : nullptr;
  };
  const std::u16string_view t = pogled(w);
  const bool pred = t == u"pr." || t == u"Pr.";
  T_VOZEL* const vN = pred ? Trenutni->Naslednji : Trenutni;
  RLyrElBeseda* const n = pred ? za(w, vN) : &w;
  if (!n || (pogled(*n) != u"n." && pogled(*n) != u"N.")) return false;
  T_VOZEL* const vSt = vN->Naslednji;
  RLyrElBeseda* const st = za(*n, vSt);
  if (!st) return false;
  // "n. š" whose dot the sentence's full stop took, which stays.
  const std::u16string_view s = pogled(*st);
  const bool pika = JeKraticaStetja(s);
  if (!pika && s != u"\u0161" && s != u"\u0161t") return false;
  const std::uint64_t zw = w.Zacetek, kw = w.Konec, zn = n->Zacetek, kn = n->Konec;
  const std::uint64_t zs = st->Zacetek, ks = st->Konec;
  if (pred) {
    DodajBesedo(LYR_BESEDA_PRED, zw, kw);
    DodajBesedo(LYR_BESEDA_NASIM, zn, kn);
    DodajBesedo(LYR_BESEDA_STETJEM, zs, ks);
  } else {
    DodajBesedo(LYR_BESEDA_NASEGA, zn, kn);
    DodajBesedo(LYR_BESEDA_STETJA, zs, ks);
  }
  Elementi->Odstrani(vSt);
  if (pred) Elementi->Odstrani(vN);
  // The dot of "št." also ends the sentence where nothing follows it.
  if (pika) DodajKoncnoPiko(ks - 1, ks);
  OdstraniTrenutni();
  return true;
}

bool RLyrStBesednik::BeriLeto() {
  // "l. 753 pr. n. št.", "do l. 1990": "l." before a number is "leto", in
  // the case of the preposition before it ("v letu", "do leta"), else in
  // the genitive of a date ("leta"). After a number it is litres (a unit,
  // read before this).
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  if (w.Besedilo.Pogled() != u"l.") return false;
  const auto* za = Trenutni->Naslednji ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Naslednji->Vrednost) : nullptr;
  if (!za || za->Zacetek != w.Konec + 1 || za->Besedilo.Prazen() || !JeStevka(za->Besedilo[0])) return false;
  char16_t leto[] = u"leto+Soser\0";
  const auto* predlog = Trenutni->Prejsnji ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost) : nullptr;
  if (predlog && predlog->Analiza != 0 && predlog->Oznaka[0] == 'D' && predlog->Konec + 1 == w.Zacetek &&
      predlog->Oznaka[3] && std::strchr("rdtmo", predlog->Oznaka[3]))
    leto[9] = static_cast<char16_t>(predlog->Oznaka[3]);
  DodajBesedo(leto, w.Zacetek, w.Konec);
  OdstraniTrenutni();
  return true;
}

bool RLyrStBesednik::BeriCesto() {
  // "Slovenski c. 15": "c." before a house number is "cesta", in the case of
  // the street's name before it ("na Slovenski cesti").
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  if (w.Analiza != 0 || w.Besedilo.Pogled() != u"c.") return false;
  const T_VOZEL* v = Trenutni->Naslednji;
  const auto* st = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  if (!st || st->Zacetek != w.Konec + 1 || st->Besedilo.Prazen() || !JeStevka(st->Besedilo[0])) return false;
  char16_t cesta[] = u"cesta+Sozei\0";
  const auto* ime = Trenutni->Prejsnji ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Vrednost) : nullptr;
  // The preposition before the name gives the case (the tagger may read
  // the name as another gender's); else the name's own feminine case.
  const auto* predlog = ime && Trenutni->Prejsnji->Prejsnji
                            ? dynamic_cast<const RLyrElBeseda*>(Trenutni->Prejsnji->Prejsnji->Vrednost)
                            : nullptr;
  if (ime && ime->Analiza != 0 && ime->Oznaka[0] == 'P' && predlog && predlog->Oznaka[0] == 'D' &&
      predlog->Oznaka[3] && std::strchr("irdtmo", predlog->Oznaka[3]))
    cesta[10] = static_cast<char16_t>(predlog->Oznaka[3]);
  else if (ime && ime->Analiza != 0 && ime->Oznaka[0] == 'P' && ime->Oznaka[3] == 'z' &&
           ime->Oznaka[4] == 'e' && ime->Oznaka[5] && std::strchr("irdtmo", ime->Oznaka[5]))
    cesta[10] = static_cast<char16_t>(ime->Oznaka[5]);
  DodajBesedo(cesta, w.Zacetek, w.Konec);
  OdstraniTrenutni();
  return true;
}

bool RLyrStBesednik::ZdruziEksponent() {
  // "1,5e-3": the tokenizer cut the number before the exponent's sign. A
  // number ending in an exponent mark, with a signed whole number right
  // after it, is one number again.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t* t = w.Besedilo.Podatki();
  const std::uint64_t n = DolzinaDoNic(t, w.Besedilo.Dolzina());
  if (n < 2 || (t[n - 1] != u'e' && t[n - 1] != u'E') || !JeStevka(t[n - 2]) || !JeStevka(t[0]))
    return false;
  for (std::uint64_t i = 0; i + 1 < n; ++i)
    if (!JeStevka(t[i]) && t[i] != u',' && t[i] != u'.') return false;
  T_VOZEL* v = Trenutni->Naslednji;
  const auto* b = v ? dynamic_cast<const RLyrElBeseda*>(v->Vrednost) : nullptr;
  if (!b || b->Zacetek != w.Konec) return false;
  const char16_t* s = b->Besedilo.Podatki();
  const std::uint64_t d = DolzinaDoNic(s, b->Besedilo.Dolzina());
  if (d < 2 || (RazredPredznaka(s, 1) != RAZ_MINUS && s[0] != u'+')) return false;
  for (std::uint64_t i = 1; i < d; ++i)
    if (!JeStevka(s[i])) return false;
  std::u16string zdruzeno(t, n);
  zdruzeno.append(s, d);
  const std::uint64_t konec = b->Konec;
  w.Besedilo.Nastavi(zdruzeno.data(), zdruzeno.size());
  if (w.Besedilo.Dolzina() != zdruzeno.size()) return false;
  Elementi->Odstrani(v);
  w.Konec = konec;
  KopirajOznako(w.Oznaka, "Kg---a-------------");
  return true;
}

namespace {

// The value of "D." or "DD." (a day or month written as an ordinal), else 0.
unsigned RedniDel(const RLyrElBeseda* b) {
  if (!b) return 0;
  const char16_t* s = b->Besedilo.Podatki();
  const std::uint64_t d = b->Besedilo.Dolzina();
  if ((d != 2 && d != 3) || s[d - 1] != u'.') return 0;
  unsigned v = 0;
  for (std::uint64_t i = 0; i + 1 < d; ++i) {
    if (s[i] < u'0' || s[i] > u'9') return 0;
    v = v * 10 + static_cast<unsigned>(s[i] - u'0');
  }
  return v;
}

// The value of "D" or "DD" from 1 to 12, else 0.
unsigned StevilkaDo12(const RLyrElBeseda* b) {
  const char16_t* s = b->Besedilo.Podatki();
  const std::uint64_t d = b->Besedilo.Dolzina();
  if (d < 1 || d > 2) return 0;
  unsigned v = 0;
  for (std::uint64_t i = 0; i < d; ++i) {
    if (s[i] < u'0' || s[i] > u'9') return 0;
    v = v * 10 + static_cast<unsigned>(s[i] - u'0');
  }
  return v <= 12 ? v : 0;
}

}  // namespace

bool RLyrStBesednik::PikaNaKoncu(const T_VOZEL* v) {
  const T_VOZEL* p = v->Naslednji;
  const auto* pika = p ? dynamic_cast<const RLyrElLocilo*>(p->Vrednost) : nullptr;
  if (!pika || pika->Razred != RAZ_PIKA || pika->Zacetek != v->Vrednost->Konec) return false;
  for (p = p->Naslednji; p; p = p->Naslednji)
    if (dynamic_cast<const RLyrElBesedilo*>(p->Vrednost)) return false;
  return true;
}

bool RLyrStBesednik::DatumPredPiko() {
  // "Rok je 14.9.": a day and a month joined by a dot, the full stop of the
  // sentence right after them, is a date (a decimal is written with a comma).
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t* t = w.Besedilo.Podatki();
  const std::uint64_t n = DolzinaDoNic(t, w.Besedilo.Dolzina());
  std::uint64_t i = 0;
  unsigned dan = 0, mesec = 0;
  while (i < n && i < 2 && JeStevka(t[i])) dan = dan * 10 + static_cast<unsigned>(t[i++] - u'0');
  if (i == 0 || i >= n || t[i] != u'.') return false;
  const std::uint64_t m0 = ++i;
  while (i < n && i < m0 + 2 && JeStevka(t[i])) mesec = mesec * 10 + static_cast<unsigned>(t[i++] - u'0');
  if (i != n || i == m0 || dan < 1 || dan > 31 || mesec < 1 || mesec > 12 || !PikaNaKoncu(Trenutni))
    return false;
  KopirajOznako(w.Oznaka, "Od-----------------");
  return true;
}

bool RLyrStBesednik::SkupineDatuma(std::uint64_t (&vrzeli)[2], std::size_t& vrzeliStevilo) {
  // "15. 6. 2024", the way dates are written: the tokenizer cut it at its
  // blanks into two ordinals and a number. A day and a month one blank
  // apart, and a year of four digits one blank after them if there is
  // one, are taken back into one date.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const unsigned dan = RedniDel(&w);
  if (dan < 1 || dan > 31) return false;
  T_VOZEL* v = Trenutni->Naslednji;
  auto* mesec = v ? dynamic_cast<RLyrElBeseda*>(v->Vrednost) : nullptr;
  unsigned m = RedniDel(mesec);
  // "Sestanek bo 14. 9.": the full stop that ends the sentence took the
  // month's dot.
  if (m == 0 && mesec && PikaNaKoncu(v)) m = StevilkaDo12(mesec);
  if (m < 1 || m > 12 || mesec->Zacetek != w.Konec + 1) return false;
  std::u16string zdruzeno(w.Besedilo.Podatki(), w.Besedilo.Dolzina());
  vrzeliStevilo = 0;
  vrzeli[vrzeliStevilo++] = zdruzeno.size();
  zdruzeno.append(mesec->Besedilo.Podatki(), mesec->Besedilo.Dolzina());
  std::uint64_t konec = mesec->Konec;
  std::size_t delov = 1;
  T_VOZEL* l = v->Naslednji;
  if (auto* leto = l ? dynamic_cast<RLyrElBeseda*>(l->Vrednost) : nullptr;
      leto && leto->Zacetek == konec + 1 && leto->Besedilo.Dolzina() == 4) {
    const char16_t* s = leto->Besedilo.Podatki();
    bool stevke = true;
    for (int i = 0; i < 4; ++i) stevke = stevke && s[i] >= u'0' && s[i] <= u'9';
    if (stevke) {
      vrzeli[vrzeliStevilo++] = zdruzeno.size();
      zdruzeno.append(s, 4);
      konec = leto->Konec;
      ++delov;
    }
  }
  w.Besedilo.Nastavi(zdruzeno.data(), zdruzeno.size());
  if (w.Besedilo.Dolzina() != zdruzeno.size()) return false;
  for (std::size_t k = 0; k < delov; ++k) Elementi->Odstrani(Trenutni->Naslednji);
  w.Konec = konec;
  KopirajOznako(w.Oznaka, "Od-----------------");
  return true;
}

bool RLyrStBesednik::SkupineTelefona() {
  // "+386 1 234 56 78": the tokenizer cut the number at its blanks. An
  // international prefix and at least two more groups of digits, each one
  // blank after the one before, are taken back into one telephone number.
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t* t = w.Besedilo.Podatki();
  const std::uint64_t n = DolzinaDoNic(t, w.Besedilo.Dolzina());
  // A national number: a first group of two to four digits with a leading
  // zero ("01 234 56 78", "041 123 456").
  const bool domaca = n >= 2 && t[0] == u'0';
  // "01/300 20 00", "041/123 456": an area code and the first group joined
  // by a slash (the tokenizer's fraction), the groups after it as in "01
  // 300 20 00"; alone when five digits or more follow the slash
  // ("01/3002000").
  const std::uint64_t posevnica = domaca ? PosevnicaTelefona(t, n) : 0;
  const std::uint64_t zaPosevnico = posevnica ? n - posevnica - 1 : 0;
  if (n < 2 || (n > 4 && !posevnica) || (t[0] != u'+' && !domaca)) return false;
  for (std::uint64_t i = domaca ? 0 : 1; i < n; ++i)
    if ((t[i] < u'0' || t[i] > u'9') && i != posevnica) return false;
  std::u16string zdruzeno(t, n);
  std::uint64_t konec = w.Konec;
  std::size_t skupin = 0, vozlov = 0;
  bool stik = false;  // the next group is written onto the one before ("(0)1")
  // The nodes after `v` past clause markers (which brackets open), and how
  // many nodes that passes.
  auto naprej = [](T_VOZEL* v, std::size_t& preskok) {
    for (v = v ? v->Naslednji : nullptr; v && dynamic_cast<RLyrElStavek*>(v->Vrednost); v = v->Naslednji)
      ++preskok;
    return v;
  };
  // "(01) 476 50 00": a national area code in brackets, written onto them.
  T_VOZEL* prvi = Trenutni->Naslednji;
  T_VOZEL* oklepajPred = nullptr;
  bool zaZaklepajem = false;  // clause markers the bracket opened come next
  if (domaca) {
    T_VOZEL* o = Trenutni->Prejsnji;
    while (o && dynamic_cast<RLyrElStavek*>(o->Vrednost)) o = o->Prejsnji;
    const auto* oklepaj = o ? dynamic_cast<const RLyrElLocilo*>(o->Vrednost) : nullptr;
    std::size_t preskok = 0;
    T_VOZEL* z = naprej(Trenutni, preskok);
    const auto* zaklepaj = z ? dynamic_cast<const RLyrElLocilo*>(z->Vrednost) : nullptr;
    if (oklepaj && zaklepaj && oklepaj->Konec == w.Zacetek && oklepaj->Besedilo.Pogled() == u"(" &&
        zaklepaj->Zacetek == w.Konec && zaklepaj->Besedilo.Pogled() == u")") {
      oklepajPred = o;
      zdruzeno = u"(" + zdruzeno + u")";
      konec = zaklepaj->Konec;
      vozlov += 1 + preskok;
      prvi = z->Naslednji;
      zaZaklepajem = true;
    }
  }
  for (T_VOZEL* v = prvi; v; v = v->Naslednji) {
    if (zaZaklepajem) {
      while (v && dynamic_cast<RLyrElStavek*>(v->Vrednost)) v = v->Naslednji, ++vozlov;
      if (!v) break;
      zaZaklepajem = false;
    }
    // "+386 (0)1 ...": the trunk zero in brackets after the country code.
    std::size_t preskok = 0;
    T_VOZEL* o = v;
    while (o && dynamic_cast<RLyrElStavek*>(o->Vrednost)) o = o->Naslednji, ++preskok;
    const auto* oklepaj = o ? dynamic_cast<const RLyrElLocilo*>(o->Vrednost) : nullptr;
    if (oklepaj && !domaca && skupin == 0 && !stik && oklepaj->Zacetek == konec + 1 &&
        oklepaj->Besedilo.Pogled() == u"(") {
      T_VOZEL* n0 = naprej(o, preskok);
      T_VOZEL* z = naprej(n0, preskok);
      const auto* nic = n0 ? dynamic_cast<const RLyrElBeseda*>(n0->Vrednost) : nullptr;
      const auto* zaklepaj = z ? dynamic_cast<const RLyrElLocilo*>(z->Vrednost) : nullptr;
      if (!nic || !zaklepaj || nic->Zacetek != oklepaj->Konec || nic->Besedilo.Pogled() != u"0" ||
          zaklepaj->Zacetek != nic->Konec || zaklepaj->Besedilo.Pogled() != u")")
        break;
      zdruzeno += u" (0)";
      konec = zaklepaj->Konec;
      vozlov += 3 + preskok;
      v = z;
      stik = true;
      continue;
    }
    if (stik) {
      // Clause markers after the bracket are taken out with it.
      while (v && dynamic_cast<RLyrElStavek*>(v->Vrednost)) v = v->Naslednji, ++vozlov;
      if (!v) break;
    }
    const auto* b = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
    if (!b || b->Zacetek != konec + (stik ? 0 : 1) || b->Besedilo.Prazen() || b->Besedilo.Dolzina() > 4 ||
        (domaca && b->Besedilo.Dolzina() < 2))
      break;
    const char16_t* s = b->Besedilo.Podatki();
    const std::uint64_t d = DolzinaDoNic(s, b->Besedilo.Dolzina());
    bool stevke = d > 0;
    for (std::uint64_t i = 0; i < d && stevke; ++i) stevke = s[i] >= u'0' && s[i] <= u'9';
    if (!stevke) break;
    if (!stik) zdruzeno += u' ';
    zdruzeno.append(s, d);
    konec = b->Konec;
    ++skupin;
    ++vozlov;
    stik = false;
  }
  if (stik) return false;  // "(0)" with no group after it
  // "080 1234": a national number of two groups, seven digits or more.
  const bool dveSkupini = domaca && skupin == 1 && zdruzeno.size() >= 8;
  const bool sPosevnico = posevnica && (skupin >= 1 || zaPosevnico >= 5);
  if (skupin < 2 && !dveSkupini && !sPosevnico) return false;
  w.Besedilo.Nastavi(zdruzeno.data(), zdruzeno.size());
  if (w.Besedilo.Dolzina() != zdruzeno.size()) return false;
  for (std::size_t k = 0; k < vozlov; ++k) Elementi->Odstrani(Trenutni->Naslednji);
  w.Konec = konec;
  if (oklepajPred) {
    // The opening bracket is the number's first separator now, a pause the
    // reader makes; it and the clause markers it opened go.
    w.Zacetek = oklepajPred->Vrednost->Zacetek;
    while (Trenutni->Prejsnji && Trenutni->Prejsnji != oklepajPred)
      Elementi->Odstrani(Trenutni->Prejsnji);
    Elementi->Odstrani(oklepajPred);
  }
  return true;
}

T_REZULTAT RLyrStBesednik::PripniKrat(std::uint64_t konec) {
  // "krat" joins the numeral before it into one word, stressed on the
  // numeral ("dvákrat", "petkrat"), as it is written.
  RLyrElBeseda* b = Trenutni ? dynamic_cast<RLyrElBeseda*>(Trenutni->Prejsnji ? Trenutni->Prejsnji->Vrednost : nullptr)
                             : nullptr;
  if (!b || b->Besedilo.Prazen()) return DodajBesedo(LYR_BESEDA_KRAT, konec, konec);
  const std::uint64_t n = b->Besedilo.Dolzina();
  b->Besedilo.Dodaj(u"krat", 4);
  if (b->Besedilo.Dolzina() != n + 4) return LYR_NAPAKA_POMNILNIK;
  if (!b->Oblika.Prazen()) {
    const std::uint64_t m = b->Oblika.Dolzina();
    b->Oblika.Dodaj(u"krat", 4);
    if (b->Oblika.Dolzina() != m + 4) return LYR_NAPAKA_POMNILNIK;
  }
  if (!b->Fonemi.Prazen()) DodajFonetskiZapis(b->Fonemi, "k r a t");
  KopirajOznako(b->Oznaka, "Rro----------------");
  if (konec > b->Konec) b->Konec = konec;
  return REZ_V_REDU;
}

T_REZULTAT RLyrStBesednik::BeriStevilcnoBesedo() {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  const char16_t* t = w.Besedilo.Podatki();
  const std::uint64_t n = DolzinaDoNic(t, w.Besedilo.Dolzina());
  char* g = w.Oznaka;
  // A cardinal written with digits may count what follows it.
  if (n >= 2 && (t[0] == u'-' || t[0] == u'\u2010' || t[0] == u'\u2011') && JeStevka(t[1]) &&
      m_CrkaPrejsnjega && m_KonecPrejsnjega == w.Zacetek) {
    // A hyphen that joins the number to the word before it ("COVID-19") is
    // no sign: a pause, and the number without it.
    DodajPremor(w.Zacetek, w.Zacetek + 1);
    const std::u16string brez(t + 1, n - 1);  // the text's own buffer is replaced
    w.Besedilo.Nastavi(brez.data(), brez.size());
    if (w.Besedilo.Dolzina() != n - 1) {
      OdstraniTrenutni();
      return LYR_NAPAKA_POMNILNIK;
    }
    ++w.Zacetek;
    return BeriStevilcnoBesedo();
  }
  if (BeriTelStevilke && SkupineTelefona()) return BeriTelefon();
  std::uint64_t vrzeli[2];
  std::size_t vrzeliStevilo = 0;
  if (BeriDatume && SkupineDatuma(vrzeli, vrzeliStevilo)) {
    // The reader places its words by the joined text; each goes back over
    // the blanks that were taken out, so it covers its own part of the
    // source ("4." is četrtega, "1990" the year).
    const std::uint64_t zacetek = w.Zacetek;
    T_VOZEL* pred = Trenutni->Prejsnji;
    const T_REZULTAT r = BeriDatum();
    auto premakni = [&](std::uint64_t x, bool konec) {
      if (x < zacetek) return x;
      std::uint64_t z = x;
      for (std::size_t k = 0; k < vrzeliStevilo; ++k)
        if (konec ? vrzeli[k] < x - zacetek : vrzeli[k] <= x - zacetek) ++z;
      return z;
    };
    for (T_VOZEL* v = pred ? pred->Naslednji : Elementi->Prvi(); v && v != Trenutni; v = v->Naslednji) {
      RLyrElement* e = v->Vrednost;
      const std::uint64_t z = premakni(e->Zacetek, false);
      e->Konec = std::max(premakni(e->Konec, true), z);
      e->Zacetek = z;
    }
    return r;
  }
  const bool glavni = (g[1] == 'g' || g[1] == '-') && g[5] == 'a';
  bool decimalno = false;
  for (std::uint64_t i = 0; i + 1 < n; ++i) {
    const char16_t z = t[i];
    if ((z == u',' || z == u'\u066B') && JeStevka(t[i + 1])) decimalno = true;
    if (z == u'/' || z == u'\u00F7' || z == u'\u2215') decimalno = true;
  }
  if (glavni && decimalno && BeriZnesekPredValuto()) return REZ_V_REDU;
  if (glavni && !decimalno) {
    // The numeral agrees in gender with the unit it counts ("en evro",
    // "dva odstotka").
    if (const T_VOZEL* v = NaslednjeBesedilo(Trenutni->Naslednji))
      if (const T_LYRSEZNAMI* s = Enota(*static_cast<const RLyrElBesedilo*>(v->Vrednost), v))
        g[2] = s->Spol;
  }
  // A multiplication sign after a whole number that no number follows
  // ("2×", "2 ×") makes it a multiplier: "dvakrat".
  T_VOZEL* krat = nullptr;
  if (glavni && !decimalno) {
    if (T_VOZEL* v = NaslednjeBesedilo(Trenutni->Naslednji)) {
      const auto& b = *static_cast<const RLyrElBesedilo*>(v->Vrednost);
      const std::uint64_t d = DolzinaDoNic(b.Besedilo.Podatki(), b.Besedilo.Dolzina());
      if (d > 0 && RazredZnakov(b.Besedilo.Podatki(), d) == RAZ_KRAT) {
        const T_VOZEL* za = NaslednjeBesedilo(v->Naslednji);
        const auto* st = za ? dynamic_cast<const RLyrElBesedilo*>(za->Vrednost) : nullptr;
        if (!st || st->Besedilo.Prazen() || !JeStevka(st->Besedilo[0])) {
          krat = v;
          g[1] = 'm';
        }
      }
    }
  }
  m_SklonStevila = g[4];
  m_ImaZadnjoVrednost = false;
  T_VOZEL* const pred = Trenutni->Prejsnji;
  T_REZULTAT r = BeriStevilo();
  if (krat && Trenutni == krat) {
    // Joined onto the numeral's last word, just before the sign.
    const T_REZULTAT k = PripniKrat(krat->Vrednost->Konec);
    OdstraniTrenutni();
    if (JeNapaka(k)) r = k;
    return r;
  }
  // The unit takes the case the numeral was read in (a preposition before
  // it or the verb may have chosen it), not the tagger's.
  const char sklon = m_SklonStevila;
  if (glavni && m_ImaZadnjoVrednost) {
    const auto* predlog = pred ? dynamic_cast<const RLyrElBeseda*>(pred->Vrednost) : nullptr;
    m_ZadnjeStevilo.Ob = predlog && predlog->Oznaka[0] == 'D' && predlog->Besedilo.Dolzina() == 2 &&
                         MalaCrka(predlog->Besedilo[0]) == u'o' && MalaCrka(predlog->Besedilo[1]) == u'b';
    m_ZadnjeStevilo.Velja = true;
    m_ZadnjeStevilo.Vrednost = m_ZadnjaVrednost;
    m_ZadnjeStevilo.Decimalno = decimalno;
    m_ZadnjeStevilo.Sklon = sklon;
  }
  return r;
}

T_REZULTAT RLyrStBesednik::BeriPosebno() {
  auto& w = *static_cast<RLyrElBeseda*>(Trenutni->Vrednost);
  switch (w.Oznaka[1]) {
    case 'd':
      if (BeriDatume) return BeriDatum();
      break;
    case 'r':
      if (BeriUre) return BeriCas();
      break;
    case 'n':
      if (BeriElNaslove) return BeriNaslov();
      break;
    case 't':
      if (BeriTelStevilke) return BeriTelefon();
      break;
    case 'o':
      if (BeriMonetarneZapise) return BeriDenar();
      break;
    default: break;
  }
  const char16_t* t = w.Besedilo.Podatki();
  std::uint64_t n = DolzinaDoNic(t, w.Besedilo.Dolzina());
  // The full stop of an initial or an abbreviation ("Ž.") is not read.
  if (n >= 2 && t[n - 1] == u'.' && JeCrka(t[n - 2])) --n;
  Crkuj(t, n, 0, w.Zacetek);
  OdstraniTrenutni();
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// Adding words

void RLyrStBesednik::DodajKoncnoPiko(std::uint64_t zacetek, std::uint64_t konec) {
  for (const T_VOZEL* v = Trenutni ? Trenutni->Naslednji : nullptr; v; v = v->Naslednji)
    if (dynamic_cast<const RLyrElBesedilo*>(v->Vrednost)) return;
  if (Stanje.BeriLocila.Vklopljen || Stanje.Crkovanje.Vklopljen) {
    BeriSimbol(RAZ_PIKA, zacetek, konec);
    return;
  }
  auto* l = new (std::nothrow) RLyrElLocilo(u".", 1, RAZ_PIKA, zacetek, konec);
  if (l && l->Besedilo.Dolzina() != 1) {
    delete l;
    l = nullptr;
  }
  Vstavi(l);
}

T_REZULTAT RLyrStBesednik::DodajPremor(std::uint64_t zacetek, std::uint64_t konec) {
  auto* l = new (std::nothrow) RLyrElLocilo(u" ", 1, RAZ_PRESLEDEK, zacetek, konec);
  if (l && l->Besedilo.Dolzina() != 1) {
    delete l;
    l = nullptr;
  }
  return Vstavi(l) ? REZ_V_REDU : LYR_NAPAKA_POMNILNIK;
}

T_REZULTAT RLyrStBesednik::TvoriStevnik(std::int64_t stevilo, const char* oznaka,
                                        T_LNANALIZABESEDE* analize, char16_t* oblike) {
  return ZJTTvoriStevnik(Zbirka, stevilo, oznaka, analize, oblike);
}

T_REZULTAT RLyrStBesednik::DodajStevnik(std::uint64_t stevilo, const char* oznaka,
                                        std::uint64_t zacetek, std::uint64_t konec) {
  char tag[LYR_DOLZINA_OZNAKE];
  KopirajOznako(tag, oznaka ? oznaka : "");
  // Zero counts in every case as "nič" ("pri nič stopinjah"); the numeral
  // service has it only in the nominative, and the number was lost.
  if (stevilo == 0 && tag[0] == 'K' && tag[1] != 'v' && std::strchr("rdtmo", tag[4]) && tag[4]) {
    const T_REZULTAT n = DodajBesedo(LYR_BESEDA_NIC, zacetek, konec);
    if (!JeNapaka(n)) {
      m_ZadnjaVrednost = 0;
      m_ImaZadnjoVrednost = true;
    }
    return n;
  }
  T_REZULTAT r = LYR_NAPAKA_POMNILNIK;
  if (ProstorStevnika()) {
    T_LNANALIZABESEDE* const analize = m_AnalizeStevnika.get();
    char16_t* const oblike = m_OblikeStevnika.get();
    r = TvoriStevnik(static_cast<std::int64_t>(stevilo), tag, analize, oblike);
    if (!JeNapaka(r)) {
      r = REZ_V_REDU;
      m_ZadnjaVrednost = stevilo;
      m_ImaZadnjoVrednost = true;
      // The records end at an entry 0 or after the last of them, the forms
      // at the end of their buffer: a full answer has no closing record.
      const char16_t* o = oblike;
      const char16_t* const kraj = oblike + ZJT_DOLZINA_STEVNIKA;
      for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ && analize[i].geslo != 0 && o < kraj; ++i) {
        std::uint64_t d = 0;
        while (o + d < kraj && o[d]) ++d;
        if (o + d == kraj) break;  // a form without its NUL
        auto* b = new (std::nothrow) RLyrElBeseda(
            Zbirka, static_cast<std::int32_t>(analize[i].geslo), analize[i].oznaka & 0x3FFFFFFFu,
            analize[i].besedila[0], Obvestilnik, o, d, zacetek, konec);
        if (!Vstavi(b)) {
          r = LYR_NAPAKA_POMNILNIK;
          break;
        }
        o += d + 1;
      }
    }
  }
  return r;
}

T_REZULTAT RLyrStBesednik::DodajBesedo(const char16_t* seznam, std::uint64_t zacetek,
                                       std::uint64_t konec) {
  for (const char16_t* s = seznam; s && *s; s += std::char_traits<char16_t>::length(s) + 1) {
    const bool vnos = std::char_traits<char16_t>::find(
                          s, std::char_traits<char16_t>::length(s), u'+') != nullptr;
    if (vnos) {
      std::uint32_t geslo = 0, oznaka = 0;
      T_REZULTAT r = ZJTPoisciLemoOznako(Zbirka, s, &geslo, &oznaka);
      if (JeNapaka(r)) return r;
      char16_t oblika[ZJT_DOLZINA_ZAPISA + 1] = {};
      T_LNANALIZABESEDE analiza{};
      r = ZJTTvoriObliko(Zbirka, geslo, oznaka, oblika, &analiza);
      if (JeNapaka(r)) return r;
      const char16_t* f = oblika[0] == u'=' ? oblika + 1 : oblika;
      auto* b = new (std::nothrow)
          RLyrElBeseda(Zbirka, static_cast<std::int32_t>(geslo), oznaka, analiza.besedila[0],
                       Obvestilnik, f, std::char_traits<char16_t>::length(f), zacetek, konec);
      if (!Vstavi(b)) return LYR_NAPAKA_POMNILNIK;
    } else {
      auto* b = new (std::nothrow) RLyrElBeseda(nullptr, 0, zacetek, konec);
      if (!b) return LYR_NAPAKA_POMNILNIK;
      DodajFonetskiZapis(b->Fonemi, s);
      b->VirFonemov = VIR_PRETVORBA;
      if (!Vstavi(b)) return LYR_NAPAKA_POMNILNIK;
    }
  }
  return REZ_V_REDU;
}

T_REZULTAT RLyrStBesednik::BeriSimbol(std::int32_t razred, std::uint64_t zacetek,
                                      std::uint64_t konec) {
  const T_LYRSEZNAMI* s = SeznamiRazreda(razred);
  if (!s) return REZ_V_REDU;
  return DodajBesedo(s->Seznam[0], zacetek, konec);
}
