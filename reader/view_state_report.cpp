// PorociloPogleda: the view's counters in a file, for tests from outside.
#include "reader/view_state_report.h"

#include <stdlib.h>

#include <cstdio>
#include <utility>

#include <wx/richtext/richtextctrl.h>

std::unique_ptr<PorociloPogleda> PorociloPogleda::IzOkolja(CRichEditView& pogled) {
  const char* datoteka = std::getenv("LYR_BRALKO_STANJE_POGLEDA");
  if (!datoteka || !*datoteka || !pogled.Kontrola() || !pogled.Kontrola()->GetParent()) return nullptr;
  return std::make_unique<PorociloPogleda>(pogled, datoteka);
}

PorociloPogleda::PorociloPogleda(CRichEditView& pogled, std::string datoteka)
    : m_pogled(pogled), m_strDatoteka(std::move(datoteka)) {
  // The parent hears each idle pass before its children: the view's idle
  // slice comes after this, so a press's cost stops at the slice.
  m_pogled.Kontrola()->GetParent()->Bind(wxEVT_IDLE, &PorociloPogleda::NaProstem, this);
  // A filter sees each press before any handler of the view's or the
  // frame's, whatever order they were bound in.
  wxEvtHandler::AddFilter(this);
}

PorociloPogleda::~PorociloPogleda() { wxEvtHandler::RemoveFilter(this); }

int PorociloPogleda::FilterEvent(wxEvent& dogodek) {
  if (dogodek.GetEventType() != wxEVT_KEY_DOWN) return Event_Skip;
  wxRichTextCtrl* kontrola = m_pogled.Kontrola();
  if (!kontrola || dogodek.GetEventObject() != kontrola) return Event_Skip;
  ++m_nTipk;
  if (!m_bTipka) m_nOdTipke = m_pogled.OdstavkovPostavljenih();
  m_bTipka = true;
  return Event_Skip;
}

std::string PorociloPogleda::Vrstica() const {
  return "postavljenih=" + std::to_string(m_pogled.OdstavkovPostavljenih()) +
         " caka=" + (m_pogled.PostavitevCaka() ? "1" : "0") + " tipk=" + std::to_string(m_nTipk) +
         " po_tipkah=" + std::to_string(m_nPoTipkah) + "\n";
}

void PorociloPogleda::NaProstem(wxIdleEvent& dogodek) {
  dogodek.Skip();
  if (m_bTipka) m_nPoTipkah += m_pogled.OdstavkovPostavljenih() - m_nOdTipke;
  m_bTipka = false;
  std::string vrstica = Vrstica();
  if (vrstica == m_strZapisano) return;
  // Whole or not at all: a reader never finds half a line.
  const std::string zacasna = m_strDatoteka + ".nova";
  if (FILE* f = std::fopen(zacasna.c_str(), "wb")) {
    const bool zapisano = std::fwrite(vrstica.data(), 1, vrstica.size(), f) == vrstica.size();
    if (std::fclose(f) == 0 && zapisano && std::rename(zacasna.c_str(), m_strDatoteka.c_str()) == 0) {
      m_strZapisano = std::move(vrstica);
      dogodek.RequestMore();
    }
  }
}
