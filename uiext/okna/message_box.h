// The program's message box: a dialog laid out at run time from template
// 0x6F00 of the UI-language bundle, so that its buttons speak the UI's
// language, with a "do not ask again" check box on request.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/types.h"
#include "platform/window/dialog.h"

inline constexpr UINT IDD_SPOROCILO = 0x6F00;
// Controls of the template.
inline constexpr UINT IDC_IKONA_SPOROCILA = 8;
inline constexpr UINT IDC_BESEDILO_SPOROCILA = 9;
inline constexpr UINT IDC_NE_SPRASUJ = 10;

class CMessageBox : public CDialog {
 public:
  explicit CMessageBox(CWnd* stars = nullptr);

  // Shows the box; the pressed button's id (IDOK, IDCANCEL, IDYES, IDNO),
  // or -1 when the template is missing (the text then goes to standard
  // error, so that it is not lost unseen). The check box's state is left
  // in m_bOznaceno. The text and caption must outlive the call.
  int Prikazi(const char16_t* besedilo, const char16_t* napis, UINT vrsta);

  BOOL m_bOznaceno = FALSE;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Asks its owner for its background as a message box.
  UINT VrstaOzadja() const override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Koncaj(int id);
  // The caption, the text and the buttons' labels on the clipboard.
  void Kopiraj();

  const char16_t* m_pszBesedilo = u"";
  const char16_t* m_pszNapis = u"";
  UINT m_nVrsta = 0;
};
