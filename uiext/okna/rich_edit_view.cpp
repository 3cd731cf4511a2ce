// CRichEditView and CRichEditViewEx over wxRichTextCtrl.
#include "uiext/okna/rich_edit_view.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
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
#include "uiext/laid_out_paragraphs.h"
#include "uiext/paragraph_heights.h"
#include "uiext/scroll_anchor.h"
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
// A long text is laid out in parts, by the view itself paragraph by
// paragraph: what is shown (and two screens past it) at once, the rest in
// short slices from the top at idle time, each costing the paragraphs it
// lays out. A paragraph not yet laid out has no lines and an estimated
// height, so the scroll bar covers the whole text from the start and a far
// place (the end, a match, the scroll bar dragged) is laid out where the
// estimate puts it; the estimate is corrected as the slices reach it. An
// edit lays out the paragraphs it changed and moves those below by the
// difference. Whatever needs a paragraph's lines (the view painted, a
// position shown, a key's movement) lays it out first; a caret in a
// paragraph still waiting is out of view and is placed once its paragraph
// is laid out.
class KontrolaPogleda : public wxRichTextCtrl {
 public:
  using wxRichTextCtrl::wxRichTextCtrl;

  // The toolkit's layout of a long text walks every paragraph at every
  // call (those past the change are laid out again when floating objects
  // may reach them, moved otherwise) and clears the changed range by
  // walking the whole tree: here a text over the toolkit's threshold lays
  // out only its changed paragraphs and what is shown, merges only the
  // changed range, and marks the buffer laid out without the walk. Every
  // layout measures in a context over this window that asks the X server
  // for the pixels an inch once a layout (the toolkit's window context
  // asked anew at every paragraph's indents and margins).
  bool LayoutContent(bool samoVidno = false) override {
    // The toolkit's merge of runs may follow.
    m_bRunoviVeljajo = false;
    wxRichTextBuffer& b = GetBuffer();
    if (!b.IsDirty() && !samoVidno) return true;
    wxClientDC okno(this);
    PrepareDC(okno);
    okno.SetFont(GetFont());
    okno.SetUserScale(GetScale(), GetScale());
    wxRichTextDrawingContext kontekst(&b);
    // The toolkit's edits number the text anew themselves; a long text's
    // changed paragraphs are merged where they are laid out.
    m_bZdruzi = b.GetOwnRange().GetEnd() > GetDelayedLayoutThreshold() && b.GetInvalidRange() != wxRICHTEXT_ALL;
    if (!m_bZdruzi) {
      b.Defragment(kontekst);
      b.UpdateRanges();
    }
    wxRect prostor = Prostor();
    int zastavice = wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT;
    if (samoVidno) {
      zastavice |= wxRICHTEXT_LAYOUT_SPECIFIED_RECT;
      prostor.SetPosition(GetUnscaledPoint(GetLogicalPoint(wxPoint(0, 0))));
    }
    DoLayoutBuffer(b, okno, kontekst, prostor, prostor, zastavice);
    if (m_bVelika)
      Postavljeno(b);
    else
      b.Invalidate(wxRICHTEXT_NONE);
    if (!IsFrozen() && !samoVidno) PopraviDrsnik();
    return true;
  }

