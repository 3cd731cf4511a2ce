// The waveform stage: bends every sound unit that the generator linked in
// behind its phoneme to the phoneme's duration and, for voiced units, its
// pitch, by pitch-synchronous overlap-add in the time domain with a Hann
// window in fixed point. Units without pitch marks are cross-faded head
// into tail; units without samples become silence.
//
// The stage is four classes over one stage base: RLyrStTDPSOLAOsn holds the
// window and handles the elements; RLyrStTDPSOLAPer3 and RLyrStTDPSOLANPer1
// implement the periodic and the non-periodic operation; RLyrStTDPSOLA
// joins both (virtual bases, so there is one stage base and one window).
// One thread runs the stage.
#pragma once

#include <cstdint>

#include "synthesis/stage/stage.h"
#include "synthesis/voice/voice_data.h"

// Points of the window; the first half rises, the second falls.
inline constexpr std::size_t LYR_TOCK_OKNA = 512;
// The window's fixed-point scale.
inline constexpr std::int64_t LYR_MERILO_OKNA = 4096;
// The longest silence one unit becomes, in ms; a longer one is cut here.
inline constexpr float LYR_NAJDALJSA_TISINA_MS = 600000.0f;
// A silence is handed on in pieces of at most this many ms of samples.
inline constexpr std::uint64_t LYR_KOS_TISINE_MS = 1000;

class RLyrStTDPSOLAOsn : public virtual RLyrStopnja {
 public:
  using T_ENOTA = T_LYRSIGDIFONP<T_LYRVZOREC16M>;

  // Builds the window table after the stage base's Odpri. 0 unless the
  // base fails.
  T_REZULTAT Odpri() override;
  // A sound unit of a phoneme is synthesised (SintetizirajEnoto); every
  // other element is recorded and passed.
  T_REZULTAT ObdelajElement() override;

  // The current element, a unit: its samples and marks are taken over,
  // synthesised to the duration and pitch of the phoneme recorded last, and
  // given back; Trenutni moves past it. A unit without samples becomes
  // silence (longer ones in pieces: further units with the same range
  // follow it); one with at least two marks ascending inside its samples
  // and a period from 2.5 samples up to its length is periodic; any other
  // is cross-faded. 0, or LYR_NAPAKA_POMNILNIK (the unit keeps its own
  // samples and marks).
  T_REZULTAT SintetizirajEnoto();

  // `izvor` rebuilt between its first and last mark at the period of the
  // pitch `visina` (Hz; 0 keeps it 1.8 times longer) to last about
  // `trajanje` ms. The source needs at least two marks ascending inside its
  // samples and a period of at least 2.5 samples. 0, LYR_NAPAKA_POMNILNIK.
  virtual T_REZULTAT SintetizirajPeriodicno(const T_ENOTA& izvor, float trajanje, float visina,
                                            T_ENOTA& izhod) = 0;
  // `izvor` (with samples) at 0.5 to 1.05 times its length, its head faded
  // out over its tail faded in. 0, LYR_NAPAKA_POMNILNIK.
  virtual T_REZULTAT SintetizirajNeperiodicno(const T_ENOTA& izvor, float trajanje,
                                              T_ENOTA& izhod) = 0;
  // Pause samples for `trajanje` ms (truncated; 0 for a duration that is
  // not a finite positive number, at most LYR_NAJDALJSA_TISINA_MS): at
  // most one piece of LYR_KOS_TISINE_MS in `izhod`, the rest's sample
  // count in `preostanek`. 0, LYR_NAPAKA_POMNILNIK.
  T_REZULTAT Tisina(float trajanje, T_ENOTA& izhod, std::uint64_t* preostanek = nullptr);

  // The output sample rate: the notifier's, 16000 without one.
  std::uint64_t Frekvenca() const;
  const std::int64_t* Okno() const { return m_Okno; }

 protected:
  RLyrStTDPSOLAOsn() = default;

  // out[o + j] += in[s + j] x weight, rising (first half of the window) or
  // falling (second half) over n samples, saturating at 16 bits.
  void DodajUtezeno(const T_LYRVZOREC16M* vhod, T_LYRVZOREC16M* izhod, std::uint64_t n,
                    bool narascajoce) const;

  std::int64_t m_Okno[LYR_TOCK_OKNA] = {};

 private:
  // The weights of the last short run of each half and the run's length
  // (0 none): the periods of a unit mostly overlap over the same length.
  mutable std::int16_t m_Utezi[2][LYR_TOCK_OKNA / 2] = {};
  mutable std::uint64_t m_UteziZa[2] = {};
};

class RLyrStTDPSOLAPer3 : public virtual RLyrStTDPSOLAOsn {
 public:
  T_REZULTAT SintetizirajPeriodicno(const T_ENOTA& izvor, float trajanje, float visina,
                                    T_ENOTA& izhod) override;
};

class RLyrStTDPSOLANPer1 : public virtual RLyrStTDPSOLAOsn {
 public:
  T_REZULTAT SintetizirajNeperiodicno(const T_ENOTA& izvor, float trajanje,
                                      T_ENOTA& izhod) override;
};

class RLyrStTDPSOLA : public RLyrStTDPSOLAPer3, public RLyrStTDPSOLANPer1 {
 public:
  RLyrStTDPSOLA() = default;
};

// The window table: the 512-point Hann window of divisor 513 scaled by
// 4096 and rounded; both ends are 0, the middle 4096.
void UstvariHannovoOkno(std::int64_t (&okno)[LYR_TOCK_OKNA]);

// The 16-bit sample nearest to `v` (saturated at both ends).
T_LYRVZOREC16M Nasici(std::int64_t v);
