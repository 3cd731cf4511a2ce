// CBralkoFrame: creation and end, the speaking commands, the voice's
// notifications, the clipboard and the stay-on-top band.
#include "reader/bralko_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/window/clipboard_viewer.h"
#include "platform/window/foreign_messages.h"
#include "platform/window/text.h"
#include "reader/obraz_x_wnd.h"
#include "reader/settings_pages.h"
#include "reader/spoken_text.h"
#include "uiext/izdelek_app.h"
#include "uiext/okna/bars_ex.h"
#include "uiext/okna/menu_bar.h"
#include "uiext/okna/rich_edit_view.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>

namespace {

constexpr const char16_t* kGlavniOdsek = u"";
constexpr const char16_t* kOdsekOpozoril = u"Opozorila";

constexpr UINT kIndikatorji[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The view's text as the voice is to get it: the control's characters,
// one space for each picture (and anything else that takes a position but
// holds no text), a line break as LF, paragraphs joined by LF.
std::u16string BesediloZaBranje(wxRichTextCtrl& kontrola) {
  wxString besedilo;
  bool prvi = true;
  for (auto n = kontrola.GetBuffer().GetChildren().GetFirst(); n; n = n->GetNext()) {
    auto* odstavek = dynamic_cast<wxRichTextParagraph*>(n->GetData());
    if (!odstavek) continue;
    if (!prvi) besedilo += wxT('\n');
    prvi = false;
    for (auto m = odstavek->GetChildren().GetFirst(); m; m = m->GetNext()) {
      wxRichTextObject* kos = m->GetData();
      if (auto* navadno = dynamic_cast<wxRichTextPlainText*>(kos)) {
        wxString del = navadno->GetText();
        del.Replace(wxString(wxRichTextLineBreakChar), wxT("\n"));
        besedilo += del;
      } else {
        besedilo += wxString(wxT(' '), static_cast<std::size_t>(std::max(0L, kos->GetRange().GetLength())));
      }
    }
  }
  return plat::okna::IzWx(besedilo);
}

std::u16string PrvaVrstica(std::u16string niz) {
  if (const std::size_t konec = niz.find(u'\n'); konec != std::u16string::npos) niz.resize(konec);
  return niz;
}

}  // namespace

LYR_IMPLEMENT_DYNCREATE(CBralkoFrame, CFrameWndEx)

CBralkoFrame::CBralkoFrame() : m_wndReBar(&m_Lyrovec), m_okno(*this) {
  NaUkaz(ID_BERI, [this] { OnBeri(); });
  NaUkaz(ID_PREMOR, [this] { OnPremor(); });
  NaUkaz(ID_USTAVI, [this] { OnUstavi(); });
  NaUkaz(ID_PREJSNJI_STAVEK, [this] { OnPrejsnjiStavek(); });
  NaUkaz(ID_PONOVI_STAVEK, [this] { OnPonoviStavek(); });
  NaUkaz(ID_NASLEDNJI_STAVEK, [this] { OnNaslednjiStavek(); });
  NaUkaz(ID_SPREMLJAJ_ODLOZISCE, [this] { OnSpremljajOdlozisce(); });
  NaUkaz(ID_VEDNO_NA_VRHU, [this] { OnVednoNaVrhu(); });
  NaUkaz(ID_NASTAVITVE, [this] { OnNastavitve(); });

  // A pause stops the notifications, so the saved state stays speaking
  // while paused.
  NaPosodobitev(ID_BERI, [this](CCmdUI& ui) { ui.Enable(!Govori() && !m_Lyrovec.Ustavljen()); });
  for (UINT id : {ID_PREMOR, ID_USTAVI})
    NaPosodobitev(id, [this](CCmdUI& ui) { ui.Enable(Govori() || m_Lyrovec.Ustavljen()); });
  for (UINT id : {ID_PREJSNJI_STAVEK, ID_PONOVI_STAVEK, ID_NASLEDNJI_STAVEK})
    NaPosodobitev(id, [this](CCmdUI& ui) { ui.Enable(Govori()); });
  NaPosodobitev(ID_SPREMLJAJ_ODLOZISCE, [this](CCmdUI& ui) { ui.SetCheck(m_bSpremljajOdlozisce); });
  NaPosodobitev(ID_VEDNO_NA_VRHU, [this](CCmdUI& ui) { ui.SetCheck(m_bVednoNaVrhu); });

  NaSporocilo(WM_OBVESTILO_SAPI, [this](WPARAM, LPARAM) { return OnObvestiloSAPI(); });
  NaSporocilo(WM_NASTAVI_GLASNOST, [this](WPARAM w, LPARAM) { return OnNastaviGlasnost(w); });
  NaSporocilo(WM_NASTAVI_HITROST, [this](WPARAM w, LPARAM) { return OnNastaviHitrost(w); });
  NaSporocilo(WM_DRAWCLIPBOARD, [this](WPARAM, LPARAM) -> LRESULT {
    OnDrawClipboard();
    return 0;
  });
  NaSporocilo(WM_CHANGECBCHAIN, [this](WPARAM w, LPARAM l) -> LRESULT {
    OnChangeCbChain(reinterpret_cast<HWND>(w), reinterpret_cast<HWND>(l));
    return 0;
  });
  NaSporocilo(WM_GETMINMAXINFO, [this](WPARAM w, LPARAM l) -> LRESULT {
    const LRESULT izid = DefWindowProc(WM_GETMINMAXINFO, w, l);
    if (auto* meje = reinterpret_cast<MINMAXINFO*>(l)) {
      meje->ptMinTrackSize.x = std::max<LONG>(meje->ptMinTrackSize.x, kNajmanjsaSirina);
      meje->ptMinTrackSize.y = std::max<LONG>(meje->ptMinTrackSize.y, kNajmanjsaVisina);
    }
    return izid;
  });
  NaSporocilo(WM_SYSCOMMAND, [this](WPARAM w, LPARAM l) { return OnSysCommand(w, l); });
  NaSporocilo(WM_ACTIVATE, [this](WPARAM w, LPARAM l) -> LRESULT {
    if (CMenuBar* vrstica = MenijskaVrstica()) vrstica->NastaviAktivno((w & 0xFFFF) != WA_INACTIVE);
    return DefWindowProc(WM_ACTIVATE, w, l);
  });
  NaSporocilo(WM_MENUCHAR, [this](WPARAM w, LPARAM l) -> LRESULT {
    CMenuBar* vrstica = MenijskaVrstica();
    if (vrstica && vrstica->OdpriPoTipki(static_cast<UINT>(w & 0xFFFF))) return -1;
    return DefWindowProc(WM_MENUCHAR, w, l);
  });
  NaSporocilo(WM_SETTINGCHANGE, [this](WPARAM w, LPARAM l) -> LRESULT {
    if (CMenuBar* vrstica = MenijskaVrstica()) vrstica->PosodobiMere();
    return DefWindowProc(WM_SETTINGCHANGE, w, l);
  });
}

CBralkoFrame::~CBralkoFrame() {
  // A window still there goes now, while this frame's OnDestroy can run
  // (the object is being deleted already).
  m_bIzbrisiZOknom = false;
  DestroyWindow();
}

BOOL CBralkoFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWndEx::PreCreateWindow(cs)) return FALSE;
  // The menu is the hidden menu bar's: the frame has none of its own.
  cs.cx = 550;
  cs.cy = 400;
  return TRUE;
}

