// The component class template: interface table, counting, aggregation,
// final construction and release, module locks.
#include "platform/com/com_object.h"

#include <gtest/gtest.h>

namespace {

constexpr IID IID_IFirst = {0x7C1D0A10, 0x1111, 0x4A00, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID IID_ISecond = {0x7C1D0A11, 0x1111, 0x4A00, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID IID_IOther = {0x7C1D0A12, 0x1111, 0x4A00, {1, 2, 3, 4, 5, 6, 7, 8}};

class IFirst : public IUnknown {
 public:
  virtual int First() = 0;

 protected:
  ~IFirst() = default;
};

class ISecond : public IUnknown {
 public:
  virtual int Second() = 0;

 protected:
  ~ISecond() = default;
};

// What the objects did, for the checks.
struct Journal {
  int constructed = 0;
  int finalReleased = 0;
  int destroyed = 0;
  HRESULT failWith = S_OK;
  ULONG countDuringConstruct = 0;
};
Journal g_journal;

class Sample : public IFirst, public ISecond, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<Sample, IFirst>(IID_IFirst), plat::ComEntry<Sample, ISecond>(IID_ISecond)};

  HRESULT FinalConstruct() {
    ++g_journal.constructed;
    g_journal.countDuringConstruct = references_;
    resource_ = new int(7);  // released by FinalRelease, also after a failure
    return g_journal.failWith;
  }
  void FinalRelease() {
    ++g_journal.finalReleased;
    delete resource_;
    resource_ = nullptr;
  }
  int First() override { return 1; }
  int Second() override { return 2; }

 protected:
  ~Sample() { ++g_journal.destroyed; }

 private:
  int* resource_ = nullptr;
};

// An outer object that aggregates a Sample and answers ISecond through it.
class Outer final : public IUnknown {
 public:
  HRESULT Make() { return plat::ComCreateInstance<Sample>(this, IID_IUnknown, reinterpret_cast<void**>(&inner_)); }
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    if (iid == IID_ISecond) return inner_->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  void Drop() { inner_->Release(); }

  ULONG references = 1;

 private:
  IUnknown* inner_ = nullptr;
};

class ComObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = Journal{}; }
};

TEST_F(ComObjectTest, PlainObjectAnswersItsTableAndDiesOnLastRelease) {
  LONG locks = plat::ThisComModule().LockCount();
  IFirst* first = nullptr;
  ASSERT_EQ(plat::ComCreateInstance<Sample>(nullptr, IID_IFirst, reinterpret_cast<void**>(&first)), S_OK);
  EXPECT_EQ(g_journal.countDuringConstruct, 1u);
  EXPECT_EQ(plat::ThisComModule().LockCount(), locks + 1);
  EXPECT_EQ(plat::ThisComModule().CanUnloadNow(), locks + 1 == 0 ? S_OK : S_FALSE);
  EXPECT_EQ(first->First(), 1);

  ISecond* second = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_ISecond, reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_EQ(second->Second(), 2);
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a)), S_OK);
  ASSERT_EQ(second->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b)), S_OK);
  EXPECT_EQ(a, b);  // one identity whatever it is asked through
  void* other = &a;
  EXPECT_EQ(first->QueryInterface(IID_IOther, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(first->QueryInterface(IID_IFirst, nullptr), E_POINTER);

  a->Release();
  b->Release();
  second->Release();
  EXPECT_EQ(g_journal.finalReleased, 0);
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(g_journal.finalReleased, 1);
  EXPECT_EQ(g_journal.destroyed, 1);
  EXPECT_EQ(plat::ThisComModule().LockCount(), locks);
}

TEST_F(ComObjectTest, FailedConstructionReleasesWhatItOpened) {
  LONG locks = plat::ThisComModule().LockCount();
  g_journal.failWith = E_FAIL;
  void* object = &g_journal;
  EXPECT_EQ(plat::ComCreateInstance<Sample>(nullptr, IID_IFirst, &object), E_FAIL);
  EXPECT_EQ(object, nullptr);
  // The resource FinalConstruct made is gone (the leak checker would say so).
  EXPECT_EQ(g_journal.finalReleased, 1);
  EXPECT_EQ(g_journal.destroyed, 1);
  EXPECT_EQ(plat::ThisComModule().LockCount(), locks);

  Outer outer;
  EXPECT_EQ(outer.Make(), E_FAIL);
  EXPECT_EQ(g_journal.finalReleased, 2);
  EXPECT_EQ(outer.references, 1u);
}

TEST_F(ComObjectTest, UnknownInterfaceDestroysTheNewObject) {
  void* object = nullptr;
  EXPECT_EQ(plat::ComCreateInstance<Sample>(nullptr, IID_IOther, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(g_journal.destroyed, 1);
}

TEST_F(ComObjectTest, AggregatedObjectCountsThroughItsOuter) {
  void* object = nullptr;
  Outer outer;
  // Only the own unknown may be asked for when aggregating.
  EXPECT_EQ(plat::ComCreateInstance<Sample>(&outer, IID_IFirst, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(g_journal.constructed, 0);

  ASSERT_EQ(outer.Make(), S_OK);
  EXPECT_EQ(outer.references, 1u);  // making it did not count the outer
  ISecond* second = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_ISecond, reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_EQ(outer.references, 2u);
  EXPECT_EQ(second->Second(), 2);
  // Asked for IUnknown, an inner interface gives the outer identity.
  IUnknown* identity = nullptr;
  ASSERT_EQ(second->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, static_cast<IUnknown*>(&outer));
  identity->Release();
  second->Release();
  EXPECT_EQ(outer.references, 1u);
  EXPECT_EQ(g_journal.destroyed, 0);
  outer.Drop();
  EXPECT_EQ(g_journal.finalReleased, 1);
  EXPECT_EQ(g_journal.destroyed, 1);
}

TEST_F(ComObjectTest, FactoryCreatesAndLocksTheModule) {
  plat::ComClassFactory<Sample> factory;
  LONG locks = plat::ThisComModule().LockCount();
  EXPECT_EQ(factory.LockServer(TRUE), S_OK);
  EXPECT_EQ(plat::ThisComModule().LockCount(), locks + 1);
  EXPECT_EQ(factory.LockServer(FALSE), S_OK);
  IFirst* first = nullptr;
  ASSERT_EQ(factory.CreateInstance(nullptr, IID_IFirst, reinterpret_cast<void**>(&first)), S_OK);
  EXPECT_EQ(plat::ThisComModule().LockCount(), locks + 1);
  first->Release();
  EXPECT_EQ(plat::ThisComModule().CanUnloadNow(), locks == 0 ? S_OK : S_FALSE);
}

}  // namespace
