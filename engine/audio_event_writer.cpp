// Samples and events of a finished sentence to the site.
#include "engine/audio_event_writer.h"

#include <algorithm>
#include <iterator>

#include "base/characters.h"
#include "engine/phone_ids.h"
#include "engine/site_notifier.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// Visemes of the codes 0 to 59.
constexpr unsigned char kVizemi[LYR_STEVILO_FONEMOV] = {
    0,  1,  1,  2,  21, 21, 21, 15, 15, 16,  // 0-9
    16, 19, 19, 19, 4,  4,  4,  4,  5,  5,   // 10-19
    18, 20, 12, 12, 6,  6,  6,  6,  6,  20,  // 20-29
    14, 14, 21, 21, 19, 19, 19, 8,  3,  3,   // 30-39
    3,  21, 21, 21, 13, 15, 16, 19, 19, 19,  // 40-49
    7,  7,  7,  18, 18, 7,  7,  15, 16, 0,   // 50-59
};

// SPVFEATURE_STRESSED for a stressed vowel of the inventory.
int Znacilnosti(T_LYRFONEM koda, bool poudarek) {
  int z = 0;
  const char* razredi = koda < LYR_STEVILO_FONEMOV ? RazrediFonema(koda) : nullptr;
  if (razredi && razredi[0] == 'V' && razredi[1] != 'n') z |= SPVFEATURE_STRESSED;
  if (poudarek) z |= SPVFEATURE_EMPHASIS;
  return z;
}

// A 32-bit event value, sign-extended as the platform's fields expect.
template <class T>
T Razsiri(std::uint32_t vrednost) {
  return static_cast<T>(static_cast<std::int64_t>(static_cast<std::int32_t>(vrednost)));
}

// A duration rounded to whole milliseconds, its low 16 bits; a negative
// one, or one that is no number or cannot be held, gives 0.
std::uint32_t Milisekunde(float trajanje) {
  const double zaokrozeno = double(trajanje) + 0.5;
  if (!(zaokrozeno >= 0 && zaokrozeno < 9.0e18)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(zaokrozeno)) & 0xFFFF;
}

const RLyrElFonem* NaslednjiFonem(const RLyrStopnja::T_VOZEL* vozel) {
  for (vozel = vozel->Naslednji; vozel; vozel = vozel->Naslednji) {
    if (const auto* f = dynamic_cast<const RLyrElFonem*>(vozel->Vrednost)) return f;
  }
  return nullptr;
}

}  // namespace

int DajVizem(T_LYRFONEM koda) { return koda < std::size(kVizemi) ? kVizemi[koda] : 0; }

void RLyrStZapisovalnikMS::Poslji(ISpTTSEngineSite* mesto, SPEVENTENUM dogodek,
                                  SPEVENTLPARAMTYPE vrsta, WPARAM w, LPARAM l) {
  SPEVENT e{};
  e.eEventId = static_cast<WORD>(dogodek);
  e.elParamType = static_cast<WORD>(vrsta);
  e.ulStreamNum = static_cast<ULONG>(Tok);
  e.ullAudioStreamOffset = Vzorcev * 2;
  e.wParam = w;
  e.lParam = l;
  mesto->AddEvents(&e, 1);  // a client that misses an event loses no audio
}

T_REZULTAT RLyrStZapisovalnikMS::Zapisi(ISpTTSEngineSite* mesto,
                                        RDinTabela<T_LYRVZOREC16M>& vzorci, float faktor) {
  T_LYRVZOREC16M* v = vzorci.Podatki();
  const std::uint64_t n = vzorci.Stevilo();
  // At 1 and above (and for a factor that is no number) the samples go as
  // they are; scaling happens in place.
  if (faktor < 1.0f) {
    faktor = std::max(faktor, 0.0f);
    for (std::uint64_t i = 0; i < n; ++i) v[i] = static_cast<T_LYRVZOREC16M>(v[i] * faktor);
  }
  // A write takes at most what a 32-bit count of bytes holds.
  constexpr std::uint64_t kNajvec = 0x40000000;
  for (std::uint64_t zapisano = 0; zapisano < n;) {
    const std::uint64_t kos = std::min(n - zapisano, kNajvec);
    ULONG bajtov = 0;
    if (FAILED(mesto->Write(v + zapisano, static_cast<ULONG>(kos * 2), &bajtov))) {
      return LYR_ZAPIS_ZAVRNJEN;
    }
    Vzorcev += std::min<std::uint64_t>(bajtov, kos * 2) / 2;
    zapisano += kos;
  }
  return 0;
}

