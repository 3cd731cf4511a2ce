// TCP sockets over POSIX sockets, with the calls and error numbers of the
// original platform's sockets layer. A socket is a 64-bit number
// (INVALID_SOCKET when none); failures leave a WinSock error number
// (10061 connection refused, 11001 host not found, ...) as the last error,
// which WSAGetLastError reads.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace plat {

using SOCKET = std::uint64_t;
inline constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
inline constexpr int SOCKET_ERROR = -1;

inline constexpr int kAfInet = 2;
inline constexpr int kSockStream = 1;
inline constexpr int SD_RECEIVE = 0;
inline constexpr int SD_SEND = 1;
inline constexpr int SD_BOTH = 2;

// The WinSock error numbers the layer sets.
inline constexpr DWORD WSAEINTR = 10004;
inline constexpr DWORD WSAEACCES = 10013;
inline constexpr DWORD WSAEFAULT = 10014;
inline constexpr DWORD WSAEINVAL = 10022;
inline constexpr DWORD WSAEMFILE = 10024;
inline constexpr DWORD WSAEWOULDBLOCK = 10035;
inline constexpr DWORD WSAEINPROGRESS = 10036;
inline constexpr DWORD WSAEALREADY = 10037;
inline constexpr DWORD WSAENOTSOCK = 10038;
inline constexpr DWORD WSAEDESTADDRREQ = 10039;
inline constexpr DWORD WSAEMSGSIZE = 10040;
inline constexpr DWORD WSAEPROTOTYPE = 10041;
inline constexpr DWORD WSAENOPROTOOPT = 10042;
inline constexpr DWORD WSAEPROTONOSUPPORT = 10043;
inline constexpr DWORD WSAESOCKTNOSUPPORT = 10044;
inline constexpr DWORD WSAEOPNOTSUPP = 10045;
inline constexpr DWORD WSAEAFNOSUPPORT = 10047;
inline constexpr DWORD WSAEADDRINUSE = 10048;
inline constexpr DWORD WSAEADDRNOTAVAIL = 10049;
inline constexpr DWORD WSAENETDOWN = 10050;
inline constexpr DWORD WSAENETUNREACH = 10051;
inline constexpr DWORD WSAENETRESET = 10052;
inline constexpr DWORD WSAECONNABORTED = 10053;
inline constexpr DWORD WSAECONNRESET = 10054;
inline constexpr DWORD WSAENOBUFS = 10055;
inline constexpr DWORD WSAEISCONN = 10056;
inline constexpr DWORD WSAENOTCONN = 10057;
inline constexpr DWORD WSAESHUTDOWN = 10058;
inline constexpr DWORD WSAETIMEDOUT = 10060;
inline constexpr DWORD WSAECONNREFUSED = 10061;
inline constexpr DWORD WSAELOOP = 10062;
inline constexpr DWORD WSAENAMETOOLONG = 10063;
inline constexpr DWORD WSAEHOSTDOWN = 10064;
inline constexpr DWORD WSAEHOSTUNREACH = 10065;
inline constexpr DWORD WSAHOST_NOT_FOUND = 11001;
inline constexpr DWORD WSATRY_AGAIN = 11002;
inline constexpr DWORD WSANO_RECOVERY = 11003;
inline constexpr DWORD WSANO_DATA = 11004;

// An IPv4 socket address, laid out as the original's 16-byte record: the
// port and the address in network byte order.
struct SOCKADDR_IN {
  std::uint16_t sin_family;
  std::uint16_t sin_port;
  std::uint32_t sin_addr;
  std::uint8_t sin_zero[8];
};
static_assert(sizeof(SOCKADDR_IN) == 16);

// errno onto a WinSock number; anything without one gives kErrnoBase + errno.
DWORD WsaFromErrno(int error);
// A getaddrinfo result onto a WinSock number (EAI_SYSTEM reads errno).
DWORD WsaFromAddrInfo(int error);

DWORD WSAGetLastError();

// Sockets are close-on-exec. SOCKET_ERROR / INVALID_SOCKET on failure.
SOCKET socket(int family, int type, int protocol);
// Only AF_INET addresses of `length` 16 or more are taken. A connect
// interrupted by a signal is waited for, never started again.
int connect(SOCKET s, const void* address, int length);
// Both retry a call interrupted by a signal. send never raises SIGPIPE: a
// closed peer is an error of the call.
int recv(SOCKET s, void* buffer, int length, int flags);
int send(SOCKET s, const void* buffer, int length, int flags);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);

// The first IPv4 address of a host (a null name: this machine), in network
// byte order, through getaddrinfo; it stands in for the non-reentrant
// look-up of the original. False with the last error set.
bool GetHostAddressIPv4(const char* name, std::uint32_t* address);

}  // namespace plat
