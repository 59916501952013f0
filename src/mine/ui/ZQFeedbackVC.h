#pragma once
// The problem report screen: a titled form about one item (type 1: a book, with its
// detail as data) where the user describes what is wrong.
#include "app/ui/ZQBaseVC.h"

#include <QVariant>
#include <memory>

namespace zq::ui {
class TextView;
}

namespace zq {

class ZQBaseModel;

class ZQFeedbackVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQFeedbackVC(QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  void setType(qint64 type) { m_type = type; }
  const std::shared_ptr<ZQBaseModel>& data() const { return m_data; }
  void setData(std::shared_ptr<ZQBaseModel> data) { m_data = std::move(data); }
  void setTrackingParams(const QVariant& params);
  QVariant trackingParams();
  ui::TextView* textView() const { return m_textView; }

  void viewDidLoad() override;

 private:
  qint64 m_type = 0;
  std::shared_ptr<ZQBaseModel> m_data;
  ui::TextView* m_textView = nullptr;
};

}  // namespace zq
