/*
 * Implements the TCP client stream over the platform's socket calls, plus IPv4 name lookup and
 * building of address records. Each control method stores its result as the stream state through
 * Koncaj, so callers can read it later as well as from the return. Beri and Pisi loop until the
 * full count has moved, splitting large counts into chunks a signed 32-bit call accepts. Ustvari
 * must come before Povezi, and both before any transfer.
 */
#include "base/socket.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/rstring.h"

namespace {

// Each call takes a signed 32-bit count.
constexpr std::uint64_t kNajvecNaKlic = INT_MAX;

}  // namespace

T_REZULTAT RVticnica::Ustvari() {
  if (m_Vticnica != plat::INVALID_SOCKET) Zapri();
  const plat::SOCKET s = plat::socket(plat::kAfInet, plat::kSockStream, 0);
  if (s == plat::INVALID_SOCKET) return Koncaj(NapakaSistema(NAP_ODPIRANJE));
  m_Vticnica = s;
  return Koncaj(REZ_V_REDU);
}

T_REZULTAT RVticnica::Povezi(const plat::SOCKADDR_IN* naslov) {
  if (plat::connect(m_Vticnica, naslov, sizeof(plat::SOCKADDR_IN)) != 0)
    return Koncaj(NapakaSistema(NAP_POVEZOVANJE));
  return Koncaj(REZ_V_REDU);
}

T_REZULTAT RVticnica::Zaustavi() {
  if (plat::shutdown(m_Vticnica, plat::SD_BOTH) != 0)
    return Koncaj(NapakaSistema(NAP_ZAUSTAVITEV_VTICNICE));
  return Koncaj(REZ_V_REDU);
}

T_REZULTAT RVticnica::Zapri() {
  if (m_Vticnica == plat::INVALID_SOCKET) return Koncaj(REZ_NI_DELA);
  if (plat::closesocket(m_Vticnica) != 0) return Koncaj(NapakaSistema(NAP_ZAPIRANJE));
  m_Vticnica = plat::INVALID_SOCKET;
  return Koncaj(REZ_V_REDU);
}

std::uint64_t RVticnica::Beri(void* cilj, std::uint64_t n) {
  m_Stanje = REZ_V_REDU;
  auto* p = static_cast<char*>(cilj);
  std::uint64_t skupaj = 0;
  while (skupaj < n) {
    // The count is capped per call so the int cast cannot overflow; for n = 5,000,000,000 the
    // first call asks for 2,147,483,647 bytes.
    const int kos = static_cast<int>(std::min(n - skupaj, kNajvecNaKlic));
    const int prejeto = plat::recv(m_Vticnica, p + skupaj, kos, 0);
    if (prejeto < 0) {
      m_Stanje = NapakaSistema(NAP_BRANJE);
      break;
    }
    // A zero return is the peer's orderly close, so the loop stops short of n rather than spinning
    // on further empty reads.
    if (prejeto == 0) {
      m_Stanje = ZOSN_E_KONECPODATKOV;
      break;
    }
    skupaj += static_cast<std::uint64_t>(prejeto);
  }
  return skupaj;
}

std::uint64_t RVticnica::Pisi(const void* izvor, std::uint64_t n) {
  m_Stanje = REZ_V_REDU;
  const auto* p = static_cast<const char*>(izvor);
  std::uint64_t skupaj = 0;
  while (skupaj < n) {
    const int kos = static_cast<int>(std::min(n - skupaj, kNajvecNaKlic));
    const int poslano = plat::send(m_Vticnica, p + skupaj, kos, 0);
    if (poslano < 0) {
      m_Stanje = NapakaSistema(NAP_PISANJE);
      break;
    }
    skupaj += static_cast<std::uint64_t>(poslano);
  }
  return skupaj;
}

// Nothing is buffered by this class, so a flush only records success.
T_REZULTAT RVticnica::Izprazni() { return Koncaj(REZ_V_REDU); }

T_REZULTAT PoisciNaslovIPv4(const char16_t* ime, std::uint32_t* naslov) {
  std::uint32_t najden;
  bool uspeh;
  if (ime) {
    const RNizA ime1250(ime);
    uspeh = plat::GetHostAddressIPv4(ime1250.Podatki(), &najden);
  } else {
    uspeh = plat::GetHostAddressIPv4(nullptr, &najden);
  }
  if (!uspeh) return NapakaSistema(NAP_RAZRESEVANJE);
  *naslov = najden;
  return REZ_V_REDU;
}

plat::SOCKADDR_IN NaslovIPv4(std::uint32_t naslov, std::uint16_t vrata) {
  plat::SOCKADDR_IN zapis{};
  zapis.sin_family = plat::kAfInet;
  // The port is laid out high byte first whatever the host's byte order: port 8080 (0x1F90)
  // becomes bytes 0x1F, 0x90.
  const BYTE vrataOmrezno[2] = {static_cast<BYTE>(vrata >> 8), static_cast<BYTE>(vrata)};
  std::memcpy(&zapis.sin_port, vrataOmrezno, 2);
  // The address is stored unchanged, because the caller already gives it in network byte order.
  zapis.sin_addr = naslov;
  return zapis;
}
