// A small synthetic voice for tests and demonstrations: every pair of the
// 29 phonemes that substitute for nobody (the pause among them), made of
// pulse trains through formant filters, noise and bursts, with exact pitch
// marks, and a plausible prosody model block. Deterministic: the same rate
// always gives the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "synthesis/voice/voice_writer.h"

// The synthetic voice's fundamental frequency (its diphones' pitch), Hz.
inline constexpr double LYR_SINTETICNI_TON = 120.0;

// The sound of one phoneme at a rate: its beginning and its end (each one
// half of a diphone: the beginning is the second half of a diphone into
// it, the end the first half of a diphone out of it). The pause has no
// samples.
void SinteticniFonem(std::uint8_t fonem, std::uint32_t frekvenca, T_LYRPISANAPOLOVICA* zacetek,
                     T_LYRPISANAPOLOVICA* konec);

// All 841 diphones of the base phonemes at a rate, pair by pair.
std::vector<T_LYRPISANDIFON> SinteticniNabor(std::uint32_t frekvenca);

// A prosody model block for the synthetic voice.
void SinteticniModel(BYTE (&model)[LYR_VELIKOST_MODELA]);

// The whole voice: the model block, then one set per rate (16000 when none
// is given).
void SinteticniGlas(RLyrPisecGlasa& pisec, const std::vector<std::uint32_t>& frekvence);
