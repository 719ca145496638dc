// WRCRE: writes the creation information (the kept program identification
// text and the release text) at the current position of a new file, as the
// CREI block of a record file or three lines of a text file.
#include "files/creation.hpp"
#include "files/identification.hpp"
#include "creation_form.hpp"

namespace files {

void WRCRE(int32 unit, std::string_view fm, TextRef errval) {
  const CreationForm form = creationForm(fm);
  if (form == CreationForm::Bad) return reportBadForm("WRCRE ", fm, errval);
  plat::Text<CREATION_TEXT_LENGTH> ident(programIdent());
  plat::Text<CREATION_TEXT_LENGTH> release;
  RELINF(release, errval);
  if (form == CreationForm::Text) {
    plat::unitFmt(unit, "CREI");
    plat::unitFmt(unit, ident.view());
    plat::unitFmt(unit, release.view());
    return;
  }
  writeHeaderRecord(unit, "CREI");
  RecordWriter(unit).text("    ").text(ident).text(release).end();
}

}  // namespace files
