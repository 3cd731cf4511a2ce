// The test engine: a component that speaks a short tone for every word, so
// that the runtime, its client and the reader can be tested without the real
// engine. Its registration writes the class and the voice token
// "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens\LyrTest".
#pragma once

#include "platform/com/com.h"

inline constexpr CLSID CLSID_LyrTestEngine = {0x3D9B61E0, 0x7A45, 0x4C0E,
                                              {0xB1, 0x2F, 0x64, 0x8E, 0x0C, 0x57, 0xA9, 0x3B}};

// What the engine writes: 16-bit mono at this rate.
inline constexpr DWORD kTestEngineRate = 16000;
// Each word: a tone of this length at rate 0 (3^(-rate/10) times it at
// other rates), then a pause.
inline constexpr DWORD kTestEngineWordMs = 100;
inline constexpr DWORD kTestEngineGapMs = 30;
