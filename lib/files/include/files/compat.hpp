// The compatibility test of an old file against the model of the EQUATIONS
// file.
#pragma once

#include <string_view>

#include "files/headed.hpp"

namespace files {

// Compares the model identification and vector-variable table of an old file
// with those of the EQUATIONS file and explains the first difference.
//   name, version, nvars, names, lengths            of the EQUATIONS file
//   oldname, oldversion, oldnvars, oldnames, oldlengths  of the old file
//   suffix    suffix of the EQUATIONS file's kind (".EQ4")
//   oldfile   name of the old file
//   mode      "e" or "s": another model name or version is only a warning
//   result    out, 2 characters: "ok" or "no"
void COMPAT(std::string_view name, int32 version, int32 nvars, TextArray names,
            Span1<const int32> lengths, std::string_view oldname, int32 oldversion,
            int32 oldnvars, TextArray oldnames, Span1<const int32> oldlengths,
            std::string_view suffix, std::string_view oldfile, std::string_view mode,
            TextRef result, TextRef errval);

}  // namespace files
