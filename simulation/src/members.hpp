// The walk over the members of a component set, variable after variable and
// component after component, by each variable's position map (CNTPOS). A
// member's column of the equations matrix is the number of columns of the
// variables before it plus its component number.
#pragma once

#include "files/compsets.hpp"
#include "stages.hpp"

namespace drumo {

// The position maps of one set's variables, taken in variable order: entry
// c of a variable's map is the rank of component c among the variable's
// members, 0 for a component that is not one.
class PositionMaps {
 public:
  explicit PositionMaps(const ComponentSet& set) : set_(set) {}
  // The map of variable var, of length len; the set's list position moves
  // past the variable.
  Flow take(int32 var, int32 len, plat::TextRef errval) {
    files::CNTPOS(len, set_.count(var), MMAXLIST, set_.nlist, set_.list, pos_, map_, errval);
    return afterCall(errval);
  }
  int32 rank(int32 comp) const { return map_(comp); }

 private:
  const ComponentSet& set_;
  int32 pos_ = 0;
  Array1<int32, WORK_SIZE> map_;
};

// One member of a set as the walk hands it over.
struct Member {
  int32 var;     // its vector variable
  int32 comp;    // its component number
  int32 column;  // its column of the equations matrix as read
  int32 number;  // its place among the members of the set, from 1
};

// Calls start(var) for each variable with members in set, before its
// members, and visit(member) for each member; both return a Flow, and the
// walk stops at the first that is not Flow::Next.
template <class Start, class Visit>
Flow forEachMember(Run& run, const ComponentSet& set, Start&& start, Visit&& visit) {
  const Model& model = run.model;
  PositionMaps maps(set);
  int32 offset = 0;  // columns of the variables passed
  int32 before = 0;  // members of the variables passed
  for (int32 var = 1; var <= model.nvar; ++var) {
    const int32 len = model.lengths(var);
    if (set.count(var) != 0) {
      if (Flow f = maps.take(var, len, run.errval); failed(f)) return f;
      if (Flow f = start(var); failed(f)) return f;
      for (int32 comp = 1; comp <= len; ++comp) {
        const int32 rank = maps.rank(comp);
        if (rank == 0) continue;
        if (Flow f = visit(Member{var, comp, offset + comp, before + rank}); failed(f)) return f;
      }
      before += set.count(var);
    }
    offset += len;
  }
  return Flow::Next;
}

// The same without a start of each variable.
template <class Visit>
Flow forEachMember(Run& run, const ComponentSet& set, Visit&& visit) {
  return forEachMember(run, set, [](int32) { return Flow::Next; }, visit);
}

}  // namespace drumo
