// The frame's placement record and its fitting, the inserts of a message
// text, and the rich-edit view's rules, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"
#include "uiext/message_inserts.h"
#include "platform/window_placement.h"
#include "uiext/rich_edit_rules.h"

namespace {

PolozajOkna Polozaj(LONG l, LONG t, LONG r, LONG b) {
  PolozajOkna p;
  p.flags = 2;
  p.showCmd = SW_SHOWMAXIMIZED;
  p.minX = -32000;
  p.minY = -32000;
  p.maxX = -8;
  p.maxY = -8;
  p.left = l;
  p.top = t;
  p.right = r;
  p.bottom = b;
  return p;
}

TEST(PolozajOkna, FittedToTheWorkAreaAcrossAndDownApart) {
  struct Primer {
    PolozajOkna shranjen, pricakovan;
  };
  // Work area 0,0 - 1280,1000.
  const Primer primeri[] = {
      {Polozaj(100, 100, 900, 700), Polozaj(100, 100, 900, 700)},    // inside: as it was
      {Polozaj(-200, 50, 1500, 700), Polozaj(0, 50, 1280, 700)},     // wider: the area
      {Polozaj(-100, 50, 500, 700), Polozaj(0, 50, 600, 700)},       // left overhang: moved right
      {Polozaj(1000, 50, 1400, 700), Polozaj(880, 50, 1280, 700)},   // right overhang: moved left
      {Polozaj(100, 900, 500, 1200), Polozaj(100, 700, 500, 1000)},  // bottom overhang: moved up
      {Polozaj(3000, -500, 3400, 100), Polozaj(880, 0, 1280, 600)},  // a monitor no longer there
  };
  for (const Primer& p : primeri) {
    PolozajOkna polozaj = p.shranjen;
    PrilagodiObmocju(polozaj, 0, 0, 1280, 1000);
    EXPECT_EQ(polozaj, p.pricakovan) << p.shranjen.left << "," << p.shranjen.top;
  }
}

TEST(PolozajOkna, TheRecordRoundTripsAndMalformedValuesAreIgnored) {
  const PolozajOkna p = Polozaj(10, 20, 810, 620);
  const auto bajti = ZapisiPolozaj(p);
  EXPECT_EQ(bajti[0], 44);
  EXPECT_EQ(bajti[12], 0x00);  // minimised x, -32000 little-endian
  EXPECT_EQ(bajti[13], 0x83);
  EXPECT_EQ(PreberiPolozaj(bajti), p);

  std::vector<BYTE> krajsi(bajti.begin(), bajti.begin() + 40), daljsi(bajti.begin(), bajti.end());
  daljsi.resize(48);
  auto napacnaDolzina = bajti;
  napacnaDolzina[0] = 40;
  EXPECT_FALSE(PreberiPolozaj(krajsi));
  EXPECT_FALSE(PreberiPolozaj(daljsi));
  EXPECT_FALSE(PreberiPolozaj(napacnaDolzina));
  // A normal rectangle without width or height cannot be applied.
  EXPECT_FALSE(PreberiPolozaj(ZapisiPolozaj(Polozaj(500, 20, 400, 620))));
  EXPECT_FALSE(PreberiPolozaj(ZapisiPolozaj(Polozaj(10, 20, 810, 20))));
}

TEST(RazsiriVstavke, ExpandsAsTheMessageFormatterDoes) {
  const std::u16string_view ime[] = {u"Sloven\u0161\u010dina 100%"};
  const std::pair<std::u16string, std::u16string> primeri[] = {
      {u"Uporabniški vmesnik v jeziku %1", u"Uporabniški vmesnik v jeziku Sloven\u0161\u010dina 100%"},
      {u"%1!s! zdaj", u"Sloven\u0161\u010dina 100% zdaj"},
      {u"%1!d! ostane", u"%1!d! ostane"},
      {u"%2 in %12 brez vrednosti", u"%2 in %12 brez vrednosti"},
      {u"100%% in%nnaprej", u"100% in\nnaprej"},
      {u"do tu%0 in ne dalje", u"do tu"},
      {u"na koncu %", u"na koncu %"},
      {u"%. in %!", u". in !"},
  };
  for (const auto& [vzorec, pricakovano] : primeri) {
    EXPECT_EQ(RazsiriVstavke(vzorec, ime), pricakovano) << plat::Utf8FromUtf16(vzorec);
  }
  // A value is never expanded again.
  const std::u16string_view vstavek[] = {u"%1%n"};
  EXPECT_EQ(RazsiriVstavke(u"[%1]", vstavek), u"[%1%n]");
}

TEST(PravilaUrejanja, ReadOnlyTurnsEditingOffAndLeavesCopyAndFind) {
  StanjeUrejanja vse;
  vse.imaBesedilo = vse.izbira = vse.lahkoRazveljavi = vse.lahkoUveljavi = vse.lahkoPrilepi = vse.iskanoPrej = true;
  StanjeUrejanja samoBranje = vse;
  samoBranje.samoBranje = true;
  StanjeUrejanja prazno;
  const UINT urejanje[] = {ID_EDIT_CLEAR_ALL, ID_EDIT_UNDO,          ID_EDIT_REDO,   ID_EDIT_CUT,
                           ID_EDIT_CLEAR,     ID_EDIT_PASTE,         ID_EDIT_REPLACE, ID_EDIT_REPEAT,
                           ID_EDIT_PASTE_SPECIAL};
  for (UINT id : urejanje) {
    EXPECT_EQ(OmogocenUkazUrejanja(id, vse), true) << std::hex << id;
    EXPECT_EQ(OmogocenUkazUrejanja(id, samoBranje), false) << std::hex << id;
    EXPECT_EQ(OmogocenUkazUrejanja(id, prazno), false) << std::hex << id;
  }
  for (UINT id : {ID_EDIT_COPY, ID_EDIT_SELECT_ALL, ID_EDIT_FIND}) {
    EXPECT_EQ(OmogocenUkazUrejanja(id, samoBranje), true) << std::hex << id;
  }
  EXPECT_EQ(OmogocenUkazUrejanja(ID_OLE_EDIT_PROPERTIES, vse), false);
  EXPECT_EQ(OmogocenUkazUrejanja(0xE100, vse), std::nullopt);
  // Repeat needs a search made before.
  StanjeUrejanja brezIskanja = vse;
  brezIskanja.iskanoPrej = false;
  EXPECT_EQ(OmogocenUkazUrejanja(ID_EDIT_REPEAT, brezIskanja), false);
}

TEST(PravilaUrejanja, WhatAPasteTakesFromWhatTheClipboardOffers) {
  struct Primer {
    bool zares;
    UINT oblika;
    bool navadno;
    UINT vrsta;
    PonudbaOdlozisca ponudba;
    OdlocitevLepljenja izid;
  };
  const Primer primeri[] = {
      {false, 0, true, 0, {}, {true, 0}},                                   // a query alone
      {true, CF_UNICODETEXT, false, 0, {}, {true, CF_UNICODETEXT}},          // asked for directly
      {true, CF_RTF, false, 0, {}, {true, CF_RTF}},
      {true, 0, true, 0, {true, false, true}, {true, CF_UNICODETEXT}},       // plain: Unicode before rich
      {true, 0, true, 0, {false, true, true}, {true, CF_TEXT}},              // plain: only 8-bit text
      {true, 0, false, 0, {true, true, true}, {true, CF_RTF}},               // rich: rich text first
      {true, 0, true, 1, {false, false, true}, {}},                          // a paste type: the base, refused
      {true, 0, true, 0, {}, {}},                                            // nothing to paste
      {true, 0x2, true, 0, {true, true, true}, {}},                          // a bitmap asked for
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(SprejmiPodatke(p.zares, p.oblika, p.navadno, p.vrsta, p.ponudba), p.izid)
        << p.oblika << " plain " << p.navadno << " unicode " << p.ponudba.unicode;
  }
}

TEST(PravilaUrejanja, RightClickMovesTheCaretOnlyOutsideTheSelection) {
  const IzbiraBesedila izbira{5, 10};
  EXPECT_EQ(IzbiraPoDesnemKliku(izbira, 5), izbira);
  EXPECT_EQ(IzbiraPoDesnemKliku(izbira, 9), izbira);
  EXPECT_EQ(IzbiraPoDesnemKliku(izbira, 10), (IzbiraBesedila{10, 10}));
  EXPECT_EQ(IzbiraPoDesnemKliku(izbira, 2), (IzbiraBesedila{2, 2}));
  EXPECT_EQ(IzbiraPoDesnemKliku({7, 7}, 7), (IzbiraBesedila{7, 7}));
  EXPECT_EQ(IzbiraPoDesnemKliku({7, 7}, 3), (IzbiraBesedila{3, 3}));
}

// Every movement key collapses a selection to the side it moves to; Left
// and Right stop there, the others move on from it.
TEST(PravilaUrejanja, AMovementKeyCollapsesTheSelectionToItsSide) {
  using P = PremikKazalca;
  struct Primer {
    P premik;
    bool ctrl;
    SkrcenaIzbira izid;
  };
  const Primer primeri[] = {
      {P::Levo, false, {2, false}},    {P::Desno, false, {9, false}},  {P::Levo, true, {2, true}},
      {P::Desno, true, {9, true}},     {P::Gor, false, {2, true}},     {P::Dol, false, {9, true}},
      {P::Zacetek, false, {2, true}},  {P::Konec, false, {9, true}},   {P::Zacetek, true, {2, true}},
      {P::Konec, true, {9, true}},     {P::StranGor, false, {2, true}}, {P::StranDol, false, {9, true}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(static_cast<int>(p.premik) * 2 + p.ctrl);
    // The caret at either end of the selection.
    EXPECT_EQ(SkrciIzbiro({2, 9}, p.premik, p.ctrl), p.izid);
    EXPECT_EQ(SkrciIzbiro({9, 2}, p.premik, p.ctrl), p.izid);
    EXPECT_EQ(SkrciIzbiro({4, 4}, p.premik, p.ctrl), std::nullopt);
  }
}

}  // namespace

namespace {

TEST(PravilaUrejanja, FindsForwardBackwardFoldedAndWholeWords) {
  const std::u16string besedilo = u"\u010cesen in \u010de\u0161nja; \u010de\u0161nje, \u010CE\u0160NJA";
  struct Primer {
    std::u16string iskano;
    long od;
    bool naprej, velikost, cele;
    long mesto;
  };
  const Primer primeri[] = {
      {u"\u010de\u0161nja", 0, true, false, false, 9},    // č and Č alike
      {u"\u010de\u0161nja", 10, true, false, false, 25},  // past the first: the capitals
      {u"\u010de\u0161nja", 10, true, true, false, -1},   // case kept: none after
      {u"\u010de\u0161nj", 0, true, false, true, -1},     // a part of a word is no whole word
      {u"\u010de\u0161nje", 0, true, false, true, 17},
      {u"\u010de\u0161nja", 31, false, false, false, 25}, // backward: ends at or before
      {u"\u010de\u0161nja", 24, false, false, false, 9},
      {u"", 0, true, false, false, -1},
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(NajdiBesedilo(besedilo, p.iskano, p.od, p.naprej, p.velikost, p.cele), p.mesto)
        << plat::Utf8FromUtf16(p.iskano) << " from " << p.od;
  }
}

}  // namespace
