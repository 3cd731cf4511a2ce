// The reader's settings sheet: the voice page (the speech runtime's
// voices with their attributes, a spoken preview on a voice of the page's
// own and the engine's settings), the output page (an audio device or a
// WAV file with its stream format) and the library's own page. The SAPI
// pages apply their choices through the reader's voice wrapper.
//
// UI thread only. The sheet runs modally; each page's window exists only
// once its tab has been shown.
#pragma once

#include <cstdint>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/speech/speech_api.h"
#include "reader/voice_wrapper.h"
#include "uiext/okna/settings_sheet.h"

class wxComboBox;

// Templates, controls and strings of the two pages.
inline constexpr UINT IDD_NASTAVITVE_GLASU = 27650, IDD_NASTAVITVE_IZHODA = 27652;
inline constexpr UINT IDS_NASTAVITVE_BRALKA = 6;

inline constexpr UINT IDC_GLAS = 12, IDC_GLAS_OZNAKA = 13, IDC_PREDPOSLUH = 14, IDC_NASTAVITVE_MEHANIZMA = 15,
                      IDC_OPIS_GLASU = 16, IDC_PROIZVAJALEC = 17, IDC_JEZIK_GLASU = 18, IDC_SPOL = 19,
                      IDC_STAROST = 20;
inline constexpr UINT IDC_IZHOD = 8, IDC_IZHOD_OZNAKA = 9, IDC_DATOTEKA_OKVIR = 10, IDC_DATOTEKA = 11,
                      IDC_DATOTEKA_OZNAKA = 12, IDC_PREBRSKAJ = 13, IDC_ZAPIS = 14, IDC_ZAPIS_OZNAKA = 15;

inline constexpr UINT IDS_MOSKI = 27648, IDS_ZENSKI = 27649, IDS_OTROK = 27650, IDS_ODRASEL = 27651,
                      IDS_NAJSTNIK = 27652, IDS_STAREJSI = 27653;
inline constexpr UINT IDS_OPIS_GLASU = 27654;         // a format: the voice's description
inline constexpr UINT IDS_PREDPOSLUH = 27656;         // the preview text when the runtime gives none
inline constexpr UINT IDS_DATOTEKA_WAV = 27657;       // the output list's file entry
inline constexpr UINT IDS_FILTER_WAV = 27658;         // the save dialog's filter, "|"-separated
inline constexpr UINT IDS_NASLOV_SHRANI = 27655;      // the save dialog's caption
inline constexpr UINT IDS_ZAMENJAJ = 27666;           // a format: replace the file (%s)?
inline constexpr UINT IDS_NI_MAPE = 27647;            // a format: the folder of %s does not exist
inline constexpr UINT IDS_ZAPIS_PRVI = 27680;         // + the stream format number (-1 to 68)

// The string id of a language's name, -1 when the table has none.
int DajIdImenaJezika(LANGID jezik);

// The attributes the voice page shows.
enum class Atribut { Proizvajalec, Jezik, Spol, Starost };

// The text of an attribute's field from its registry value ("424;24",
// "Male"): the ";"-separated items, words named by the current resources'
// strings, joined with ", ". For the language, the first item's number
// goes to `prviJezik` (when given and there is an item).
std::u16string BesediloAtributa(Atribut atribut, std::u16string_view vrednost, LANGID* prviJezik);

// Fills a combo box with a category's tokens, each under its description
// in `jezik` (else its default value) and owning its token as the item's
// data; the token whose id equals `izbrani` without case is selected. A
// token without a description is left out. The enumeration's last result.
HRESULT NapolniSeznamZetonov(wxComboBox& seznam, const char16_t* kategorija, const char16_t* izbrani,
                             LANGID jezik);
// Releases the tokens of the list's entries.
void SprostiZetoneSeznama(wxComboBox& seznam);

// What the output page does with a file name chosen in the save dialog.
struct IzbiraDatoteke {
  enum class Izid { Sprejeta, NiMape, Zamenjava } izid;
  std::u16string pot;  // with ".wav" added when it had no extension
};
// A name without an extension gets ".wav"; a name whose folder does not
// exist is refused; a file that exists only once ".wav" was added (the
// dialog asked about the name as typed) needs the user's yes.
IzbiraDatoteke PreveriIzbranoDatoteko(std::u16string_view pot);
// The save dialog's filter from string 27658 ("text|pattern|...||"), as
// the toolkit takes it; "*.wav" when the string is missing.
std::u16string FilterShranjevanja(std::u16string_view niz);

class CLyrSAPINastGlasDlg : public CPropertyPage {
 public:
  explicit CLyrSAPINastGlasDlg(RLyrSAPILyrovec* glas = nullptr);
  ~CLyrSAPINastGlasDlg() override;

  int OnCreate() override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnDestroy() override;

  void OnIzbiraGlasu();
  void OnPredposluh();
  void OnNastavitveMehanizma();
  // The preview's text for a voice: the runtime's preview sentence in the
  // preview language with the voice's description, else string 27656.
  std::u16string BesediloPredposluha(ISpObjectToken* zeton) const;

  RLyrSAPILyrovec* m_pLyrovec;
  ISpVoice* m_pPredposluh = nullptr;  // the page's own voice, while its window exists
  LANGID m_wJezikPredposluha = 1024;

 protected:
  ISpObjectToken* IzbraniZeton() const;
  wxComboBox* Seznam() const;

 private:
  void NastaviAtribute(ISpObjectToken* zeton);
};

class CLyrSAPINastIzhodDlg : public CPropertyPage {
 public:
  explicit CLyrSAPINastIzhodDlg(RLyrSAPILyrovec* glas = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnDestroy() override;

  void OnIzbiraIzhoda();
  void OnPrebrskaj();

  RLyrSAPILyrovec* m_pLyrovec;

 protected:
  // The save dialog: the chosen full path, empty when cancelled.
  virtual std::u16string IzberiDatoteko(const std::u16string& zacetno);
  wxComboBox* Seznam(UINT id) const;
};

class CBralkoNastPS : public CPropertySheetEx2 {
 public:
  // Opened by the frame on its voice; the pages in this order: voice,
  // output, the library's own.
  CBralkoNastPS(CWnd* stars, RLyrSAPILyrovec& glas);

  CLyrSAPINastGlasDlg m_GlasDlg;
  CLyrSAPINastIzhodDlg m_IzhodDlg;
  CZMFCSettingsPP m_ZMFCDlg;
};
