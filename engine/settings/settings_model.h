// The engine's settings as its settings sheet shows them, without a
// toolkit: the analyser mode, the seven reading options of the text
// normaliser and the lexicon's preloading, read from and written to the
// engine's profile through its application object; the option list built
// from the UI-language strings that name the options.
#pragma once

#include <string>
#include <vector>

#include "engine/settings/reading_options.h"
#include "platform/types.h"
#include "uiext/win_app.h"

// The sheet's resources: its caption and its three own pages.
inline constexpr UINT IDS_NASTAVITVE_TONJAKA = 1;
inline constexpr UINT IDD_NAST_ANALIZATOR = 0x6C00, IDD_NAST_BESEDNIK = 0x6C01, IDD_NAST_JEDRO = 0x6B00;
// Controls: the analyser's radio buttons; the option list, its label and
// description, the defaults button; the preloading box.
inline constexpr UINT IDC_POPOLNA_ANALIZA = 8, IDC_HITRA_ANALIZA = 9;
inline constexpr UINT IDC_MOZNOSTI = 8, IDC_OPIS_OZNAKA = 9, IDC_OPIS = 10, IDC_PRIVZETO = 11;
inline constexpr UINT IDC_SLOVAR_V_POMNILNIKU = 8;

// An item of the option list.
struct PostavkaMoznosti {
  int vrstica = 0;          // the row of kBralneMoznosti (the item's data)
  std::u16string oznaka;    // the string's text before its first line feed
  bool oznacena = false;
};

// The list's items: one for each option whose string exists in `viri`
// (language `jezik`), in row order, checked when the option's value (its
// default when there is none) is not 0. An option without its string is
// left out.
std::vector<PostavkaMoznosti> PreberiMoznosti(const CWinApp& app, HMODULE viri, LANGID jezik);
// The option's description: its string's text after the first line feed;
// empty without the string or without a line feed.
std::u16string OpisMoznosti(HMODULE viri, LANGID jezik, int vrstica);
// The check the defaults button gives the row's option.
bool PrivzetoOznacena(int vrstica);
// The defaults button: every item gets its own option's default check.
void PrivzeteKljukice(std::vector<PostavkaMoznosti>* postavke);
// Writes every item's option, 1 when checked, else 0; options without an
// item are left as they are.
void ZapisiMoznosti(const CWinApp& app, const std::vector<PostavkaMoznosti>& postavke);

// The analyser's button: IDC_HITRA_ANALIZA for "Analizator" 1, else
// IDC_POPOLNA_ANALIZA (0, no value, or a value the engine does not know:
// the engine then keeps its default, full analysis, and a radio group
// always has one button on).
UINT GumbAnalizatorja(const CWinApp& app);
// Writes the checked button's id - 8.
void ZapisiAnalizator(const CWinApp& app, UINT gumb);

// "ZJTOdj" / "SlovarVPomnilniku" (default 0) is not 0.
bool SlovarVPomnilniku(const CWinApp& app);
void ZapisiSlovarVPomnilniku(const CWinApp& app, bool vPomnilniku);
