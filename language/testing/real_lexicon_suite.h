#pragma once
// A test suite over the language library started on the real lexicon:
// started before the suite's first test and stopped after its last; without
// the lexicon every test skips.
#include <gtest/gtest.h>

#include "language/analysis/analysis_interface.h"
#include "language/testing/real_lexicon.h"

namespace lyrtest {

class RealLexiconSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_started = StartLanguageLibrary(); }
  static void TearDownTestSuite() {
    if (s_started) ZJTKoncaj();
    s_started = false;
  }
  void SetUp() override {
    if (!s_started) GTEST_SKIP() << "no lexicon in " << LexiconDir();
  }

 private:
  static inline bool s_started = false;
};

}  // namespace lyrtest
