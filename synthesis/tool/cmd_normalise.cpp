// lyrovec-synth normalise: runs text through the sentence analyser and the
// text normaliser and prints, for each token, the words it became.
//
//   lyrovec-synth normalise [-l DIR] [-p] [-s] [-o NAME=0|1]... [-f FILE | TEXT...]
//
// A word prints as its form (or its text), a letter name given only as
// phonemes as "[notation]", a pause as "|", punctuation kept as a pause as
// "<text>".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "language/analysis/analysis_interface.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"

int UkazNormaliziraj(int argc, char** argv);
// lyrovec_synth.cpp
bool PreberiBesedilo(const std::string& ime, std::string* besedilo);
std::string ZakajNiLeksikona(const std::string& mapa);

namespace {

struct T_ZETON {
  std::uint64_t zacetek, konec;
  std::string besedilo;
  std::string besede;
};

std::string Utf8(const RNizU& n) {
  return plat::Utf8FromUtf16(std::u16string_view(n.Podatki(), n.Dolzina()));
}

// How one element of the normalised sentence reads.
std::string Beseda(const RLyrElement& e) {
  if (const auto* w = dynamic_cast<const RLyrElBeseda*>(&e)) {
    if (!w->Oblika.Prazen()) return Utf8(w->Oblika);
    if (!w->Besedilo.Prazen()) return Utf8(w->Besedilo);
    std::string s = "[";
    for (std::uint64_t i = 0; i < w->Fonemi.Dolzina() && w->Fonemi[i]; ++i) {
      if (i) s += ' ';
      const char* z = ZapisFonema(w->Fonemi[i]);
      s += z ? z : "?";
    }
    return s + "]";
  }
  if (const auto* l = dynamic_cast<const RLyrElLocilo*>(&e)) {
    if (l->Razred == RAZ_PRESLEDEK && l->Besedilo.Dolzina() == 1 && l->Besedilo[0] == u' ')
      return "|";
    return "<" + Utf8(l->Besedilo) + ">";
  }
  return "";
}

bool NastaviMoznost(RLyrStBesednik& s, const std::string& m) {
  const std::size_t enacaj = m.find('=');
  if (enacaj == std::string::npos) return false;
  const std::string ime = m.substr(0, enacaj);
  const BYTE v = m.substr(enacaj + 1) == "0" ? 0 : 1;
  struct {
    const char* ime;
    BYTE* polje;
  } moznosti[] = {{"BeriRimskaStevila", &s.BeriRimskaStevila},
                  {"BeriDatume", &s.BeriDatume},
                  {"BeriMesecePoimensko", &s.BeriMesecePoimensko},
                  {"BeriUre", &s.BeriUre},
                  {"BeriElNaslove", &s.BeriElNaslove},
                  {"BeriTelStevilke", &s.BeriTelStevilke},
                  {"BeriMonetarneZapise", &s.BeriMonetarneZapise}};
  for (auto& o : moznosti)
    if (ime == o.ime) {
      *o.polje = v;
      return true;
    }
  return false;
}

}  // namespace

