// A TCP client socket as a data stream: every stream routine works over a
// network connection. Reads and writes transfer the whole count unless the
// connection ends or fails. PoisciNaslovIPv4 resolves a host name.
#pragma once

#include <cstdint>

#include "base/result.h"
#include "base/stream.h"
#include "platform/sockets.h"
#include "platform/types.h"

class RVticnica : public RTokPodatkov {
 public:
  RVticnica() = default;
  RVticnica(const RVticnica&) = delete;
  RVticnica& operator=(const RVticnica&) = delete;
  // Does not close the socket; Zapri does.
  ~RVticnica() override = default;

  // A new IPv4 TCP socket (a socket still held is closed first); 0, or the
  // mapped error with default 0x80000007.
  T_REZULTAT Ustvari();
  // Connects to an IPv4 socket address record (16 bytes); 0, or the mapped
  // error with default 0x80000011.
  T_REZULTAT Povezi(const plat::SOCKADDR_IN* naslov);
  // Ends both directions; 0, or the mapped error with default 0x80000061.
  T_REZULTAT Zaustavi();
  // 1 without a socket; a failed close keeps the socket.
  T_REZULTAT Zapri() override;

  // All n bytes, or fewer with ZOSN_E_KONECPODATKOV when the peer closed,
  // or with the mapped error (default 0x80000004).
  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  // All n bytes, or fewer with the mapped error (default 0x80000005).
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  T_REZULTAT Izprazni() override;

  plat::SOCKET Vticnica() const { return m_Vticnica; }

 private:
  T_REZULTAT Koncaj(T_REZULTAT r) { return m_Stanje = r; }

  plat::SOCKET m_Vticnica = plat::INVALID_SOCKET;
};

// The first IPv4 address of a host (4 bytes in network byte order, as they
// stand in memory) into *naslov; a null name is this machine. On failure
// *naslov is untouched and the result is the mapped error with default
// 0x80000014.
T_REZULTAT PoisciNaslovIPv4(const char16_t* ime, std::uint32_t* naslov);

// An IPv4 socket address record from an address in network byte order and
// a port.
plat::SOCKADDR_IN NaslovIPv4(std::uint32_t naslov, std::uint16_t vrata);