BOOL CBralkoFrame::OnCreateClient(CCreateContext* kontekst) { return m_razdelilnik.Ustvari(this, kontekst); }

void CBralkoFrame::OnUpdateFrameTitle(BOOL) { CFrameWndEx::OnUpdateFrameTitle(FALSE); }

CRichEditView* CBralkoFrame::Pogled() const { return m_razdelilnik.m_pPogled; }
CWnd* CBralkoFrame::Obraz() const { return m_razdelilnik.m_pObraz; }
CMenuBar* CBralkoFrame::MenijskaVrstica() { return m_wndReBar.Okno() ? &m_wndReBar.VrsticaMenija() : nullptr; }

BOOL CBralkoFrame::PreTranslateMessage(MSG* sporocilo) {
  if (m_wndReBar.Okno() && m_wndReBar.PreTranslateMessage(sporocilo)) return TRUE;
  if (m_razdelilnik.Okno() && m_razdelilnik.PreTranslateMessage(sporocilo)) return TRUE;
  return CFrameWndEx::PreTranslateMessage(sporocilo);
}

int CBralkoFrame::OnCreate() {
  std::memset(&m_Stanje, 0, sizeof m_Stanje);
  if (CFrameWndEx::OnCreate() == -1) return -1;
  // The voice's wrapper has shown its own message.
  if (FAILED(m_Lyrovec.Ustvari(GetSafeHwnd(), WM_OBVESTILO_SAPI, 0, 0))) return -1;
  // From here a failed creation closes the voice (no OnDestroy follows).
  auto neuspeh = [this] {
    m_Lyrovec.Zapri();
    return -1;
  };
  m_Lyrovec.m_pOpis = Obraz();
  m_Lyrovec.PreberiNastavitve(kGlavniOdsek);
  if (!m_wndReBar.Create(this, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                         AFX_IDW_REBAR))
    return neuspeh();
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndikatorji, static_cast<int>(std::size(kIndikatorji))))
    return neuspeh();
  auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
  if (app) app->DodajVSistemskiMeni(&m_okno);
  NaloziIkone();
  // Volume and rate may come from other programs; nothing else does.
  plat::okna::SprejemajSporocila(*this, {WM_NASTAVI_GLASNOST, WM_NASTAVI_HITROST}, "Bralko");
  PreberiPolozajOkna();
  if (app && app->GetProfileInt(kGlavniOdsek, u"SpremljajOdlozisce", 0) != 0) NastaviSpremljanjeOdlozisca(TRUE);
  if (app && app->GetProfileInt(kGlavniOdsek, u"VednoNaVrhu", 0) != 0) NastaviVednoNaVrhu(TRUE);
  m_bUstvarjen = 1;
  return 0;
}

