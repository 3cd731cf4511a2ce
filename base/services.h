// Programs that host services: a handle to the service manager, a handle to
// one installed service, a service implemented in the process (its own
// thread, controlled through thread messages) and the register of a
// module's services, which installs and removes them and runs them under
// the service manager's dispatcher or in a console that simulates it.
//
// The console ("fg") reads commands from its input and answers in UTF-8:
// list, exit, help, and stop, pause, continue, shutdown followed by a
// service name.
#pragma once

#include <atomic>

#include <cstdint>

#include "base/containers.h"
#include "base/element.h"
#include "base/result.h"
#include "base/rstring.h"
#include "base/threads.h"
#include "platform/service_manager.h"
#include "platform/types.h"

// A control code c travels to the service thread as message 0x1400 + c;
// 0x1400 itself ends the service's message loop.
inline constexpr UINT SERVIS_SPOROCILO = 0x1400;

// One failure action: a 32-bit type (0 none, 1 restart, 2 reboot, 3 run
// the command) and a delay in milliseconds, of which the low 32 bits count.
struct T_UKREPSERVISA {
  DWORD Vrsta;
  std::uint64_t Zamik;
};

// What a service gives for its registration. A null description, reboot
// message or command stands for the empty text.
struct T_NASTAVITVESERVISA {
  const char16_t* Prikaz;
  const char16_t* Opis;
  std::uint64_t VrstaServisa;
  DWORD VrstaZagona;
  DWORD NadzorNapak;
  const char16_t* Skupina;
  DWORD* Oznaka;
  const char16_t* Odvisnosti;  // double-NUL-terminated list
  const char16_t* Racun;
  const char16_t* Geslo;
  std::uint64_t ObdobjePonastavitve;  // ms; 0xFFFFFFFF never
  const char16_t* SporociloPonovnegaZagona;
  const char16_t* Ukaz;
  std::uint64_t SteviloUkrepov;
  const T_UKREPSERVISA* Ukrepi;
};

// A handle to the service manager; closed when destroyed.
class ROskrbnikServisov : public RSisElement {
 public:
  ROskrbnikServisov() = default;
  ~ROskrbnikServisov() override;

  // The local manager with write access; 0, or the mapped error with
  // default 0x80000035.
  T_REZULTAT Odpri();
  // 1 without a handle; 0, or the mapped error with default 0x80000008.
  T_REZULTAT Zapri() override;
};

// A handle to one installed service; closed when destroyed.
class RServis : public RSisElement {
 public:
  RServis() = default;
  ~RServis() override;

  // 0, or the mapped error with default 0x8000003F.
  T_REZULTAT Odpri(ROskrbnikServisov* oskrbnik, const char16_t* ime, DWORD dostop);
  // With full access; 0, or the mapped error with default 0x8000003E.
  T_REZULTAT Ustvari(ROskrbnikServisov* oskrbnik, const char16_t* ime, const char16_t* prikaz,
                     const char16_t* pot, DWORD vrstaServisa, DWORD vrstaZagona, DWORD nadzorNapak,
                     const char16_t* skupina, DWORD* oznaka, const char16_t* odvisnosti,
                     const char16_t* racun, const char16_t* geslo);
  // The following return 0, or the mapped error with default 0x8000006D.
  T_REZULTAT Nastavi(const char16_t* prikaz, const char16_t* pot, DWORD vrstaServisa,
                     DWORD vrstaZagona, DWORD nadzorNapak, const char16_t* skupina, DWORD* oznaka,
                     const char16_t* odvisnosti, const char16_t* racun, const char16_t* geslo);
  T_REZULTAT NastaviOpis(const char16_t* opis);
  // The reset period in whole seconds; the actions' delays cut to 32 bits.
  T_REZULTAT NastaviUkrepe(std::uint64_t obdobjePonastavitve, const char16_t* sporocilo,
                           const char16_t* ukaz, std::uint64_t stevilo,
                           const T_UKREPSERVISA* ukrepi);
  // 0, or the mapped error with default 0x80000040.
  T_REZULTAT Brisi();
  T_REZULTAT Zapri() override;
};

class RRegisterServisov;

// One service implemented in this process. Its thread body is a message
// loop; the hooks below are its life. The run event is set while the
// service may work and reset while it is paused; the stop event is set when
// a stop is asked for.
class RServisImpl : public RNit {
 public:
  // `ime` is the service's name.
  explicit RServisImpl(const char16_t* ime);
  ~RServisImpl() override;

  // The message loop (see ObZagonu, ObUkazu, ObKoncu). The argument is a
  // T_ZAGONNITI: the start event (or none) and the mode, 1 under the
  // service manager, 0 in the console.
  DWORD Izvajaj(void* argument) override;

  virtual T_REZULTAT ObZagonu(DWORD nacin);
  virtual T_REZULTAT ObKoncu(DWORD nacin);
  // A non-zero result ends the message loop.
  virtual T_REZULTAT ObUkazu(DWORD koda, DWORD vrstaDogodka, void* podatki);
  // Before the control handler is registered.
  virtual void Pripravi(DWORD nacin, std::uint64_t steviloArgumentov, char16_t** argumenti);
  // The work starts: sets the run event.
  virtual T_REZULTAT Zazeni();
  // The service's exit result.
  virtual T_REZULTAT Izhod();
  // Reports the stop, sets the stop and run events and ends the loop.
  virtual T_REZULTAT Ustavi(bool zaustavitevSistema);
  // Pause: resets the run event.
  virtual T_REZULTAT Prekini();
  // Continue: resets the stop event, sets the run event.
  virtual T_REZULTAT Nadaljuj();
  // Called after every status report.
  virtual void SporociStanje();
  // Installs the service; an argument or module path holding a double
  // quote is refused (0x80000003), since the command line could not quote it.
  virtual T_REZULTAT Registriraj(RRegisterServisov* register_, ROskrbnikServisov* oskrbnik);
  virtual T_REZULTAT Odregistriraj(RRegisterServisov* register_, ROskrbnikServisov* oskrbnik);
  virtual void DajNastavitve(T_NASTAVITVESERVISA* nastavitve);
  virtual const char16_t* DajIme();

