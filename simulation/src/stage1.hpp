// What the two halves of DRUMO's stage 1 share: typed file names,
// their opening with a suffix, the set-choice menu and real numbers typed at
// the terminal.
#pragma once

#include <functional>
#include <string_view>

#include "stages.hpp"

namespace drumo {

// The parts of stage 1 (each its own file).
Flow oldEnvironment(Run& run, bool& accepted);  // an old LU, ENVIRONMENT or SOLUTION file
Flow saveEnvironment(Run& run);                 // the save question and the saved files
Flow shockValues(Run& run);                     // one value per shocked component

// Reads a file name (at most NAME_LENGTH characters) with LFNAM; its length
// is 0 when nothing usable was typed.
Flow typeName(Run& run, TypedName& typed);

// Opens the typed name with the suffix appended on unit through OPNPCR (the
// run's count and limit); the name being opened is kept in
// run.fileNames.full.
//   status  "old" or "new"        kind  the kind word of the announcement
//   opened  out: false when the file could not be opened (already counted)
Flow openTyped(Run& run, int32 unit, const TypedName& typed, std::string_view suffix,
               std::string_view status, std::string_view kind, bool& opened);

// Writes the question and reads a name until the file named, with the
// suffix, opens on unit through openTyped; an empty name is asked again in
// the short form, a file that cannot be opened is asked again as it stands.
Flow nameAndOpen(Run& run, const std::function<void()>& question, TypedName& typed, int32 unit,
                 std::string_view suffix, std::string_view status, std::string_view kind);

// One component set chosen out of avail through the set-choice menu.
//   kind, tobe, letters  the menu's words and the letters it offers
//   avail    in/out: marked during a choice by name, as it was afterwards
//   chosen   out: the set chosen; total: out, its number of components
Flow chooseSet(Run& run, std::string_view kind, std::string_view tobe, std::string_view letters,
               ComponentSet& avail, ComponentSet& chosen, int32& total);

// Reads reals in free form from the terminal. Unreadable input is asked
// again in the short form: again is then true and the caller repeats its
// question. End of input stops the run.
Flow typeReals(Run& run, plat::Span1<float> values, bool& again);

}  // namespace drumo
