// The reader's document: a rich or plain text in the view, never counted
// as modified (opening, a new text or closing never ask to save), and a
// new text that is the bundle's string 3, all of it selected. A reading
// of the text ends before the text is replaced.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/okna/rich_edit_doc.h"

class CBralkoDoc : public CRichEditDoc {
  LYR_DYNCREATE(CBralkoDoc)

  BOOL IsModified() override { return FALSE; }
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const std::u16string& pot) override;

 private:
  // Stops the frame's reading of the text that is about to go.
  void KoncajBranje();
};
