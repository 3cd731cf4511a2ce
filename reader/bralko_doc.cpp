// CBralkoDoc: a new text from the bundle.
#include "reader/bralko_doc.h"

#include <wx/richtext/richtextctrl.h>

#include "platform/resource_bundle.h"
#include "platform/window/text.h"
#include "reader/bralko_app.h"
#include "reader/bralko_frame.h"
#include "uiext/okna/rich_edit_view.h"

LYR_IMPLEMENT_DYNCREATE(CBralkoDoc, CRichEditDoc)

void CBralkoDoc::KoncajBranje() {
  // The frame is found through the view's top-level window; without a view, or under any other
  // kind of frame, there is no reading to stop.
  CRichEditView* pogled = GetView();
  wxWindow* okno = pogled ? pogled->Okno() : nullptr;
  if (auto* okvir = dynamic_cast<CBralkoFrame*>(CWnd::IzOkna(okno ? wxGetTopLevelParent(okno) : nullptr)))
    okvir->KoncajBranje();
}

BOOL CBralkoDoc::OnOpenDocument(const std::u16string& pot) {
  KoncajBranje();
  return CRichEditDoc::OnOpenDocument(pot);
}

BOOL CBralkoDoc::OnNewDocument() {
  KoncajBranje();
  if (!CRichEditDoc::OnNewDocument()) return FALSE;
  const auto* app = dynamic_cast<const CWinAppEx*>(AfxGetApp());
  RNizU besedilo;
  // The UI language comes from the application object; an object that is not a CWinAppEx uses the
  // user's default language.
  besedilo.PreberiVir(AfxGetResourceHandle(), IDS_NOV_DOKUMENT, app ? app->m_wUILanguage : plat::LANG_USER_DEFAULT);
  CRichEditView* pogled = GetView();
  wxRichTextCtrl* k = pogled ? pogled->Kontrola() : nullptr;
  // An empty bundle string leaves the base's new text in place.
  if (k && besedilo.Dolzina() > 0) {
    k->ChangeValue(plat::okna::VWx(besedilo.Pogled()));
    // Discarding the edits and clearing the undo history keeps the bundle's text from counting as
    // an edit or being undone.
    k->DiscardEdits();
    k->GetCommandProcessor()->ClearCommands();
    pogled->SetSel(0, -1);
  }
  return TRUE;
}
