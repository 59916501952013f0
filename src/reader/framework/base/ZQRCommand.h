#pragma once
// A command the reader's screens attach to an object (their back bar item): executing it
// runs its block with an input. Attached as a child of the object, so it lives as long.
#include <QObject>
#include <functional>

namespace zq {

class ZQRCommand : public QObject {
  Q_OBJECT
 public:
  using Block = std::function<void(QObject* input)>;
  explicit ZQRCommand(Block block, QObject* parent = nullptr) : QObject(parent), m_block(std::move(block)) {}
  void execute(QObject* input) {
    if (m_block) m_block(input);
  }

  // Attaches `command` to `owner` (replacing an earlier one); null detaches.
  static void attach(QObject* owner, ZQRCommand* command);
  static ZQRCommand* attached(const QObject* owner);

 private:
  Block m_block;
};

}  // namespace zq
