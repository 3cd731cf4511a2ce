// CRichEditView and CRichEditViewEx over wxRichTextCtrl.
#include "uiext/okna/rich_edit_view.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <wx/caret.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/fdrepdlg.h>
#include <wx/richtext/richtextctrl.h>

#include "platform/utf8.h"
#include "platform/window/frame.h"
#include "platform/window/id_map.h"
#include "platform/window/text.h"
#include "uiext/app_base.h"
#include "uiext/rtf/rtf_reader.h"
#include "uiext/rtf/rtf_writer.h"

namespace {

// The X11 targets of the clipboard formats.
const wxDataFormat& OblikaRtf() {
  static const wxDataFormat oblika(wxString::FromAscii("text/rtf"));
  return oblika;
}

// The rich text of a part of the control, through a hidden control that
// holds only that part.
std::string RtfObmocja(wxRichTextCtrl& kontrola, const wxRichTextRange& obmocje) {
  wxRichTextParagraphLayoutBox kos;
  kontrola.GetBuffer().CopyFragment(obmocje, kos);
  auto* zacasna = new wxRichTextCtrl(kontrola.GetParent(), wxID_ANY, wxString(), wxDefaultPosition,
                                     wxSize(1, 1), wxRE_MULTILINE);
  zacasna->Hide();
  zacasna->GetBuffer().InsertFragment(0, kos);
  richtext::Document dokument = richtext::ReadControl(*zacasna);
  zacasna->Destroy();
  // The hidden control's own last paragraph is no part of a selection that
  // ends inside a paragraph.
  if (dokument.paragraphs.size() > 1 && dokument.paragraphs.back().runs.empty() &&
      !kontrola.GetStringSelection().EndsWith("\n"))
    dokument.paragraphs.pop_back();
  return richtext::WriteRtf(dokument);
}

// The control's drop target with files added: a drag of rich text within
// the control goes to the control as before, dropped files to the frame.
class CiljSpusta : public wxDropTarget {
 public:
  explicit CiljSpusta(wxRichTextCtrl* kontrola) : m_pKontrola(kontrola) {
    m_pBesedilo = new wxRichTextBufferDataObject(new wxRichTextBuffer);
    m_pDatoteke = new wxFileDataObject;
    auto* sestava = new wxDataObjectComposite;
    sestava->Add(m_pBesedilo, true);
    sestava->Add(m_pDatoteke);
    SetDataObject(sestava);
  }
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult privzeto) override {
    if (!GetData()) return wxDragNone;
    auto* sestava = static_cast<wxDataObjectComposite*>(GetDataObject());
    if (sestava->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME)) {
      wxArrayString imena = m_pDatoteke->GetFilenames();
      std::vector<std::u16string> datoteke;
      for (const wxString& ime : imena) datoteke.push_back(plat::okna::IzWx(ime));
      if (auto* okvir = dynamic_cast<CFrameWnd*>(CWnd::IzOkna(wxGetTopLevelParent(m_pKontrola))))
        okvir->OnDropFiles(datoteke);
      return wxDragCopy;
    }
    m_pKontrola->OnDrop(x, y, privzeto, m_pBesedilo);
    return privzeto;
  }

 private:
  wxRichTextCtrl* m_pKontrola;
  wxRichTextBufferDataObject* m_pBesedilo;  // owned by the composite
  wxFileDataObject* m_pDatoteke;
};

// The caret's movement a key stands for; nothing for any other key.
std::optional<PremikKazalca> PremikTipke(int koda) {
  switch (koda) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return PremikKazalca::Levo;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return PremikKazalca::Desno;
    case WXK_UP:
    case WXK_NUMPAD_UP: return PremikKazalca::Gor;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return PremikKazalca::Dol;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return PremikKazalca::Zacetek;
    case WXK_END:
    case WXK_NUMPAD_END: return PremikKazalca::Konec;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return PremikKazalca::StranGor;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return PremikKazalca::StranDol;
    default: return std::nullopt;
  }
}

// The view's control. Its selection's refresh reaches past the window when
// the selected lines lie outside the visible part (a height below zero),
// and GTK logs every such rectangle as a bug: what is refreshed is only
// the part inside the client area, and nothing when none is.
//
// A long text is laid out in parts: the paragraphs from the top down to
// two screens past the view at once, the rest in short slices at idle
// time. A paragraph not yet laid out has no lines; the height of all of
// them is estimated from the part laid out, so the scroll bar covers the
// text from the start. Whatever needs a paragraph's lines (the view
// painted, a position shown, a key's movement) lays out the text down to
// it first; a caret in a paragraph still waiting is out of view and is
// placed once its paragraph is laid out.
class KontrolaPogleda : public wxRichTextCtrl {
 public:
  using wxRichTextCtrl::wxRichTextCtrl;

  // A layout converts every paragraph's indents and margins with the
  // pixels an inch of the context it measures in, and the toolkit's window
  // context asks the X server for them anew at every conversion: a long
  // text's layout spent most of its time waiting for those answers. Every
  // layout measures in a context over this same window that asks the
  // window, and the window asks the server once a layout.
  bool LayoutContent(bool samoVidno = false) override {
    wxRichTextBuffer& b = GetBuffer();
    if (!b.IsDirty() && !samoVidno) return true;
    wxClientDC okno(this);
    PrepareDC(okno);
    okno.SetFont(GetFont());
    okno.SetUserScale(GetScale(), GetScale());
    wxRichTextDrawingContext kontekst(&b);
    b.Defragment(kontekst);
    b.UpdateRanges();
    int zastavice = wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT;
    wxRect prostor = Prostor();
    if (samoVidno) {
      zastavice |= wxRICHTEXT_LAYOUT_SPECIFIED_RECT;
      prostor.SetPosition(GetUnscaledPoint(GetLogicalPoint(wxPoint(0, 0))));
    }
    DoLayoutBuffer(b, okno, kontekst, prostor, prostor, zastavice);
    b.Invalidate(wxRICHTEXT_NONE);
    if (!IsFrozen() && !samoVidno) SetupScrollbars();
    return true;
  }

  void DoLayoutBuffer(wxRichTextBuffer& b, wxDC& dc, wxRichTextDrawingContext& kontekst, const wxRect& obmocje,
                      const wxRect& stars, int zastavice) override {
    // A window not yet on the screen has no X window to ask about.
    wxGraphicsContext* gc = GTKGetDrawingWindow() ? wxGraphicsContext::Create(this) : nullptr;
    if (!gc) return Postavi(b, dc, kontekst, obmocje, stars, zastavice);
    wxGCDC hitri(gc);  // owns the context
    hitri.SetFont(dc.GetFont());
    double x = 1, y = 1;
    dc.GetUserScale(&x, &y);
    hitri.SetUserScale(x, y);
    const wxSize prej = m_ppiPostavitve;
    m_ppiPostavitve = wxRichTextCtrl::GetDPI();
    try {
      Postavi(b, hitri, kontekst, obmocje, stars, zastavice);
    } catch (...) {
      m_ppiPostavitve = prej;
      throw;
    }
    m_ppiPostavitve = prej;
  }
  wxSize GetDPI() const override { return m_ppiPostavitve.x > 0 ? m_ppiPostavitve : wxRichTextCtrl::GetDPI(); }

  // Every change of the content, its undo and redo and a new text count
  // here: what the view keeps of the text is then read anew.
  void SpremljajVsebino() {
    for (const wxEventTypeTag<wxRichTextEvent>& vrsta :
         {wxEVT_RICHTEXT_CONTENT_INSERTED, wxEVT_RICHTEXT_CONTENT_DELETED,
          wxEVT_RICHTEXT_STYLE_CHANGED, wxEVT_RICHTEXT_PROPERTIES_CHANGED,
          wxEVT_RICHTEXT_BUFFER_RESET})
      Bind(vrsta, [this](wxRichTextEvent& dogodek) {
        Spremenjeno();
        dogodek.Skip();
      });
  }
  void Spremenjeno() {
    ++m_nRazlicica;
    m_aOdstavki.clear();
  }
  // Counts the changes of the content.
  unsigned long Razlicica() const { return m_nRazlicica; }

