#include "synthesis/voice/voice_writer.h"

#include <algorithm>
#include <cstring>

#include "synthesis/model/phonemes.h"
#include "synthesis/voice/prosody_model.h"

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

void VzorcniModelProzodije(BYTE (&model)[LYR_VELIKOST_MODELA]) {
  namespace mp = model_prozodije;
  auto f = [&](std::size_t o, float v) { std::memcpy(model + o, &v, 4); };
  auto i = [&](std::size_t o, std::int32_t v) { std::memcpy(model + o, &v, 4); };
  std::memset(model, 0, LYR_VELIKOST_MODELA);
  f(mp::kHitrost, 1.0f);
  for (T_LYRFONEM h = 0; h < LYR_STEVILO_FONEMOV; ++h) {
    // d0..d3 and p0..p3 by kind: a stressed vowel's columns are the word
    // classes (class 1 stressed first, class 1 later, class 2 long, class 2
    // short); an unstressed vowel's the places (before the stress in a word
    // ending in a vowel, or a consonant; after it in two syllables, else);
    // a consonant's d0 before a vowel or at the end, d1 before a consonant.
    const char* r = RazrediFonema(h);
    std::uint32_t minimum = 20;
    float d[4] = {70, 55, 70, 55}, p[4] = {0, 0, 0, 0};
    if (r && r[0] == 'V' && r[1] == 'a') {
      minimum = 60;
      d[0] = 130; d[1] = 120; d[2] = 140; d[3] = 140;
      p[0] = p[1] = p[2] = p[3] = 122;
    } else if (r && r[0] == 'V' && r[1] == 'c') {
      minimum = 45;
      d[0] = 90; d[1] = 85; d[2] = 95; d[3] = 95;
      p[0] = p[1] = p[2] = p[3] = 120;
    } else if (r && r[0] == 'V') {
      minimum = 35;
      d[0] = 60; d[1] = 60; d[2] = 70; d[3] = 60;
      p[0] = p[1] = p[2] = p[3] = 110;
    } else if (h == FON_PREMOR || h == FON_NIC) {
      minimum = 0;
      d[0] = d[1] = d[2] = d[3] = 0;
    }
    std::memcpy(model + mp::Zapis(h) + mp::kZapisMinimum, &minimum, 4);
    for (int k = 0; k < 4; ++k) {
      f(mp::Zapis(h) + mp::kZapisTrajanja + 4 * k, d[k]);
      f(mp::Zapis(h) + mp::kZapisVisine + 4 * k, p[k]);
    }
  }
  f(mp::kReferencnoTrajanje, 350.0f);
  f(mp::kEksponent, 0.4f);
  f(mp::kUtez, 0.5f);
  model[mp::kNacinTrajanj] = 1;
  // Accents: class 1 type 1 s, s+1, s+2; type 2 s, s+1; the same of two
  // syllables in accent mode 4; class 2 type 2, (unread), type 1, (unread).
  const std::int32_t naglasi[11] = {15, 5, 0, 5, 10, 5, 10, 8, 0, 12, 0};
  for (int k = 0; k < 11; ++k) i(mp::kNaglasi + 4 * k, naglasi[k]);
  model[mp::kNacinNaglasa] = 4;
  for (std::size_t o : {mp::kFaktorNezvocnikov, mp::kFaktorSamoglasnikov, mp::kPremoriHitreje,
                        mp::kPremoriPocasneje, mp::kMinimumSamoglasnikov, mp::kMinimumNezvocnikov})
    f(o, 1.0f);
  f(mp::kKoncnoDaljsanje, 1.3f);
  for (std::size_t c = 0; c < mp::kStevRazredovLocil; ++c) {
    float premor = 100.0f;
    switch (c) {
      case 1: premor = 150.0f; break;                               // white space
      case 2: premor = 250.0f; break;                               // ,
      case 3: case 4: case 5: case 6: case 7: case 8: premor = 450.0f; break;  // . ? ! and kin
      case 9: premor = 350.0f; break;                               // ;
      case 10: case 11: premor = 300.0f; break;                     // : ...
      default: break;
    }
    f(mp::kPremori + 4 * c, premor);
  }
  const float meje[4] = {30, 40, 25, 35};
  for (int k = 0; k < 4; ++k) f(mp::kMejeTona + 4 * k, meje[k]);
  // x raises the first word's vowels and lowers the last's; y and z are
  // the pitches of a word's first and last consonant.
  const float polozaj[3][3] = {{8, 112, 104}, {0, 108, 100}, {-8, 104, 96}};
  for (int p = 0; p < 3; ++p)
    for (int k = 0; k < 3; ++k) f(mp::kPolozajniToni + 12 * p + 4 * k, polozaj[p][k]);
  i(mp::kKoncniNaglas, -10);
  model[mp::kIntonacija] = 1;
  // f0, rise to the focus, change to the end, focus and after-focus
  // duration, emphasis: 0 statement, 1 ";", 2 "," and white space, 3 "!",
  // 4 "?". The change to the end is reached only at the end of the
  // domain's last pause, so the voiced end of a clause gets about a third
  // of it.
  const float konture[5][6] = {
      {1.0f, 0.08f, -0.6f, 1.15f, 1.0f, 1.15f},
      {1.0f, 0.05f, -0.3f, 1.1f, 1.0f, 1.15f},
      {1.0f, 0.05f, 0.5f, 1.1f, 1.0f, 1.15f},
      {1.0f, 0.2f, -0.7f, 1.2f, 1.0f, 1.2f},
      {1.0f, 0.0f, 0.8f, 1.1f, 1.0f, 1.15f},
  };
  for (int a = 0; a < 5; ++a)
    for (int k = 0; k < 6; ++k) f(mp::kKonture + 24 * a + 4 * k, konture[a][k]);
}
