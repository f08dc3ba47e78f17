/*
 * Keeps one job queue under mutex_ and adds threads as load needs them. A worker takes jobs until
 * stopping_ is set and the queue is empty, so queued jobs finish before the destructor's joins
 * return.
 */
#include "http/worker_pool.h"

#include <algorithm>

namespace wirasta {

// A max of 0 becomes 1. A min above the cap starts only the cap.
WorkerPool::WorkerPool(std::size_t min_threads, std::size_t max_threads)
    : max_threads_(std::max(max_threads, std::size_t{1})) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < std::min(min_threads, max_threads_); ++i) start_worker();
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

// The caller holds mutex_. The new worker counts as idle at once, so a submit made before it runs
// does not start another thread.
void WorkerPool::start_worker() {
  ++idle_;
  threads_.emplace_back([this] { work(); });
}

void WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (idle_ < jobs_.size() && threads_.size() < max_threads_) start_worker();
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    --idle_;
    lock.unlock();
    job();
    lock.lock();
    ++idle_;
  }
}

}  // namespace wirasta