int UkazNormaliziraj(int argc, char** argv) {
  std::string mapa;
  if (const char* m = std::getenv("LYR_LEXICON_DIR"); m && *m) mapa = m;
  if (mapa.empty()) mapa = ".";
  std::string besedilo;
  auto stopnja = std::make_unique<RLyrStBesednik>();
  BYTE locila = 0, crkovanje = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "-l" || a == "--lexicon") && i + 1 < argc) {
      mapa = argv[++i];
    } else if (a == "-p") {
      locila = 1;
    } else if (a == "-s") {
      crkovanje = 1;
    } else if (a == "-o" && i + 1 < argc) {
      if (!NastaviMoznost(*stopnja, argv[++i])) {
        std::fprintf(stderr, "lyrovec-synth: unknown option %s\n", argv[i]);
        return 2;
      }
    } else if (a == "-f" && i + 1 < argc) {
      if (!PreberiBesedilo(argv[++i], &besedilo)) return 1;
    } else {
      if (!besedilo.empty()) besedilo += ' ';
      besedilo += a;
    }
  }

  const T_REZULTAT zagon = ZJTZacni(nullptr, plat::Utf16FromUtf8(mapa).c_str(), 1);
  struct Konec {
    ~Konec() { ZJTKoncaj(); }
  } konec;
  (void)zagon;
  auto analizator = std::make_unique<RLyrAnalizator>();
  T_REZULTAT r = analizator->Odpri();
  if (!JeNapaka(r)) r = stopnja->Odpri();
  if (JeNapaka(r)) {
    analizator->Zapri();
    std::fprintf(stderr, "lyrovec-synth: no analyser over %s (0x%08X)\n", ZakajNiLeksikona(mapa).c_str(),
                 static_cast<unsigned>(r));
    return 1;
  }
  const std::u16string besedilo16 = plat::Utf16FromUtf8(besedilo);
  analizator->Besedilo.Nastavi(besedilo16.data(), besedilo16.size());

  RLyrObvestilnik obvestilnik;
  int koda = 0;
  for (;;) {
    RLyrPoved poved;
    r = analizator->Analiziraj(&poved, &obvestilnik);
    if (r == LYR_KONEC_BESEDILA) break;
    if (JeNapaka(r)) {
      std::fprintf(stderr, "lyrovec-synth: the analysis failed (0x%08X)\n",
                   static_cast<unsigned>(r));
      koda = 1;
      break;
    }
    std::vector<T_ZETON> zetoni;
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji)
      if (const auto* b = dynamic_cast<const RLyrElBesedilo*>(v->Vrednost))
        zetoni.push_back({b->Zacetek, b->Konec, Utf8(b->Besedilo), ""});
    poved.Stanje.BeriLocila.Vklopljen = locila;
    poved.Stanje.Crkovanje.Vklopljen = crkovanje;
    r = stopnja->NastaviVhod(&poved, &obvestilnik);
    if (!JeNapaka(r)) r = stopnja->Obdelaj();
    if (JeNapaka(r)) {
      std::fprintf(stderr, "lyrovec-synth: the normaliser failed (0x%08X)\n",
                   static_cast<unsigned>(r));
      koda = 1;
      break;
    }
    // The words in the order they are said, each line under the token whose
    // text it reads ("12,50 €" is 12,50 dvanajst, € evrov, 12,50 petdeset
    // centov); a token that gives no word has an empty line in its place.
    struct T_VRSTICA {
      std::size_t zeton;
      std::string besede;
    };
    std::vector<T_VRSTICA> vrstice;
    std::vector<bool> ima(zetoni.size(), false);
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
      const std::string b = Beseda(*v->Vrednost);
      if (b.empty()) continue;
      for (std::size_t k = 0; k < zetoni.size(); ++k) {
        const T_ZETON& z = zetoni[k];
        // A word goes with the token it starts in: a number written in groups
        // ("1 000 000") is read by its first token.
        if (v->Vrednost->Zacetek >= z.zacetek &&
            (v->Vrednost->Zacetek < z.konec || v->Vrednost->Zacetek == z.zacetek)) {
          if (vrstice.empty() || vrstice.back().zeton != k) vrstice.push_back({k, ""});
          if (!vrstice.back().besede.empty()) vrstice.back().besede += ' ';
          vrstice.back().besede += b;
          ima[k] = true;
          break;
        }
      }
    }
    std::size_t naslednji = 0;
    auto tihi = [&](std::size_t do_) {
      for (; naslednji < do_ && naslednji < zetoni.size(); ++naslednji)
        if (!ima[naslednji]) std::printf("%s\t\n", zetoni[naslednji].besedilo.c_str());
    };
    for (const T_VRSTICA& v : vrstice) {
      tihi(v.zeton);
      if (naslednji <= v.zeton) naslednji = v.zeton + 1;
      std::printf("%s\t%s\n", zetoni[v.zeton].besedilo.c_str(), v.besede.c_str());
    }
    tihi(zetoni.size());
  }
  stopnja->Zapri();
  analizator->Zapri();
  return koda;
}
