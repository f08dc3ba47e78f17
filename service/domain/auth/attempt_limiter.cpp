/*
 * Implements the sliding window. Each public call takes the mutex and then calls forget_old, which
 * relies on that lock being held and on each deque running oldest first.
 */
#include "domain/auth/attempt_limiter.h"

namespace wirasta {

void AttemptLimiter::forget_old(const std::string& key, Instant now) {
  auto it = attempts_.find(key);
  if (it == attempts_.end()) return;
  auto& times = it->second;
  while (!times.empty() && now - times.front() >= window_) times.pop_front();
  if (times.empty()) attempts_.erase(it);
}

bool AttemptLimiter::blocked(const std::string& key, Instant now) {
  std::lock_guard lock(mutex_);
  forget_old(key, now);
  auto it = attempts_.find(key);
  return it != attempts_.end() && static_cast<int>(it->second.size()) >= max_;
}

void AttemptLimiter::record(const std::string& key, Instant now) {
  std::lock_guard lock(mutex_);
  forget_old(key, now);
  attempts_[key].push_back(now);
}

void AttemptLimiter::clear(const std::string& key) {
  std::lock_guard lock(mutex_);
  attempts_.erase(key);
}

}  // namespace wirasta
