#pragma once
// Downloads over libcurl with TLS verified: HTTPS only (loopback HTTP in test
// builds), at most five redirects, each to an allowed address, time-outs for
// connecting and for a stalled transfer, and a size cap checked against the
// announced length before any byte is taken.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "update/outcome.h"

namespace wirasta::update {

inline constexpr std::uint64_t max_artifact_size = 256ull << 20;

struct FetchOptions {
  std::uint64_t max_bytes = max_artifact_size;
  bool allow_loopback_http = false;
  long connect_timeout_s = 30;
  long stall_timeout_s = 60;  // no byte for this long ends the transfer
  long total_timeout_s = 0;   // 0: none (large downloads on slow lines)
  const std::atomic<bool>* cancelled = nullptr;
};

struct FetchEvents {
  // Once, before the first piece: the announced size, if any.
  std::function<void(std::optional<std::uint64_t>)> started;
  // Each received piece; returning false ends the transfer as failed.
  std::function<bool(std::span<const std::uint8_t>)> piece;
};

Outcome<Done> fetch(const std::string& url, const FetchOptions& options, const FetchEvents& events);

// A small document (the manifest) into memory.
Outcome<std::string> fetch_text(const std::string& url, const FetchOptions& options);

}  // namespace wirasta::update
