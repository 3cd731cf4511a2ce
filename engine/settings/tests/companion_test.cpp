// The companion library's entry without a display: it refuses, with a
// line naming what is missing, a call without an application object and
// resources without one of the sheet's page templates, before it starts
// any toolkit.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/thread.h>

#include <memory>
#include <set>
#include <string>
#include <thread>

#include "engine/settings/companion.h"
#include "engine/settings/settings_model.h"
#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "uiext/win_app.h"

namespace {

PrikaziNastavitveTonjaka Vstop() {
  void* knjiznica = dlopen(LYR_TONJAK_NAST_PATH, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(knjiznica, nullptr) << dlerror();
  return knjiznica ? reinterpret_cast<PrikaziNastavitveTonjaka>(dlsym(knjiznica, kVstopSpremljevalke)) : nullptr;
}

// The four page templates, those in `brez` left out.
std::unique_ptr<plat::MemoryModule> Predloge(std::set<UINT> brez) {
  auto viri = std::make_unique<plat::MemoryModule>();
  for (UINT id : {IDD_NAST_ANALIZATOR, IDD_NAST_BESEDNIK, IDD_NAST_JEDRO, 0x6F02u}) {
    if (brez.count(id)) continue;
    plat::DialogTemplate p;
    p.cx = 220;
    p.cy = 150;
    p.caption = u"Stran";
    viri->AddResource(plat::RT_DIALOG, static_cast<WORD>(id), 0x0424, plat::EncodeDialog(p));
  }
  return viri;
}

TEST(SpremljevalkaTonjaka, RefusesWithoutApplicationOrWithAPageTemplateMissing) {
  const PrikaziNastavitveTonjaka prikazi = Vstop();
  ASSERT_NE(prikazi, nullptr);
  CWinApp app;
  const auto vse = Predloge({});

  testing::internal::CaptureStderr();
  EXPECT_EQ(prikazi(nullptr, vse.get(), 0x0424, nullptr), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no application object"), std::string::npos);

  struct Primer {
    std::set<UINT> brez;
    const char* sporocilo;
  };
  const Primer primeri[] = {{{IDD_NAST_ANALIZATOR}, "template 0x6C00"},
                            {{IDD_NAST_JEDRO}, "template 0x6B00"},
                            {{0x6F02}, "template 0x6F02"}};
  for (const Primer& p : primeri) {
    const auto viri = Predloge(p.brez);
    testing::internal::CaptureStderr();
    EXPECT_EQ(prikazi(&app, viri.get(), 0x0424, nullptr), -1) << p.sporocilo;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(p.sporocilo), std::string::npos) << p.sporocilo;
  }
  // Templates of another language are not the UI language's.
  testing::internal::CaptureStderr();
  EXPECT_EQ(prikazi(&app, vse.get(), 0x0409, nullptr), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("template 0x6C00"), std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_EQ(prikazi(&app, nullptr, 0x0424, nullptr), -1) << "no resources at all";
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(AfxGetApp(), &app) << "this program's own application object is not touched";
}

TEST(SpremljevalkaTonjaka, RefusesAnotherThreadOfAProgramWithWindowsBeforeTouchingAnything) {
  const PrikaziNastavitveTonjaka prikazi = Vstop();
  ASSERT_NE(prikazi, nullptr);
  // A program that runs the toolkit on its main thread (no display needed
  // for the question which thread that is).
  wxInitializer toolkit;
  ASSERT_TRUE(toolkit.IsOk());
  ASSERT_NE(wxApp::GetInstance(), nullptr);
  CWinApp app;
  // Resources that lack a page: a call that swapped in the engine's template
  // source before asking about the thread reports the page, not the thread.
  const auto brez = Predloge({IDD_NAST_JEDRO});
  int izid = 0;
  std::string sporocilo;
  std::thread([&] {
    testing::internal::CaptureStderr();
    izid = prikazi(&app, brez.get(), 0x0424, nullptr);
    sporocilo = testing::internal::GetCapturedStderr();
  }).join();
  EXPECT_EQ(izid, -1);
  EXPECT_NE(sporocilo.find("thread other than"), std::string::npos) << sporocilo;
  EXPECT_EQ(sporocilo.find("template"), std::string::npos) << sporocilo;
}

}  // namespace
