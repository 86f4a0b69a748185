#include "platform/desktop/pictures.h"

namespace nuvel {
namespace {

struct PictureFile {
  int id;
  const char* path;
};

constexpr PictureFile kPictureFiles[] = {
#define GLYPH(id, file) {id, ":/pictures/" file ".svg"},
#define PICTURE(name, id, file) GLYPH(id, file)
#include "resources/pictures.inc"
#undef PICTURE
#undef GLYPH
};

}  // namespace

QIcon Picture(int id) {
  for (const PictureFile& file : kPictureFiles) {
    if (file.id == id) return QIcon(file.path);
  }
  return {};
}

}  // namespace nuvel
