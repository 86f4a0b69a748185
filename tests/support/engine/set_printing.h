#pragma once

#include <ostream>

#include "core/base/set_n.h"

namespace nuvel {

// Lets a failed comparison show the members.
inline void PrintTo(const SetN& set, std::ostream* out) {
  *out << "{";
  for (const int member : set) *out << " " << member;
  *out << " }";
}

}  // namespace nuvel
