// The library's registry key: opens or creates a key, reads values as text,
// as a number or as raw bytes into a stream, writes binary values, deletes
// values, lists sub-keys, flushes and closes.
//
// The key handle is the element's handle. An open key is closed when the
// object is destroyed, and opening over an open key closes the old one, so
// no way out of an owner's function leaks a key. One object is used by one
// thread at a time.
#pragma once

#include <cstdint>

#include "base/element.h"
#include "base/result.h"
#include "base/rstring.h"
#include "base/stream.h"
#include "platform/com/registry.h"

class RRegister : public virtual RSisElement, public virtual RIzpElement {
 public:
  RRegister() : RSisElement(nullptr) {}
  ~RRegister() override;

  // Opens the sub-key with the given access; default 0x80000007.
  T_REZULTAT Odpri(HKEY stars, const char16_t* podkljuc, REGSAM dostop);
  // Creates or opens the sub-key, non-volatile, with write access; default
  // 0x8000001B.
  T_REZULTAT Ustvari(HKEY stars, const char16_t* podkljuc);
  // Closes the key: 1 when none is open. The handle is forgotten whether or
  // not closing succeeded; default 0x80000008.
  T_REZULTAT Zapri() override;
  // A second handle to the same key (all access); `dedno` has no meaning here.
  T_REZULTAT Podvoji(BYTE dedno, HANDLE* kopija) override;
  // Flushes the key; default 0x8000000F.
  T_REZULTAT Izprazni() override;

  // The value as text: REG_SZ as it is (0), REG_MULTI_SZ up to its first
  // zero (4), REG_EXPAND_SZ with environment references expanded (0),
  // REG_DWORD as an unsigned decimal number (4); another type 0x80000022.
  // A missing value gives 0x80000045. After a failure the text is unusable.
  T_REZULTAT BeriNiz(const char16_t* ime, RNizU& niz);
  // The value as a number: REG_DWORD (0; exactly four bytes, else the read
  // error), REG_DWORD_BIG_ENDIAN (0), and text read as a number in the base
  // the text gives (4): a minus sign negates, an overflow without one gives
  // 0xFFFFFFFF; another type 0x80000022.
  T_REZULTAT BeriStevilo(const char16_t* ime, std::uint32_t& stevilo);
  // Writes the value's raw bytes to the stream; the stream's status.
  T_REZULTAT BeriVTok(const char16_t* ime, RTokPodatkov& tok);
  // Writes a REG_BINARY value; default 0x80000005.
  T_REZULTAT PisiVrednost(const char16_t* ime, const void* podatki, std::uint32_t velikost);
  // Deletes a value; default 0x80000021.
  T_REZULTAT BrisiVrednost(const char16_t* ime);
  // The name of the sub-key at the index; 0x8000001A past the last one
  // (the name then empty); default 0x80000019.
  T_REZULTAT NastejKljuce(std::uint32_t indeks, RNizU& ime);

  HKEY Kljuc() const { return reinterpret_cast<HKEY>(m_Rocaj); }

 private:
  // The value's type and size in bytes; the mapped error of the query.
  T_REZULTAT Poizvej(const char16_t* ime, DWORD* vrsta, DWORD* velikost);
};
