// The sockets layer over POSIX: the socket number is the descriptor, and
// every failure is turned into the WinSock number the callers' tables know.
#include "platform/sockets.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/fault_injection.h"
#include "platform/last_error.h"

namespace plat {

namespace {

// A SOCKET is the descriptor itself, so any value above INT_MAX cannot name one and fails with
// WSAENOTSOCK before any system call.
bool ToDescriptor(SOCKET s, int* fd) {
  if (s > static_cast<SOCKET>(INT_MAX)) {
    SetLastError(WSAENOTSOCK);
    return false;
  }
  *fd = static_cast<int>(s);
  return true;
}

// Returns SOCKET_ERROR so a caller can end with return Fail(errno) and leave the mapped WinSock
// number as the last error in one step.
int Fail(int error) {
  SetLastError(WsaFromErrno(error));
  return SOCKET_ERROR;
}

}  // namespace

DWORD WsaFromErrno(int error) {
  switch (error) {
    case EINTR: return WSAEINTR;
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case EBADF:
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    // Linux says EPIPE when this side has shut sending down or the peer
    // has gone; either way the connection takes no more data.
    case EPIPE:
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case ELOOP: return WSAELOOP;
    case ENAMETOOLONG: return WSAENAMETOOLONG;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    // An errno with no WinSock match comes back as kErrnoBase plus the errno, so it stays
    // recoverable; a negative value is clamped to add nothing.
    default: return kErrnoBase + static_cast<DWORD>(error < 0 ? 0 : error);
  }
}

DWORD WsaFromAddrInfo(int error) {
  switch (error) {
    case EAI_NONAME: return WSAHOST_NOT_FOUND;
#ifdef EAI_NODATA
    case EAI_NODATA: return WSANO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return WSANO_DATA;
#endif
    case EAI_AGAIN: return WSATRY_AGAIN;
    case EAI_MEMORY: return WSAENOBUFS;
    case EAI_FAMILY: return WSAEAFNOSUPPORT;
    // EAI_SYSTEM means the real cause is in errno, so this must run before anything else can
    // change errno.
    case EAI_SYSTEM: return WsaFromErrno(errno);
    default: return WSANO_RECOVERY;
  }
}

DWORD WSAGetLastError() { return GetLastError(); }

SOCKET socket(int family, int type, int protocol) {
  // Only IPv4 stream sockets are offered; the family is checked first, so a call with both a wrong
  // family and a wrong type reports WSAEAFNOSUPPORT.
  if (family != kAfInet || type != kSockStream) {
    SetLastError(family != kAfInet ? WSAEAFNOSUPPORT : WSAESOCKTNOSUPPORT);
    return INVALID_SOCKET;
  }
  if (detail::TakeFault(CallKind::Open)) return INVALID_SOCKET;
  // SOCK_CLOEXEC keeps the descriptor from passing into programs this process executes.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    Fail(errno);
    return INVALID_SOCKET;
  }
  return static_cast<SOCKET>(fd);
}

int connect(SOCKET s, const void* address, int length) {
  int fd;
  if (!ToDescriptor(s, &fd)) return SOCKET_ERROR;
  if (!address || length < static_cast<int>(sizeof(SOCKADDR_IN))) return Fail(EFAULT);
  SOCKADDR_IN record;
  // The caller's bytes are copied into a local record so the fields are read from a properly
  // aligned object whatever the buffer's alignment.
  std::memcpy(&record, address, sizeof record);
  if (record.sin_family != kAfInet) return Fail(EAFNOSUPPORT);
  if (detail::TakeFault(CallKind::Open)) return SOCKET_ERROR;
  sockaddr_in linux_address{};
  // The fields are moved one by one into the system's layout; port and address keep the byte order
  // the caller stored.
  linux_address.sin_family = AF_INET;
  linux_address.sin_port = record.sin_port;
  linux_address.sin_addr.s_addr = record.sin_addr;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&linux_address), sizeof linux_address) == 0)
    return 0;
  // On a blocking socket an interrupted connect keeps connecting in the background, so only EINTR
  // leads to the wait below; any other error is final.
  if (errno != EINTR) return Fail(errno);
  // The connection goes on in the background: wait for its outcome.
  pollfd p{fd, POLLOUT, 0};
  while (::poll(&p, 1, -1) < 0) {
    if (errno != EINTR) return Fail(errno);
  }
  int error = 0;
  socklen_t size = sizeof error;
  // Once the socket is writable, SO_ERROR holds the connection's outcome: zero for connected, else
  // the errno it failed with.
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) < 0) return Fail(errno);
  return error == 0 ? 0 : Fail(error);
}

