/*
 * Implements the httplib stream over a non-blocking socket with time limits for each request.
 * begin_request and begin_body move a single deadline, and read checks it. wait_for caps each poll
 * by the silence limit and by what is left of that deadline, so a dripping client is cut off by
 * whichever ends first. read serves small reads from a 4096-byte buffer and keeps bytes beyond the
 * current request for the next one. timed_out_ is cleared only by begin_request, and broken_ is
 * never cleared.
 */
#include "http/connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace wirasta {

namespace {

// For any other address family, port is left as it is and ip becomes "", because text is
// zero-filled.
void address_of(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

Connection::Connection(int fd, const RequestTimeLimits& limits)
    : idle_since(Clock::now()), fd_(fd), limits_(limits), deadline_(Clock::now() + limits.head) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  // If getpeername or getsockname fails, the address stays "" and the port stays 0.
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &length) == 0) address_of(peer, remote_ip_, remote_port_);
  sockaddr_storage local{};
  length = sizeof local;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) == 0) address_of(local, local_ip_, local_port_);
}

Connection::~Connection() { ::close(fd_); }

void Connection::begin_request() {
  deadline_ = Clock::now() + limits_.head;
  timed_out_ = false;
}

void Connection::begin_body() { deadline_ = Clock::now() + limits_.body; }

// Loops only on EINTR and recomputes the remaining time on each pass. Example: with a silence
// limit of 2000 ms and 300 ms left, poll waits 300 ms. Once the deadline has passed it polls with
// 0 and returns at once unless the socket is already ready.
bool Connection::wait_for(short events, std::chrono::milliseconds longest, bool within_request) const {
  pollfd entry{fd_, events, 0};
  for (;;) {
    auto wait = longest;
    if (within_request) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
      wait = std::min(wait, std::max(left, std::chrono::milliseconds(0)));
    }
    const int ready = ::poll(&entry, 1, static_cast<int>(wait.count()));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

bool Connection::next_request_within(std::chrono::milliseconds wait) {
  // Bytes already buffered (a pipelined request) count as a next request without polling. Unlike
  // wait_for, an EINTR here counts as no request.
  if (buffer_start_ < buffer_end_) return true;
  pollfd entry{fd_, POLLIN, 0};
  return ::poll(&entry, 1, static_cast<int>(wait.count())) > 0;
}

bool Connection::is_readable() const { return buffer_start_ < buffer_end_ || wait_for(POLLIN, limits_.silence, true); }

// Writing is bounded only by the write limit, not by the request's deadline.
bool Connection::is_writable() const { return wait_for(POLLOUT, limits_.write, false); }

ssize_t Connection::read(char* ptr, size_t size) {
  // A large read skips the buffer only when the buffer is empty. Any buffered bytes are handed out
  // first (below), so the byte order is kept.
  if (buffer_start_ == buffer_end_) {
    if (broken_ || timed_out_) return -1;
    if (Clock::now() >= deadline_) {
      timed_out_ = true;
      return -1;
    }
    ssize_t got = -1;
    for (;;) {
      // Large reads (a body) go straight to the caller, small ones (the head,
      // read a byte at a time) through the buffer.
      got = size >= buffer_.size() ? ::recv(fd_, ptr, size, 0) : ::recv(fd_, buffer_.data(), buffer_.size(), 0);
      if (got >= 0 || errno == EINTR) {
        if (got >= 0) break;
        continue;
      }
      // An error other than EAGAIN leaves got at -1, which marks the connection broken below.
      if (errno != EAGAIN && errno != EWOULDBLOCK) break;
      if (!wait_for(POLLIN, limits_.silence, true)) {
        timed_out_ = true;
        return -1;
      }
    }
    // got is 0 when the client has closed its side. Both that and an error mark the connection
    // broken, and later reads then return -1 without calling recv.
    if (got <= 0) {
      broken_ = true;
      return got;
    }
    // A direct read has already landed in ptr.
    if (size >= buffer_.size()) return got;
    buffer_start_ = 0;
    buffer_end_ = static_cast<std::size_t>(got);
  }
  const std::size_t n = std::min(size, buffer_end_ - buffer_start_);
  std::memcpy(ptr, buffer_.data() + buffer_start_, n);
  buffer_start_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t Connection::write(const char* ptr, size_t size) {
  for (;;) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE. A
    // partial send is returned as it is, for the caller to continue.
    const ssize_t sent = ::send(fd_, ptr, size, MSG_NOSIGNAL);
    if (sent >= 0) return sent;
    if (errno == EINTR) continue;
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !wait_for(POLLOUT, limits_.write, false)) {
      broken_ = true;
      return -1;
    }
  }
}

void Connection::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = remote_ip_;
  port = remote_port_;
}

void Connection::get_local_ip_and_port(std::string& ip, int& port) const {
  ip = local_ip_;
  port = local_port_;
}

}  // namespace wirasta
