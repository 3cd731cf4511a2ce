#include "engine/jedro.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "engine/settings/reading_options.h"
#include "platform/com/registry.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/voice_data.h"

const plat::Profile& ProfilJedra() {
  static const plat::Profile profil(u"Zarvik\\Lyrovec", u"Tonjak");
  return profil;
}

// ---------------------------------------------------------------------------
// The analysis thread

RLyrNitAnalizatorMS::~RLyrNitAnalizatorMS() {
  // The owner has joined the thread; only the sentences may be left.
  for (std::uint64_t i = 0; i < Povedi.Stevilo(); ++i) delete Povedi[i];
  Povedi.NastaviStevilo(0);
  OdstraniTocke(0);
}

T_REZULTAT RLyrNitAnalizatorMS::Odpri() {
  const T_REZULTAT r = AnalizatorPovedi.Odpri();
  return JeNapaka(r) ? r : REZ_V_REDU;
}

T_REZULTAT RLyrNitAnalizatorMS::ZapriAnalizator() {
  AnalizatorPovedi.Zapri();
  return REZ_V_REDU;
}

void RLyrNitAnalizatorMS::OdstraniTocke(std::uint64_t i) {
  for (std::uint64_t k = i; k < Tocke.Stevilo(); ++k) {
    delete Tocke[k].Cakajoci;
    delete Tocke[k].Stanje;
  }
  if (i < Tocke.Stevilo()) Tocke.NastaviStevilo(i);
}

T_REZULTAT RLyrNitAnalizatorMS::PocistiPovedi() {
  AnalizatorPovedi.Ponastavi();
  RCakalnik drzi(&ZaklepPovedi);
  for (std::uint64_t i = 0; i < Povedi.Stevilo(); ++i) delete Povedi[i];
  Povedi.NastaviStevilo(0);
  OdstraniTocke(0);
  m_Prva = 0;
  m_Zahtevana = 0;
  m_Zacetkov = 0;
  m_Predanih = 0;
  m_Fragmenti = nullptr;
  m_Obvestilnik = nullptr;
  return REZ_V_REDU;
}

T_REZULTAT RLyrNitAnalizatorMS::ZacniAnalizo(DWORD zastavice, const SPVTEXTFRAG* fragmenti,
                                             RLyrObvestilnikMS* obvestilnik) {
  PocistiPovedi();
  T_REZULTAT r = AnalizatorPovedi.PretvoriFragmente(zastavice, fragmenti);
  // The first point is the converted text itself.
  if (!JeNapaka(r)) r = ZapisiTocko(0);
  if (JeNapaka(r)) {
    PocistiPovedi();
    return r;
  }
  m_Zastavice = zastavice;
  m_Fragmenti = fragmenti;
  m_Obvestilnik = obvestilnik;
  m_BeriNacin = true;
  r = ZacniNit();
  if (JeNapaka(r)) {
    PocistiPovedi();
    return r;
  }
  return REZ_V_REDU;
}

T_REZULTAT RLyrNitAnalizatorMS::ZacniNit() {
  {
    RCakalnik drzi(&ZaklepPovedi);
    m_Koncano = false;
    m_Izid = REZ_V_REDU;
  }
  Slovar.Prekinjeno = false;
  Dogodek.Ponastavi();
  Prostor.Ponastavi();
  return Zacni(m_Obvestilnik, 0);
}

T_REZULTAT RLyrNitAnalizatorMS::ZapisiTocko(std::uint64_t n) {
  if (n % LYR_RAZMIK_TOCK != 0 || n / LYR_RAZMIK_TOCK != Tocke.Stevilo()) return REZ_V_REDU;
  auto* stanje = new (std::nothrow) RLyrStanjeElementov;
  auto* cakajoci = new (std::nothrow) RLyrSeznamElementov;
  T_REZULTAT r = stanje && cakajoci ? cakajoci->DodajKopije(AnalizatorPovedi.Cakajoci)
                                    : LYR_NAPAKA_POMNILNIK;
  if (!JeNapaka(r)) {
    stanje->Kopiraj(AnalizatorPovedi.Stanje);
    const T_TOCKA tocka{AnalizatorPovedi.Polozaj, AnalizatorPovedi.Pretvorba, cakajoci, stanje};
    RCakalnik drzi(&ZaklepPovedi);
    r = Tocke.Dodaj(tocka);
  }
  if (JeNapaka(r)) {
    delete cakajoci;
    delete stanje;
  }
  return r;
}

