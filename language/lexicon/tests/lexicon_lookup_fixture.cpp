#include "lexicon_lookup_fixture.h"

#include <cstring>
#include <string>

using namespace iskanje;

T_ZLZVSEBINA LeksikonZaIskanje() {
  using V = T_ZLZVREDNOST;
  T_ZLZVSEBINA v;
  v.besedVVedru = 2;
  v.lemVVedru = 1;
  v.besedila = {"p&eacute;t#pet", "&scaron;&oacute;la#&scaron;ola", "d&oacute;ber#dober",
                "d&aacute;n#dan", "j&aacute;z#jaz"};

  v.znacilke.resize(7);
  T_ZLZZNACILKA& f0 = v.znacilke[0];
  f0.b0 = 1;
  f0.u1 = V::Stevilo(2);
  f0.b5 = 3;
  f0.u6 = V::Stevilo(4);
  f0.u10 = V::Stevilo(5);
  f0.u14 = V::Stevilo(6);
  f0.seznam = {V::Stevilo(7), V::Stevilo(8), V::Stevilo(9)};
  f0.pari = {{V::Stevilo(10), V::Stevilo(11)}, {V::Stevilo(12), V::Stevilo(13)}};
  f0.besedilo = "&scaron;tevnik";
  for (int i = 1; i < 7; ++i) v.znacilke[i].besedilo = "z" + std::to_string(i);

  v.gesla.resize(kStevilo);
  auto Postavi = [&](Geslo g, const char* besedilo, int paradigma = -1) -> T_ZLZGESLO& {
    v.gesla[g].besedilo = besedilo;
    v.gesla[g].paradigma = paradigma;
    return v.gesla[g];
  };
  T_ZLZGESLO& pet = Postavi(kPet, "pet'5", pPet);
  pet.znake = 5;
  pet.razred = 1;
  pet.zDodatkom = true;
  pet.dodatek = 3;
  pet.dodatnaBeseda = V::Stevilo(0x1234);
  Postavi(kSola, "&scaron;ola", pSola);
  Postavi(kJaz, "jaz+osebni");
  T_ZLZGESLO& minus = Postavi(kMinus, "minus");
  minus.razred = 2;
  minus.zKomponentami = true;
  minus.prva = V::Stevilo(0xA1);
  minus.druga = V::Stevilo(0xA2);
  for (int i = 0; i < 10; ++i) {
    minus.komponente.push_back({static_cast<BYTE>(i), static_cast<BYTE>(100 + i),
                                V::Stevilo(1000 + i), V::Stevilo(2000 + i), V::Stevilo(3000 + i)});
  }
  T_ZLZGESLO& dober = Postavi(kDober, "dober", pDober);
  Postavi(kDan, "dan", pDan);
  Postavi(kDoberDan, "dober dan");
  Postavi(kDoberDanVsem, "dober dan vsem");
  Postavi(kVarianta3, "dober dan vsem (v)");
  Postavi(kVsem, "ves");
  Postavi(kVarianta2, "dober dan (v)");
  Postavi(kGlagolski, "dobrodanovati");
  Postavi(kJe, "biti (v)");
  Postavi(kOna, "ona/onadva");
  Postavi(kSe, "&scaron;e");

  // Three words, passed over when only two are left; its variant list
  // must be stepped over to reach the next record.
  T_ZLZIZRAZ tri;
  tri.izraz = kDoberDanVsem;
  tri.predloga = "Somei---e";
  tri.znacilke = {0};
  tri.besede = {{kDober, 0, "P"}, {kDan, 0, "S"}, {kVsem, 0, "Z"}};
  tri.variante = {{kVarianta3, {1}}};
  // The adjective binds the case; the first word wants a capital.
  T_ZLZIZRAZ dva;
  dva.izraz = kDoberDan;
  dva.predloga = "Pkoz-0";
  dva.znacilke = {0, 1, 2, 3, 4, 5};
  dva.besede = {{kDober, 1, "Pkome0"}, {kDan, 0, "Some0"}};
  dva.variante = {{kVarianta2, {2}}};
  // Both readings of "dan" fit; each has a second reading by the rewrite.
  T_ZLZIZRAZ glagol;
  glagol.izraz = kGlagolski;
  glagol.predloga = "Gpn";
  glagol.besede = {{kDober, 0, "P"}, {kDan, 0, "S"}};
  dober.izrazi = {tri, dva, glagol};

  v.paradigme.resize(pStevilo);
  auto Tabela = [&](Paradigma p, const char* lema, std::vector<T_ZLZOBLIKA> oblike) {
    v.paradigme[p].lema = lema;
    v.paradigme[p].oblike = std::move(oblike);
  };
  Tabela(pPet, "pet",
         {{3, "", {"Kgmeib----mr", "Kgmetb----mr"}},
          {3, "ih", {"Kgm-rb----mr", "Kgm-mb----mr"}},
          {3, "im", {"Kgm-db----dr"}}});
  // "&scaron;ola" is eleven characters; a guessed form comes first.
  Tabela(pSola, "&scaron;ola",
         {{8, "olca", {"Sozei---e---------x"}},
          {8, "ola", {"Sozei---e"}},
          {10, "e", {"Sozer---e", "Sozmi---m"}},
          {10, "i", {"Sozed---e", "Sozem---e"}},
          {10, "o", {"Sozet---e", "Sozeo---e"}}});
  Tabela(pDober, "dober", {{5, "", {"Pkomein"}}, {2, "brega", {"Pkomer", "Pkoser"}}});
  Tabela(pDan, "dan", {{3, "", {"Somei---e", "Somet--ne"}}, {1, "neva", {"Somer---e"}}});
  Tabela(pBiti, "biti", {{4, "", {"Gpn-----------n"}}, {0, "sem", {"Gvpspe--n-----n"}}});
  Tabela(pBitiBo, "biti", {{4, "", {"Gpn-----------n"}}, {0, "bo", {"Gpppte--n-----n"}}});
  Tabela(pDolga, "dolga", {{5, std::string(2000, 'a'), {"Somei---e"}}});

  T_ZLZPARADIGMA& s = v.paradigme[pSestavljenka];
  s.vrsta = LN_PARADIGMA_SESTAVLJENKA;
  s.lema = "dober dan";
  s.predloga = "S-m-0";
  s.deli = {{pDober, 1, "Pkome0"}, {pDan, 0, "Some0"}};
  T_ZLZPARADIGMA& z = v.paradigme[pZanka];
  z.vrsta = LN_PARADIGMA_SESTAVLJENKA;
  z.lema = "zanka";
  z.predloga = "S";
  z.deli = {{pZanka, 0, "S"}};
  T_ZLZPARADIGMA& zl = v.paradigme[pSestavljenkaZlomljena];
  zl.vrsta = LN_PARADIGMA_SESTAVLJENKA;
  zl.lema = "dober dolga";
  zl.predloga = "S-m-0";
  zl.deli = {{pDober, 0, "Pkome0"}, {pDolga, 0, "Some0"}};

  auto Zveza = [&](Paradigma p, DWORD zastavice, int pregibna) {
    v.paradigme[p].vrsta = LN_PARADIGMA_ZVEZA;
    v.paradigme[p].lema = "pet dni";
    v.paradigme[p].zastavice = zastavice;
    v.paradigme[p].pregibnaParadigma = pregibna;
    v.paradigme[p].komponente = {{7, 8, V::Stevilo(9), V::Stevilo(10), V::Stevilo(11)}};
  };
  Zveza(pZveza, 0, pPet);
  Zveza(pZvezaNepregibna, 0x1000, pPet);
  Zveza(pZvezaPari, 0, pPari);
  T_ZLZPARADIGMA& pari = v.paradigme[pPari];
  pari.vrsta = LN_PARADIGMA_PARI;
  pari.lema = "pet";
  pari.pari = {{V::Paradigma(pPet), V::Stevilo(5)}, {V::Stevilo(1), V::Stevilo(2)}};

  v.leme = {{'K', "pet", pPet},     {'S', "&scaron;ola", pSola}, {'P', "dober", pDober},
            {'S', "dan", pDan},     {'G', "biti", pBiti},        {'G', "biti", pBitiBo},
            {'S', "dober dan", pSestavljenka}};

  v.besede = {
      {"pet", {{kPet, "Kgmeib----mr", bPet, {0}}, {kPet, "Kgmetb----mr", bPet, {}}}},
      {"petih", {{kPet, "Kgm-rb----mr", bPet, {}}}},
      {"5", {{kPet, "Kgmeia----mr", bPet, {}}}},
      {"&scaron;ola", {{kSola, "Sozei---e", bSola, {}}}},
      {"&scaron;olo", {{kSola, "Sozet---e", bSola, {}}, {kSola, "Sozeo---e", bSola, {}}}},
      {"jaz", {{kJaz, "Zop-ei--n-s------e-", bJaz, {}}}},
      {"minus", {{kMinus, "Somei---e", -1, {}}}},
      {"dober", {{kDober, "Pkomein", bDober, {}}}},
      {"dan", {{kDan, "Somei---e", bDan, {}}, {kDan, "Somet--ne", bDan, {}}}},
      {"vsem", {{kVsem, "Zn-mmd----p", -1, {}}}},
      {"je", {{kJe, "Gvpste--n-----n", -1, {}}, {kOna, "Zotzer--k-s", -1, {1, 2, 3, 4, 5, 6}}}},
      {"&scaron;e", {{kSe, "L", -1, {1, 2, 3, 4, 5}}}},
  };
  v.vrednostiGlave.assign(30, 0);
  v.vrednostiGlave[26] = 2600;

  // The shipped dictionary, compiled into the file.
  T_ZLZSLOVAR d;
  d.niz = std::string("pet\0five\0prilozen\0", 18);
  d.st = {{0, 4}};
  d.ge = {{V::Geslo(kPet), V::Stevilo(0xFFFFFFFF), -1, 9}};
  d.si = {{1, 5, 6}};
  T_ZLZSLOVAR::AN vzorec{};
  std::strcpy(vzorec.ime, "PET");
  vzorec.stevilo = 1;
  std::strcpy(vzorec.besedila[0], "pet");
  vzorec.oznake[0] = V::Oznaka("Kg");
  vzorec.gesla[0] = V::Geslo(kPet);
  for (int i = 1; i < 5; ++i) vzorec.oznake[i] = V::Stevilo(0xFFFFFFFF);
  d.an = {vzorec};
  v.slovar = d;
  return v;
}
