#pragma once
// The chapter purchase sheet, in its first form: over the dimmed host a white panel at the
// bottom says from which chapter the purchase starts ("您将从" name "开始购买"), with a
// confirm and a cancel button. Confirm buys the tapped chapter through the purchase view
// model (the section table marks it bought and the purchase notices go out) and closes the
// sheet; cancel and a touch outside the panel close it without buying. The price, the
// choice grid, balances and payment come with the full sheet.
#include "app/ui/ZQBaseVC.h"

#include <QPointer>
#include <functional>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQPurchaseViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  ZQPurchaseViewController(qint64 bookId, qint64 sectionIndex, const QString& sectionName, QObject* parent = nullptr);

  qint64 bookId() const { return m_bookId; }
  qint64 sectionIndex() const { return m_sectionIndex; }
  QString sectionName() const { return m_sectionName; }
  ui::ViewController* jumpViewController() const { return m_jump; }

  // Becomes a child of `host`, covering its view. Without a network it shows the
  // no-network tip instead and is deleted.
  void showInViewController(ui::ViewController* host);
  void dismissViewController();

  ui::View* backView() const { return m_backView; }
  ui::Label* sectionTitleLabel() const { return m_sectionTitleLabel; }
  ui::Button* payButton() const { return m_payButton; }
  ui::Button* cancelButton() const { return m_cancelButton; }

  void viewDidLoad() override;
  void confirmPurchaseButtonClicked();

 private:
  qint64 m_bookId = 0;
  qint64 m_sectionIndex = 0;
  QString m_sectionName;
  QPointer<ui::ViewController> m_jump;
  ui::View* m_backView = nullptr;
  ui::Label* m_sectionTitleLabel = nullptr;
  ui::Button* m_payButton = nullptr;
  ui::Button* m_cancelButton = nullptr;
  bool m_closing = false;
};

}  // namespace zq
