/*
 * Turns a line-per-token description into a filled LnPodatkiBesedila and the joined 8-bit text.
 * Polja splits each line into fields, and PreberiBranje parses each reading field into a Branje,
 * registering lemmas and tags in the test lexicon as it goes. SestaviOznacenoBesedilo copies each
 * token and its analyses into the container's arrays and commits them. Two lambdas share the
 * running clause and sentence starts: they close a clause on "--", and a sentence on "==" and at
 * the end of input.
 */
#include "tagged_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool JeZnakLocila(char c) {
  // strchr also matches the terminating NUL of its list, so 0 needs its own test.
  return c != '&' && std::strchr("!\"#$%'()*+,-./:;<=>?@[\\]^_`{|}~", c) != nullptr && c != 0;
}

// Fields are views into vrstica and live only as long as its storage. Runs of blanks or tabs yield
// no empty fields, so "  a\tb " gives "a" and "b".
std::vector<std::string_view> Polja(std::string_view vrstica) {
  std::vector<std::string_view> polja;
  std::size_t i = 0;
  while (i < vrstica.size()) {
    while (i < vrstica.size() && (vrstica[i] == ' ' || vrstica[i] == '\t')) ++i;
    const std::size_t z = i;
    while (i < vrstica.size() && vrstica[i] != ' ' && vrstica[i] != '\t') ++i;
    if (i > z) polja.push_back(vrstica.substr(z, i - z));
  }
  return polja;
}

// At most 8 digits keeps the value within a 32-bit DWORD; e.g. "1f" gives 1*16+15 = 31. Empty or
// non-hex text fails and leaves *v unchanged.
bool Sestnajstisko(std::string_view t, DWORD* v) {
  if (t.empty() || t.size() > 8) return false;
  DWORD r = 0;
  for (char c : t) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return false;
    }
    r = r * 16 + static_cast<DWORD>(d);
  }
  *v = r;
  return true;
}

struct Branje {
  T_LNANALIZABESEDE analiza{};
  bool izbrana = false;
};

