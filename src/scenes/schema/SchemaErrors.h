// The problems found in one checked file (a room, a screen), each with the JSON path it is about.
#pragma once
#include <string>
#include <vector>

namespace schema {

class SchemaErrors {
 public:
  explicit SchemaErrors(std::string file) : file_(std::move(file)) {}

  // One line per problem: "<file>: <path>: <what is wrong>".
  void Add(const std::string& path, const std::string& what);
  bool Empty() const { return lines_.empty(); }
  size_t Count() const { return lines_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Every problem, one per line; a long list is cut so the log stays readable.
  std::string Text() const;
  const std::string& File() const { return file_; }

 private:
  std::string file_;
  std::vector<std::string> lines_;
};

}  // namespace schema
