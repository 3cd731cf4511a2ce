// The rich-edit view over the toolkit's rich text control (the GTK text
// control has no undo): the edit commands by their ids, undo and redo,
// find and replace, the clipboard as X11 targets (UTF-8 text, 8-bit text,
// "text/rtf"), selection in the control's positions (a picture counts as
// one), read-only as a style, the character under a point, and the files
// through the project's own rich text reader and writer.
//
// CRichEditViewEx adds the library's rules: editing commands off while
// read-only, clear all, the paste rule of plain-text mode, and the right
// click that moves the caret before asking for a context menu.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/view.h"
#include "uiext/rich_edit_rules.h"
#include "uiext/rtf/rich_text_binding.h"

class wxRichTextCtrl;
class wxFindReplaceDialog;
struct BesediloPoMestih;
class wxFindReplaceData;
class wxFindDialogEvent;

inline constexpr DWORD ES_READONLY = 0x0800;
// The text told when Replace All could not be completed.
inline constexpr UINT IDP_ZAMENJAVA_NI_USPELA = 28440;

class CRichEditView : public CView {
  LYR_DYNAMIC(CRichEditView)

  CRichEditView();
  ~CRichEditView() override;

  // Makes the control as a child of that window; FALSE when it could not.
  BOOL Create(wxWindow* stars);
  BOOL UstvariPogled(wxWindow* stars, UINT id, CCreateContext* kontekst) override;
  wxRichTextCtrl* Kontrola() const;
  // Whether part of a long text still waits for its layout (laid out in
  // slices at idle time; whatever is shown or asked for is laid out first).
  bool PostavitevCaka() const;
  // Whether a long text's heights' sums give every laid-out paragraph's
  // place and the text's bottom, as the paint and the hit tests read them.
  bool VisineSeUjemajo() const;
  // The paragraphs a long text's layout has laid out and moved since the
  // view was made: what a layout cost, for tests and measures.
  std::size_t OdstavkovPostavljenih() const;
  std::size_t OdstavkovPremaknjenih() const;
  // How often the view read its index of a long text's paragraphs (a walk
  // of the whole text) since it was made.
  std::size_t IndeksovPrebranih() const;
  // The paragraphs the view's own paint of a long text drew since the view
  // was made (a short text is painted by the toolkit and counts none).
  std::size_t OdstavkovNarisanih() const;
  // Every idle slice of a long text's layout lays out that many paragraphs
  // (0: as many as fit the slice's time, the default): for tests that
  // count slices on machines of any speed.
  void StalneRezine(std::size_t odstavkov);

  // The control's style: ES_READONLY is the only bit kept.
  DWORD GetStyle() const;
  void SetReadOnly(BOOL samoBranje);
  // Plain-text mode: pastes and drops take text only.
  bool m_bNavadnoBesedilo = false;
  // The format a paste asks for (0: none in particular).
  UINT m_nPasteType = 0;

  IzbiraBesedila GetSel() const;
  // An end of -1: to the end of the text; a start of -1: no selection.
  void SetSel(long zacetek, long konec);
  long GetTextLength() const;
  std::u16string GetText() const;
  // The character under a point of the control's client area.
  long CharFromPos(const wxPoint& tocka) const;

  // What the clipboard offers now.
  static PonudbaOdlozisca Odlozisce();
  // Whether the view enables a command; nothing for an id it does not
  // answer.
  virtual std::optional<bool> OnUpdateCommand(UINT id) const;
  // The view's update table as the frame's routing asks it (menus, bars,
  // the check before a command runs): handlers added with NaPosodobitev,
  // then the rules above.
  BOOL OnUpdateCommandUI(CCmdUI& ui) override;
  // The paste's decision for what the clipboard offers (format 0: none
  // asked for; `zares` false: only a query).
  virtual OdlocitevLepljenja QueryAcceptData(const PonudbaOdlozisca& ponudba, UINT oblika, bool zares) const;

