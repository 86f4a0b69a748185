#include "platform/desktop/pictures.h"

#include <map>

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

// One icon for each drawing, made when it is first asked for and kept: what an icon paints is
// cached under that icon, so a new icon for each window would fill the cache with pixmaps that no
// other window draws.
QIcon Picture(int id) {
  static auto& made = *new std::map<int, QIcon>;
  if (const auto found = made.find(id); found != made.end()) return found->second;
  for (const PictureFile& file : kPictureFiles) {
    if (file.id == id) return made[id] = QIcon(file.path);
  }
  return {};
}

}  // namespace nuvel
