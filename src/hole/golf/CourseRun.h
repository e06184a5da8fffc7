// The golfer plays a whole championship the way a player goes through it: from the course select, hole
// by hole through the hole-end panel, the course table and the between-hole scene, back to the select.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hole/golf/Golfer.h"

class CourseRun {
 public:
  struct HoleLine {
    std::string scene;
    int strokes = 0;
    int par = 0;
    bool holed = false;
  };
  struct Outcome {
    std::vector<HoleLine> holes;
    std::string courseTable;  // the course table's championship summary after the last hole
    std::string error;
    bool Complete() const { return error.empty() && holes.size() == 9; }
  };

  // "Course1" or "Course2": the course number, or 0 for any other name.
  static int ParseCourse(const std::string& name);
  static Outcome Play(int course, const Golfer::Options& options, std::ostream& out);
  // `kestrune --golf Course2`: a line per hole, the course table, the verdict; 0 when every hole was holed.
  static int Run(int course, const Golfer::Options& options);
};