  // Files dropped on the control go to its frame; the control's own drags
  // of rich text within itself keep working.
  void DragAcceptFiles(BOOL sprejmi) override;

  // The document's file: its form is kept for saving. A file that loads
  // starts from the view's own default format (no font or caret format of
  // the text before it); one that does not leaves text and format.
  richtext::ControlLoad Nalozi(std::string_view bajti);
  // Empties the text (without an undo step) back to the view's own
  // default format, as on a fresh start: a new document.
  void Izprazni();
  // The text in the form its file came in (a new text: rich text), or in
  // another form.
  richtext::SavedFile Shrani() const { return Shrani(m_oblika); }
  richtext::SavedFile Shrani(const richtext::FileForm& oblika) const;
  const richtext::FileForm& Oblika() const { return m_oblika; }
  // The form the next saves write, once a file of that form is written.
  void NastaviObliko(const richtext::FileForm& oblika);
  // The form the text takes as plain text: the encoding and line end of
  // the plain file it came from or was last saved as, else UTF-8 with LF.
  const richtext::FileForm& NavadnaOblika() const { return m_navadna; }

  // The commands.
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditClear();
  void OnEditSelectAll();
  void OnEditUndo();
  void OnEditRedo();
  void OnEditFind();
  void OnEditReplace();
  void OnEditRepeat();

 protected:
  int OnCreate() override;
  // The control's state as the update of command `id` needs it.
  StanjeUrejanja Stanje(UINT id) const;
  // The selection replaced by the text, in the format of the selection's
  // first character, as the control types over a selection.
  virtual void Zamenjaj(const std::u16string& besedilo);
  // Called by Replace All after each part of the text it replaced, before
  // the next (nothing here): a view that throws there stops Replace All,
  // which then leaves the text as it was.
  virtual void PoZamenjavi() {}

 private:
  void OdpriIskanje(bool zamenjava);
  void NaIskanje(wxFindDialogEvent& dogodek);
  bool Isci(bool obvesti);
  // The control's text with its positions, read anew only after the
  // content changed.
  const BesediloPoMestih& Besedilo();
  // Every match replaced as one undo step, or none: on an exception the
  // text and the selection are as before, the step is closed and taken
  // back (no redo of it stays), and the user is told.
  void ZamenjajVse(const std::u16string& zamenjava, int zastavice);
  // Every match Replace All replaces, in order: each found after the
  // replacement of the one before.
  std::vector<IzbiraBesedila> ZadetkiZamenjave(const std::u16string& zamenjava, int zastavice);
  // The view's own default format: the window's font as the basic format
  // and no format of the caret's.
  void PrivzetaOblika();
  // A typed character takes the format of the text around it.
  void OblikaZaTipkanje();

  richtext::FileForm m_oblika;
  richtext::FileForm m_navadna = kNovaNavadna;
  static constexpr richtext::FileForm kNovaNavadna{richtext::Encoding::Utf8, richtext::Newline::Lf};
  std::unique_ptr<BesediloPoMestih> m_pBesedilo;
  unsigned long m_nRazlicicaBesedila = 0;  // the control's count of changes it was read at
  std::unique_ptr<wxFindReplaceData> m_pIskanje;
  wxWeakRef<wxFindReplaceDialog> m_pDialogIskanja;
  bool m_bIskanoPrej = false;
  bool m_bSpusti = false;  // the drop event is bound
};

class CRichEditViewEx : public CRichEditView {
  LYR_DYNAMIC(CRichEditViewEx)

  CRichEditViewEx();
  std::optional<bool> OnUpdateCommand(UINT id) const override;
  OdlocitevLepljenja QueryAcceptData(const PonudbaOdlozisca& ponudba, UINT oblika, bool zares) const override;
  // A right press: the caret moves to the clicked character unless it
  // falls inside the selection, then the view gets WM_CONTEXTMENU; TRUE,
  // so that the press never reaches the control.
  virtual BOOL PreTranslateMessage(const MSG& sporocilo);
  void OnEditClearAll();

 protected:
  int OnCreate() override;
};
