#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wirasta {

// Runs jobs on worker threads. A job that finds every worker busy starts a
// new one, up to `max_threads`; beyond that jobs wait in order. Workers stay
// once started and end when the pool is destroyed, after the queued jobs.
class WorkerPool {
 public:
  WorkerPool(std::size_t min_threads, std::size_t max_threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void submit(std::function<void()> job);

 private:
  void start_worker();
  void work();

  const std::size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace wirasta
