// The registrar: runs registry scripts that say which keys and values a
// component adds on registration and takes away on unregistration, and
// writes a type library's keys.
//
// Script syntax:
//   HKCR { NoRemove CLSID { ForceRemove '%CLSID%' = s 'Jedro Class' {
//       InprocServer32 = s '%MODULE%' { val ThreadingModel = s 'Both' } } } }
// - roots: HKCR, HKCU, HKLM (or their long names), each with a braced body;
// - a key: [NoRemove | ForceRemove | Delete] name [= type 'data'] [{ body }];
//   its "= type 'data'" is the key's own default value;
// - a value: val name = type 'data'; types s (text), e (text with
//   environment references), d (32-bit number, decimal or 0x hex),
//   b (hex bytes), m (texts separated by \0);
// - names are bare words or quoted with '...', '' standing for one quote;
// - %NAME% is replaced by the value given with AddReplacement, inserted as it
//   stands and never scanned again; %% is one %. Replacement names ignore case.
//
// Registering: ForceRemove deletes the key with its subtree first, Delete
// only deletes it; every other key is created or opened and its values set.
// Unregistering: a NoRemove key stays, with its values, and its body is
// unregistered; any other key is deleted with its subtree. A key that is
// already missing is no error, so running either way twice is harmless.
// The whole script is read before anything is changed: a script in error
// changes nothing (DISP_E_EXCEPTION).
#pragma once

#include <string>
#include <vector>

#include "platform/com/com.h"

inline constexpr IID IID_IRegistrar = {0x23190A89, 0xC58E, 0x45CB,
                                       {0x89, 0x14, 0x3B, 0x00, 0xBE, 0x56, 0xC2, 0x40}};

class IRegistrar : public IUnknown {
 public:
  virtual HRESULT AddReplacement(LPCOLESTR name, LPCOLESTR value) = 0;
  virtual HRESULT ClearReplacements() = 0;
  virtual HRESULT StringRegister(LPCOLESTR script) = 0;
  virtual HRESULT StringUnregister(LPCOLESTR script) = 0;
  // A script kept as 8-bit text in code page 1250 (as resources keep them).
  virtual HRESULT ScriptRegister(const BYTE* text, DWORD size, BOOL doRegister) = 0;

 protected:
  ~IRegistrar() = default;
};

namespace plat {

// A new registrar with a reference for the caller.
LYRCOM_API HRESULT CreateRegistrar(IRegistrar** registrar);

struct TypeLibraryInterface {
  IID iid;
  std::u16string name;
};

struct TypeLibraryInfo {
  GUID libid;
  WORD majorVersion = 1;
  WORD minorVersion = 0;
  std::u16string helpString;  // "Tonjak 1.0 Type Library"
  std::u16string path;        // the file that holds the type library
  std::u16string helpFolder;  // empty: the path's folder
  std::vector<TypeLibraryInterface> interfaces;
};

// The type library's keys under HKEY_CLASSES_ROOT\TypeLib\{libid}\<version>
// and each interface's under HKEY_CLASSES_ROOT\Interface\{iid}.
LYRCOM_API HRESULT RegisterTypeLibraryKeys(const TypeLibraryInfo& info);
// Removes them; an interface key is removed only when it names this library.
LYRCOM_API HRESULT UnregisterTypeLibraryKeys(const TypeLibraryInfo& info);

}  // namespace plat
