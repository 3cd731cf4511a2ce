/*
 * Wraps the platform's events, mutexes, waitable timers, change notifications, semaphores and
 * threads in classes that return T_REZULTAT. Each failed call goes through NapakaSistema with a
 * default code for that operation. RSinhronizator supplies the handle and the wait, and each
 * subclass supplies its own Sprosti, which the guards RCakalnik and RMultiCakalnik call in their
 * destructors for whatever their constructors acquired. RNit starts a thread through a heap start
 * record that the new thread frees before it runs the virtual Izvajaj. RCasovnaPast is such a
 * thread: it waits on its own RCasomer and runs Sprozi unless Ustavi set its stop flag first.
 */
#include "base/threads.h"

#include <cstdint>

#include "base/block.h"
#include "platform/handles.h"
#include "platform/last_error.h"
#include "platform/sync.h"

namespace {

// Maps the result of a wait on one or several objects.
T_REZULTAT RezultatCakanja(DWORD rezultat, DWORD stevilo) {
  // Signalled objects map to REZ_V_REDU and abandoned mutexes to REZ_NI_DELA; with stevilo 2,
  // WAIT_ABANDONED_0 + 1 gives REZ_NI_DELA. Any other value except a timeout is a failure, mapped
  // from the last error or given as NAP_CAKANJE when there is none.
  if (rezultat < plat::WAIT_OBJECT_0 + stevilo) return REZ_V_REDU;
  if (rezultat >= plat::WAIT_ABANDONED_0 && rezultat < plat::WAIT_ABANDONED_0 + stevilo) {
    return REZ_NI_DELA;
  }
  if (rezultat == plat::WAIT_TIMEOUT) return NAP_CAS_POTEKEL;
  return NapakaSistema(NAP_CAKANJE);
}

}  // namespace

// ---- RSinhronizator ------------------------------------------------------

RSinhronizator::~RSinhronizator() { RSisElement::Zapri(); }

T_REZULTAT RSinhronizator::Cakaj(DWORD milisekunde) {
  // A wait on one handle goes through the same mapping as a wait on several, with a count of 1.
  return RezultatCakanja(plat::WaitForSingleObject(m_Rocaj, milisekunde), 1);
}

// ---- RDogodek ------------------------------------------------------------

RDogodek::RDogodek(int zastavice)
    : RSinhronizator(plat::CreateEvent((zastavice & ROCNA_PONASTAVITEV) != 0,
                                       (zastavice & SPROZEN) != 0)) {}

T_REZULTAT RDogodek::Sprosti() {
  return plat::SetEvent(m_Rocaj) ? REZ_V_REDU : NapakaSistema(NAP_SPROSCANJE);
}

// Releases the threads waiting right now and leaves the event clear; if no thread is waiting,
// nothing is kept.
T_REZULTAT RDogodek::Utripni() {
  return plat::PulseEvent(m_Rocaj) ? REZ_V_REDU : NapakaSistema(NAP_PULZ);
}

T_REZULTAT RDogodek::Ponastavi() {
  return plat::ResetEvent(m_Rocaj) ? REZ_V_REDU : NapakaSistema(NAP_PONASTAVLJANJE);
}

// ---- RNevarenOdsek -------------------------------------------------------

RNevarenOdsek::RNevarenOdsek() : RSinhronizator(plat::CreateMutex(FALSE)) {}

T_REZULTAT RNevarenOdsek::Sprosti() {
  return plat::ReleaseMutex(m_Rocaj) ? REZ_V_REDU : NapakaSistema(NAP_SPROSCANJE);
}

// ---- RCasomer ------------------------------------------------------------

namespace {

// The completion routine the platform queues when the timer expires. Its context is the timer that
// armed it, and the two halves are joined into one 64-bit time; for example, visji 1 and nizji 5
// give 4294967301.
void KljukaCasomera(void* casomer, DWORD nizji, DWORD visji) {
  static_cast<RCasomer*>(casomer)->Sprozen(
      static_cast<LONGLONG>((static_cast<std::uint64_t>(visji) << 32) | nizji));
}

}  // namespace

// An auto-reset timer, created unset.
RCasomer::RCasomer() : RSinhronizator(plat::CreateWaitableTimer(FALSE)) {}

RCasomer::~RCasomer() { Zapri(); }

T_REZULTAT RCasomer::Zapri() {
  // Cancelling also drops a completion routine still queued for this object.
  if (ImaRocaj()) Preklici();
  return RSisElement::Zapri();
}

