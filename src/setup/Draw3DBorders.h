#pragma once
// Flat one-pixel lines around a form's children that make them look sunk into or raised from
// the form, chosen by the first character of each child's tag:
//   "."  sunken: grey top and left, white bottom and right
//   ","  raised: white top and left, black bottom and right
//   "-"  white bottom and right only
// anything else, or no tag: nothing. The frame lies one screen pixel outside the child.
#include "platform/forms/Forms.h"

namespace fjv {

void Draw3DBorders(platform::Form& f);

}  // namespace fjv
