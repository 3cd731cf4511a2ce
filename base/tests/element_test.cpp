/*
 * Tests RElement's virtual destruction and RSisElement's ownership of a platform handle, using
 * fake kernel objects from the platform test layer. Handles come from InsertHandle, and
 * FailNextCall arms the next CloseHandle or DuplicateHandle to fail with a chosen last error. The
 * tests check three things: Zapri returns REZ_NI_DELA and makes no call when no handle is held;
 * Odpni gives the handle up while Pripni replaces it without closing; and failures map to result
 * codes.
 */
#include <gtest/gtest.h>

#include "base/element.h"
#include "platform/fault_injection.h"
#include "platform/handles.h"
#include "platform/last_error.h"

namespace {

// An empty kernel object, only so that a handle has something to refer to.
struct Prazen : plat::KernelObject {};

HANDLE NovRocaj() { return plat::InsertHandle(std::make_shared<Prazen>()); }

// Records its destruction in a flag owned by the test.
struct Izbrisljiv : RElement {
  explicit Izbrisljiv(bool* izbrisan) : izbrisan_(izbrisan) {}
  ~Izbrisljiv() override { *izbrisan_ = true; }
  bool* izbrisan_;
};

TEST(RElement, DeletesThroughTheRoot) {
  bool izbrisan = false;
  RElement* e = new Izbrisljiv(&izbrisan);
  delete e;
  EXPECT_TRUE(izbrisan);
}

TEST(RSisElement, ZapriWithoutAHandleIsANoteAndNoCall) {
  RSisElement e;
  EXPECT_EQ(e.Rocaj(), INVALID_HANDLE_VALUE);
  plat::test::FailNextCall(plat::CallKind::CloseHandle, 5);
  // With no handle, Zapri makes no platform call, so the armed CloseHandle fault stays pending.
  EXPECT_EQ(e.Zapri(), REZ_NI_DELA);
  // A null handle also counts as no handle.
  e.Pripni(nullptr);
  EXPECT_EQ(e.Zapri(), REZ_NI_DELA);

  const std::size_t odprtih = plat::OpenHandleCount();
  e.Pripni(NovRocaj());
  EXPECT_EQ(e.Zapri(), NAP_DOSTOP);  // the fault was still armed: no call was made before
  // The failed close kept the handle, so the second Zapri really closes it.
  EXPECT_EQ(e.Zapri(), REZ_V_REDU);
  EXPECT_EQ(e.Zapri(), REZ_NI_DELA);
  // The open-handle count is back where it was, so nothing leaked.
  EXPECT_EQ(plat::OpenHandleCount(), odprtih);
}

TEST(RSisElement, OdpniHandsTheHandleOverAndPripniDoesNotClose) {
  RSisElement e(NovRocaj());
  // After Odpni the caller owns h and must close it, as the test does at the end.
  HANDLE h = e.Odpni();
  EXPECT_EQ(e.Zapri(), REZ_NI_DELA);
  EXPECT_NE(plat::LookupHandle(h), nullptr);

  e.Pripni(h);
  HANDLE drugi = NovRocaj();
  e.Pripni(drugi);
  EXPECT_NE(plat::LookupHandle(h), nullptr);  // replaced, not closed
  EXPECT_EQ(e.Zapri(), REZ_V_REDU);
  EXPECT_TRUE(plat::CloseHandle(h));
}

TEST(RSisElement, FailuresMapTheLastErrorOrTheOperationsDefault) {
  RSisElement e(NovRocaj());
  plat::test::FailNextCall(plat::CallKind::CloseHandle, 6);
  // Last error 6 maps to NAP_NEVELJAVEN_ROCAJ; with no last error set, the operation's own code
  // NAP_ZAPIRANJE is returned.
  EXPECT_EQ(e.Zapri(), NAP_NEVELJAVEN_ROCAJ);
  plat::test::FailNextCall(plat::CallKind::CloseHandle, 0);  // no last error set
  EXPECT_EQ(e.Zapri(), NAP_ZAPIRANJE);
  EXPECT_TRUE(e.ImaRocaj());

  HANDLE kopija = nullptr;
  // A nonzero first argument asks for an inheritable duplicate.
  ASSERT_EQ(e.Podvoji(1, &kopija), REZ_V_REDU);
  EXPECT_TRUE(plat::IsInheritable(kopija));
  EXPECT_TRUE(plat::CloseHandle(kopija));
  plat::test::FailNextCall(plat::CallKind::DuplicateHandle, 1234);
  EXPECT_EQ(e.Podvoji(0, &kopija), NAP_PODVAJANJE);
  // An unmapped error such as 1234 gives NAP_PODVAJANJE, and the output handle is set to
  // INVALID_HANDLE_VALUE.
  EXPECT_EQ(kopija, INVALID_HANDLE_VALUE);
  EXPECT_EQ(e.Zapri(), REZ_V_REDU);
}

}  // namespace
