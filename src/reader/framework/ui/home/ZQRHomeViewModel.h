#pragma once
// The reader module's home: the bookshelf and the book store as two children, with
// `enterType` saying which shows first (read once, when the screen loads): 0 from the
// discovery tab (the shelf, or the store when the shelf and the reading history are both
// empty), 1 for the reader-shelf entity (the shelf), 2 for the reader-home entity (the
// store). Its search command opens the reader's book search.
#include "reader/framework/ui/base/ZQRSegmentedControlViewModel.h"

namespace zq {

class ZQRHomeViewModel : public ZQRSegmentedControlViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeViewModel";
  using ZQRSegmentedControlViewModel::ZQRSegmentedControlViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  quint64 enterType() const { return m_enterType; }
  void setEnterType(quint64 type) { m_enterType = type; }
  // Made on first read.
  const std::shared_ptr<ZQRCommand>& goToSearchCommand();

 protected:
  void initialize() override;

 private:
  quint64 m_enterType = 0;
  std::shared_ptr<ZQRCommand> m_goToSearchCommand;
};

}  // namespace zq
