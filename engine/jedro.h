// The engine object: one voice's whole pipeline behind the speech
// platform's engine interfaces, and the thread that analyses a request's
// text while the sentences already analysed are spoken.
#pragma once

#include <cstdint>

#include "base/containers.h"
#include "base/threads.h"
#include "engine/audio_event_writer.h"
#include "engine/fragment_conversion.h"
#include "engine/site_notifier.h"
#include "platform/com/com_object.h"
#include "platform/speech/speech_api.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/generator/generator.h"
#include "synthesis/model/state.h"
#include "synthesis/normaliser/normaliser.h"
#include "synthesis/prosody/prosody_stage.h"
#include "synthesis/waveform/tdpsola.h"

namespace plat {
class Profile;
}

// Results of the engine object.
inline constexpr HRESULT LYR_E_ANALIZATOR = MakeHresult(0x80045F01);
inline constexpr HRESULT LYR_E_BESEDNIK = MakeHresult(0x80045F02);
inline constexpr HRESULT LYR_E_GRAFON = MakeHresult(0x80045F03);
inline constexpr HRESULT LYR_E_PROZODIJA = MakeHresult(0x80045F04);
inline constexpr HRESULT LYR_E_GENERATOR = MakeHresult(0x80045F05);
inline constexpr HRESULT LYR_E_TDPSOLA = MakeHresult(0x80045F06);
inline constexpr HRESULT LYR_E_ZAPISOVALNIK = MakeHresult(0x80045F08);
inline constexpr HRESULT LYR_E_ZACETEK_ANALIZE = MakeHresult(0x80045F0A);
inline constexpr HRESULT LYR_E_POVED = MakeHresult(0x80045F0D);
// A stage's failure while speaking; indexed by the stage (normaliser to
// writer). There is no 0x80045F13.
inline constexpr HRESULT LYR_E_STOPNJE[6] = {MakeHresult(0x80045F0E), MakeHresult(0x80045F0F),
                                             MakeHresult(0x80045F10), MakeHresult(0x80045F11),
                                             MakeHresult(0x80045F12), MakeHresult(0x80045F14)};

// The engine's profile: section "LyrOdj" holds the reading options and the
// analyser's mode.
const plat::Profile& ProfilJedra();

// How far the analysis may run ahead of the sentence being spoken, in
// sentences; it waits beyond.
inline constexpr std::uint64_t LYR_PREDNOST_ANALIZE = 8;
// Every this many sentences the analysis records where it stands, so that
// a backward skip can analyse again from there.
inline constexpr std::uint64_t LYR_RAZMIK_TOCK = 32;

// Analyses a request's text on a thread of its own and hands the sentences
// over in order. Only the sentences around the one being spoken are held
// whole: the thread runs at most LYR_PREDNOST_ANALIZE sentences ahead and
// a sentence is freed once the speaker has moved two past it. A skip back
// to a freed sentence stops the thread, puts the analyser back to the
// nearest point recorded before that sentence and starts it again there:
// the sentences come out as they did the first time.
class RLyrNitAnalizatorMS : public RNit {
 public:
  RLyrNitAnalizatorMS() = default;
  ~RLyrNitAnalizatorMS() override;
  RLyrNitAnalizatorMS(const RLyrNitAnalizatorMS&) = delete;
  RLyrNitAnalizatorMS& operator=(const RLyrNitAnalizatorMS&) = delete;

  T_REZULTAT Odpri();
  T_REZULTAT ZapriAnalizator();
  // Converts the fragments and starts the thread. 0, or the conversion's or
  // the start's negative code with the analyser reset and no thread. The
  // fragments must stay as they are until the request ends: the analysis
  // makes their elements as it goes, and a backward skip converts them
  // again.
  T_REZULTAT ZacniAnalizo(DWORD zastavice, const SPVTEXTFRAG* fragmenti, RLyrObvestilnikMS* obvestilnik);
  // Copies sentence n into `cilj`, waiting while it is still being
  // analysed, and frees the sentences before n - 1. A sentence freed
  // already is analysed again. 0; LYR_KONEC_BESEDILA when the analysis
  // ended before it; the analysis's own error when it failed before it; a
  // failed wait's or a failed new start's code.
  T_REZULTAT DajPoved(std::uint64_t n, RLyrPoved& cilj);
  // Resets the analyser and deletes every sentence and recorded point.
  T_REZULTAT PocistiPovedi();
  // Asks the thread to stop and waits for its end.
  T_REZULTAT Ustavi();
  // Closes the thread's handle and deletes the sentences.
  T_REZULTAT Zapri() override;
  DWORD Izvajaj(void* argument) override;

  // What the request holds now, for the tests and the benchmarks.
  struct T_HRAMBA {
    std::uint64_t Povedi = 0;    // whole sentences
    std::uint64_t Elementi = 0;  // their elements
    std::uint64_t Tocke = 0;     // recorded points
    std::uint64_t Zacetki = 0;   // new starts for a backward skip
    std::uint64_t Predanih = 0;  // elements handed to the speaker so far
  };
  T_HRAMBA Hramba();