  // The toolkit finds a position's paragraph and line by walking the whole
  // list of paragraphs from the start, several times at every selection
  // change, caret move and scroll: a word selected near the end of a long
  // text took a tenth of a second. Here they are found by a binary search
  // in an index of the paragraphs, which the next change of the content
  // drops; the toolkit's own search answers whatever the index does not.
  wxRichTextParagraph* OdstavekNa(long mesto) {
    const std::vector<wxRichTextParagraph*>& o = Odstavki();
    if (!o.empty() &&
        (mesto < o.front()->GetRange().GetStart() || mesto > o.back()->GetRange().GetEnd()))
      return nullptr;
    auto za = std::upper_bound(o.begin(), o.end(), mesto, [](long m, const wxRichTextParagraph* p) {
      return m < p->GetRange().GetStart();
    });
    if (za != o.begin() && (*(za - 1))->GetRange().Contains(mesto)) return *(za - 1);
    return GetBuffer().GetParagraphAtPosition(mesto);
  }
  // As the toolkit answers: the line holding the position, the last line
  // of its paragraph for the paragraph's end, the text's last line for a
  // position outside the text.
  wxRichTextLine* VrsticaNa(long mesto) {
    if (wxRichTextParagraph* p = OdstavekNa(mesto)) {
      const wxRichTextRange r = p->GetRange();
      for (wxRichTextLine* v : p->GetLines()) {
        const wxRichTextRange rv = v->GetAbsoluteRange();
        if (rv.Contains(mesto) || (rv.GetEnd() == r.GetEnd() - 1 && mesto == r.GetEnd())) return v;
      }
    } else if (const std::vector<wxRichTextParagraph*>& o = Odstavki(); !o.empty()) {
      for (auto i = o.rbegin(); i != o.rend(); ++i)
        if (!(*i)->GetLines().empty()) return (*i)->GetLines().back();
      return nullptr;
    }
    return GetBuffer().GetLineAtPosition(mesto);
  }

  void SetSelection(long od, long do_) override {
    if (!Hitro()) return wxRichTextCtrl::SetSelection(od, do_);
    if (od == -1 && do_ == -1) {
      od = 0;
      do_ = GetLastPosition() + 1;
    }
    if (od == do_) return SelectNone();
    const wxRichTextSelection prej = m_selection;
    m_selectionAnchor = od - 1;
    m_selectionAnchorObject = nullptr;
    m_selection.Set(wxRichTextRange(od, do_ - 1), GetFocusObject());
    m_caretPosition = std::max(-1L, do_ - 1);
    OsveziIzbiro(prej, m_selection);
    PositionCaret();
  }

  void SelectNone() override {
    if (!Hitro()) return wxRichTextCtrl::SelectNone();
    if (m_selection.IsValid()) {
      const wxRichTextSelection prej = m_selection;
      m_selection.Reset();
      OsveziIzbiro(prej, m_selection);
    }
    m_selectionAnchor = -2;
    m_selectionAnchorObject = nullptr;
    m_selectionState = wxRichTextCtrlSelectionState_Normal;
  }

  void ShowPosition(long mesto) override {
    Zagotovi(mesto);
    if (!Hitro()) return wxRichTextCtrl::ShowPosition(mesto);
    if (!Vidno(mesto)) ScrollIntoView(mesto - 1, WXK_DOWN);
  }

  // The toolkit's rule for bringing a caret position into view, with the
  // line found by the index.
  bool ScrollIntoView(long mesto, int tipka) override {
    Zagotovi(mesto + 1);
    if (!Hitro()) return wxRichTextCtrl::ScrollIntoView(mesto, tipka);
    if (!m_verticalScrollbarEnabled) return false;
    wxRichTextLine* vrstica = VidnaVrstica(mesto);
    if (!vrstica) return false;
    int ppuX = 0, ppuY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    int startXUnits = 0, startYUnits = 0;
    GetViewStart(&startXUnits, &startYUnits);
    const int startY = startYUnits * ppuY;
    int sx = 0, sy = 0;
    GetVirtualSize(&sx, &sy);
    const int sxUnits = 0;
    const int syUnits = ppuY != 0 ? sy / ppuY : 0;
    const wxRect rect = GetScaledRect(vrstica->GetRect());
    bool premaknjeno = false;
    wxSize odjemalec = GetClientSize();
    int levo = 0, desno = 0, zgoraj = 0, spodaj = 0;
    {
      wxClientDC dc(this);
      wxRichTextObject::GetTotalMargin(dc, &GetBuffer(), GetBuffer().GetAttributes(), levo, desno,
                                       zgoraj, spodaj);
    }
    odjemalec.y -= static_cast<int>(0.5 + spodaj * GetScale());
    const int vrh = static_cast<int>(0.5 + GetBuffer().GetTopMargin() * GetScale());
    auto pomakni = [&](int yUnits) {
      if (startYUnits == yUnits) return;
      SetScrollbars(ppuX, ppuY, sxUnits, syUnits, 0, yUnits);
      premaknjeno = true;
    };
    auto naDno = [&] {
      const int y = rect.y - (odjemalec.y - rect.height);
      int yUnits = (y + ppuY - 1) / ppuY;
      if ((rect.y + rect.height) > (odjemalec.y + (yUnits * ppuY))) ++yUnits;
      pomakni(yUnits);
    };
    auto naVrh = [&] { pomakni((rect.y - vrh + ppuY - 1) / ppuY); };
    if (GetWindowStyle() & wxRE_CENTRE_CARET) {
      const int y = rect.y - GetClientSize().y / 2;
      const int yUnits = (y + ppuY - 1) / ppuY;
      if (y >= 0 &&
          (y + odjemalec.y) < static_cast<int>(0.5 + GetBuffer().GetCachedSize().y * GetScale())) {
        pomakni(yUnits);
        PositionCaret();
        return premaknjeno;
      }
    }
    const bool dol = tipka == WXK_DOWN || tipka == WXK_NUMPAD_DOWN || tipka == WXK_RIGHT ||
                     tipka == WXK_NUMPAD_RIGHT || tipka == WXK_END || tipka == WXK_NUMPAD_END ||
                     tipka == WXK_PAGEDOWN || tipka == WXK_NUMPAD_PAGEDOWN;
    const bool gor = tipka == WXK_UP || tipka == WXK_NUMPAD_UP || tipka == WXK_LEFT ||
                     tipka == WXK_NUMPAD_LEFT || tipka == WXK_HOME || tipka == WXK_NUMPAD_HOME ||
                     tipka == WXK_PAGEUP || tipka == WXK_NUMPAD_PAGEUP;
    if (dol) {
      if ((rect.y + rect.height) > (odjemalec.y + startY))
        naDno();
      else if (rect.y < (startY + vrh))
        naVrh();
    } else if (gor) {
      if (rect.y < (startY + static_cast<int>(0.5 + GetBuffer().GetBottomMargin() * GetScale())))
        naVrh();
      else if ((rect.y + rect.height) > (odjemalec.y + startY))
        naDno();
    }
    PositionCaret();
    return premaknjeno;
  }

  // The caret placed as the toolkit places it, in the paragraph the index
  // finds. A caret in a paragraph not yet laid out is out of view (the
  // view is always laid out): it is placed once a slice reaches its
  // paragraph.
  void PositionCaret(wxRichTextParagraphLayoutBox* okvir = nullptr) override {
    m_bKazalecCaka = m_bCaka && (!okvir || okvir == &GetBuffer()) && GetCaretPosition() + 1 >= m_nMejaMesto;
    if (m_bKazalecCaka) {
      if (wxCaret* kazalec = GetCaret()) kazalec->Move(-100, -100);
      return;
    }
    if ((okvir && okvir != &GetBuffer()) || !Hitro() || !GetCaret())
      return wxRichTextCtrl::PositionCaret(okvir);
    wxRect kazalec;
    if (!MestoKazalca(GetCaretPosition(), kazalec)) return;
    const int vrh = static_cast<int>(0.5 + GetScale() * GetBuffer().GetTopMargin());
    const int dno = static_cast<int>(0.5 + GetScale() * GetBuffer().GetBottomMargin());
    wxSize velikost = kazalec.GetSize();
    wxPoint tocka = GetPhysicalPoint(kazalec.GetPosition());
    wxCaret* k = GetCaret();
    if (k->GetPosition() == tocka && k->GetSize() == velikost) return;
    k->Hide();
    if (k->GetSize() != velikost) k->SetSize(velikost);
    const int visina = GetClientSize().y;
    if ((tocka.y + velikost.y) <= vrh || tocka.y >= (visina - dno)) {
      tocka = wxPoint(-200, -200);
    } else if (tocka.y < vrh && (tocka.y + velikost.y) > vrh) {
      velikost.y -= (vrh - tocka.y);
      if (velikost.y > 0) {
        tocka.y = vrh;
        k->SetSize(velikost);
      }
    } else if (tocka.y < (visina - dno) && (tocka.y + velikost.y) > (visina - dno)) {
      velikost.y = visina - dno - tocka.y;
      k->SetSize(velikost);
    }
    k->Move(tocka);
    k->Show();
  }

  void Refresh(bool brisi, const wxRect* obmocje) override {
    if (!obmocje) return wxRichTextCtrl::Refresh(brisi, nullptr);
    const wxRect vidno = wxRect(GetClientSize()).Intersect(*obmocje);
    if (vidno.width > 0 && vidno.height > 0 && obmocje->width > 0 && obmocje->height > 0)
      wxRichTextCtrl::Refresh(brisi, &vidno);
  }

