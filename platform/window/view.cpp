// CView and the making of views by their class.
#include "platform/window/view.h"

LYR_IMPLEMENT_DYNAMIC(CView, CWnd)

CWnd* UstvariPogledRazreda(const CRuntimeClass* razred, wxWindow* stars, UINT id, CCreateContext* kontekst) {
  if (!razred || !stars || !razred->IsDerivedFrom(RUNTIME_CLASS(CWnd))) return nullptr;
  CWnd* okno = static_cast<CWnd*>(razred->CreateObject());
  if (!okno) return nullptr;
  if (!okno->UstvariPogled(stars, id, kontekst)) {
    delete okno;
    return nullptr;
  }
  okno->m_bIzbrisiZOknom = okno->IsKindOf(RUNTIME_CLASS(CView));
  return okno;
}
