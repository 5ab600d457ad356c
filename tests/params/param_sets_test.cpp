/*
 * Checks how parameter values are turned into records of 16-bit words and read back into the
 * global table. A record holds its total length in words, the mark 0x006E, and then entries made
 * of a tag, a count of data words and the data. The fixture builds a fresh table for each test and
 * lends it a buffer. A test sets values, lets SerializeParams fill the buffer and compares the
 * words, or hands a record, sometimes a damaged one, to DeserializeParams and looks at the table
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "params/param_ids.h"
#include "params/param_sets.h"
#include "params/param_table.h"
#include "life_cycle/instrument_reset.h"

namespace {

class ParamSets : public ::testing::Test {
 protected:
  // The device type has to be known before the rebuild, because the model decides which options
  // and lists the table gets.
  void SetUp() override {
    ResetInstrumentState();
    ParseDeviceType("00E1A");
    RebuildParamTable(0);
  }

  // Words of a record from word 2 on, up to its length word.
  static std::vector<std::uint16_t> Entries(const std::uint16_t* record) {
    // The length word counts itself and the mark, so the entries end at record[0]; an empty record
    // of length 2 gives an empty vector.
    return std::vector<std::uint16_t>(record + 2, record + record[0]);
  }
  // The entry of tag in a record, tag and length words included; empty when absent.
  static std::vector<std::uint16_t> EntryOf(const std::uint16_t* record, std::uint16_t tag) {
    // Each step passes tag, length and data: {748, 1, 895} moves r on by 3. No length is checked
    // here, so the record must be well formed.
    for (int r = 2; r < record[0]; r += 2 + record[r + 1]) {
      if (record[r] == tag) return {record + r, record + r + 2 + record[r + 1]};
    }
    return {};
  }

  std::uint16_t buffer[512] = {};
};

const std::uint32_t kResultExclusions[] = {TAG_SETUP_NAME, TAG_TIME, TAG_SETUP_TYPE, 0};

// The sets drop duplicates, so 125 members from a list that ends at position 125 mean that no tag
// and no id occurs twice.
TEST_F(ParamSets, TagMapPairsEveryTagAndIdOnceInBothDirections) {
  std::set<std::uint32_t> tags, ids;
  for (int p = 0; TagAt(p) != 0; ++p) {
    const std::uint32_t tag = TagAt(p);
    tags.insert(tag);
    ids.insert(TagToParamId(tag));
    EXPECT_EQ(ParamIdToTag(TagToParamId(tag)), tag);
  }
  EXPECT_EQ(tags.size(), 125u);
  EXPECT_EQ(ids.size(), 125u);
  EXPECT_EQ(TagAt(0), 1u);
  EXPECT_EQ(TagAt(124), 1074u);
  EXPECT_EQ(TagAt(125), 0u);
  EXPECT_EQ(TagAt(-1), 0u);
  EXPECT_EQ(TagToParamId(9999), 0u);
  EXPECT_EQ(ParamIdToTag(1), 0u);
}

// Leaving out the three tags saves 188 - 163 = 25 words: 18 for a 16-character text, 4 for a
// two-word time and 3 for an enumeration.
TEST_F(ParamSets, WholeSetAndResultSetTakeTheirSizes) {
  EXPECT_EQ(SerializeParams(buffer, 512, nullptr, nullptr, 0), 0);
  EXPECT_EQ(buffer[0], 188);
  EXPECT_EQ(buffer[1], 0x006E);
  EXPECT_EQ(SerializeParams(buffer, 512, nullptr, kResultExclusions, 0), 0);
  EXPECT_EQ(buffer[0], 163);
  EXPECT_TRUE(EntryOf(buffer, TAG_SETUP_NAME).empty());
  EXPECT_TRUE(EntryOf(buffer, TAG_SETUP_TYPE).empty());
}

TEST_F(ParamSets, EmptyTagListGivesTheEmptyRecord) {
  const std::uint32_t none[] = {0};
  EXPECT_EQ(SerializeParams(buffer, 512, none, nullptr, 0), 0);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(buffer[1], 0x006E);
}

// The return value is the position to go on from, or 0 when the set is complete. RESULT NAME takes
// 2 + 16 words, which with the two header words fills the capacity of 20 exactly.
TEST_F(ParamSets, SmallCapacityStopsAtTheFirstEntryThatDoesNotFitAndResumesThere) {
  EXPECT_EQ(SerializeParams(buffer, 20, nullptr, nullptr, 0), 1);
  EXPECT_EQ(buffer[0], 20);
  EXPECT_EQ(buffer[2], 1);  // RESULT NAME
  // START TIME and DURATION fit; OPERATOR'S NAME at position 3 does not.
  EXPECT_EQ(SerializeParams(buffer, 20, nullptr, nullptr, 1), 3);
  EXPECT_EQ(buffer[2], 2);
  EXPECT_EQ(buffer[0], 2 + 4 + 4);
  // A first entry larger than the whole capacity reads as a complete set.
  EXPECT_EQ(SerializeParams(buffer, 10, nullptr, nullptr, 0), 0);
  EXPECT_EQ(buffer[0], 2);
}

TEST_F(ParamSets, ResultSetSplitOverSmallRecordsReadsBackWhole) {
  std::strcpy(GetParamText(PARAM_RESULT_NAME), "SPLIT");
  SetParam(PARAM_RANGE, RANGE_640_M);
  RebuildParamTable(0);
  std::vector<std::vector<std::uint16_t>> records;
  int position = 0;
  do {
    position = SerializeParams(buffer, 40, nullptr, kResultExclusions, position);
    // Copied, because the next round writes over the buffer.
    records.emplace_back(buffer, buffer + buffer[0]);
    ASSERT_LE(buffer[0], 40);
  } while (position != 0 && records.size() < 20);
  // 161 words of entries, at no more than 38 a record beside the header, need at least five
  // records.
  EXPECT_GT(records.size(), 4u);
  // Other values go in first, so that the checks below can pass only if the records bring the old
  // ones back.
  std::strcpy(GetParamText(PARAM_RESULT_NAME), "");
  SetParam(PARAM_RANGE, RANGE_16_M);
  RebuildParamTable(0);
  for (auto& record : records) DeserializeParams(record.data(), static_cast<int>(record.size()));
  EXPECT_STREQ(GetParamText(PARAM_RESULT_NAME), "SPLIT");
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
}

struct EntryCase {
  const char* what;
  ParamId id;
  std::uint32_t value;
  std::vector<std::uint16_t> entry;
};

TEST_F(ParamSets, EntriesAreWrittenByTypeAndReadBack) {
  const EntryCase cases[] = {
      {"enumeration as tags", PARAM_RANGE, RANGE_16_M, {748, 1, 895}},
      {"fixed point", PARAM_PVF, 667, {765, 1, 667}},
      {"fixed point without a value, sign-extended", PARAM_DIAMETER,
       static_cast<std::uint32_t>(FIXED_NO_VALUE), {953, 1, 0x8000}},
      {"time, high word first", PARAM_START_TIME, 259200, {2, 2, 3, 62592}},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The value is written straight into the table and set to 0 before reading, so what GetParam
    // returns must come from the record. The time shows the split: 259200 = 3 * 65536 + 62592.
    ParamDef& p = ParamTable[FindParam(c.id)];
    p.value = c.value;
    const std::uint32_t tags[] = {c.entry[0], 0};
    ASSERT_EQ(SerializeParams(buffer, 512, tags, nullptr, 0), 0);
    EXPECT_EQ(Entries(buffer), c.entry);
    p.value = 0;
    DeserializeParams(buffer, 512);
    EXPECT_EQ(static_cast<std::int32_t>(GetParam(c.id)), static_cast<std::int32_t>(c.value));
  }
}

TEST_F(ParamSets, NegativeFixedPointIsWrittenInTwosComplement) {
  ParamTable[FindParam(PARAM_PVF)].value = static_cast<std::uint32_t>(-5);
  const std::uint32_t tags[] = {765, 0};
  SerializeParams(buffer, 512, tags, nullptr, 0);
  EXPECT_EQ(Entries(buffer), (std::vector<std::uint16_t>{765, 1, 0xFFFB}));
}

// All 16 bytes are written, even those behind the terminator: 0xC4 at index 5 becomes 0xFFC4,
// since the byte counts as signed.
TEST_F(ParamSets, TextIsWrittenAsOneSignExtendedWordPerBufferByte) {
  char* name = GetParamText(PARAM_RESULT_NAME);
  std::memset(name, 0, 16);
  std::strcpy(name, "AB");
  name[5] = static_cast<char>(0xC4);
  const std::uint32_t tags[] = {1, 0};
  SerializeParams(buffer, 512, tags, nullptr, 0);
  std::vector<std::uint16_t> expected = {1, 16, 0x41, 0x42};
  expected.resize(18, 0);
  expected[2 + 5] = 0xFFC4;
  EXPECT_EQ(Entries(buffer), expected);
  std::memset(name, 'x', 16);
  DeserializeParams(buffer, 512);
  EXPECT_STREQ(name, "AB");
}

TEST_F(ParamSets, ReaderAcceptsTheMarkWithItsTopBitAndSkipsWhatItCannotUse) {
  // 9999 is no tag; a RANGE with two data words has the wrong length; GAIN follows.
  const std::uint16_t record[] = {19,  0x00EE, 9999, 5,   1,   2, 3,  4,  5,  748,
                                  2,   895,    895,  760, 1,   915 /* 78 dB */,
                                  748, 1,      901 /* 1600 m */};
  // The length word lets the reader step over the unknown tag's 7 words and the bad RANGE's 4 to
  // reach GAIN and the valid RANGE.
  DeserializeParams(record, 19);
  EXPECT_EQ(GetParam(PARAM_GAIN), 49u);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_1600_M);
}

