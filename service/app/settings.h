#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/clock.h"

namespace wirasta {

// How hard a password hash is to compute. Tests pick the minimum so that the
// many sign-ins of a test run cost next to nothing; everything else keeps the
// interactive cost.
enum class PasswordCost { interactive, minimum };

struct Settings {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string db_path;  // a file, or ":memory:"
  bool seed_demo = false;
  std::vector<std::string> cors_origins;
  std::string demo_password = "wirasta123";
  std::optional<Instant> start_at;  // where the clock starts, when not now
  PasswordCost password_cost = PasswordCost::interactive;
};

// Reads an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

struct CommandLine {
  Settings settings;
  bool show_help = false;
};

// Settings from the command line, then the WIRASTA_SERVICE_* environment,
// then the defaults. A bad value throws std::invalid_argument with a message
// fit for the terminal.
CommandLine parse_command_line(int argc, const char* const* argv, const EnvLookup& env);

const char* usage_text();

}  // namespace wirasta
