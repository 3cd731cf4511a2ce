/*
 * Translates system error codes, whether returned by platform calls or left as the thread's last
 * error, into the library's result codes. Any code that is not listed falls back to the caller's
 * default.
 */
#include "base/result.h"

#include "platform/last_error.h"

// A fixed table: 0 maps to success, and several system codes share one result (1, 22 and 50 all
// give 0x80000043). Any code not listed returns privzeto unchanged, even when privzeto is not an
// error.
T_REZULTAT PretvoriNapako(DWORD napaka, T_REZULTAT privzeto) {
  switch (napaka) {
    case 0: return REZ_V_REDU;
    case 1: return Rezultat(0x80000043);
    case 2: return Rezultat(0x80000045);
    case 3: return Rezultat(0x80000046);
    case 4: return Rezultat(0x80000047);
    case 5: return Rezultat(0x80000042);
    case 6: return Rezultat(0x80000038);
    case 8: return Rezultat(0x80000006);
    case 19: return Rezultat(0x80000048);
    case 21: return Rezultat(0x80000049);
    case 22: return Rezultat(0x80000043);
    case 23: return Rezultat(0x80000044);
    case 27: return Rezultat(0x8000004B);
    case 29: return Rezultat(0x80000005);
    case 30: return Rezultat(0x80000004);
    case 32: return Rezultat(0x8000004A);
    case 33: return Rezultat(0x8000004C);
    case 39: return Rezultat(0x8000004D);
    case 50: return Rezultat(0x80000043);
    case 52: return Rezultat(0x8000003C);
    case 87: return Rezultat(0x80000003);
    case 123: return Rezultat(0x80000039);
    case 183: return Rezultat(0x8000003C);
    case 259: return Rezultat(0x8000001A);
    case 1055: return Rezultat(0x8000004C);
    case 1056: return Rezultat(0x80000055);
    case 1057: return Rezultat(0x8000003D);
    case 1059: return Rezultat(0x8000003B);
    case 1060: return Rezultat(0x8000003A);
    case 1065: return Rezultat(0x80000037);
    case 1069: return Rezultat(0x80000056);
    case 1072: return Rezultat(0x80000053);
    case 1073: return Rezultat(0x8000003C);
    case 1444: return Rezultat(0x80000059);
    case 1814: return Rezultat(0x8000005A);
    case 10061: return Rezultat(0x80000063);
    case 12002: return Rezultat(0x80000023);
    case 12007: return Rezultat(0x80000014);
    case 0x8009000C: return Rezultat(0x8000005C);
    case 0x8009000E: return Rezultat(0x80000006);
    case 0x8009000F: return Rezultat(0x8000003C);
    case 0x80090016: return Rezultat(0x8000005E);
    case 0x80090019: return Rezultat(0x8000005D);
    case 0x8009001A: return Rezultat(0x8000005E);
    default: return privzeto;
  }
}

// Only an error result (negative) is kept. A last error of 0 maps to success and is replaced by
// privzeto, so a call that failed without setting the last error still reports privzeto.
T_REZULTAT NapakaSistema(T_REZULTAT privzeto) {
  T_REZULTAT r = PretvoriNapako(plat::GetLastError(), privzeto);
  return r < 0 ? r : privzeto;
}