  // The arguments written into the command line at registration, and the
  // ones the service was started with. The list is the caller's and must
  // outlive the use.
  void NastaviArgumente(std::uint64_t stevilo, char16_t** argumenti);
  // A list holding the service's name alone, as the console starts it.
  char16_t** ArgumentiImena();
  // The service accepts the system shutdown control as well.
  void SprejemajZaustavitevSistema();

  // A stop was asked for (the console marks the one it posts; the loop
  // marks the one it takes) or the service is stopping or stopped: pause
  // and continue are refused from then on, since continuing would clear the
  // stop event that the service's workers end by. Safe from any thread.
  bool JeUstavitevZahtevana();
  void OznaciZahtevoUstavitve() { m_UstavitevZahtevana = true; }

  // The current state (SERVICE_RUNNING, ...), safe from any thread.
  DWORD DajStanjeServisa();
  plat::SERVICE_STATUS DajStatus();
  plat::SERVICE_STATUS_HANDLE DajRocajStanja() const { return m_RocajStanja; }
  RDogodek& DogodekTeka() { return m_Tece; }
  RDogodek& DogodekUstavitve() { return m_Ustavi; }

  // The handler the service manager calls: posts the control to the thread.
  static DWORD Upravljalec(DWORD koda, DWORD vrstaDogodka, void* podatki, void* kontekst);

 protected:
  // Sets the state and reports it with exit code 0, check point 0 and a
  // wait hint of 60 s.
  void SporociStanjeServisa(DWORD stanje);
  // The status report: SetServiceStatus when a status handle exists.
  void Porocaj();
  // A failed step: Win32 exit code 1066 and the result as the service's own.
  void ZabeleziNapako(T_REZULTAT r);
  void NastaviStanje(DWORD stanje);

  plat::SERVICE_STATUS_HANDLE m_RocajStanja = nullptr;
  plat::SERVICE_STATUS m_StanjeServisa{};
  std::uint64_t m_SteviloArgumentov = 0;
  char16_t** m_Argumenti = nullptr;
  RDogodek m_Tece;
  RDogodek m_Ustavi;

 private:
  RNizU m_Ime;
  char16_t* m_ArgumentiImena[2] = {};
  DWORD m_Kontrole = 3;
  std::atomic<bool> m_UstavitevZahtevana{false};
  // Guards the status record, which the console reads from its thread.
  RNevarenOdsek m_ZaklepStanja;
};

// The register of a module's services. The last one made is reachable
// through DajRegister(), which the dispatcher's common service entry uses.
class RRegisterServisov : public RElement {
 public:
  RRegisterServisov();
  ~RRegisterServisov() override;
  RRegisterServisov(const RRegisterServisov&) = delete;
  RRegisterServisov& operator=(const RRegisterServisov&) = delete;

  // Installs every service; 0, 11 when some failed (Neuspeli() then names
  // them), or the manager's error. Through Vstop("reg") any failure makes
  // the exit code 1, with the message on the console's error output.
  virtual T_REZULTAT RegistrirajVse();
  virtual T_REZULTAT OdregistrirajVse();
  virtual T_REZULTAT PredZagonom();
  virtual T_REZULTAT PoKoncu();
  // "reg", "unreg", "fg" (the console) or anything else (the dispatcher);
  // 0 for success and 1 for failure, as a process exit code.
  virtual int Vstop(HMODULE modul, const char16_t* argument);

  // Adds a service (not owned); 0, or NAP_POMNILNIK.
  T_REZULTAT Dodaj(RServisImpl* servis);
  // A service by name without regard to case, or null.
  RServisImpl* Najdi(const char16_t* ime);

  // The console's input, output and error descriptors (0, 1 and 2 unless
  // set).
  void NastaviKonzolo(int vhod, int izhod, int napake);

  const RNizU& Pot() const { return m_Pot; }
  // One line for each service the last RegistrirajVse could not install.
  const RNizU& Neuspeli() const { return m_Neuspeli; }
  const RNizU& Mapa() const { return m_Mapa; }
  HMODULE Modul() const { return m_Modul; }
  RSeznam<RServisImpl*>& Servisi() { return m_Servisi; }

  static RRegisterServisov* DajRegister();
  // The service main of every service under the dispatcher.
  static void SkupniVstop(DWORD steviloArgumentov, char16_t** argumenti);

 protected:
  int Konzola();

 private:
  template <class... A>
  void Izpisi(int fd, const char16_t* oblika, const A&... argumenti);
  // One line of at most 255 units; false at the end of the input.
  bool BeriVrstico(RNizU& vrstica);
  void PosljiUkaz(const char16_t* ukaz, const char16_t* ime, UINT sporocilo);

  HMODULE m_Modul = nullptr;
  RNizU m_Pot;
  RNizU m_Mapa;
  RSeznam<RServisImpl*> m_Servisi;
  RNizU m_Neuspeli;
  int m_Vhod = 0;
  int m_Izhod = 1;
  int m_Napake = 2;
};
