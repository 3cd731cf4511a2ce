// Threads and the waitable objects of the library: events, the mutex that
// is the system's lock type, waitable timers, folder-change watchers, the
// scoped guards, the thread whose body is one overridden operation and the
// thread that waits for its own timer and then acts.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/element.h"
#include "base/result.h"
#include "platform/types.h"

// A wait without a time limit.
inline constexpr DWORD CAKAJ_NESKONCNO = 0xFFFFFFFF;

// Any waitable handle. Closes its handle when destroyed.
class RSinhronizator : public RSisElement {
 public:
  explicit RSinhronizator(HANDLE rocaj = INVALID_HANDLE_VALUE) : RSisElement(rocaj) {}
  ~RSinhronizator() override;

  // Signals or releases the object.
  virtual T_REZULTAT Sprosti() = 0;
  // 0 signalled; 1 a mutex whose owner ended without releasing it (now the
  // caller's); NAP_CAS_POTEKEL when the limit passed.
  virtual T_REZULTAT Cakaj(DWORD milisekunde);
};

class RDogodek : public RSinhronizator {
 public:
  // Flag bits of the constructor.
  static constexpr int SPROZEN = 1;
  static constexpr int ROCNA_PONASTAVITEV = 2;

  // An unnamed event; a creation failure leaves the handle 0.
  explicit RDogodek(int zastavice = 0);
  // Adopts an existing event.
  explicit RDogodek(HANDLE rocaj) : RSinhronizator(rocaj) {}

  T_REZULTAT Sprosti() override;
  // Lets the threads waiting now through and leaves the event unsignalled.
  T_REZULTAT Utripni();
  T_REZULTAT Ponastavi();
};

// The system's lock: re-entrant for its owner thread, which releases it as
// often as it took it.
class RNevarenOdsek : public RSinhronizator {
 public:
  RNevarenOdsek();
  T_REZULTAT Sprosti() override;
};

// Auto-reset waitable timer.
class RCasomer : public RSinhronizator {
 public:
  RCasomer();
  ~RCasomer() override;

  T_REZULTAT Zapri() override;
  T_REZULTAT Sprosti() override;
  // Called with the expiry time (UTC, 100-nanosecond units since 1601) on
  // the thread that armed the timer, while it waits alertably.
  virtual void Sprozen(LONGLONG cas);

  // Arms once: t < 0 a delay of -t ms, t >= 0 an absolute UTC time in ms
  // since 1 January 1601.
  T_REZULTAT NastaviZamik(LONGLONG t);
  T_REZULTAT Preklici();
};

// Watches a folder for changes.
class RNadzornikImenika : public RSinhronizator {
 public:
  RNadzornikImenika() = default;
  ~RNadzornikImenika() override;

  // Starts watching `imenik` (and its subfolders when `poddrevo` is set) for
  // the changes of `filter` (FILE_NOTIFY_CHANGE_... bits of platform/sync.h);
  // a watch held before is closed first.
  T_REZULTAT Odpri(const char16_t* imenik, BYTE poddrevo, DWORD filter);
  T_REZULTAT Zapri() override;
  // Asks for the next change.
  T_REZULTAT Sprosti() override;
};

// Releases a semaphore by one count.
T_REZULTAT SprostiSemafor(HANDLE rocaj);

// Holds an object for the extent of a scope.
class RCakalnik : public RElement {
 public:
  explicit RCakalnik(RSinhronizator* objekt);
  RCakalnik(const RCakalnik&) = delete;
  RCakalnik& operator=(const RCakalnik&) = delete;
  ~RCakalnik() override;

  // The result of the wait in the constructor.
  T_REZULTAT DajRezultat() const { return m_Rezultat; }
  bool Drzi() const { return m_Stevec != 0; }

 private:
  RSinhronizator* m_Objekt;
  std::uint64_t m_Stevec;
  T_REZULTAT m_Rezultat;
};

// Holds several objects at once (all of them) or the first one that can be
// had (any).
class RMultiCakalnik : public RElement {
 public:
  RMultiCakalnik(RSinhronizator* const* objekti, DWORD stevilo, BYTE vsi = 1,
                 DWORD milisekunde = CAKAJ_NESKONCNO);
  RMultiCakalnik(const RMultiCakalnik&) = delete;
  RMultiCakalnik& operator=(const RMultiCakalnik&) = delete;
  ~RMultiCakalnik() override;

  // 0 or 1 (an abandoned mutex was among them) when held, else the error.
  T_REZULTAT DajRezultat() const { return m_Rezultat; }
  bool Drzi(DWORD indeks) const { return indeks < m_Stevilo && m_Drzi && m_Drzi[indeks] != 0; }

 private:
  RSinhronizator** m_Objekti = nullptr;
  HANDLE* m_Rocaji = nullptr;
  BYTE* m_Drzi = nullptr;
  DWORD m_Stevilo = 0;
  T_REZULTAT m_Rezultat = REZ_V_REDU;
};

// A thread whose body is Izvajaj. Destroying the object does not stop the
// thread: the owner waits for it (Cakaj) first.
class RNit : public RSinhronizator {
 public:
  RNit() = default;
  ~RNit() override;

  using RSisElement::Pripni;
  HANDLE Odpni() override;
  T_REZULTAT Zapri() override;
  // A thread cannot be signalled from outside: NAP_NI_PODPRTO.
  T_REZULTAT Sprosti() override;
  // Adopts a thread handle and its identifier.
  virtual T_REZULTAT Pripni(HANDLE rocaj, DWORD identifikator);
  // The thread body; the result is the thread's exit code.
  virtual DWORD Izvajaj(void* argument) = 0;

  // Starts a thread running Izvajaj(argument); a stack size of 0 is the
  // default. A handle still held is closed first (the thread goes on).
  T_REZULTAT Zacni(void* argument, DWORD velikostSklada);
  virtual T_REZULTAT Zacni();
  // Starts the thread with a T_ZAGONNITI record as the argument and returns
  // once the body has set the record's event (or has ended).
  T_REZULTAT ZacniInPocakaj();

  // STILL_ACTIVE (259) while the thread runs.
  T_REZULTAT DajIzhodnoKodo(DWORD* koda);
  // Forced termination would leave locks and the heap broken:
  // always NAP_NI_PODPRTO.
  T_REZULTAT Prekini();

  DWORD DajIdentifikator() const { return m_Identifikator; }

 protected:
  DWORD m_Identifikator = 0;
};

// The argument ZacniInPocakaj gives the thread body: the body copies what it
// needs and then sets the event (plat::SetEvent); the record is gone once
// ZacniInPocakaj has returned.
struct T_ZAGONNITI {
  HANDLE Dogodek;
  DWORD Vrednost;
};

// A thread that waits for its own timer and then runs Sprozi. The owner
// starts it, then arms the timer (Casomer().NastaviZamik).
class RCasovnaPast : public RNit {
 public:
  using RNit::Zacni;
  T_REZULTAT Zacni() override;
  DWORD Izvajaj(void* argument) override;
  // The action; its result is the exit code.
  virtual DWORD Sprozi(void* argument);

  // Asks the thread to end without the action, and wakes it.
  T_REZULTAT Ustavi();

  RCasomer& Casomer() { return m_Casomer; }

 protected:
  RCasomer m_Casomer;
  // Set by the owner while the thread reads it.
  std::atomic<BYTE> m_Ustavi{0};
};
