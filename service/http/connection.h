#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace wirasta {

// How long one request may take to arrive. A client that falls silent or
// drips its request is cut off, so it cannot hold a worker for long.
struct RequestTimeLimits {
  std::chrono::milliseconds silence{2000};  // longest pause between bytes
  std::chrono::milliseconds head{5000};     // request line and headers
  std::chrono::milliseconds body{30000};    // the whole body
  std::chrono::milliseconds write{5000};    // longest wait for the client to take the answer
};

// One accepted, non-blocking client socket as httplib reads and writes it,
// with the limits above. Owns the socket; bytes read ahead of the current
// request are kept for the next one on the same connection.
class Connection final : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  Connection(int fd, const RequestTimeLimits& limits);
  ~Connection() override;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd() const { return fd_; }

  // The head of a new request must arrive within the head limit from now.
  void begin_request();
  // The head has arrived; the body must arrive within the body limit from now.
  void begin_body();
  // A read ran out of time in the current request.
  bool timed_out() const { return timed_out_; }
  // A read or write failed, or the client closed its side.
  bool broken() const { return broken_; }
  // Waits at most `wait` for the first byte of a next request.
  bool next_request_within(std::chrono::milliseconds wait);
  std::size_t requests_served() const { return requests_served_; }
  void count_request() { ++requests_served_; }

  Clock::time_point idle_since;

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

 private:
  // Waits for `events` at most `longest`, and when `within_request` no longer
  // than the current request's deadline.
  bool wait_for(short events, std::chrono::milliseconds longest, bool within_request) const;

  int fd_;
  RequestTimeLimits limits_;
  Clock::time_point deadline_;
  bool timed_out_ = false;
  bool broken_ = false;
  std::size_t requests_served_ = 0;
  std::array<char, 4096> buffer_{};
  std::size_t buffer_start_ = 0;
  std::size_t buffer_end_ = 0;
  std::string remote_ip_;
  int remote_port_ = 0;
  std::string local_ip_;
  int local_port_ = 0;
};

}  // namespace wirasta
