// The settings sheet of both programs and the library's own page: the
// sheet's standard buttons speak the UI language; the page holds the
// accented-character picker, the UI language and the reset of the
// warnings' answers.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/types.h"
#include "platform/window/property_sheet.h"

inline constexpr UINT IDD_NASTAVITVE_ZMFC = 0x6F02;
inline constexpr UINT IDC_IZBIRA_ZNAKOV = 8, IDC_JEZIK_OZNAKA = 9, IDC_JEZIK = 10, IDC_JEZIK_OPOMBA = 11,
                      IDC_PONASTAVI = 12;

class CPropertySheetEx2 : public CPropertySheet {
 public:
  // The caption is string `idNapisa` of the current resources.
  CPropertySheetEx2(UINT idNapisa, CWnd* stars = nullptr, UINT prva = 0);
  // The standard buttons take strings 28416 to 28423 where they exist.
  BOOL OnInitDialog() override;
};

class CZMFCSettingsPP : public CPropertyPage {
 public:
  CZMFCSettingsPP();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
};
