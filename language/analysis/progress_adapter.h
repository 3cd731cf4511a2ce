// The progress indicator of an analysis object: it turns the progress and
// stop questions of the tokenizer, tagger and parser into calls of one plain
// callback that the interface's caller installs, so that a caller outside
// the class hierarchy can follow an analysis and stop it.
#pragma once

#include <cstdint>

#include "base/progress.h"
#include "platform/types.h"

// Event codes of the callback.
inline constexpr DWORD ZJT_DOGODEK_OBVESTILO2 = 1;
inline constexpr DWORD ZJT_DOGODEK_OBVESTILO1 = 2;
inline constexpr DWORD ZJT_DOGODEK_OBSEG = 3;     // value min, second value max
inline constexpr DWORD ZJT_DOGODEK_POLOZAJ = 4;   // value the position shown
inline constexpr DWORD ZJT_DOGODEK_OBVESTILO5 = 5;  // low byte of value
inline constexpr DWORD ZJT_DOGODEK_USTAVI = 6;    // the callback sets the low byte to stop

// Filled before every call and passed to the callback by address.
struct T_ZJTDOGODEK {
  DWORD koda;
  ULONGLONG vrednost;
  ULONGLONG drugaVrednost;
  void* uporabniskiPodatki;      // given with the callback
  ULONGLONG uporabniskaVrednost;  // from the input record of the current analyse call
};

using ZJTFunkcijaNapredka = void (*)(T_ZJTDOGODEK* dogodek);

class RZJTKazalnikNapredka : public RCasKazalnikNapredka {
 public:
  RZJTKazalnikNapredka();
  ~RZJTKazalnikNapredka() override;

  void Obvesti1(ULONGLONG vrednost) override;
  void Obvesti2(ULONGLONG vrednost) override;
  void Obvesti5(BYTE vrednost) override;
  // Event 6 with the value's low byte cleared; the byte the callback leaves
  // there is the answer. False without a callback.
  bool JePrekinjeno() override;
  void NovObseg(LONGLONG min, LONGLONG max) override;
  void Prikazi() override;

  // Installs the callback (null: none, every operation then does nothing)
  // and the data handed back with every event.
  void NastaviFunkcijo(ZJTFunkcijaNapredka funkcija, void* podatki);
  void NastaviUporabniskoVrednost(ULONGLONG vrednost) { m_Dogodek.uporabniskaVrednost = vrednost; }

  ZJTFunkcijaNapredka m_pFunkcija = nullptr;
  T_ZJTDOGODEK m_Dogodek = {};

 private:
  void Poklici(DWORD koda);
};
