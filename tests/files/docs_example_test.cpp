// The worked example of docs/file-formats.md, read out of the document: its
// bytes are those of the model it describes, the EQUATIONS reader reads them
// as described, and DRUMO, given the answers shown there, solves the model
// into the SOLUTION file described.
#include <filesystem>
#include <fstream>
#include <vector>

#include "file_fixture.hpp"

namespace {

using plat::int32;

// The model of the example: x (2) and z (1), 2 equations.
//   1: 2 x1 - x2 - z = 0        2: x2 - 0.5 z = 0
const eq4::Model& exampleModel() {
  static const eq4::Model m{
      "EXAMPLE",
      254,
      "Two equations, three columns",
      {{"x", 2}, {"z", 1}},
      2,
      {
          {{1, 2.0f}},               // x1
          {{1, -1.0f}, {2, 1.0f}},   // x2
          {{1, -1.0f}, {2, -0.5f}},  // z
      },
      false,
      "",
      "",
  };
  return m;
}

// The lines of the fenced block that follows the line
// "<!-- worked example: what -->" in the document; none when it is absent.
std::vector<std::string> documented(std::string_view what) {
  std::ifstream in(std::filesystem::path(TESTS_DIR) / ".." / ".." / "docs" / "file-formats.md");
  const std::string marker = "<!-- worked example: " + std::string(what) + " -->";
  std::vector<std::string> block;
  std::string line;
  while (std::getline(in, line) && line != marker) {
  }
  if (!std::getline(in, line) || !line.starts_with("```")) return block;
  while (std::getline(in, line) && !line.starts_with("```")) block.push_back(line);
  return block;
}

// The bytes of a block of hexadecimal pairs, each line's comment after "#".
std::string documentedBytes() {
  std::string pairs;
  for (const std::string& line : documented("example.EQ4")) pairs += line.substr(0, line.find('#'));
  return filetest::hex(pairs);
}

// The answer lines, each ended by a new line.
std::string documentedAnswers() {
  std::string input;
  for (const std::string& line : documented("answers")) input += line + "\n";
  return input;
}

class DocsExample : public filetest::EquationsTest {};

TEST_F(DocsExample, BytesAreThoseOfTheModelDescribed) {
  const std::string bytes = documentedBytes();
  EXPECT_EQ(bytes.size(), 293u);  // as the text says
  EXPECT_EQ(testsupport::hexBytes(bytes),
            testsupport::hexBytes(eq4::fileBytes(eq4::eq4Blocks(exampleModel()))));
}

TEST_F(DocsExample, ReadAsDescribedByTheEquationsReader) {
  const filetest::Equations m = read(documentedBytes());
  ASSERT_FALSE(failed()) << shown();
  EXPECT_EQ(shown(), testsupport::lines({" The model has            3 variables and ",
                                         "           2 equations."}));
  EXPECT_EQ(m.name.view(), "EXAMPLE ");
  EXPECT_EQ(m.version, 254);
  EXPECT_EQ(m.ident.trimmed(), "Two equations, three columns");
  ASSERT_EQ(m.nvars, 2);
  EXPECT_EQ(m.names[0].trimmed(), "x");
  EXPECT_EQ(m.names[1].trimmed(), "z");
  EXPECT_EQ(m.lengths[0], 2);
  EXPECT_EQ(m.lengths[1], 1);
  EXPECT_EQ(m.neq, 2);
  EXPECT_EQ(m.ncol, 3);
  EXPECT_EQ(m.nnz, 5);
  EXPECT_EQ(std::vector<float>(m.a.begin(), m.a.begin() + 6),
            (std::vector<float>{2.0f, -1.0f, 1.0f, -1.0f, -0.5f, -9.0f}));
  EXPECT_EQ(std::vector<int32>(m.irn.begin(), m.irn.begin() + 6),
            (std::vector<int32>{1, 1, 2, 1, 2, -9}));
  // the end pointer appended
  EXPECT_EQ(std::vector<int32>(m.colptr.begin(), m.colptr.begin() + 5),
            (std::vector<int32>{1, 2, 4, 6, -9}));
}

TEST_F(DocsExample, DrumoWithTheAnswersShownWritesTheSolutionDescribed) {
  put("example.EQ4", documentedBytes());
  const testsupport::RunResult r = testsupport::runProgram(DRUMO_EXE, dir, documentedAnswers());
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_NE(r.out.find("\n END OF STAGE 5.\n"), std::string::npos) << r.out;

  // cumulative results only, of all of x
  openOld("result.SL4");
  plat::Text<4> tag;
  plat::Text<1> cumulative;
  plat::Text<1> individual;
  files::POSFIL(UNIT, "CINA", tag, err);
  ASSERT_FALSE(failed()) << shown();
  ASSERT_EQ(files::readCinaRecord(UNIT, tag, cumulative, individual), 0);
  EXPECT_EQ(cumulative.view(), "y");
  EXPECT_EQ(individual.view(), "n");
  plat::Array1<int32, 2> lengths;
  lengths(1) = 2;
  lengths(2) = 1;
  for (std::string_view label : {"ORND", "CMND"}) {
    plat::Array1<int32, 2> counts;
    plat::Array1<int32, 101> list;
    int32 nlist = -1;
    files::RPTRD(UNIT, label, 2, lengths, counts, nlist, 101, "MMAXLIST", list, "    ", tag, err);
    ASSERT_FALSE(failed()) << label << shown();
    EXPECT_EQ(counts(1), 2) << label;
    EXPECT_EQ(counts(2), 0) << label;
    EXPECT_EQ(nlist, 0) << label;
  }

  // the cumulative column: x1 = 0.75, x2 = 0.5
  int32 count = 0;
  int32 variable = -1;
  int32 component = -1;
  files::POSFIL(UNIT, "CUMS", tag, err);
  ASSERT_FALSE(failed()) << shown();
  ASSERT_EQ(files::readCountRecord(UNIT, tag, count), 0);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(files::readKeyRecord(UNIT, tag, variable, component), 0);
  EXPECT_EQ(variable, 0);
  EXPECT_EQ(component, 0);
  plat::Array1<float, 754> column;
  int32 n = 0;
  files::R1R1BD(UNIT, 754, "MMTENDOG", column, 1, n, "    ", tag, err);
  ASSERT_FALSE(failed()) << shown();
  ASSERT_EQ(n, 2);
  EXPECT_EQ(column(1), 0.75f);
  EXPECT_EQ(column(2), 0.5f);
}

}  // namespace
