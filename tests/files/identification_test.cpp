/*
 * Checks that IPRCR prints its banner and keeps the text it was given, which programIdent then
 * returns, and that RELINF fills a text of the caller's length with the release line. Texts
 * shorter than their target are padded with spaces and longer ones lose their end.
 */
#include <gtest/gtest.h>

#include "files/files.hpp"
#include "terminal.hpp"

namespace {

using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;

// 43 characters and 27 spaces make the full 70.
const std::string RELEASE70 =
    "<QUARBEL  Release 4.1.01(L3.0)   June 1987>" + std::string(27, ' ');

TEST(Identification, BannerOfThreeLinesAfterTheIdentification) {
  FakeTerminal term;
  Text<70> errval;
  files::IPRCR("<TALVIX  Version 2.51(PC2)    June 1990>", errval);
  EXPECT_EQ(errval.view(), Text<70>().view());
  EXPECT_EQ(term.output(),
            lines({"<TALVIX  Version 2.51(PC2)    June 1990>" + std::string(30, ' '),
                   " This program accesses some of the routines in the QUARBEL software release",
                   RELEASE70, "  "}));
  EXPECT_EQ(files::programIdent(),
            "<TALVIX  Version 2.51(PC2)    June 1990>" + std::string(30, ' '));
}

TEST(Identification, LongerTextIsCutAt70) {
  FakeTerminal term;
  Text<70> errval;
  // 71 characters, so the final z is lost.
  files::IPRCR(std::string(69, 'x') + "yz", errval);
  EXPECT_EQ(files::programIdent(), std::string(69, 'x') + "y");
}

TEST(Identification, ReleaseTextPaddedOrCut) {
  Text<70> errval;
  Text<70> release;
  files::RELINF(release, errval);
  EXPECT_EQ(release.view(), RELEASE70);
  Text<10> shortText;
  files::RELINF(shortText, errval);
  EXPECT_EQ(shortText.view(), "<QUARBEL  ");
}

}  // namespace
