// A dialog made from a template of the program's resources: sizes in
// dialog units turned into pixels by the template's font, controls by the
// program's ids, data exchange, and the keyboard as the templates expect
// it (Enter presses the default button, or IDOK; Esc and the close box
// are IDCANCEL).
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "platform/resource_formats.h"
#include "platform/window/window.h"

namespace plat::okna {

// The flags of a template's controls (the flags field of a control).
inline constexpr DWORD kKontrolaSkrita = 0x1;
inline constexpr DWORD kKontrolaOnemogocena = 0x2;
inline constexpr DWORD kKontrolaLastnoRisanje = 0x4;   // the dialog draws it (OnDrawItem)
inline constexpr DWORD kKontrolaDesno = 0x10;          // text aligned right
inline constexpr DWORD kKontrolaSredina = 0x20;        // text centred
inline constexpr DWORD kKontrolaIkona = 0x40;          // a picture that shows an icon set later
inline constexpr DWORD kKontrolaPotrditve = 0x80;      // a list box with a check box per item
inline constexpr DWORD kKontrolaVecVrstic = 0x100;     // an edit of several lines
inline constexpr DWORD kKontrolaBrezPredpone = 0x200;  // "&" shown as itself
inline constexpr DWORD kKontrolaRazvrscena = 0x400;    // a combo box whose list is sorted

// Where dialogs take their templates: the program's current resource
// module and UI language. The application sets it; a library that shows
// its own dialogs in a program (the engine's settings sheet) sets its own
// for the time and gives the previous source back.
struct VirPredlog {
  HMODULE modul = nullptr;
  LANGID jezik = 0;
};
// The previous source.
std::function<VirPredlog()> NastaviVirPredlog(std::function<VirPredlog()> vir);
VirPredlog TrenutniVirPredlog();

// The template of that id in the current resources; false when missing or
// damaged.
bool PreberiPredlogo(UINT id, DialogTemplate* predloga);

// The dialog base units of a font (average character width, height), as
// dialog units are measured against.
wxSize OsnovneEnote(const wxWindow& okno, const wxFont& pisava);

// Dialog units to pixels by base units.
void VPiksle(Pravokotnik& r, const wxSize& osnova);

// A key a dialog answers by a mnemonic (Alt with a letter or digit, or the
// letter alone while the focus types nothing), within the top-level window
// `vrh` and all it holds: the first shown and enabled control whose label
// has that mnemonic is pressed (a button), toggled (a check box) or chosen
// (a radio button); a label or a group box hands the focus to the control
// after it. True when a control answered.
bool OdgovoriNaMnemonik(wxWindow& vrh, const MSG& sporocilo);

// Draws the template's owner-drawn buttons.
class RisalecKontrol {
 public:
  virtual ~RisalecKontrol() = default;
  virtual void OnDrawItem(UINT id, wxDC& dc, const wxRect& kje, bool pritisnjen, bool fokus) = 0;
};

// Makes a template's controls in a window (a dialog, a dialog bar) with
// their program ids; false when an id finds no wx id. The id of the last
// `default` button goes into `privzeti`.
bool UstvariKontrole(wxWindow& stars, const DialogTemplate& predloga, const wxSize& osnova,
                     RisalecKontrol& risalec, UINT* privzeti);

}  // namespace plat::okna

class CDialog;

struct CDataExchange {
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;  // TRUE: controls to members
};

class CDialog : public CWnd, public plat::okna::RisalecKontrol {
 public:
  explicit CDialog(UINT idPredloge, CWnd* stars = nullptr);

  // Makes the dialog from its template and runs it until EndDialog; the
  // code EndDialog gave, or -1 when the template is missing or damaged or
  // the window could not be made.
  virtual int DoModal();
  void EndDialog(int koda);

  virtual BOOL OnInitDialog();
  // The kind its background is asked of its parent as (WM_CTLCOLOR).
  virtual UINT VrstaOzadja() const;
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange*) {}
  // Draws a control made with the owner-draw flag.
  void OnDrawItem(UINT, wxDC&, const wxRect&, bool /*pritisnjen*/, bool /*fokus*/) override {}
  BOOL UpdateData(BOOL shrani = TRUE);

  BOOL OnCommand(UINT id) override;
  void OnClose() override { OnCancel(); }
  // The controls' mnemonics, in the dialog and the window it lies in.
  BOOL PreTranslateMessage(MSG* sporocilo) override;

  // Makes the dialog's template as a child panel of `stars` (a property
  // page, a dialog bar) and runs OnInitDialog; FALSE when the template is
  // missing or damaged.
  BOOL UstvariKotPlosco(wxWindow* stars);
  // Makes the dialog's template in a window made for it (a popup, a
  // modeless window): its font, client size and controls, then
  // OnInitDialog; FALSE (and the window destroyed) when the template is
  // missing or damaged.
  BOOL UstvariVOknu(wxWindow* okno);

  // Dialog units to pixels by the template's font.
  void MapDialogRect(plat::okna::Pravokotnik& r) const;
  // The button Enter presses.
  void SetDefID(UINT id) { m_nPrivzeti = id; }
  UINT GetDefID() const { return m_nPrivzeti; }

  // The toolkit's dialog; null when the template was made in another kind
  // of window.
  wxDialog* Dialog() const { return dynamic_cast<wxDialog*>(Okno()); }
  UINT IdPredloge() const { return m_idPredloge; }
  const plat::DialogTemplate& Predloga() const { return m_predloga; }
  CWnd* Stars() const { return m_pStars; }

 protected:
  UINT m_idPredloge;
  CWnd* m_pStars;

 private:
  void NaTipko(wxKeyEvent& dogodek);

  plat::DialogTemplate m_predloga;
  wxSize m_osnova{4, 8};
  UINT m_nPrivzeti = IDOK;
  bool m_bModalno = false;
};

// Data exchange with a control by the program's id; a control that is
// missing or of another kind leaves the value as it is.
void DDX_Check(CDataExchange* dx, UINT id, int& vrednost);
void DDX_Text(CDataExchange* dx, UINT id, std::u16string& vrednost);
// The index of the chosen radio button of the group that starts at id, -1
// for none.
void DDX_Radio(CDataExchange* dx, UINT id, int& vrednost);
void DDX_CBIndex(CDataExchange* dx, UINT id, int& vrednost);
void DDX_LBIndex(CDataExchange* dx, UINT id, int& vrednost);
void DDX_Slider(CDataExchange* dx, UINT id, int& vrednost);