bool PreberiBranje(LnTestnaZbirka& zbirka, std::string_view t, Branje* b, std::string* napaka) {
  DWORD oznake = 0;
  // Prefix marks may come in any order and may repeat. The error messages below quote the reading
  // without them.
  for (; !t.empty() && (t[0] == '*' || t[0] == '!' || t[0] == '~'); t.remove_prefix(1)) {
    if (t[0] == '*') b->izbrana = true;
    if (t[0] == '!') oznake |= LN_OZNAKA_ZAVRNJENA;
    if (t[0] == '~') oznake |= LN_OZNAKA_ZDRUZLJIVA;
  }
  const std::size_t plus = t.find('+');
  if (plus == std::string_view::npos || plus == 0) {
    *napaka = "a reading needs lemma+tag: " + std::string(t);
    return false;
  }
  std::string lema(t.substr(0, plus));
  for (char& c : lema) {
    if (c == '_') c = ' ';
  }
  std::string_view ostanek = t.substr(plus + 1);
  // The tag runs to the first suffix marker or to the end; e.g. "x+Ab=1a0{5,7}^2" gives lemma "x"
  // and tag "Ab".
  const std::size_t konecOznake = ostanek.find_first_of("={^");
  const std::string oznaka(ostanek.substr(0, konecOznake));
  if (oznaka.empty() || oznaka.size() > 19) {
    *napaka = "a tag of 1 to 19 letters: " + std::string(t);
    return false;
  }
  ostanek.remove_prefix(konecOznake == std::string_view::npos ? ostanek.size() : konecOznake);

  T_LNANALIZABESEDE& a = b->analiza;
  // The lemma is registered in the lexicon here even when an "=" suffix later overrides the id.
  a.geslo = zbirka.Geslo(lema, oznaka);
  a.oznaka = zbirka.DodajOznako(oznaka.c_str()) | oznake;
  a.steviloBesed = 1;
  // Suffixes may come in any order. Continuing the example, "=1a0" sets the id to 0x1a0, "{5,7}"
  // adds the values 5 and 7, and "^2" sets the span to 2.
  while (!ostanek.empty()) {
    const char vrsta = ostanek[0];
    ostanek.remove_prefix(1);
    // A braced list needs its "}", which is consumed; any other value runs to the next marker or
    // to the end.
    const std::size_t konec =
        vrsta == '{' ? ostanek.find('}') : std::min(ostanek.find_first_of("={^"), ostanek.size());
    if (konec == std::string_view::npos) {
      *napaka = "unclosed extra values: " + std::string(t);
      return false;
    }
    const std::string_view vrednost = ostanek.substr(0, konec);
    ostanek.remove_prefix(vrsta == '{' ? konec + 1 : konec);
    DWORD v = 0;
    if (vrsta == '=') {
      if (!Sestnajstisko(vrednost, &v)) {
        *napaka = "an entry id in hexadecimal: " + std::string(t);
        return false;
      }
      a.geslo = v;
    } else if (vrsta == '^') {
      const int n = std::atoi(std::string(vrednost).c_str());
      if (n < 0) {
        *napaka = "a span of 0 or more: " + std::string(t);
        return false;
      }
      a.steviloBesed = static_cast<std::uint32_t>(n);
    } else {
      // Each comma-separated piece must be non-empty, hexadecimal and non-zero, and DodajZnacilko
      // must accept it. So "{5,,7}" fails on its empty piece, while "{}" adds nothing.
      std::size_t i = 0;
      while (i < vrednost.size()) {
        const std::size_t vejica = std::min(vrednost.find(',', i), vrednost.size());
        if (!Sestnajstisko(vrednost.substr(i, vejica - i), &v) || v == 0 ||
            JeNapaka(DodajZnacilko(a, v))) {
          *napaka = "extra values are non-zero hexadecimal numbers: " + std::string(t);
          return false;
        }
        i = vejica + 1;
      }
    }
  }
  return true;
}

}  // namespace

