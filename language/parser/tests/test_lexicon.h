// A lexicon for the parser's tests: entries are registered by lemma and tag
// category, tags go to a table of its own, feature records and multi-word
// patterns are set by the test, and every key asked is recorded.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/user_dictionaries.h"

class LnTestnaZbirka : public LnZbirka0 {
 public:
  explicit LnTestnaZbirka(const T_ZJTNASTAVITVE* nastavitve = nullptr, std::int32_t jezik = 0);
  ~LnTestnaZbirka() override;

  // The entry of the lemma in the tag's category (its first letter); a new
  // id on first use.
  DWORD Geslo(const std::string& lema, const std::string& oznaka);
  // Registers a "lemma+tag" key ("*" ends the tag) as an entry.
  DWORD DodajKljuc(const std::string& kljuc);
  // A feature record: its kind letter (byte 5), flags (u32 at 6) and class
  // value (u32 at 10).
  void Znacilka(DWORD znacilka, BYTE vrsta, DWORD zastavice, DWORD razred = 0);
  // The first number of a feature record (u32 at 1).
  void PrvoStevilo(DWORD znacilka, DWORD prvo) { m_Znacilke[znacilka].prvo = prvo; }
  // The pair lists of a feature record: (relation letter, target value).
  void Pari(DWORD znacilka, std::vector<std::pair<DWORD, DWORD>> pari);
  // A header value of the lexicon.
  void NastaviVrednostGlave(std::int32_t i, DWORD v) { m_VrednostiGlave[i] = v; }

  // What the other questions answer: entry classes, the user data of an
  // (entry, tag) pair, government records, and one rejection rule of the
  // user dictionary (its words compared without case from the position
  // asked; kinds, positions and values as the rule gives them).
  std::map<DWORD, std::int32_t> m_Razredi;
  std::map<std::pair<DWORD, DWORD>, std::string> m_PodatkiGE;
  std::map<DWORD, T_LNVLADANJE> m_Vladanja;
  struct ZavrnitevSK {
    std::vector<std::string> besede;
    std::vector<std::int32_t> vrste, stevke, vrednosti;
  };
  std::vector<ZavrnitevSK> m_ZavrnitveSK;
  // Every (sentence, position) PoisciSK was asked.
  std::vector<std::pair<std::int32_t, std::int32_t>> m_VprasanjaSK;

  // Lemma texts by entry ("trije'3"; "*" for any other) and the entries'
  // additions.
  std::map<DWORD, std::string> m_Leme;
  std::map<DWORD, DWORD> m_Dodatki;

  // Every key the parser asked, in order.
  std::vector<std::string> m_Iskanja;
  // What DajAN hands out.
  std::vector<T_LNVZORECAN> m_Vzorci;

  std::int32_t PoisciLemoOznako(const char* besedilo, DWORD* geslo, DWORD* oznaka) override;
  std::int32_t DajPodatkeZnacilke(DWORD znacilka, DWORD* u1, BYTE* b0, BYTE* b5, DWORD* u6,
                                  DWORD* u10, DWORD* sesto) override;
  std::int32_t DajAN(const T_LNVZORECAN** vzorci) override;
  std::int32_t DajPareZnacilke(DWORD znacilka, DWORD* prve, DWORD* druge,
                               std::int32_t prostor) override;
  std::int32_t DajVladanjeGesla(DWORD geslo, T_LNVLADANJE* vladanje) override;
  const char* PoisciGE(DWORD geslo, DWORD oznaka) override;
  std::int32_t PoisciSK(const char* besedilo, const LnPodatkiBesedila* podatki,
                        std::int32_t stavek, std::int32_t polozaj, const std::int32_t** vrste,
                        const std::int32_t** stevke, const std::int32_t** vrednosti) override;

  std::int32_t PoisciBesedo(const char*, T_LNANALIZABESEDE*, std::uint64_t,
                            std::int32_t) override { return 0; }
  std::int32_t PoisciVecbesedne(std::uint32_t, const T_LNANALIZABESEDE*, const std::int32_t*,
                                const std::int32_t*, T_LNANALIZABESEDE*, std::int32_t,
                                std::int32_t, const LnPodatkiBesedila*, const char*) override {
    return 0;
  }
  const char* DajLemo(DWORD geslo, const char*, std::int32_t) override {
    const auto i = m_Leme.find(geslo);
    return i == m_Leme.end() ? "*" : i->second.c_str();
  }
  const char* DajBesediloZnacilke(DWORD) override { return "*"; }
  const char* DajObliko(DWORD, const char*, DWORD*) override { return "*"; }
  std::int32_t DajOblike(DWORD, const char*, char*, std::int32_t, DWORD*, std::int32_t) override {
    return 0;
  }
  std::int32_t DajPare(DWORD, DWORD*, DWORD*) override { return 0; }
  std::int32_t DajZnakeGesla(DWORD) override { return 0; }
  std::int32_t DajRazredGesla(DWORD geslo) override {
    const auto i = m_Razredi.find(geslo);
    return i == m_Razredi.end() ? 0 : i->second;
  }
  DWORD PoisciParadigmo(const char*, char) override { return 0; }
  std::int32_t DajSeznamZnacilke(DWORD, DWORD*, std::int32_t) override { return 0; }
  std::int32_t DajDodatekGesla(DWORD geslo, DWORD*) override {
    const auto i = m_Dodatki.find(geslo);
    return i == m_Dodatki.end() ? 0 : static_cast<std::int32_t>(i->second);
  }
  std::int32_t DajBesediloGesla(DWORD, char* besedilo, std::int32_t velikost, const char*,
                                std::int32_t) override {
    if (besedilo && velikost > 0) besedilo[0] = 0;
    return 0;
  }

 private:
  struct Vnos {
    std::string lema;
    std::string oznaka;  // as registered: a whole tag or the part before "*"
    DWORD id;
  };
  std::vector<Vnos> m_Gesla;
  std::vector<char> m_TabelaOznak;
  struct Znacilke {
    BYTE vrsta = 0;
    DWORD zastavice = 0, razred = 0, prvo = 0;
    std::vector<std::pair<DWORD, DWORD>> pari;
  };
  std::map<DWORD, Znacilke> m_Znacilke;
  DWORD m_Naslednje = 0x100;
};

// Registers every key the Slovene parser resolves, except three that a
// lexicon may lack: "v (t)+D*" (word table entry 35), "mladi+S*" and
// "mlada+S*" (two neighbouring weighted keys).
void NapolniStandardno(LnTestnaZbirka& zbirka);

// Makes sure this process's word table was resolved over a standard
// lexicon before any test constructs a parser over another one.
void ZagotoviTabeloBesed();
