// Result codes of the base library (facility 0x000) and the mapping of
// Win32 error numbers onto them.
#pragma once

#include <cstdint>

#include "platform/types.h"

using T_REZULTAT = std::int32_t;

// Spells a code given as its unsigned bit pattern.
constexpr T_REZULTAT Rezultat(std::uint32_t bits) { return static_cast<T_REZULTAT>(bits); }

constexpr bool JeNapaka(T_REZULTAT r) { return r < 0; }

// Notes: success with something to say.
inline constexpr T_REZULTAT REZ_V_REDU = 0;
inline constexpr T_REZULTAT REZ_NI_DELA = 1;          // nothing to do; abandoned mutex on a wait
inline constexpr T_REZULTAT REZ_PRETVORJENO = 4;      // converted or cut to fit
inline constexpr T_REZULTAT REZ_NIC_DODELJENO = 8;    // nothing allocated, nothing freed

// Errors the base library returns by itself.
inline constexpr T_REZULTAT NAP_VTICNICE = Rezultat(0x80000001);
inline constexpr T_REZULTAT NAP_POMNILNIK = Rezultat(0x80000006);
inline constexpr T_REZULTAT NAP_VRSTA_VREDNOSTI = Rezultat(0x80000022);
inline constexpr T_REZULTAT NAP_CAS_POTEKEL = Rezultat(0x80000023);
inline constexpr T_REZULTAT NAP_NI_DATOTEKE = Rezultat(0x80000045);
inline constexpr T_REZULTAT NAP_RAZLICICA_OS = Rezultat(0x80000057);
inline constexpr T_REZULTAT NAP_KONEC_PODATKOV = Rezultat(0x8000005F);

// Defaults of the wrapped operations: the code of an unlisted error.
inline constexpr T_REZULTAT NAP_BRANJE = Rezultat(0x80000004);
inline constexpr T_REZULTAT NAP_PISANJE = Rezultat(0x80000005);
inline constexpr T_REZULTAT NAP_ODPIRANJE = Rezultat(0x80000007);
inline constexpr T_REZULTAT NAP_ZAPIRANJE = Rezultat(0x80000008);
inline constexpr T_REZULTAT NAP_CAKANJE = Rezultat(0x8000000A);
inline constexpr T_REZULTAT NAP_SPROSCANJE = Rezultat(0x8000000B);
inline constexpr T_REZULTAT NAP_PRAZNJENJE = Rezultat(0x8000000F);
inline constexpr T_REZULTAT NAP_POVEZOVANJE = Rezultat(0x80000011);
inline constexpr T_REZULTAT NAP_RAZRESEVANJE = Rezultat(0x80000014);
inline constexpr T_REZULTAT NAP_NASTEVANJE_KLJUCEV = Rezultat(0x80000019);
inline constexpr T_REZULTAT NAP_USTVARJANJE = Rezultat(0x8000001B);
inline constexpr T_REZULTAT NAP_USTAVLJANJE = Rezultat(0x8000001F);
inline constexpr T_REZULTAT NAP_BRISANJE_VREDNOSTI = Rezultat(0x80000021);
inline constexpr T_REZULTAT NAP_PONASTAVLJANJE = Rezultat(0x80000025);
inline constexpr T_REZULTAT NAP_PULZ = Rezultat(0x80000026);
inline constexpr T_REZULTAT NAP_ODPIRANJE_UPRAVITELJA = Rezultat(0x80000035);
inline constexpr T_REZULTAT NAP_USTVARJANJE_SERVISA = Rezultat(0x8000003E);
inline constexpr T_REZULTAT NAP_ODPIRANJE_SERVISA = Rezultat(0x8000003F);
inline constexpr T_REZULTAT NAP_BRISANJE_SERVISA = Rezultat(0x80000040);
inline constexpr T_REZULTAT NAP_PODVAJANJE = Rezultat(0x8000004F);
inline constexpr T_REZULTAT NAP_IME_MODULA = Rezultat(0x80000050);
inline constexpr T_REZULTAT NAP_UPRAVLJANJE_SERVISA = Rezultat(0x80000054);
inline constexpr T_REZULTAT NAP_SPOROCILO_NITI = Rezultat(0x80000059);
inline constexpr T_REZULTAT NAP_ZAUSTAVITEV_VTICNICE = Rezultat(0x80000061);
inline constexpr T_REZULTAT NAP_NASTAVITEV_CASOVNIKA = Rezultat(0x80000062);
inline constexpr T_REZULTAT NAP_IZHODNA_KODA = Rezultat(0x80000067);
inline constexpr T_REZULTAT NAP_NASTAVITEV_SERVISA = Rezultat(0x8000006D);

// Some codes of the table, for callers that compare with them.
inline constexpr T_REZULTAT NAP_NEVELJAVEN_PARAMETER = Rezultat(0x80000003);
inline constexpr T_REZULTAT NAP_NEVELJAVEN_ROCAJ = Rezultat(0x80000038);
inline constexpr T_REZULTAT NAP_ZE_OBSTAJA = Rezultat(0x8000003C);
inline constexpr T_REZULTAT NAP_DOSTOP = Rezultat(0x80000042);
inline constexpr T_REZULTAT NAP_NI_PODPRTO = Rezultat(0x80000043);
inline constexpr T_REZULTAT NAP_NI_POTI = Rezultat(0x80000046);
inline constexpr T_REZULTAT NAP_SOUPORABA = Rezultat(0x8000004A);
inline constexpr T_REZULTAT NAP_ZAKLEP = Rezultat(0x8000004C);
inline constexpr T_REZULTAT NAP_DISK_POLN = Rezultat(0x8000004D);
inline constexpr T_REZULTAT NAP_NI_VIRA = Rezultat(0x8000005A);

// Maps a Win32 error number (or a cryptography HRESULT) onto a base-library
// code: 0 gives 0, a listed number its code, anything else `privzeto`.
T_REZULTAT PretvoriNapako(DWORD napaka, T_REZULTAT privzeto);

// The result of a wrapped system call that failed: the calling thread's last
// error mapped with `privzeto`. A failure never reads as success: when the
// mapping is not an error (no last error was set), the default is returned.
T_REZULTAT NapakaSistema(T_REZULTAT privzeto);
