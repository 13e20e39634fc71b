#pragma once
#include <unordered_map>

#include "model/ColorProperty.h"
#include "scene/ImageShowState.h"
#include "scene/PathProperty.h"

namespace saver {

class CImageActionProperty;

// The working copies of an image action's path and colour, which its runs compute and draw
// anew (random points and colours advance their seeds from run to run). They start as the
// record's, seeds included.
struct ImageActionState {
  explicit ImageActionState(const CImageActionProperty& action);

  CPathProperty path;
  CColorProperty colour;
};

// The show-time state of every image item and image action one show has worked on, made at
// first use and kept until the show ends, so that the stored records are only read. States are
// found by the record's address: the items must live as long as the show (the item list does).
class CShowStates {
 public:
  CImageShowState& Image(const CImageItem& item);
  ImageActionState& Action(const CImageActionProperty& action);

 private:
  // Node-based maps: a state stays where it is while others are added.
  std::unordered_map<const CImageItem*, CImageShowState> images_;
  std::unordered_map<const CImageActionProperty*, ImageActionState> actions_;
};

}  // namespace saver