// A due time of -1 is a relative delay of one 100-nanosecond unit. The timer therefore expires at
// once, replaces any pending delay, and queues the completion routine like any other arming.
T_REZULTAT RCasomer::Sprosti() {
  return plat::SetWaitableTimer(m_Rocaj, -1, 0, &KljukaCasomera, this)
             ? REZ_V_REDU
             : NapakaSistema(NAP_SPROSCANJE);
}

void RCasomer::Sprozen(LONGLONG) {}

// A negative t is a relative delay and a positive t an absolute time, both in milliseconds; for
// example, -20 becomes -200000 units of 100 ns.
T_REZULTAT RCasomer::NastaviZamik(LONGLONG t) {
  // t in 100-nanosecond units must fit in 64 bits.
  constexpr LONGLONG kMeja = INT64_MAX / 10000;
  // Both signs are limited to INT64_MAX / 10000 so that t * 10000 cannot overflow; INT64_MIN and
  // INT64_MAX / 10000 + 1 are both rejected.
  if (t > kMeja || t < -kMeja) return NAP_NEVELJAVEN_PARAMETER;
  return plat::SetWaitableTimer(m_Rocaj, t * 10000, 0, &KljukaCasomera, this)
             ? REZ_V_REDU
             : NapakaSistema(NAP_NASTAVITEV_CASOVNIKA);
}

T_REZULTAT RCasomer::Preklici() {
  return plat::CancelWaitableTimer(m_Rocaj) ? REZ_V_REDU : NapakaSistema(NAP_USTAVLJANJE);
}

// ---- RNadzornikImenika ---------------------------------------------------

RNadzornikImenika::~RNadzornikImenika() { Zapri(); }

T_REZULTAT RNadzornikImenika::Odpri(const char16_t* imenik, BYTE poddrevo, DWORD filter) {
  // A watcher that is already open is closed first, so reopening never leaves an earlier
  // notification handle behind.
  if (ImaRocaj()) Zapri();
  m_Rocaj = plat::FindFirstChangeNotification(imenik, poddrevo != 0, filter);
  // The error is taken from the last error, with NAP_ODPIRANJE as the default.
  return ImaRocaj() ? REZ_V_REDU : NapakaSistema(NAP_ODPIRANJE);
}

T_REZULTAT RNadzornikImenika::Zapri() {
  // Even with no handle, the handle is set to INVALID_HANDLE_VALUE, so it reads that value after
  // any close.
  if (!ImaRocaj()) {
    m_Rocaj = INVALID_HANDLE_VALUE;
    return REZ_NI_DELA;
  }
  BOOL zaprt = plat::FindCloseChangeNotification(m_Rocaj);
  // The handle is cleared even when closing failed, so a later Zapri cannot close the same handle
  // twice.
  m_Rocaj = INVALID_HANDLE_VALUE;
  return zaprt ? REZ_V_REDU : NapakaSistema(NAP_ZAPIRANJE);
}

T_REZULTAT RNadzornikImenika::Sprosti() {
  // Re-arms the watcher for the next change; until that change comes, waits time out.
  return plat::FindNextChangeNotification(m_Rocaj) ? REZ_V_REDU : NapakaSistema(NAP_USTAVLJANJE);
}

// ---- semaphores ----------------------------------------------------------

T_REZULTAT SprostiSemafor(HANDLE rocaj) {
  // Adds one count; a release that would go past the semaphore's maximum fails.
  return plat::ReleaseSemaphore(rocaj, 1, nullptr) ? REZ_V_REDU : NapakaSistema(NAP_SPROSCANJE);
}

// ---- RCakalnik -----------------------------------------------------------

RCakalnik::RCakalnik(RSinhronizator* objekt) : m_Objekt(objekt), m_Stevec(0) {
  // m_Stevec counts the acquisitions still to be released. It stays 0 for a null object or a
  // failed wait, so the destructor then releases nothing.
  if (!m_Objekt) {
    m_Rezultat = NAP_NEVELJAVEN_PARAMETER;
    return;
  }
  m_Rezultat = m_Objekt->Cakaj(CAKAJ_NESKONCNO);
  // An abandoned mutex (REZ_NI_DELA) is not an error, so it counts as held and will be released.
  if (!JeNapaka(m_Rezultat)) m_Stevec = 1;
}

RCakalnik::~RCakalnik() {
  // One release per acquisition: a failed release is not retried, since it
  // would fail again the same way.
  for (; m_Stevec != 0; --m_Stevec) m_Objekt->Sprosti();
}

// ---- RMultiCakalnik ------------------------------------------------------

