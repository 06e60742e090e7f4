/*
 * Centres a rectangle over an owner: owner 0,0,100x50 with size 40x20 gives left 30, top 15.
 */
#include "app/window_geometry.h"

namespace quillmere::app {

Rect CentreOver(const Rect& owner, int size_width, int size_height) {
  return {owner.left + owner.width / 2 - size_width / 2,
          owner.top + owner.height / 2 - size_height / 2, size_width, size_height};
}

}  // namespace quillmere::app