  // Whether paragraphs are still waiting for their layout.
  bool PostavitevCaka() const { return m_bCaka; }

  // The next slice of the waiting paragraphs, at idle time; a caret that
  // waited for its paragraph is placed once that is laid out.
  void NaProstem(wxIdleEvent& dogodek) {
    dogodek.Skip();
    const bool kos = m_bCaka && !GetBuffer().IsDirty() && !IsFrozen() && GTKGetDrawingWindow();
    if (kos) {
      const auto zacetek = std::chrono::steady_clock::now();
      m_nKos = m_nVelikostKosa;
      PostaviZdaj(nullptr);
      m_nKos = 0;
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacetek).count();
      // As many paragraphs as fit the slice's time next time.
      m_nVelikostKosa = std::clamp<std::size_t>(
          static_cast<std::size_t>(static_cast<double>(m_nVelikostKosa) * kCasKosa / std::max(ms, 1.0)), 16, 4000);
      SetupScrollbars();
    }
    if (m_bKazalecCaka) PositionCaret(nullptr);
    if (kos && m_bCaka) dogodek.RequestMore();
  }

 protected:
  // A key moves at most a page from the view or the caret; Ctrl+End to the
  // end.
  bool KeyboardNavigate(int tipka, int zastavice) override {
    Zagotovi(GetCaretPosition() + 1);
    if (m_bCaka && m_nDnoPostavljenih < VrhPogleda() + 2 * Prostor().height) PostaviZdaj(nullptr);
    return wxRichTextCtrl::KeyboardNavigate(tipka, zastavice);
  }
  bool MoveEnd(int zastavice) override {
    Zagotovi(GetLastPosition());
    return wxRichTextCtrl::MoveEnd(zastavice);
  }
  // The view scrolled into the waiting part is laid out before it is drawn.
  void PaintBackground(wxDC& dc) override {
    if (m_bCaka && !GetBuffer().IsDirty() && m_nDnoPostavljenih < VrhPogleda() + Prostor().height) {
      dc.SetFont(GetFont());
      PostaviZdaj(&dc);
    }
    wxRichTextCtrl::PaintBackground(dc);
  }

 private:
  // The fast paths serve the text itself; a text box or a table cell in
  // focus keeps the toolkit's own.
  bool Hitro() const { return GetFocusObject() == &GetBuffer(); }

  const std::vector<wxRichTextParagraph*>& Odstavki() {
    // A text filled without the toolkit's commands announces no change:
    // the number of paragraphs and positions tell it too.
    const wxRichTextBuffer& b = GetBuffer();
    if (!m_aOdstavki.empty() &&
        (m_aOdstavki.size() != b.GetChildCount() ||
         m_aOdstavki.back()->GetRange().GetEnd() != b.GetOwnRange().GetEnd()))
      m_aOdstavki.clear();
    if (m_aOdstavki.empty()) {
      m_aOdstavki.reserve(b.GetChildCount());
      for (wxRichTextObjectList::compatibility_iterator n = b.GetChildren().GetFirst(); n;
           n = n->GetNext()) {
        auto* p = wxDynamicCast(n->GetData(), wxRichTextParagraph);
        if (!p) {
          m_aOdstavki.clear();
          break;
        }
        m_aOdstavki.push_back(p);
      }
    }
    return m_aOdstavki;
  }

  // The toolkit's line of a caret position: at a line's end the caret
  // shows on the next line's start only when it was put there.
  wxRichTextLine* VidnaVrstica(long kazalec) {
    wxRichTextLine* vrstica = VrsticaNa(kazalec + 1);
    wxRichTextParagraph* odstavek = OdstavekNa(kazalec + 1);
    if (vrstica && odstavek) {
      const wxRichTextRange r = vrstica->GetAbsoluteRange();
      if (kazalec == r.GetStart() - 1 && odstavek->GetRange().GetStart() != r.GetStart() &&
          !m_caretAtLineStart && kazalec == m_caretPosition)
        vrstica = VrsticaNa(kazalec);
    }
    return vrstica;
  }

  bool Vidno(long mesto) {
    wxRichTextLine* vrstica = VidnaVrstica(mesto - 1);
    if (!vrstica) return false;
    int ppuX = 0, ppuY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    startY *= ppuY;
    const wxRect rect = GetScaledRect(vrstica->GetRect());
    const int vrh = static_cast<int>(0.5 + GetBuffer().GetTopMargin() * GetScale());
    const int dno = static_cast<int>(0.5 + GetBuffer().GetBottomMargin() * GetScale());
    return rect.GetTop() >= (startY + vrh) &&
           rect.GetBottom() <= (startY + GetClientSize().y - dno);
  }

  bool MestoKazalca(long kazalec, wxRect& rect) {
    wxRichTextParagraph* odstavek = nullptr;
    if (kazalec == -1) {
      const std::vector<wxRichTextParagraph*>& o = Odstavki();
      odstavek = o.empty() ? nullptr : o.front();
    } else {
      odstavek = OdstavekNa(kazalec);
    }
    if (!odstavek) return GetCaretPositionForIndex(kazalec, rect);
    wxClientDC dc(this);
    PrepareDC(dc);
    dc.SetUserScale(GetScale(), GetScale());
    dc.SetFont(GetFont());
    wxPoint tocka;
    int visina = 0;
    wxRichTextDrawingContext kontekst(&GetBuffer());
    if (!odstavek->FindPosition(dc, kontekst, kazalec, tocka, &visina, m_caretAtLineStart))
      return GetCaretPositionForIndex(kazalec, rect);
    if (visina == 0) visina = dc.GetCharHeight();
    rect = wxRect(tocka, wxSize(wxRICHTEXT_DEFAULT_CARET_WIDTH, visina));
    return true;
  }

  // Only the lines whose selection changed are drawn anew: the toolkit
  // refreshed everything between the old and the new selection.
  void OsveziIzbiro(const wxRichTextSelection& prej, const wxRichTextSelection& zdaj) {
    if ((prej.IsValid() && (prej.GetContainer() != GetFocusObject() || prej.GetCount() > 1)) ||
        (zdaj.IsValid() && (zdaj.GetContainer() != GetFocusObject() || zdaj.GetCount() > 1)))
      return Refresh(false, nullptr);
    const wxRichTextRange a = prej.IsValid() ? prej.GetRange() : wxRICHTEXT_NO_SELECTION;
    const wxRichTextRange b = zdaj.IsValid() ? zdaj.GetRange() : wxRICHTEXT_NO_SELECTION;
    const bool imaA = a.GetStart() != -2, imaB = b.GetStart() != -2;
    if (imaA && imaB && a.GetEnd() >= b.GetStart() && b.GetEnd() >= a.GetStart()) {
      if (a.GetStart() != b.GetStart())
        OsveziVrstice(std::min(a.GetStart(), b.GetStart()), std::max(a.GetStart(), b.GetStart()));
      if (a.GetEnd() != b.GetEnd())
        OsveziVrstice(std::min(a.GetEnd(), b.GetEnd()), std::max(a.GetEnd(), b.GetEnd()));
      return;
    }
    if (imaA) OsveziVrstice(a.GetStart(), a.GetEnd());
    if (imaB) OsveziVrstice(b.GetStart(), b.GetEnd());
  }

  void OsveziVrstice(long od, long do_) {
    wxRichTextLine* prva = VrsticaNa(od);
    wxRichTextLine* zadnja = VrsticaNa(do_);
    if (!prva || !zadnja) return Refresh(false, nullptr);
    const wxSize odjemalec = GetClientSize();
    const int y1 = std::max(0, GetPhysicalPoint(GetScaledPoint(prva->GetAbsolutePosition())).y);
    const int y2 =
        std::min(odjemalec.y, GetPhysicalPoint(GetScaledPoint(zadnja->GetAbsolutePosition())).y +
                                  static_cast<int>(0.5 + zadnja->GetSize().y * GetScale()));
    RefreshRect(wxRect(0, y1, odjemalec.x, y2 - y1), false);
  }

  wxSize m_ppiPostavitve;  // during a layout
  std::vector<wxRichTextParagraph*> m_aOdstavki;  // empty: to be read anew
  unsigned long m_nRazlicica = 0;

  static constexpr double kCasKosa = 30;  // ms of layout a slice

  wxRect Prostor() const {
    wxRect prostor(GetUnscaledSize(GetClientSize()));
    if (prostor.width == 0) prostor.width = 10;
    if (prostor.height == 0) prostor.height = 10;
    return prostor;
  }
  // The top of the view in the buffer's units.
  int VrhPogleda() const {
    int x = 0, y = 0, enotaX = 0, enotaY = 0;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&enotaX, &enotaY);
    return static_cast<int>(y * enotaY / GetScale());
  }

  // The text down to that position laid out, and two screens past it.
  void Zagotovi(long mesto) {
    if (!m_bCaka || mesto < m_nMejaMesto) return;
    m_nZahtevano = mesto;
    PostaviZdaj(nullptr);
    m_nZahtevano = -1;
    if (!IsFrozen()) SetupScrollbars();
  }

  // A layout of what is asked (a slice, a position) outside the toolkit's
  // own calls; `dc` while painting.
  void PostaviZdaj(wxDC* dc) {
    wxRichTextBuffer& b = GetBuffer();
    wxRichTextDrawingContext kontekst(&b);
    const wxRect prostor = Prostor();
    const int zastavice = wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT;
    if (dc) {
      DoLayoutBuffer(b, *dc, kontekst, prostor, prostor, zastavice);
    } else {
      wxClientDC okno(this);
      PrepareDC(okno);
      okno.SetFont(GetFont());
      okno.SetUserScale(GetScale(), GetScale());
      DoLayoutBuffer(b, okno, kontekst, prostor, prostor, zastavice);
    }
    b.Invalidate(wxRICHTEXT_NONE);
  }

  static int Dno(const wxRichTextParagraph* p) { return p->GetPosition().y + p->GetCachedSize().y; }

  // The toolkit lays out every paragraph without lines, even in its
  // layout of the visible part: the paragraphs past `konec` are hidden
  // from it for the call (their lines, where they had any, dropped).
  void Krog(wxRichTextBuffer& b, wxDC& dc, wxRichTextDrawingContext& kontekst, const wxRect& obmocje,
            const wxRect& stars, int zastavice, const std::vector<wxRichTextParagraph*>& p, std::size_t od,
            std::size_t konec) {
    std::vector<wxRichTextParagraph*> skriti;
    for (std::size_t i = konec; i < p.size(); ++i) {
      if (!p[i]->GetLines().empty()) {
        p[i]->ClearLines();
        p[i]->SetPosition(wxPoint(0, 0));
        p[i]->SetCachedSize(wxSize(0, 0));
      }
      if (p[i]->IsShown()) {
        p[i]->Show(false);
        skriti.push_back(p[i]);
      }
    }
    // What lies between the first paragraph to lay out and the last is laid
    // out anew, so that the toolkit never moves on to the hidden ones.
    if (b.GetInvalidRange() != wxRICHTEXT_ALL)
      b.Invalidate(wxRichTextRange(p[od]->GetRange().GetStart(), p[konec - 1]->GetRange().GetEnd()));
    try {
      wxRichTextCtrl::DoLayoutBuffer(b, dc, kontekst, obmocje, stars, zastavice);
    } catch (...) {
      for (wxRichTextParagraph* s : skriti) s->Show(true);
      throw;
    }
    for (wxRichTextParagraph* s : skriti) s->Show(true);
  }

  void Postavi(wxRichTextBuffer& b, wxDC& dc, wxRichTextDrawingContext& kontekst, const wxRect& obmocje,
               const wxRect& stars, int zastavice) {
    std::vector<wxRichTextParagraph*> p;
    bool samiOdstavki = &b == &GetBuffer() && b.GetOwnRange().GetEnd() > GetDelayedLayoutThreshold();
    for (wxRichTextObjectList::compatibility_iterator n = b.GetChildren().GetFirst(); n && samiOdstavki;
         n = n->GetNext()) {
      auto* odstavek = wxDynamicCast(n->GetData(), wxRichTextParagraph);
      if (odstavek) p.push_back(odstavek);
      else samiOdstavki = false;
    }
    // A short text (or one with other objects than paragraphs) at once,
    // as the toolkit lays it out.
    if (!samiOdstavki || p.empty()) {
      m_bCaka = false;
      m_nSirina = -1;
      return wxRichTextCtrl::DoLayoutBuffer(b, dc, kontekst, obmocje, stars, zastavice);
    }
    const int zaslon = obmocje.height;
    int vrh = VrhPogleda();
    // The toolkit's layout of the view after a resize: the lines from the
    // view's first down laid out anew, those above kept until the whole
    // text is laid out again.
    if (zastavice & wxRICHTEXT_LAYOUT_SPECIFIED_RECT) {
      vrh = obmocje.y;
      const wxRichTextLine* vrstica = b.GetLineAtYPosition(vrh);
      b.Invalidate(wxRichTextRange(vrstica ? vrstica->GetAbsoluteRange().GetStart() : 0, b.GetOwnRange().GetEnd()));
    }
    const wxRect prostor(wxPoint(0, 0), obmocje.GetSize());
    zastavice &= ~wxRICHTEXT_LAYOUT_SPECIFIED_RECT;
    // Lines of another width are all laid out anew (a slice may come before
    // the resize's own layout).
    if (prostor.width != m_nSirina) b.Invalidate(wxRICHTEXT_ALL);
    m_nSirina = prostor.width;

    // The first paragraph to lay out: the first changed or without lines.
    const wxRichTextRange neveljavno = b.GetInvalidRange(true);
    std::size_t od = 0;
    if (neveljavno != wxRICHTEXT_ALL) {
      while (od < p.size() && !p[od]->GetLines().empty() &&
             (neveljavno == wxRICHTEXT_NONE || p[od]->GetRange().IsOutside(neveljavno)))
        ++od;
    }
    if (od == p.size()) {
      m_bCaka = false;
      return wxRichTextCtrl::DoLayoutBuffer(b, dc, kontekst, prostor, stars, zastavice);
    }
    int potrebnoDno = vrh + 2 * zaslon;
    const int visinaVrstice = std::max(1, GetCharHeight());
    std::size_t konec = od;
    std::size_t zahtevani = p.size();  // the paragraph of the position asked for
    bool prvi = true;
    while (konec < p.size()) {
      std::size_t doKod = konec;
      if (prvi && m_nKos > 0) {
        doKod = konec + m_nKos;
      } else {
        const int manjka = potrebnoDno - (konec > 0 ? Dno(p[konec - 1]) : 0);
        const bool mestoNotri = m_nZahtevano < 0 || (konec > 0 && p[konec - 1]->GetRange().GetEnd() >= m_nZahtevano);
        if (!prvi && manjka <= 0 && mestoNotri) break;
        // As many paragraphs as the part laid out has in that height (two
        // screens at first: a line a paragraph overshoots a long way down).
        const int visina = konec > 0 ? std::max(1, (Dno(p[konec - 1]) - p[0]->GetPosition().y) / static_cast<int>(konec))
                                     : visinaVrstice;
        const int doVisine = prvi ? std::min(manjka, 2 * zaslon) : manjka;
        doKod = konec + static_cast<std::size_t>(std::max(8, doVisine / visina + 1));
        if (!mestoNotri) {
          while (doKod < p.size() && p[doKod - 1]->GetRange().GetEnd() < m_nZahtevano) ++doKod;
          zahtevani = std::min(doKod, p.size()) - 1;
        }
      }
      doKod = std::min(doKod, p.size());
      Krog(b, dc, kontekst, prostor, stars, zastavice, p, konec, doKod);
      konec = doKod;
      prvi = false;
      if (zahtevani < p.size()) potrebnoDno = std::max(potrebnoDno, Dno(p[zahtevani]) + 2 * zaslon);
      if (m_nKos > 0) break;
    }
    m_nDnoPostavljenih = Dno(p[konec - 1]);
    m_bCaka = konec < p.size();
    if (!m_bCaka) return;
    m_nMejaMesto = p[konec]->GetRange().GetStart();
    // The toolkit's height covers no hidden paragraph: the waiting ones'
    // are estimated by the height a position of the laid-out part takes.
    const int postavljeno = m_nDnoPostavljenih - p[0]->GetPosition().y;
    const double naMesto = static_cast<double>(postavljeno) / std::max(1L, m_nMejaMesto - p[0]->GetRange().GetStart());
    const double ocena = naMesto * static_cast<double>(b.GetOwnRange().GetEnd() - m_nMejaMesto);
    wxSize velikost = b.GetCachedSize();
    velikost.y += postavljeno + static_cast<int>(ocena);
    b.SetCachedSize(velikost);
  }

  bool m_bCaka = false;    // paragraphs wait for their layout
  int m_nSirina = -1;      // the width the paragraphs were laid out in
  long m_nMejaMesto = 0;   // the first waiting paragraph's start
  int m_nDnoPostavljenih = 0;
  long m_nZahtevano = -1;  // a position whose paragraph a layout must reach
  bool m_bKazalecCaka = false;  // the caret waits for its paragraph's layout
  std::size_t m_nKos = 0;  // paragraphs a slice lays out
  std::size_t m_nVelikostKosa = 200;
};

