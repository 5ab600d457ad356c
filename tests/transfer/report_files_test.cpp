/*
 * Tests the CSV, HTML and PDF reports that a stored result turns into when it is put onto the
 * stick. Each test calls PutEcho, which fills four synthetic traces, stores them as ECHO, switches
 * the wanted formats on and feeds the keys of the put screen. The report is then read back from
 * the stick folder and checked as text, or rendered by an outside program and checked by pixel
 * colour. Range and language have to be set before PutEcho, because the report is written inside
 * it.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "gfx/language.h"
#include "measure_model/distance_scale.h"
#include "measure_model/measuring_modes.h"
#include "params/param_ids.h"
#include "tests/transfer/stick_steps.h"
#include "transfer/result_report.h"

namespace {

class ReportFiles : public StickTest {
 protected:
  // A waveform a trainer would recognise: the launch pulse and a far-end echo.
  static void FillEchoTraces() {
    Trace* traces[] = {&MainTrace, &SecondTrace, &MinEnvelope, &MaxEnvelope};
    for (int t = 0; t < 4; ++t) {
      for (int i = 0; i < TRACE_LEN; ++i) {
        const double launch = 100 * std::exp(-i / 12.0) * std::cos(i / 3.0);
        // The echo shrinks and moves nearer with each trace: height 70 at sample 1100 for the
        // first, 55 at 1060 for the second, 25 at 980 for the last. So no two traces are alike,
        // and a report that mixes them up shows. The largest value is the launch's 100 at sample
        // 0, which fits the signed byte.
        const double echo = (70 - 15 * t) * std::exp(-std::pow((i - 1100 + 40 * t) / 25.0, 2));
        (*traces[t])[i] = static_cast<std::int8_t>(std::lround(launch + echo));
      }
    }
    Cursor = 1100;
    Marker = 205;
  }

  // The 01 is the place in the result list, so this path holds only while ECHO is the first stored
  // result.
  std::string ResultFile(const char* extension) const {
    return Path(std::string("VELKARO/RESULT/01_ECHO") + extension);
  }

  // The three switches take 1 for on and 0 for off; the RES format stays off. F1 puts all results
  // and ESC leaves the screen. A failed ASSERT_EQ ends only this helper, and the calling test goes
  // on.
  void PutEcho(std::uint32_t mode, std::uint16_t pdf, std::uint16_t html, std::uint16_t csv) {
    FillEchoTraces();
    ASSERT_EQ(StoreResult("ECHO", mode), 2);
    SwitchFormats(0, pdf, html, csv);
    RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  }

  static std::string ReadText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }

  // True when the shell reports exit status 0. For a pipeline that is the status of its last
  // command, so a grep at the end decides the outcome.
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  // Rows follow each other without padding, three bytes to a pixel: in a picture 840 wide, pixel
  // (2, 1) starts at byte 3 * (840 + 2) = 2526. The position is not checked, so callers must stay
  // inside the picture.
  const std::uint8_t* At(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

bool ReadPng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // The format has to be set before PNG_IMAGE_SIZE is used, since the size and the conversion to
  // three bytes per pixel both follow from it.
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

// The colours of the plot as they come out of smoothing: a thin line is blended with the
// white around it, and the grid (light grey) is lighter than any of them.
enum PlotColour { WAVEFORM_BLACK, CURSOR_RED, MARKER_GREEN };

bool IsColour(const std::uint8_t* p, PlotColour colour) {
  const int r = p[0], g = p[1], b = p[2];
  switch (colour) {
    // Black means dark and nearly neutral: (100, 100, 100) passes, a grid grey of 200 is too
    // light, and (160, 60, 60) has too wide a spread between its channels.
    case WAVEFORM_BLACK: return std::max({r, g, b}) < 170 && std::max({r, g, b}) - std::min({r, g, b}) < 30;
    case CURSOR_RED: return r > 150 && g < 120 && b < 120;
    default: return g > r + 40 && g > b + 40;
  }
}

// Columns of the area in which some pixel has the colour.
int ColumnsWithColour(const Picture& picture, int left, int top, int right, int bottom, PlotColour colour) {
  // The right and bottom edges are exclusive and are cut to the picture's size. The break makes a
  // column count once, however many of its pixels match.
  int columns = 0;
  for (int x = left; x < right && x < picture.width; ++x) {
    for (int y = top; y < bottom && y < picture.height; ++y) {
      if (IsColour(picture.At(x, y), colour)) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

// Undoes CSV quoting for one line: commas inside quotes belong to the field, and a doubled quote
// stands for one. The line "a ""b"",c",d gives two fields, the first being a "b",c and the second
// d. An empty line gives one empty field.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // No comma follows the last field, so it is added here.
  fields.push_back(field);
  return fields;
}

TEST_F(ReportFiles, CsvReadBackGivesEverySampleWithItsTimeAndDistance) {
  SetParam(PARAM_RANGE, STR_RANGE_160_M);
  RebuildParamTable(0);
  const float fullScale = FullScaleDistance();
  const float window = TimeWindow();
  PutEcho(MODE_L1_AND_L2, 0, 0, 1);
  std::istringstream csv(ReadText(ResultFile(".CSV")));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "VELKARO result");
  std::vector<std::pair<std::string, std::string>> parameters;
  // The parameter block ends at the first empty line; the column headings follow it.
  while (std::getline(csv, line) && !line.empty()) {
    const auto fields = SplitCsvLine(line);
    ASSERT_EQ(fields.size(), 2u) << line;
    parameters.emplace_back(fields[0], fields[1]);
  }
  EXPECT_NE(std::find(parameters.begin(), parameters.end(), std::make_pair(std::string("RESULT NAME"), std::string("ECHO"))),
            parameters.end());
  EXPECT_NE(std::find(parameters.begin(), parameters.end(), std::make_pair(std::string("RANGE"), std::string("160 m"))),
            parameters.end());
  std::getline(csv, line);
  EXPECT_EQ(SplitCsvLine(line), (std::vector<std::string>{"Time [s]", "Distance [m]", "Result", "Result 2"}));
  int sample = 0;
  while (std::getline(csv, line)) {
    const auto fields = SplitCsvLine(line);
    ASSERT_EQ(fields.size(), 4u) << line;
    // Stops a file with too many rows before the traces are indexed past their end.
    ASSERT_LT(sample, TRACE_LEN);
    // Sample 0 lies at zero and the last sample, TRACE_LEN - 1, exactly at the full window, hence
    // the divisor.
    EXPECT_NEAR(std::stod(fields[0]), window * sample / (TRACE_LEN - 1), 1e-11) << sample;
    EXPECT_NEAR(std::stod(fields[1]), fullScale * sample / (TRACE_LEN - 1), 0.001) << sample;
    EXPECT_EQ(std::stoi(fields[2]), MainTrace[sample]) << sample;
    EXPECT_EQ(std::stoi(fields[3]), SecondTrace[sample]) << sample;
    ++sample;
  }
  EXPECT_EQ(sample, TRACE_LEN);
}

TEST_F(ReportFiles, TheReportIsInTheLanguageOfTheInstrument) {
  SetParam(PARAM_LANGUAGE, LANGUAGE_RUSSIAN);
  RebuildParamTable(0);
  PutEcho(MODE_L1_CONTINUOUS, 0, 1, 1);
  const std::string csv = ReadText(ResultFile(".CSV"));
  // Searching backwards from position 0 can match only at the very start, so nothing may precede
  // the title, not even a byte order mark.
  EXPECT_EQ(csv.rfind("Результат VELKARO\n", 0), 0u) << csv.substr(0, 300);
  EXPECT_NE(csv.find("Время [с],Расстояние [м],Результат\n"), std::string::npos);
  const std::string html = ReadText(ResultFile(".HTML"));
  EXPECT_NE(html.find("<h1>Результат VELKARO</h1>"), std::string::npos);
  EXPECT_NE(html.find("Расстояние [м]"), std::string::npos);
}

TEST_F(ReportFiles, HtmlPageNeedsNothingOutsideAndDrawsEachWaveformWithCursorAndMarker) {
  PutEcho(MODE_L1_LONG_TIME, 0, 1, 0);
  const std::string html = ReadText(ResultFile(".HTML"));
  for (const char* outside : {"src=", "href=", "<script", "url("}) EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<svg"), 3);  // the line and its two envelopes
  EXPECT_EQ(count("class=\"cursor\""), 3);
  EXPECT_EQ(count("class=\"marker\""), 3);
  EXPECT_EQ(count("class=\"waveform\""), 3);
}

TEST_F(ReportFiles, HtmlPageInChromiumShowsItsPlotAsTheReference) {
  if (!Run("command -v chromium")) GTEST_SKIP() << "no chromium";
  PutEcho(MODE_L1_CONTINUOUS, 0, 1, 0);
  const std::string shot = std::filesystem::absolute("result_page_actual.png").string();
  // A picture left by an earlier run would otherwise pass for the new one if Chromium wrote none.
  std::filesystem::remove(shot);
  // Window size and scale factor are fixed because the plot coordinates below and the reference
  // picture depend on them.
  ASSERT_TRUE(Run("chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1 "
                  "--window-size=840,760 --screenshot=" + shot + " 'file://" + ResultFile(".HTML") + "'"));
  Picture actual;
  ASSERT_TRUE(ReadPng(shot, actual));
  // The plot frame sits below the parameter table; the waveform is black, the cursor red
  // and the marker dark green inside it.
  const int top = 473, bottom = 657, left = 29, right = 803;
  // The frame is 803 - 29 = 774 columns wide, so more than 700 black columns means the trace runs
  // across nearly all of it.
  EXPECT_GT(ColumnsWithColour(actual, left, top, right, bottom, WAVEFORM_BLACK), 700);
  EXPECT_GE(ColumnsWithColour(actual, left, top, right, bottom, CURSOR_RED), 1);
  EXPECT_GE(ColumnsWithColour(actual, left, top, right, bottom, MARKER_GREEN), 1);
  const std::string reference = std::string(VELKARO_SOURCE_DIR) + "/tests/transfer/references/result_page.png";
  // Here it is enough that the variable is set, whatever its value. The comparison below then runs
  // against the fresh copy.
  if (std::getenv("VELKARO_UPDATE_REFERENCES") != nullptr) std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
  Picture expected;
  ASSERT_TRUE(ReadPng(reference, expected)) << reference;
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  // A pixel differs when its three channel differences add up to more than 96: 30 in each channel
  // (90) is tolerated, 40 in each (120) is not. Up to half a percent of the pixels may differ,
  // which for 840 by 760 means fewer than 3192.
  int differing = 0;
  for (std::size_t i = 0; i < actual.rgb.size(); i += 3) {
    if (std::abs(actual.rgb[i] - expected.rgb[i]) + std::abs(actual.rgb[i + 1] - expected.rgb[i + 1]) +
            std::abs(actual.rgb[i + 2] - expected.rgb[i + 2]) > 96) {
      ++differing;
    }
  }
  // Font smoothing may differ a little between Chromium versions; the plot may not.
  EXPECT_LT(differing, actual.width * actual.height / 200) << "compare " << shot << " with " << reference;
}

TEST_F(ReportFiles, PdfIsAValidOnePageReportWhoseFirstPageShowsThePlot) {
  if (!Run("command -v qpdf") || !Run("command -v pdftoppm")) GTEST_SKIP() << "no qpdf or poppler-utils";
  PutEcho(MODE_L1_CONTINUOUS, 1, 0, 0);
  const std::string pdf = ResultFile(".PDF");
  EXPECT_TRUE(Run("qpdf --check '" + pdf + "'"));
  EXPECT_TRUE(Run("pdfinfo '" + pdf + "' | grep -q '^Pages: *1$'"));
  const std::string prefix = std::filesystem::absolute("result_report_page").string();
  // At 72 dpi one PDF point becomes one pixel, so the coordinates below are points and an A4 page
  // is 595 wide. With -singlefile the picture is named prefix.png, without a page number.
  ASSERT_TRUE(Run("pdftoppm -png -r 72 -singlefile '" + pdf + "' '" + prefix + "'"));
  Picture page;
  ASSERT_TRUE(ReadPng(prefix + ".png", page));
  ASSERT_EQ(page.width, 595);
  // The plot spans the page between the margins below the parameters.
  EXPECT_GT(ColumnsWithColour(page, 41, 200, 554, 460, WAVEFORM_BLACK), 480);
  EXPECT_GE(ColumnsWithColour(page, 41, 200, 554, 460, CURSOR_RED), 1);
}

}  // namespace
