#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "http/connection.h"
#include "http/worker_pool.h"

namespace wirasta {

struct ListenerLimits {
  RequestTimeLimits request;
  // A kept-alive connection that sends no next request is closed after this.
  std::chrono::milliseconds idle{5000};
  // Open connections at most; a new one makes room by closing the one idle
  // longest, or is closed itself when none is idle.
  std::size_t max_connections = 512;
  std::size_t min_workers = 8;
  std::size_t max_workers = 256;
};

// Accepts connections and waits for their requests without a thread each:
// only a connection whose request has begun to arrive takes a worker, so idle
// clients cost nothing and stalled ones hold a worker only until their time
// limit. The HTTP itself is left to the `Serve` callback.
class Listener {
 public:
  // Serves the request that has begun to arrive on `connection` (and any that
  // follow at once); answers whether the connection stays open.
  using Serve = std::function<bool(Connection& connection)>;

  Listener(const ListenerLimits& limits, Serve serve);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // Port 0 picks a free one; answers the port.
  int bind(const std::string& host, int port);
  // Serves until stop(); requests in flight finish first.
  void run();
  void stop();
  bool stopping() const { return stopping_; }

 private:
  void accept_waiting();
  void start_serving(int fd);
  void finish_serving(Connection& connection, bool keep);
  void close_idle_connections();

  ListenerLimits limits_;
  Serve serve_;
  int listen_fd_ = -1;
  int epoll_fd_ = -1;
  int wake_fd_ = -1;
  std::atomic<bool> stopping_{false};
  WorkerPool* pool_ = nullptr;  // while run() runs
  std::mutex mutex_;
  std::condition_variable drained_;
  std::unordered_map<int, std::unique_ptr<Connection>> idle_;
  std::unordered_map<int, std::unique_ptr<Connection>> busy_;
};

}  // namespace wirasta
