// PorociloPogleda: the view's counters in a file, for tests from outside.
#include "reader/view_state_report.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <atomic>
#include <cstdint>
#include <utility>

#include <wx/richtext/richtextctrl.h>

namespace {

// The paragraphs built, in a shared mapping of the count's file: what is
// stored there is the file's, whatever way the process ends.
std::atomic<std::uint64_t>* g_pZgrajenih = nullptr;

void Zgrajen() { g_pZgrajenih->fetch_add(1, std::memory_order_relaxed); }

}  // namespace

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
  // One count for the process: its first view's.
  if (g_pZgrajenih) return;
  const std::string stevec = m_strDatoteka + ".odstavki";
  const int f = open(stevec.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (f < 0) return;
  void* p = ftruncate(f, sizeof(std::uint64_t)) == 0
                ? mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, f, 0)
                : MAP_FAILED;
  close(f);
  if (p == MAP_FAILED) return;
  g_pZgrajenih = new (p) std::atomic<std::uint64_t>(0);
  m_pPrejNapredek = richtext::SetLoadProgress(&Zgrajen);
  m_bSteje = true;
}

PorociloPogleda::~PorociloPogleda() {
  wxEvtHandler::RemoveFilter(this);
  if (!m_bSteje) return;
  richtext::SetLoadProgress(m_pPrejNapredek);
  munmap(g_pZgrajenih, sizeof(std::uint64_t));
  g_pZgrajenih = nullptr;
}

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
