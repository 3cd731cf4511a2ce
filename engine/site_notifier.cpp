// The site notifier and the look-up in the platform's lexicons.
#include "engine/site_notifier.h"

#include <algorithm>
#include <cmath>

#include "synthesis/model/synthesis_codes.h"

namespace {

// Passed to GetPronunciations, so only Slovenian pronunciations are looked up.
constexpr LANGID kSlovenscina = 1060;

// Whether a pronunciation's part of speech agrees with a tag's first letter.
bool Ujema(SPPARTOFSPEECH vrsta, char prva) {
  // Only four parts of speech have a letter. Any other part, such as SPPS_Function, never matches,
  // so with a tag such pronunciations are passed over.
  switch (vrsta) {
    case SPPS_Noun: return prva == 'S';
    case SPPS_Verb: return prva == 'G';
    case SPPS_Modifier: return prva == 'R';
    case SPPS_Interjection: return prva == 'M';
    default: return false;
  }
}

}  // namespace

RLyrObvestilnikSlovar::~RLyrObvestilnikSlovar() = default;

T_REZULTAT RLyrObvestilnikSlovar::OdpriSlovar() {
  // A second call keeps the first lexicon and reports success with a separate code.
  if (Leksikon) return LYR_SLOVAR_ZE_ODPRT;
  if (FAILED(plat::CoCreateInstance(CLSID_SpLexicon, nullptr, CLSCTX_ALL, IID_ISpLexicon,
                                    reinterpret_cast<void**>(&Leksikon)))) {
    // A failed creation leaves Leksikon null, so DajFoneme goes to the base look-up; the function
    // still returns 0.
    Leksikon = nullptr;
  }
  Izgovorjave = {};
  return 0;
}

T_REZULTAT RLyrObvestilnikSlovar::ZapriSlovar() {
  // The pronunciation buffer, the word and the lexicon are each freed and reset, so a second call
  // does nothing more.
  plat::CoTaskMemFree(Izgovorjave.pvBuffer);
  Izgovorjave = {};
  plat::SysFreeString(Beseda);
  Beseda = nullptr;
  if (Leksikon) Leksikon->Release();
  Leksikon = nullptr;
  return 0;
}

T_REZULTAT RLyrObvestilnikSlovar::DajFoneme(RNizF& fonemi, const char16_t* besedilo,
                                             std::uint64_t dolzina, const char* oznaka) {
  if (!Leksikon || !besedilo) return RLyrObvestilnik::DajFoneme(fonemi, besedilo, dolzina, oznaka);
  std::uint64_t n = 0;
  while (n < dolzina && besedilo[n]) ++n;
  // SysAllocStringLen takes a UINT length, so a longer text cannot be passed.
  if (n > 0xFFFFFFFFu) return LYR_NAPAKA_POMNILNIK;
  BSTR nova = plat::SysAllocStringLen(besedilo, static_cast<UINT>(n));
  if (!nova) return LYR_NAPAKA_POMNILNIK;
  // The old word is freed only once the new one exists, so Beseda is never left dangling.
  plat::SysFreeString(Beseda);
  Beseda = nova;
  // Izgovorjave is handed in again on each call, and its buffer is freed only in ZapriSlovar. A
  // failure, such as a word that is not found, falls back to the base look-up.
  if (FAILED(Leksikon->GetPronunciations(Beseda, kSlovenscina, eLEXTYPE_USER | eLEXTYPE_APP,
                                         &Izgovorjave))) {
    return RLyrObvestilnik::DajFoneme(fonemi, besedilo, dolzina, oznaka);
  }
  const SPWORDPRONUNCIATION* izbrana = Izgovorjave.pFirstWordPronunciation;
  if (oznaka) {
    // With a tag, the first pronunciation of a matching part of speech is taken; without one, the
    // first pronunciation.
    while (izbrana && !Ujema(izbrana->ePartOfSpeech, oznaka[0])) {
      izbrana = izbrana->pNextWordPronunciation;
    }
  }
  if (!izbrana) return RLyrObvestilnik::DajFoneme(fonemi, besedilo, dolzina, oznaka);
  RNizFMS kode;
  // A negative result from the conversion is reported as a memory error.
  if (kode.PretvoriFoneme(izbrana->szPronunciation) < 0) return LYR_NAPAKA_POMNILNIK;
  fonemi.Nastavi(kode);
  // If fonemi did not take the whole code string, the call is reported as failed.
  return fonemi.Dolzina() == kode.Dolzina() ? 0 : LYR_NAPAKA_POMNILNIK;
}

RLyrObvestilnikMS::RLyrObvestilnikMS(ISpTTSEngineSite* mesto) : Mesto(mesto) {
  // This AddRef is paired with the Release in the destructor.
  if (Mesto) Mesto->AddRef();
  // The result is not checked: without a lexicon the notifier still works through the base
  // look-up.
  OdpriSlovar();
}

RLyrObvestilnikMS::~RLyrObvestilnikMS() {
  // Closed here because the base destructor does not close the lexicon.
  ZapriSlovar();
  if (Mesto) Mesto->Release();
}

bool RLyrObvestilnikMS::JePrekinjeno() {
  // While a skip is latched the site is not asked, so its later actions wait until PocistiSkok.
  if (SkokCaka) return true;
  if (!Mesto) return Prekinjeno;
  const DWORD dejanja = Mesto->GetActions();
  Prekinjeno = (dejanja & SPVES_ABORT) != 0;
  SkokCaka = false;
  SkokStevilo = 0;
  if (dejanja & SPVES_SKIP) {
    // A site that does not answer skips nothing, but the skip is still
    // reported as done, so it does not stay pending for ever.
    SPVSKIPTYPE vrsta = SPVST_SENTENCE;
    LONG stevilo = 0;
    // A failed query counts as a skip of 0, but the skip is still latched.
    if (FAILED(Mesto->GetSkipInfo(&vrsta, &stevilo))) stevilo = 0;
    SkokCaka = true;
    SkokStevilo = stevilo;
  }
  if (dejanja & SPVES_RATE) {
    LONG hitrost = 0;
    if (FAILED(Mesto->GetRate(&hitrost))) hitrost = 0;
    // The rate is clamped to −10..10, then mapped to 3^(r/10): 10 gives 3, −10 gives 1/3, 0 gives
    // 1 and 5 gives about 1.73.
    hitrost = std::clamp<LONG>(hitrost, -10, 10);
    Hitrost.Faktor = std::pow(3.0f, float(hitrost) / 10.0f);
  }
  if (dejanja & SPVES_VOLUME) {
    USHORT glasnost = 100;
    if (FAILED(Mesto->GetVolume(&glasnost))) glasnost = 100;
    // The volume is capped at 100 and scaled to 0..1, so 50 gives 0.5.
    glasnost = std::min<USHORT>(glasnost, 100);
    Glasnost.Faktor = float(glasnost) / 100.0f;
  }
  return Prekinjeno || SkokCaka;
}
