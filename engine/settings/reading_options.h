// The seven reading options of the text normaliser as the engine's profile
// keeps them: one table for the engine, which reads them before every
// request, and for its settings sheet, which shows and writes them.
#pragma once

#include "platform/types.h"

// One reading option: its value in section "LyrOdj" and its default.
struct T_BRALNAMOZNOST {
  const char16_t* ime;
  int privzeto;
};

inline constexpr const char16_t* kOdsekBranja = u"LyrOdj";
inline constexpr const char16_t* kOdsekSlovarja = u"ZJTOdj";

// In the normaliser's order; row i is named by string IDS_BRALNA_MOZNOST + i
// ("label\ndescription").
inline constexpr T_BRALNAMOZNOST kBralneMoznosti[] = {
    {u"BeriRimskaStevila", 1}, {u"BeriDatume", 1},      {u"BeriMesecePoimensko", 0},
    {u"BeriUre", 1},           {u"BeriElNaslove", 1},   {u"BeriTelStevilke", 1},
    {u"BeriMonetarneZapise", 1}};
inline constexpr int kBralnihMoznosti = static_cast<int>(sizeof kBralneMoznosti / sizeof kBralneMoznosti[0]);
inline constexpr UINT IDS_BRALNA_MOZNOST = 0x6C00;