  void DoLayoutBuffer(wxRichTextBuffer& b, wxDC& dc, wxRichTextDrawingContext& kontekst, const wxRect& obmocje,
                      const wxRect& stars, int zastavice) override {
    VHitremKontekstu(&dc, [&](wxDC& hitri, wxRichTextDrawingContext&) {
      Postavi(b, hitri, kontekst, obmocje, stars, zastavice);
    });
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
        // The index the change's layout read is the text's already.
        if (m_bIndeksPoSpremembi)
          ++m_nRazlicica;
        else
          Spremenjeno();
        m_bIndeksPoSpremembi = false;
        dogodek.Skip();
      });
  }
  void Spremenjeno() {
    ++m_nRazlicica;
    m_aOdstavki.clear();
    m_bRunoviVeljajo = false;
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
  // A position in a paragraph not laid out (no line holds it) gets the
  // text's last line as well: in a long text, the last island's.
  wxRichTextLine* VrsticaNa(long mesto) {
    if (wxRichTextParagraph* p = OdstavekNa(mesto)) {
      const wxRichTextRange r = p->GetRange();
      for (wxRichTextLine* v : p->GetLines()) {
        const wxRichTextRange rv = v->GetAbsoluteRange();
        if (rv.Contains(mesto) || (rv.GetEnd() == r.GetEnd() - 1 && mesto == r.GetEnd())) return v;
      }
      if (m_bVelika && !Odstavki().empty()) return ZadnjaVrstica();
    } else if (const std::vector<wxRichTextParagraph*>& o = Odstavki(); !o.empty()) {
      if (m_bVelika) return ZadnjaVrstica();
      for (auto i = o.rbegin(); i != o.rend(); ++i)
        if (!(*i)->GetLines().empty()) return (*i)->GetLines().back();
      return nullptr;
    }
    return GetBuffer().GetLineAtPosition(mesto);
  }
  wxRichTextLine* ZadnjaVrstica() {
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    return m_aOtoki.empty() ? nullptr : m_aOdstavki[m_aOtoki.back().do_ - 1]->GetLines().back();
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
    m_bKazalecCaka = m_bCaka && m_bVelika && (!okvir || okvir == &GetBuffer()) && KazalecCaka();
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

  // An emptied text has no paragraphs the view knew.
  void Clear() override {
    Spremenjeno();
    m_bVelika = m_bCaka = m_bKazalecCaka = false;
    m_sidro.Opusti();
    m_aOtoki.clear();
    m_nSirina = -1;
    wxRichTextCtrl::Clear();
  }

  // A character typed into a long text without the toolkit's edit, which
  // numbers every object of the text anew and walks the whole tree to mark
  // the change, whatever the change: the character goes into the run whose
  // format it has, the paragraphs below move on by one position and only
  // its paragraph is laid out. It is an undo step of its own, as the
  // toolkit's is. Anything else (a selection typed over, a format no
  // neighbour has, an empty paragraph, a frozen control) is the toolkit's.
  void NaZnak(wxKeyEvent& dogodek) {
    dogodek.Skip();
    if (dogodek.GetKeyCode() == WXK_BACK || dogodek.GetKeyCode() == WXK_DELETE) return NaBrisanje(dogodek);
    const wxChar znak = dogodek.GetUnicodeKey();
    if (znak == WXK_NONE || znak < 0x20 || znak == 0x7F) return;
    if ((dogodek.CmdDown() && !dogodek.AltDown()) || (dogodek.AltDown() && !dogodek.CmdDown())) return;
    if (!IsEditable() || HasSelection() || BatchingUndo() || SuppressingUndo()) return;
    const long mesto = GetCaretPosition() + 1;
    const wxRichTextAttr oblika = ZnakovnaOblika();
    if (!TockaVpisa(mesto, oblika)) return;
    int zastavice = 0;
    if (dogodek.CmdDown()) zastavice |= wxRICHTEXT_CTRL_DOWN;
    if (dogodek.ShiftDown()) zastavice |= wxRICHTEXT_SHIFT_DOWN;
    if (dogodek.AltDown()) zastavice |= wxRICHTEXT_ALT_DOWN;
    auto richDogodek = [&](wxEventType vrsta, long polozaj) {
      wxRichTextEvent d(vrsta, GetId());
      d.SetEventObject(this);
      d.SetFlags(zastavice);
      d.SetCharacter(znak);
      d.SetPosition(polozaj);
      d.SetContainer(GetFocusObject());
      return d;
    };
    dogodek.Skip(false);
    wxRichTextEvent porabi = richDogodek(wxEVT_RICHTEXT_CONSUMING_CHARACTER, mesto);
    if (GetEventHandler()->ProcessEvent(porabi) && !porabi.IsAllowed()) return;
    if (!CanInsertContent(*GetFocusObject(), mesto)) return;
    GetCommandProcessor()->Submit(new VpisBesedila(*this, mesto, wxString(znak), oblika));
    // The caret's format, as the toolkit sets it after a character.
    OblikaKazalca();
    ScrollIntoView(m_caretPosition, WXK_RIGHT);
    wxRichTextEvent znakDogodek = richDogodek(wxEVT_RICHTEXT_CHARACTER, m_caretPosition);
    GetEventHandler()->ProcessEvent(znakDogodek);
    Update();
  }

  // Backspace and Delete of a character within a run that keeps another,
  // the same way: the toolkit's deletion numbers and walks the whole text
  // as its insertion does. At a paragraph's start or end, with a selection
  // or a modifier, the toolkit's.
  void NaBrisanje(wxKeyEvent& dogodek) {
    if (dogodek.HasAnyModifiers() || !IsEditable() || HasSelection() || BatchingUndo() || SuppressingUndo()) return;
    const bool nazaj = dogodek.GetKeyCode() == WXK_BACK;
    const long mesto = nazaj ? GetCaretPosition() : GetCaretPosition() + 1;
    const std::optional<MestoVpisa> v = TockaVpisa(mesto, std::nullopt);
    if (!v || v->list->GetText().length() < 2) return;
    if (!CanDeleteRange(*GetFocusObject(), wxRichTextRange(mesto, mesto).FromInternal())) return;
    dogodek.Skip(false);
    GetCommandProcessor()->Submit(
        new IzbrisBesedila(*this, mesto, v->list->GetText().Mid(v->odmik, 1), v->list->GetAttributes()));
    ScrollIntoView(m_caretPosition, WXK_LEFT);
    wxRichTextEvent d(wxEVT_RICHTEXT_DELETE, GetId());
    d.SetEventObject(this);
    d.SetFlags(0);
    d.SetPosition(m_caretPosition + 1);
    d.SetContainer(GetFocusObject());
    GetEventHandler()->ProcessEvent(d);
    Update();
  }

  // Text of one format put in at a position, or taken out, as an undo
  // step's Do and Undo: in a long text within one run with the view's own
  // bookkeeping, else by the toolkit's edit of the buffer. Either way the
  // caret, the layout, the refresh and the toolkit's events follow.
  bool Vpisi(long mesto, const wxString& besedilo, const wxRichTextAttr& oblika, std::optional<long> kazalec = {}) {
    wxRichTextBuffer& b = GetBuffer();
    const long n = static_cast<long>(besedilo.length());
    if (n == 0) return false;
    const std::optional<MestoVpisa> v = TockaVpisa(mesto, oblika);
    if (v) {
      wxString t = v->list->GetText();
      t.insert(v->odmik, besedilo);
      v->list->SetText(t);
    } else {
      wxRichTextParagraphLayoutBox kos;
      kos.SetDefaultStyle(oblika);
      kos.AddParagraphs(besedilo);
      kos.SetPartialParagraph(true);
      b.InsertFragment(mesto, kos);
      b.UpdateRanges();
      b.InvalidateHierarchy(wxRichTextRange(std::max(0L, mesto - 1), mesto + n - 1));
      m_bRunoviVeljajo = false;
    }
    PoSpremembi(v ? std::optional<std::size_t>(v->odstavek) : std::nullopt, n, kazalec.value_or(mesto + n - 1));
    SporociVsebino(wxEVT_RICHTEXT_CONTENT_INSERTED, wxRichTextRange(mesto, mesto + n - 1));
    return true;
  }
  bool Izbrisi(long mesto, long n) {
    wxRichTextBuffer& b = GetBuffer();
    if (n <= 0) return false;
    std::optional<MestoVpisa> v = TockaVpisa(mesto, std::nullopt);
    // Only within one run that keeps a character.
    if (v) {
      const std::size_t dolzina = v->list->GetText().length(), koliko = static_cast<std::size_t>(n);
      if (v->odmik + koliko > dolzina || dolzina <= koliko) v.reset();
    }
    if (v) {
      wxString t = v->list->GetText();
      t.erase(v->odmik, static_cast<std::size_t>(n));
      v->list->SetText(t);
    } else {
      b.DeleteRange(wxRichTextRange(mesto, mesto + n - 1));
      b.UpdateRanges();
      b.InvalidateHierarchy(wxRichTextRange(mesto, mesto));
      m_bRunoviVeljajo = false;
    }
    PoSpremembi(v ? std::optional<std::size_t>(v->odstavek) : std::nullopt, -n, mesto - 1);
    SporociVsebino(wxEVT_RICHTEXT_CONTENT_DELETED, wxRichTextRange(mesto, mesto + n - 1));
    return true;
  }

  // A change of the content announced as the toolkit's edit announces it.
  void SporociVsebino(wxEventType vrsta, const wxRichTextRange& obmocje) {
    wxRichTextEvent d(vrsta, GetId());
    d.SetEventObject(this);
    d.SetRange(obmocje);
    d.SetPosition(obmocje.GetStart());
    d.SetContainer(&GetBuffer());
    GetBuffer().SendEvent(d);
  }

  // Replace All in a long text whose matches each lie inside one
  // plain-text run that keeps a character: one edit of the view's own and
  // one undo step, the runs' texts changed where they are (the
  // replacement takes the run's format, the first character's it
  // replaces), the text numbered once and only the changed paragraphs
  // laid out. The toolkit's edit at each match numbered and walked the
  // whole text anew. False: not so, nothing done. `po` is called after
  // each run changed; an exception from it, or from the edit, leaves the
  // text as it was and no step to undo, and goes on to the caller.
  bool ZamenjajVse(const std::vector<IzbiraBesedila>& zadetki, const wxString& zamenjava,
                   const std::function<void()>& po) {
    if (zadetki.empty() || !PoIndeksu()) return false;
    std::vector<Zamenjava> z;
    z.reserve(zadetki.size());
    for (const IzbiraBesedila& i : zadetki) {
      const std::optional<MestoVpisa> v = TockaVpisa(i.zacetek, std::nullopt);
      const std::size_t dolzina = static_cast<std::size_t>(i.konec - i.zacetek);
      if (!v || i.konec <= i.zacetek || v->odmik + dolzina > v->list->GetText().length()) return false;
      z.push_back({i.zacetek, v->list->GetText().Mid(v->odmik, dolzina), zamenjava});
    }
    if (!VRunih(z)) return false;
    // Done first and stored as done: the command processor's own Do would
    // lose the step, and keep nothing to free, when the edit throws.
    auto korak = std::make_unique<ZamenjavaVRunih>(*this, std::move(z));
    if (!Uporabi(korak->Zamenjave(), po)) return false;
    GetCommandProcessor()->Store(korak.release());
    return true;
  }

  struct Zamenjava {
    long mesto;  // where `staro` stands, in order
    wxString staro, novo;
  };
  // Whether every replacement lies inside a run that keeps a character.
  bool VRunih(const std::vector<Zamenjava>& z) {
    for (const Zamenjava& e : z) {
      const std::optional<MestoVpisa> v = TockaVpisa(e.mesto, std::nullopt);
      if (!v) return false;
      const wxString& t = v->list->GetText();
      if (v->odmik + e.staro.length() > t.length() || t.compare(v->odmik, e.staro.length(), e.staro) != 0 ||
          t.length() - e.staro.length() + e.novo.length() == 0)
        return false;
    }
    return true;
  }
  // The replacements made, from the last back, in their runs or (where
  // they no longer lie so) by the toolkit's edit. In runs the edit is
  // whole or none: the runs' new texts are made before any changes, and
  // an exception part-way puts back the runs changed, numbers the text
  // anew and lays it out again before it goes on.
  bool Uporabi(const std::vector<Zamenjava>& z, const std::function<void()>& po = {}) {
    wxRichTextBuffer& b = GetBuffer();
    if (z.empty()) return false;
    const long od = z.front().mesto, do_ = z.back().mesto + static_cast<long>(z.back().novo.length());
    const bool vRunih = VRunih(z);
    if (vRunih) {
      struct Run {
        wxRichTextPlainText* list;
        wxString staro, novo;
      };
      std::vector<Run> runi;
      std::vector<std::pair<std::size_t, long>> spremembe;
      for (auto e = z.rbegin(); e != z.rend(); ++e) {
        const std::optional<MestoVpisa> v = TockaVpisa(e->mesto, std::nullopt);
        if (runi.empty() || runi.back().list != v->list) runi.push_back({v->list, v->list->GetText(), v->list->GetText()});
        runi.back().novo.replace(v->odmik, e->staro.length(), e->novo);
        const long d = static_cast<long>(e->novo.length()) - static_cast<long>(e->staro.length());
        if (!spremembe.empty() && spremembe.back().first == v->odstavek)
          spremembe.back().second += d;
        else
          spremembe.emplace_back(v->odstavek, d);
      }
      std::reverse(spremembe.begin(), spremembe.end());
      if (!m_bRunoviVeljajo) ZgradiRunove();
      std::size_t zamenjanih = 0;
      try {
        for (Run& r : runi) {
          r.list->SetText(r.novo);
          ++zamenjanih;
          if (po) po();
        }
        Zamakni(spremembe);
        m_bIndeksPoSpremembi = true;
        if (!IsFrozen()) {
          VHitremKontekstu(nullptr, [&](wxDC& dc, wxRichTextDrawingContext& kontekst) {
            Pripravi(dc, kontekst);
            for (const auto& [i, razlika] : spremembe) {
              if (!Postavljen(m_aOdstavki[i])) continue;
              m_aOdstavki[i]->Invalidate(wxRICHTEXT_ALL);
              PostaviObmocje(dc, kontekst, i, i + 1);
            }
            Koncaj(dc);
          });
          PopraviDrsnik();
        }
      } catch (...) {
        for (std::size_t i = 0; i < zamenjanih; ++i) runi[i].list->SetText(runi[i].staro);
        m_bIndeksPoSpremembi = false;
        Spremenjeno();
        b.UpdateRanges();
        b.Invalidate(wxRICHTEXT_ALL);
        if (!IsFrozen()) {
          LayoutContent();
          Refresh(false, nullptr);
        }
        throw;
      }
    } else {
      for (auto e = z.rbegin(); e != z.rend(); ++e) {
        wxRichTextAttr oblika;
        GetUncombinedStyle(e->mesto, oblika);
        oblika.GetTextBoxAttr().Reset();
        b.DeleteRange(wxRichTextRange(e->mesto, e->mesto + static_cast<long>(e->staro.length()) - 1));
        b.UpdateRanges();
        if (!e->novo.empty()) {
          wxRichTextParagraphLayoutBox kos;
          kos.SetDefaultStyle(oblika);
          kos.AddParagraphs(e->novo);
          kos.SetPartialParagraph(true);
          b.InsertFragment(e->mesto, kos);
          b.UpdateRanges();
        }
      }
      b.InvalidateHierarchy(wxRichTextRange(std::max(0L, od - 1), do_));
      m_bRunoviVeljajo = false;
      if (!IsFrozen()) LayoutContent();
    }
    b.Modify(true);
    if (!IsFrozen()) Refresh(false, nullptr);
    for (const wxEventType vrsta : {wxEVT_RICHTEXT_CONTENT_DELETED, wxEVT_RICHTEXT_CONTENT_INSERTED}) {
      // The index and the islands stay the text's.
      if (vRunih) m_bIndeksPoSpremembi = true;
      SporociVsebino(vrsta, wxRichTextRange(od, std::max(od, do_ - 1)));
    }
    wxTextCtrl::SendTextUpdatedEvent(this);
    return true;
  }

  // Replace All as one undo step (see ZamenjajVse).
  class ZamenjavaVRunih : public wxCommand {
   public:
    ZamenjavaVRunih(KontrolaPogleda& k, std::vector<Zamenjava> z)
        : wxCommand(true, wxString::FromAscii("Replace")), m_k(k), m_z(std::move(z)) {}
    const std::vector<Zamenjava>& Zamenjave() const { return m_z; }
    bool Do() override { return m_k.Uporabi(m_z); }
    // Each replacement back, where the ones before it left it.
    bool Undo() override {
      std::vector<Zamenjava> nazaj;
      nazaj.reserve(m_z.size());
      long premik = 0;
      for (const Zamenjava& e : m_z) {
        nazaj.push_back({e.mesto + premik, e.novo, e.staro});
        premik += static_cast<long>(e.novo.length()) - static_cast<long>(e.staro.length());
      }
      return m_k.Uporabi(nazaj);
    }

   private:
    KontrolaPogleda& m_k;
    std::vector<Zamenjava> m_z;
  };

  // A typed text, an undo step of the control's own (see NaZnak).
  class VpisBesedila : public wxCommand {
   public:
    VpisBesedila(KontrolaPogleda& k, long mesto, wxString besedilo, wxRichTextAttr oblika)
        : wxCommand(true, _("Insert Text")), m_k(k), m_mesto(mesto), m_besedilo(std::move(besedilo)),
          m_oblika(std::move(oblika)) {}
    bool Do() override { return m_k.Vpisi(m_mesto, m_besedilo, m_oblika); }
    bool Undo() override { return m_k.Izbrisi(m_mesto, static_cast<long>(m_besedilo.length())); }

   private:
    KontrolaPogleda& m_k;
    long m_mesto;
    wxString m_besedilo;
    wxRichTextAttr m_oblika;
  };
  // A deleted character, likewise; undo puts it back in its format.
  class IzbrisBesedila : public wxCommand {
   public:
    IzbrisBesedila(KontrolaPogleda& k, long mesto, wxString besedilo, wxRichTextAttr oblika)
        : wxCommand(true, _("Delete Text")), m_k(k), m_mesto(mesto), m_kazalec(k.GetCaretPosition()),
          m_besedilo(std::move(besedilo)), m_oblika(std::move(oblika)) {}
    bool Do() override { return m_k.Izbrisi(m_mesto, static_cast<long>(m_besedilo.length())); }
    // The caret goes back where it was before the deletion, as the
    // toolkit's undo puts it.
    bool Undo() override { return m_k.Vpisi(m_mesto, m_besedilo, m_oblika, m_kazalec); }

   private:
    KontrolaPogleda& m_k;
    long m_mesto, m_kazalec;
    wxString m_besedilo;
    wxRichTextAttr m_oblika;
  };

  // Whether paragraphs are still waiting for their layout.
  bool PostavitevCaka() const { return m_bCaka; }
  bool VisineSeUjemajo() const {
    if (!m_bVelika || !IndeksVelja() || !m_bOtokiVeljajo) return true;
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (Postavljen(p[i]) && Y(i) != p[i]->GetPosition().y) return false;
    return !Postavljen(p.back()) || Konec() == Dno(p.back());
  }
  // The paragraphs laid out and moved since the control was made.
  std::size_t Postavljenih() const { return m_nPostavljenih; }
  std::size_t Premaknjenih() const { return m_nPremaknjenih; }
  std::size_t BranjIndeksa() const { return m_nBranjIndeksa; }
  // The paragraphs the view's own paint of a long text drew.
  std::size_t Narisanih() const { return m_nNarisanih; }
  void StalneRezine(std::size_t odstavkov) { m_rezina.Stalna(odstavkov); }

  // The toolkit's paint, with a long text's paragraphs drawn by the view:
  // the toolkit walks them from the first until one lies below the
  // update rectangle, and those still waiting for their layout (at the
  // top, without a size) never stop it. Its background, clipping and
  // caret stay the toolkit's; only its walk of the text is left out (the
  // text hidden from it while it draws) and the paragraphs in the
  // rectangle drawn in its place, found in the islands by their bottoms.
  void NaRisanje(wxPaintEvent& dogodek) {
    struct Pospravi {
      KontrolaPogleda& k;
      ~Pospravi() {
        k.m_bRisem = false;
        k.PokaziBesedilo();
      }
    } pospravi{*this};
    m_bRisem = true;
    OnPaint(dogodek);
  }

  // The next slice of the waiting paragraphs, at idle time; a caret that
  // waited for its paragraph is placed once that is laid out.
  void NaProstem(wxIdleEvent& dogodek) {
    dogodek.Skip();
    // The toolkit's full layout after a resize: the paragraphs are laid
    // out anew here when the width changes, and only then.
    if (m_bVelika && GetFullLayoutRequired() && Prostor().width == m_nSirina) SetFullLayoutRequired(false);
    if (m_bPopravi && !IsFrozen()) PopraviDrsnik();
    const bool kos = m_bCaka && !IsFrozen() && GTKGetDrawingWindow() && Pripravljeno() && m_bCaka;
    if (kos) {
      const auto zacetek = std::chrono::steady_clock::now();
      const std::size_t prej = m_nPostavljenih;
      VHitremKontekstu(nullptr, [&](wxDC& dc, wxRichTextDrawingContext& kontekst) {
        Pripravi(dc, kontekst);
        PostaviKos(dc, kontekst, m_rezina.Odstavkov());
        Koncaj(dc);
      });
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacetek).count();
      // As many paragraphs as fit the slice's time next time, at the pace
      // of those it laid out.
      m_rezina.Porabljeno(ms, m_nPostavljenih - prej);
      PopraviDrsnik();
    }
    if (m_bKazalecCaka) PositionCaret(nullptr);
    if (kos && m_bCaka) dogodek.RequestMore();
  }

 protected:
  // A key moves at most a page from the view or the caret; Ctrl+End to the
  // end, Ctrl+Home to the start.
  bool KeyboardNavigate(int tipka, int zastavice) override {
    Zagotovi(GetCaretPosition() + 1);
    ZagotoviPogled(3);
    if (PoIndeksu()) return Navigiraj(tipka, zastavice);
    return wxRichTextCtrl::KeyboardNavigate(tipka, zastavice);
  }
  bool MoveHome(int zastavice) override {
    if (!PoIndeksu()) return wxRichTextCtrl::MoveHome(zastavice);
    if (m_caretPosition == -1) return false;
    return PremakniKazalec(-1, zastavice);
  }
  bool MoveEnd(int zastavice) override {
    Zagotovi(GetLastPosition());
    if (PoIndeksu()) return NaKonec(zastavice);
    return wxRichTextCtrl::MoveEnd(zastavice);
  }
  // The toolkit's moves by a character, to a line's or a paragraph's
  // start or end, with the caret's line and paragraph found through the
  // index (the toolkit walked the text for them several times a key). A
  // move out of the text at either end, and a table's cells, keep the
  // toolkit's.
  bool MoveRight(int mest, int zastavice) override {
    const long konec = GetFocusObject()->GetOwnRange().GetEnd();
    const bool cez = (mest > 0 && m_caretPosition + mest >= konec) || (mest < 0 && m_caretPosition <= mest);
    const bool tabela = (zastavice & wxRICHTEXT_SHIFT_DOWN) && m_selection.GetContainer() &&
                        m_selection.GetContainer()->IsKindOf(CLASSINFO(wxRichTextTable));
    if (!PoIndeksu() || cez || tabela) return wxRichTextCtrl::MoveRight(mest, zastavice);
    const long prej = m_caretPosition, novo = m_caretPosition + mest;
    if (!ExtendSelection(m_caretPosition, novo, zastavice)) SelectNone();
    if (mest == 1)
      KazalecNaprej(prej);
    else if (mest == -1)
      KazalecNazaj(prej);
    else
      SetCaretPosition(novo);
    PositionCaret();
    OblikaKazalca();
    return true;
  }
  bool MoveToLineEnd(int zastavice) override {
    if (!PoIndeksu()) return wxRichTextCtrl::MoveToLineEnd(zastavice);
    const wxRichTextLine* vrstica = VidnaVrstica(m_caretPosition);
    if (!vrstica) return false;
    const long novo = vrstica->GetAbsoluteRange().GetEnd();
    return PremakniKazalec(novo, zastavice);
  }
  bool MoveToLineStart(int zastavice) override {
    if (!PoIndeksu()) return wxRichTextCtrl::MoveToLineStart(zastavice);
    const wxRichTextLine* vrstica = VidnaVrstica(m_caretPosition);
    if (!vrstica) return false;
    const wxRichTextRange r = vrstica->GetAbsoluteRange();
    const wxRichTextParagraph* odstavek = OdstavekNa(r.GetStart());
    return PremakniKazalec(r.GetStart() - 1, zastavice, odstavek && odstavek->GetRange().GetStart() != r.GetStart());
  }
  // Up and Down: the line next to the caret's in the toolkit's count of
  // lines (laid-out paragraphs' only) and the character there under the
  // caret, found through the index; out of the text, and a table's cells,
  // keep the toolkit's.
  bool MoveDown(int vrstic, int zastavice) override {
    const bool tabela = (zastavice & wxRICHTEXT_SHIFT_DOWN) && m_selection.GetContainer() &&
                        m_selection.GetContainer()->IsKindOf(CLASSINFO(wxRichTextTable));
    if (!PoIndeksu() || tabela || !GetCaret() || Odstavki().empty()) return wxRichTextCtrl::MoveDown(vrstic, zastavice);
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    const std::optional<MestoVrstice> zdaj = PrikazanaVrstica(m_caretPosition + 1, m_caretAtLineStart);
    const std::optional<MestoVrstice> cilj = zdaj ? VrsticaCez(*zdaj, vrstic) : std::nullopt;
    if (!cilj) return wxRichTextCtrl::MoveDown(vrstic, zastavice);
    const wxRichTextLine* vrstica = m_aOdstavki[cilj->odstavek]->GetLines()[cilj->vrstica];
    wxPoint tocka = GetLogicalPoint(GetCaret()->GetPosition());
    tocka.y = vrstica->GetAbsolutePosition().y + 2;
    const bool prazna = vrstica->GetRange().GetStart() == vrstica->GetRange().GetEnd();

    wxClientDC dc(this);
    PrepareDC(dc);
    dc.SetFont(GetFont());
    wxRichTextDrawingContext kontekst(&GetBuffer());
    const int zastaviceZadetka =
        wxRICHTEXT_HITTEST_NO_NESTED_OBJECTS | wxRICHTEXT_HITTEST_NO_FLOATING_OBJECTS | wxRICHTEXT_HITTEST_HONOUR_ATOMIC;
    long mesto = 0;
    wxRichTextObject* zadeto = nullptr;
    wxRichTextObject* okvir = nullptr;
    int zadetek = wxRICHTEXT_HITTEST_NONE;
    wxRichTextParagraph* odstavek = OdstavekDoY(tocka.y);
    if (odstavek && odstavek->IsShown())
      zadetek = odstavek->HitTest(dc, kontekst, tocka, mesto, &zadeto, &okvir, zastaviceZadetka);
    if (zadetek == wxRICHTEXT_HITTEST_NONE)
      zadetek = GetFocusObject()->HitTest(dc, kontekst, tocka, mesto, &zadeto, &okvir, zastaviceZadetka);
    if (!zadeto || (zadetek & wxRICHTEXT_HITTEST_NONE) != 0 ||
        (zadeto == &GetBuffer() && (zadetek & wxRICHTEXT_HITTEST_OUTSIDE) != 0))
      return false;
    if (prazna) {
      zadetek &= ~wxRICHTEXT_HITTEST_AFTER;
      zadetek |= wxRICHTEXT_HITTEST_BEFORE;
    }
    bool naZacetku = true;
    const long kazalec = KazalecZaZnak(mesto, zadetek, naZacetku);
    return PremakniKazalec(kazalec, zastavice, naZacetku);
  }
  bool MoveUp(int vrstic, int zastavice) override { return MoveDown(-vrstic, zastavice); }
  // A page: the line a screen's height below (above) the caret's, found
  // through the index.
  bool PageDown(int strani, int zastavice) override {
    if (!PoIndeksu() || Odstavki().empty()) return wxRichTextCtrl::PageDown(strani, zastavice);
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    const wxRichTextLine* vrstica = VidnaVrstica(m_caretPosition);
    if (!vrstica) return false;
    const int visina = static_cast<int>(
        0.5 + ((GetClientSize().y - GetBuffer().GetTopMargin() - GetBuffer().GetBottomMargin()) / GetScale()));
    const wxRichTextLine* nova = VrsticaNaY(vrstica->GetAbsolutePosition().y + strani * visina);
    if (!nova) return false;
    const wxRichTextRange r = nova->GetAbsoluteRange();
    const long mesto = r.GetStart() - 1;
    if (mesto == m_caretPosition) return false;
    const wxRichTextParagraph* odstavek = OdstavekNa(r.GetStart());
    return PremakniKazalec(mesto, zastavice, odstavek && odstavek->GetRange().GetStart() != r.GetStart());
  }
  // Ctrl+Left and Ctrl+Right: the toolkit's rule for the next word, with
  // each character and its line read through the index (the toolkit
  // walked the text twice a character).
  long FindNextWordPosition(int smer) const override {
    auto* jaz = const_cast<KontrolaPogleda*>(this);
    if (!jaz->PoIndeksu() || jaz->Odstavki().empty()) return wxRichTextCtrl::FindNextWordPosition(smer);
    return jaz->NaslednjaBeseda(smer);
  }
  bool WordRight(int besed, int zastavice) override {
    if (!PoIndeksu()) return wxRichTextCtrl::WordRight(besed, zastavice);
    return NaBesedo(FindNextWordPosition(1), zastavice);
  }
  bool WordLeft(int besed, int zastavice) override {
    if (!PoIndeksu()) return wxRichTextCtrl::WordLeft(besed, zastavice);
    return NaBesedo(FindNextWordPosition(-1), zastavice);
  }
  bool MoveToParagraphEnd(int zastavice) override {
    if (!PoIndeksu()) return wxRichTextCtrl::MoveToParagraphEnd(zastavice);
    return NaOdstavek(zastavice, false);
  }
  bool MoveToParagraphStart(int zastavice) override {
    if (!PoIndeksu()) return wxRichTextCtrl::MoveToParagraphStart(zastavice);
    return NaOdstavek(zastavice, true);
  }
  // A key with Shift: the toolkit's selection from the anchor, with only
  // the lines whose selection changed drawn anew (the toolkit found the
  // lines to refresh by walking the text, twice a key).
  bool ExtendSelection(long prej, long novo, int zastavice) override {
    if (!PoIndeksu() || (zastavice & wxRICHTEXT_SHIFT_DOWN) == 0)
      return wxRichTextCtrl::ExtendSelection(prej, novo, zastavice);
    if (prej == novo) return false;
    const wxRichTextSelection stara = m_selection;
    m_selection.SetContainer(GetFocusObject());
    const wxRichTextRange r = m_selection.IsValid() ? m_selection.GetRange() : wxRICHTEXT_NO_SELECTION;
    wxRichTextRange nova;
    if (r.GetStart() == -2) {
      m_selectionAnchor = prej;
      nova = prej > novo ? wxRichTextRange(novo + 1, prej) : wxRichTextRange(prej + 1, novo);
    } else if (novo > m_selectionAnchor) {
      nova = wxRichTextRange(m_selectionAnchor + 1, novo);
    } else if (novo == m_selectionAnchor) {
      nova = wxRichTextRange(-2, -2);
    } else {
      nova = wxRichTextRange(novo + 1, m_selectionAnchor);
    }
    m_selection.SetRange(nova);
    OsveziIzbiro(stara, m_selection);
    return true;
  }
  // The format of a position's leaf (or paragraph), as the toolkit's
  // text gives it, found through the index.
  using wxRichTextCtrl::GetUncombinedStyle;
  bool GetUncombinedStyle(long mesto, wxRichTextAttr& oblika) override {
    if (!PoIndeksu()) return wxRichTextCtrl::GetUncombinedStyle(mesto, oblika);
    if (oblika.IsParagraphStyle()) {
      if (wxRichTextParagraph* o = OdstavekNa(mesto)) {
        oblika = o->GetAttributes();
        return true;
      }
    } else if (wxRichTextObject* list = ListNa(mesto)) {
      oblika = list->GetAttributes();
      return true;
    }
    return false;
  }
  // The view scrolled into the waiting part is laid out before it is drawn
  // (the scroll range is set right after, outside the paint).
  void PaintBackground(wxDC& dc) override {
    if (m_bCaka && m_bVelika && !GetBuffer().IsDirty() && !PogledPostavljen(1)) {
      dc.SetFont(GetFont());
      VHitremKontekstu(&dc, [&](wxDC& hitri, wxRichTextDrawingContext& kontekst) {
        Pripravi(hitri, kontekst);
        const int vrh = VrhPogleda();
        PostaviPogled(hitri, kontekst, vrh, vrh + 2 * Prostor().height);
        Koncaj(hitri);
      });
      m_bPopravi = true;
    }
    wxRichTextCtrl::PaintBackground(dc);
    if (m_bRisem) SkrijBesedilo();
  }
  // Right after the toolkit's (empty) walk of the hidden text.
  void PaintAboveContent(wxDC& dc) override {
    if (m_bSkrito) {
      PokaziBesedilo();
      NarisiVidne(dc);
    }
    wxRichTextCtrl::PaintAboveContent(dc);
  }
 private:
  // The fast paths serve the text itself; a text box or a table cell in
  // focus keeps the toolkit's own.
  bool Hitro() const { return GetFocusObject() == &GetBuffer(); }

  // A long text's caret moves and formats go through the index; the
  // toolkit's own walk the list of paragraphs from the start, several
  // times a key (its caret format alone three times).
  bool PoIndeksu() const { return m_bVelika && Hitro(); }

  // The caret's format for what is typed next, by the toolkit's rule:
  // the leaf's at the caret, at a paragraph's start the next position's;
  // none on an object with a text of its own.
  bool OblikaKazalca() {
    wxRichTextAttr oblika;
    oblika.SetFlags(wxTEXT_ATTR_CHARACTER);
    long mesto = GetCaretPosition();
    if (const wxRichTextParagraph* o = OdstavekNa(mesto + 1); o && mesto + 1 == o->GetRange().GetStart()) ++mesto;
    const wxRichTextObject* list = ListNa(mesto);
    if (list && list->IsTopLevel()) {
      SetDefaultStyle(wxRichTextAttr());
      return true;
    }
    if (GetUncombinedStyle(mesto, oblika)) {
      SetDefaultStyle(oblika);
      return true;
    }
    return false;
  }

  // The tail of every key's move: the selection extended (Shift) or
  // dropped, the caret put (at a wrapped line's start when `naZacetku`)
  // and shown, and its format read through the index.
  bool PremakniKazalec(long novo, int zastavice, bool naZacetku = false) {
    if (!ExtendSelection(m_caretPosition, novo, zastavice)) SelectNone();
    SetCaretPosition(novo, naZacetku);
    PositionCaret();
    OblikaKazalca();
    return true;
  }

  // The toolkit's moves of the keys; the caret's format then through the
  // index.
  bool Navigiraj(int tipka, int zastavice) {
    const bool ctrl = (zastavice & wxRICHTEXT_CTRL_DOWN) != 0;
    bool premaknjeno = false;
    switch (tipka) {
      case WXK_RIGHT:
      case WXK_NUMPAD_RIGHT: premaknjeno = ctrl ? WordRight(1, zastavice) : MoveRight(1, zastavice); break;
      case WXK_LEFT:
      case WXK_NUMPAD_LEFT: premaknjeno = ctrl ? WordLeft(1, zastavice) : MoveLeft(1, zastavice); break;
      case WXK_UP:
      case WXK_NUMPAD_UP: premaknjeno = ctrl ? MoveToParagraphStart(zastavice) : MoveUp(1, zastavice); break;
      case WXK_DOWN:
      case WXK_NUMPAD_DOWN: premaknjeno = ctrl ? MoveToParagraphEnd(zastavice) : MoveDown(1, zastavice); break;
      case WXK_PAGEUP:
      case WXK_NUMPAD_PAGEUP: premaknjeno = PageUp(1, zastavice); break;
      case WXK_PAGEDOWN:
      case WXK_NUMPAD_PAGEDOWN: premaknjeno = PageDown(1, zastavice); break;
      case WXK_HOME:
      case WXK_NUMPAD_HOME: premaknjeno = ctrl ? MoveHome(zastavice) : MoveToLineStart(zastavice); break;
      case WXK_END:
      case WXK_NUMPAD_END: premaknjeno = ctrl ? MoveEnd(zastavice) : MoveToLineEnd(zastavice); break;
      default: break;
    }
    if (premaknjeno) {
      ScrollIntoView(m_caretPosition, tipka);
      OblikaKazalca();
    }
    return premaknjeno;
  }

  // The toolkit's step of the caret forward or back: at a line's end it
  // first shows at the next line's start, at a line's start at the end of
  // the line before.
  void KazalecNaprej(long prej) {
    const wxRichTextParagraph* odstavek = OdstavekNa(prej);
    if (odstavek && prej != odstavek->GetRange().GetEnd() - 1) {
      const wxRichTextLine* vrstica = VrsticaNa(prej);
      if (vrstica && prej == vrstica->GetAbsoluteRange().GetEnd()) {
        m_caretPosition = m_caretAtLineStart ? prej + 1 : prej;
        m_caretAtLineStart = !m_caretAtLineStart;
        return;
      }
    }
    ++m_caretPosition;
  }
  void KazalecNazaj(long prej) {
    const wxRichTextParagraph* odstavek = OdstavekNa(prej);
    if (odstavek && prej != odstavek->GetRange().GetStart()) {
      if (const wxRichTextLine* vrstica = VrsticaNa(prej)) {
        const wxRichTextRange r = vrstica->GetAbsoluteRange();
        if (prej == r.GetStart()) {
          m_caretPosition = prej - 1;
          m_caretAtLineStart = true;
          return;
        }
        if (prej == r.GetEnd()) {
          m_caretPosition = m_caretAtLineStart ? prej : prej - 1;
          m_caretAtLineStart = false;
          return;
        }
      }
    }
    --m_caretPosition;
  }

  // A line by its paragraph and its place among the paragraph's lines.
  struct MestoVrstice {
    std::size_t odstavek, vrstica;
    bool operator==(const MestoVrstice&) const = default;
  };
  // The line a position shows on, as the toolkit numbers it: at a wrapped
  // line's start, unless the caret is put there, the line before.
  std::optional<MestoVrstice> PrikazanaVrstica(long mesto, bool naZacetku) {
    const wxRichTextParagraph* o = OdstavekNa(mesto);
    if (!o || !Postavljen(o)) return std::nullopt;
    const std::size_t j = Indeks(mesto);
    if (m_aOdstavki[j] != o) return std::nullopt;
    const wxRichTextLineVector& v = o->GetLines();
    for (std::size_t k = 0; k < v.size(); ++k) {
      const wxRichTextRange r = v[k]->GetAbsoluteRange();
      if (r.Contains(mesto) || mesto == r.GetStart()) {
        if (r.GetStart() == mesto && !naZacetku && o->GetRange().GetStart() != mesto) return MestoVrstice{j, k - 1};
        return MestoVrstice{j, k};
      }
    }
    return MestoVrstice{j, v.size() - 1};
  }
  // The line that many lines below (above, for a negative count) in the
  // toolkit's count, which passes over the paragraphs not laid out; none
  // past the text's last line (the one its end shows on) or its first.
  std::optional<MestoVrstice> VrsticaCez(MestoVrstice m, long vrstic) {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    // While the end waits for its layout, the last laid-out line is the
    // toolkit's last.
    std::optional<MestoVrstice> zadnja = PrikazanaVrstica(GetBuffer().GetOwnRange().GetEnd(), false);
    if (!zadnja && !p.empty() && !Postavljen(p.back()) && !m_aOtoki.empty())
      zadnja = MestoVrstice{m_aOtoki.back().do_ - 1, p[m_aOtoki.back().do_ - 1]->GetLines().size() - 1};
    if (vrstic > 0 && !zadnja) return std::nullopt;
    for (; vrstic > 0; --vrstic) {
      if (m == *zadnja) return std::nullopt;
      if (m.vrstica + 1 < p[m.odstavek]->GetLines().size()) {
        ++m.vrstica;
        continue;
      }
      std::size_t n = m.odstavek + 1;
      if (n < p.size() && !Postavljen(p[n])) {
        auto za = OtokZa(n);
        if (za == m_aOtoki.end()) return std::nullopt;
        n = za->od;
      }
      if (n >= p.size()) return std::nullopt;
      m = {n, 0};
    }
    for (; vrstic < 0; ++vrstic) {
      if (m.vrstica > 0) {
        --m.vrstica;
        continue;
      }
      if (m.odstavek == 0) return std::nullopt;
      std::size_t n = m.odstavek - 1;
      if (!Postavljen(p[n])) {
        auto za = OtokZa(n);
        if (za == m_aOtoki.begin()) return std::nullopt;
        n = (za - 1)->do_ - 1;
      }
      m = {n, p[n]->GetLines().size() - 1};
    }
    return m;
  }
  // The first laid-out paragraph whose last line reaches down to y: the
  // one the toolkit's hit test of the text asks last (those above it, and
  // those not laid out, answer nothing).
  wxRichTextParagraph* OdstavekDoY(int y) {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    const auto dno = [](const wxRichTextParagraph* o) {
      const wxRichTextLine* v = o->GetLines().back();
      return o->GetPosition().y + v->GetPosition().y + v->GetSize().y;
    };
    auto otok = std::partition_point(m_aOtoki.begin(), m_aOtoki.end(),
                                     [&](const Otok& o) { return dno(p[o.do_ - 1]) < y; });
    if (otok == m_aOtoki.end()) return nullptr;
    return *std::partition_point(p.begin() + static_cast<std::ptrdiff_t>(otok->od),
                                 p.begin() + static_cast<std::ptrdiff_t>(otok->do_),
                                 [&](const wxRichTextParagraph* o) { return dno(o) < y; });
  }
  // The toolkit's caret position for a hit character: before a line's
  // first character the end of the line before, shown at the line's start.
  long KazalecZaZnak(long mesto, int zadetek, bool& naZacetku) {
    naZacetku = false;
    if ((zadetek & wxRICHTEXT_HITTEST_BEFORE) == 0) return mesto;
    const wxRichTextLine* vrstica = VrsticaNa(mesto - 1);
    if (vrstica && mesto - 1 == vrstica->GetAbsoluteRange().GetEnd()) {
      naZacetku = true;
      return mesto - 1;
    }
    const wxRichTextParagraph* odstavek = OdstavekNa(mesto);
    return odstavek && odstavek->GetRange().GetStart() == mesto ? mesto - 1 : mesto;
  }

  // The toolkit's line at a height: the first whose bottom reaches it,
  // else the text's last line.
  const wxRichTextLine* VrsticaNaY(int y) {
    if (const wxRichTextParagraph* o = OdstavekDoY(y + 1))
      for (const wxRichTextLine* v : o->GetLines())
        if (y <= v->GetRect().GetBottom()) return v;
    return m_aOtoki.empty() ? nullptr : m_aOdstavki[m_aOtoki.back().do_ - 1]->GetLines().back();
  }

  // The text the toolkit reads at one position: a paragraph's end is a
  // line end, but for the last paragraph's.
  wxString ZnakNa(long mesto) {
    const wxRichTextParagraph* o = OdstavekNa(mesto);
    if (!o) return wxString();
    wxString t = o->GetTextForRange(wxRichTextRange(mesto, mesto));
    if (mesto == o->GetRange().GetEnd() && o != m_aOdstavki.back()) t += wxT("\n");
    return t;
  }
  // The toolkit's next word: forward past the word and the spaces after
  // it, back past the spaces and the word before; a line's end or start
  // and a paragraph's end stop either.
  long NaslednjaBeseda(int smer) {
    const long konec = GetFocusObject()->GetOwnRange().GetEnd();
    const auto presledek = [](const wxString& t) {
      return t == wxT(" ") || t == wxT("\t") || (!t.empty() && t[0] == static_cast<wxChar>(160));
    };
    const auto notri = [&](long i) { return i < konec && i > -1; };
    if (smer > 0) {
      long i = m_caretPosition + 1 + smer;
      while (notri(i)) {
        const wxString t = ZnakNa(i);
        const wxRichTextLine* v = VrsticaNa(i);
        if ((v && i == v->GetAbsoluteRange().GetEnd()) || presledek(t) || t.empty()) break;
        i += smer;
      }
      while (notri(i)) {
        const wxString t = ZnakNa(i);
        const wxRichTextLine* v = VrsticaNa(i);
        if (v && i == v->GetAbsoluteRange().GetEnd()) return std::max(-1L, i);
        if (!presledek(t)) return std::max(-1L, i - 1);
        i += smer;
      }
      return i >= konec ? konec - 1 : i - 1;
    }
    long i = m_caretPosition;
    while (notri(i)) {
      const wxString t = ZnakNa(i);
      const wxRichTextLine* v = VrsticaNa(i);
      if (t.empty() || (v && i == v->GetAbsoluteRange().GetStart()) || !presledek(t)) break;
      i += smer;
    }
    while (notri(i)) {
      const wxString t = ZnakNa(i);
      const wxRichTextLine* v = VrsticaNa(i);
      if (v && v->GetAbsoluteRange().GetStart() == i) return i - 1;
      if (presledek(t)) return i;
      i += smer;
    }
    return i < -1 ? -1 : i;
  }
  bool NaBesedo(long mesto, int zastavice) {
    if (mesto == m_caretPosition) return false;
    const wxRichTextParagraph* odstavek = OdstavekNa(mesto + 1);
    return PremakniKazalec(mesto, zastavice, odstavek && odstavek->GetRange().GetStart() != mesto);
  }

  // The toolkit's move to the caret's paragraph's start or end.
  bool NaOdstavek(int zastavice, bool zacetek) {
    const wxRichTextParagraph* odstavek = OdstavekNa(m_caretPosition + 1);
    if (!odstavek) return false;
    const long novo = zacetek ? odstavek->GetRange().GetStart() - 1 : odstavek->GetRange().GetEnd() - 1;
    return PremakniKazalec(novo, zastavice, zacetek);
  }

  // The toolkit's move to the text's end.
  bool NaKonec(int zastavice) {
    const long konec = GetFocusObject()->GetOwnRange().GetEnd() - 1;
    if (m_caretPosition == konec) return false;
    return PremakniKazalec(konec, zastavice);
  }

  // Whether the index is the text's: a text filled without the toolkit's
  // commands announces no change, and the number of paragraphs, the first
  // and the last and the positions tell it (compared without reading what
  // the index holds, which may be gone).
  bool IndeksVelja() const {
    const wxRichTextBuffer& b = GetBuffer();
    return !m_aOdstavki.empty() && m_aOdstavki.size() == b.GetChildCount() && !b.GetChildren().IsEmpty() &&
           m_aOdstavki.front() == b.GetChildren().GetFirst()->GetData() &&
           m_aOdstavki.back() == b.GetChildren().GetLast()->GetData() && m_nKonecIndeksa == b.GetOwnRange().GetEnd();
  }
  const std::vector<wxRichTextParagraph*>& Odstavki() {
    const wxRichTextBuffer& b = GetBuffer();
    if (!m_aOdstavki.empty() && !IndeksVelja()) m_aOdstavki.clear();
    if (m_aOdstavki.empty()) {
      ++m_nBranjIndeksa;
      m_bRunoviVeljajo = false;
      m_bOtokiVeljajo = false;
      m_nKonecIndeksa = b.GetOwnRange().GetEnd();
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

  // Where text of a format goes in at a position without a new run: the
  // plain-text run before the position, or the one starting at it, that
  // has the format (as the toolkit merges them; without a format, the run
  // that holds the position and the one after it). Only in a long text
  // laid out by the view at its width, in the buffer itself.
  struct MestoVpisa {
    std::size_t odstavek;
    wxRichTextPlainText* list;
    std::size_t odmik;
  };
  std::optional<MestoVpisa> TockaVpisa(long mesto, const std::optional<wxRichTextAttr>& oblika) {
    if (!m_bVelika || !Hitro() || IsFrozen() || GetBuffer().IsDirty() || Prostor().width != m_nSirina)
      return std::nullopt;
    const std::vector<wxRichTextParagraph*>& p = Odstavki();
    if (p.empty() || mesto < 0 || mesto > GetLastPosition()) return std::nullopt;
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    const std::size_t i = Indeks(mesto);
    if (!p[i]->GetRange().Contains(mesto)) return std::nullopt;
    auto ustrezen = [&](wxRichTextObject* o) -> wxRichTextPlainText* {
      if (!o || o->GetClassInfo() != wxCLASSINFO(wxRichTextPlainText)) return nullptr;
      auto* t = static_cast<wxRichTextPlainText*>(o);
      if (t->GetText().empty() || !(t->GetProperties() == wxRichTextProperties())) return nullptr;
      if (oblika && !wxTextAttrEq(t->GetAttributes(), *oblika)) return nullptr;
      return t;
    };
    wxRichTextObject *pred = nullptr, *na = nullptr;
    for (wxRichTextObjectList::compatibility_iterator c = p[i]->GetChildren().GetFirst(); c; c = c->GetNext()) {
      const wxRichTextRange r = c->GetData()->GetRange();
      if (r.GetStart() <= mesto - 1 && mesto - 1 <= r.GetEnd()) pred = c->GetData();
      if (r.Contains(mesto)) na = c->GetData();
    }
    if (!oblika) {
      if (wxRichTextPlainText* t = ustrezen(na))
        return MestoVpisa{i, t, static_cast<std::size_t>(mesto - t->GetRange().GetStart())};
      return std::nullopt;
    }
    if (wxRichTextPlainText* t = ustrezen(pred))
      return MestoVpisa{i, t, static_cast<std::size_t>(mesto - t->GetRange().GetStart())};
    if (wxRichTextPlainText* t = ustrezen(na)) return MestoVpisa{i, t, 0};
    return std::nullopt;
  }

  // The character format text typed now takes: the character part of the
  // control's default format, as the toolkit's insertion splits it.
  wxRichTextAttr ZnakovnaOblika() const {
    wxRichTextAttr odstavka, znakov;
    wxRichTextSplitParaCharStyles(GetDefaultStyleEx(), odstavka, znakov);
    return znakov;
  }

 public:
  // The paragraph and the leaf at a position of the focus object (the
  // paragraph's last leaf at its end), in the buffer found through the
  // index.
  wxRichTextParagraph* OdstavekVFokusu(long mesto) {
    return Hitro() ? OdstavekNa(mesto) : GetFocusObject()->GetParagraphAtPosition(mesto);
  }
  wxRichTextObject* ListNa(long mesto) {
    if (!Hitro()) return GetFocusObject()->GetLeafObjectAtPosition(mesto);
    wxRichTextParagraph* o = OdstavekNa(mesto);
    if (!o) return nullptr;
    for (wxRichTextObjectList::compatibility_iterator c = o->GetChildren().GetFirst(); c; c = c->GetNext())
      if (c->GetData()->GetRange().Contains(mesto)) return c->GetData();
    if (mesto == o->GetRange().GetEnd() && o->GetChildCount() > 0) return o->GetChildren().GetLast()->GetData();
    return nullptr;
  }

 private:
  // After an edit of `razlika` positions that left the caret at `kazalec`:
  // paragraph i changed within its runs (the paragraphs below move on, and
  // it alone is laid out again), or, without i, the toolkit's edit marked
  // its invalid range for the layout.
  void PoSpremembi(std::optional<std::size_t> i, long razlika, long kazalec) {
    wxRichTextBuffer& b = GetBuffer();
    b.Modify(true);
    SetCaretPosition(kazalec);
    if (!i) {
      if (!IsFrozen()) {
        LayoutContent();
        Refresh(false, nullptr);
        PositionCaret();
        wxTextCtrl::SendTextUpdatedEvent(this);
      }
      return;
    }
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    wxRichTextParagraph* o = p[*i];
    const bool bil = Postavljen(o);
    const int vrh = bil ? o->GetPosition().y : Y(*i), visina = bil ? o->GetCachedSize().y : -1;
    Zamakni(*i, razlika);
    o->Invalidate(wxRICHTEXT_ALL);
    // The index and the islands stay the text's: the change's event keeps
    // them.
    m_bIndeksPoSpremembi = true;
    VHitremKontekstu(nullptr, [&](wxDC& dc, wxRichTextDrawingContext& kontekst) {
      Pripravi(dc, kontekst);
      PostaviObmocje(dc, kontekst, *i, *i + 1);
      Koncaj(dc);
    });
    PopraviDrsnik();
    // What changed on the screen: the paragraph, and all below it when its
    // height did.
    const wxSize odjemalec = GetClientSize();
    const int y1 = GetPhysicalPoint(GetScaledPoint(wxPoint(0, std::min(vrh, o->GetPosition().y) - 4))).y;
    const int y2 = o->GetCachedSize().y == visina
                       ? GetPhysicalPoint(GetScaledPoint(wxPoint(0, Dno(o)))).y + 1
                       : odjemalec.y;
    if (y2 > y1) RefreshRect(wxRect(0, y1, odjemalec.x, y2 - y1), false);
    PositionCaret();
    wxTextCtrl::SendTextUpdatedEvent(this);
  }

  // Paragraph i's length changed by `razlika`: its range anew, and every
  // paragraph below moved on with its runs (their positions are the
  // text's; the lines' are their paragraph's). The paragraphs and runs lie
  // far apart in memory: the walk goes over the index and the list of runs
  // (no list nodes) and reads ahead, its loads independent of each other.
  void Zamakni(std::size_t i, long razlika) { Zamakni({{i, razlika}}); }
  // The same for several paragraphs (in order, each once) and their
  // changes of length: each is numbered anew from where the changes above
  // put it, and those between move by what the changes above add up to.
  void Zamakni(const std::vector<std::pair<std::size_t, long>>& spremembe) {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    if (spremembe.empty()) return;
    if (!m_bRunoviVeljajo) ZgradiRunove();
    const std::vector<wxRichTextObject*>& runi = m_aRunovi;
    const std::vector<std::size_t>& prvi = m_aPrviRun;
    const std::size_t n = p.size();
    constexpr std::size_t kNaprej = 16;
    auto premakni = [](wxRichTextObject* o, long razlika) {
      const wxRichTextRange& r = o->GetRange();
      o->SetRange(wxRichTextRange(r.GetStart() + razlika, r.GetEnd() + razlika));
    };
    long razlika = 0;
    std::size_t k = 0;
    for (std::size_t j = spremembe.front().first; j < n; ++j) {
      if (k < spremembe.size() && spremembe[k].first == j) {
        long konec = 0;
        p[j]->CalculateRange(p[j]->GetRange().GetStart() + razlika, konec);
        razlika += spremembe[k++].second;
        continue;
      }
      if (razlika == 0) continue;
      if (j + kNaprej < n) {
        __builtin_prefetch(&p[j + kNaprej]->GetRange(), 1);
        for (std::size_t r = prvi[j + kNaprej]; r < prvi[j + kNaprej + 1]; ++r) __builtin_prefetch(&runi[r]->GetRange(), 1);
      }
      premakni(p[j], razlika);
      for (std::size_t r = prvi[j]; r < prvi[j + 1]; ++r) premakni(runi[r], razlika);
    }
    wxRichTextBuffer& b = GetBuffer();
    b.SetOwnRange(wxRichTextRange(b.GetOwnRange().GetStart(), b.GetOwnRange().GetEnd() + razlika));
    m_nKonecIndeksa = b.GetOwnRange().GetEnd();
  }
  // Every paragraph's runs in order, read once after the runs last changed
  // (a layout, the toolkit's edit, a new index): the walk above then reads
  // no list nodes. The view's own edits change runs' texts only.
  void ZgradiRunove() {
    m_aRunovi.clear();
    m_aPrviRun.clear();
    m_aPrviRun.reserve(m_aOdstavki.size() + 1);
    for (wxRichTextParagraph* o : m_aOdstavki) {
      m_aPrviRun.push_back(m_aRunovi.size());
      for (wxRichTextObjectList::compatibility_iterator c = o->GetChildren().GetFirst(); c; c = c->GetNext())
        m_aRunovi.push_back(c->GetData());
    }
    m_aPrviRun.push_back(m_aRunovi.size());
    m_bRunoviVeljajo = true;
  }

  bool KazalecCaka() {
    const wxRichTextParagraph* o = OdstavekNa(GetCaretPosition() + 1);
    return o && !Postavljen(o);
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
    if (!MestoVOdstavku(*odstavek, dc, kontekst, kazalec, tocka, visina))
      return GetCaretPositionForIndex(kazalec, rect);
    if (visina == 0) visina = dc.GetCharHeight();
    rect = wxRect(tocka, wxSize(wxRICHTEXT_DEFAULT_CARET_WIDTH, visina));
    return true;
  }

  // The paragraph's own answer for a caret position, but for its end: the
  // paragraph finds the next one's line by walking the text from the
  // start (past the text's end all of it, three times), here the index.
  bool MestoVOdstavku(wxRichTextParagraph& odstavek, wxDC& dc, wxRichTextDrawingContext& kontekst, long kazalec,
                      wxPoint& tocka, int& visina) {
    if (kazalec != odstavek.GetRange().GetEnd())
      return odstavek.FindPosition(dc, kontekst, kazalec, tocka, &visina, m_caretAtLineStart);
    if (const wxRichTextLine* vrstica = VrsticaNa(kazalec + 1)) {
      visina = vrstica->GetSize().y;
      tocka = vrstica->GetAbsolutePosition();
    } else {
      visina = dc.GetCharHeight();
      tocka = wxPoint(odstavek.ConvertTenthsMMToPixels(dc, odstavek.GetAttributes().GetLeftIndent()),
                      odstavek.GetCachedSize().y);
    }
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

  // The paint draws the text itself when the view lays it out, and only
  // while it is over the threshold (raised, the same text is painted by
  // the toolkit, as the tests compare), with no floating objects that the
  // toolkit would draw first.
  void SkrijBesedilo() {
    wxRichTextBuffer& b = GetBuffer();
    if (!m_bVelika || !Hitro() || b.IsDirty() || !b.IsShown() || wxRichTextBuffer::GetFloatingLayoutMode() ||
        b.GetOwnRange().GetEnd() <= GetDelayedLayoutThreshold() || Odstavki().empty())
      return;
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    b.Show(false);
    m_bSkrito = true;
  }
  void PokaziBesedilo() {
    if (!m_bSkrito) return;
    m_bSkrito = false;
    GetBuffer().Show(true);
  }

  // What the toolkit's paint draws of the text, clipped as it clips it:
  // the text's box, then the paragraphs that meet the update rectangle.
  // Laid-out paragraphs lie in the islands top to bottom; the first that
  // reaches the rectangle is found by its bottom, and the drawing stops at
  // the first laid-out one below it, as the toolkit's walk stops; a
  // waiting paragraph (no lines, no size) is never drawn.
  void NarisiVidne(wxDC& dc) {
    wxRichTextBuffer& b = GetBuffer();
    wxRect obmocje(GetUpdateRegion().GetBox());
    obmocje.SetPosition(GetUnscaledPoint(GetLogicalPoint(obmocje.GetPosition())));
    obmocje.SetSize(GetUnscaledSize(obmocje.GetSize()));
    const wxRect prostor(GetUnscaledSize(GetClientSize()));
    wxRect rez(prostor);
    rez.x += b.GetLeftMargin();
    rez.y += b.GetTopMargin();
    rez.width -= (b.GetLeftMargin() + b.GetRightMargin());
    rez.height -= (b.GetTopMargin() + b.GetBottomMargin());
    rez = GetScaledRect(rez);
    rez.SetPosition(GetLogicalPoint(rez.GetPosition()));
    double merX = 1, merY = 1;
    dc.GetUserScale(&merX, &merY);
    dc.SetUserScale(1.0, 1.0);
    dc.SetClippingRegion(rez);
    dc.SetUserScale(merX, merY);

    const int zastavice = (GetExtraStyle() & wxRICHTEXT_EX_NO_GUIDELINES) == 0 ? wxRICHTEXT_DRAW_GUIDELINES : 0;
    const wxRichTextSelection izbira = GetSelection();
    wxRichTextDrawingContext kontekst(&b);
    kontekst.SetLayingOut(false);
    wxRichTextAttr atributi(b.GetAttributes());
    b.AdjustAttributes(atributi, kontekst);
    int zaOkvir = zastavice;
    if (izbira.IsValid() && b.GetParentContainer() != &b && izbira.GetContainer() == &b &&
        izbira.WithinSelection(b.GetRange().GetStart(), b.GetParentContainer()))
      zaOkvir |= wxRICHTEXT_DRAW_SELECTED;
    if (!b.GetParent()) zaOkvir &= ~wxRICHTEXT_DRAW_GUIDELINES;
    wxRichTextObject::DrawBoxAttributes(dc, &b, atributi, wxRect(b.GetPosition(), b.GetCachedSize()), zaOkvir, &b);

    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    const wxRichTextRange obseg = b.GetOwnRange();
    const int vrh = obmocje.GetTop(), dno = obmocje.GetBottom();
    auto otok = std::partition_point(m_aOtoki.begin(), m_aOtoki.end(),
                                     [&](const Otok& o) { return Dno(p[o.do_ - 1]) <= vrh; });
    bool naprej = true;
    for (bool prvi = true; naprej && otok != m_aOtoki.end(); ++otok, prvi = false) {
      auto i = p.begin() + static_cast<std::ptrdiff_t>(otok->od);
      const auto z = p.begin() + static_cast<std::ptrdiff_t>(otok->do_);
      if (prvi) i = std::partition_point(i, z, [&](const wxRichTextParagraph* o) { return Dno(o) <= vrh; });
      for (; i != z; ++i) {
        wxRichTextParagraph* o = *i;
        if (!o->IsShown() || o->GetRange().IsOutside(obseg)) continue;
        const wxRect r(o->GetPosition(), o->GetCachedSize());
        if (r.GetTop() > dno) {
          naprej = false;
          break;
        }
        if (r.GetBottom() < vrh) continue;
        o->Draw(dc, kontekst, obseg, izbira, obmocje, 0, zastavice);
        ++m_nNarisanih;
      }
    }
    dc.DestroyClippingRegion();
  }

  wxSize m_ppiPostavitve;  // during a layout
  std::vector<wxRichTextParagraph*> m_aOdstavki;  // empty: to be read anew
  // The runs of the paragraphs in order, and where each paragraph's start
  // (ZgradiRunove); valid until the runs change otherwise than in text.
  std::vector<wxRichTextObject*> m_aRunovi;
  std::vector<std::size_t> m_aPrviRun;
  bool m_bRunoviVeljajo = false;
  long m_nKonecIndeksa = 0;  // the text's last position when the index was read
  unsigned long m_nRazlicica = 0;

  // Paragraphs an edit lays out at once (more wait for the idle layout).
  static constexpr std::size_t kVelikaSprememba = 300;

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

  // A layout in a context over this window that asks the X server for the
  // pixels an inch once (over `dc`, or a client context of its own).
  template <class F>
  void VHitremKontekstu(wxDC* dc, F&& f) {
    std::optional<wxClientDC> okno;
    if (!dc) {
      okno.emplace(this);
      PrepareDC(*okno);
      okno->SetFont(GetFont());
      okno->SetUserScale(GetScale(), GetScale());
      dc = &*okno;
    }
    wxRichTextDrawingContext kontekst(&GetBuffer());
    // A window not yet on the screen has no X window to ask about.
    wxGraphicsContext* gc = GTKGetDrawingWindow() ? wxGraphicsContext::Create(this) : nullptr;
    if (!gc) return f(*dc, kontekst);
    wxGCDC hitri(gc);  // owns the context
    hitri.SetFont(dc->GetFont());
    double x = 1, y = 1;
    dc->GetUserScale(&x, &y);
    hitri.SetUserScale(x, y);
    const wxSize prej = m_ppiPostavitve;
    m_ppiPostavitve = wxRichTextCtrl::GetDPI();
    try {
      f(hitri, kontekst);
    } catch (...) {
      m_ppiPostavitve = prej;
      throw;
    }
    m_ppiPostavitve = prej;
  }

  // A long text's layout. The laid-out paragraphs (those with lines) lie in
  // islands of consecutive paragraphs: the first from the top, which the
  // idle slices extend, and any a far jump laid out. A waiting paragraph
  // has no lines and no place of its own: its height is estimated from the
  // height a position takes in the part laid out, and between two islands
  // the gap's height is what their places leave (the estimate it had when
  // the lower island was laid out). Laying out a paragraph moves the
  // islands below by the difference only where its new bottom meets them;
  // the view keeps its place when what it shows moves. The tops and the
  // paragraph at a height come from the heights' sums (m_visine): a
  // laid-out paragraph adds its height (to the next one's top), the first
  // paragraph of a gap between islands the gap's height, the rest of a gap
  // and the gap at the end nothing (that one is estimated from the height
  // a position takes).
  using Otok = PostavljeniOdstavki::Otok;
  static bool Postavljen(const wxRichTextParagraph* o) { return !o->GetLines().empty(); }
  static int Dno(const wxRichTextParagraph* o) { return o->GetPosition().y + o->GetCachedSize().y; }

  void Postavi(wxRichTextBuffer& b, wxDC& dc, wxRichTextDrawingContext& kontekst, const wxRect& obmocje,
               const wxRect& stars, int zastavice) {
    m_bRunoviVeljajo = false;
    const wxRichTextRange neveljavno = b.GetInvalidRange();
    const bool prej = m_bVelika;
    if (m_bZdruzi && (!prej || Prostor().width != m_nSirina)) {
      b.Defragment(kontekst);
      b.UpdateRanges();
      m_bZdruzi = false;
    }
    m_bVelika = false;
    if (&b == &GetBuffer() && b.GetOwnRange().GetEnd() > GetDelayedLayoutThreshold()) {
      // The index is read anew after a change; a text with other objects
      // than paragraphs is the toolkit's.
      if (neveljavno != wxRICHTEXT_NONE || !prej) m_aOdstavki.clear();
      m_bVelika = !Odstavki().empty();
    }
    if (!m_bVelika) {
      m_bCaka = false;
      m_nSirina = -1;
      m_aOtoki.clear();
      if (m_bZdruzi) {
        b.Defragment(kontekst);
        b.UpdateRanges();
      }
      m_bZdruzi = false;
      return wxRichTextCtrl::DoLayoutBuffer(b, dc, kontekst, obmocje, stars, zastavice);
    }
    // The index read after this change stays for its event.
    if (neveljavno != wxRICHTEXT_NONE) m_bIndeksPoSpremembi = true;
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    Pripravi(dc, kontekst);
    if (neveljavno == wxRICHTEXT_ALL || !prej || m_aProstor.width != m_nSirina) {
      for (wxRichTextParagraph* o : p)
        if (Postavljen(o)) {
          o->ClearLines();
          o->SetPosition(wxPoint(0, 0));
          o->SetCachedSize(wxSize(0, 0));
        }
      m_aOtoki.clear();
      m_bOtokiVeljajo = true;
      m_visine.Zgradi(p.size(), [](std::size_t) { return 0; });
      m_aSpremenjeneVisine.clear();
      m_nMest = 0;
      m_nVisin = 0;
      m_nNajsirsi = 0;
    } else {
      if (!m_bOtokiVeljajo) ZgradiOtoke();
      // The changed paragraphs, and those below moved by the difference.
      if (neveljavno != wxRICHTEXT_NONE) {
        const std::size_t a = Indeks(neveljavno.GetStart()), z = Indeks(neveljavno.GetEnd()) + 1;
        if (m_bZdruzi)
          for (std::size_t i = a; i < z; ++i) {
            p[i]->Defragment(kontekst);
            long konec = 0;
            p[i]->CalculateRange(p[i]->GetRange().GetStart(), konec);
          }
        if (z - a <= kVelikaSprememba) {
          PostaviObmocje(dc, kontekst, a, z);
        } else {
          // A change of many paragraphs (a long paste) waits for the idle
          // layout as a text just opened does, but for what is shown; what
          // lies below goes where the estimate puts it.
          for (std::size_t i = a; i < z; ++i)
            if (Postavljen(p[i])) {
              p[i]->ClearLines();
              p[i]->SetPosition(wxPoint(0, 0));
              p[i]->SetCachedSize(wxSize(0, 0));
            }
          const int yA = a > 0 && Postavljen(p[a - 1]) ? Dno(p[a - 1]) : m_nVrh;
          ZgradiOtoke();
          if (z < p.size() && Postavljen(p[z])) {
            const double ocena = NaMesto() * static_cast<double>(p[z]->GetRange().GetStart() - p[a]->GetRange().GetStart());
            Premakni(z, yA + static_cast<int>(std::lround(ocena)) - p[z]->GetPosition().y);
          }
        }
      }
    }
    m_bZdruzi = false;
    m_nSirina = m_aProstor.width;
    const int vrh = VrhPogleda();
    PostaviPogled(dc, kontekst, vrh, vrh + 2 * m_aProstor.height);
    Koncaj(dc);
  }

  // The buffer counts as laid out, without the toolkit's walk of every
  // object that marks it so.
  void Postavljeno(wxRichTextBuffer& b);

  void Pripravi(wxDC& dc, wxRichTextDrawingContext& kontekst) {
    wxRichTextBuffer& b = GetBuffer();
    m_aProstor = Prostor();
    b.SetPosition(wxPoint(0, 0));
    m_atributi = b.GetAttributes();
    b.AdjustAttributes(m_atributi, kontekst);
    m_atributi.GetTextBoxAttr().GetWidth().SetValue(m_aProstor.width, wxTEXT_ATTR_UNITS_PIXELS);
    m_razpolozljivo = b.GetAvailableContentArea(dc, kontekst, m_aProstor);
    // A gap at the top reaches down from the margin.
    if (m_nVrh != m_razpolozljivo.y) m_aSpremenjeneVisine.push_back(0);
    m_nVrh = m_razpolozljivo.y;
    // Where the view is before the layout moves anything.
    UskladiSidro();
  }

  void ZgradiOtoke() {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    m_aOtoki.Zgradi(p.size(), [&](std::size_t i) { return Postavljen(p[i]); });
    m_bOtokiVeljajo = true;
    m_visine.Zgradi(p.size(), [&](std::size_t i) { return Prispevek(i); });
    m_aSpremenjeneVisine.clear();
  }

  // What paragraph i adds to the tops below it: a laid-out one the way to
  // the next one's top (its height, but where a layout from the end left
  // the islands apart), the first of a gap between islands the gap's
  // height; the rest of a gap and the gap at the end nothing.
  long long Prispevek(std::size_t i) const {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    if (Postavljen(p[i])) {
      if (i + 1 < p.size() && Postavljen(p[i + 1])) return p[i + 1]->GetPosition().y - p[i]->GetPosition().y;
      return p[i]->GetCachedSize().y;
    }
    if (i > 0 && !Postavljen(p[i - 1])) return 0;
    auto za = OtokZa(i);
    if (za == m_aOtoki.end() || za->od >= p.size()) return 0;
    return p[za->od]->GetPosition().y - (i > 0 ? Dno(p[i - 1]) : m_nVrh);
  }
  // The first paragraph of the gap holding waiting paragraph i.
  std::size_t ZacetekVrzeli(std::size_t i) const {
    auto za = OtokZa(i);
    return za == m_aOtoki.begin() ? 0 : (za - 1)->do_;
  }
  // The sums with the heights changed since they were last read (where
  // paragraphs were laid out or moved) read anew; the islands are the
  // paragraphs' by then.
  const VisineOdstavkov& Visine() const {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    const std::size_t n = p.size();
    if (m_visine.size() != n) {
      m_visine.Zgradi(n, [&](std::size_t i) { return Prispevek(i); });
      m_aSpremenjeneVisine.clear();
    }
    if (m_aSpremenjeneVisine.empty()) return m_visine;
    std::vector<std::size_t> okolica;
    okolica.reserve(5 * m_aSpremenjeneVisine.size());
    for (const std::size_t b : m_aSpremenjeneVisine)
      for (std::size_t i = b > 0 ? b - 1 : 0; i < n && i <= b + 1; ++i) {
        okolica.push_back(i);
        if (!Postavljen(p[i])) okolica.push_back(ZacetekVrzeli(i));
      }
    m_aSpremenjeneVisine.clear();
    std::sort(okolica.begin(), okolica.end());
    okolica.erase(std::unique(okolica.begin(), okolica.end()), okolica.end());
    for (const std::size_t i : okolica) m_visine.Nastavi(i, Prispevek(i));
    return m_visine;
  }
  // The top of the first paragraph (a layout from the end may leave it
  // below the text's margin).
  int Izhodisce() const {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    return !p.empty() && Postavljen(p.front()) ? p.front()->GetPosition().y : m_nVrh;
  }

  // The paragraph holding a position (the first or the last outside).
  std::size_t Indeks(long mesto) const {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    auto za = std::upper_bound(p.begin(), p.end(), mesto, [](long m, const wxRichTextParagraph* o) {
      return m < o->GetRange().GetStart();
    });
    return za == p.begin() ? 0 : static_cast<std::size_t>(za - p.begin()) - 1;
  }
  PostavljeniOdstavki::const_iterator OtokZa(std::size_t i) const { return m_aOtoki.Za(i); }
  std::size_t KonecOtoka(std::size_t i) const { return m_aOtoki.Konec(i); }
  // The height a position takes, from the part laid out (before any: a
  // line of average characters across the width).
  double NaMesto() const {
    if (m_nMest > 0) return static_cast<double>(m_nVisin) / static_cast<double>(m_nMest);
    return static_cast<double>(std::max(1, GetCharHeight())) * std::max(1, GetCharWidth()) /
           std::max(1, m_razpolozljivo.width);
  }
  // A paragraph's top, laid out or estimated: a waiting one between two
  // islands where its position puts it in the gap, one in the gap at the
  // end at the height its position takes.
  int Y(std::size_t i) const {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    if (i >= p.size()) return Konec();
    const VisineOdstavkov& v = Visine();
    if (Postavljen(p[i])) return Izhodisce() + static_cast<int>(v.Vrh(i));
    auto za = OtokZa(i);
    const std::size_t g = za == m_aOtoki.begin() ? 0 : (za - 1)->do_;
    const int yA = Izhodisce() + static_cast<int>(v.Vrh(g));
    const long sA = p[g]->GetRange().GetStart(), si = p[i]->GetRange().GetStart();
    if (za != m_aOtoki.end()) {
      const int yB = Izhodisce() + static_cast<int>(v.Vrh(za->od));
      const long sB = p[za->od]->GetRange().GetStart();
      return yA + static_cast<int>(static_cast<long long>(yB - yA) * (si - sA) / std::max(1L, sB - sA));
    }
    return yA + static_cast<int>(std::lround(NaMesto() * static_cast<double>(si - sA)));
  }
  // The text's bottom, laid out or estimated.
  int Konec() const {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    if (p.empty()) return m_nVrh;
    const int dno = Izhodisce() + static_cast<int>(Visine().Skupaj());
    if (Postavljen(p.back())) return dno;
    const std::size_t g = m_aOtoki.empty() ? 0 : std::min(m_aOtoki.back().do_, p.size() - 1);
    const long sA = p[g]->GetRange().GetStart();
    return dno + static_cast<int>(std::lround(NaMesto() * static_cast<double>(p.back()->GetRange().GetEnd() + 1 - sA)));
  }
  // The last paragraph whose top is at or above y: from the sums, and in a
  // gap by the estimated tops of its paragraphs.
  std::size_t OdstavekNaY(int y) const {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    if (p.empty()) return 0;
    const std::size_t k = Visine().NaY(static_cast<long long>(y) - Izhodisce());
    if (Postavljen(p[k])) return k;
    auto za = OtokZa(k);
    std::size_t lo = za == m_aOtoki.begin() ? 0 : (za - 1)->do_;
    std::size_t hi = za == m_aOtoki.end() ? p.size() : za->od;
    while (hi - lo > 1) {
      const std::size_t sredina = lo + (hi - lo) / 2;
      if (Y(sredina) <= y)
        lo = sredina;
      else
        hi = sredina;
    }
    return lo;
  }

  int PostaviEnega(wxDC& dc, wxRichTextDrawingContext& kontekst, std::size_t i, int y) {
    wxRichTextParagraph* o = m_aOdstavki[i];
    const bool bil = Postavljen(o);
    wxRect prostor = m_razpolozljivo;
    prostor.y = y;
    o->LayoutToBestSize(dc, kontekst, &GetBuffer(), m_atributi, o->GetAttributes(), prostor, m_aProstor,
                        wxRICHTEXT_VARIABLE_HEIGHT);
    ++m_nPostavljenih;
    m_aSpremenjeneVisine.push_back(i);
    if (!bil) {
      m_nVisin += o->GetCachedSize().y;
      m_nMest += o->GetRange().GetLength();
    }
    m_nNajsirsi = std::max(m_nNajsirsi, o->GetCachedSize().x);
    return y + o->GetCachedSize().y;
  }

  // Paragraphs [a, z) laid out (again) from the bottom of the one before;
  // the island they meet below moves by the difference, one they do not
  // meet only where the gap to it would be less than a pixel a paragraph.
  void PostaviObmocje(wxDC& dc, wxRichTextDrawingContext& kontekst, std::size_t a, std::size_t z) {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    z = std::min(z, p.size());
    if (a >= z) return;
    int y = a > 0 && Postavljen(p[a - 1]) ? Dno(p[a - 1]) : Y(a);
    for (std::size_t i = a; i < z; ++i) y = PostaviEnega(dc, kontekst, i, y);
    if (z < p.size() && Postavljen(p[z])) {
      Premakni(z, y - p[z]->GetPosition().y);
    } else if (z < p.size()) {
      auto za = OtokZa(z);
      if (za != m_aOtoki.end()) {
        const int yB = p[za->od]->GetPosition().y;
        if (yB < y + static_cast<int>(za->od - z)) {
          const double ocena = NaMesto() * static_cast<double>(p[za->od]->GetRange().GetStart() - p[z]->GetRange().GetStart());
          Premakni(za->od, y + static_cast<int>(std::lround(ocena)) - yB);
        }
      }
    }
    DodajOtok(a, z);
  }

  // Paragraph j laid out right above the laid-out one below it.
  void PostaviNad(wxDC& dc, wxRichTextDrawingContext& kontekst, std::size_t j) {
    wxRichTextParagraph* o = m_aOdstavki[j];
    const int spodaj = m_aOdstavki[j + 1]->GetPosition().y;
    PostaviEnega(dc, kontekst, j, spodaj);
    o->Move(wxPoint(o->GetPosition().x, spodaj - o->GetCachedSize().y));
    DodajOtok(j, j + 1);
    m_aSpremenjeneVisine.push_back(j);
  }

  void DodajOtok(std::size_t a, std::size_t z) { m_aOtoki.Dodaj(a, z); }

  // Every laid-out paragraph from `od` down moved by `razlika` (the view
  // follows its anchor when the scroll range is set).
  void Premakni(std::size_t od, int razlika) {
    if (razlika == 0) return;
    m_aSpremenjeneVisine.push_back(od);
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    for (const Otok& o : m_aOtoki) {
      if (o.do_ <= od) continue;
      for (std::size_t i = std::max(o.od, od); i < o.do_; ++i) {
        p[i]->Move(wxPoint(p[i]->GetPosition().x, p[i]->GetPosition().y + razlika));
        ++m_nPremaknjenih;
      }
    }
  }

  // The waiting paragraphs from `vrh` to `dno`. A view that reaches the
  // estimated end lays out the text's last paragraphs with their bottom
  // at that end (the gap above takes the difference), so that the scroll
  // range stays and its bottom shows the last line.
  void PostaviPogled(wxDC& dc, wxRichTextDrawingContext& kontekst, int vrh, int dno) {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    const std::size_t n = p.size();
    if (n == 0) return;
    const int konec = Konec();
    const bool doKonca = dno >= konec;
    if (doKonca) vrh = std::max(m_nVrh, konec - (dno - vrh));
    std::size_t i = OdstavekNaY(vrh);
    while (i < n) {
      if (Postavljen(p[i])) {
        if (!doKonca && p[i]->GetPosition().y >= dno) break;
        i = KonecOtoka(i);
        continue;
      }
      if (!doKonca && Y(i) >= dno) break;
      PostaviObmocje(dc, kontekst, i, i + 1);
      ++i;
    }
    if (!doKonca || m_aOtoki.empty() || m_aOtoki.back().do_ != n || m_aOtoki.back().od == 0) return;
    const std::size_t zadnji = m_aOtoki.size() - 1;
    const std::size_t zgornji = zadnji > 0 ? m_aOtoki[zadnji - 1].do_ : 0;
    const int yA = zadnji > 0 ? Dno(p[zgornji - 1]) : m_nVrh;
    int razlika = konec - Dno(p[n - 1]);
    const int najmanj = yA + static_cast<int>(m_aOtoki[zadnji].od - zgornji);
    if (p[m_aOtoki[zadnji].od]->GetPosition().y + razlika < najmanj)
      razlika = najmanj - p[m_aOtoki[zadnji].od]->GetPosition().y;
    Premakni(m_aOtoki[zadnji].od, razlika);
    // Down to the view's top, upwards.
    while (m_aOtoki.back().od > zgornji && p[m_aOtoki.back().od]->GetPosition().y > vrh)
      PostaviNad(dc, kontekst, m_aOtoki.back().od - 1);
    const std::size_t od = m_aOtoki.back().od;
    const int yZgoraj = m_aOtoki.size() > 1 ? Dno(p[m_aOtoki[m_aOtoki.size() - 2].do_ - 1]) : m_nVrh;
    const std::size_t nadZgoraj = m_aOtoki.size() > 1 ? m_aOtoki[m_aOtoki.size() - 2].do_ : 0;
    if (od > 0 && p[od]->GetPosition().y < yZgoraj + static_cast<int>(od - nadZgoraj))
      Premakni(od, yZgoraj + static_cast<int>(od - nadZgoraj) - p[od]->GetPosition().y);
  }

  // The next waiting paragraphs from the top, at most `kos` of them.
  void PostaviKos(wxDC& dc, wxRichTextDrawingContext& kontekst, std::size_t kos) {
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    std::size_t g = m_aOtoki.PrviCakajoci();
    for (std::size_t c = 0; c < kos && g < p.size();) {
      if (Postavljen(p[g])) {
        g = KonecOtoka(g);
        continue;
      }
      PostaviObmocje(dc, kontekst, g, g + 1);
      ++g;
      ++c;
    }
  }

  // The text's size as the toolkit gives it, with the waiting paragraphs'
  // estimated height.
  void Koncaj(wxDC& dc) {
    wxRichTextBuffer& b = GetBuffer();
    int levo = 0, desno = 0, zgoraj = 0, spodaj = 0;
    wxRichTextObject::GetTotalMargin(dc, &b, m_atributi, levo, desno, zgoraj, spodaj);
    wxRect robna, obroba, polnilo, obris;
    wxRect vsebina(0, 0, std::max(m_nNajsirsi, m_aProstor.width - levo - desno), Konec() - zgoraj);
    wxRichTextObject::GetBoxRects(dc, &b, m_atributi, robna, obroba, vsebina, polnilo, obris);
    b.SetCachedSize(robna.GetSize());
    m_bCaka = !m_aOtoki.Vsi(m_aOdstavki.size());
  }

  // The index and its islands, read anew where the text changed.
  bool Pripravljeno() {
    if (!m_bVelika) return false;
    // A resize's new width before the toolkit's own layout: the whole text
    // anew.
    if (Prostor().width != m_nSirina) GetBuffer().Invalidate(wxRICHTEXT_ALL);
    if (GetBuffer().IsDirty()) LayoutContent();
    if (!m_bVelika || Odstavki().empty()) return false;
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    return true;
  }

  // Whether the view and as many screens below it are laid out.
  bool PogledPostavljen(int zaslonov) {
    if (!Pripravljeno()) return true;
    const std::vector<wxRichTextParagraph*>& p = m_aOdstavki;
    const int vrh = VrhPogleda(), dno = vrh + zaslonov * Prostor().height;
    for (std::size_t i = OdstavekNaY(vrh); i < p.size();) {
      if (!Postavljen(p[i])) return false;
      const std::size_t k = KonecOtoka(i);
      if (k >= p.size() || Dno(p[k - 1]) >= dno) return true;
      i = k;
    }
    return true;
  }

  // The paragraph of a position laid out, a screen above it and two below.
  void Zagotovi(long mesto) {
    if (!m_bCaka || !Pripravljeno() || !m_bCaka) return;
    const std::size_t i = Indeks(mesto);
    VHitremKontekstu(nullptr, [&](wxDC& dc, wxRichTextDrawingContext& kontekst) {
      Pripravi(dc, kontekst);
      const int y = Y(i), zaslon = m_aProstor.height;
      PostaviPogled(dc, kontekst, y - zaslon, y + 2 * zaslon);
      Koncaj(dc);
    });
    PopraviDrsnik();
  }
  void ZagotoviPogled(int zaslonov) {
    if (!m_bCaka || PogledPostavljen(zaslonov)) return;
    VHitremKontekstu(nullptr, [&](wxDC& dc, wxRichTextDrawingContext& kontekst) {
      Pripravi(dc, kontekst);
      const int vrh = VrhPogleda();
      PostaviPogled(dc, kontekst, vrh, vrh + zaslonov * m_aProstor.height);
      Koncaj(dc);
    });
    PopraviDrsnik();
  }

  // The scroll range after a layout, and the view moved with what it shows.
  void PopraviDrsnik() {
    m_bPopravi = IsFrozen();
    if (m_bPopravi) return;
    SetupScrollbars();
  }

  // A long text's scroll position is an anchor: the paragraph at the
  // view's top and how far the top lies into it, or the view at the
  // text's end. It is taken from the view whenever the view moved
  // otherwise than to the anchor (a drag, a key, a position shown) or the
  // paragraphs changed in number, always before a layout; a layout moves
  // paragraphs, and the scroll range set after it puts the view back on
  // its paragraph. So a correction of estimated heights above the view
  // changes the range and the thumb, not what is shown (but for less than
  // one of the toolkit's scroll units), and a view at the end stays there.
  int KonecDrsnika() const { return std::max(0, GetScrollRange(wxVERTICAL) - GetScrollThumb(wxVERTICAL)); }
  int ZacetekPogleda() const {
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    return y;
  }
  // The toolkit sets the scroll range also amid its own edits, before the
  // index is read anew: an index that is not the text's is not read.
  void UskladiSidro() {
    if (!m_bVelika || !IndeksVelja()) return m_sidro.Opusti();
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    m_sidro.Uskladi(
        ZacetekPogleda(), KonecDrsnika(), VrhPogleda(), m_aOdstavki.size(),
        [this](int y) { return OdstavekNaY(y); }, [this](std::size_t i) { return Y(i); });
  }
  void NaSidro() {
    if (!m_bVelika || !IndeksVelja()) return;
    if (!m_bOtokiVeljajo) ZgradiOtoke();
    int enotaX = 0, enotaY = 0;
    GetScrollPixelsPerUnit(&enotaX, &enotaY);
    const std::optional<int> cilj = m_sidro.Zacetek(m_aOdstavki.size(), KonecDrsnika(), enotaY / GetScale(),
                                                    [this](std::size_t i) { return Y(i); });
    if (cilj && *cilj != ZacetekPogleda()) {
      Scroll(-1, *cilj);
      wxRichTextCtrl::Refresh(false, nullptr);
    }
    m_sidro.Postavljen(ZacetekPogleda());
  }

 public:
  // The toolkit's scroll range, with a long text's view on its anchor.
  void SetupScrollbars(bool naVrh = false, bool izRisanja = false) override {
    if (!m_bVelika || naVrh) {
      m_sidro.Opusti();
      return wxRichTextCtrl::SetupScrollbars(naVrh, izRisanja);
    }
    UskladiSidro();
    wxRichTextCtrl::SetupScrollbars(naVrh, izRisanja);
    NaSidro();
  }

 private:

  bool m_bVelika = false;  // the last layout was a long text's, here
  bool m_bZdruzi = false;  // the changed paragraphs are still to be merged
  bool m_bIndeksPoSpremembi = false;  // the index was read after the last change
  bool m_bCaka = false;    // paragraphs wait for their layout
  int m_nSirina = -1;      // the width the paragraphs were laid out in
  PostavljeniOdstavki m_aOtoki;
  bool m_bOtokiVeljajo = false;
  // The heights' sums, read with the islands; the paragraphs laid out or
  // moved since (where the sums change), until the sums are next read.
  mutable VisineOdstavkov m_visine;
  mutable std::vector<std::size_t> m_aSpremenjeneVisine;
  wxRect m_aProstor, m_razpolozljivo;
  wxRichTextAttr m_atributi;
  int m_nVrh = 0;          // the first paragraph's top
  long long m_nVisin = 0;  // the height and positions laid out, for the estimate
  long m_nMest = 0;
  int m_nNajsirsi = 0;
  SidroPogleda m_sidro;
  bool m_bPopravi = false;  // the scroll range waits for the paint's layout
  bool m_bKazalecCaka = false;  // the caret waits for its paragraph's layout
  VelikostRezine m_rezina;
  std::size_t m_nPostavljenih = 0, m_nPremaknjenih = 0, m_nBranjIndeksa = 0;
  bool m_bRisem = false;   // the view's paint runs the toolkit's
  bool m_bSkrito = false;  // the text is hidden from the toolkit's walk
  std::size_t m_nNarisanih = 0;
};

// The layout box's invalid range is its own to clear; the toolkit's call
// that clears it walks every object of the text.
struct NeveljavnoObmocje : wxRichTextParagraphLayoutBox {
  static void Pocisti(wxRichTextParagraphLayoutBox& b) {
    b.*(&NeveljavnoObmocje::m_invalidRange) = wxRICHTEXT_NONE;
  }
};

void KontrolaPogleda::Postavljeno(wxRichTextBuffer& b) { NeveljavnoObmocje::Pocisti(b); }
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
  // The view's texts have no floating objects. With the floating layout
  // on, the toolkit takes every paragraph below a change as changed too,
  // and lays them all out again at every edit.
  wxRichTextBuffer::SetFloatingLayoutMode(false);
  auto* kontrola = new KontrolaPogleda(stars, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxRE_MULTILINE | wxWANTS_CHARS);
  kontrola->SpremljajVsebino();
  kontrola->Bind(wxEVT_CHAR, &KontrolaPogleda::NaZnak, kontrola);
  kontrola->Bind(wxEVT_IDLE, &KontrolaPogleda::NaProstem, kontrola);
  kontrola->Bind(wxEVT_PAINT, &KontrolaPogleda::NaRisanje, kontrola);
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
  // Found through the view's index where it has one: the toolkit walks
  // the text from its start for each.
  auto* hitra = dynamic_cast<KontrolaPogleda*>(k);
  const auto List = [k, hitra](long mesto) {
    return hitra ? hitra->ListNa(mesto) : k->GetFocusObject()->GetLeafObjectAtPosition(mesto);
  };
  const auto Besedilo = [k, &List](long mesto) {
    if (mesto < 0 || mesto >= k->GetLastPosition()) return false;
    auto* kos = dynamic_cast<wxRichTextPlainText*>(List(mesto));
    return kos && !kos->GetText().empty() && kos->GetRange().Contains(mesto);
  };
  wxRichTextParagraph* odstavek =
      hitra ? hitra->OdstavekVFokusu(kazalec) : k->GetFocusObject()->GetParagraphAtPosition(kazalec);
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
  if (znak >= 0) {
    // A leaf's own format, as the toolkit's uncombined style gives it.
    if (wxRichTextObject* list = List(znak))
      oblika = list->GetAttributes();
  }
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

bool CRichEditView::VisineSeUjemajo() const {
  const auto* k = dynamic_cast<const KontrolaPogleda*>(Kontrola());
  return !k || k->VisineSeUjemajo();
}

std::size_t CRichEditView::OdstavkovPostavljenih() const {
  const auto* k = dynamic_cast<const KontrolaPogleda*>(Kontrola());
  return k ? k->Postavljenih() : 0;
}

std::size_t CRichEditView::OdstavkovPremaknjenih() const {
  const auto* k = dynamic_cast<const KontrolaPogleda*>(Kontrola());
  return k ? k->Premaknjenih() : 0;
}

std::size_t CRichEditView::IndeksovPrebranih() const {
  const auto* k = dynamic_cast<const KontrolaPogleda*>(Kontrola());
  return k ? k->BranjIndeksa() : 0;
}

std::size_t CRichEditView::OdstavkovNarisanih() const {
  const auto* k = dynamic_cast<const KontrolaPogleda*>(Kontrola());
  return k ? k->Narisanih() : 0;
}

void CRichEditView::StalneRezine(std::size_t odstavkov) {
  if (auto* k = dynamic_cast<KontrolaPogleda*>(Kontrola())) k->StalneRezine(odstavkov);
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
  // The title as the platform's find dialog has it, in the toolkit's language.
  auto* d = new wxFindReplaceDialog(wxGetTopLevelParent(k), m_pIskanje.get(),
                                    wxGetTranslation(zamenjava ? "Replace" : "Find"),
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
  // A long text whose matches lie inside runs: the view's own edit of them
  // all. The caret ends after the last replacement.
  // An exception there leaves the text as it was and no step.
  if (auto* hitra = dynamic_cast<KontrolaPogleda*>(k)) {
    bool zamenjano = false;
    try {
      zamenjano = hitra->ZamenjajVse(zadetki, plat::okna::VWx(zamenjava), [this] { PoZamenjavi(); });
    } catch (...) {
      SetSel(izbira.zacetek, izbira.konec);
      AfxMessageBox(IDP_ZAMENJAVA_NI_USPELA, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    if (zamenjano) {
      m_pIskanje->SetFlags(zastavice | wxFR_DOWN);
      long kazalec = zadetki.back().konec;
      const long dolzina = static_cast<long>(plat::okna::VWx(zamenjava).length());
      for (const IzbiraBesedila& z : zadetki) kazalec += dolzina - (z.konec - z.zacetek);
      SetSel(kazalec, kazalec);
      k->ShowPosition(kazalec);
      return;
    }
  }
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
        PoZamenjavi();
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
