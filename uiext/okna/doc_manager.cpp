// CDocManager: templates, file commands and the program's side of documents.
#include "uiext/okna/doc_manager.h"

#include <wx/cmndata.h>
#include <wx/printdlg.h>

#include "platform/window/file_dialog.h"
#include "platform/window/view.h"
#include "uiext/okna/frame_ex.h"

CDocManager::CDocManager(CWinApp& aplikacija) : m_app(aplikacija) {}

CDocManager::~CDocManager() = default;

void CDocManager::DodajPredlogo(CDocTemplate* predloga) {
  // A null template is ignored. The vector owns each template it stores, and only the first one
  // opens documents.
  if (predloga) m_aPredloge.emplace_back(predloga);
}

void CDocManager::GlavnoOkno(CDocument* dokument) {
  // Nothing changes when there is no document or a main window already exists, so the first frame
  // a document gets becomes the main window.
  if (!dokument || m_app.m_pMainWnd) return;
  for (CView* pogled : dokument->Pogledi()) {
    wxWindow* okno = pogled->Okno();
    // The first view whose top-level window is a CFrameWndEx decides.
    if (auto* okvir = dynamic_cast<CFrameWndEx*>(CWnd::IzOkna(okno ? wxGetTopLevelParent(okno) : nullptr))) {
      // The frame's newest record: a derived frame may keep its own.
      OknoPrograma* program = OknoPrograma::Poisci(okvir->GetSafeHwnd());
      // A record found for the frame's handle wins over the frame's own Program().
      m_app.m_pMainWnd = program ? program : &okvir->Program();
      return;
    }
  }
}

CDocument* CDocManager::NovDokument() {
  if (m_aPredloge.empty()) return nullptr;
  // A null path makes the first template create a new document.
  CDocument* dokument = m_aPredloge.front()->OpenDocumentFile(nullptr);
  GlavnoOkno(dokument);
  return dokument;
}

CDocument* CDocManager::OdpriDokument(const std::u16string& pot) {
  // An empty path returns null without calling the template.
  if (m_aPredloge.empty() || pot.empty()) return nullptr;
  CDocument* dokument = m_aPredloge.front()->OpenDocumentFile(pot.c_str());
  GlavnoOkno(dokument);
  return dokument;
}

bool CDocManager::IzberiZaOdpiranje(std::u16string* pot) {
  std::u16string filter, koncnica;
  // With no templates the dialog gets an empty filter and extension.
  if (!m_aPredloge.empty()) {
    m_aPredloge.front()->GetDocString(filter, CDocTemplate::filterName);
    m_aPredloge.front()->GetDocString(koncnica, CDocTemplate::filterExt);
  }
  // The dialog belongs to the main window's toolkit window, or to none.
  CWnd* glavno = m_app.m_pMainWnd ? CWnd::FromHandle(m_app.m_pMainWnd->Rocaj()) : nullptr;
  return plat::okna::IzberiDatoteko(true, filter, koncnica, {}, glavno ? glavno->Okno() : nullptr, pot);
}

void CDocManager::NastavitevStrani() {
  CWnd* glavno = m_app.m_pMainWnd ? CWnd::FromHandle(m_app.m_pMainWnd->Rocaj()) : nullptr;
  // Made at first use: the toolkit's paper list exists only once it runs.
  if (!m_pStran) m_pStran = std::make_unique<wxPageSetupDialogData>();
  wxPageSetupDialog dialog(glavno ? glavno->Okno() : nullptr, m_pStran.get());
  // The stored setup is replaced only on OK; Cancel keeps the previous values.
  if (dialog.ShowModal() == wxID_OK) *m_pStran = dialog.GetPageSetupDialogData();
}

int CDocManager::Sporocilo(const std::u16string& besedilo, UINT vrsta) {
  return AfxMessageBox(besedilo.c_str(), vrsta);
}

void CDocManager::DodajNedavno(const std::u16string& pot) { m_app.AddToRecentFileList(pot); }
