#include <gtest/gtest.h>

#include "measure_model/measuring_state.h"
#include "measure_model/trace_buffers.h"
#include "tests/measure/measure_fixture.h"

namespace {

class MeasuringStateTest : public MeasureTest {};

// The operator's YES to losing an unsaved result holds while that result lasts (a
// long-time test goes on folding into it), not for the next one.
TEST_F(MeasuringStateTest, YesToLosingCountsForOneUnsavedResult) {
  ResetMeasuringState();
  EXPECT_TRUE(UnsavedResultMayBeLost()) << "nothing unsaved";
  MarkResultUnsaved();
  EXPECT_FALSE(UnsavedResultMayBeLost());
  AcceptLosingUnsavedResult();
  EXPECT_TRUE(UnsavedResultMayBeLost());
  MarkResultUnsaved();  // the next acquisition of the same test
  EXPECT_TRUE(UnsavedResultMayBeLost());

  DiscardWaveform();
  DropUnsavedResultWithoutWaveform();
  EXPECT_FALSE(Unsaved);
  MarkResultUnsaved();  // a new envelope
  EXPECT_FALSE(UnsavedResultMayBeLost()) << "a new result is asked for again";

  AcceptLosingUnsavedResult();
  BeginViewing(true);  // the result of an interrupted test
  EXPECT_TRUE(Unsaved);
  EXPECT_FALSE(UnsavedResultMayBeLost());
}

TEST_F(MeasuringStateTest, AcceptingWithNothingUnsavedDoesNotCoverTheNextResult) {
  ResetMeasuringState();
  AcceptLosingUnsavedResult();
  MarkResultUnsaved();
  EXPECT_FALSE(UnsavedResultMayBeLost());
}

}  // namespace
