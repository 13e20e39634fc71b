#pragma once
#include <map>
#include <string>
#include <vector>

#include "imaging/photo/Photo.h"

namespace saver {

// What a folder of real photos gives no photo for, in few words: a picture the engine refuses
// gets a line of its own with the reason, while pictures of a format not read are counted by
// format and other files by their extension, so that the metadata beside every photo of an
// export does not bury the one damaged picture. Names are UTF-8 text, as the caller shows them.
class CSkippedFiles {
 public:
  // A summary line with the files it counts, for a listing of them on request.
  struct Line {
    std::string text;
    std::vector<std::string> files;
  };

  // The line of its own for a refused picture: "NAME: skipped: REASON".
  static std::string RefusedLine(const std::string& name, const std::string& reason);

  // Counts a file of an unread format or no picture; a refused picture is told by RefusedLine.
  void Add(const std::string& name, const PhotoRefusal& refusal);
  // "skipped 2 pictures in HEIC format, which is not read" (one line a format), then "skipped
  // 30 files that are not pictures: 18 .json, 12 .desktop" (the most frequent extension first).
  std::vector<Line> Lines() const;

 private:
  std::map<std::string, std::vector<std::string>> by_format_;
  std::map<std::string, std::vector<std::string>> by_extension_;  // ".json", or "without extension"
};

}  // namespace saver
