// A main frame over a wx frame: its placement as the profile keeps it, the
// work area of the primary display, a status bar whose message pane shows
// the prompt of the highlighted command, and the layout of its bars and
// view in the client area.
#pragma once

#include <string>
#include <vector>

#include <wx/frame.h>

#include "platform/window_placement.h"
#include "platform/window/window.h"

inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
// The ids of a frame's bars and of its first view (a splitter's panes
// count on from it).
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_REBAR = 0xE804;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
 public:
  // Makes the frame with that caption at that rectangle (empty: the
  // toolkit's choice) and a status bar; FALSE when it could not be made
  // or OnCreate refused. The context goes to OnCreateClient.
  BOOL Create(std::u16string_view naslov, const plat::okna::Pravokotnik& polozaj = {}, CWnd* stars = nullptr,
              CCreateContext* kontekst = nullptr);
  // Makes the client during OnCreate: by default the view of the
  // context's view class, if it names one, as the frame's view. FALSE
  // fails the frame's creation.
  virtual BOOL OnCreateClient(CCreateContext* kontekst);
  // A view of the context's class as a child with that id; null when it
  // could not be made.
  CWnd* CreateView(CCreateContext* kontekst, UINT id = AFX_IDW_PANE_FIRST);
  wxFrame* Okvir() const { return static_cast<wxFrame*>(Okno()); }

  // The placement: the normal rectangle is the frame's outer rectangle
  // while it is neither minimised nor maximised (else the last such), the
  // show command its state. The minimised and maximised positions and the
  // flags are the window manager's under X11: they are kept as the last
  // placement set them and given back unchanged.
  BOOL GetWindowPlacement(PolozajOkna* polozaj) const;
  BOOL SetWindowPlacement(const PolozajOkna& polozaj);
  // The work area of the primary display (screen minus panels).
  static plat::okna::Pravokotnik DelovnoObmocje();

  // The prompt of a command: the text before "\n" of the string with the
  // command's id in the current resources; empty when there is none.
  virtual void GetMessageString(UINT id, std::u16string& besedilo) const;
  // The status bar's message pane.
  void SetMessageText(std::u16string_view besedilo);
  std::u16string GetMessageText() const;
  // A menu item highlighted (its id), or the menu closed (id 0xFFFF):
  // the prompt, or the idle text again.
  void OnMenuSelect(UINT id);

  // Places the bars (top to bottom, each at its own height) and the view
  // in the rest of the client area.
  virtual void RecalcLayout();
  // A bar placed at the top (once, however often it is added).
  void DodajVrstico(wxWindow* vrstica);
  void NastaviPogled(wxWindow* pogled) { m_pPogled = pogled; }

  // The string of a resource id in the current resources (the layer's
  // source of templates).
  static std::u16string NizVira(UINT id);

 protected:
  int OnCreate() override;

 private:
  void SledNormalnemu();

  CCreateContext* m_pKontekst = nullptr;  // during Create only
  PolozajOkna m_zadnji;  // the window manager's fields, as last set
  plat::okna::Pravokotnik m_normalni;
  std::vector<wxWeakRef<wxWindow>> m_aVrstice;
  wxWeakRef<wxWindow> m_pPogled;
};
