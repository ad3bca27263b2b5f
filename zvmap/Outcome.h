// How zvmap's steps report that they could not do their job: a failure names what it was
// working on and why, and says whether the user asked for something impossible (a usage
// error) or the work itself failed. Failures are values, passed back to the command.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zv::zvmap {

constexpr int ExitFailure = 1;  // a file that cannot be read or written, a run that does not end
constexpr int ExitUsage = 2;    // an unknown option, a value outside its range

struct Failure {
  std::string what;  // the file, option or command concerned
  std::string why;
  int exitCode = ExitFailure;

  std::string Line() const { return why.empty() ? what : what + ": " + why; }
};

inline Failure UsageFailure(std::string what, std::string why) {
  return Failure{std::move(what), std::move(why), ExitUsage};
}

// Nothing when the step worked.
using Status = std::optional<Failure>;
inline Status Ok() { return std::nullopt; }

// A value, or the failure that stopped it.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}       // NOLINT: a value is a result
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT: so is a failure

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace zv::zvmap
