// OPSEQ: opens a sequential file on a unit, old or new, text or record file.
// An old file is opened for reading only; its first byte sets a record
// file's framing, and an empty one reads as a record file without records.
// A new record file gets the header byte FCh. Reports a file that cannot be
// opened.
#include <string>

#include "dialogue/errors.hpp"
#include "files/sequential.hpp"
#include "open_args.hpp"

namespace files {

namespace {

// Opens an existing record file and reads its header byte; 0 or a positive
// status (the unit is free again after a failure).
int32 openRecordFile(int32 unit, std::string_view path) {
  const int32 st = plat::openOld(unit, path, plat::Form::Unformatted);
  if (st != 0) return st;
  const int32 first = plat::getByte(unit);
  if (first == HEADER_ESCAPED || first == HEADER_LENGTH) {
    plat::unitMark(unit) = first == HEADER_ESCAPED ? FRAMING_ESCAPED : FRAMING_LENGTH;
    return 0;
  }
  if (first == plat::END_OF_FILE) {  // an empty file: no records, left as it is
    plat::unitMark(unit) = FRAMING_ESCAPED;
    return 0;
  }
  const int32 failure =
      first == plat::READ_FAILED && plat::readStatus(unit) > 0 ? plat::readStatus(unit) : STATUS_NOT_RECORD_FILE;
  plat::closeUnit(unit, false);
  return failure;
}

void reportStatus(int32 status) { plat::outFree("     (IOSTAT value is: ", status, ".)"); }

}  // namespace

void OPSEQ(int32 unit, std::string_view name, std::string_view status, std::string_view form,
           bool& opened, TextRef errval) {
  // classify the arguments
  const OpenArgs args = classifyOpen(status, form, errval);
  if (dialogue::passOn("OPSEQ ", errval)) return;
  if (!args.valid()) {
    reportBadOpen("OPSEQ ", status, form, errval);
    return;
  }
  const std::string_view path = plat::trimRight(name);
  const plat::Form pform = args.formatted ? plat::Form::Formatted : plat::Form::Unformatted;

  // old file: open and rewind
  if (args.old) {
    const int32 st = args.formatted ? plat::openOld(unit, path, pform) : openRecordFile(unit, path);
    if (st != 0) {
      opened = false;
      reportStatus(st);
      return;
    }
    const int32 rst = rewindFile(unit);
    if (rst != 0) {
      plat::outFree(" Error rewinding unit:", unit, " in ", "OPSEQ ");
      reportStatus(rst);
      errval.assign("EE - error rewinding unit.");
      dialogue::PERETM("OPSEQ ", errval);
      return;
    }
    opened = true;
    return;
  }

  // new file: delete an existing one (or a link of that name), then create
  if (plat::removeExisting(path))
    plat::outFmt("  WARNING!!  Existing file: " + std::string(name) + " has been deleted.");
  const int32 st = plat::openNew(unit, path, pform);
  if (st != 0) {
    opened = false;
    reportStatus(st);
    return;
  }
  if (args.unformatted) {
    plat::unitMark(unit) = FRAMING_ESCAPED;
    plat::putBytes(unit, &HEADER_ESCAPED, 1);
  }
  opened = true;
}

}  // namespace files