RMultiCakalnik::RMultiCakalnik(RSinhronizator* const* objekti, DWORD stevilo, BYTE vsi,
                               DWORD milisekunde) {
  // The count is also capped at the number of handles the platform allows in one wait.
  if (!objekti || stevilo == 0 || stevilo > plat::MAXIMUM_WAIT_OBJECTS) {
    m_Rezultat = NAP_NEVELJAVEN_PARAMETER;
    return;
  }
  for (DWORD i = 0; i < stevilo; ++i) {
    if (!objekti[i]) {
      m_Rezultat = NAP_NEVELJAVEN_PARAMETER;
      return;
    }
  }
  // The object pointers, their handles and the held flags are kept in three blocks sized to
  // stevilo.
  m_Objekti = static_cast<RSinhronizator**>(PrilagodiBlok(nullptr, stevilo * sizeof(*m_Objekti)));
  m_Rocaji = static_cast<HANDLE*>(PrilagodiBlok(nullptr, stevilo * sizeof(*m_Rocaji)));
  m_Drzi = static_cast<BYTE*>(PrilagodiBlok(nullptr, stevilo * sizeof(*m_Drzi)));
  if (!m_Objekti || !m_Rocaji || !m_Drzi) {
    m_Rezultat = NAP_POMNILNIK;
    return;
  }
  // Set only once all three blocks exist, because the destructor walks the arrays up to m_Stevilo.
  m_Stevilo = stevilo;
  for (DWORD i = 0; i < stevilo; ++i) {
    m_Objekti[i] = objekti[i];
    m_Rocaji[i] = objekti[i]->Rocaj();
    m_Drzi[i] = 0;
  }
  // vsi chooses between waiting for all objects and waiting for any one of them; a timeout of zero
  // only tries once.
  DWORD r = plat::WaitForMultipleObjects(stevilo, m_Rocaji, vsi != 0, milisekunde);
  m_Rezultat = RezultatCakanja(r, stevilo);
  if (JeNapaka(m_Rezultat)) return;
  // Waiting for all holds every object, while waiting for any holds only the index the result
  // names. When that object was abandoned, WAIT_ABANDONED_0 is subtracted first, so
  // WAIT_ABANDONED_0 + 1 marks object 1.
  if (vsi) {
    for (DWORD i = 0; i < stevilo; ++i) m_Drzi[i] = 1;
  } else {
    m_Drzi[r >= plat::WAIT_ABANDONED_0 ? r - plat::WAIT_ABANDONED_0 : r] = 1;
  }
}

RMultiCakalnik::~RMultiCakalnik() {
  // Releases only the objects marked as held, so a failed or timed-out wait releases nothing.
  for (DWORD i = 0; i < m_Stevilo; ++i) {
    if (m_Drzi[i]) {
      m_Objekti[i]->Sprosti();
      m_Drzi[i] = 0;
    }
  }
  SprostiBlok(m_Objekti);
  SprostiBlok(m_Rocaji);
  SprostiBlok(m_Drzi);
}

// ---- RNit ----------------------------------------------------------------

namespace {

// The start record, allocated for each Zacni, tells the new thread's entry which object to run and
// with which argument.
struct T_ZACETEKNITI {
  RNit* Objekt;
  void* Argument;
};

// Copies both fields and frees the record before the body runs, so the record never outlives the
// start.
DWORD ZacetekNiti(void* parameter) {
  auto* zapis = static_cast<T_ZACETEKNITI*>(parameter);
  RNit* objekt = zapis->Objekt;
  void* argument = zapis->Argument;
  SprostiBlok(zapis);
  return objekt->Izvajaj(argument);
}

}  // namespace

RNit::~RNit() { RNit::Zapri(); }

HANDLE RNit::Odpni() {
  // The identifier is cleared together with the handle it belongs to.
  m_Identifikator = 0;
  return RSisElement::Odpni();
}

T_REZULTAT RNit::Zapri() {
  m_Identifikator = 0;
  return RSisElement::Zapri();
}

T_REZULTAT RNit::Sprosti() { return NAP_NI_PODPRTO; }

// Takes the handle and identifier as given; any handle held before is not closed here.
T_REZULTAT RNit::Pripni(HANDLE rocaj, DWORD identifikator) {
  m_Rocaj = rocaj;
  m_Identifikator = identifikator;
  return REZ_V_REDU;
}

