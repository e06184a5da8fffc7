// Which addresses may reach the platform's browser: web pages only, one address, nothing a shell would split.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/store/Browser.h"

namespace kr::test {
namespace {

// Replaces the platform's browser with one that only notes addresses, so nothing is really opened.
// The test runs a table of addresses through both IsWebAddress and Open, which must agree, and
// then compares what reached OpenAddress with the accepted ones, in order.
struct Recorder : Browser {
  std::vector<std::string>* opened;
  explicit Recorder(std::vector<std::string>* o) : opened(o) {}
  void OpenAddress(const std::string& a) override { opened->push_back(a); }
};

TEST(Browser, OnlyAWebAddressOfOnePieceIsOpened) {
  struct Case {
    const char* address;
    bool opens;
  };
  std::vector<std::string> opened;
  // Browser takes ownership of the recorder, so the results go to a vector that the test keeps.
  Browser::Set(std::make_unique<Recorder>(&opened));
  std::vector<std::string> expected;
  for (Case c : {Case{"https://kestrune.example/about", true}, Case{"http://kestrune.example/", true},
                 Case{"https://", false}, Case{"", false}, Case{"ftp://kestrune.example/", false},
                 Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                 Case{"HTTPS://kestrune.example/", false}, Case{"https://a.example/ b", false},
                 Case{"https://a.example/\n--x", false}, Case{"https://a.example/\x7f", false},
                 Case{" https://a.example/", false}}) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(Browser::IsWebAddress(c.address), c.opens);
    EXPECT_EQ(Browser::Open(c.address), c.opens);
    if (c.opens) expected.push_back(c.address);
  }
  EXPECT_EQ(opened, expected);
  // Removes the recorder before the vector it points to goes out of scope.
  Browser::Set(nullptr);
}

}  // namespace
}  // namespace kr::test
