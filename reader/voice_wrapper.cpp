#include "reader/voice_wrapper.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/utf8.h"
#include "platform/window/window.h"
#include "uiext/izdelek_app.h"
#include "uiext/win_app.h"

namespace {

// Start and end of a request, words and visemes; nothing is queued for
// reading, the notifications still come.
constexpr ULONGLONG kZanimanje = SPFEI(SPEI_START_INPUT_STREAM) | SPFEI(SPEI_END_INPUT_STREAM) |
                                 SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_VISEME) | SPFEI_FLAGCHECK;
static_assert(kZanimanje == 0x240000126ull);

const char16_t* Besedilo(const RNizU& niz) { return niz.Podatki() ? niz.Podatki() : u""; }

CWinApp* Aplikacija() { return AfxGetApp(); }

// The folder a WAV name without one goes into: the user's home folder,
// the same whichever folder the program was started in.
std::filesystem::path DomacaMapa() {
  if (const char* dom = std::getenv("HOME"); dom && *dom == '/') return dom;
  std::vector<char> prostor(16384);
  passwd zapis{};
  passwd* najden = nullptr;
  if (getpwuid_r(getuid(), &zapis, prostor.data(), prostor.size(), &najden) == 0 && najden && najden->pw_dir &&
      *najden->pw_dir == '/')
    return najden->pw_dir;
  std::error_code napaka;
  return std::filesystem::current_path(napaka);
}

}  // namespace

std::u16string PolnaPotWav(std::u16string_view ime) {
  if (ime.empty() || ime.front() == u'/') return std::u16string(ime);
  const std::filesystem::path pot = DomacaMapa() / std::filesystem::path(plat::Utf8FromUtf16(ime));
  return plat::Utf16FromUtf8(pot.lexically_normal().string());
}

HRESULT RLyrSAPILyrovec::Ustvari(HWND okno, UINT sporocilo, WPARAM wParam, LPARAM lParam) {
  const HRESULT hr = plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                            reinterpret_cast<void**>(&m_pGlas));
  if (FAILED(hr)) {
    m_pGlas = nullptr;
    CIzdelekWinApp::PrikaziNapako(kNapakaGlasu, static_cast<std::uint32_t>(hr));
    return hr;
  }
  m_pGlas->SetNotifyWindowMessage(okno, sporocilo, wParam, lParam);
  m_pGlas->SetInterest(kZanimanje, 0);
  m_pGlas->SetVolume(100);
  m_pGlas->SetRate(0);
  m_bUstavljen = 0;
  m_bVDatoteko = 0;
  m_bIzhodIzOkolja = false;  // no output chosen yet on this voice
  m_nZapis = SPSF_16kHz16BitMono;
  return S_OK;
}

void RLyrSAPILyrovec::ZapriTok() {
  if (!m_pTok) return;
  if (m_pGlas) m_pGlas->SetOutput(nullptr, TRUE);
  m_pTok->Close();
  m_pTok->Release();
  m_pTok = nullptr;
}

void RLyrSAPILyrovec::Zapri() {
  if (!m_pGlas) return;
  // An empty text with purge stops what is being spoken; a file is left
  // to finish.
  if (!m_bVDatoteko) m_pGlas->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  if (m_bUstavljen) {
    m_pGlas->Resume();
    m_bUstavljen = 0;
  }
  ZapriTok();
  m_pGlas->Release();
  m_pGlas = nullptr;
}

HRESULT RLyrSAPILyrovec::ZapisiNastavitve(const char16_t* odsek) {
  CWinApp* app = Aplikacija();
  if (!app) return S_OK;
  app->WriteProfileString(odsek, u"ImeZetonaGlasu", Besedilo(m_strIdGlasu));
  app->WriteProfileInt(odsek, u"IzhodVDatoteko", m_bVDatoteko ? 1 : 0);
  app->WriteProfileString(odsek, u"ImeZetonaIzhoda", Besedilo(m_bIzhodIzOkolja ? m_strShranjeniIzhod : m_strIdIzhoda));
  app->WriteProfileString(odsek, u"IzhodnaDatoteka", Besedilo(m_strDatoteka));
  app->WriteProfileInt(odsek, u"ZapisDatoteke", m_nZapis);
  // A failed read leaves the stored value as it was: writing the zero it
  // left would silence every later start.
  USHORT glasnost = 0;
  if (m_pGlas && SUCCEEDED(m_pGlas->GetVolume(&glasnost))) app->WriteProfileInt(odsek, u"Glasnost", glasnost);
  LONG hitrost = 0;
  if (m_pGlas && SUCCEEDED(m_pGlas->GetRate(&hitrost))) app->WriteProfileInt(odsek, u"Hitrost", hitrost);
  return S_OK;
}

