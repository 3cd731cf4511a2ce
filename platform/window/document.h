// Documents and the templates that make them: a document holds what its
// views show and knows its file; a template joins a document class, a
// frame class and a view class under one resource id (the frame's title,
// accelerators and the document strings with the file filter) and makes
// the three together. A single-document template keeps one document and
// one frame and loads every later file into them.
//
// What a document needs of the program (a message box, the recent-file
// list) comes through `ProgramDokumentov`, which the program's run sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_commands.h"
#include "platform/window/runtime_class.h"
#include "platform/window/window.h"

class CFrameWnd;
class CView;

// Message box answers a document acts on.
inline constexpr int IDOK_DOKUMENTA = 1, IDCANCEL_DOKUMENTA = 2, IDYES_DOKUMENTA = 6, IDNO_DOKUMENTA = 7;

// The framework's prompts of documents (string ids; %1 the file's name).
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF101;
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF102;
inline constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF103;
inline constexpr UINT AFX_IDP_FAILED_INVALID_FORMAT = 0xF10E;
inline constexpr UINT AFX_IDS_UNTITLED = 0xF000;

namespace plat::okna {

// What documents ask of the running program.
class ProgramDokumentov {
 public:
  virtual ~ProgramDokumentov() = default;
  // The program's message box: the pressed button's id, 0 when none
  // could be shown.
  virtual int Sporocilo(const std::u16string& besedilo, UINT vrsta) = 0;
  // A file opened or saved goes to the top of the recent-file list.
  virtual void DodajNedavno(const std::u16string& pot) = 0;
};
// Null: texts go to standard error and the list stays as it is.
void NastaviProgramDokumentov(ProgramDokumentov* program);
ProgramDokumentov* TrenutniProgramDokumentov();

// A resource string with %1 replaced by the argument (the other inserts
// as they stand); empty when the string is missing.
std::u16string NizZVstavko(UINT id, std::u16string_view vstavka);

// Why a file could not be used, in the words of the program's bundle: a
// Win32 error code, or a result that carries one. A code without words of
// its own, or whose string is missing, is told by its number.
std::u16string RazlogNapake(std::uint32_t koda);

}  // namespace plat::okna

class CDocument : public CObject {
  LYR_DYNAMIC(CDocument)

  CDocument() = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;
  // Lets go of its views (they stay with their windows).
  ~CDocument() override;

  // The views showing the document, in the order they were made.
  void AddView(CView* pogled);
  void RemoveView(CView* pogled);
  const std::vector<CView*>& Pogledi() const { return m_aPogledi; }
  CView* GetFirstView() const { return m_aPogledi.empty() ? nullptr : m_aPogledi.front(); }

  const std::u16string& GetPathName() const { return m_strPathName; }
  // The path and the title (the file's name); with `nedavna` the path goes
  // to the recent-file list.
  virtual void SetPathName(const std::u16string& pot, bool nedavna = true);
  const std::u16string& GetTitle() const { return m_strTitle; }
  void SetTitle(const std::u16string& naslov) { m_strTitle = naslov; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified() { return m_bModified ? TRUE : FALSE; }
  void SetModifiedFlag(BOOL spremenjen = TRUE) { m_bModified = spremenjen != FALSE; }

  // A new, empty document: the contents go, no path, not modified.
  virtual BOOL OnNewDocument();
  // Reads a file in place of the contents; FALSE (after telling the user)
  // leaves the contents as they were. The base only empties them.
  virtual BOOL OnOpenDocument(const std::u16string& pot);
  // Writes the contents to a file; FALSE after telling the user.
  virtual BOOL OnSaveDocument(const std::u16string& pot);
  // The type of the template's filter the save dialog shows first (-1:
  // none in particular).
  virtual int TipZaShranjevanje() const { return -1; }
  // Writes the contents to a file named in the save dialog: `koncnicaTipa`
  // is the extension of the type the user chose there, empty when the
  // type shown first was kept or the chosen one has no extension of its
  // own. The base writes as OnSaveDocument does.
  virtual BOOL ShraniKotTip(const std::u16string& pot, const std::u16string& koncnicaTipa);
  virtual void DeleteContents() {}
  // Before the contents go: a modified document asks whether to save it.
  // FALSE: the user cancelled (or saving failed), keep everything.
  virtual BOOL SaveModified();
  // Saves under its path, or under one the user chooses when it has none
  // or `zamenjaj`.
  BOOL DoSave(bool zamenjaj);
  virtual void OnCloseDocument();

  // The document's commands (Save, Save As): TRUE when one took the id.
  virtual BOOL OnCmdMsg(UINT id);
  virtual BOOL ImaUkaz(UINT id) const;

  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  // The user's answer to a failed open or save, through the program. With
  // a reason (a Win32 error code), the box tells it in words on a line of
  // its own (plat::NizRazlogaNapake), or its number.
  void PrijaviNapako(UINT idNiza, const std::u16string& pot, DWORD razlog = 0) const;

 private:
  std::vector<CView*> m_aPogledi;
  std::u16string m_strPathName;
  std::u16string m_strTitle;
  bool m_bModified = false;
};

class CDocTemplate : public CObject {
  LYR_DYNAMIC(CDocTemplate)

  // The parts of the document strings, "\n" between them.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  CDocTemplate(UINT idVira, const CRuntimeClass* razredDokumenta, const CRuntimeClass* razredOkvirja,
               const CRuntimeClass* razredPogleda);
  // Deletes its documents (and with them nothing of their windows).
  ~CDocTemplate() override;

  // Field `indeks` of the document strings (string `idVira` of the current
  // resources); false when the part is missing or empty.
  bool GetDocString(std::u16string& besedilo, DocStringIndex indeks) const;
  UINT GetResourceId() const { return m_nIDResource; }

  // Opens a file (null: a new document); the document, or null when it
  // could not be made or read.
  virtual CDocument* OpenDocumentFile(const char16_t* pot, BOOL pokazi = TRUE) = 0;
  virtual const std::vector<CDocument*>& Dokumenti() const = 0;
  // A document leaves the template (it is being closed).
  virtual void RemoveDocument(CDocument* dokument) = 0;

  // A new document of the template's class; null when the class makes none.
  CDocument* CreateNewDocument();
  // A new frame of the template's class for that document, made from the
  // resource id; null when it could not be made.
  CFrameWnd* CreateNewFrame(CDocument* dokument, CFrameWnd* drugi);
  void InitialUpdateFrame(CFrameWnd* okvir, CDocument* dokument, BOOL pokazi = TRUE);

 protected:
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
  LYR_DYNAMIC(CSingleDocTemplate)

  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;

  // The first call makes the document and its frame; every later one asks
  // to save the document (when it is modified) and loads the file, or a
  // new text, into the same document. A file that cannot be read leaves
  // the document as it was.
  CDocument* OpenDocumentFile(const char16_t* pot, BOOL pokazi = TRUE) override;
  const std::vector<CDocument*>& Dokumenti() const override { return m_aDokument; }
  void RemoveDocument(CDocument* dokument) override;
  // The document's frame (null before the first open or once it is gone).
  CFrameWnd* Okvir() const;

 private:
  std::vector<CDocument*> m_aDokument;  // at most one
  wxWeakRef<wxWindow> m_pOkvir;
};
