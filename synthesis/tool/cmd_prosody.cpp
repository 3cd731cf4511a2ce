// lyrovec-synth prosody: the text through the sentence analyser, the
// grapheme-to-phoneme stage and the prosody stage, printed as each word's
// phonemes with their durations and pitches.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "language/analysis/analysis_interface.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/prosody/prosody_stage.h"

// lyrovec_synth.cpp
bool PreberiBesedilo(const std::string& ime, std::string* besedilo);
std::string ZakajNiLeksikona(const std::string& mapa);
std::string ZakajNiGlasu(const std::string& glas, const char* manjka);

namespace {

std::string Utf8(const RNizU& s) { return plat::Utf8FromUtf16(std::u16string(s.Podatki(), s.Dolzina())); }

// Prints one sentence's elements in list order. Text is shown quoted and a clause as "clause". A
// syllable element prints nothing itself; it only marks the next phoneme with "|". A phoneme shows
// its notation, or "?" when ZapisFonema gives none, then its duration in ms and its pitch in Hz.
void IzpisiPoved(RLyrPoved& poved, int n) {
  std::printf("sentence %d\n", n);
  bool zlog = false;
  for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
    const RLyrElement* e = v->Vrednost;
    if (auto* b = dynamic_cast<const RLyrElBesedilo*>(e)) {
      std::printf("  \"%s\"\n", Utf8(b->Besedilo).c_str());
    } else if (dynamic_cast<const RLyrElStavek*>(e)) {
      std::printf("  clause\n");
    } else if (dynamic_cast<const RLyrElZlog*>(e)) {
      zlog = true;
    } else if (auto* f = dynamic_cast<const RLyrElFonem*>(e)) {
      const char* z = ZapisFonema(f->Fonem);
      std::printf("    %c %-4s %7.1f ms %6.1f Hz\n", zlog ? '|' : ' ', z ? z : "?", f->Trajanje,
                  f->Visina);
      // The flag is cleared here so that only the first phoneme after a syllable element carries
      // the bar.
      zlog = false;
    }
  }
}

}  // namespace

// Any argument that is not a recognised option joins the text with one space. This includes an
// option given last without its value, so a trailing "-v" becomes text.
int UkazProzodija(int argc, char** argv) {
  std::string mapa;
  if (const char* m = std::getenv("LYR_LEXICON_DIR"); m && *m) mapa = m;
  std::string glas = "Lyrovec.lyr";
  std::string besedilo;
  bool nacin3 = false;
  float hitrost = 1.0f;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "-l" || a == "--lexicon") && i + 1 < argc) {
      mapa = argv[++i];
    } else if ((a == "-v" || a == "--voice") && i + 1 < argc) {
      glas = argv[++i];
    } else if ((a == "-r" || a == "--rate") && i + 1 < argc) {
      // strtof is given no end pointer, so a rate that is not a number reads as 0.
      hitrost = std::strtof(argv[++i], nullptr);
    } else if (a == "-3") {
      nacin3 = true;
    } else if (a == "-f" && i + 1 < argc) {
      if (!PreberiBesedilo(argv[++i], &besedilo)) return 1;
    } else {
      if (!besedilo.empty()) besedilo += ' ';
      besedilo += a;
    }
  }
  // The default is applied after parsing, so an empty "-l" value also falls back to the current
  // folder.
  if (mapa.empty()) mapa = ".";

  auto prozodija = std::make_unique<RLyrStProzodija>();
  prozodija->Pot.Nastavi(plat::Utf16FromUtf8(glas).c_str());
  // The prosody model is opened before the runtime is started, so a missing voice fails without
  // any ZJTZacni/ZJTKoncaj pair.
  const T_REZULTAT glasOdprt = prozodija->Odpri();
  if (JeNapaka(glasOdprt)) {
    std::fprintf(stderr, "lyrovec-synth: no prosody model in %s (0x%08X)\n",
                 ZakajNiGlasu(glas, "prosody model").c_str(), static_cast<unsigned>(glasOdprt));
    return 1;
  }

  const T_REZULTAT zacetek = ZJTZacni(nullptr, plat::Utf16FromUtf8(mapa).c_str(), 1);
  auto analizator = std::make_unique<RLyrAnalizator>();
  // Each open runs only if everything before it succeeded. The first failing result is carried
  // through to g2pOdprt, so the single message reports that code.
  const T_REZULTAT odprto = JeNapaka(zacetek) ? zacetek : analizator->Odpri();
  auto besednik = std::make_unique<RLyrStBesednik>();
  const T_REZULTAT normOdprt = JeNapaka(odprto) ? odprto : besednik->Odpri();
  RLyrStGraFon graFon;
  const T_REZULTAT g2pOdprt = JeNapaka(normOdprt) ? normOdprt : graFon.Odpri();
  int koda = 0;
  if (JeNapaka(g2pOdprt)) {
    std::fprintf(stderr, "lyrovec-synth: no analyser over %s (0x%08X)\n", ZakajNiLeksikona(mapa).c_str(),
                 static_cast<unsigned>(g2pOdprt));
    koda = 1;
  } else {
    // "-3" selects analyser mode 1; otherwise mode 0 is used.
    analizator->Nacin = nacin3 ? 1 : 0;
    const std::u16string besedilo16 = plat::Utf16FromUtf8(besedilo);
    analizator->Besedilo.Nastavi(besedilo16.data(), besedilo16.size());
    RLyrObvestilnik obvestilnik;
    // The rate factor is set on the notifier, which is handed to every stage with each sentence.
    obvestilnik.Hitrost.Faktor = hitrost;
    for (int n = 1;; ++n) {
      RLyrPoved poved;
      T_REZULTAT r = analizator->Analiziraj(&poved, &obvestilnik);
      if (r == LYR_KONEC_BESEDILA) break;
      // korak always names the last step started, so the failure message names the stage whose
      // result is reported.
      const char* korak = "the analysis";
      if (!JeNapaka(r)) {
        korak = "the normaliser";
        r = besednik->NastaviVhod(&poved, &obvestilnik);
        if (!JeNapaka(r)) r = besednik->Obdelaj();
      }
      if (!JeNapaka(r)) {
        korak = "grapheme-to-phoneme";
        r = graFon.NastaviVhod(&poved, &obvestilnik);
        if (!JeNapaka(r)) r = graFon.Obdelaj();
      }
      if (!JeNapaka(r)) {
        korak = "prosody";
        r = prozodija->NastaviVhod(&poved, &obvestilnik);
        if (!JeNapaka(r)) r = prozodija->Obdelaj();
      }
      if (JeNapaka(r)) {
        std::fprintf(stderr, "lyrovec-synth: %s failed (0x%08X)\n", korak, static_cast<unsigned>(r));
        koda = 1;
        break;
      }
      IzpisiPoved(poved, n);
    }
  }
  // Every stage is closed even if its open was skipped. The runtime is ended only if ZJTZacni
  // succeeded, and the prosody model, opened first, is closed last.
  graFon.Zapri();
  besednik->Zapri();
  analizator->Zapri();
  if (!JeNapaka(zacetek)) ZJTKoncaj();
  prozodija->Zapri();
  return koda;
}
