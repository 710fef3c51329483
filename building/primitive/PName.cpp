/*
 * Makes a counted name and hands it out through the helper.
 */
#include "building/primitive/PName.h"

void Name::Create(Name** out, const TMCString& text) {
  TMCCountedCreateHelper<Name> result(out);
  result = new Name(text);
}
