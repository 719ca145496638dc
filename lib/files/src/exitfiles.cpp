// The error exit's clean-up of the files a main program has open.
#include "files/exitfiles.hpp"

#include <string>

#include "files/sequential.hpp"

namespace files {

void ExitFile::opened() {
  open_ = true;
  if (kind_ == Kind::Output) plat::markIncomplete(unit_, true);
}

void ExitFile::closeOnErrorExit(TextRef errval) {
  if (!open_) return;
  open_ = false;
  const bool remove = kind_ == Kind::Output;
  CLSEQ(unit_, remove ? "delete" : "keep", errval);
  if (remove && !suffix().empty())
    plat::outFmt(" Incomplete " + std::string(suffix()) + " file deleted.");
}

void closeOnErrorExit(std::initializer_list<ExitFile*> files, TextRef errval) {
  for (ExitFile* f : files) f->closeOnErrorExit(errval);
}

}  // namespace files
