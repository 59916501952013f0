#pragma once
// The reader's asynchronous actions. A command runs its consumer with an input and a
// completion; while it runs `executing` is true, and each completion stores a new
// `result` (error and content) before `executing` drops, so an observer of `executing`
// finds the result already there. Nothing stops a second run while one is under way:
// each run calls the consumer again and each completion replaces the result. `cancel`
// only clears `executing` and calls the cancel handler; a completion that comes later
// still stores its result. Main thread only.
//
// A command can be attached to an object (a screen's bar button item), which then runs it
// with itself as input.
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "platform/foundation/Observable.h"
#include "reader/framework/base/ZQRError.h"

namespace zq {

// What a run reports as its failure: nothing, a reader error, or a status number (the
// shelf and the store report the service's status this way).
class ZQRCommandError {
 public:
  ZQRCommandError() = default;
  ZQRCommandError(ZQRError error) : m_value(std::move(error)) {}
  ZQRCommandError(const std::optional<ZQRError>& error) {
    if (error) m_value = *error;
  }
  static ZQRCommandError status(qint64 status) {
    ZQRCommandError e;
    e.m_value = status;
    return e;
  }

  bool isError() const { return !std::holds_alternative<std::monostate>(m_value); }
  explicit operator bool() const { return isError(); }
  const ZQRError* error() const { return std::get_if<ZQRError>(&m_value); }
  std::optional<qint64> statusNumber() const {
    if (const auto* n = std::get_if<qint64>(&m_value)) return *n;
    return std::nullopt;
  }
  bool operator==(const ZQRCommandError& other) const = default;

 private:
  std::variant<std::monostate, ZQRError, qint64> m_value;
};

struct ZQRCommandResult {
  ZQRCommandError error;
  QVariant content;
};

class ZQRCommand : public std::enable_shared_from_this<ZQRCommand> {
 public:
  // Called once per run with the run's (error, content).
  using Completion = std::function<void(const ZQRCommandError& error, const QVariant& content)>;
  using ConsumeHandler = std::function<void(const QVariant& input, Completion completion)>;
  using CancelHandler = std::function<void()>;
  // Every completion stores a new result object, so observers hear each one, equal or not.
  using Result = std::shared_ptr<const ZQRCommandResult>;

  static std::shared_ptr<ZQRCommand> initWithConsumeHandler(ConsumeHandler consume, CancelHandler cancel = nullptr);

  void execute(const QVariant& input = QVariant());
  void cancel();

  // Observable reads: `executing` starts false, `result` starts null.
  Observable<bool>& executing() { return m_executing; }
  bool isExecuting() const { return m_executing.get(); }
  Observable<Result>& result() { return m_result; }

  // Attaches `command` to `owner` (replacing an earlier one); null detaches. The owner
  // keeps the command for its life.
  static void attach(QObject* owner, std::shared_ptr<ZQRCommand> command);
  static std::shared_ptr<ZQRCommand> attached(const QObject* owner);
  // Runs the command attached to `owner` with the owner as input; false when none is.
  static bool executeAttached(QObject* owner);

 private:
  ZQRCommand(ConsumeHandler consume, CancelHandler cancel)
      : m_consumeHandler(std::move(consume)), m_cancelHandler(std::move(cancel)) {}

  ConsumeHandler m_consumeHandler;
  CancelHandler m_cancelHandler;
  Observable<bool> m_executing{false};
  Observable<Result> m_result;
};

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRCommand>)
