#pragma once
// The feedback page of the help-and-feedback screen: the conversation with the service's
// staff, kept by the analytics service's feedback facility, and a tool bar to write to
// them. A sent message carries a block of user and device information after its text;
// shown messages are cut at that block.
#include <QPointer>
#include <QVariantList>

#include "platform/outside/Analytics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Button;
class TapGestureRecognizer;
}  // namespace zq::ui

namespace zq {

struct Notification;

class QKFeedbackViewController : public ZQBaseVC,
                                 public FeedbackDelegate,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::TextFieldDelegate {
  Q_OBJECT
 public:
  static constexpr double kToolBarHeight = 44;

  explicit QKFeedbackViewController(QObject* parent = nullptr);
  ~QKFeedbackViewController() override;

  QString appkey() const { return m_appkey; }
  void setAppkey(const QString& appkey) { m_appkey = appkey; }
  QString contactInfo() const { return m_contactInfo; }
  void setContactInfo(const QString& contact) { m_contactInfo = contact; }

  // `text` followed by the block "©__UID:…__UDID:…__CarrierType:…__NetType:…__<version>".
  static QString formatFeedbackInfo(const QString& text);
  static QString carrierName(unsigned carrierType);
  static QString networkName(int detailStatus);

  ui::TableView* tableView() const { return m_tableView; }
  ui::View* toolBar() const { return m_toolBar; }
  ui::TextField* textField() const { return m_textField; }
  ui::Button* sendButton() const { return m_sendButton; }
  const QVariantList& feedbackData() const { return m_feedbackData; }
  bool shouldScrollToBottom() const { return m_shouldScrollToBottom; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void sendFeedback();
  void scrollToBottom();

  // ---- the feedback facility ----
  void fetchCompleted(const std::optional<QString>& error) override;
  void postCompleted(const std::optional<QString>& error) override;

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_feedbackData.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  bool shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }

  bool textFieldShouldReturn(ui::TextField*) override;

 private:
  void setupToolbar();
  void setupTextField();
  void setFeedbackClient();
  void updateTableView();
  void handleKeyboard();
  void keyboardWillShow(const Notification& notification);
  void keyboardWillHide(const Notification& notification);
  // A record of the conversation as a map (an empty one for any other value).
  QVariantMap recordAt(int row) const;

  Analytics* m_feedbackClient = nullptr;
  bool m_shouldScrollToBottom = false;
  ui::TextField* m_textField = nullptr;
  ui::TableView* m_tableView = nullptr;
  ui::View* m_toolBar = nullptr;
  ui::Button* m_sendButton = nullptr;
  QPointer<ui::TapGestureRecognizer> m_tap;  // held by the view while it is attached
  QVariantList m_feedbackData;
  QString m_appkey;
  QString m_contactInfo;
};

}  // namespace zq
