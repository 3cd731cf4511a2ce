// A main frame over a wx frame: its placement as the profile keeps it, the
// work area of the primary display, a status bar whose message pane shows
// the prompt of the highlighted command, and the layout of its bars and
// view in the client area.
#pragma once

#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/iconbndl.h>

class wxDropFilesEvent;

#include "platform/window_placement.h"
#include "platform/window/window.h"

inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
// The ids of a frame's bars and of its first view (a splitter's panes
// count on from it).
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_REBAR = 0xE804;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// The status bar's panes: the message pane, then the lock keys'
// indicators, each showing the string of its id while its key is on.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701, ID_INDICATOR_NUM = 0xE702, ID_INDICATOR_SCRL = 0xE703;
inline constexpr DWORD CBRS_BOTTOM = 0x8000;
// The smallest frame the platform allows by default (SM_CXMINTRACK and
// SM_CYMINTRACK).
inline constexpr int kNajmanjsaSirinaOkvirja = 136, kNajmanjsaVisinaOkvirja = 39;

// Whether a lock key (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL) is on, from the
// display's keyboard state.
bool TipkaVklopljena(int tipka);

class CFrameWnd : public CWnd {
  LYR_DYNAMIC(CFrameWnd)

  CFrameWnd();
  // Makes the frame with that caption at that rectangle (empty: the
  // toolkit's choice) and a status bar; FALSE when it could not be made
  // or OnCreate refused. The context goes to OnCreateClient.
  BOOL Create(std::u16string_view naslov, const plat::okna::Pravokotnik& polozaj = {}, CWnd* stars = nullptr,
              CCreateContext* kontekst = nullptr);
  // Makes the client during OnCreate: by default the view of the
  // context's view class, if it names one, as the frame's view. FALSE
  // fails the frame's creation.
  virtual BOOL OnCreateClient(CCreateContext* kontekst);
  // Sees the creation's parameters first (the rectangle given to Create);
  // FALSE refuses the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs) {
    (void)cs;
    return TRUE;
  }
  // A view of the context's class as a child with that id; null when it
  // could not be made.
  CWnd* CreateView(CCreateContext* kontekst, UINT id = AFX_IDW_PANE_FIRST);
  wxFrame* Okvir() const { return static_cast<wxFrame*>(Okno()); }

  // Makes the frame of a resource id: its title is the first part of the
  // document strings (string `idVira`), its keys the accelerators
  // `idVira`; the rest as Create.
  virtual BOOL LoadFrame(UINT idVira, CWnd* stars = nullptr, CCreateContext* kontekst = nullptr);
  // The view that commands go to first (null when none); its document.
  CView* GetActiveView() const;
  void SetActiveView(CView* pogled);
  CDocument* GetActiveDocument() const;
  // After a template made or reloaded the document: the first view of
  // the document becomes the active one when none is, the views hear
  // OnInitialUpdate, the title is brought up to date and, with `pokazi`,
  // the frame is shown.
  virtual void InitialUpdateFrame(CDocument* dokument, BOOL pokazi);
  // The title: the document's name, " - " and the frame's title, or the
  // frame's title alone.
  virtual void OnUpdateFrameTitle(BOOL dodajDokument);
  const std::u16string& GetTitle() const { return m_strTitle; }

  // Commands go to the active view (and its document) first, then to the
  // frame's own handlers.
  BOOL OnCommand(UINT id) override;
  BOOL OnUpdateCommandUI(CCmdUI& ui) override;
  bool ImaUkaz(UINT id) const override;
  // Closing: a modified document may ask to be saved first (and the close
  // is called off when the user cancels); then the document closes with
  // its frames. A frame without a document is destroyed.
  void OnClose() override;

  // Files dropped on the frame or on one of its views: each is opened in
  // turn by the template of the active document.
  void DragAcceptFiles(BOOL sprejmi);
  virtual void OnDropFiles(const std::vector<std::u16string>& datoteke);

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

  // The platform's size limits asked of the window (WM_GETMINMAXINFO) and
  // applied to the toolkit's frame: at creation and on a settings change.
  void ObnoviMeje();
  // WM_ENDSESSION: when the session really ends the frame closes at once.
  virtual void OnEndSession(BOOL konec);
  // The window's icons: the small one (title bar) and the big one.
  void SetIcon(const wxIcon& ikona, BOOL velika);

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
  // The active view takes the keyboard (the frame shown or activated).
  void FokusPogledu();

  std::u16string m_strTitle;
  CCreateContext* m_pKontekst = nullptr;  // during Create only
  wxWeakRef<wxWindow> m_pAktivniPogled;
  PolozajOkna m_zadnji;  // the window manager's fields, as last set
  plat::okna::Pravokotnik m_normalni;
  std::vector<wxWeakRef<wxWindow>> m_aVrstice;
  wxWeakRef<wxWindow> m_pPogled;
  wxIconBundle m_ikone;
};

// The frame's status bar: the toolkit frame's own, with one pane per id
// (ID_SEPARATOR the message pane, which takes the rest of the width). An
// indicator pane shows its id's string while the frame's update handler
// of that id enables it, and nothing otherwise; the frame answers the
// three lock keys itself.
class CStatusBar : public CWnd {
 public:
  BOOL Create(CFrameWnd* okvir, DWORD slog, UINT id);
  BOOL SetIndicators(const UINT* idi, int stevilo);
  // The pane of an id; -1 when none has it.
  int CommandToIndex(UINT id) const;
  std::u16string GetPaneText(int indeks) const;
  // Runs the indicators' updates now (idle time does it otherwise).
  void PosodobiKazalnike();

 private:
  CFrameWnd* m_pOkvir = nullptr;
  std::vector<UINT> m_aIdi;
};

namespace plat::okna {

// Keeps a top-level window from taking the keyboard (when it is shown, or
// from a window manager) and raises it over the others once it is shown:
// a card that closes at the program's next key. The toolkit's Raise also
// gives the window the keyboard, and keys sent to a window without a
// focused child reach nobody, neither the window nor the program.
void DvigniBrezTipkovnice(wxFrame& okno);

}  // namespace plat::okna

// The paths of a drop, as the program's text.
std::vector<std::u16string> DatotekeDogodka(const wxDropFilesEvent& dogodek);