DWORD RLyrNitAnalizatorMS::Izvajaj(void*) {
  const bool com = SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  Slovar.OdpriSlovar();
  if (m_BeriNacin) {
    // Any other value keeps the mode of the request before. A new start
    // for a skip keeps the request's mode, so its sentences come out as
    // they did.
    const UINT nacin = ProfilJedra().GetProfileInt(u"LyrOdj", u"Analizator", 0);
    if (nacin <= 1) AnalizatorPovedi.Nacin = static_cast<BYTE>(nacin);
    m_BeriNacin = false;
  }

  T_REZULTAT izid = REZ_V_REDU;
  while ((izid = PocakajProstor()) == REZ_V_REDU) {
    std::uint64_t n;
    {
      RCakalnik drzi(&ZaklepPovedi);
      n = Naslednja();
    }
    izid = ZapisiTocko(n);
    if (JeNapaka(izid)) break;
    auto* poved = new (std::nothrow) RLyrPoved;
    if (!poved) {
      izid = LYR_NAPAKA_POMNILNIK;
      break;
    }
    izid = AnalizatorPovedi.Analiziraj(poved, &Slovar);
    if (!JeNapaka(izid)) izid = DodajPoved(poved);
    if (JeNapaka(izid)) {
      delete poved;
      break;
    }
  }
  Koncaj(izid);
  Slovar.ZapriSlovar();
  if (com) plat::CoUninitialize();
  return 0;
}

T_REZULTAT RLyrNitAnalizatorMS::PocakajProstor() {
  for (;;) {
    {
      RCakalnik drzi(&ZaklepPovedi);
      // Reset before the tests: a request or a stop after them sets it
      // again, so the wait below cannot miss it.
      Prostor.Ponastavi();
      if (Slovar.JePrekinjeno()) return LYR_PREKINJENO;
      if (Naslednja() < m_Zahtevana + LYR_PREDNOST_ANALIZE) return REZ_V_REDU;
    }
    const T_REZULTAT r = Prostor.Cakaj(CAKAJ_NESKONCNO);
    if (JeNapaka(r)) return r;
  }
}

void RLyrNitAnalizatorMS::SprostiPrebrane() {
  const std::uint64_t meja = m_Zahtevana > 0 ? m_Zahtevana - 1 : 0;
  if (m_Prva >= meja) return;
  const std::uint64_t k = std::min<std::uint64_t>(meja - m_Prva, Povedi.Stevilo());
  for (std::uint64_t i = 0; i < k; ++i) delete Povedi[i];
  // The table holds a few sentences: moving them costs nothing.
  for (std::uint64_t i = k; i < Povedi.Stevilo(); ++i) Povedi[i - k] = Povedi[i];
  Povedi.NastaviStevilo(Povedi.Stevilo() - k);
  m_Prva += k;
}

T_REZULTAT RLyrNitAnalizatorMS::DodajPoved(RLyrPoved* poved) {
  T_REZULTAT r;
  {
    RCakalnik drzi(&ZaklepPovedi);
    r = Povedi.Dodaj(poved);
    // A sentence a forward skip has passed goes at once.
    if (!JeNapaka(r)) SprostiPrebrane();
  }
  // Set, not pulsed: it stays set until the consumer has looked again.
  if (!JeNapaka(r)) Dogodek.Sprosti();
  return r;
}

void RLyrNitAnalizatorMS::Koncaj(T_REZULTAT izid) {
  {
    RCakalnik drzi(&ZaklepPovedi);
    m_Koncano = true;
    m_Izid = izid;
  }
  Dogodek.Sprosti();
}

T_REZULTAT RLyrNitAnalizatorMS::ZacniZnova(std::uint64_t n) {
  if (Tocke.Stevilo() == 0 || !m_Fragmenti) return NAP_NEVELJAVEN_PARAMETER;
  const std::uint64_t t = std::min(n / LYR_RAZMIK_TOCK, Tocke.Stevilo() - 1);
  {
    RCakalnik drzi(&ZaklepPovedi);
    for (std::uint64_t i = 0; i < Povedi.Stevilo(); ++i) delete Povedi[i];
    Povedi.NastaviStevilo(0);
    OdstraniTocke(t + 1);
    m_Prva = t * LYR_RAZMIK_TOCK;
    m_Zahtevana = n;
    ++m_Zacetkov;
  }
  // The fragments give the text and the forced spans again; the point
  // gives where the making of pending elements stood, the ones made and
  // not yet used, and the running state there.
  RLyrAnalizatorMS& a = AnalizatorPovedi;
  a.Ponastavi();
  T_REZULTAT r = a.PretvoriFragmente(m_Zastavice, m_Fragmenti);
  const T_TOCKA& tocka = Tocke[t];
  a.Cakajoci.Pocisti();
  if (!JeNapaka(r)) r = a.Cakajoci.DodajKopije(*tocka.Cakajoci);
  if (JeNapaka(r)) {
    a.Ponastavi();
    return r;
  }
  a.Pretvorba = tocka.Pretvorba;
  a.Stanje.Kopiraj(*tocka.Stanje);
  a.Polozaj = tocka.Polozaj;
  r = ZacniNit();
  if (JeNapaka(r)) a.Ponastavi();
  return r;
}

