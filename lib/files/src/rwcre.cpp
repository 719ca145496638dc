// RWCRE: rewinds an open file, reads its creation information (the CREI
// block of a record file, or the three lines of a text file) and writes its
// readable account to a unit, or that the file has none.
#include <string>

#include "dialogue/errors.hpp"
#include "files/creation.hpp"
#include "creation_form.hpp"

namespace files {

namespace {

// The rewind; a failure is reported and leaves the error text.
void rewind(int32 unit, TextRef errval) {
  if (rewindFile(unit) == 0) return;
  plat::outFree(" **ERROR rewinding unit number: ", unit);
  errval.assign("E-ERROR REWINDING UNIT");
}

// A text line into t: 0, END_OF_FILE or a positive status.
int32 lineInto(int32 unit, TextRef t) {
  const plat::ReadStatus st = plat::readLine(unit, t);
  if (st == plat::ReadStatus::Ok) return 0;
  if (st == plat::ReadStatus::End) return END_OF_FILE;
  return plat::readStatus(unit) > 0 ? plat::readStatus(unit) : STATUS_TRUNCATED;
}

}  // namespace

void RWCRE(int32 unit, int32 outunit, std::string_view fm, std::string_view filkind,
           TextRef errval) {
  const CreationForm form = creationForm(fm);
  if (form == CreationForm::Bad) return reportBadForm("RWCRE ", fm, errval);
  rewind(unit, errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RWCRE ", errval);

  // the label, then the two texts
  plat::Text<4> label;
  plat::Text<4> tag;
  plat::Text<CREATION_TEXT_LENGTH> ident;
  plat::Text<CREATION_TEXT_LENGTH> release;
  bool found = false;
  int32 st = 0;
  if (form == CreationForm::Record) {
    RecordReader head(unit);
    head.text(label);
    found = head.finish() == 0 && label.view() == "CREI";
    if (found) {
      RecordReader data(unit);
      data.text(tag).text(ident).text(release);
      st = data.finish();
    }
  } else {
    found = lineInto(unit, label) == 0 && label.view() == "CREI";
    if (found) st = lineInto(unit, ident);
    if (found && st == 0) st = lineInto(unit, release);
  }

  // none: say so and go back to the start
  if (!found) {
    plat::unitFmt(outunit, "");
    plat::unitFmt(outunit, "  There is no CREATION information on this old " + std::string(filkind) +
                               " file.");
    plat::unitFmt(outunit, "");
    rewind(unit, errval);
    if (dialogue::failed(errval)) return dialogue::ownError("RWCRE ", errval);
    return;
  }
  if (st != 0) {
    plat::outFmt("");
    plat::outFmt("  **ERROR reading creation information from");
    plat::outFree("  this ", filkind, " file.");
    plat::outFree(" (IOSTAT value is: ", st, ")");
    errval.assign("E--ERROR READING CREATION INFORMATION");
    return dialogue::ownError("RWCRE ", errval);
  }
  ECHCRE(outunit, filkind, ident, release, errval);
if (dialogue::failed(errval)) return dialogue::passOn("RWCRE ");
}

}  // namespace files