void CBralkoFrame::NaloziIkone() {
  CWinApp* app = AfxGetApp();
  HMODULE modul = app ? app->m_hInstance : nullptr;
  auto ikona = [modul](int velikost) {
    const Ikona slika = PreberiIkono(modul, IDR_OKVIR, velikost, velikost);
    wxIcon izid;
    if (modul && slika.Obstaja()) izid.CopyFromBitmap(BitnaSlikaIkone(slika));
    return izid;
  };
  const int mala = wxSystemSettings::GetMetric(wxSYS_SMALLICON_X), velika = wxSystemSettings::GetMetric(wxSYS_ICON_X);
  m_hIkonaMala = ikona(mala > 0 ? mala : 16);
  m_hIkonaVelika = ikona(velika > 0 ? velika : 32);
  if (m_hIkonaMala.IsOk()) SetIcon(m_hIkonaMala, FALSE);
  if (m_hIkonaVelika.IsOk()) SetIcon(m_hIkonaVelika, TRUE);
}

void CBralkoFrame::OnDestroy() {
  CWinApp* app = AfxGetApp();
  if (m_bUstvarjen) {
    m_Lyrovec.ZapisiNastavitve(kGlavniOdsek);
    if (app) {
      app->WriteProfileInt(kGlavniOdsek, u"SpremljajOdlozisce", m_bSpremljajOdlozisce ? 1 : 0);
      app->WriteProfileInt(kGlavniOdsek, u"VednoNaVrhu", m_bVednoNaVrhu ? 1 : 0);
    }
    ZapisiPolozajOkna();
    m_bUstvarjen = 0;
  }
  // The chain is always left; the setting was written above.
  if (m_bSpremljajOdlozisce || m_bVVerigi) NastaviSpremljanjeOdlozisca(FALSE);
  plat::okna::NehajSprejemati(*this);
  if (m_Lyrovec.Glas()) m_Lyrovec.Zapri();
  SetIcon(wxNullIcon, TRUE);
  SetIcon(wxNullIcon, FALSE);
  m_hIkonaVelika = wxNullIcon;
  m_hIkonaMala = wxNullIcon;
  CFrameWndEx::OnDestroy();
}

void CBralkoFrame::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app && app->GetProfileInt(kOdsekOpozoril, u"OpIzhod", 0) == 0) {
    const int izid = AfxMessageBox(IDS_VPRASANJE_IZHOD, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_NE_SPRASUJ,
                                   static_cast<UINT>(-1));
    // No box could be shown (-1, 0): no answer to keep, and no way to ask,
    // so the frame closes rather than never.
    if (izid != -1 && izid != 0) {
      app->WriteProfileInt(kOdsekOpozoril, u"OpIzhod", (static_cast<UINT>(izid) & MB_NE_SPRASUJ) ? 1 : 0);
      if ((static_cast<UINT>(izid) & ~MB_NE_SPRASUJ) != IDYES) return;
    }
  }
  CFrameWndEx::OnClose();
}

