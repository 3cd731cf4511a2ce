#include "lexicon_fixture.h"

#include <cstring>

namespace {

using V = T_ZLZVREDNOST;

void Osnova(T_ZLZVSEBINA& v) {
  v.besedila = {"pet#pet", "p&eacute;ti#peti", "p&eacute;ti#5."};
  v.besede = {
      {"pet", {{0, "Kgmeib----mr", 0, {}}, {0, "Kgmetb----mr", 0, {}}}},
      {"peti", {{1, "Kvmeibd", 1, {}}}},
      {"5.", {{1, "Kvmeiad", 2, {}}}},
  };
  v.gesla.resize(3);
  v.gesla[0].besedilo = "pet'5";
  v.gesla[0].paradigma = 0;
  v.gesla[1].besedilo = "peti'5";
  v.gesla[1].paradigma = 1;
  v.gesla[1].razred = 1;
  v.gesla[2].besedilo = "pet peti";
  v.paradigme.resize(2);
  v.paradigme[0].lema = "pet";
  v.paradigme[0].oblike = {{3, "", {"Kgmeib----mr", "Kgmetb----mr"}}, {3, "ih", {"Kgm-rb----mr"}}};
  v.paradigme[1].lema = "peti";
  v.paradigme[1].oblike = {{4, "", {"Kvmeibd"}}, {3, "ega", {"Kvmerb"}}};
  v.leme = {{'K', "pet", 0}, {'K', "peti", 1}};
}

}  // namespace

T_ZLZVSEBINA TriBesede() {
  T_ZLZVSEBINA v;
  Osnova(v);
  v.oznake = {"Is", "Ip", "Io"};
  v.besedVVedru = 1;
  v.lemVVedru = 1;

  v.besede[0].analize[0].znacilke = {0};

  T_ZLZGESLO& pet = v.gesla[0];
  pet.znake = 5;
  pet.zDodatkom = true;
  pet.dodatek = 3;
  pet.dodatnaBeseda = V::Stevilo(0x1234);
  T_ZLZIZRAZ izraz;
  izraz.izraz = 2;
  izraz.predloga = "Kg0--b";
  izraz.znacilke = {0};
  izraz.besede = {{0, 0, "Kg0--b"}, {1, 1, "Kv0--b"}};
  izraz.variante = {{2, {1}}};
  pet.izrazi = {izraz};

  T_ZLZGESLO& peti = v.gesla[1];
  peti.zKomponentami = true;
  peti.prva = V::Stevilo(1);
  peti.druga = V::Paradigma(0);
  peti.komponente = {{1, 2, V::Geslo(0), V::Oznaka("Kg"), V::Stevilo(7)}};

  v.paradigme.resize(5);
  T_ZLZPARADIGMA& sestavljenka = v.paradigme[2];
  sestavljenka.vrsta = LN_PARADIGMA_SESTAVLJENKA;
  sestavljenka.lema = "pet peti";
  sestavljenka.predloga = "Kg0";
  sestavljenka.deli = {{0, 0, "Kg0"}, {1, 1, "Kv0"}};
  T_ZLZPARADIGMA& pari = v.paradigme[3];
  pari.vrsta = LN_PARADIGMA_PARI;
  pari.lema = "pet";
  pari.pari = {{V::Paradigma(0), V::Stevilo(5)}};
  T_ZLZPARADIGMA& zveza = v.paradigme[4];
  zveza.vrsta = LN_PARADIGMA_ZVEZA;
  zveza.lema = "pet dni";
  zveza.zastavice = 0x1000;
  zveza.pregibnaParadigma = 0;
  zveza.komponente = {{0, 1, V::Stevilo(2), V::Stevilo(3), V::Stevilo(4)}};
  v.leme.push_back({'K', "pet peti", 2});

  v.znacilke.resize(2);
  T_ZLZZNACILKA& z = v.znacilke[0];
  z.b0 = 1;
  z.u1 = V::Stevilo(2);
  z.b5 = 3;
  z.u6 = V::Geslo(1);
  z.u10 = V::Besedilo(0);
  z.u14 = V::Oznaka("Kg");
  z.seznam = {V::Stevilo(7)};
  z.pari = {{V::Stevilo(8), V::Geslo(0)}};
  z.besedilo = "&scaron;tevnik";
  v.znacilke[1].besedilo = "vrstilni";

  v.vrednostiGlave = {11, 22, 33};
  v.rezervirano = {0xAB, 0xCD};

  T_ZLZSLOVAR s;
  s.niz = std::string("pet\0five\0", 9);
  s.st = {{0, 4}};
  s.ge = {{V::Geslo(0), V::Stevilo(0xFFFFFFFF), -1, 4}};
  s.zv = {{1, {V::Geslo(1), V::Oznaka("Kvmeibd")}, 0, -1}};
  s.si = {{1, 5, 6}};
  s.sk = {{0, 1, 0, 1}};
  s.skBesede = {{0, 0}};
  s.skRezultati = {{1, 0, V::Oznaka("Kgmeib----mr")}};
  T_ZLZSLOVAR::AN vzorec{};
  std::strcpy(vzorec.ime, "PET");
  vzorec.stevilo = 1;
  std::strcpy(vzorec.besedila[0], "pet");
  vzorec.oznake[0] = V::Oznaka("Kg");
  vzorec.gesla[0] = V::Geslo(0);
  for (int i = 1; i < 5; ++i) vzorec.oznake[i] = V::Stevilo(0xFFFFFFFF);
  s.an = {vzorec};
  v.slovar = s;
  return v;
}

T_ZLZVSEBINA TriBesedeGole() {
  T_ZLZVSEBINA v;
  Osnova(v);
  v.zastavice = 0;
  return v;
}