T_REZULTAT RLyrNitAnalizatorMS::DajPoved(std::uint64_t n, RLyrPoved& cilj) {
  T_REZULTAT r = ZaklepPovedi.Cakaj(CAKAJ_NESKONCNO);
  if (JeNapaka(r)) return r;
  if (n < m_Prva) {
    // Freed already: analysed again from the point before it.
    ZaklepPovedi.Sprosti();
    r = Ustavi();
    if (JeNapaka(r)) return r;
    RNit::Zapri();
    r = ZacniZnova(n);
    if (JeNapaka(r)) return r;
    r = ZaklepPovedi.Cakaj(CAKAJ_NESKONCNO);
    if (JeNapaka(r)) return r;
  }
  m_Zahtevana = n;
  SprostiPrebrane();
  Prostor.Sprosti();
  while (n >= Naslednja()) {
    if (m_Koncano) {
      // The end of the text, or a stop the driver asked for; any other end
      // is a failure of the analysis and must not pass for the end.
      const T_REZULTAT izid =
          !JeNapaka(m_Izid) || m_Izid == LYR_PREKINJENO ? LYR_KONEC_BESEDILA : m_Izid;
      ZaklepPovedi.Sprosti();
      return izid;
    }
    Dogodek.Ponastavi();
    ZaklepPovedi.Sprosti();
    r = Dogodek.Cakaj(CAKAJ_NESKONCNO);
    if (JeNapaka(r)) return r;
    r = ZaklepPovedi.Cakaj(CAKAJ_NESKONCNO);
    if (JeNapaka(r)) return r;
  }
  const RLyrPoved* izvor = Povedi[n - m_Prva];
  m_Predanih += izvor->Elementi.Stevilo();
  ZaklepPovedi.Sprosti();
  cilj.Stanje.Kopiraj(izvor->Stanje);
  cilj.Elementi.Pocisti();
  return cilj.Elementi.DodajKopije(izvor->Elementi);
}

RLyrNitAnalizatorMS::T_HRAMBA RLyrNitAnalizatorMS::Hramba() {
  T_HRAMBA h;
  RCakalnik drzi(&ZaklepPovedi);
  h.Povedi = Povedi.Stevilo();
  for (std::uint64_t i = 0; i < Povedi.Stevilo(); ++i) h.Elementi += Povedi[i]->Elementi.Stevilo();
  h.Tocke = Tocke.Stevilo();
  h.Zacetki = m_Zacetkov;
  h.Predanih = m_Predanih;
  return h;
}

T_REZULTAT RLyrNitAnalizatorMS::Ustavi() {
  Slovar.Prekinjeno = true;
  // A thread waiting to run ahead wakes and sees the stop.
  Prostor.Sprosti();
  if (!ImaRocaj()) return REZ_V_REDU;
  return Cakaj(CAKAJ_NESKONCNO);
}

T_REZULTAT RLyrNitAnalizatorMS::Zapri() {
  RNit::Zapri();
  return PocistiPovedi();
}

// ---------------------------------------------------------------------------
// The engine object

HRESULT CJedro::FinalConstruct() {
  struct Korak {
    T_REZULTAT (*odpri)(CJedro&);
    HRESULT napaka;
  };
  static constexpr Korak koraki[] = {
      {[](CJedro& j) { return j.NitAnalizator.Odpri(); }, LYR_E_ANALIZATOR},
      {[](CJedro& j) { return j.Besednik.Odpri(); }, LYR_E_BESEDNIK},
      {[](CJedro& j) { return j.GraFon.Odpri(); }, LYR_E_GRAFON},
      {[](CJedro& j) { return j.TDPSOLA.Odpri(); }, LYR_E_TDPSOLA},
      {[](CJedro& j) { return j.Zapisovalnik.Odpri(); }, LYR_E_ZAPISOVALNIK},
  };
  for (const Korak& k : koraki) {
    if (JeNapaka(k.odpri(*this))) return k.napaka;
    ++m_Odprtih;
  }
  return S_OK;
}

