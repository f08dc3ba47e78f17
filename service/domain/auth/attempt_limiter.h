#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "domain/clock.h"

namespace wirasta {

// Counts attempts per key (an e-mail address) in a sliding window; once
// `max_attempts` are inside the window the key is blocked until the oldest
// one leaves it. Safe to use from several request threads.
class AttemptLimiter {
 public:
  AttemptLimiter(int max_attempts, std::chrono::minutes window) : max_(max_attempts), window_(window) {}

  bool blocked(const std::string& key, Instant now);
  void record(const std::string& key, Instant now);
  void clear(const std::string& key);

 private:
  void forget_old(const std::string& key, Instant now);

  std::mutex mutex_;

  int max_;
  std::chrono::minutes window_;
  std::map<std::string, std::deque<Instant>> attempts_;
};

}  // namespace wirasta
