// The engine's settings sheet: the analyser mode, the reading options, the
// lexicon's preloading and the UI extension library's own page. The pages
// read and write the engine's profile through the running application
// object (AfxGetApp) and take their templates and strings from the current
// template source.
#pragma once

#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "engine/settings/settings_model.h"
#include "uiext/okna/settings_sheet.h"

class CLyrNastAnalizatorDlg : public CPropertyPage {
 public:
  CLyrNastAnalizatorDlg();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
};

class CLyrNastBesednikDlg : public CPropertyPage {
 public:
  CLyrNastBesednikDlg();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;

  // The list's items as they stand (row and check of each).
  std::vector<PostavkaMoznosti> Postavke() const;

 private:
  void PokaziOpis();
  void Privzeto();
  void Razporedi();

  std::vector<int> m_aVrstice;  // the item's row, by the item's index
  // How far the bottoms of the list and of controls 9, 10 and 11 lie from
  // the page's bottom; negative until the page is made.
  int m_nOdmikSeznama = -1, m_nOdmikOznake = -1, m_nOdmikOpisa = -1, m_nOdmikGumba = -1;
};

class CZJTNastJedroPP : public CPropertyPage {
 public:
  CZJTNastJedroPP();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
};

class CTonjakNastPS : public CPropertySheetEx2 {
 public:
  explicit CTonjakNastPS(CWnd* stars = nullptr);

  CLyrNastAnalizatorDlg m_stranAnalizator;
  CLyrNastBesednikDlg m_stranBesednik;
  CZJTNastJedroPP m_stranJedro;
  CZMFCSettingsPP m_stranZMFC;
};