// The buffer was filled or emptied past the toolkit's commands.
void Spremenjeno(wxRichTextCtrl& k) {
  if (auto* pogleda = dynamic_cast<KontrolaPogleda*>(&k)) pogleda->Spremenjeno();
}

}  // namespace

// The control's text in UTF-16 with the control position of every unit:
// a picture is one position (and one U+FFFC here), a character outside the
// BMP one position and two units, a paragraph's end one position ("\n").
// The search runs on the text and selects by the positions, so the two
// ways of counting never mix.
struct BesediloPoMestih {
  std::u16string besedilo;
  std::vector<long> mesta;  // one per unit, and the last position after them

  // The first unit at or after a control position.
  std::size_t Enota(long mesto) const {
    return static_cast<std::size_t>(std::lower_bound(mesta.begin(), mesta.end() - 1, mesto) - mesta.begin());
  }
};

namespace {

BesediloPoMestih PreberiPoMestih(wxRichTextCtrl& k) {
  const long zadnji = std::max(0L, k.GetLastPosition());
  // One code point per position; what no leaf covers is a paragraph's end.
  std::vector<char32_t> znaki(static_cast<std::size_t>(zadnji), U'\n');
  for (wxRichTextObjectList::compatibility_iterator o = k.GetBuffer().GetChildren().GetFirst(); o; o = o->GetNext()) {
    auto* odstavek = dynamic_cast<wxRichTextParagraph*>(o->GetData());
    if (!odstavek) continue;
    for (wxRichTextObjectList::compatibility_iterator c = odstavek->GetChildren().GetFirst(); c; c = c->GetNext()) {
      const wxRichTextObject* del = c->GetData();
      const wxRichTextRange r = del->GetRange();
      if (r.GetStart() < 0 || r.GetStart() >= zadnji) continue;
      if (const auto* besedilo = dynamic_cast<const wxRichTextPlainText*>(del)) {
        const wxString& t = besedilo->GetText();
        long mesto = r.GetStart();
        for (wxString::const_iterator i = t.begin(); i != t.end() && mesto < zadnji; ++i, ++mesto)
          znaki[static_cast<std::size_t>(mesto)] = static_cast<char32_t>((*i).GetValue());
      } else {
        znaki[static_cast<std::size_t>(r.GetStart())] = richtext::kPictureCharacter;
      }
    }
  }
  BesediloPoMestih t;
  t.besedilo.reserve(znaki.size());
  t.mesta.reserve(znaki.size() + 1);
  for (std::size_t i = 0; i < znaki.size(); ++i) {
    plat::AppendUtf16(t.besedilo, znaki[i] < 0x110000 ? znaki[i] : U'\uFFFD');
    t.mesta.resize(t.besedilo.size(), static_cast<long>(i));  // both units of a pair
  }
  t.mesta.push_back(zadnji);
  return t;
}

}  // namespace

