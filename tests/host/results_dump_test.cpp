/*
 * Checks the text listing of the result directory against two stored results, one saved with a
 * name and one autosaved without.
 */
#include <gtest/gtest.h>

#include "host/headless/results_command.h"
#include "measure_model/measuring_modes.h"
#include "tests/menus/screen_steps.h"
#include "tests/store/result_store_steps.h"

namespace {

TEST(ResultsDump, ListsEachEntryInUseWithItsNameAndMode) {
  HeadlessReset();
  PrepareInstrument();
  EXPECT_EQ(ResultDumpText(), "");
  FillTraces(1);
  StoreResult("CABLE 7", MODE_L1_AND_L2);
  StoreResult("", MODE_L1_LONG_TIME, RES_AUTOSAVED);
  const std::uint32_t second = ResultDirectory[1].start, end = ResultDirectory[1].end;
  // The first entry's end is expected to equal the second's start, so the entries must lie back to
  // back from 4096.
  EXPECT_EQ(ResultDumpText(), "0\tSAVED\t4096\t" + std::to_string(second) +
                                  "\tCABLE 7\tL1 & L2\n1\tAUTOSAVED\t" + std::to_string(second) +
                                  "\t" + std::to_string(end) + "\t\tL1 LONG TIME\n");
}

}  // namespace
