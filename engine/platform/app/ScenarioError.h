// What goes wrong while reading or running a scenario line, and which exit code it means.
#pragma once
#include <stdexcept>
#include <string>

namespace kr {

class ScenarioError : public std::runtime_error {
 public:
  enum class Kind {
    Malformed,    // the script is wrong: syntax, unknown names, bad arguments (exit 2)
    Unavailable,  // the game cannot give the value now: nothing live, a null reference (exit 1)
  };

  ScenarioError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind GetKind() const { return kind_; }

  static ScenarioError Malformed(const std::string& message) { return {Kind::Malformed, message}; }
  static ScenarioError Unavailable(const std::string& message) { return {Kind::Unavailable, message}; }

 private:
  Kind kind_;
};

}  // namespace kr