LYR_IMPLEMENT_DYNAMIC(CRichEditView, CView)
LYR_IMPLEMENT_DYNAMIC(CRichEditViewEx, CRichEditView)

CRichEditView::CRichEditView() {
  NaUkaz(ID_EDIT_CUT, [this] { OnEditCut(); });
  NaUkaz(ID_EDIT_COPY, [this] { OnEditCopy(); });
  NaUkaz(ID_EDIT_PASTE, [this] { OnEditPaste(); });
  // Embedded objects have no counterpart here: Paste Special pastes.
  NaUkaz(ID_EDIT_PASTE_SPECIAL, [this] { OnEditPaste(); });
  NaUkaz(ID_EDIT_CLEAR, [this] { OnEditClear(); });
  NaUkaz(ID_EDIT_SELECT_ALL, [this] { OnEditSelectAll(); });
  NaUkaz(ID_EDIT_UNDO, [this] { OnEditUndo(); });
  NaUkaz(ID_EDIT_REDO, [this] { OnEditRedo(); });
  NaUkaz(ID_EDIT_FIND, [this] { OnEditFind(); });
  NaUkaz(ID_EDIT_REPLACE, [this] { OnEditReplace(); });
  NaUkaz(ID_EDIT_REPEAT, [this] { OnEditRepeat(); });
}

CRichEditView::~CRichEditView() {
  if (wxFindReplaceDialog* d = m_pDialogIskanja.get()) d->Destroy();
}

BOOL CRichEditView::Create(wxWindow* stars) {
  if (!stars || Okno()) return FALSE;
  auto* kontrola = new KontrolaPogleda(stars, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxRE_MULTILINE | wxWANTS_CHARS);
  kontrola->SpremljajVsebino();
  kontrola->Bind(wxEVT_IDLE, &KontrolaPogleda::NaProstem, kontrola);
  return Pripni(kontrola);
}

BOOL CRichEditView::UstvariPogled(wxWindow* stars, UINT id, CCreateContext* kontekst) {
  (void)kontekst;
  const std::optional<int> wxId = plat::okna::Preslikava().WxId(id);
  if (!wxId || !Create(stars)) return FALSE;
  if (id) Okno()->SetId(*wxId);
  return TRUE;
}

int CRichEditView::OnCreate() {
  wxRichTextCtrl* k = Kontrola();
  // The view's owner gives the context menu; the control's own stays off.
  k->SetContextMenu(nullptr);
  k->Bind(wxEVT_CHAR, [this](wxKeyEvent& dogodek) {
    if (dogodek.GetUnicodeKey() != WXK_NONE && !dogodek.ControlDown() && !dogodek.AltDown()) OblikaZaTipkanje();
    dogodek.Skip();
  });
  // A movement key without Shift collapses a selection to the side it
  // moves to, as the platform's control does. The control alone kept the
  // selection where the caret could not move (Right, Down or Ctrl+End at
  // the end after a reading selected the whole text), and the next
  // character typed replaced the whole text.
  k->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& dogodek) {
    wxRichTextCtrl* kontrola = Kontrola();
    const std::optional<PremikKazalca> premik = PremikTipke(dogodek.GetKeyCode());
    if (!premik || !kontrola || dogodek.AltDown()) return dogodek.Skip();
    if (kontrola->HasSelection() && !dogodek.ShiftDown()) {
      if (const std::optional<SkrcenaIzbira> s = SkrciIzbiro(GetSel(), *premik, dogodek.ControlDown())) {
        SetSel(s->mesto, s->mesto);
        if (!s->naprej) {
          kontrola->ShowPosition(s->mesto);
          return;
        }
      }
    }
    if (*premik != PremikKazalca::StranGor && *premik != PremikKazalca::StranDol) return dogodek.Skip();
    // The control takes a page down from the last page to that line's
    // start, however far back that is (the start of a one-line text), and
    // a page up from the first to its end: the caret goes to the text's
    // end or start instead, as editors take it.
    const int zastavice = (dogodek.ShiftDown() ? wxRICHTEXT_SHIFT_DOWN : 0) |
                          (dogodek.ControlDown() ? wxRICHTEXT_CTRL_DOWN : 0);
    const long prej = kontrola->GetInsertionPoint();
    kontrola->KeyboardNavigate(dogodek.GetKeyCode(), zastavice);
    const long po = kontrola->GetInsertionPoint();
    if (*premik == PremikKazalca::StranDol && po < prej) kontrola->MoveEnd(zastavice);
    if (*premik == PremikKazalca::StranGor && po > prej) kontrola->MoveHome(zastavice);
  });
  // The control's own clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V, its
  // accelerators) are the view's commands: a key puts on the clipboard
  // what the menu puts there (rich text and text) and pastes as it does.
  const std::pair<int, UINT> ukazi[] = {{wxID_COPY, ID_EDIT_COPY}, {wxID_CUT, ID_EDIT_CUT}, {wxID_PASTE, ID_EDIT_PASTE}};
  for (const auto& [wxId, ukaz] : ukazi)
    k->Bind(wxEVT_MENU, [this, ukaz](wxCommandEvent&) { OnCommand(ukaz); }, wxId);
  return 0;
}

void CRichEditView::OblikaZaTipkanje() {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !k->IsEditable()) return;
  // As the platform's control gives it: the first character of the
  // selection typed over; else the one before the caret, or at the start
  // of a paragraph with text its first; in an empty paragraph the last one
  // of the text before. The control alone gives an empty paragraph (a file
  // that ends with a line end) the basic format, and text typed over a
  // whole text no face at all.
  const long kazalec = k->HasSelection() ? k->GetSelectionRange().GetStart() : k->GetInsertionPoint();
  // A position that holds a character of text (not a picture, not the end
  // of a paragraph).
  const auto Besedilo = [k](long mesto) {
    if (mesto < 0 || mesto >= k->GetLastPosition()) return false;
    auto* kos = dynamic_cast<wxRichTextPlainText*>(k->GetFocusObject()->GetLeafObjectAtPosition(mesto));
    return kos && !kos->GetText().empty() && kos->GetRange().Contains(mesto);
  };
  wxRichTextParagraph* odstavek = k->GetFocusObject()->GetParagraphAtPosition(kazalec);
  const bool naZacetku = odstavek && odstavek->GetRange().GetStart() == kazalec;
  long znak = -1;
  if (k->HasSelection() || naZacetku) {
    if (Besedilo(kazalec)) znak = kazalec;
  }
  for (long m = kazalec - 1; znak < 0 && m >= 0; --m)
    if (Besedilo(m)) znak = m;
  for (long m = kazalec; znak < 0 && m < k->GetLastPosition(); ++m)
    if (Besedilo(m)) znak = m;
  // The character's own format, not the combined one: what it leaves to
  // the paragraph and the basic format (the view's face) stays theirs.
  wxRichTextAttr oblika;
  if (znak >= 0) k->GetUncombinedStyle(znak, oblika);
  // Only the character's format: a picture's size and the paragraph's stay
  // where they are.
  oblika.SetFlags(oblika.GetFlags() & wxTEXT_ATTR_CHARACTER);
  oblika.GetTextBoxAttr().Reset();
  k->SetDefaultStyle(oblika);
}

