// Documents, their templates and the single-document template.
#include "platform/window/document.h"

#include <algorithm>
#include <cstdio>

#include "platform/error_reasons.h"
#include "platform/module.h"
#include "platform/utf8.h"
#include "platform/window/dialog.h"
#include "platform/window/file_dialog.h"
#include "platform/window/frame.h"
#include "platform/window/view.h"

namespace {

// Shared by every document in the program: null until NastaviProgramDokumentov sets it, and
// SetPathName, PrijaviNapako and SaveModified each check it before use.
plat::okna::ProgramDokumentov* g_pProgram = nullptr;

// The file's name without its folder.
std::u16string ImeDatoteke(const std::u16string& pot) {
  // Only '/' separates folders here: "a/b/c.txt" gives "c.txt", a path with no slash is returned
  // whole, and one ending in '/' gives an empty name.
  const std::size_t konec = pot.find_last_of(u'/');
  return konec == std::u16string::npos ? pot : pot.substr(konec + 1);
}

}  // namespace

namespace plat::okna {

void NastaviProgramDokumentov(ProgramDokumentov* program) { g_pProgram = program; }
ProgramDokumentov* TrenutniProgramDokumentov() { return g_pProgram; }

std::u16string NizZVstavko(UINT id, std::u16string_view vstavka) {
  std::u16string niz = CFrameWnd::NizVira(id);
  // The search restarts after the inserted text, so an insert that itself contains "%1" is not
  // replaced again: "Save %1?" with "x.txt" replaces at 5, then searches from 10.
  for (std::size_t i = niz.find(u"%1"); i != std::u16string::npos; i = niz.find(u"%1", i + vstavka.size())) {
    niz.replace(i, 2, vstavka);
  }
  return niz;
}

std::u16string RazlogNapake(std::uint32_t koda) {
  // A zero id means the code has no words of its own; an id whose string is missing or empty falls
  // through to the number.
  if (const UINT niz = NizRazlogaNapake(koda)) {
    std::u16string besede = CFrameWnd::NizVira(niz);
    if (!besede.empty()) return besede;
  }
  // "0x" plus eight hex digits plus the terminator needs 11 bytes, so any 32-bit code fits: 5
  // becomes "0x00000005".
  char stevilka[16];
  std::snprintf(stevilka, sizeof stevilka, "0x%08X", static_cast<unsigned>(koda));
  const std::u16string zapis = plat::Utf16FromUtf8(stevilka);
  // When IDS_KODA_NAPAKE is missing, NizZVstavko returns empty and the bare number is used
  // instead.
  const std::u16string besedilo = NizZVstavko(IDS_KODA_NAPAKE, zapis);
  return besedilo.empty() ? zapis : besedilo;
}

}  // namespace plat::okna

LYR_IMPLEMENT_DYNAMIC(CDocument, CObject)
LYR_IMPLEMENT_DYNAMIC(CDocTemplate, CObject)
LYR_IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

// ---------------------------------------------------------------------------
// CDocument

CDocument::~CDocument() {
  // Views outlive the document, so their back-pointers are cleared to keep them from reaching a
  // deleted object.
  for (CView* pogled : m_aPogledi) pogled->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pogled) {
  // Null and already listed views are ignored, so each view appears once, in the order it was
  // added.
  if (!pogled || std::find(m_aPogledi.begin(), m_aPogledi.end(), pogled) != m_aPogledi.end()) return;
  m_aPogledi.push_back(pogled);
  pogled->m_pDocument = this;
}

void CDocument::RemoveView(CView* pogled) {
  // std::erase returns how many were removed; the view's pointer is cleared only if it was listed
  // and still points at this document.
  if (std::erase(m_aPogledi, pogled) && pogled->m_pDocument == this) pogled->m_pDocument = nullptr;
}

