// The rich-edit view's rules.
#include "uiext/rich_edit_rules.h"

#include <algorithm>

#include "base/characters.h"

// Returns nullopt for any id it does not handle. Copy, select all and find are decided before the
// read-only check, so they stay available in a read-only view.
std::optional<bool> OmogocenUkazUrejanja(UINT id, const StanjeUrejanja& s) {
  switch (id) {
    case ID_EDIT_COPY: return s.izbira;
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_FIND: return s.imaBesedilo;
    case ID_EDIT_CLEAR_ALL:
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR:
    case ID_EDIT_PASTE:
    case ID_EDIT_PASTE_SPECIAL:
    case ID_EDIT_REPLACE:
    case ID_EDIT_REPEAT:
    case ID_OLE_EDIT_PROPERTIES: break;
    default: return std::nullopt;
  }
  // Every other handled command is refused in a read-only view, whatever the rest of the state
  // says.
  if (s.samoBranje) return false;
  switch (id) {
    case ID_EDIT_CLEAR_ALL:
    case ID_EDIT_REPLACE: return s.imaBesedilo;
    case ID_EDIT_UNDO: return s.lahkoRazveljavi;
    case ID_EDIT_REDO: return s.lahkoUveljavi;
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR: return s.izbira;
    case ID_EDIT_PASTE:
    case ID_EDIT_PASTE_SPECIAL: return s.lahkoPrilepi;
    case ID_EDIT_REPEAT: return s.imaBesedilo && s.iskanoPrej;
    default: return false;  // no embedded objects
  }
}

// When `zares` is false, any format is accepted as asked. Otherwise the four text formats are
// taken as asked. A plain-text view asked for no format and no paste kind prefers Unicode over
// ANSI. For example, oblika 0, navadnoBesedilo false and p.rtf true gives CF_RTF.
OdlocitevLepljenja SprejmiPodatke(bool zares, UINT oblika, bool navadnoBesedilo, UINT vrstaLepljenja,
                                  const PonudbaOdlozisca& p) {
  if (!zares) return {true, oblika};
  if (oblika == CF_UNICODETEXT || oblika == CF_RTF || oblika == CF_RTFNOOBJS || oblika == CF_TEXT)
    return {true, oblika};
  if (navadnoBesedilo && oblika == 0 && vrstaLepljenja == 0) {
    if (p.unicode) return {true, CF_UNICODETEXT};
    if (p.ansi) return {true, CF_TEXT};
  }
  // The base view: a format asked for it cannot paste is refused; else the
  // richest it can.
  if (oblika != 0) return {};
  if (!navadnoBesedilo && p.rtf) return {true, CF_RTF};
  if (p.unicode) return {true, CF_UNICODETEXT};
  if (p.ansi) return {true, CF_TEXT};
  return {};
}

IzbiraBesedila IzbiraPoDesnemKliku(IzbiraBesedila izbira, long znak) {
  // The selection's end is exclusive: for a selection 3..7, a right click at 7 collapses it to {7,
  // 7}, while a click at 3 keeps it.
  if (znak < izbira.zacetek || znak >= izbira.konec) return {znak, znak};
  return izbira;
}

std::optional<SkrcenaIzbira> SkrciIzbiro(IzbiraBesedila izbira, PremikKazalca premik, bool ctrl) {
  if (izbira.konec == izbira.zacetek) return std::nullopt;
  // The selection may run backwards, so its ends are ordered before use.
  const long zacetek = std::min(izbira.zacetek, izbira.konec), konec = std::max(izbira.zacetek, izbira.konec);
  switch (premik) {
    // Left and right pass the ctrl flag on; the vertical, home/end and page moves always give
    // true.
    case PremikKazalca::Levo: return SkrcenaIzbira{zacetek, ctrl};
    case PremikKazalca::Desno: return SkrcenaIzbira{konec, ctrl};
    case PremikKazalca::Gor:
    case PremikKazalca::Zacetek:
    case PremikKazalca::StranGor: return SkrcenaIzbira{zacetek, true};
    case PremikKazalca::Dol:
    case PremikKazalca::Konec:
    case PremikKazalca::StranDol: return SkrcenaIzbira{konec, true};
  }
  // Reached only for a value outside the listed enumerators.
  return std::nullopt;
}

long NajdiBesedilo(std::u16string_view besedilo, std::u16string_view iskano, long od, bool naprej,
                   bool velikost, bool celeBesede) {
  // An empty pattern, or one longer than the text, finds nothing (-1).
  const long n = static_cast<long>(besedilo.size()), m = static_cast<long>(iskano.size());
  if (m == 0 || m > n) return -1;
  auto enako = [&](char16_t a, char16_t b) { return velikost ? a == b : MalaCrka(a) == MalaCrka(b); };
  auto crka = [](char16_t c) { return JeCrka(c) || (c >= u'0' && c <= u'9') || c == u'_'; };
  auto ustreza = [&](long i) {
    for (long k = 0; k < m; ++k) {
      if (!enako(besedilo[i + k], iskano[k])) return false;
    }
    if (!celeBesede) return true;
    // As a whole word, the match must have no letter, digit or underscore next to it on either
    // side.
    return (i == 0 || !crka(besedilo[i - 1])) && (i + m == n || !crka(besedilo[i + m]));
  };
  if (naprej) {
    for (long i = std::max(0L, od); i + m <= n; ++i) {
      if (ustreza(i)) return i;
    }
  } else {
    // Backwards, a match must end at or before `od`. With n 10, m 3 and od 5, the starts tried are
    // 2, 1, 0.
    for (long i = std::min(od, n) - m; i >= 0; --i) {
      if (ustreza(i)) return i;
    }
  }
  return -1;
}