wxRichTextCtrl* CRichEditView::Kontrola() const { return static_cast<wxRichTextCtrl*>(Okno()); }

bool CRichEditView::PostavitevCaka() const {
  const auto* k = dynamic_cast<const KontrolaPogleda*>(Kontrola());
  return k && k->PostavitevCaka();
}

DWORD CRichEditView::GetStyle() const {
  const wxRichTextCtrl* k = Kontrola();
  return k && !k->IsEditable() ? ES_READONLY : 0;
}

void CRichEditView::SetReadOnly(BOOL samoBranje) {
  if (wxRichTextCtrl* k = Kontrola()) k->SetEditable(!samoBranje);
}

IzbiraBesedila CRichEditView::GetSel() const {
  const wxRichTextCtrl* k = Kontrola();
  if (!k) return {};
  long od = 0, do_ = 0;
  k->GetSelection(&od, &do_);
  if (od < 0 || do_ < 0) od = do_ = k->GetInsertionPoint();  // no selection: the caret
  return {od, do_};
}

void CRichEditView::SetSel(long zacetek, long konec) {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return;
  // A start of -1 only drops the selection, as the edit control does.
  if (zacetek < 0) {
    const long kazalec = k->GetInsertionPoint();
    k->SelectNone();
    k->SetInsertionPoint(kazalec);
    return;
  }
  const long zadnji = k->GetLastPosition();
  if (konec < 0 || konec > zadnji) konec = zadnji;
  zacetek = std::clamp(zacetek, 0L, konec);
  if (zacetek == konec) {
    k->SelectNone();
    k->SetInsertionPoint(zacetek);
  } else {
    k->SetSelection(zacetek, konec);
  }
}

long CRichEditView::GetTextLength() const {
  const wxRichTextCtrl* k = Kontrola();
  return k ? k->GetLastPosition() : 0;
}

std::u16string CRichEditView::GetText() const {
  const wxRichTextCtrl* k = Kontrola();
  return k ? plat::okna::IzWx(k->GetRange(0, k->GetLastPosition())) : std::u16string();
}

long CRichEditView::CharFromPos(const wxPoint& tocka) const {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return 0;
  long mesto = 0;
  const wxTextCtrlHitTestResult izid = k->HitTest(tocka, &mesto);
  if (izid == wxTE_HT_UNKNOWN) return k->GetLastPosition();
  return std::clamp(mesto, 0L, k->GetLastPosition());
}

PonudbaOdlozisca CRichEditView::Odlozisce() {
  PonudbaOdlozisca p;
  if (!wxTheClipboard->Open()) return p;
  p.unicode = wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT));
  p.ansi = wxTheClipboard->IsSupported(wxDataFormat(wxDF_TEXT));
  p.rtf = wxTheClipboard->IsSupported(OblikaRtf());
  wxTheClipboard->Close();
  return p;
}

StanjeUrejanja CRichEditView::Stanje(UINT id) const {
  StanjeUrejanja s;
  const wxRichTextCtrl* k = Kontrola();
  if (!k) return s;
  s.samoBranje = (GetStyle() & ES_READONLY) != 0;
  s.imaBesedilo = k->GetLastPosition() > 0;
  s.izbira = k->HasSelection();
  s.lahkoRazveljavi = k->CanUndo();
  s.lahkoUveljavi = k->CanRedo();
  // The clipboard is asked only for the paste commands: the updates run
  // for every command at every idle time.
  if (id == ID_EDIT_PASTE || id == ID_EDIT_PASTE_SPECIAL) s.lahkoPrilepi = QueryAcceptData(Odlozisce(), 0, true).sprejmi;
  s.iskanoPrej = m_bIskanoPrej;
  return s;
}

std::optional<bool> CRichEditView::OnUpdateCommand(UINT id) const {
  // The base view has no read-only rule of its own: the control refuses
  // the edit itself.
  StanjeUrejanja s = Stanje(id);
  s.samoBranje = false;
  return OmogocenUkazUrejanja(id, s);
}

BOOL CRichEditView::OnUpdateCommandUI(CCmdUI& ui) {
  // A derived view's own update handlers come first, as a derived class's
  // table entries do.
  if (CView::OnUpdateCommandUI(ui)) return TRUE;
  const std::optional<bool> omogocen = OnUpdateCommand(ui.m_nID);
  if (!omogocen) return FALSE;
  ui.Enable(*omogocen ? TRUE : FALSE);
  return TRUE;
}

OdlocitevLepljenja CRichEditView::QueryAcceptData(const PonudbaOdlozisca& ponudba, UINT oblika, bool zares) const {
  if (!zares) return {true, oblika};
  // The base view's own rule: the richest format it can take.
  if (oblika != 0) {
    const bool ponujena = (oblika == CF_UNICODETEXT && ponudba.unicode) || (oblika == CF_TEXT && ponudba.ansi) ||
                          ((oblika == CF_RTF || oblika == CF_RTFNOOBJS) && ponudba.rtf);
    return ponujena ? OdlocitevLepljenja{true, oblika} : OdlocitevLepljenja{};
  }
  if (!m_bNavadnoBesedilo && ponudba.rtf) return {true, CF_RTF};
  if (ponudba.unicode) return {true, CF_UNICODETEXT};
  if (ponudba.ansi) return {true, CF_TEXT};
  return {};
}

void CRichEditView::OnEditCut() {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !k->IsEditable() || !k->HasSelection()) return;
  OnEditCopy();
  k->DeleteSelection();
}

void CRichEditView::OnEditCopy() {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !k->HasSelection()) return;
  // Offered as rich text and as text. The fragment's range counts both
  // ends (the control's own form): the selection's range ends past its
  // last character and would take one more.
  auto* sestav = new wxDataObjectComposite;
  const std::string rtf = RtfObmocja(*k, k->GetInternalSelectionRange());
  auto* bogato = new wxCustomDataObject(OblikaRtf());
  bogato->SetData(rtf.size(), rtf.data());
  sestav->Add(bogato, true);
  sestav->Add(new wxTextDataObject(k->GetStringSelection()));
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(sestav);
    wxTheClipboard->Close();
  } else {
    delete sestav;
  }
}

void CRichEditView::OnEditPaste() {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !k->IsEditable()) return;
  const OdlocitevLepljenja odlocitev = QueryAcceptData(Odlozisce(), m_nPasteType, true);
  if (!odlocitev.sprejmi || !wxTheClipboard->Open()) return;
  if (odlocitev.oblika == CF_RTF || odlocitev.oblika == CF_RTFNOOBJS) {
    wxCustomDataObject bogato(OblikaRtf());
    if (wxTheClipboard->GetData(bogato)) {
      wxTheClipboard->Close();
      const richtext::RtfReadResult izid =
          richtext::ReadRtf(std::string_view(static_cast<const char*>(bogato.GetData()), bogato.GetSize()));
      // Clipboard rich text is outside input: a malformed one pastes nothing.
      if (izid.error == richtext::RtfError::None) richtext::PasteIntoControl(*k, izid.document);
      return;
    }
  } else {
    wxTextDataObject besedilo;
    if (wxTheClipboard->GetData(besedilo)) {
      wxTheClipboard->Close();
      if (k->HasSelection()) k->DeleteSelection();
      // Text alone takes the format of where it goes.
      k->SetDefaultStyleToCursorStyle();
      k->WriteText(besedilo.GetText());
      return;
    }
  }
  wxTheClipboard->Close();
}

void CRichEditView::OnEditClear() {
  wxRichTextCtrl* k = Kontrola();
  if (k && k->IsEditable() && k->HasSelection()) k->DeleteSelection();
}

void CRichEditView::OnEditSelectAll() {
  if (wxRichTextCtrl* k = Kontrola()) k->SelectAll();
}

void CRichEditView::OnEditUndo() {
  wxRichTextCtrl* k = Kontrola();
  if (k && k->IsEditable() && k->CanUndo()) k->Undo();
}

