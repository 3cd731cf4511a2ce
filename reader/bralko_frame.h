// The reader's only frame: it owns the voice, the status bar and (through
// its client) the text view and the talking head, and carries every
// speaking command. The speech runtime's notifications arrive as a posted
// message (0x410); the frame turns them into the selection of the spoken
// word, the text's read-only state, the head's mouth and the status text.
// It follows the clipboard (every copy replaces the text and is read) and
// keeps itself on top on request. UI thread only.
#pragma once

#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/speech/speech_api.h"
#include "reader/bralko_rebar.h"
#include "reader/bralko_view.h"
#include "reader/razdelilnik_wnd.h"
#include "reader/spoken_text.h"
#include "reader/voice_wrapper.h"
#include "uiext/okna/frame_ex.h"
#include "uiext/okna/program.h"

#include <wx/icon.h>

class CMenuBar;

// The reading commands.
inline constexpr UINT ID_BERI = 0xDC00;
inline constexpr UINT ID_PREMOR = 0xDC01;
inline constexpr UINT ID_USTAVI = 0xDC02;
inline constexpr UINT ID_PREJSNJI_STAVEK = 0xDC03;
inline constexpr UINT ID_PONOVI_STAVEK = 0xDC04;
inline constexpr UINT ID_NASLEDNJI_STAVEK = 0xDC05;
inline constexpr UINT ID_NASTAVITVE = 0xDC06;
inline constexpr UINT ID_SPREMLJAJ_ODLOZISCE = 0x8000;
inline constexpr UINT ID_VEDNO_NA_VRHU = 0x8001;

// Strings of the UI-language bundle: the exit question, the status text
// while speaking.
inline constexpr UINT IDS_VPRASANJE_IZHOD = 4;
inline constexpr UINT IDS_BERE = 5;
// The window's icon in the program's own resources.
inline constexpr UINT IDR_OKVIR = 1;

// Message codes of the frame's error boxes (texts in the bundles).
inline constexpr T_REZULTAT kNapakaPremora = Rezultat(0x82000024);  // pause or resume failed (code)
inline constexpr T_REZULTAT kNapakaKoraka = Rezultat(0x82000025);   // a sentence step failed (code)

// The smallest the frame may be made.
inline constexpr int kNajmanjsaSirina = 320, kNajmanjsaVisina = 200;

class CBralkoFrame : public CFrameWndEx, public IzvorMenijaPogleda {
  LYR_DYNCREATE(CBralkoFrame)

  CBralkoFrame();
  ~CBralkoFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The rebar's (Alt's cues), then the frame's.
  BOOL PreTranslateMessage(MSG* sporocilo) override;
  void GetMessageString(UINT id, std::u16string& besedilo) const override;

  // The splitter with the text view and the talking head.
  BOOL OnCreateClient(CCreateContext* kontekst) override;
  // The application's title alone: the document's name is not added.
  void OnUpdateFrameTitle(BOOL dodajDokument) override;

  // The text view and the talking head of the client; null before they
  // are made.
  virtual CRichEditView* Pogled() const;
  virtual CWnd* Obraz() const;
  // The voice the commands, the notification and the volume and rate of
  // other programs speak to: the wrapper's; null without one.
  virtual ISpVoice* Glas() const { return m_Lyrovec.Glas(); }
  // The rebar's hidden menu bar that takes the keyboard's menu commands
  // and gives the view its context menu; null before the rebar is made.
  CMenuBar* MenijskaVrstica() override;
  CBralkoReBar& ReBar() { return m_wndReBar; }
  CBralkoRazdelilnikWnd& Razdelilnik() { return m_razdelilnik; }

  // The program's view of this window (its system-menu model): what the
  // application holds as its main window.
  OknoPrograma& Program() { return m_okno; }

  // Switches the stay-on-top band; the previous state.
  BOOL NastaviVednoNaVrhu(BOOL naVrhu);
  // Joins or leaves the clipboard viewer chain; the previous state.
  BOOL NastaviSpremljanjeOdlozisca(BOOL spremljaj);

  // The notification: reads the voice's status (-1 when that fails) and
  // applies it.
  LRESULT OnObvestiloSAPI();
  // Applies a status as a notification read it; the last one is kept.
  void ObdelajStanje(const SPVOICESTATUS& stanje);

  // The text being read goes (a new text, another file): the reading is
  // stopped as Stop stops it and its end applied at once, so the next text
  // is editable and no later notification of the old reading selects its
  // words in it. Nothing when no reading runs.
  void KoncajBranje();

  // The commands.
  void OnBeri();
  void OnPremor();
  void OnUstavi();
  void OnPrejsnjiStavek() { PreskociStavke(-1); }
  void OnPonoviStavek() { PreskociStavke(0); }
  void OnNaslednjiStavek() { PreskociStavke(1); }
  void OnSpremljajOdlozisce() { NastaviSpremljanjeOdlozisca(!m_bSpremljajOdlozisce); }
  void OnVednoNaVrhu() { NastaviVednoNaVrhu(!m_bVednoNaVrhu); }
  // The reader's settings sheet, modal, on this frame and the voice.
  void OnNastavitve();

  // The running state of the last notification is speaking.
  bool Govori() const { return m_Stanje.dwRunningState == SPRS_IS_SPEAKING; }
  const SPVOICESTATUS& ZadnjeStanje() const { return m_Stanje; }
  RBralkoLyrovec& Lyrovec() { return m_Lyrovec; }
  // The text last handed to the voice.
  const std::u16string& BranoBesedilo() const { return m_strBrano; }
  bool VVerigiOdlozisca() const { return m_bVVerigi != 0; }
  bool SpremljaOdlozisce() const { return m_bSpremljajOdlozisce != 0; }
  bool VednoNaVrhu() const { return m_bVednoNaVrhu != 0; }
  CStatusBar& StatusnaVrstica() { return m_wndStatusBar; }
  const wxIcon& MalaIkona() const { return m_hIkonaMala; }
  const wxIcon& VelikaIkona() const { return m_hIkonaVelika; }

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void OnClose() override;

 private:
  void PreskociStavke(LONG koliko);
  LRESULT OnNastaviGlasnost(WPARAM wParam);
  LRESULT OnNastaviHitrost(WPARAM wParam);
  void OnDrawClipboard();
  void OnChangeCbChain(HWND odhaja, HWND naslednji);
  LRESULT OnSysCommand(WPARAM ukaz, LPARAM lParam);
  void NaloziIkone();
  // The spoken word's offsets as the view's selection.
  void IzberiBesedo(ULONG odmik, ULONG dolzina);

  CBralkoReBar m_wndReBar;  // made with the voice below, for its volume and rate bar
  CBralkoRazdelilnikWnd m_razdelilnik;
  CStatusBar m_wndStatusBar;
  RBralkoLyrovec m_Lyrovec;
  SPVOICESTATUS m_Stanje{};
  BYTE m_bVednoNaVrhu = 0;
  BYTE m_bSpremljajOdlozisce = 0;
  BYTE m_bPreskociOdlozisce = 0;  // the change that joining delivers reads nothing
  BYTE m_bVVerigi = 0;
  HWND m_hNaslednjiPregledovalnik = nullptr;
  wxIcon m_hIkonaMala, m_hIkonaVelika;
  BYTE m_bUstvarjen = 0;  // OnCreate succeeded; cleared once OnDestroy saved
  std::u16string m_strBrano;
  bralko::PolozajiOdmikov m_polozajiBranja;  // of m_strBrano
  OknoPrograma m_okno;
};
