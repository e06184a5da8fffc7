/*
 * Turns the argument list into AppOptions or a message saying what is wrong. Parse walks the list
 * once, each flag taking its value through two local helpers, and checks which flags go together
 * only after the walk, so their order does not matter. A flag given twice keeps its last value.
 * Options are written as they are read, so after a failure the result may be partly filled and
 * should not be used.
 */
#include "platform/app/CommandLine.h"

#include <charconv>

namespace kr {

namespace {

// Accepts decimal digits only, and all of the text: "12x" fails because parsing stops before the
// end, and 4294967296 fails for a uint32_t because from_chars reports it out of range.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  // Refusing '-' here keeps negative numbers out for signed types too, so --frames cannot be below
  // zero.
  if (text.empty() || text[0] == '+' || text[0] == '-') return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. w may already be written when this returns false.
bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return false;
  constexpr int kMaxSide = 16384;
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

std::string CommandLine::Usage() {
  return "usage: kestrune [--headless] [--data-dir DIR] [--assets DIR] [--script FILE] [--seed N]\n"
         "                [--render] [--size WxH] [--scene NAME] [--frames N] [--fullscreen] [--golf SCENE]\n"
         "                [--measure SECONDS] [--debug] [--verbose] [--help]\n"
         "  --headless       run without a window, GL or sound; frames of 1/60 s, no sleeping\n"
         "  --data-dir DIR   where prefs and the log live (default $XDG_DATA_HOME/kestrune)\n"
         "  --assets DIR     the game's files (default $KESTRUNE_ASSETS, else beside the binary)\n"
         "  --script FILE    run a scenario (with --headless); see docs/scenarios.md\n"
         "  --seed N         seed the game's random numbers\n"
         "  --render         render offscreen (with --headless) so scenarios can take screenshots\n"
         "  --size WxH       window or offscreen size in pixels\n"
         "  --scene NAME     start from this scene once the boot is done\n"
         "  --frames N       a headless run without a script stops after N frames\n"
         "  --fullscreen     open the window full screen\n"
         "  --golf SCENE     let the built-in golfer play that hole (Course1, Course2: a whole championship)\n"
         "  --measure N      in the window: after 3 s, time N seconds of frames, print the figures, quit\n"
         "  --debug          debug mode: the log panel, the debug console (key F2) and debug-only objects\n"
         "  --verbose        print every log line, not only warnings and errors (the log file has all)\n"
         "  --help           print this and exit\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so --data-dir=a=b gives the value "a=b". A short flag is not
    // split, so "-h=1" ends as an unknown argument.
    if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Advancing i uses up the next argument, so the loop does not read it as a flag. It is
        // taken whatever it looks like, even with a leading dash.
        out = args[++i];
      } else {
        error = flag + " needs a value";
        return false;
      }
      // Refusing empty values lets an empty scene or golfScene mean that the flag was not given.
      if (out.empty()) {
        error = flag + " needs a value";
        return false;
      }
      return true;
    };
    // Makes --debug=1 or --headless=no an error instead of silently dropping the value.
    auto noValue = [&] {
      if (!inlineValue) return true;
      error = flag + " takes no value";
      return false;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") {
      if (!noValue()) return false;
      o.help = true;
    } else if (flag == "--headless") {
      if (!noValue()) return false;
      o.headless = true;
    } else if (flag == "--render") {
      if (!noValue()) return false;
      o.render = true;
    } else if (flag == "--fullscreen") {
      if (!noValue()) return false;
      o.fullscreen = true;
    } else if (flag == "--debug") {
      if (!noValue()) return false;
      o.debug = true;
    } else if (flag == "--verbose") {
      if (!noValue()) return false;
      o.verbose = true;
    } else if (flag == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = v;
    } else if (flag == "--assets") {
      if (!value(v)) return false;
      o.assetDir = v;
    } else if (flag == "--script") {
      if (!value(v)) return false;
      o.script = v;
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      uint32_t seed = 0;
      if (!ParseWhole(v, seed)) {
        error = "--seed takes a whole number 0 to 4294967295, not '" + v + "'";
        return false;
      }
      o.seed = seed;
    } else if (flag == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      // Width and height are set only after both have parsed, so one is never present without the
      // other.
      if (!ParseSize(v, w, h)) {
        error = "--size takes WIDTHxHEIGHT in pixels, such as 1280x720, not '" + v + "'";
        return false;
      }
      o.width = w;
      o.height = h;
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      int64_t n = 0;
      if (!ParseWhole(v, n)) {
        error = "--frames takes a whole number, not '" + v + "'";
        return false;
      }
      o.frames = n;
    } else if (flag == "--measure") {
      if (!value(v)) return false;
      int64_t n = 0;
      // The range is checked on the 64-bit number, so the cast to int below cannot lose anything.
      if (!ParseWhole(v, n) || n < 1 || n > 3600) {
        error = "--measure takes a number of seconds from 1 to 3600, not '" + v + "'";
        return false;
      }
      o.measureSeconds = static_cast<int>(n);
    } else if (flag == "--scene") {
      if (!value(v)) return false;
      o.scene = v;
    } else if (flag == "--golf") {
      if (!value(v)) return false;
      o.golfScene = v;
    } else {
      // Uses the original argument because flag has already lost any "=value" part.
      error = "unknown argument '" + args[i] + "'";
      return false;
    }
  }
  // Help skips the checks on combinations, so "--script f --help" prints the usage; a bad argument
  // anywhere in the list still fails before this.
  if (o.help) return true;
  bool golf = !o.golfScene.empty();
  if (!o.headless && !golf) {
    // Names only the first flag at fault, in this order. A golf run is let through as well as a
    // headless one.
    const char* needsHeadless = o.script ? "--script" : o.render ? "--render" : o.frames ? "--frames" : nullptr;
    if (needsHeadless) {
      error = std::string(needsHeadless) + " needs --headless";
      return false;
    }
  }
  // Either of these would choose another main loop than the window, whose frames are what gets
  // timed.
  if (o.measureSeconds && (o.headless || golf)) {
    error = "--measure times the window's frames: it cannot go with --headless or --golf";
    return false;
  }
  if (o.script && o.frames) {
    error = "--frames is for a headless run without a script";
    return false;
  }
  return true;
}

}  // namespace kr
