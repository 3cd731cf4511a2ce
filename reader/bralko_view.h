// The reader's text view: the rich-edit view in the splitter's left pane,
// in the reader's own font, whose context menu is the menu bar's second
// top-level menu (the edit menu), drawn by the bar the frame keeps hidden.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/okna/rich_edit_view.h"

#include <memory>

#include <wx/font.h>

class CMenuBar;
class PorociloPogleda;

// What the view asks of its frame: the menu bar whose popup is the view's
// context menu (null: no menu to show).
class IzvorMenijaPogleda {
 public:
  virtual ~IzvorMenijaPogleda() = default;
  virtual CMenuBar* MenijskaVrstica() = 0;
};

class CBralkoView : public CRichEditViewEx {
  LYR_DYNCREATE(CBralkoView)

  CBralkoView();
  ~CBralkoView() override;

  // The context menu at a screen point; (-1, -1) (the menu key, Shift+F10)
  // just below the end of the selection.
  LRESULT OnContextMenu(WPARAM okno, LPARAM tocka);
  // The client point of a character's top left (the end of the text
  // included), as the control lays it out now.
  wxPoint PolozajZnaka(long znak) const;

  wxFont m_pisava;  // unset until the window is made
  // The view's counters for a test, when the environment asks for them.
  std::unique_ptr<PorociloPogleda> m_pPorocilo;

 protected:
  int OnCreate() override;
};
