// RDTSL4: reads the descriptive blocks of an open SOLUTION file, everything
// but its solution columns, and shows the model identification, the verbal
// description and U on the terminal.
#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "files/compsets.hpp"
#include "files/headed.hpp"
#include "files/layouts.hpp"
#include "files/model.hpp"
#include "files/sequential.hpp"
#include "printout/printout.hpp"

namespace talvix {

namespace {

namespace layout = files::layout;

// Loads the descriptive part of a SOLUTION file into OldSolution, block by block, echoing some of
// it on the terminal as it goes. The variable names and lengths come first because every component
// set read later is interpreted against them. After each call errval is tested, and the first
// failure ends the reading, leaving the later fields as the caller set them. Two flags near the
// end decide which retained sets are read at all.
constexpr std::string_view OWN = "RDTSL4";

// The status of a short record read: a failure's stop lines and error text.
void checkRead(int32 unit, int32 status, TextRef errval) {
  // A status of 0 leaves errval untouched, so the caller's failed() test right after this call
  // decides whether to go on.
  if (status != 0) files::reportReadFailure(unit, status, errval);
}

// Needs old.model.nvar and old.model.lengths already filled, so it can't be called before the VARS
// block has been read.
void readSet(int32 unit, std::string_view label, OldSolution& old, ComponentSet& set,
             std::string_view tag, TextRef tagbuf, TextRef errval) {
  files::RPTRD(unit, label, old.model.nvar, old.model.lengths, set.count, set.nlist, MMAXLIST,
               "MMAXLIST", set.list, tag, tagbuf, errval);
}

}  // namespace

// Returns nothing: the caller learns of a failure only from errval. passOn is used where a called
// routine failed, ownError where a check or a short record read made here did.
void RDTSL4(int32 unit, OldSolution& old, std::string_view tag, TextRef tagbuf, TextRef errval) {
  // the model identification and the description, shown
  files::RMODEL(unit, old.model.name, old.model.version, old.model.identifier, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  files::TMODEL(plat::TERMINAL, old.model.name, old.model.version, old.model.identifier, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  plat::outFree("  ");
  plat::outFree(" What follows is a verbal description of the old", " experiment.");
  TYVB(unit, MMDESC, layout::VDSC, tag, tagbuf, old.NUMDESC, plat::textArray(old.description),
       errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);

  // the vector variables
  files::POSFIL(unit, layout::VARS, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  // This read sets nvar, the number of names found, which the loops and set reads below rely on.
  files::R1C1BD(unit, MMAXTOTVECTNAME, "MMAXTOTVECTNAME", plat::textArray(old.model.names), 1,
                old.model.nvar, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  int32 nlengths = 0;
  // The lengths are read straight after the names, with no POSFIL between, so these two reads must
  // keep their order.
  files::R1I1BD(unit, MMAXTOTVECTNAME, "MMAXTOTVECTNAME", old.model.lengths, 1, nlengths, tag,
                tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  // One length per name: 5 names with 4 lengths stop here, before any length is used.
  dialogue::TSTEQI(nlengths, old.model.nvar, "E 2 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(OWN, errval);
  for (int32 v = 1; v <= old.model.nvar; ++v) {
    const int32 len = old.model.lengths(v);
    // A length equal to MMAXLENVECT is still accepted; the first larger one stops the run, named
    // by its variable.
    if (len <= MMAXLENVECT) continue;
    dialogue::reportCapacityStop("MMAXLENVECT", len);
    plat::outFree(" Vector ", old.model.names(v).view(), " has length ", len);
    plat::outFree("  ");
    errval.assign("E--TYPE: 3");
    return dialogue::ownError(OWN, errval);
  }

  // the environment and U
  readSet(unit, layout::OREX, old, old.OREX, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  readSet(unit, layout::ORND, old, old.ORND, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  files::POSFIL(unit, layout::UVAL, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  checkRead(unit, files::readUvalRecord(unit, tagbuf, old.U), errval);
  if (dialogue::failed(errval)) return dialogue::ownError(OWN, errval);
  plat::outFree("  ");
  plat::outFree(" The value of U used in LUFACT was: ", old.U);
  plat::outFree("  ");

  // the shocked components and their shocks
  readSet(unit, layout::SHCK, old, old.SHCK, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  int32 nshocked = 0;
  // Adds up the shocked components over the variables: counts of 2, 0 and 3 give nshocked = 5.
  dialogue::INTTOT(old.model.nvar, old.model.nvar, old.SHCK.count, nshocked, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  // Tested before the shocks are read, so that the stop message can give the total.
  if (nshocked > MMAXSHOCK) {
    dialogue::capacityExceeded("MMAXSHOCK", nshocked, " Total number of variables shocked is ",
                               errval);
    return dialogue::ownError(OWN, errval);
  }
  files::R1R1BD(unit, MMAXSHOCK, "MMAXSHOCK", old.shocks, 1, old.nshock, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  // Each shocked component needs exactly one shock value; with nshocked = 5, reading 4 values is
  // an error.
  dialogue::TSTEQI(old.nshock, nshocked, "E 4 120", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(OWN, errval);

  // which solutions the file holds, and their retained components
  files::POSFIL(unit, layout::CINA, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  checkRead(unit, files::readCinaRecord(unit, tagbuf, old.cumulativeFlag, old.individualFlag),
            errval);
  if (dialogue::failed(errval)) return dialogue::ownError(OWN, errval);
  // Without a "y" the set isn't read and stays as RDSL4 emptied it. If neither flag is "y", this
  // routine still ends normally, and decideKind reports that no solutions are available.
  if (old.cumulativeFlag == "y") {
    readSet(unit, layout::CMND, old, old.CMND, tag, tagbuf, errval);
    if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  }
  // Independent of the cumulative flag: a file may hold both kinds, and then all three sets are
  // read.
  if (old.individualFlag == "y") {
    readSet(unit, layout::INEX, old, old.INEX, tag, tagbuf, errval);
    if (dialogue::failed(errval)) return dialogue::passOn(OWN);
    readSet(unit, layout::INND, old, old.INND, tag, tagbuf, errval);
    if (dialogue::failed(errval)) return dialogue::passOn(OWN);
  }
}

}  // namespace talvix
