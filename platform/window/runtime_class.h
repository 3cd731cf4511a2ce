// Classes that a template or a splitter makes by name: each such class
// carries a record with its name, its base's record and a maker, so a
// caller holding only the record can make an object of it and ask what it
// is. A class takes part with LYR_DYNCREATE in its body and
// LYR_IMPLEMENT_DYNCREATE beside its definitions.
#pragma once

#include "platform/types.h"

class CObject;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();  // null: not made by name
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class; null when the class has no maker.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* osnova) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  bool IsKindOf(const CRuntimeClass* razred) const { return GetRuntimeClass()->IsDerivedFrom(razred); }
  static const CRuntimeClass classCObject;
};

inline bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* osnova) const {
  for (const CRuntimeClass* r = this; r; r = r->m_pBaseClass)
    if (r == osnova) return true;
  return false;
}

inline const CRuntimeClass CObject::classCObject{"CObject", nullptr, nullptr};

#define RUNTIME_CLASS(razred) (&razred::class##razred)

// In the class's body (they leave the access public): a record only, or
// a record with a maker.
#define LYR_DYNAMIC(razred)                                          \
 public:                                                             \
  static const CRuntimeClass class##razred;                          \
  const CRuntimeClass* GetRuntimeClass() const override { return &class##razred; }
#define LYR_DYNCREATE(razred) \
  LYR_DYNAMIC(razred)         \
  static CObject* CreateObject();

// Beside the class's definitions, at namespace scope.
#define LYR_IMPLEMENT_DYNAMIC(razred, osnova) \
  const CRuntimeClass razred::class##razred{#razred, nullptr, RUNTIME_CLASS(osnova)};
#define LYR_IMPLEMENT_DYNCREATE(razred, osnova)          \
  CObject* razred::CreateObject() { return new razred; } \
  const CRuntimeClass razred::class##razred{#razred, &razred::CreateObject, RUNTIME_CLASS(osnova)};

// What a frame hands down while it makes its client: the view class to
// make, the document it shows, the template that made them.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};