void CBralkoFrame::GetMessageString(UINT id, std::u16string& besedilo) const {
  if (id == AFX_IDS_IDLEMESSAGE && Govori()) {
    besedilo = PrvaVrstica(NizVira(IDS_BERE));
    return;
  }
  CFrameWndEx::GetMessageString(id, besedilo);
}

BOOL CBralkoFrame::NastaviVednoNaVrhu(BOOL naVrhu) {
  const BOOL prej = m_bVednoNaVrhu;
  m_bVednoNaVrhu = naVrhu ? 1 : 0;
  SetWindowPos(naVrhu ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return prej;
}

BOOL CBralkoFrame::NastaviSpremljanjeOdlozisca(BOOL spremljaj) {
  const BOOL prej = m_bSpremljajOdlozisce;
  m_bSpremljajOdlozisce = spremljaj ? 1 : 0;
  if (spremljaj && !m_bVVerigi) {
    m_bPreskociOdlozisce = 1;
    m_hNaslednjiPregledovalnik = plat::okna::SetClipboardViewer(GetSafeHwnd());
    m_bVVerigi = 1;
  } else if (!spremljaj && m_bVVerigi) {
    plat::okna::ChangeClipboardChain(GetSafeHwnd(), m_hNaslednjiPregledovalnik);
    m_hNaslednjiPregledovalnik = nullptr;
    m_bVVerigi = 0;
  }
  return prej;
}

LRESULT CBralkoFrame::OnObvestiloSAPI() {
  ISpVoice* glas = Glas();
  SPVOICESTATUS stanje{};
  if (!glas || FAILED(glas->GetStatus(&stanje, nullptr))) return -1;
  ObdelajStanje(stanje);
  return 0;
}

void CBralkoFrame::ObdelajStanje(const SPVOICESTATUS& stanje) {
  CRichEditView* pogled = Pogled();
  CWnd* obraz = Obraz();
  const bool spremenjeno = stanje.dwRunningState != m_Stanje.dwRunningState;
  bool konec = false;
  if (spremenjeno) {
    if (stanje.dwRunningState == SPRS_IS_SPEAKING || m_Lyrovec.Ustavljen()) {
      if (pogled) pogled->SetReadOnly(TRUE);
    } else {
      if (pogled) {
        pogled->SetReadOnly(FALSE);
        pogled->SetSel(0, -1);
      }
      if (obraz) obraz->SendMessage(WM_VIZEM, 0);
      konec = true;
    }
  }
  // The end's whole selection and closed mouth stand, also when the last
  // word and viseme arrive with it in one notification.
  if (!konec) {
    if (stanje.ulInputWordPos != m_Stanje.ulInputWordPos || stanje.ulInputWordLen != m_Stanje.ulInputWordLen)
      IzberiBesedo(stanje.ulInputWordPos, stanje.ulInputWordLen);
    if (stanje.VisemeId != m_Stanje.VisemeId && obraz) obraz->SendMessage(WM_VIZEM, stanje.VisemeId);
  }
  m_Stanje = stanje;
  if (spremenjeno) SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

void CBralkoFrame::IzberiBesedo(ULONG odmik, ULONG dolzina) {
  CRichEditView* pogled = Pogled();
  if (!pogled) return;
  // The text may have changed since the notification was posted.
  const long zadnji = pogled->GetTextLength();
  const long od = std::clamp(m_polozajiBranja.Polozaj(odmik), 0L, zadnji);
  const long do_ = std::clamp(m_polozajiBranja.Polozaj(static_cast<unsigned long>(odmik) + dolzina), od, zadnji);
  // The word is scrolled into view, as the platform's control brings in a
  // selection it is given, so that the reading can be followed.
  if (wxRichTextCtrl* k = pogled->Kontrola()) k->ShowPosition(od);
  pogled->SetSel(od, do_);
}

void CBralkoFrame::OnBeri() {
  CRichEditView* pogled = Pogled();
  wxRichTextCtrl* kontrola = pogled ? pogled->Kontrola() : nullptr;
  m_strBrano = bralko::ZdruziKonceVrstic(kontrola ? BesediloZaBranje(*kontrola) : std::u16string());
  m_polozajiBranja = bralko::PolozajiOdmikov(m_strBrano);
  // The wrapper shows its own message on failure.
  m_Lyrovec.Beri(m_strBrano.c_str());
}

void CBralkoFrame::KoncajBranje() {
  if (!Govori() && !m_Lyrovec.Ustavljen()) return;
  OnUstavi();
  // The purge has ended the request: the status read now is the reading's
  // end, and the notifications still queued read the same and change
  // nothing. A voice that still says it speaks is taken as done all the
  // same: the text is about to go.
  SPVOICESTATUS stanje = m_Stanje;
  if (ISpVoice* glas = Glas(); glas && FAILED(glas->GetStatus(&stanje, nullptr))) stanje = m_Stanje;
  if (stanje.dwRunningState == SPRS_IS_SPEAKING) stanje.dwRunningState = SPRS_DONE;
  ObdelajStanje(stanje);
}

void CBralkoFrame::OnPremor() {
  ISpVoice* glas = Glas();
  if (!glas) return;
  const bool ustavljen = m_Lyrovec.Ustavljen();
  const HRESULT hr = ustavljen ? glas->Resume() : glas->Pause();
  // The flag changes whatever the result.
  m_Lyrovec.NastaviUstavljen(!ustavljen);
  if (FAILED(hr)) CIzdelekWinApp::PrikaziNapako(kNapakaPremora, static_cast<std::uint32_t>(hr));
}

void CBralkoFrame::OnUstavi() {
  ISpVoice* glas = Glas();
  if (!glas) return;
  // An empty text with purge stops what is spoken; a file is left whole.
  if (!m_Lyrovec.VDatoteko()) glas->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  if (m_Lyrovec.Ustavljen()) {
    glas->Resume();
    m_Lyrovec.NastaviUstavljen(false);
  }
}

void CBralkoFrame::OnNastavitve() {
  CBralkoNastPS list(this, m_Lyrovec);
  list.DoModal();
}

void CBralkoFrame::PreskociStavke(LONG koliko) {
  ISpVoice* glas = Glas();
  if (!glas) return;
  const HRESULT hr = glas->Skip(u"SENTENCE", koliko, nullptr);
  if (FAILED(hr)) CIzdelekWinApp::PrikaziNapako(kNapakaKoraka, static_cast<std::uint32_t>(hr));
}

LRESULT CBralkoFrame::OnNastaviGlasnost(WPARAM wParam) {
  ISpVoice* glas = Glas();
  return glas && SUCCEEDED(glas->SetVolume(static_cast<USHORT>(wParam & 0xFFFF))) ? 0 : -1;
}

LRESULT CBralkoFrame::OnNastaviHitrost(WPARAM wParam) {
  ISpVoice* glas = Glas();
  return glas && SUCCEEDED(glas->SetRate(static_cast<LONG>(static_cast<std::uint32_t>(wParam)))) ? 0 : -1;
}

void CBralkoFrame::OnDrawClipboard() {
  if (m_bPreskociOdlozisce) {
    m_bPreskociOdlozisce = 0;
  } else if (CRichEditView* pogled = Pogled()) {
    pogled->SetReadOnly(FALSE);
    pogled->SetSel(0, -1);
    pogled->OnEditPaste();
    // No longer speaking as far as the frame knows: the next notification
    // of the new reading changes the state again.
    m_Stanje.dwRunningState &= ~DWORD{2};
    OnBeri();
  }
  if (m_hNaslednjiPregledovalnik) plat::SendMessageW(m_hNaslednjiPregledovalnik, WM_DRAWCLIPBOARD, 0, 0);
}

void CBralkoFrame::OnChangeCbChain(HWND odhaja, HWND naslednji) {
  if (odhaja == m_hNaslednjiPregledovalnik) m_hNaslednjiPregledovalnik = naslednji;
  if (m_hNaslednjiPregledovalnik)
    plat::SendMessageW(m_hNaslednjiPregledovalnik, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(odhaja),
                       reinterpret_cast<LPARAM>(naslednji));
}

LRESULT CBralkoFrame::OnSysCommand(WPARAM ukaz, LPARAM lParam) {
  const UINT id = static_cast<UINT>(ukaz & 0xFFF0);
  if (id == SC_KEYMENU) {
    CMenuBar* vrstica = MenijskaVrstica();
    if (vrstica && vrstica->ObdelajTipkoMenija(static_cast<UINT>(lParam & 0xFFFF))) return 0;
  } else if (id == ID_APP_ABOUT) {
    if (auto* app = dynamic_cast<CIzdelekWinApp*>(AfxGetApp())) app->PrikaziVizitko(0, &m_okno);
  }
  return DefWindowProc(WM_SYSCOMMAND, ukaz, lParam);
}