T_REZULTAT RNit::Zacni(void* argument, DWORD velikostSklada) {
  // The handle of an earlier thread would otherwise be lost; closing it does
  // not stop that thread. Not through the virtual Zapri: derived classes
  // clear their own state there.
  if (ImaRocaj()) plat::CloseHandle(m_Rocaj);
  m_Rocaj = INVALID_HANDLE_VALUE;
  m_Identifikator = 0;

  // Freed by the new thread in ZacetekNiti, or here when the thread is not created.
  auto* zapis = static_cast<T_ZACETEKNITI*>(PrilagodiBlok(nullptr, sizeof(T_ZACETEKNITI)));
  if (!zapis) return NapakaSistema(NAP_USTVARJANJE);
  zapis->Objekt = this;
  zapis->Argument = argument;
  // The platform writes the new thread's identifier into m_Identifikator.
  m_Rocaj = plat::CreateThread(velikostSklada, &ZacetekNiti, zapis, &m_Identifikator);
  if (!ImaRocaj()) {
    // The error is taken before the record is freed, so the last error it maps is the one from
    // thread creation.
    T_REZULTAT napaka = NapakaSistema(NAP_USTVARJANJE);
    SprostiBlok(zapis);
    return napaka;
  }
  return REZ_V_REDU;
}

T_REZULTAT RNit::Zacni() { return Zacni(nullptr, 0); }

T_REZULTAT RNit::ZacniInPocakaj() {
  // An auto-reset event, created unset; the body must set it through the record's Dogodek.
  RDogodek zagnana(0);
  if (!zagnana.ImaRocaj()) return NapakaSistema(NAP_USTVARJANJE);
  // On the heap, so that it can be left to the thread when the wait fails.
  auto* zapis = static_cast<T_ZAGONNITI*>(PrilagodiBlok(nullptr, sizeof(T_ZAGONNITI)));
  if (!zapis) return NapakaSistema(NAP_USTVARJANJE);
  zapis->Dogodek = zagnana.Rocaj();
  zapis->Vrednost = 0;
  T_REZULTAT r = Zacni(zapis, 0);
  if (JeNapaka(r)) {
    SprostiBlok(zapis);
    return r;
  }
  // The end of the thread counts too: a body that ended without setting the
  // event must not leave the caller waiting for ever.
  HANDLE cakaj[2] = {zagnana.Rocaj(), m_Rocaj};
  if (plat::WaitForMultipleObjects(2, cakaj, FALSE, plat::INFINITE) == plat::WAIT_FAILED) {
    // The body may still use the record and the event: both stay with it.
    T_REZULTAT napaka = NapakaSistema(NAP_CAKANJE);
    // Detaching the event keeps RDogodek's destructor from closing an event the body may still
    // set.
    zagnana.Odpni();
    return napaka;
  }
  // Freed once the event was set or the thread ended, so the body must copy what it needs before
  // it sets the event.
  SprostiBlok(zapis);
  return REZ_V_REDU;
}

T_REZULTAT RNit::DajIzhodnoKodo(DWORD* koda) {
  // The pointer is checked before the handle, so a null pointer gives NAP_NEVELJAVEN_PARAMETER
  // even for a closed thread.
  if (!koda) return NAP_NEVELJAVEN_PARAMETER;
  return plat::GetExitCodeThread(m_Rocaj, koda) ? REZ_V_REDU : NapakaSistema(NAP_IZHODNA_KODA);
}

T_REZULTAT RNit::Prekini() { return NAP_NI_PODPRTO; }

// ---- RCasovnaPast --------------------------------------------------------

T_REZULTAT RCasovnaPast::Zacni() {
  // The flag is cleared before starting, so a stop requested in an earlier run does not end this
  // one.
  m_Ustavi = 0;
  return RNit::Zacni(nullptr, 0);
}

DWORD RCasovnaPast::Izvajaj(void* argument) {
  // Blocks until the timer expires or Ustavi fires it.
  T_REZULTAT r = m_Casomer.Cakaj(CAKAJ_NESKONCNO);
  // A failed wait would fail again: the thread ends with the error as its code.
  if (JeNapaka(r)) return static_cast<DWORD>(r);
  // Without a stop request, the value Sprozi returns becomes the thread's exit code.
  if (m_Ustavi == 0) return Sprozi(argument);
  // Leaves the timer inactive after a stop.
  m_Casomer.Preklici();
  return 0xFFFFFFFF;
}

DWORD RCasovnaPast::Sprozi(void*) { return 0; }

T_REZULTAT RCasovnaPast::Ustavi() {
  // The flag is set before the timer fires, so the thread that wakes on the timer already sees the
  // stop.
  m_Ustavi = 1;
  return m_Casomer.Sprosti();
}
