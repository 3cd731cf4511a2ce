// Implementation of IUnknown for the component classes of a library: a
// table of the interfaces a class answers, reference counting, creation
// with an optional outer unknown (aggregation), a final construction that
// may fail and a final release, and the count of module locks that tells
// DllCanUnloadNow whether objects of the library are alive.
//
// A class derives from its interfaces and from ComObjectRoot, lists its
// interfaces in a static table and leaves IUnknown to the wrappers:
//
//   class Counter : public ICounter, public plat::ComObjectRoot {
//    public:
//     static constexpr plat::ComInterfaceEntry kInterfaces[] = {
//         plat::ComEntry<Counter, ICounter>(IID_ICounter)};
//     HRESULT FinalConstruct();   // optional
//     void FinalRelease();        // optional
//   };
//   plat::ComCreateInstance<Counter>(outer, iid, &object);
//
// The first entry also answers IID_IUnknown. Objects may be called from any
// thread: the counts are atomic.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#include "platform/com/com.h"

namespace plat {

// The lock count of the library (or program) that includes this header.
// Every object made by the wrappers below holds one lock while it lives,
// and IClassFactory::LockServer adds or removes one.
class ComModule {
 public:
  LONG Lock() { return ++locks_; }
  LONG Unlock() { return --locks_; }
  LONG LockCount() const { return locks_; }
  // The answer of DllCanUnloadNow.
  HRESULT CanUnloadNow() const { return locks_ == 0 ? S_OK : S_FALSE; }

 private:
  std::atomic<LONG> locks_{0};
};

// One per shared object: libraries are built with hidden visibility, so
// this inline function's static is never shared between two of them.
inline ComModule& ThisComModule() {
  static ComModule module;
  return module;
}

// A row of a class's interface table: the identifier and the cast from the
// class to that interface.
struct ComInterfaceEntry {
  const IID* iid;
  void* (*cast)(void* object);
};

template <class T, class I>
void* ComCastTo(void* object) {
  return static_cast<I*>(static_cast<T*>(object));
}

template <class T, class I>
constexpr ComInterfaceEntry ComEntry(const IID& iid) {
  return {&iid, &ComCastTo<T, I>};
}

// The base of every component class: what the wrappers need besides the
// table, and the default final construction and release.
class ComObjectRoot {
 public:
  // Runs once the object is made and counted (with one reference held for
  // the time of the call); a failure deletes the object again.
  HRESULT FinalConstruct() { return S_OK; }
  // Runs before the object is deleted: after the last release, and also
  // after a failed FinalConstruct, so it must cope with a half-made object.
  void FinalRelease() {}

  // The outer unknown of an aggregated object, else null.
  IUnknown* OuterUnknown() const { return outer_; }

 protected:
  ComObjectRoot() = default;
  ~ComObjectRoot() = default;

  // Looks `iid` up in the table of T; the interface found is not counted.
  template <class T>
  static void* FindInterface(T* object, REFIID iid) {
    const auto& table = T::kInterfaces;
    if (iid == IID_IUnknown) return table[0].cast(object);
    for (const ComInterfaceEntry& entry : table) {
      if (*entry.iid == iid) return entry.cast(object);
    }
    return nullptr;
  }

  std::atomic<ULONG> references_{0};
  IUnknown* outer_ = nullptr;

  template <class>
  friend class ComObject;
  template <class>
  friend class ComAggObject;
};

// A plain object of class T: IUnknown is its own.
template <class T>
class ComObject final : public T {
 public:
  ComObject() { ThisComModule().Lock(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = ComObjectRoot::FindInterface<T>(this, iid);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++this->references_; }
  ULONG Release() override {
    ULONG left = --this->references_;
    if (left == 0) Destroy();
    return left;
  }

  // A new object with no reference yet, its FinalConstruct done: the caller
  // takes the first reference (AddRef or QueryInterface).
  static HRESULT CreateInstance(ComObject** made) {
    if (!made) return E_POINTER;
    *made = nullptr;
    auto* object = new (std::nothrow) ComObject;
    if (!object) return E_OUTOFMEMORY;
    ++object->references_;
    HRESULT hr = object->FinalConstruct();
    --object->references_;
    if (FAILED(hr)) {
      object->Destroy();
      return hr;
    }
    *made = object;
    return S_OK;
  }

 private:
  ~ComObject() { ThisComModule().Unlock(); }
  void Destroy() {
    this->FinalRelease();
    delete this;
  }
};

// An aggregated object of class T: the interfaces of T pass their IUnknown
// calls to the outer unknown; the object's own unknown (what creation
// returns) counts its life and answers for its interfaces.
template <class T>
class ComAggObject final : public IUnknown {
 public:
  explicit ComAggObject(IUnknown* outer) {
    contained_.outer_ = outer;
    ThisComModule().Lock();
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    *object = ComObjectRoot::FindInterface<T>(&contained_, iid);
    if (!*object) return E_NOINTERFACE;
    contained_.outer_->AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++contained_.references_; }
  ULONG Release() override {
    ULONG left = --contained_.references_;
    if (left == 0) Destroy();
    return left;
  }

  static HRESULT CreateInstance(IUnknown* outer, ComAggObject** made) {
    if (!made) return E_POINTER;
    *made = nullptr;
    if (!outer) return E_INVALIDARG;
    auto* object = new (std::nothrow) ComAggObject(outer);
    if (!object) return E_OUTOFMEMORY;
    // The outer object is still being made: FinalConstruct must not count
    // on it, so only the own count is raised for the call.
    ++object->contained_.references_;
    HRESULT hr = object->contained_.FinalConstruct();
    --object->contained_.references_;
    if (FAILED(hr)) {
      object->Destroy();
      return hr;
    }
    *made = object;
    return S_OK;
  }

  // The object inside (for the library's own use).
  T* Contained() { return &contained_; }

 private:
  class Inner final : public T {
   public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
      return this->outer_->QueryInterface(iid, object);
    }
    ULONG AddRef() override { return this->outer_->AddRef(); }
    ULONG Release() override { return this->outer_->Release(); }
  };

  ~ComAggObject() { ThisComModule().Unlock(); }
  void Destroy() {
    contained_.FinalRelease();
    delete this;
  }

  Inner contained_;
};

// Gives a new object's interface to the caller; an object that does not
// have it dies again.
template <class O>
HRESULT ComHandOver(O* made, REFIID iid, void** object) {
  made->AddRef();
  HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

// Creation as a class factory does it: with an outer unknown only the
// object's own unknown may be asked for.
template <class T>
HRESULT ComCreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) {
    if (iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    ComAggObject<T>* made = nullptr;
    HRESULT hr = ComAggObject<T>::CreateInstance(outer, &made);
    if (FAILED(hr)) return hr;
    return ComHandOver(made, iid, object);
  }
  ComObject<T>* made = nullptr;
  HRESULT hr = ComObject<T>::CreateInstance(&made);
  if (FAILED(hr)) return hr;
  return ComHandOver(made, iid, object);
}

// A class factory for T that lives as long as the library (a static
// object): its own references are not counted; LockServer locks the
// module.
template <class T>
class ComClassFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    return ComCreateInstance<T>(outer, iid, object);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      ThisComModule().Lock();
    } else {
      ThisComModule().Unlock();
    }
    return S_OK;
  }
};

}  // namespace plat