  // Where the analysis stood before sentence i * LYR_RAZMIK_TOCK: the
  // position in the text, where the making of pending elements stood, a
  // copy of the pending elements made and not yet used (a few) and of the
  // running state (both owned).
  struct T_TOCKA {
    std::uint64_t Polozaj;
    RLyrAnalizatorMS::T_PRETVORBA Pretvorba;
    RLyrSeznamElementov* Cakajoci;
    RLyrStanjeElementov* Stanje;
  };

  RLyrAnalizatorMS AnalizatorPovedi;
  // The sentences held whole, in order: Povedi[i] is sentence
  // m_Prva + i.
  RDinTabela<RLyrPoved*> Povedi;
  RDinTabela<T_TOCKA> Tocke;
  RNevarenOdsek ZaklepPovedi;
  // Set after every sentence and at the end; reset by the consumer under
  // ZaklepPovedi before it waits, so no signal is lost.
  RDogodek Dogodek{RDogodek::ROCNA_PONASTAVITEV};
  // The same for the thread waiting to run ahead: set when the speaker
  // asks for a sentence and on a stop.
  RDogodek Prostor{RDogodek::ROCNA_PONASTAVITEV};
  RLyrObvestilnikSlovar Slovar;

 protected:
  // For the thread's body: hands a finished sentence over (the table takes
  // it), or records the end of the analysis with its last result.
  T_REZULTAT DodajPoved(RLyrPoved* poved);
  void Koncaj(T_REZULTAT izid);

 private:
  // Under ZaklepPovedi: the number of the next sentence to analyse.
  std::uint64_t Naslednja() const { return m_Prva + Povedi.Stevilo(); }
  // Under ZaklepPovedi: frees the sentences two or more before the one
  // asked for.
  void SprostiPrebrane();
  // The thread's wait while it is far enough ahead: 0 to go on;
  // LYR_PREKINJENO on a stop; a failed wait's code.
  T_REZULTAT PocakajProstor();
  // Records the analyser's point, when sentence `n` starts a new one.
  T_REZULTAT ZapisiTocko(std::uint64_t n);
  // Deletes the points from i on.
  void OdstraniTocke(std::uint64_t i);
  // With the thread ended: puts the analysis back to before sentence n (or
  // the nearest point before it) and starts the thread again there.
  T_REZULTAT ZacniZnova(std::uint64_t n);
  T_REZULTAT ZacniNit();

  // Under ZaklepPovedi: the analysis has ended, and how.
  bool m_Koncano = false;
  T_REZULTAT m_Izid = REZ_V_REDU;
  std::uint64_t m_Prva = 0;       // the number of Povedi[0]
  std::uint64_t m_Zahtevana = 0;  // the sentence the speaker asked for last
  std::uint64_t m_Zacetkov = 0;   // new starts of this request
  std::uint64_t m_Predanih = 0;   // elements handed over in this request
  // The request, for a new start.
  DWORD m_Zastavice = 0;
  const SPVTEXTFRAG* m_Fragmenti = nullptr;
  RLyrObvestilnikMS* m_Obvestilnik = nullptr;
  // Set for the first start of a request: the analyser's mode is read then.
  bool m_BeriNacin = false;
};

// The engine object of one voice.
class CJedro : public ISpTTSEngine, public ISpObjectWithToken, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<CJedro, ISpTTSEngine>(IID_ISpTTSEngine),
      plat::ComEntry<CJedro, ISpObjectWithToken>(IID_ISpObjectWithToken)};

  // Opens analyser, normaliser, grapheme-to-phoneme, waveform stage and
  // writer; prosody and generator wait for the voice's token.
  HRESULT FinalConstruct();
  // Closes, in reverse order, what FinalConstruct and SetObjectToken opened.
  void FinalRelease();

  HRESULT Speak(DWORD flags, REFGUID formatId, const WAVEFORMATEX* format,
                const SPVTEXTFRAG* fragments, ISpTTSEngineSite* site) override;
  HRESULT GetOutputFormat(const GUID* targetFormatId, const WAVEFORMATEX* target, GUID* formatId,
                          WAVEFORMATEX** format) override;
  HRESULT SetObjectToken(ISpObjectToken* token) override;
  HRESULT GetObjectToken(ISpObjectToken** token) override;

  // Releases the token after every other member is gone.
  struct RZeton {
    ~RZeton() {
      if (p) p->Release();
    }
    ISpObjectToken* p = nullptr;
  };

  RZeton Zeton;
  RLyrPoved Poved;
  RLyrNitAnalizatorMS NitAnalizator;
  RLyrStBesednik Besednik;
  RLyrStGraFon GraFon;
  RLyrStProzodija Prozodija;
  RLyrStGenerator Generator;
  RLyrStTDPSOLA TDPSOLA;
  RLyrStZapisovalnikMS Zapisovalnik;
  RNevarenOdsek ZaklepJedra;
  RNevarenOdsek ZaklepZetona;

 protected:
  CJedro() = default;
  ~CJedro() = default;

 private:
  HRESULT Govori(DWORD flags, const SPVTEXTFRAG* fragments, RLyrObvestilnikMS& obvestilnik);

  int m_Odprtih = 0;  // how many of FinalConstruct's steps succeeded
};