T_REZULTAT RLyrStZapisovalnikMS::Obdelaj() {
  auto* obvestilnik = dynamic_cast<RLyrObvestilnikMS*>(Obvestilnik);
  ISpTTSEngineSite* mesto = obvestilnik ? obvestilnik->Mesto : nullptr;
  if (!mesto || !Elementi) return RLyrStopnja::Obdelaj();

  ULONGLONG zanimanje = 0;
  if (FAILED(mesto->GetEventInterest(&zanimanje))) zanimanje = 0;
  Zanimanje = zanimanje;
  auto zeli = [this](int dogodek) { return (Zanimanje >> dogodek) & 1; };

  std::uint64_t stevilo = 0;
  for (T_VOZEL* v = Elementi->Prvi(); v; v = v->Naslednji) ++stevilo;

  if (zeli(SPEI_SENTENCE_BOUNDARY)) {
    std::uint64_t zacetek = ~std::uint64_t{0};
    std::uint64_t konec = 0;
    for (T_VOZEL* v = Elementi->Prvi(); v; v = v->Naslednji) {
      if (const auto* b = dynamic_cast<const RLyrElBesedilo*>(v->Vrednost)) {
        zacetek = std::min(zacetek, b->Zacetek);
        konec = std::max(konec, b->Konec);
      }
    }
    // A sentence without text (what is left after the last sentence of a
    // text that ends in a control character, say) has no place in the
    // text: a client would select outside it. It is not announced.
    if (zacetek != ~std::uint64_t{0}) {
      if (Odseki) {
        const std::uint64_t z = Odseki->IzvorZacetka(zacetek);
        konec = std::max(z, Odseki->IzvorKonca(konec));
        zacetek = z;
      }
      const std::uint64_t dolzina = konec > zacetek ? konec - zacetek : 0;
      Poslji(mesto, SPEI_SENTENCE_BOUNDARY, SPET_LPARAM_IS_UNDEFINED, dolzina,
             static_cast<LPARAM>(zacetek));
    }
  }

  obvestilnik->NastaviObseg(0, static_cast<LONGLONG>(stevilo));
  T_REZULTAT r = 0;
  for (std::uint64_t i = 0; Trenutni; ++i) {
    obvestilnik->NastaviPolozaj(static_cast<LONGLONG>(i));
    if (obvestilnik->JePrekinjeno()) return LYR_PREKINJENO;
    RLyrElement* element = Trenutni->Vrednost;
    if (const auto* zaznamek = dynamic_cast<const RLyrElZaznamek*>(element)) {
      if (zeli(SPEI_TTS_BOOKMARK)) {
        BYTE zastavice = 0;
        // Read before the flags are passed on: they say the sign.
        const std::uint64_t velikost =
            PretvoriVStevilo(zaznamek->Ime.Podatki(), zaznamek->Ime.Dolzina(), 10, zastavice);
        const std::int64_t stevilka = PredznacenoStevilo(velikost, zastavice);
        Poslji(mesto, SPEI_TTS_BOOKMARK, SPET_LPARAM_IS_STRING, static_cast<WPARAM>(stevilka),
               reinterpret_cast<LPARAM>(zaznamek->Ime.Podatki()));
      }
    } else if (const auto* beseda = dynamic_cast<const RLyrElBeseda*>(element)) {
      if (zeli(SPEI_WORD_BOUNDARY)) {
        std::uint64_t zacetek = beseda->Zacetek, konec = beseda->Konec;
        if (Odseki) {
          zacetek = Odseki->IzvorZacetka(beseda->Zacetek);
          konec = beseda->Konec > beseda->Zacetek ? Odseki->IzvorKonca(beseda->Konec) : zacetek;
        }
        const std::uint64_t dolzina = konec > zacetek ? konec - zacetek : 0;
        Poslji(mesto, SPEI_WORD_BOUNDARY, SPET_LPARAM_IS_UNDEFINED, dolzina,
               static_cast<LPARAM>(zacetek));
      }
    } else if (const auto* fonem = dynamic_cast<const RLyrElFonem*>(element)) {
      const RLyrElFonem* naslednji = NaslednjiFonem(Trenutni);
      const T_LYRFONEM naslednjaKoda = naslednji ? naslednji->Fonem : FON_NIC;
      const std::uint32_t trajanje = Milisekunde(fonem->Trajanje);
      const std::uint32_t znacilnosti =
          static_cast<std::uint32_t>(Znacilnosti(fonem->Fonem, Stanje.Poudarek.Vklopljen != 0));
      if (zeli(SPEI_PHONEME)) {
        const std::uint32_t w = (trajanje << 16) | DajIdFona(naslednjaKoda);
        const std::uint32_t l = (znacilnosti << 16) | DajIdFona(fonem->Fonem);
        Poslji(mesto, SPEI_PHONEME, SPET_LPARAM_IS_UNDEFINED, Razsiri<WPARAM>(w),
               Razsiri<LPARAM>(l));
      }
      if (zeli(SPEI_VISEME)) {
        const std::uint32_t w = (trajanje << 16) | static_cast<std::uint32_t>(DajVizem(naslednjaKoda));
        const std::uint32_t l = (znacilnosti << 16) | static_cast<std::uint32_t>(DajVizem(fonem->Fonem));
        Poslji(mesto, SPEI_VISEME, SPET_LPARAM_IS_UNDEFINED, Razsiri<WPARAM>(w),
               Razsiri<LPARAM>(l));
      }
    } else if (auto* zvok = dynamic_cast<RLyrElZvocniZapis*>(element)) {
      const float faktor = Stanje.Glasnost.Faktor * obvestilnik->Glasnost.Faktor;
      if (Zapisi(mesto, zvok->Vzorci, faktor) < 0) return LYR_ZAPIS_ZAVRNJEN;
    }
    r = ObdelajElement();
    if (r < 0) return r;
  }
  return r;
}
