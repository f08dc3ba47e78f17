/*
 * Runs an epoll loop that accepts sockets and, when one turns readable, moves its Connection from
 * idle_ to busy_ and hands it to a pool worker running Serve; the worker then returns it to idle_,
 * rearmed, or drops it. One mutex guards both maps, bind() registers the listening socket that
 * run() serves, and stop() is meant for another thread.
 */
#include "http/listener.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace wirasta {

namespace {

// Longest epoll_wait, so stopping_ and the idle sweep are checked at least this often even without
// traffic.
constexpr int kSweepIntervalMs = 200;

// EPOLLONESHOT disarms the socket after one event, so a connection held by a worker raises none
// until finish_serving rearms it with EPOLL_CTL_MOD.
void watch(int epoll_fd, int fd, int operation) {
  epoll_event event{};
  event.events = EPOLLIN | EPOLLONESHOT;
  event.data.fd = fd;
  epoll_ctl(epoll_fd, operation, fd, &event);
}

}  // namespace

Listener::Listener(const ListenerLimits& limits, Serve serve) : limits_(limits), serve_(std::move(serve)) {
  epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epoll_fd_ < 0 || wake_fd_ < 0) throw std::runtime_error("cannot set up the listener");
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_fd_;
  // Registered without one-shot, so a write from stop() interrupts epoll_wait.
  epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &event);
}

Listener::~Listener() {
  if (listen_fd_ >= 0) ::close(listen_fd_);
  ::close(wake_fd_);
  ::close(epoll_fd_);
}

int Listener::bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string where = host + ":" + std::to_string(port);
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    throw std::runtime_error("cannot listen on " + where);
  }
  // Keeps the first address whose socket both binds and listens; the others are closed.
  for (addrinfo* at = found; at && listen_fd_ < 0; at = at->ai_next) {
    const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, at->ai_addr, at->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
      listen_fd_ = fd;
    } else {
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  if (listen_fd_ < 0) throw std::runtime_error("cannot listen on " + where);
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  // The port is read back, so asking for port 0 returns the one the kernel chose.
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &length);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listen_fd_;
  epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, listen_fd_, &event);
  return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

void Listener::stop() {
  stopping_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_fd_, &one, sizeof one);
}

void Listener::run() {
  {
    // The pool is destroyed at this block's end, after busy_ has drained, and pool_ is cleared
    // after it.
    WorkerPool workers(limits_.min_workers, limits_.max_workers);
    pool_ = &workers;
    epoll_event events[64];
    while (!stopping_) {
      const int count = epoll_wait(epoll_fd_, events, 64, kSweepIntervalMs);
      for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == listen_fd_) {
          accept_waiting();
        } else if (fd != wake_fd_) {
          start_serving(fd);
        }
      }
      close_idle_connections();
    }
    std::unique_lock lock(mutex_);
    // Drops every connection not being served; those in flight finish, and finish_serving keeps
    // none once stopping_ is set.
    idle_.clear();
    drained_.wait(lock, [this] { return busy_.empty(); });
  }
  pool_ = nullptr;
}

void Listener::accept_waiting() {
  for (;;) {
    // The listening socket is nonblocking and level-triggered, so accepting repeats until EAGAIN;
    // EINTR and ECONNABORTED just retry.
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) std::perror("wirasta-service: accept");
      return;
    }
    const int yes = 1;
    // Head and body of an answer go out in separate writes; without this,
    // Nagle and delayed acknowledgements hold every answer back by 40 ms.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::lock_guard lock(mutex_);
    // Example: limit 512 with 300 idle and 212 busy erases the idle one with the earliest
    // idle_since; with none idle the new socket is closed.
    if (idle_.size() + busy_.size() >= limits_.max_connections) {
      const auto oldest = std::min_element(idle_.begin(), idle_.end(), [](const auto& a, const auto& b) {
        return a.second->idle_since < b.second->idle_since;
      });
      if (oldest == idle_.end()) {
        ::close(fd);
        continue;
      }
      idle_.erase(oldest);
    }
    idle_.emplace(fd, std::make_unique<Connection>(fd, limits_.request));
    watch(epoll_fd_, fd, EPOLL_CTL_ADD);
  }
}

void Listener::start_serving(int fd) {
  Connection* connection = nullptr;
  {
    std::lock_guard lock(mutex_);
    auto found = idle_.find(fd);
    if (found == idle_.end()) return;
    connection = found->second.get();
    // busy_ owns the connection while the worker uses the raw pointer, until finish_serving erases
    // it.
    busy_.emplace(fd, std::move(found->second));
    idle_.erase(found);
  }
  pool_->submit([this, connection] {
    bool keep = false;
    try {
      // An exception leaves keep false, so the connection is dropped.
      keep = serve_(*connection);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "wirasta-service: connection: %s\n", error.what());
    }
    finish_serving(*connection, keep);
  });
}

void Listener::finish_serving(Connection& connection, bool keep) {
  std::lock_guard lock(mutex_);
  auto found = busy_.find(connection.fd());
  if (keep && !stopping_) {
    connection.idle_since = Connection::Clock::now();
    idle_.emplace(connection.fd(), std::move(found->second));
    watch(epoll_fd_, connection.fd(), EPOLL_CTL_MOD);
  }
  busy_.erase(found);
  // Wakes run(), which waits on drained_ during shutdown.
  if (busy_.empty()) drained_.notify_all();
}

void Listener::close_idle_connections() {
  const auto now = Connection::Clock::now();
  std::lock_guard lock(mutex_);
  // Example: with idle 5000 ms, a connection idle since 10.0 s goes at the first sweep at or after
  // 15.0 s, up to about one sweep interval late.
  std::erase_if(idle_, [&](const auto& entry) { return now - entry.second->idle_since >= limits_.idle; });
}

}  // namespace wirasta