void CDocument::SetPathName(const std::u16string& pot, bool nedavna) {
  m_strPathName = pot;
  m_strTitle = ImeDatoteke(pot);
  // The title is set even for an empty path; the recent list is touched only with a program set
  // and a non-empty path.
  if (nedavna && g_pProgram && !pot.empty()) g_pProgram->DodajNedavno(pot);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  // The path is cleared just before, so the untitled resource string becomes the title and
  // SaveModified later names the document by it.
  m_strTitle = CFrameWnd::NizVira(AFX_IDS_UNTITLED);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::u16string&) {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The base cannot write, so DoSave and a "yes" in SaveModified fail unless a derived class
// overrides this.
BOOL CDocument::OnSaveDocument(const std::u16string&) { return FALSE; }

BOOL CDocument::ShraniKotTip(const std::u16string& pot, const std::u16string&) { return OnSaveDocument(pot); }

void CDocument::PrijaviNapako(UINT idNiza, const std::u16string& pot, DWORD razlog) const {
  std::u16string besedilo = plat::okna::NizZVstavko(idNiza, pot);
  // The reason goes on a line of its own, below the prompt.
  if (razlog != 0) besedilo.append(u"\n").append(plat::okna::RazlogNapake(razlog));
  constexpr UINT MB_ICONEXCLAMATION_DOKUMENTA = 0x30;
  if (g_pProgram) {
    g_pProgram->Sporocilo(besedilo, MB_ICONEXCLAMATION_DOKUMENTA);
  } else {
    // Never lost unseen: without the program's box the text goes to the
    // error stream.
    std::fprintf(stderr, "%s\n", plat::Utf8FromUtf16(besedilo.empty() ? pot : besedilo).c_str());
  }
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  const std::u16string ime = m_strPathName.empty() ? m_strTitle : m_strPathName;
  constexpr UINT MB_YESNOCANCEL_DOKUMENTA = 0x03;
  const int odgovor = g_pProgram ? g_pProgram->Sporocilo(plat::okna::NizZVstavko(AFX_IDP_ASK_TO_SAVE, ime),
                                                         MB_YESNOCANCEL_DOKUMENTA)
                                 : 0;
  // No box could be shown: nothing is thrown away unasked.
  if (odgovor == IDNO_DOKUMENTA) return TRUE;
  // Cancel and any other answer, including 0 when no box was shown, keep the document.
  if (odgovor != IDYES_DOKUMENTA) return FALSE;
  // Saves under its path, or asks for one when the document is untitled; a cancelled dialog
  // returns FALSE.
  return DoSave(false);
}

BOOL CDocument::DoSave(bool zamenjaj) {
  std::u16string pot = m_strPathName;
  // The save dialog is shown for Save As and for a document that has never had a path.
  if (zamenjaj || pot.empty()) {
    std::u16string filter, koncnica;
    if (m_pDocTemplate) {
      m_pDocTemplate->GetDocString(filter, CDocTemplate::filterName);
      m_pDocTemplate->GetDocString(koncnica, CDocTemplate::filterExt);
    }
    // The type shown first is the document's; a name without an extension
    // gets that type's, unless the user chooses another.
    const std::vector<std::u16string> koncnice = plat::okna::KoncniceTipov(filter);
    // The default of -1 is clamped to 0, so the filter's first type is shown first.
    const int prvi = std::max(0, TipZaShranjevanje());
    const auto KoncnicaTipa = [&](int tip) {
      // A type outside the filter's list yields an empty extension rather than an out-of-range
      // read.
      return tip >= 0 && static_cast<std::size_t>(tip) < koncnice.size() ? koncnice[static_cast<std::size_t>(tip)]
                                                                          : std::u16string();
    };
    // With extensions {"txt","rtf"} and prvi 1, the default becomes "rtf"; an empty entry keeps
    // the template's filterExt.
    if (!KoncnicaTipa(prvi).empty()) koncnica = KoncnicaTipa(prvi);
    int tip = prvi;
    CView* pogled = GetFirstView();
    // The dialog starts from the title when untitled, else the current path, and is parented to
    // the first view's window; a cancel ends the save.
    if (!plat::okna::IzberiDatoteko(false, filter, koncnica, pot.empty() ? m_strTitle : pot,
                                    pogled ? pogled->Okno() : nullptr, &pot, &tip))
      return FALSE;
    // Keeping the first type passes an empty extension; choosing type 0 while prvi is 1 passes
    // "txt". A failure leaves path and modified flag unchanged.
    if (!ShraniKotTip(pot, tip != prvi ? KoncnicaTipa(tip) : std::u16string())) return FALSE;
  } else if (!OnSaveDocument(pot)) {
    return FALSE;
  }
  // Only after a successful write does the path change, which also puts it on the recent list.
  SetPathName(pot);
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // The frames go with their windows; the views lose the document first,
  // since a frame's windows are deleted after this document is.
  std::vector<wxWeakRef<wxWindow>> okvirji;
  for (CView* pogled : m_aPogledi) {
    pogled->m_pDocument = nullptr;
    // Weak references become null once a window is deleted, so a frame already gone when the loop
    // reaches it is not used; several views in one frame add it more than once.
    if (wxWindow* okno = pogled->Okno()) okvirji.emplace_back(wxGetTopLevelParent(okno));
  }
  // The list is emptied before any frame is destroyed, so views torn down with their windows find
  // nothing left to detach.
  m_aPogledi.clear();
  for (auto& okvir : okvirji) {
    if (CWnd* o = CWnd::IzOkna(okvir.get())) o->DestroyWindow();
  }
  DeleteContents();
  // The template forgets the document before it deletes itself; nothing may touch the object after
  // the next line.
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
  delete this;
}

BOOL CDocument::OnCmdMsg(UINT id) {
  if (id == ID_FILE_SAVE) {
    // The result is ignored: the command counts as handled even when the user cancels or the save
    // fails.
    DoSave(false);
    return TRUE;
  }
  if (id == ID_FILE_SAVE_AS) {
    DoSave(true);
    return TRUE;
  }
  return FALSE;
}

// The same two ids OnCmdMsg takes.
BOOL CDocument::ImaUkaz(UINT id) const { return id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS; }

// ---------------------------------------------------------------------------
// CDocTemplate

CDocTemplate::CDocTemplate(UINT idVira, const CRuntimeClass* razredDokumenta, const CRuntimeClass* razredOkvirja,
                           const CRuntimeClass* razredPogleda)
    : m_nIDResource(idVira), m_pDocClass(razredDokumenta), m_pFrameClass(razredOkvirja), m_pViewClass(razredPogleda) {}

CDocTemplate::~CDocTemplate() = default;

bool CDocTemplate::GetDocString(std::u16string& besedilo, DocStringIndex indeks) const {
  besedilo.clear();
  const std::u16string niz = CFrameWnd::NizVira(m_nIDResource);
  std::size_t zacetek = 0;
  // Skips `indeks` newlines: in "Title\nDoc\n\nFiles\n.x", filterName (3) gives "Files", while
  // fileNewName (2) is empty and returns false.
  for (int i = 0; i < indeks; ++i) {
    zacetek = niz.find(u'\n', zacetek);
    if (zacetek == std::u16string::npos) return false;
    ++zacetek;
  }
  const std::size_t konec = niz.find(u'\n', zacetek);
  besedilo = niz.substr(zacetek, konec == std::u16string::npos ? std::u16string::npos : konec - zacetek);
  return !besedilo.empty();
}

CDocument* CDocTemplate::CreateNewDocument() {
  // The static_cast below relies on this check that the class derives from CDocument.
  if (!m_pDocClass || !m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument))) return nullptr;
  auto* dokument = static_cast<CDocument*>(m_pDocClass->CreateObject());
  if (dokument) dokument->m_pDocTemplate = this;
  return dokument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* dokument, CFrameWnd* drugi) {
  // The same check guards the cast to CFrameWnd.
  if (!m_pFrameClass || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd))) return nullptr;
  auto* okvir = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  if (!okvir) return nullptr;
  CCreateContext kontekst;
  kontekst.m_pNewViewClass = m_pViewClass;
  kontekst.m_pCurrentDoc = dokument;
  kontekst.m_pNewDocTemplate = this;
  kontekst.m_pCurrentFrame = drugi;
  // Until LoadFrame succeeds the frame is not tied to a window, so it is deleted here by hand.
  if (!okvir->LoadFrame(m_nIDResource, nullptr, &kontekst)) {
    delete okvir;
    return nullptr;
  }
  // From here the frame goes with its window.
  okvir->m_bIzbrisiZOknom = true;
  return okvir;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* okvir, CDocument* dokument, BOOL pokazi) {
  if (okvir) okvir->InitialUpdateFrame(dokument, pokazi);
}

