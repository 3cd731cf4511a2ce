// What a test that drives the reader from outside learns of its text view,
// written to a file only when the environment names one
// (LYR_BRALKO_STANJE_POGLEDA): the paragraphs a long text's layout has
// laid out, whether some still wait for it, the key presses the view has
// had, the paragraphs laid out from a key press to the next idle time
// (what keys cost, the idle slices left out). Beside it, in the file of
// the same name with ".odstavki" added, the paragraphs that loads have
// built so far, a 64-bit count in the machine's order, kept up to date as
// each is begun: a program that a close or a signal ends during a load
// ends at once, with no idle time after it, and the count says how far the
// load had come. And in the file with ".spanje" added, a line each time
// the program's own loop goes to sleep (it waits with nothing ready, not
// in a handler: a nested loop's wait, such as the clipboard's answer
// inside the bars' update, is no sleep) and what it sleeps with differs
// from the line before: whether a reading runs ("bere") and whether the
// tool bar's Speak is enabled ("govor"). What the program shows when it
// sleeps stays so until something wakes it. Without the variable nothing
// is made and nothing changes.
#pragma once

#include <memory>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/okna/rich_edit_view.h"
#include "uiext/rtf/rich_text_binding.h"

#include <wx/event.h>
#include <wx/eventfilter.h>

class PorociloPogleda : public wxEvtHandler, public wxEventFilter {
 public:
  // The report of that view into the file the environment names; none
  // when it names none.
  static std::unique_ptr<PorociloPogleda> IzOkolja(CRichEditView& pogled);

  PorociloPogleda(CRichEditView& pogled, std::string datoteka);
  ~PorociloPogleda() override;

  int FilterEvent(wxEvent& dogodek) override;

  // The line the file holds, for the view's counters as they are now.
  std::string Vrstica() const;
  // The loop goes to sleep: its line written when it differs from the last.
  void Zaspi();

 private:
  // At the start of each idle pass over the view's parent, before the
  // view's own idle slice: the keys' cost booked, the file written anew
  // when its line changed, and one more pass asked for then, so that the
  // last slice's state is written too.
  void NaProstem(wxIdleEvent& dogodek);

  // The line of a sleep, for the frame the view lies in.
  std::string VrsticaSpanja() const;

  CRichEditView& m_pogled;
  std::string m_strDatoteka;
  std::string m_strSpanje;  // the file of the sleeps; empty: this report writes none
  std::string m_strZadnjeSpanje;
  // The load's hook as it was before the count was put in its place.
  richtext::LoadProgress m_pPrejNapredek = nullptr;
  bool m_bSteje = false;
  std::string m_strZapisano;
  std::size_t m_nTipk = 0;         // key presses the view has had
  std::size_t m_nPoTipkah = 0;     // paragraphs laid out from a press to the next idle time
  std::size_t m_nOdTipke = 0;      // the paragraphs laid out at the first press since idle time
  bool m_bTipka = false;           // a press came since the last idle pass
};