TEST_F(ParamSets, RecordWithoutTheMarkIsIgnoredAndTheTableIsNotRebuilt) {
  SetParam(PARAM_RANGE, 12345);  // out of its list: a rebuild would repair it
  const std::uint16_t record[] = {5, 0x006F, 748, 1, 901};
  DeserializeParams(record, 5);
  EXPECT_EQ(GetParam(PARAM_RANGE), 12345u);
}

struct DamagedCase {
  const char* what;
  std::vector<std::uint16_t> record;
};

// A length word that would move the reader backwards or past the record ends the record;
// the entries before it are taken, and the reader never reads outside the words it has.
TEST_F(ParamSets, DamagedLengthsEndTheRecordThere) {
  // RANGE 901 comes before the damage in three cases and must be taken. In the first, 0xFFFE is -2
  // as a signed word, a step of 2 - 2 = 0 that would never leave the entry.
  const DamagedCase cases[] = {
      {"negative entry length", {9, 0x6E, 748, 1, 901, 760, 0xFFFE, 748, 1}},
      {"entry past the record", {9, 0x6E, 748, 1, 901, 760, 40, 748, 1}},
      {"record longer than its buffer", {30000, 0x6E, 748, 1, 901, 760}},
      {"negative record length", {0x8000, 0x6E, 748, 1, 895}},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetParam(PARAM_RANGE, RANGE_16_M);
    SetParam(PARAM_GAIN, 20);
    DeserializeParams(c.record.data(), static_cast<int>(c.record.size()));
    EXPECT_EQ(GetParam(PARAM_GAIN), 20u);
    // A negative record length leaves no entry to read, so there RANGE keeps its value from
    // before.
    const bool positive = static_cast<std::int16_t>(c.record[0]) > 0;
    EXPECT_EQ(GetParam(PARAM_RANGE), positive ? RANGE_1600_M : RANGE_16_M);
  }
}

}  // namespace