HRESULT RLyrSAPILyrovec::PreberiNastavitve(const char16_t* odsek) {
  CWinApp* app = Aplikacija();
  if (!app) return S_OK;
  const std::u16string glas = app->GetProfileString(odsek, u"ImeZetonaGlasu", u"Kelvo Lyrovec");
  IzberiGlas(glas.c_str());
  const bool vDatoteko = app->GetProfileInt(odsek, u"IzhodVDatoteko", 0) != 0;
  const std::u16string izhod = app->GetProfileString(odsek, u"ImeZetonaIzhoda", u"");
  const std::u16string datoteka = app->GetProfileString(odsek, u"IzhodnaDatoteka", u"Izhod.wav");
  const LONG zapis = static_cast<LONG>(app->GetProfileInt(odsek, u"ZapisDatoteke", SPSF_16kHz16BitMono));
  if (vDatoteko) {
    IzberiIzhod(true, datoteka.c_str(), zapis);
    m_strIdIzhoda.Nastavi(izhod.c_str());
    m_bIzhodIzOkolja = false;
  } else {
    // The stored choice is read: nothing in use is named again.
    m_bIzhodIzOkolja = false;
    IzberiIzhod(false, izhod.c_str(), -1);
    m_strDatoteka.Nastavi(PolnaPotWav(datoteka).c_str());
    m_nZapis = zapis;
  }
  if (m_pGlas) {
    m_pGlas->SetVolume(static_cast<USHORT>(app->GetProfileInt(odsek, u"Glasnost", 100) & 0xFFFF));
    m_pGlas->SetRate(static_cast<LONG>(app->GetProfileInt(odsek, u"Hitrost", 0)));
  }
  return S_OK;
}

HRESULT RLyrSAPILyrovec::NajdiZeton(const char16_t* kategorija, const char16_t* besedilo, ISpObjectToken** zeton) {
  *zeton = nullptr;
  HRESULT hr = E_FAIL;
  if (besedilo) {
    hr = plat::SpGetTokenFromId(besedilo, zeton);
    if (FAILED(hr) || !*zeton) {
      if (*zeton) (*zeton)->Release();
      *zeton = nullptr;
      const std::u16string zahteva = std::u16string(u"Name=") + besedilo;
      hr = plat::SpFindBestToken(kategorija, zahteva.c_str(), nullptr, zeton);
    }
  } else {
    hr = plat::SpFindBestToken(kategorija, nullptr, nullptr, zeton);
  }
  if (SUCCEEDED(hr) && *zeton) return hr;
  if (*zeton) (*zeton)->Release();
  *zeton = nullptr;
  // Nothing found: the voice's current one.
  return std::u16string_view(kategorija) == SPCAT_VOICES ? m_pGlas->GetVoice(zeton)
                                                          : m_pGlas->GetOutputObjectToken(zeton);
}

HRESULT RLyrSAPILyrovec::IzberiGlas(const char16_t* ime) {
  if (!m_pGlas) return E_POINTER;
  ISpObjectToken* zeton = nullptr;
  HRESULT hr = NajdiZeton(SPCAT_VOICES, ime, &zeton);
  if (!zeton) return FAILED(hr) ? hr : SPERR_NOT_FOUND;
  WCHAR* id = nullptr;
  if (SUCCEEDED(zeton->GetId(&id)) && id) m_strIdGlasu.Nastavi(id);
  plat::CoTaskMemFree(id);
  hr = m_pGlas->SetVoice(zeton);
  zeton->Release();
  return hr;
}

