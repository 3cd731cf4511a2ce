// Identifiers in their "{8-4-4-4-12}" text form, and new random ones.
#include <sys/random.h>

#include <cstring>

#include "platform/com/com.h"

namespace plat {

namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

// Byte order of the text: Data1, Data2, Data3 as numbers, Data4 byte by byte.
void PutHex(WCHAR*& out, unsigned long long value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) *out++ = kDigits[(value >> shift) & 15];
}

bool GetHex(const WCHAR*& in, int digits, unsigned long long* value) {
  unsigned long long v = 0;
  for (int i = 0; i < digits; ++i) {
    WCHAR c = in[i];
    int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
            : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    if (d < 0) return false;  // also stops at the terminator
    v = v << 4 | static_cast<unsigned>(d);
  }
  in += digits;
  *value = v;
  return true;
}

}  // namespace

int StringFromGUID2(REFGUID guid, WCHAR* buffer, int size) {
  if (!buffer || size < 39) return 0;
  WCHAR* out = buffer;
  *out++ = u'{';
  PutHex(out, guid.Data1, 8);
  *out++ = u'-';
  PutHex(out, guid.Data2, 4);
  *out++ = u'-';
  PutHex(out, guid.Data3, 4);
  *out++ = u'-';
  for (int i = 0; i < 8; ++i) {
    if (i == 2) *out++ = u'-';
    PutHex(out, guid.Data4[i], 2);
  }
  *out++ = u'}';
  *out = 0;
  return 39;
}

std::u16string GuidText(REFGUID guid) {
  WCHAR buffer[39];
  StringFromGUID2(guid, buffer, 39);
  return buffer;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (!clsid) return E_INVALIDARG;
  if (!text) return CO_E_CLASSSTRING;
  const WCHAR* in = text;
  unsigned long long v;
  GUID g{};
  if (*in++ != u'{') return CO_E_CLASSSTRING;
  if (!GetHex(in, 8, &v)) return CO_E_CLASSSTRING;
  g.Data1 = static_cast<DWORD>(v);
  if (*in++ != u'-' || !GetHex(in, 4, &v)) return CO_E_CLASSSTRING;
  g.Data2 = static_cast<WORD>(v);
  if (*in++ != u'-' || !GetHex(in, 4, &v)) return CO_E_CLASSSTRING;
  g.Data3 = static_cast<WORD>(v);
  if (*in++ != u'-') return CO_E_CLASSSTRING;
  for (int i = 0; i < 8; ++i) {
    if (i == 2 && *in++ != u'-') return CO_E_CLASSSTRING;
    if (!GetHex(in, 2, &v)) return CO_E_CLASSSTRING;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  if (*in++ != u'}' || *in != 0) return CO_E_CLASSSTRING;
  *clsid = g;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
  HRESULT hr = CLSIDFromString(text, iid);
  return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) {
  if (!text) return E_INVALIDARG;
  *text = static_cast<WCHAR*>(CoTaskMemAlloc(39 * sizeof(WCHAR)));
  if (!*text) return E_OUTOFMEMORY;
  StringFromGUID2(clsid, *text, 39);
  return S_OK;
}

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_INVALIDARG;
  BYTE bytes[16];
  if (getrandom(bytes, sizeof bytes, 0) != sizeof bytes) return E_FAIL;
  // A version 4 (random) identifier.
  bytes[6] = static_cast<BYTE>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<BYTE>((bytes[8] & 0x3F) | 0x80);
  std::memcpy(&guid->Data1, bytes, 4);
  std::memcpy(&guid->Data2, bytes + 4, 2);
  std::memcpy(&guid->Data3, bytes + 6, 2);
  std::memcpy(guid->Data4, bytes + 8, 8);
  return S_OK;
}

}  // namespace plat