int recv(SOCKET s, void* buffer, int length, int flags) {
  int fd;
  if (!ToDescriptor(s, &fd)) return SOCKET_ERROR;
  if (length < 0) return Fail(EINVAL);
  if (detail::TakeFault(CallKind::Read)) return SOCKET_ERROR;
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, static_cast<std::size_t>(length), flags);
    // Zero is returned as is, which recv uses for an orderly close by the peer; interrupted calls
    // are retried.
    if (n >= 0) return static_cast<int>(n);
    if (errno != EINTR) return Fail(errno);
  }
}

int send(SOCKET s, const void* buffer, int length, int flags) {
  int fd;
  if (!ToDescriptor(s, &fd)) return SOCKET_ERROR;
  if (length < 0) return Fail(EINVAL);
  if (detail::TakeFault(CallKind::Write)) return SOCKET_ERROR;
  for (;;) {
    const ssize_t n =
        ::send(fd, buffer, static_cast<std::size_t>(length), flags | MSG_NOSIGNAL);
    if (n >= 0) return static_cast<int>(n);
    if (errno != EINTR) return Fail(errno);
  }
}

int shutdown(SOCKET s, int how) {
  int fd;
  if (!ToDescriptor(s, &fd)) return SOCKET_ERROR;
  const int linux_how = how == SD_RECEIVE ? SHUT_RD : how == SD_SEND ? SHUT_WR : SHUT_RDWR;
  // An out-of-range how fails with WSAEINVAL before the fault hook or the system call; the mapping
  // above is used only for valid values.
  if (how < SD_RECEIVE || how > SD_BOTH) return Fail(EINVAL);
  if (detail::TakeFault(CallKind::Flush)) return SOCKET_ERROR;
  return ::shutdown(fd, linux_how) == 0 ? 0 : Fail(errno);
}

int closesocket(SOCKET s) {
  int fd;
  if (!ToDescriptor(s, &fd)) return SOCKET_ERROR;
  if (detail::TakeFault(CallKind::CloseHandle)) return SOCKET_ERROR;
  // Linux frees the descriptor even when close is interrupted: never again.
  if (::close(fd) == 0 || errno == EINTR) return 0;
  return Fail(errno);
}

bool GetHostAddressIPv4(const char* name, std::uint32_t* address) {
  char own[256];
  if (!name) {
    if (::gethostname(own, sizeof own) != 0) {
      Fail(errno);
      return false;
    }
    // gethostname need not terminate a name that fills the buffer, so the last byte is forced to
    // end it.
    own[sizeof own - 1] = '\0';
    name = own;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int result = ::getaddrinfo(name, nullptr, &hints, &found);
  if (result != 0) {
    SetLastError(WsaFromAddrInfo(result));
    return false;
  }
  // The first IPv4 entry wins and its address is returned in the stored byte order; the list is
  // freed on every path after a successful lookup.
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr) {
      *address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
      ::freeaddrinfo(found);
      return true;
    }
  }
  ::freeaddrinfo(found);
  // Resolution worked but yielded no IPv4 address, so the error matches what EAI_NODATA maps to.
  SetLastError(WSANO_DATA);
  return false;
}

}  // namespace plat
