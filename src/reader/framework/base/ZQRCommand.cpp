/*
 * Runs a consumer and publishes its outcome through two observables, and hangs a command on a
 * QObject by a dynamic property. Commands are made in shared pointers only, which lets a
 * completion refer back to its command without keeping it alive.
 */
#include "reader/framework/base/ZQRCommand.h"

namespace zq {

namespace {
const char* const kZQRCommandAttachedProperty = "zqr_command";
}

std::shared_ptr<ZQRCommand> ZQRCommand::initWithConsumeHandler(ConsumeHandler consume, CancelHandler cancel) {
  return std::shared_ptr<ZQRCommand>(new ZQRCommand(std::move(consume), std::move(cancel)));
}

void ZQRCommand::execute(const QVariant& input) {
  m_executing.set(true);
  if (!m_consumeHandler) return;
  std::weak_ptr<ZQRCommand> weak = weak_from_this();
  // The consumer may release the command's owner; it is kept for the call.
  const ConsumeHandler consume = m_consumeHandler;
  consume(input, [weak](const ZQRCommandError& error, const QVariant& content) {
    // A completion that arrives after the command is gone does nothing; the locked pointer also
    // keeps the command alive between the two sets, should an observer of the result release it.
    const auto self = weak.lock();
    if (!self) return;
    self->m_result.set(std::make_shared<const ZQRCommandResult>(ZQRCommandResult{error, content}));
    self->m_executing.set(false);
  });
}

void ZQRCommand::cancel() {
  m_executing.set(false);
  if (m_cancelHandler) m_cancelHandler();
}

void ZQRCommand::attach(QObject* owner, std::shared_ptr<ZQRCommand> command) {
  if (!owner) return;
  // An invalid QVariant removes the dynamic property, so attached then finds nothing to convert
  // and gives null.
  owner->setProperty(kZQRCommandAttachedProperty, command ? QVariant::fromValue(std::move(command)) : QVariant());
}

std::shared_ptr<ZQRCommand> ZQRCommand::attached(const QObject* owner) {
  if (!owner) return nullptr;
  const QVariant value = owner->property(kZQRCommandAttachedProperty);
  return value.canConvert<std::shared_ptr<ZQRCommand>>() ? value.value<std::shared_ptr<ZQRCommand>>() : nullptr;
}

bool ZQRCommand::executeAttached(QObject* owner) {
  const auto command = attached(owner);
  if (!command) return false;
  command->execute(QVariant::fromValue(owner));
  return true;
}

}  // namespace zq