void CJedro::FinalRelease() {
  // Also after a failed construction: only the steps that succeeded are
  // undone, the last first. Prosody and generator close harmlessly when
  // they were never opened.
  if (m_Odprtih >= 5) Zapisovalnik.Zapri();
  if (m_Odprtih >= 4) TDPSOLA.Zapri();
  Generator.Zapri();
  Prozodija.Zapri();
  if (m_Odprtih >= 3) GraFon.Zapri();
  if (m_Odprtih >= 2) Besednik.Zapri();
  if (m_Odprtih >= 1) NitAnalizator.ZapriAnalizator();
  m_Odprtih = 0;
}

HRESULT CJedro::SetObjectToken(ISpObjectToken* token) {
  if (!token) return E_INVALIDARG;
  {
    RCakalnik drzi(&ZaklepJedra);
    WCHAR* pot = nullptr;
    if (SUCCEEDED(token->GetStringValue(u"LYR", &pot)) && pot) {
      Prozodija.Pot.Nastavi(pot);
      Generator.Pot.Nastavi(pot);
    } else {
      // Both stages on the one default file of the engine's folder.
      PrivzetaPotGlasu(Prozodija.Pot);
      PrivzetaPotGlasu(Generator.Pot);
    }
    plat::CoTaskMemFree(pot);
    Generator.Zapri();
    Prozodija.Zapri();
    if (JeNapaka(Prozodija.Odpri())) return LYR_E_PROZODIJA;
    if (JeNapaka(Generator.Odpri())) return LYR_E_GENERATOR;
  }
  RCakalnik drzi(&ZaklepZetona);
  if (Zeton.p) return SPERR_ALREADY_INITIALIZED;
  token->AddRef();
  Zeton.p = token;
  return S_OK;
}

HRESULT CJedro::GetObjectToken(ISpObjectToken** token) {
  RCakalnik drzi(&ZaklepZetona);
  if (!token) return E_POINTER;
  *token = Zeton.p;
  if (!Zeton.p) return S_FALSE;
  Zeton.p->AddRef();
  return S_OK;
}