bool SestaviOznacenoBesedilo(LnTestnaZbirka& zbirka, std::string_view opis,
                             LnPodatkiBesedila* podatki, std::string* besedilo,
                             std::string* napaka) {
  std::string lastna;
  if (!napaka) napaka = &lastna;
  LnPodatkiBesedila& p = *podatki;
  if (JeNapaka(p.NastaviZmogljivosti(LN_ZMOGLJIVOST_POVEDI, LN_ZMOGLJIVOST_STAVKOV,
                                     LN_ZMOGLJIVOST_BESED, LN_ZMOGLJIVOST_ANALIZ,
                                     LN_ZMOGLJIVOST_BESEDILA))) {
    *napaka = "no memory";
    return false;
  }
  besedilo->clear();
  std::int32_t zacetekStavka = 0;
  std::int32_t prviStavekPovedi = 0;
  // Records the words since zacetekStavka as one clause. With none, as for "--" at the start or
  // twice in a row, no empty clause is made; the start moves on either way.
  auto koncajStavek = [&]() -> bool {
    const std::int32_t n = p.m_SteviloBesed - zacetekStavka;
    if (n > 0) {
      p.m_StavekPrvaBeseda[p.m_SteviloStavkov] = zacetekStavka;
      p.m_StavekSteviloBesed[p.m_SteviloStavkov] = n;
      p.m_StavekOpis[p.m_SteviloStavkov] = 0;
      if (JeNapaka(p.DodajStavek())) return false;
    }
    zacetekStavka = p.m_SteviloBesed;
    return true;
  };
  // Closes the open clause first so its words belong to this sentence, then groups the clauses
  // since prviStavekPovedi the same way.
  auto koncajPoved = [&]() -> bool {
    if (!koncajStavek()) return false;
    const std::int32_t n = p.m_SteviloStavkov - prviStavekPovedi;
    if (n > 0) {
      p.m_PovedPrviStavek[p.m_SteviloPovedi] = prviStavekPovedi;
      p.m_PovedSteviloStavkov[p.m_SteviloPovedi] = n;
      p.m_PovedRazmerje[p.m_SteviloPovedi] = 0;
      if (JeNapaka(p.DodajPoved())) return false;
    }
    prviStavekPovedi = p.m_SteviloStavkov;
    return true;
  };

  std::size_t i = 0;
  // The <= bound processes a last line that has no trailing newline. A trailing newline only
  // yields an empty line, which is skipped.
  while (i <= opis.size()) {
    std::size_t konec = opis.find('\n', i);
    if (konec == std::string_view::npos) konec = opis.size();
    const std::string_view vrstica = opis.substr(i, konec - i);
    i = konec + 1;
    const auto polja = Polja(vrstica);
    if (polja.empty() || polja[0][0] == '#') continue;
    if (polja.size() == 1 && (polja[0] == "==" || polja[0] == "--")) {
      if (!(polja[0] == "==" ? koncajPoved() : koncajStavek())) {
        *napaka = "no memory";
        return false;
      }
      continue;
    }

    // All readings are parsed before the container is touched. On failure the partial analyses are
    // cleared and nothing of this token has been written.
    std::vector<Branje> branja(polja.size() - 1);
    for (std::size_t k = 1; k < polja.size(); ++k) {
      if (!PreberiBranje(zbirka, polja[k], &branja[k - 1], napaka)) {
        for (Branje& b : branja) PocistiAnalizo(b.analiza);
        return false;
      }
    }
    const std::int32_t t = p.m_SteviloBesed;
    // Capacity is checked before any slot of this token is written.
    if (p.m_SteviloAnaliz + static_cast<std::int32_t>(branja.size()) > p.m_KapacitetaAnaliz) {
      for (Branje& b : branja) PocistiAnalizo(b.analiza);
      *napaka = "too many analyses";
      return false;
    }
    if (!besedilo->empty()) besedilo->push_back(' ');
    const std::string_view zeton = polja[0];
    // m_SteviloBesed indexes the new token's slot, whose fields are all filled before DodajBesedo
    // commits it.
    p.m_BesedaZacetek[t] = static_cast<std::int32_t>(besedilo->size());
    p.m_BesedaDolzina[t] = static_cast<std::int32_t>(zeton.size());
    besedilo->append(zeton);
    // Only a token without readings can be punctuation, and then every one of its characters must
    // pass JeZnakLocila.
    bool locilo = branja.empty();
    for (char c : zeton) locilo = locilo && JeZnakLocila(c);
    p.m_BesedaLocilo[t] = locilo ? 1 : 0;
    p.m_BesedaVrsta[t] = 0;
    p.m_BesedaPrvaAnaliza[t] = p.m_SteviloAnaliz;
    p.m_BesedaSteviloAnaliz[t] = static_cast<std::int32_t>(branja.size());
    p.m_BesedaIzbranaAnaliza[t] = 0;
    p.m_BesedaPrednostnaVrednost[t] = 0;
    for (std::size_t k = 0; k < branja.size(); ++k) {
      // The last reading marked "*" wins; with none, the index stays 0, the first reading.
      if (branja[k].izbrana) p.m_BesedaIzbranaAnaliza[t] = static_cast<std::int32_t>(k);
      PocistiAnalizo(p.m_Analize[p.m_SteviloAnaliz]);
      p.m_Analize[p.m_SteviloAnaliz++] = branja[k].analiza;  // the array moves over
    }
    if (JeNapaka(p.DodajBesedo())) {
      *napaka = "no memory";
      return false;
    }
  }
  // Closes the last clause and sentence when the description does not end with "==".
  if (!koncajPoved()) {
    *napaka = "no memory";
    return false;
  }
  return true;
}
