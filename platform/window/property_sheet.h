// A property sheet: a tabbed dialog of pages made from bundle templates,
// each page's window made when its tab is first shown, with OK, Cancel,
// Apply (enabled once a page says it changed) and Help, or Back, Next,
// Finish and Cancel for a wizard. The buttons keep the program's ids.
#pragma once

#include <string>
#include <vector>

#include <wx/combobox.h>

#include "platform/window/dialog.h"

inline constexpr UINT ID_APPLY_NOW = 0x3021, ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025;
inline constexpr int IDHELP = 9;
inline constexpr DWORD PSH_HASHELP = 0x0200, PSH_WIZARD = 0x0020, PSH_WIZARD97 = 0x01000000;

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT idPredloge);
  // The sheet's Apply button follows.
  void SetModified(BOOL spremenjena = TRUE);
  bool Spremenjena() const { return m_bSpremenjena; }
  // OK and Apply ask every page that has a window.
  virtual BOOL OnApply() { return TRUE; }
  void OnOK() override {}
  void OnCancel() override {}
  CPropertySheet* m_pSheet = nullptr;

 private:
  bool m_bSpremenjena = false;
};

struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
};

class CPropertySheet : public CWnd {
 public:
  CPropertySheet(std::u16string napis, CWnd* stars = nullptr, UINT prva = 0);
  void AddPage(CPropertyPage* stran);
  int GetPageCount() const { return static_cast<int>(m_aStrani.size()); }
  CPropertyPage* GetPage(int i) const;
  // Runs the sheet; IDOK or IDCANCEL, -1 when it could not be made.
  virtual int DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int koda);
  bool JeCarovnik() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
  // A page changed or applied: Apply follows the pages.
  void Posodobi();
  // Shows page i (made when first shown).
  BOOL SetActivePage(int i);
  int GetActiveIndex() const;
  BOOL Uporabi();
  // The mnemonics of the sheet's buttons and of the shown page's controls.
  BOOL PreTranslateMessage(MSG* sporocilo) override;

  PROPSHEETHEADER m_psh;
  std::u16string m_strCaption;

 protected:
  CWnd* m_pStars;

 private:
  void Izdelaj(int i);
  std::vector<CPropertyPage*> m_aStrani;
  std::vector<wxWindow*> m_aMesta;  // the tab's place of each page
  UINT m_nPrva;
  bool m_bModalno = false;
};

namespace plat::okna {

// The collation of the UI language (a LANGID): Slovene puts č after c, š
// after s, ž after z; other languages sort an accented letter with its
// base letter. Letter case counts only between otherwise equal texts.
// Negative, 0 or positive as strcmp.
int PrimerjajPoJeziku(std::u16string_view a, std::u16string_view b, LANGID jezik);

// Adds a text to a combo box: at its place by the language's collation
// when the list is sorted (a template's sorted flag), else at the end;
// the item keeps `podatki`. The index of the new item.
int RazvrscenoVstavi(wxComboBox& seznam, std::u16string_view besedilo, std::uintptr_t podatki, LANGID jezik);
std::uintptr_t PodatkiPostavke(const wxComboBox& seznam, int indeks);

}  // namespace plat::okna