void CRichEditView::OnEditRedo() {
  wxRichTextCtrl* k = Kontrola();
  if (k && k->IsEditable() && k->CanRedo()) k->Redo();
}

void CRichEditView::OnEditFind() { OdpriIskanje(false); }
void CRichEditView::OnEditReplace() { OdpriIskanje(true); }

void CRichEditView::OnEditRepeat() {
  if (m_pIskanje && !m_pIskanje->GetFindString().empty()) Isci(true);
}

void CRichEditView::OdpriIskanje(bool zamenjava) {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return;
  if (wxFindReplaceDialog* d = m_pDialogIskanja.get()) d->Destroy();
  if (!m_pIskanje) m_pIskanje = std::make_unique<wxFindReplaceData>(wxFR_DOWN);
  if (k->HasSelection()) m_pIskanje->SetFindString(k->GetStringSelection());
  auto* d = new wxFindReplaceDialog(wxGetTopLevelParent(k), m_pIskanje.get(), wxString(),
                                    zamenjava ? wxFR_REPLACEDIALOG : 0);
  for (auto vrsta : {wxEVT_FIND, wxEVT_FIND_NEXT, wxEVT_FIND_REPLACE, wxEVT_FIND_REPLACE_ALL, wxEVT_FIND_CLOSE})
    d->Bind(vrsta, &CRichEditView::NaIskanje, this);
  m_pDialogIskanja = d;
  d->Show();
  // The dialog takes the keyboard, as a dialog shown by a command does.
  d->Raise();
}

const BesediloPoMestih& CRichEditView::Besedilo() {
  wxRichTextCtrl* k = Kontrola();
  auto* pogleda = dynamic_cast<KontrolaPogleda*>(k);
  const unsigned long razlicica = pogleda ? pogleda->Razlicica() : 0;
  if (!m_pBesedilo || !pogleda || razlicica != m_nRazlicicaBesedila ||
      m_pBesedilo->mesta.back() != std::max(0L, k->GetLastPosition())) {
    m_pBesedilo = std::make_unique<BesediloPoMestih>(PreberiPoMestih(*k));
    m_nRazlicicaBesedila = razlicica;
  }
  return *m_pBesedilo;
}

bool CRichEditView::Isci(bool obvesti) {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !m_pIskanje) return false;
  m_bIskanoPrej = true;
  const int zastavice = m_pIskanje->GetFlags();
  const bool naprej = (zastavice & wxFR_DOWN) != 0;
  const IzbiraBesedila izbira = GetSel();
  const std::u16string iskano = plat::okna::IzWx(m_pIskanje->GetFindString());
  const BesediloPoMestih& t = Besedilo();
  const long od = static_cast<long>(t.Enota(naprej ? izbira.konec : izbira.zacetek));
  const long enota = NajdiBesedilo(t.besedilo, iskano, od, naprej, (zastavice & wxFR_MATCHCASE) != 0,
                                   (zastavice & wxFR_WHOLEWORD) != 0);
  if (enota < 0 || iskano.empty()) {
    if (obvesti) wxBell();
    return false;
  }
  const std::size_t konec = std::min(t.besedilo.size(), static_cast<std::size_t>(enota) + iskano.size());
  const long zacetek = t.mesta[static_cast<std::size_t>(enota)];
  // A match that ends inside a character outside the BMP takes it whole.
  const long konecMesto = konec < t.besedilo.size() && t.mesta[konec] == t.mesta[konec - 1] ? t.mesta[konec] + 1
                                                                                             : t.mesta[konec];
  SetSel(zacetek, konecMesto);
  k->ShowPosition(zacetek);
  return true;
}

void CRichEditView::NaIskanje(wxFindDialogEvent& dogodek) {
  wxRichTextCtrl* k = Kontrola();
  const wxEventType vrsta = dogodek.GetEventType();
  if (vrsta == wxEVT_FIND_CLOSE) {
    if (wxFindReplaceDialog* d = m_pDialogIskanja.get()) d->Destroy();
    return;
  }
  if (!k) return;
  // What the dialog asks is what a repeat asks again.
  if (m_pIskanje) {
    m_pIskanje->SetFindString(dogodek.GetFindString());
    m_pIskanje->SetReplaceString(dogodek.GetReplaceString());
    m_pIskanje->SetFlags(dogodek.GetFlags());
  }
  const std::u16string iskano = plat::okna::IzWx(dogodek.GetFindString());
  const std::u16string zamenjava = plat::okna::IzWx(dogodek.GetReplaceString());
  const bool velikost = (dogodek.GetFlags() & wxFR_MATCHCASE) != 0;
  auto izbranoJeIskano = [&] {
    const IzbiraBesedila s = GetSel();
    if (s.konec <= s.zacetek) return false;
    const BesediloPoMestih& t = Besedilo();
    const std::size_t od = t.Enota(s.zacetek), do_ = t.Enota(s.konec);
    const std::u16string izbrano = t.besedilo.substr(od, do_ - od);
    return NajdiBesedilo(izbrano, iskano, 0, true, velikost, false) == 0 && izbrano.size() == iskano.size();
  };
  if (vrsta == wxEVT_FIND || vrsta == wxEVT_FIND_NEXT) {
    Isci(true);
  } else if (vrsta == wxEVT_FIND_REPLACE) {
    if (!k->IsEditable()) return;
    if (izbranoJeIskano()) Zamenjaj(zamenjava);
    Isci(true);
  } else if (vrsta == wxEVT_FIND_REPLACE_ALL) {
    if (!k->IsEditable() || iskano.empty()) return;
    ZamenjajVse(zamenjava, dogodek.GetFlags());
  }
}


void CRichEditView::ZamenjajVse(const std::u16string& zamenjava, int zastavice) {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !m_pIskanje) return;
  wxCommandProcessor* ukazi = k->GetCommandProcessor();
  const wxCommand* prejsnji = ukazi->GetCurrentCommand();
  const IzbiraBesedila izbira = GetSel();
  const int prejZastavice = m_pIskanje->GetFlags();
  // A search was made: Repeat searches again.
  m_bIskanoPrej = true;
  const std::vector<IzbiraBesedila> zadetki = ZadetkiZamenjave(zamenjava, zastavice);
  // Each replacement alone lays the text out again from its paragraph down
  // to the caret (a long text's paragraphs past the view then wait for
  // their layout anew, and the next match shown lays them out again):
  // frozen, the text from the first match to the last is laid out once at
  // the end.
  struct Zamrznjeno {
    wxRichTextCtrl* k = nullptr;
    ~Zamrznjeno() {
      if (k) k->Thaw();
    }
  } odmrzni;
  if (!zadetki.empty()) {
    k->Freeze();
    odmrzni.k = k;
  }
  // One undo step for the whole replacement.
  k->BeginBatchUndo(wxString::FromAscii("Replace"));
  try {
    m_pIskanje->SetFlags(zastavice | wxFR_DOWN);
    if (zadetki.empty()) {
      SetSel(0, 0);
    } else {
      // From the last match back, so that the positions of those before
      // stay as they were found. The caret ends after the last
      // replacement, as a replacement from the first match on leaves it.
      long kazalec = 0, dolzina = 0;
      for (auto z = zadetki.rbegin(); z != zadetki.rend(); ++z) {
        SetSel(z->zacetek, z->konec);
        Zamenjaj(zamenjava);
        if (z == zadetki.rbegin()) {
          kazalec = k->GetInsertionPoint();
          dolzina = k->GetLastPosition();
        }
      }
      kazalec += k->GetLastPosition() - dolzina;
      SetSel(kazalec, kazalec);
      k->ShowPosition(kazalec);
    }
    k->EndBatchUndo();
    return;
  } catch (...) {
  }
  // All or nothing: the step is closed, what it holds is undone, and the
  // step leaves the history, so no redo brings half of it back.
  k->EndBatchUndo();
  if (odmrzni.k) {
    odmrzni.k = nullptr;
    k->Thaw();
  }
  wxCommand* korak = ukazi->GetCurrentCommand();
  if (korak && korak != prejsnji) {
    ukazi->Undo();
    wxList& seznam = ukazi->GetCommands();
    if (wxList::compatibility_iterator zadnji = seznam.GetLast(); zadnji && zadnji->GetData() == korak) {
      seznam.Erase(zadnji);
      delete korak;
    }
  }
  m_pIskanje->SetFlags(prejZastavice);
  SetSel(izbira.zacetek, izbira.konec);
  k->LayoutContent();
  k->Refresh();
  AfxMessageBox(IDP_ZAMENJAVA_NI_USPELA, MB_OK | MB_ICONEXCLAMATION);
}

