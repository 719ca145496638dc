// The error exit's clean-up of the files a main program has open.
#include "files/exitfiles.hpp"

#include <string>

#include "dialogue/errors.hpp"
#include "files/sequential.hpp"

namespace files {

void ExitFile::closeKept(TextRef errval) {
  CLSEQ(unit_, "keep", errval);
  if (!dialogue::failed(errval)) open_ = false;
}

void ExitFile::closeOnErrorExit(TextRef errval) {
  if (!open_) return;
  open_ = false;
  if (!plat::isOpen(unit_)) return;  // closed without the program's knowledge
  const bool remove = kind_ == Kind::Output;
  CLSEQ(unit_, remove ? "delete" : "keep", errval);
  if (remove && !suffix().empty())
    plat::outFmt(" Incomplete " + std::string(suffix()) + " file deleted.");
}

void closeOnErrorExit(std::initializer_list<ExitFile*> files, TextRef errval) {
  for (ExitFile* f : files) f->closeOnErrorExit(errval);
}

void errorExitCleanup(std::string_view name, bool own, std::initializer_list<ExitFile*> files,
                      TextRef errval) {
  if (own) {
    dialogue::PERETM(name, errval);
  } else {
    dialogue::PERET(name);
  }
  closeOnErrorExit(files, errval);
}

}  // namespace files
