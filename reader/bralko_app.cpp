// CLyrSAPIWinApp and CBralkoApp: the reader's start, idle time and end.
#include "reader/bralko_app.h"

#include <functional>

#include "platform/com/com.h"
#include "platform/error_reasons.h"
#include "platform/speech/speech_api.h"
#include "platform/resource_bundle.h"
#include "platform/window/document.h"
#include "platform/window/frame.h"
#include "reader/bralko_doc.h"
#include "reader/obraz_x_wnd.h"
#include "uiext/okna/program.h"
#include "uiext/string_resources.h"

// The Slovene bundle built into the program (bralko_own_resources.cpp).
extern const unsigned char kLastniViriBralka[];
extern const std::size_t kLastniViriBralka_size;

namespace {

// The version the start card shows.
const T_VERZIJA kVerzijaBralka{0x02040000, u"2.4"};

// The first talking head among the window and its descendants.
CObrazXWnd* PoisciGlavo(wxWindow* okno) {
  if (!okno) return nullptr;
  if (auto* glava = dynamic_cast<CObrazXWnd*>(CWnd::IzOkna(okno))) return glava;
  for (wxWindow* otrok : okno->GetChildren()) {
    if (CObrazXWnd* glava = PoisciGlavo(otrok)) return glava;
  }
  return nullptr;
}

}  // namespace

bool NiZvocneNaprave(HRESULT rezultat) {
  return rezultat == SPERR_NO_AUDIO_DEVICE || rezultat == SPERR_DEVICE_BUSY || rezultat == SPERR_DEVICE_NOT_ENABLED ||
         rezultat == SPERR_DEVICE_NOT_SUPPORTED;
}

bool CLyrSAPIWinApp::DajBesediloSporocila(RNizU& besedilo, T_REZULTAT koda, std::span<const ArgOblike> argumenti) {
  for (const BesediloNapake& b : kBesedilaNapak) {
    if (b.koda != koda) continue;
    // The code is the argument's low 32 bits, whether it came signed or not.
    const bool sKodo = b.oblikovano && !argumenti.empty() && argumenti[0].JeCelo();
    const auto rezultat = static_cast<std::uint32_t>(sKodo ? argumenti[0].Biti() : 0);
    if (sKodo && NiZvocneNaprave(static_cast<HRESULT>(rezultat))) {
      besedilo.PreberiVir(AfxGetResourceHandle(), IDS_NI_ZVOCNE_NAPRAVE, m_wUILanguage);
      return true;
    }
    if (b.datoteka) {
      OblikujVirSeznam(besedilo, AfxGetResourceHandle(), b.idNiza, m_wUILanguage,
                       argumenti.empty() ? argumenti : argumenti.subspan(1));
    } else if (b.oblikovano) {
      OblikujVirSeznam(besedilo, AfxGetResourceHandle(), b.idNiza, m_wUILanguage, argumenti);
    } else {
      besedilo.PreberiVir(AfxGetResourceHandle(), b.idNiza, m_wUILanguage);
    }
    // Why, in words where the bundle has them; a file's failure also by
    // its number (the other texts hold the number already).
    if (sKodo && (b.datoteka || plat::NizRazlogaNapake(rezultat))) {
      besedilo.DodajZnak(u'\n');
      besedilo.Dodaj(plat::okna::RazlogNapake(rezultat).c_str());
    }
    return true;
  }
  return CIzdelekWinApp::DajBesediloSporocila(besedilo, koda, argumenti);
}

CBralkoApp::CBralkoApp(const CRuntimeClass* razredOkvirja, const CRuntimeClass* razredPogleda)
    : CLyrSAPIWinApp(u"Bralko"), m_pRazredOkvirja(razredOkvirja), m_pRazredPogleda(razredPogleda) {}

BOOL CBralkoApp::InitInstance() {
  // 1. The base: the base library, the registry key, the UI language,
  // the registration run, the help file.
  if (!CLyrSAPIWinApp::InitInstance()) return FALSE;
  // A register switch ends the run here: the reader registers nothing,
  // and nothing but "UILanguage" has been read.
  if (m_bRegistracija) return FALSE;
  // 2. The object runtime for this thread, which the voice lives in.
  // Object embedding, the control container, the rich-edit library and
  // the common controls have no counterpart: the toolkit's controls are
  // ready once the window layer has started.
  if (FAILED(plat::CoInitialize(nullptr))) return FALSE;
  m_bObjekti = true;
  // 3.
  PrikaziVizitko(3000, nullptr);
  // 4. Without a window layer there is nowhere to show a document.
  if (!m_pDocManager) return FALSE;
  AddDocTemplate(new CSingleDocTemplate(IDR_BRALKO, RUNTIME_CLASS(CBralkoDoc), m_pRazredOkvirja, m_pRazredPogleda));
  // 5. Opening by the desktop's shell needs no registration here.
  // 6.
  std::u16string datoteka;
  const UkazLupine ukaz = RazcleniUkaznoVrstico(m_aArgumenti, &datoteka);
  if (!ProcessShellCommand(ukaz, datoteka)) return FALSE;
  // 7.
  auto* okvir = m_pMainWnd ? dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_pMainWnd->Rocaj())) : nullptr;
  if (!okvir) return FALSE;
  okvir->ShowWindow(SW_SHOWNORMAL);
  okvir->DragAcceptFiles(TRUE);
  return TRUE;
}

BOOL CBralkoApp::OnIdle(LONG stevec) {
  CWnd* glavno = m_pMainWnd ? CWnd::FromHandle(m_pMainWnd->Rocaj()) : nullptr;
  if (CObrazXWnd* glava = glavno ? PoisciGlavo(glavno->Okno()) : nullptr; glava && glava->m_bPrerisi && glava->Okno())
    glava->Invalidate();
  return CLyrSAPIWinApp::OnIdle(stevec);
}

int CBralkoApp::ExitInstance() {
  const int izid = CLyrSAPIWinApp::ExitInstance();
  if (m_bObjekti) plat::CoUninitialize();
  m_bObjekti = false;
  return izid;
}

BOOL CBralkoApp::PonastaviOpozorila() {
  WriteProfileInt(u"Opozorila", u"OpIzhod", 0);
  return CLyrSAPIWinApp::PonastaviOpozorila();
}

bool CBralkoApp::DajVerzijo(const T_VERZIJA** verzija) {
  if (!verzija) return false;
  *verzija = &kVerzijaBralka;
  return true;
}

int ZazeniBralka(CBralkoApp& aplikacija, int argc, char** argv) {
  aplikacija.NastaviLastneVire(std::span<const BYTE>(kLastniViriBralka, kLastniViriBralka_size));
  return ZazeniAplikacijo(aplikacija, argc, argv);
}
