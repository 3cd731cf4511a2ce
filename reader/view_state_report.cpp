// PorociloPogleda: the view's counters in a file, for tests from outside.
#include "reader/view_state_report.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "reader/bralko_frame.h"
#include "reader/bralko_rebar.h"

#include <glib.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/toplevel.h>

namespace {

// The paragraphs built, in a shared mapping of the count's file: what is
// stored there is the file's, whatever way the process ends.
std::atomic<std::uint64_t>* g_pZgrajenih = nullptr;

void Zgrajen() { g_pZgrajenih->fetch_add(1, std::memory_order_relaxed); }

// The report whose loop's wait is taken over (the first one made), and
// the wait as it was before.
PorociloPogleda* g_pSpanje = nullptr;
GPollFunc g_pPrejCakanje = nullptr;

// The loop's wait: with nothing ready (a time of 0 only looks) in the
// loop itself, outside every handler (a nested loop waits inside one),
// the program goes to sleep.
gint Cakanje(GPollFD* opisi, guint n, gint cas) {
  if (g_pSpanje && cas != 0 && g_main_depth() == 0) g_pSpanje->Zaspi();
  return (g_pPrejCakanje ? g_pPrejCakanje : &g_poll)(opisi, n, cas);
}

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
  if (!g_pSpanje) {
    g_pSpanje = this;
    m_strSpanje = m_strDatoteka + ".spanje";
    std::remove(m_strSpanje.c_str());
    GMainContext* zanka = g_main_context_default();
    g_pPrejCakanje = g_main_context_get_poll_func(zanka);
    g_main_context_set_poll_func(zanka, &Cakanje);
  }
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
  if (g_pSpanje == this) {
    g_main_context_set_poll_func(g_main_context_default(), g_pPrejCakanje);
    g_pSpanje = nullptr;
  }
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

std::string PorociloPogleda::VrsticaSpanja() const {
  wxWindow* okno = m_pogled.Kontrola();
  auto* okvir = dynamic_cast<CBralkoFrame*>(CWnd::IzOkna(okno ? wxGetTopLevelParent(okno) : nullptr));
  if (!okvir) return {};
  CBralkoReBar& pasovi = okvir->ReBar();
  const bool govor = pasovi.OrodjaA().IsButtonEnabled(ID_BERI) || pasovi.OrodjaB().IsButtonEnabled(ID_BERI);
  return std::string("bere=") + (okvir->Govori() ? "1" : "0") + " govor=" + (govor ? "1" : "0") + "\n";
}

void PorociloPogleda::Zaspi() {
  if (m_strSpanje.empty()) return;
  std::string vrstica = VrsticaSpanja();
  if (vrstica.empty() || vrstica == m_strZadnjeSpanje) return;
  if (FILE* f = std::fopen(m_strSpanje.c_str(), "ab")) {
    std::fwrite(vrstica.data(), 1, vrstica.size(), f);
    std::fclose(f);
  }
  m_strZadnjeSpanje = std::move(vrstica);
}
