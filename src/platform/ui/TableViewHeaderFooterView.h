#pragma once
// A reusable section header or footer: a content view and a text label.
#include "platform/ui/View.h"

namespace zq::ui {

class Label;

class TableViewHeaderFooterView : public View {
  Q_OBJECT
 public:
  explicit TableViewHeaderFooterView(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);
  QString reuseIdentifier() const { return m_reuseId; }
  void setReuseIdentifier(const QString& id) { m_reuseId = id; }
  View* contentView() const { return m_content; }
  Label* textLabel();
  virtual void prepareForReuse() {}
  void layoutSubviews() override;
  QString visibleText() const override;

 private:
  QString m_reuseId;
  View* m_content = nullptr;
  Label* m_label = nullptr;
};

}  // namespace zq::ui
