// A view: the window inside a frame (or a splitter's pane) that shows a
// document. Views are made by their class's record; one made so goes with
// its window, as a frame's views do, while a plain window made the same
// way stays for its owner to delete.
#pragma once

#include "platform/window/window.h"

class CView : public CWnd {
  LYR_DYNAMIC(CView)

  // Leaves its document.
  ~CView() override;
  CDocument* GetDocument() const { return m_pDocument; }
  // After the frame and its views exist and the document is loaded.
  virtual void OnInitialUpdate() {}

  // The view's commands, then its document's.
  BOOL OnCommand(UINT id) override;
  bool ImaUkaz(UINT id) const override;
  // Files dropped on the view go to its frame's OnDropFiles.
  virtual void DragAcceptFiles(BOOL sprejmi);

  CDocument* m_pDocument = nullptr;
};

// Makes an object of that class and its window as a child of `stars` with
// that id; null (and nothing left behind) when the class has no maker, is
// no window or its window could not be made. A view made with a context
// that names a document joins it (the document's view, the view's
// document).
CWnd* UstvariPogledRazreda(const CRuntimeClass* razred, wxWindow* stars, UINT id, CCreateContext* kontekst);
