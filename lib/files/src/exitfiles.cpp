// The error exit's clean-up of the files a main program has open.
#include "files/exitfiles.hpp"

#include <string>

#include "dialogue/errors.hpp"
#include "files/sequential.hpp"

namespace files {

void ExitFile::closeKept(TextRef errval) {
  CLSEQ(unit_, "keep", errval);
  if (dialogue::failed(errval)) return;
  open_ = false;
}

void ExitFile::closeOnErrorExit(TextRef errval) {
  if (!open_) return;
  open_ = false;
  if (!plat::isOpen(unit_)) return;  // closed without the program's knowledge
  const bool remove = kind_ == Kind::Output;
  CLSEQ(unit_, remove ? "delete" : "keep", errval);
  // a file whose deletion failed is still there: CLSEQ's lines tell it
  if (remove && !suffix().empty() && !plat::isMarkedIncomplete(unit_))
    plat::outFmt(" Incomplete " + std::string(suffix()) + " file deleted.");
}

void closeOnErrorExit(std::initializer_list<ExitFile*> files, TextRef errval) {
  for (ExitFile* f : files) f->closeOnErrorExit(errval);
}

void errorExitCleanup(std::string_view name, dialogue::Flow how,
                      std::initializer_list<ExitFile*> files, TextRef errval) {
  dialogue::leave(name, how, errval);
  closeOnErrorExit(files, errval);
}

}  // namespace files
