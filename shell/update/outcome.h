#pragma once
// How the updater's steps report failure: the value, or a message meant for
// the page (the interface shows its own text; the message helps the log).
#include <string>
#include <variant>

namespace wirasta::update {

struct Failure {
  std::string message;
};

template <typename T>
using Outcome = std::variant<T, Failure>;

struct Done {};

template <typename T>
const Failure* failed(const Outcome<T>& outcome) {
  return std::get_if<Failure>(&outcome);
}

}  // namespace wirasta::update