HRESULT CJedro::GetOutputFormat(const GUID*, const WAVEFORMATEX* target, GUID* formatId,
                                WAVEFORMATEX** format) {
  if (!formatId || !format) return E_INVALIDARG;
  const std::uint64_t zelena = target ? target->nSamplesPerSec : LYR_PRIVZETA_FREKVENCA;
  std::uint64_t frekvenca = 0;
  {
    // The answer must not overlap a reload of the diphone sets.
    RCakalnik drzi(&ZaklepJedra);
    frekvenca = Generator.IzberiFrekvenco(zelena);
  }
  *format = nullptr;
  // No diphone set loaded: there is no format to write in.
  if (frekvenca == 0 || frekvenca > UINT32_MAX / 2) return LYR_E_GENERATOR;
  auto* oblika = static_cast<WAVEFORMATEX*>(plat::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
  if (!oblika) return E_OUTOFMEMORY;
  std::memset(oblika, 0, sizeof(WAVEFORMATEX));
  oblika->wFormatTag = WAVE_FORMAT_PCM;
  oblika->nChannels = 1;
  oblika->nSamplesPerSec = static_cast<DWORD>(frekvenca);
  oblika->nAvgBytesPerSec = static_cast<DWORD>(frekvenca * 2);
  oblika->nBlockAlign = 2;
  oblika->wBitsPerSample = 16;
  oblika->cbSize = 0;
  *format = oblika;
  *formatId = SPDFID_WaveFormatEx;
  return S_OK;
}

HRESULT CJedro::Speak(DWORD flags, REFGUID formatId, const WAVEFORMATEX* format,
                      const SPVTEXTFRAG* fragments, ISpTTSEngineSite* site) {
  RCakalnik drzi(&ZaklepJedra);
  if (!fragments || (!fragments->pNext && fragments->ulTextLen == 0)) return S_OK;
  if (formatId != SPDFID_WaveFormatEx || !format || format->wFormatTag != WAVE_FORMAT_PCM ||
      format->nChannels != 1 || format->wBitsPerSample != 16 || format->nBlockAlign != 2)
    return SPERR_UNSUPPORTED_FORMAT;
  if (!site) return E_INVALIDARG;

  RLyrObvestilnikMS obvestilnik(site);
  const plat::Profile& profil = ProfilJedra();
  // In the order of the options' table.
  static constexpr BYTE RLyrStBesednik::*clani[] = {
      &RLyrStBesednik::BeriRimskaStevila, &RLyrStBesednik::BeriDatume,      &RLyrStBesednik::BeriMesecePoimensko,
      &RLyrStBesednik::BeriUre,           &RLyrStBesednik::BeriElNaslove,   &RLyrStBesednik::BeriTelStevilke,
      &RLyrStBesednik::BeriMonetarneZapise};
  static_assert(std::size(clani) == kBralnihMoznosti);
  for (int i = 0; i < kBralnihMoznosti; ++i)
    Besednik.*clani[i] = profil.GetProfileInt(kOdsekBranja, kBralneMoznosti[i].ime, kBralneMoznosti[i].privzeto) != 0 ? 1 : 0;
  obvestilnik.Frekvenca = format->nSamplesPerSec;
  // A silence as long as the voice's pause after a full stop ends the
  // sentence; a voice without a model keeps the analyser's own length.
  if (const float pika = Prozodija.PremorPike(); pika > 0.0f)
    NitAnalizator.AnalizatorPovedi.PremorKonca = pika;
  Zapisovalnik.Odseki = &NitAnalizator.AnalizatorPovedi.Odseki;

  if (JeNapaka(NitAnalizator.ZacniAnalizo(flags, fragments, &obvestilnik))) return LYR_E_ZACETEK_ANALIZE;
  Zapisovalnik.NovTok();
  const HRESULT hr = Govori(flags, fragments, obvestilnik);
  NitAnalizator.Ustavi();
  NitAnalizator.Zapri();
  // The stages keep no pointer into a request that has ended.
  Poved.Elementi.Pocisti();
  return hr;
}

HRESULT CJedro::Govori(DWORD, const SPVTEXTFRAG*, RLyrObvestilnikMS& obvestilnik) {
  RLyrStopnja* const stopnje[] = {&Besednik, &GraFon, &Prozodija, &Generator, &TDPSOLA, &Zapisovalnik};
  std::uint64_t n = 0;
  // Set from the end of a sentence's writer until the writer of the next
  // begins: the listener still hears sentence n - 1 (its end, the pause
  // after it and the time the next one takes to prepare) and the client
  // still shows it, while n is already the next one.
  bool naslednja = false;
  // After a poll that answered true: false to leave (abort), else n moved
  // by a pending skip, counted from the sentence being heard.
  auto Prekinitev = [&]() {
    if (obvestilnik.Prekinjeno) return false;
    if (obvestilnik.SkokCaka) {
      const std::uint64_t slisana = naslednja ? n - 1 : n;
      std::int64_t skok = obvestilnik.SkokStevilo;
      // Never before the first sentence: the skip reported is the one made.
      if (skok < 0 && static_cast<std::uint64_t>(-skok) > slisana) skok = -static_cast<std::int64_t>(slisana);
      obvestilnik.Mesto->CompleteSkip(static_cast<LONG>(skok));
      n = static_cast<std::uint64_t>(static_cast<std::int64_t>(slisana) + skok);
      naslednja = false;
      obvestilnik.PocistiSkok();
    }
    return true;
  };
  if (obvestilnik.JePrekinjeno() && !Prekinitev()) return S_OK;
  for (;;) {
    const T_REZULTAT r = NitAnalizator.DajPoved(n, Poved);
    if (r == LYR_KONEC_BESEDILA) return S_OK;
    if (JeNapaka(r)) return LYR_E_POVED;
    if (obvestilnik.JePrekinjeno()) {
      if (!Prekinitev()) return S_OK;
      continue;
    }
    bool znova = false;
    for (int s = 0; s < 6 && !znova; ++s) {
      // The writer announces the sentence first: from then on it is heard.
      if (stopnje[s] == &Zapisovalnik) naslednja = false;
      T_REZULTAT rs = REZ_V_REDU;
      RLyrSeznamElementov neme;
      if (stopnje[s] == &Besednik) rs = IzlociNeme(Poved.Elementi, neme);
      if (!JeNapaka(rs)) rs = stopnje[s]->NastaviVhod(&Poved, &obvestilnik);
      if (!JeNapaka(rs)) rs = stopnje[s]->Obdelaj();
      if (!neme.Prazen()) {
        const T_REZULTAT v = VrniNeme(Poved.Elementi, neme);
        if (!JeNapaka(rs)) rs = v;
      }
      if (obvestilnik.JePrekinjeno()) {
        if (!Prekinitev()) return S_OK;
        znova = true;
      } else if (JeNapaka(rs)) {
        return LYR_E_STOPNJE[s];
      }
    }
    if (!znova) {
      ++n;
      naslednja = true;
    }
  }
}