std::vector<IzbiraBesedila> CRichEditView::ZadetkiZamenjave(const std::u16string& zamenjava,
                                                            int zastavice) {
  std::vector<IzbiraBesedila> zadetki;
  const std::u16string iskano = plat::okna::IzWx(m_pIskanje->GetFindString());
  if (iskano.empty()) return zadetki;
  const bool velikost = (zastavice & wxFR_MATCHCASE) != 0,
             celeBesede = (zastavice & wxFR_WHOLEWORD) != 0;
  const BesediloPoMestih& t = Besedilo();
  const long n = static_cast<long>(t.besedilo.size()), m = static_cast<long>(iskano.size());
  // Each search goes on after the replacement before it, in the text as
  // that replacement leaves it: only a whole word that starts right there
  // sees the replacement's last unit before it (-1: the text's start,
  // -2: the text's own unit).
  long od = 0;
  int pred = -2;
  while (od + m <= n) {
    long enota = NajdiBesedilo(t.besedilo, iskano, od, true, velikost, celeBesede);
    if (celeBesede && pred != -2) {
      std::u16string okno =
          pred >= 0 ? std::u16string(1, static_cast<char16_t>(pred)) : std::u16string();
      const long zacetek = static_cast<long>(okno.size());
      okno.append(t.besedilo, static_cast<std::size_t>(od), static_cast<std::size_t>(m + 1));
      if (NajdiBesedilo(okno, iskano, zacetek, true, velikost, true) == zacetek)
        enota = od;
      else if (enota == od)
        enota = NajdiBesedilo(t.besedilo, iskano, od + 1, true, velikost, true);
    }
    if (enota < 0) break;
    const int predZadetkom = pred != -2 && enota == od ? pred
                             : enota == 0              ? -1
                                                       : t.besedilo[enota - 1];
    pred = !zamenjava.empty() ? zamenjava.back() : predZadetkom;
    const std::size_t konec = static_cast<std::size_t>(enota + m);
    // A match that ends inside a character outside the BMP takes it whole.
    const long konecMesto = konec < t.besedilo.size() && t.mesta[konec] == t.mesta[konec - 1]
                                ? t.mesta[konec] + 1
                                : t.mesta[konec];
    zadetki.push_back({t.mesta[static_cast<std::size_t>(enota)], konecMesto});
    od = enota + m;
  }
  return zadetki;
}

void CRichEditView::Zamenjaj(const std::u16string& besedilo) {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !k->HasSelection()) return;
  // The format of the first character replaced, as typing over a
  // selection takes it: the caret's format may be any other text's (after
  // a file is opened, the first character's).
  wxRichTextAttr oblika;
  const bool imaObliko = k->GetUncombinedStyle(k->GetSelectionRange().GetStart(), oblika);
  k->DeleteSelection();
  if (imaObliko) {
    // A picture's size is no format of text.
    oblika.GetTextBoxAttr().Reset();
    k->SetDefaultStyle(oblika);
  }
  // The toolkit writes an empty text as a paragraph's end: nothing
  // replaces by deleting alone.
  if (!besedilo.empty()) k->WriteText(plat::okna::VWx(besedilo));
}

void CRichEditView::DragAcceptFiles(BOOL sprejmi) {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return;
  if (!sprejmi) {
    k->SetDropTarget(new wxRichTextDropTarget(k));
    return;
  }
  k->SetDropTarget(new CiljSpusta(k));
  // A drop event sent to the control goes the same way.
  if (!m_bSpusti) {
    m_bSpusti = true;
    k->Bind(wxEVT_DROP_FILES, [k](wxDropFilesEvent& dogodek) {
      if (auto* okvir = dynamic_cast<CFrameWnd*>(CWnd::IzOkna(wxGetTopLevelParent(k))))
        okvir->OnDropFiles(DatotekeDogodka(dogodek));
    });
  }
}

void CRichEditView::PrivzetaOblika() {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return;
  // The window's font is the view's own (a derived view sets it); a file
  // changes only the control's formats.
  wxRichTextAttr osnovna = k->GetBasicStyle();
  osnovna.SetFont(k->GetFont());
  k->SetBasicStyle(osnovna);
  k->SetDefaultStyle(wxRichTextAttr());
}

richtext::ControlLoad CRichEditView::Nalozi(std::string_view bajti) {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return {};
  const wxRichTextAttr osnovna = k->GetBasicStyle();
  const wxRichTextAttr privzeta = k->GetDefaultStyleEx();
  PrivzetaOblika();
  richtext::ControlLoad izid = richtext::LoadIntoControl(*k, bajti);
  Spremenjeno(*k);
  if (izid.Ok()) {
    m_oblika = izid.form;
    m_navadna = izid.form.encoding == richtext::Encoding::Rtf ? kNovaNavadna : izid.form;
    k->DiscardEdits();
    k->GetCommandProcessor()->ClearCommands();
  } else {
    // The text stayed: so do its formats.
    k->SetBasicStyle(osnovna);
    k->SetDefaultStyle(privzeta);
  }
  return izid;
}

void CRichEditView::Izprazni() {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return;
  PrivzetaOblika();
  k->Clear();
  Spremenjeno(*k);
  k->DiscardEdits();
  k->GetCommandProcessor()->ClearCommands();
  m_oblika = {};
  m_navadna = kNovaNavadna;
}

richtext::SavedFile CRichEditView::Shrani(const richtext::FileForm& oblika) const {
  wxRichTextCtrl* k = Kontrola();
  return k ? richtext::SaveFromControl(*k, oblika) : richtext::SavedFile{};
}

void CRichEditView::NastaviObliko(const richtext::FileForm& oblika) {
  m_oblika = oblika;
  if (oblika.encoding != richtext::Encoding::Rtf) m_navadna = oblika;
}

CRichEditViewEx::CRichEditViewEx() { NaUkaz(ID_EDIT_CLEAR_ALL, [this] { OnEditClearAll(); }); }

int CRichEditViewEx::OnCreate() {
  CRichEditView::OnCreate();
  wxRichTextCtrl* k = Kontrola();
  k->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& dogodek) {
    MSG s{};
    s.hwnd = GetSafeHwnd();
    s.message = WM_RBUTTONDOWN;
    const wxPoint zaslon = Kontrola()->ClientToScreen(dogodek.GetPosition());
    s.pt = {zaslon.x, zaslon.y};
    if (!PreTranslateMessage(s)) dogodek.Skip();
  });
  // The menu key: a context menu at no point (-1, -1).
  k->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& dogodek) {
    if (dogodek.GetPosition() == wxDefaultPosition)
      SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), static_cast<LPARAM>(0xFFFFFFFF));
  });
  // The toolkit turns neither the menu key nor Shift+F10 into a context
  // menu event for this control: the view does, as the platform's edit
  // control does.
  k->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& dogodek) {
    const bool meni = (dogodek.GetKeyCode() == WXK_MENU && dogodek.GetModifiers() == wxMOD_NONE) ||
                      (dogodek.GetKeyCode() == WXK_F10 && dogodek.GetModifiers() == wxMOD_SHIFT);
    if (!meni) return dogodek.Skip();
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), static_cast<LPARAM>(0xFFFFFFFF));
  });
  return 0;
}

std::optional<bool> CRichEditViewEx::OnUpdateCommand(UINT id) const { return OmogocenUkazUrejanja(id, Stanje(id)); }

OdlocitevLepljenja CRichEditViewEx::QueryAcceptData(const PonudbaOdlozisca& ponudba, UINT oblika, bool zares) const {
  const OdlocitevLepljenja ex = SprejmiPodatke(zares, oblika, m_bNavadnoBesedilo, m_nPasteType, ponudba);
  // What the rule leaves to the base view, the base view decides.
  if (!zares || oblika != 0 || (m_bNavadnoBesedilo && m_nPasteType == 0 && (ponudba.unicode || ponudba.ansi)))
    return ex;
  return CRichEditView::QueryAcceptData(ponudba, oblika, zares);
}

BOOL CRichEditViewEx::PreTranslateMessage(const MSG& s) {
  if (s.message != WM_RBUTTONDOWN) return FALSE;
  wxRichTextCtrl* k = Kontrola();
  if (!k) return FALSE;
  const wxPoint tocka = k->ScreenToClient(wxPoint(s.pt.x, s.pt.y));
  const IzbiraBesedila izbira = IzbiraPoDesnemKliku(GetSel(), CharFromPos(tocka));
  if (izbira != GetSel()) SetSel(izbira.zacetek, izbira.konec);
  const LPARAM lParam = static_cast<LPARAM>((static_cast<std::uint32_t>(s.pt.x) & 0xFFFF) |
                                            (static_cast<std::uint32_t>(s.pt.y) & 0xFFFF) << 16);
  SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(s.hwnd), lParam);
  return TRUE;
}

void CRichEditViewEx::OnEditClearAll() {
  wxRichTextCtrl* k = Kontrola();
  if (!k || !k->IsEditable()) return;
  k->SelectAll();
  k->DeleteSelection();
}
