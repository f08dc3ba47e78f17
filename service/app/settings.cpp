/*
 * Turns the environment and command-line arguments into Settings. The struct supplies the
 * defaults, environment variables overwrite them, and arguments overwrite those in turn, so an
 * argument wins over its variable. The --now text is parsed only after both sources are read. The
 * database path falls back to a per-user data directory last. Any bad value throws
 * std::invalid_argument carrying the offending text.
 */
#include "app/settings.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace wirasta {

namespace {

// The whole text must be a number in 0..65535. "80x" stops before x and is refused, "-1" parses
// but is below 0, and "" is refused; 0 itself passes.
int parse_port(const std::string& text) {
  int port = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || port < 0 || port > 65535) {
    throw std::invalid_argument("port must be a number from 0 to 65535: " + text);
  }
  return port;
}

// Splits on commas and drops empty items: "a,,b," gives {"a","b"}. Spaces stay part of an item.
std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

PasswordCost parse_password_cost(const std::string& text) {
  if (text == "interactive") return PasswordCost::interactive;
  if (text == "minimum") return PasswordCost::minimum;
  throw std::invalid_argument("password cost must be interactive or minimum: " + text);
}

// A non-empty XDG_DATA_HOME wins; otherwise $HOME/.local/share is used; with neither set it throws
// and points to --db.
std::string default_db_path(const EnvLookup& env) {
  if (const char* data = env("XDG_DATA_HOME"); data && *data) return std::string(data) + "/wirasta-service/wirasta.db";
  const char* home = env("HOME");
  if (!home || !*home) throw std::invalid_argument("neither XDG_DATA_HOME nor HOME is set; pass --db PATH");
  return std::string(home) + "/.local/share/wirasta-service/wirasta.db";
}

}  // namespace

const char* usage_text() {
  return "usage: wirasta-service [--port N] [--db PATH|:memory:] [--seed-demo] [--cors-origin ORIGIN ...]\n"
         "                       [--now YYYY-MM-DDTHH:MM:SS.mmmZ] [--password-cost interactive|minimum]\n"
         "environment: WIRASTA_SERVICE_PORT, WIRASTA_SERVICE_DB, WIRASTA_SERVICE_CORS_ORIGINS (comma-separated),\n"
         "             WIRASTA_SERVICE_SEED_DEMO=1, WIRASTA_SERVICE_NOW, WIRASTA_DEMO_PASSWORD,\n"
         "             WIRASTA_SERVICE_PASSWORD_COST\n";
}

CommandLine parse_command_line(int argc, const char* const* argv, const EnvLookup& env) {
  CommandLine out;
  Settings& s = out.settings;
  // These defaults are replaced wholesale by the environment list, and again by the first
  // --cors-origin.
  s.cors_origins = {"wirasta://app",         "http://127.0.0.1:1420", "http://localhost:1420",
                    "http://127.0.0.1:4173", "http://localhost:4173", "http://127.0.0.1:4174",
                    "http://localhost:4174"};
  std::optional<std::string> now_text;

  if (const char* v = env("WIRASTA_SERVICE_PORT"); v && *v) s.port = parse_port(v);
  if (const char* v = env("WIRASTA_SERVICE_DB"); v && *v) s.db_path = v;
  if (const char* v = env("WIRASTA_SERVICE_CORS_ORIGINS"); v && *v) s.cors_origins = split_list(v);
  // Only the exact text "1" turns seeding on; any other value leaves it off.
  if (const char* v = env("WIRASTA_SERVICE_SEED_DEMO"); v && std::string(v) == "1") s.seed_demo = true;
  if (const char* v = env("WIRASTA_SERVICE_NOW"); v && *v) now_text = v;
  if (const char* v = env("WIRASTA_DEMO_PASSWORD"); v && *v) s.demo_password = v;
  if (const char* v = env("WIRASTA_SERVICE_PASSWORD_COST"); v && *v) s.password_cost = parse_password_cost(v);

  bool origins_from_command_line = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as this option's value and advances i so the loop skips it; at the
    // end of argv it throws, e.g. "--port needs a value".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      out.show_help = true;
    } else if (arg == "--port") {
      s.port = parse_port(value());
    } else if (arg == "--db") {
      s.db_path = value();
    } else if (arg == "--seed-demo") {
      s.seed_demo = true;
    } else if (arg == "--cors-origin") {
      // The first --cors-origin discards both the defaults and any environment list; later ones
      // append, so "--cors-origin a --cors-origin b" yields {a, b}.
      if (!origins_from_command_line) s.cors_origins.clear();
      origins_from_command_line = true;
      s.cors_origins.push_back(value());
    } else if (arg == "--now") {
      now_text = value();
    } else if (arg == "--password-cost") {
      s.password_cost = parse_password_cost(value());
    } else {
      throw std::invalid_argument("unknown argument: " + arg);
    }
  }
  // Parsed after the loop, so the flag, when present, overrides the variable and both go through
  // one check.
  if (now_text) {
    s.start_at = parse_instant(*now_text);
    if (!s.start_at) throw std::invalid_argument("--now must look like 2026-01-31T08:00:00.000Z: " + *now_text);
  }
  // Skipped for --help, so help still works without HOME; a path given as ":memory:" or any other
  // text is kept as it is.
  if (s.db_path.empty() && !out.show_help) s.db_path = default_db_path(env);
  return out;
}

}  // namespace wirasta
