// CView and the making of views by their class.
#include "platform/window/view.h"

#include "platform/window/document.h"
#include "platform/window/frame.h"

LYR_IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::OnCommand(UINT id) {
  if (CWnd::OnCommand(id)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(id);
}

bool CView::ImaUkaz(UINT id) const { return CWnd::ImaUkaz(id) || (m_pDocument && m_pDocument->ImaUkaz(id)); }

void CView::DragAcceptFiles(BOOL sprejmi) {
  wxWindow* okno = Okno();
  if (!okno) return;
  okno->DragAcceptFiles(sprejmi != FALSE);
  if (!sprejmi) return;
  // The frame opens them, as a drop on a window that takes no files goes
  // to the first one above it that does.
  okno->Bind(wxEVT_DROP_FILES, [okno](wxDropFilesEvent& dogodek) {
    if (auto* okvir = dynamic_cast<CFrameWnd*>(CWnd::IzOkna(wxGetTopLevelParent(okno))))
      okvir->OnDropFiles(DatotekeDogodka(dogodek));
  });
}

CWnd* UstvariPogledRazreda(const CRuntimeClass* razred, wxWindow* stars, UINT id, CCreateContext* kontekst) {
  if (!razred || !stars || !razred->IsDerivedFrom(RUNTIME_CLASS(CWnd))) return nullptr;
  CWnd* okno = static_cast<CWnd*>(razred->CreateObject());
  if (!okno) return nullptr;
  // The document is known before the window is made, as the view's
  // creation may already read it.
  auto* pogled = dynamic_cast<CView*>(okno);
  if (pogled && kontekst && kontekst->m_pCurrentDoc) kontekst->m_pCurrentDoc->AddView(pogled);
  if (!okno->UstvariPogled(stars, id, kontekst)) {
    delete okno;
    return nullptr;
  }
  okno->m_bIzbrisiZOknom = pogled != nullptr;
  if (pogled && kontekst) kontekst->m_pLastView = pogled;
  return okno;
}
