#include "synthesis/voice/voice_writer.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T>
void Dodaj(std::vector<BYTE>& v, T x) {
  BYTE b[sizeof(T)];
  std::memcpy(b, &x, sizeof(T));  // little-endian on every target we build for
  v.insert(v.end(), b, b + sizeof(T));
}

void DodajPolovico(std::vector<BYTE>& v, const T_LYRPISANAPOLOVICA& p) {
  Dodaj(v, p.Fonem);
  Dodaj(v, p.Perioda);
  Dodaj(v, static_cast<std::uint32_t>(p.Tocke.size()));
  for (std::uint64_t t : p.Tocke) Dodaj(v, t);
  Dodaj(v, static_cast<std::uint32_t>(p.Vzorci.size()));
  for (std::int16_t s : p.Vzorci) Dodaj(v, s);
}

}  // namespace

void RLyrPisecGlasa::DodajKos(std::uint32_t oznaka, const void* podatki, std::size_t dolzina) {
  Dodaj(m_Podatki, oznaka);
  Dodaj(m_Podatki, static_cast<std::uint32_t>(dolzina));
  const BYTE* b = static_cast<const BYTE*>(podatki);
  if (dolzina) m_Podatki.insert(m_Podatki.end(), b, b + dolzina);
}

void RLyrPisecGlasa::DodajModel(const BYTE* model, std::size_t dolzina) {
  std::vector<BYTE> v(dolzina, 0);
  std::memcpy(v.data(), model, std::min(dolzina, LYR_VELIKOST_MODELA));
  DodajKos(LYR_KOS_PRO, v.data(), v.size());
}

void RLyrPisecGlasa::DodajFormat(std::uint32_t frekvenca, std::uint8_t bitov,
                                 std::uint8_t kanalov, std::size_t dolzina) {
  std::vector<BYTE> v;
  Dodaj(v, frekvenca);
  Dodaj(v, bitov);
  Dodaj(v, kanalov);
  v.resize(std::min<std::size_t>(dolzina, v.size()));
  DodajKos(LYR_KOS_NDI, v.data(), v.size());
}

void RLyrPisecGlasa::DodajNabor(const std::vector<T_LYRPISANDIFON>& difoni) {
  std::vector<BYTE> v;
  Dodaj(v, static_cast<std::uint32_t>(difoni.size()));
  for (const T_LYRPISANDIFON& d : difoni) {
    DodajPolovico(v, d.Prva);
    DodajPolovico(v, d.Druga);
  }
  DodajKos(LYR_KOS_DIF, v.data(), v.size());
}

T_REZULTAT RLyrPisecGlasa::Zapisi(const char16_t* pot) const {
  RFizDatoteka datoteka;
  T_REZULTAT r = datoteka.Odpri(pot, DAT_NOVA);
  if (JeNapaka(r)) return r;
  if (datoteka.Pisi(m_Podatki.data(), m_Podatki.size()) != m_Podatki.size()) {
    r = datoteka.Stanje();
    if (!JeNapaka(r)) r = NAP_PISANJE;
  }
  const T_REZULTAT z = datoteka.Zapri();
  return JeNapaka(r) ? r : z;
}

T_LYRPISANDIFON PreprostDifon(std::uint8_t a, std::uint8_t b, std::uint32_t n,
                               std::uint32_t perioda, std::int16_t v) {
  T_LYRPISANDIFON d;
  for (T_LYRPISANAPOLOVICA* p : {&d.Prva, &d.Druga}) {
    p->Perioda = static_cast<float>(perioda);
    p->Vzorci.assign(n, v);
    if (perioda)
      for (std::uint64_t t = perioda / 2; t < n; t += perioda) p->Tocke.push_back(t);
  }
  d.Prva.Fonem = a;
  d.Druga.Fonem = b;
  return d;
}
