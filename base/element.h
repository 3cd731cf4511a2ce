// Roots of the base library's classes.
#pragma once

#include "base/result.h"
#include "platform/types.h"

// Root of every class of the library: deletion through it is safe.
class RElement {
 public:
  RElement() = default;
  RElement(const RElement&) = default;
  RElement& operator=(const RElement&) = default;
  virtual ~RElement();
};

// Owner of one system handle. 0 and all ones both mean "none"; this class's
// own destructor does not close the handle (owners for life close it in
// theirs, everyone else calls Zapri).
class RSisElement : public virtual RElement {
 public:
  explicit RSisElement(HANDLE rocaj = INVALID_HANDLE_VALUE) : m_Rocaj(rocaj) {}
  RSisElement(const RSisElement&) = delete;
  RSisElement& operator=(const RSisElement&) = delete;

  // Takes the handle as its own, without closing the one held before.
  virtual T_REZULTAT Pripni(HANDLE rocaj);
  // Returns the handle and forgets it; the caller owns it.
  virtual HANDLE Odpni();
  // Closes the handle: 1 when there is none.
  virtual T_REZULTAT Zapri();
  // Duplicates the handle within this process.
  virtual T_REZULTAT Podvoji(BYTE dedno, HANDLE* kopija);

  HANDLE Rocaj() const { return m_Rocaj; }
  bool ImaRocaj() const { return m_Rocaj != nullptr && m_Rocaj != INVALID_HANDLE_VALUE; }

 protected:
  HANDLE m_Rocaj;
};

// Anything whose buffered content can be written out.
class RIzpElement : public virtual RElement {
 public:
  virtual T_REZULTAT Izprazni() = 0;
};
