#pragma once

#include <QIcon>

namespace nuvel {

enum PictureId : int {
#define PICTURE(name, id, file) name = (id),
#define GLYPH(id, file)
#include "resources/pictures.inc"
#undef PICTURE
#undef GLYPH
};

// The drawing of a PictureId, or a command's tool-bar glyph; sharp at any size. Null when there is
// none.
QIcon Picture(int id);

}  // namespace nuvel