HRESULT RLyrSAPILyrovec::IzberiIzhod(bool vDatoteko, const char16_t* besedilo, LONG zapis) {
  if (!m_pGlas) return E_POINTER;
  // Whether a device was the output before this choice.
  const bool bilaNaprava = !m_bVDatoteko;
  ZapriTok();
  const char16_t* naprava = besedilo;
  bool nazaj = false;  // back on the device after a file that failed
  if (vDatoteko) {
    // The name (a relative one made full) and the format are
    // kept even when the file cannot be used.
    m_strDatoteka.Nastavi(PolnaPotWav(besedilo ? besedilo : u"").c_str());
    m_nZapis = zapis;
    GUID idZapisa = SPDFID_WaveFormatEx;
    WAVEFORMATEX* valovanje = nullptr;
    HRESULT hr = plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(zapis), &idZapisa, &valovanje);
    if (SUCCEEDED(hr)) {
      hr = plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                  reinterpret_cast<void**>(&m_pTok));
      if (FAILED(hr)) m_pTok = nullptr;
    }
    if (SUCCEEDED(hr)) {
      hr = m_pTok->BindToFile(Besedilo(m_strDatoteka), SPFM_CREATE_ALWAYS, &idZapisa, valovanje, SPFEI_ALL_EVENTS);
      if (FAILED(hr)) {
        m_pTok->Release();
        m_pTok = nullptr;
      }
    }
    if (SUCCEEDED(hr)) hr = m_pGlas->SetOutput(m_pTok, FALSE);
    plat::CoTaskMemFree(valovanje);
    if (SUCCEEDED(hr)) {
      m_bVDatoteko = 1;
      return S_OK;
    }
    ZapriTok();
    CIzdelekWinApp::PrikaziNapako(kNapakaDatoteke, static_cast<std::uint32_t>(hr), Besedilo(m_strDatoteka));
    // Back to the stored device.
    naprava = Besedilo(m_strIdIzhoda);
    nazaj = true;
  }
  m_bVDatoteko = 0;
  ISpObjectToken* zeton = nullptr;
  HRESULT hr = NajdiZeton(SPCAT_AUDIOOUT, naprava, &zeton);
  if (!zeton) return FAILED(hr) ? hr : SPERR_NOT_FOUND;
  WCHAR* id = nullptr;
  if (SUCCEEDED(zeton->GetId(&id)) && id) {
    // The device the environment chose for this run is no choice of the
    // user's: it is used and shown, but the settings keep the stored
    // choice, so the override never sticks. That holds when it was
    // reached as the default, and when the device in use, which came from
    // the environment, is named again: the settings' OK re-selecting its
    // entry, or the way back after a file that failed. Named while a file
    // was the output, it is the user's change.
    WCHAR* izOkolja = nullptr;
    const bool izOkoljaJe = plat::SpGetAudioOutputOfEnvironment(&izOkolja) == S_OK && izOkolja &&
                            std::u16string_view(izOkolja) == std::u16string_view(id);
    plat::CoTaskMemFree(izOkolja);
    const bool imenovana = naprava && std::u16string_view(naprava) == std::u16string_view(id);
    const bool ponovno = m_bIzhodIzOkolja && (bilaNaprava || nazaj) &&
                         std::u16string_view(Besedilo(m_strIdIzhoda)) == std::u16string_view(id);
    // A copy first: the name may be this very string's text.
    const std::u16string izbrano = naprava ? naprava : u"";
    if (izOkoljaJe && !imenovana) m_strShranjeniIzhod.Nastavi(izbrano.c_str());
    m_bIzhodIzOkolja = izOkoljaJe && (!imenovana || ponovno);
    m_strIdIzhoda.Nastavi(id);
  }
  plat::CoTaskMemFree(id);
  hr = m_pGlas->SetOutput(zeton, TRUE);
  zeton->Release();
  return hr;
}

T_REZULTAT SporociloBranja(HRESULT rezultat, bool* sKodo) {
  *sKodo = false;
  if (rezultat == SPERR_NOT_FOUND) return kNapakaNiGlasu;
  if (rezultat == SPERR_UNSUPPORTED_FORMAT) return kNapakaZapisa;
  if (rezultat >= 0) return 0;
  *sKodo = true;
  return kNapakaBranja;
}

HRESULT RLyrSAPILyrovec::Beri(const char16_t* besedilo) {
  if (!m_pGlas) return E_POINTER;
  const DWORD zastavice = m_bVDatoteko ? SPF_DEFAULT : (SPF_ASYNC | SPF_PURGEBEFORESPEAK);
  const HRESULT hr = m_pGlas->Speak(besedilo, zastavice, nullptr);
  bool sKodo = false;
  if (const T_REZULTAT sporocilo = SporociloBranja(hr, &sKodo)) {
    if (sKodo) CIzdelekWinApp::PrikaziNapako(sporocilo, static_cast<std::uint32_t>(hr));
    else CIzdelekWinApp::PrikaziNapako(sporocilo);
  }
  m_bUstavljen = 0;
  return hr;
}

HRESULT RBralkoLyrovec::IzberiGlas(const char16_t* ime) {
  const HRESULT hr = RLyrSAPILyrovec::IzberiGlas(ime);
  if (FAILED(hr)) return hr;
  if (m_pOpis && Glas()) {
    ISpObjectToken* zeton = nullptr;
    if (SUCCEEDED(Glas()->GetVoice(&zeton)) && zeton) {
      WCHAR* opis = nullptr;
      if (SUCCEEDED(plat::SpGetDescription(zeton, &opis, 1060)) && opis) m_pOpis->SetWindowText(opis);
      plat::CoTaskMemFree(opis);
      zeton->Release();
    }
  }
  return S_OK;
}