// ---------------------------------------------------------------------------
// CSingleDocTemplate

CSingleDocTemplate::~CSingleDocTemplate() {
  // A document still open when the template goes (its frame destroyed
  // some other way) is deleted here.
  for (CDocument* d : std::vector<CDocument*>(m_aDokument)) delete d;
}

// Null once the frame's window is destroyed, since m_pOkvir is a weak reference.
CFrameWnd* CSingleDocTemplate::Okvir() const { return dynamic_cast<CFrameWnd*>(CWnd::IzOkna(m_pOkvir.get())); }

void CSingleDocTemplate::RemoveDocument(CDocument* dokument) {
  std::erase(m_aDokument, dokument);
  // The template pointer is cleared only when it points at this template.
  if (dokument && dokument->m_pDocTemplate == this) dokument->m_pDocTemplate = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char16_t* pot, BOOL pokazi) {
  // The list holds at most one document, so every later open reuses it.
  CDocument* dokument = m_aDokument.empty() ? nullptr : m_aDokument.front();
  bool nov = false;
  if (dokument) {
    // Cancel or a failed save aborts before the document or frame changes.
    if (!dokument->SaveModified()) return nullptr;
  } else {
    dokument = CreateNewDocument();
    if (!dokument) return nullptr;
    m_aDokument.push_back(dokument);
    nov = true;
  }
  CFrameWnd* okvir = Okvir();
  // The frame is made on the first open, and again if its window was destroyed since.
  if (!okvir) {
    okvir = CreateNewFrame(dokument, nullptr);
    if (!okvir) {
      // Only a document made by this call is removed; an existing one stays.
      if (nov) {
        RemoveDocument(dokument);
        delete dokument;
      }
      return nullptr;
    }
    m_pOkvir = okvir->Okno();
  }
  // A null path makes a new, empty document in place of the contents.
  const bool ok = pot ? dokument->OnOpenDocument(pot) != FALSE : dokument->OnNewDocument() != FALSE;
  if (!ok) {
    // A first document that never came to be takes its frame with it;
    // a later failure leaves the document as it was.
    if (nov) {
      RemoveDocument(dokument);
      okvir->DestroyWindow();
      delete dokument;
    }
    return nullptr;
  }
  // The path is set only after a successful read, which also adds it to the recent list.
  if (pot) dokument->SetPathName(pot);
  InitialUpdateFrame(okvir, dokument, pokazi);
  return dokument;
}
