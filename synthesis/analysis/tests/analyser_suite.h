#pragma once
// A suite over the real lexicon whose tests each have a sentence analyser
// opened for them.
#include <gtest/gtest.h>

#include "language/testing/real_lexicon_suite.h"
#include "synthesis/analysis/sentence_analyser.h"

template <class Analizator = RLyrAnalizator>
class AnalyserSuite : public lyrtest::RealLexiconSuite {
 protected:
  void SetUp() override {
    RealLexiconSuite::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(m_A.Odpri(), REZ_V_REDU);
  }
  void TearDown() override { m_A.Zapri(); }

  Analizator m_A;
};
