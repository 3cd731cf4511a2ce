// The reader's only way to speech: one voice of the speech runtime, and
// while the output goes to a file, one stream bound to a WAV file. It
// chooses the voice and the output (by token id, else by name), speaks,
// closes, and keeps its settings in the program's profile.
#pragma once

#include <string>
#include <string_view>

#include "base/rstring.h"
#include "platform/speech/speech_api.h"

class CWnd;

// Message codes of the reader's error boxes (texts in its bundles).
inline constexpr T_REZULTAT kNapakaGlasu = Rezultat(0x82000020);        // the voice cannot be made (code)
inline constexpr T_REZULTAT kNapakaZapisa = Rezultat(0x82000021);       // an unsupported format
inline constexpr T_REZULTAT kNapakaBranja = Rezultat(0x82000023);       // speaking failed (code)
inline constexpr T_REZULTAT kNapakaNiGlasu = Rezultat(0x82000026);      // no voice found
inline constexpr T_REZULTAT kNapakaDatoteke = Rezultat(0x82000027);     // the WAV file cannot be used (code, name)

// The message a result of speaking shows (0 for none) and whether the
// result goes into its text.
T_REZULTAT SporociloBranja(HRESULT rezultat, bool* sKodo);

// A WAV file's name made full: a relative name (the default "Izhod.wav",
// "a/b.wav", "../b.wav") lies under the user's home folder, whichever
// folder the program was started in; a full one stays. Empty stays empty.
std::u16string PolnaPotWav(std::u16string_view ime);

class RLyrSAPILyrovec {
 public:
  RLyrSAPILyrovec() = default;
  RLyrSAPILyrovec(const RLyrSAPILyrovec&) = delete;
  RLyrSAPILyrovec& operator=(const RLyrSAPILyrovec&) = delete;
  // Frees the texts only: the owner calls Zapri first.
  virtual ~RLyrSAPILyrovec() = default;

  // The voice with window-message notification of its events.
  virtual HRESULT Ustvari(HWND okno, UINT sporocilo, WPARAM wParam, LPARAM lParam);
  virtual void Zapri();
  virtual HRESULT ZapisiNastavitve(const char16_t* odsek);
  virtual HRESULT PreberiNastavitve(const char16_t* odsek);
  // A voice token id or a voice name; null for the best voice.
  virtual HRESULT IzberiGlas(const char16_t* ime);
  // A WAV file (name and stream format; a relative name is made full), or
  // an audio output by token id or name (null for the best).
  virtual HRESULT IzberiIzhod(bool vDatoteko, const char16_t* besedilo, LONG zapis);
  HRESULT Beri(const char16_t* besedilo);

  ISpVoice* Glas() const { return m_pGlas; }
  bool VDatoteko() const { return m_bVDatoteko != 0; }
  bool Ustavljen() const { return m_bUstavljen != 0; }
  void NastaviUstavljen(bool ustavljen) { m_bUstavljen = ustavljen ? 1 : 0; }
  const RNizU& IdGlasu() const { return m_strIdGlasu; }
  const RNizU& IdIzhoda() const { return m_strIdIzhoda; }
  const RNizU& Datoteka() const { return m_strDatoteka; }
  LONG Zapis() const { return m_nZapis; }

 private:
  // The token of a category by id, else by name; the current one when
  // neither gives one. Stores its id in `id`.
  HRESULT NajdiZeton(const char16_t* kategorija, const char16_t* besedilo, ISpObjectToken** zeton);
  void ZapriTok();

  ISpVoice* m_pGlas = nullptr;
  ISpStream* m_pTok = nullptr;
  RNizU m_strIdGlasu;
  RNizU m_strIdIzhoda;
  // The output the environment chose for this run was taken as the
  // default: the settings store `m_strShranjeniIzhod`, the choice it
  // stood in for, instead of its id.
  bool m_bIzhodIzOkolja = false;
  RNizU m_strShranjeniIzhod;
  BYTE m_bVDatoteko = 0;
  RNizU m_strDatoteka;
  LONG m_nZapis = SPSF_16kHz16BitMono;
  BYTE m_bUstavljen = 0;
};

// The reader's voice: also shows the chosen voice's description (in
// Slovene) as the text of a window, the talking head's caption.
class RBralkoLyrovec : public RLyrSAPILyrovec {
 public:
  HRESULT IzberiGlas(const char16_t* ime) override;
  CWnd* m_pOpis = nullptr;
};
