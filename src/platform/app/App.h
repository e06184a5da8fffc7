// The application: command line, data folder, the headless and the windowed main loops.
#pragma once

namespace kr {

class App {
 public:
  static int Main(int argc, char** argv);
};

}  // namespace kr
