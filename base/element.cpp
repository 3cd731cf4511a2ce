/*
 * Handles are passed in with Pripni and out with Odpni without closing anything, Zapri closes
 * through the platform layer and forgets the handle, and Podvoji duplicates it.
 */
#include "base/element.h"

#include "platform/handles.h"

RElement::~RElement() = default;

T_REZULTAT RSisElement::Pripni(HANDLE rocaj) {
  m_Rocaj = rocaj;
  return REZ_V_REDU;
}

HANDLE RSisElement::Odpni() {
  HANDLE rocaj = m_Rocaj;
  m_Rocaj = INVALID_HANDLE_VALUE;
  return rocaj;
}

T_REZULTAT RSisElement::Zapri() {
  if (!ImaRocaj()) return REZ_NI_DELA;
  if (!plat::CloseHandle(m_Rocaj)) return NapakaSistema(NAP_ZAPIRANJE);
  m_Rocaj = INVALID_HANDLE_VALUE;
  return REZ_V_REDU;
}

T_REZULTAT RSisElement::Podvoji(BYTE dedno, HANDLE* kopija) {
  if (!plat::DuplicateHandle(m_Rocaj, kopija, dedno != 0)) {
    // A failed duplicate leaves the caller's slot holding the no-handle value instead of whatever
    // it held before.
    if (kopija) *kopija = INVALID_HANDLE_VALUE;
    return NapakaSistema(NAP_PODVAJANJE);
  }
  return REZ_V_REDU;
}
